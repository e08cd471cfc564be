/*
 * Holds the program-wide state of the draw archive: the draw count, the search range, wheel names
 * and codes, each wheel's first draw and the result of the last date lookup. All of it works on
 * one ArchivioEstrazioni, reached through Archivio(). ApriArchivio opens the archive from
 * PercorsoApp and ends the process if that fails. It then tests whether the settings folder is
 * writable and shows message boxes about damaged records, dates out of order, the year index and a
 * trailing partial record. Each Messaggio function returns an empty string when it has nothing to
 * report, so callers only test isEmpty. After each write, ArchivioScritto refreshes the globals
 * and then emits estrazioniCambiate, so listeners see the new values.
 */
#include "shell/modArchivio.h"

#include "compat/files.h"
#include "compat/ui/Platform.h"
#include "compat/vbdate.h"
#include "core/ArchivioMemoria.h"
#include "core/Impostazioni.h"
#include "core/ScritturaArchivio.h"

#include <QFileInfo>
#include <QTemporaryFile>

// Folder handed to Archivio().apri; MessaggioSolaLettura also names it to the user.
QString PercorsoApp;
// Cached copy of Archivio().numeroEstrazioni(); it is refreshed only by AggiornaNumeroEstrazioni,
// which ArchivioScritto calls after every write.
qint32 NumeroEstrazioni = 0;
bool ElaborazioneInCorso = false;
bool StopRicerca = false;
bool InizializzazioneFatta = false;
qint32 NumInizioRicerca = 0;
qint32 NumFineRicerca = 0;

// Indexed 0..11; CaricaNomiRuote fills all twelve slots from nomeRuota and siglaRuota.
std::array<QString, 12> NomiRuote;
std::array<QString, 12> SigleRuote;
std::array<qint32, 12> PrimaEstrazioneRuota{};

// Outputs of CercaEstrazione: DataErrata is true after a failed lookup, and EstrazioneTrovata and
// DataTrovata keep their previous values in that case.
bool DataErrata = false;
qint32 EstrazioneTrovata = 0;
QDate DataTrovata;
// Passed unchanged to cercaEstrazione as its second argument.
bool CercaPrecedente = false;

// Function-local static, built on first use; every caller in the program shares this one archive.
ArchivioEstrazioni& Archivio()
{
    static ArchivioEstrazioni a;
    return a;
}

void ChiudiTuttiIFile()
{
    Archivio().chiudi();
}

namespace {

// Stays false until ApriArchivio has probed the settings folder.
bool impostazioniInSolaLettura = false;

// The settings file is replaced through a temporary file beside it.
bool cartellaScrivibile(const QString& cartella)
{
    // The probe file is created in the folder itself, so open() fails where no new file can be
    // made there; QTemporaryFile deletes it when it goes out of scope.
    QTemporaryFile prova(cartella + QStringLiteral("/scrivibile_XXXXXX.tmp"));
    return prova.open();
}

} // namespace

void ApriArchivio()
{
    const EsitoApertura esito = Archivio().apri(PercorsoApp);
    if (!esito.ok()) {
        compat::vbMsgBox(esito.messaggio(), compat::vbCritical | compat::vbOKOnly,
                         QStringLiteral("Errore"));
        // Files are closed before the process is ended with exit code 1.
        ChiudiTuttiIFile();
        compat::platform().process().end(1);
    }
    // The Nazionale's first draw is read from the archive, which the
    // main window's Load opens only after filling the table.
    InizializzaPrimaEstrazioneRuota();

    // The folder probed is the settings file's own folder, taken from its absolute path, not
    // PercorsoApp.
    impostazioniInSolaLettura =
        !cartellaScrivibile(QFileInfo(IniImpostazioni().FileName()).absolutePath());
    if (const QString m = MessaggioSolaLettura(); !m.isEmpty())
        compat::vbMsgBox(m, compat::vbExclamation | compat::vbOKOnly);

    // What is wrong inside the archive, told in one box from the view
    // already in memory: damaged records, dates out of order, a year index
    // from which a date lookup reads another draw than the draws call for.
    const auto vista = vistaArchivio(Archivio());
    QStringList danni;
    // Three checks in a fixed order; MessaggioIndiceAnni receives true when the archive did not
    // read the year index the way indiceAnni rebuilds it from the view.
    for (const QString& m :
         {MessaggioRecordDanneggiati(vista->recordDanneggiati(), vista->primoDanneggiato()),
          MessaggioDataFuoriOrdine(*vista, compat::platform().clock().now().date()),
          MessaggioIndiceAnni(!Archivio().indiceAnniLettoCome(indiceAnni(*vista)))})
        if (!m.isEmpty())
            danni << m;
    // Only the non-empty texts are joined, with a blank line between them, so at most one box
    // appears.
    if (!danni.isEmpty())
        compat::vbMsgBox(danni.join(QStringLiteral("\r\r")),
                         compat::vbExclamation | compat::vbOKOnly);

    // The next write drops the partial record; until then it is only read past.
    if (const qint32 incompleti = Archivio().byteIncompleti(); incompleti > 0) {
        const qint32 n = Archivio().numeroEstrazioni();
        // With no complete draw, the date stays empty and MessaggioRecordIncompleto leaves out its
        // last sentence.
        const QString ultima = n > 0 ? DataEstrazione(n) : QString();
        compat::vbMsgBox(MessaggioRecordIncompleto(incompleti, ultima),
                         compat::vbExclamation | compat::vbOKOnly);
    }
}

