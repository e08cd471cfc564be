/*
 * Holds the helpers shared by the update and export windows. They turn write outcomes into user
 * messages, read today's date, and build the common labels, buttons and file filters.
 * AllineaArchivio is the merge path, and its order of steps matters. It checks for future dates,
 * then asks ScritturaConsentita, takes the write lock, and picks the records newer than the
 * archive with recordDopo. Next it appends them with accodaEstrazioni and updates the labels.
 * Finally it reports the outcome and calls AggiornaFineRicerca.
 */
#include "archivio/modAggiornamento.h"

#include "archivio/FileAggiornamento.h"
#include "compat/vbdate.h"
#include "compat/ui/Controls.h"
#include "compat/ui/Platform.h"
#include "compat/ui/Twips.h"
#include "shell/Controlli.h"
#include "shell/modArchivio.h"
#include "shell/modPeriodo.h"

#include <QLabel>
#include <QPushButton>

using namespace compat;

QString MessaggioScrittura(const EsitoScrittura& e)
{
    using E = EsitoScrittura::Errore;
    // Each Errore gets one text, and Nessuno gives an empty string. The return after the switch
    // covers values outside the enum.
    switch (e.errore) {
    case E::Nessuno:
        return {};
    case E::Occupato:
        return QStringLiteral("Archivio in aggiornamento: riprovare al termine.");
    case E::AnnoDiverso:
        return QStringLiteral("Non è possibile spostare l'estrazione in un altro anno !");
    case E::FuoriOrdine:
        return QStringLiteral("La data non segue l'ultima estrazione memorizzata !");
    case E::RecordNonValido:
        return QStringLiteral("Dati dell'estrazione non validi: nulla è stato memorizzato !");
    case E::ArchivioDanneggiato:
        return QStringLiteral("Archivio estrazioni danneggiato: nulla è stato memorizzato !");
    case E::Scrittura:
        // dettaglio is the text of the file error that stopped the write.
        return QStringLiteral("Errore durante la memorizzazione (") + e.dettaglio
               + QStringLiteral("): l'archivio è rimasto com'era.");
    case E::RecordIncompletoRimosso:
        return QStringLiteral("Errore durante la memorizzazione (") + e.dettaglio
               + QStringLiteral("): l'estrazione non è stata memorizzata; è stato rimosso solo il "
                                "record incompleto in fondo all'archivio, le estrazioni "
                                "memorizzate sono invariate.");
    case E::NonRipristinato:
        return QStringLiteral("Errore durante la memorizzazione (") + e.dettaglio
               + QStringLiteral("): l'archivio potrebbe essere danneggiato !");
    }
    return {};
}

void AvvisoArchivioOccupato(const QString& titolo)
{
    // Only errore is set, so this warning uses the same words the writer's own Occupato refusal
    // produces.
    EsitoScrittura occupato;
    occupato.errore = EsitoScrittura::Errore::Occupato;
    vbMsgBox(MessaggioScrittura(occupato), vbOKOnly | vbExclamation, titolo);
}

void AvvisoRiapertura(const EsitoScrittura& e)
{
    // Only a write that succeeded but could not reopen a file is told here. Failed writes are
    // already reported through MessaggioScrittura.
    if (!e.ok() || !e.nonRiaperto)
        return;
    // leggeIlVecchio means a file replaced whole is still read from the old copy. Otherwise the
    // file written in place stays open on the handle that wrote it.
    if (e.leggeIlVecchio) {
        vbMsgBox(QStringLiteral("Memorizzazione eseguita, ma l'archivio non è stato riaperto (")
                     + e.dettaglio
                     + QStringLiteral("): fino alla prossima memorizzazione o al riavvio il "
                                      "programma legge l'archivio com'era prima."),
                 vbOKOnly | vbExclamation);
        return;
    }
    vbMsgBox(QStringLiteral("Memorizzazione eseguita, ma l'archivio Estrazioni.ind non è stato "
                            "riaperto (")
                 + e.dettaglio
                 + QStringLiteral("): il programma continua a leggerlo dal file già aperto."),
             vbOKOnly | vbExclamation);
}

QDate Oggi()
{
    // Only the date part counts, and dataFutura compares with a strict greater-than, so a draw
    // dated today is not future.
    return platform().clock().now().date();
}

void AvvisoDataFutura(QDate ultima)
{
    vbMsgBox(QStringLiteral("Il file contiene estrazioni con data successiva a oggi (")
                 + vbDateText(ultima)
                 + QStringLiteral("): aggiornamento non eseguito. Controllare la data del "
                                  "computer."),
             vbOKOnly | vbCritical, QStringLiteral("Aggiornamento archivi"));
}