// Paths resolved through compat::appFile; the downloaded file kFileScaricato sits under Archivi.
QStringList FileDelProgramma()
{
    QStringList file;
    for (const QString& f : {QStringLiteral("Quorvane.ini"), QStringLiteral("Archivi/Estrazioni.ind"),
                             QStringLiteral("Archivi/anni.ind"), QStringLiteral("Archivi/") + kFileScaricato,
                             QStringLiteral("Quorvane.lock"), QStringLiteral("IniFile/Errori.log")})
        file << compat::appFile(f);
    return file;
}

// Every file in FileDelProgramma is passed to removeReplacementLeftovers, including the lock and
// the error log.
void RimuoviTemporaneiRimasti()
{
    for (const QString& file : FileDelProgramma())
        compat::removeReplacementLeftovers(file);
}

bool ArchivioInSolaLettura()
{
    return Archivio().solaLettura();
}

bool ImpostazioniInSolaLettura()
{
    return impostazioniInSolaLettura;
}

// Four cases: neither flag gives an empty string, so callers can skip the box; otherwise one
// sentence names the folder and says what cannot be saved, with a separate ending for both, the
// archive only, or the settings only.
QString MessaggioSolaLettura()
{
    const bool archivio = ArchivioInSolaLettura();
    const bool impostazioni = ImpostazioniInSolaLettura();
    if (!archivio && !impostazioni)
        return {};
    const QString cartella = QStringLiteral("La cartella del programma (") + PercorsoApp
                             + QStringLiteral(") non è scrivibile: ");
    if (archivio && impostazioni)
        return cartella + QStringLiteral("né le estrazioni né le impostazioni potranno essere salvate.");
    if (archivio)
        return cartella + QStringLiteral("le estrazioni non potranno essere salvate.");
    return cartella + QStringLiteral("le impostazioni non potranno essere salvate.");
}

// Zero or negative counts give an empty string. For example quanti 3 and primo 17 reads "contiene
// 3 record danneggiati; il primo è il n. 17", while quanti 1 uses the singular wording.
QString MessaggioRecordDanneggiati(qint32 quanti, qint32 primo)
{
    if (quanti <= 0)
        return {};
    const QString cosa =
        quanti == 1 ? QStringLiteral("L'archivio Estrazioni.ind contiene un record danneggiato, il n. ")
                          + QString::number(primo) + QStringLiteral(". Resta nel file com'è")
                    : QStringLiteral("L'archivio Estrazioni.ind contiene ") + QString::number(quanti)
                          + QStringLiteral(" record danneggiati; il primo è il n. ")
                          + QString::number(primo) + QStringLiteral(". Restano nel file come sono");
    return cosa
           + QStringLiteral(": le date non valide sono saltate dalle ricerche e i numeri oltre il 90 "
                            "sono letti come mancanti.");
}