bool AllineaArchivio(const QByteArray& dati, QLabel* lblNumero, QLabel* lblAnno)
{
    const QString titolo = QStringLiteral("Aggiornamento archivi");
    // Judged again: the clock may have been set back since the file was opened.
    if (const QDate futura = dataFutura(dati, Oggi()); futura.isValid()) {
        AvvisoDataFutura(futura);
        return false;
    }
    // When writing is not allowed, this function writes nothing and shows no message of its own.
    if (!ScritturaConsentita())
        return false;
    // The lock lasts until this function returns, so it also covers the vbDoEvents call and the
    // message boxes below.
    BloccoScrittura blocco;
    if (!blocco.preso()) {
        AvvisoArchivioOccupato(titolo);
        return false;
    }
    EsitoScrittura esito;
    // A last record without a date gives a null date here. The writer then refuses anything passed
    // to it with ArchivioDanneggiato.
    const QDate ultimaArchivio = Archivio().leggi(NumeroEstrazioni).data().value_or(QDate());
    const QByteArray nuovi = recordDopo(dati, ultimaArchivio);
    // When the file holds nothing newer, nothing is written, yet the success message is still
    // shown and true is returned.
    if (!nuovi.isEmpty()) {
        esito = accodaEstrazioni(Archivio(), blocco, nuovi);
        ArchivioScritto(!esito.ok());
        // What the user did during the write reaches its handlers now, while
        // the lock still refuses another write with its warning; behind the
        // message box below the window system would drop it unseen.
        vbDoEvents();
        if (!esito.ok()) {
            vbMsgBox(MessaggioScrittura(esito), vbOKOnly | vbCritical, titolo);
            return false;
        }
        // esito.ultimo is the number of the last draw written. The labels show its number within
        // the year and the year taken from the last four characters of DataCompatta.
        const RecEstrazione r = Archivio().leggi(esito.ultimo);
        lblNumero->setText(QString::number(r.ProgressivoAnno()));
        lblAnno->setText(QString::fromLatin1(r.DataCompatta().right(4)));
        AvvisoRiapertura(esito);
    }
    // The date in the message comes from the file's last record. After a merge that is the
    // archive's new last draw; when nothing was new it is the file's own last date.
    const RecEstrazione ultimoFile = RecEstrazione::daBytes(dati.right(kLunghezzaRecEstrazione));
    vbMsgBox(QStringLiteral("Aggiornamento archivi al ") + ultimoFile.dataTesto()
                 + QStringLiteral(" effettuato"),
             vbOKOnly | vbInformation, titolo);
    AggiornaFineRicerca();
    return true;
}

QString FiltroAggiornamenti(bool apertura)
{
    // The filter is pairs of description and pattern separated by bars. Only the open dialog adds
    // the all-files entry.
    QString f = QStringLiteral("File aggiornamento Trevalda (*.bin)|*.bin|File aggiornamento "
                               "Trevalda (*.trv)|*.trv");
    if (apertura)
        f += QStringLiteral("|Tutti i file (*.*)|*.*");
    return f;
}

QLabel* EtichettaAggiornamento(QWidget* padre, const QString& nome, const QString& testo, double l,
                               double t, double w, double h)
{
    auto* e = CreaControllo<QLabel>(padre, nome, testo);
    compat::vbMove(e, l, t, w, h);
    // The text is passed again after the control is placed at its given position and size.
    AllargaPerTesto(e, testo);
    return e;
}

QPushButton* PulsanteAggiornamento(QWidget* padre, const char* nome, QStyle::StandardPixmap icona,
                                   const QString& parola, double l, double t, double w, double h)
{
    // The button is built without text and gets its word from setText afterwards; its name arrives
    // as Latin-1.
    auto* b = PulsanteImmagine(padre, QString::fromLatin1(nome), icona, QString());
    b->setText(parola);
    compat::vbMove(b, l, t, w, h);
    return b;
}

QDate MostraUltimaEstrazione(QLabel* lblNumero, QLabel* lblAnno, QLabel* lblUltima)
{
    // NumeroEstrazioni selects the last stored draw. The date returned is null when that record is
    // damaged, so callers can tell.
    const RecEstrazione r = Archivio().leggi(NumeroEstrazioni);
    const std::optional<QDate> data = r.data();
    // A damaged date's bytes are shown as nothing, not as a date.
    lblNumero->setText(QString::number(r.ProgressivoAnno()));
    lblAnno->setText(data ? QString::fromLatin1(r.DataCompatta().right(4)) : QString());
    lblUltima->setText(data ? r.dataTesto() : QString());
    return data.value_or(QDate());
}