QString MessaggioDataFuoriOrdine(const ArchivioMemoria& vista, QDate oggi)
{
    // A result of 0 means every date is in order.
    const qint32 r = vista.primaDataFuoriOrdine(oggi);
    if (r == 0)
        return {};
    QString m = QStringLiteral("Il record n. ") + QString::number(r)
                + QStringLiteral(" dell'archivio Estrazioni.ind è datato ") + vista.dataTesto(r);
    // A date later than today blames the record. Otherwise the text cites p, the sound record
    // before r from precedenteSano, with its date.
    if (vista.data(r) > oggi) {
        m += QStringLiteral(", dopo la data di oggi (") + compat::vbDateText(oggi)
             + QStringLiteral("): se la data del computer è giusta, quella del record è errata.");
    } else {
        const qint32 p = vista.precedenteSano(r);
        m += QStringLiteral(", non dopo il n. ") + QString::number(p) + QStringLiteral(" (")
             + vista.dataTesto(p) + QStringLiteral("): le date non sono in ordine.");
    }
    return m
           + QStringLiteral(" Resta nel file com'è e le ricerche lo leggono con questa data; si "
                            "possono memorizzare solo estrazioni con date successive all'ultima "
                            "dell'archivio.");
}

QString MessaggioIndiceAnni(bool danneggiato)
{
    // The caller passes the damage flag directly, so false yields an empty string.
    if (!danneggiato)
        return {};
    return QStringLiteral("L'archivio Anni.ind non corrisponde alle estrazioni: le ricerche per "
                          "data ne usano solo le voci giuste e sarà riscritto alla prossima "
                          "memorizzazione di estrazioni.");
}

QString MessaggioRecordIncompleto(qint32 byte, const QString& ultimaData)
{
    if (byte <= 0)
        return {};
    // For example, byte 20 gives "(20 byte su " followed by the record length
    // kLunghezzaRecEstrazione.
    QString m = QStringLiteral("L'archivio Estrazioni.ind termina con un record incompleto (")
                + QString::number(byte)
                + QStringLiteral(" byte su ") + QString::number(kLunghezzaRecEstrazione)
                + QStringLiteral("), resto di una scrittura interrotta: non viene letto "
                                 "e sarà eliminato alla prossima memorizzazione di estrazioni.");
    if (!ultimaData.isEmpty())
        m += QStringLiteral(" L'ultima estrazione completa è quella del ") + ultimaData
             + QStringLiteral(".");
    return m;
}

void AggiornaNumeroEstrazioni()
{
    NumeroEstrazioni = Archivio().numeroEstrazioni();
}

QString DataEstrazione(qint32 indice)
{
    return Archivio().dataEstrazione(indice);
}

void CercaEstrazione(const QString& data)
{
    // Cleared first, so a successful lookup always leaves DataErrata false.
    DataErrata = false;
    const EsitoRicercaData esito = Archivio().cercaEstrazione(data, CercaPrecedente);
    if (!esito.trovata()) {
        compat::vbMsgBox(esito.messaggio(), compat::vbExclamation | compat::vbOKOnly);
        DataErrata = true;
        // On failure processing is also marked as stopped, and the function returns before the
        // found draw and date are touched.
        ElaborazioneInCorso = false;
        return;
    }
    EstrazioneTrovata = esito.estrazione;
    DataTrovata = esito.data;
}

void CaricaNomiRuote()
{
    // Inclusive bound: slots 0 through 11, all twelve.
    for (int i = 0; i <= 11; ++i) {
        NomiRuote[i] = nomeRuota(i);
        SigleRuote[i] = siglaRuota(i);
    }
}

void InizializzaPrimaEstrazioneRuota()
{
    // Replaces the whole array with the values taken from the archive as it is now.
    PrimaEstrazioneRuota = primeEstrazioniRuote(Archivio());
}

AvvisoArchivio& avvisoArchivio()
{
    // One shared signal source; its estrazioniCambiate tells listeners about each write.
    static AvvisoArchivio a;
    return a;
}

void ArchivioScritto(bool recordRiscritto)
{
    // The globals are refreshed before the signal, so slots read the new count and first draws.
    AggiornaNumeroEstrazioni();
    InizializzaPrimaEstrazioneRuota();
    // The cached view is dropped only when an existing record was rewritten.
    if (recordRiscritto)
        invalidaVistaArchivio();
    emit avvisoArchivio().estrazioniCambiate();
}

bool ScritturaConsentita()
{
    // Nothing is shown when writing is possible; the warning and a false result come only in
    // read-only mode.
    if (!ArchivioInSolaLettura())
        return true;
    compat::vbMsgBox(MessaggioSolaLettura(), compat::vbExclamation | compat::vbOKOnly);
    return false;
}
