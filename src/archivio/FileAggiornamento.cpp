/*
 * Reads an update file as a packed run of fixed-length draw records, checks it, and measures it
 * against the archive's last draw and today's date. The helpers record and quanti slice and count
 * whole records. esaminaAggiornamento calls fileAggiornamentoValido before it dereferences any
 * record date, because only a sound file promises that every record has one. recordDopo gives the
 * tail that is still to be merged. datiEsportazione reads the archive block from
 * kPrimoRecordEsportato onward.
 */
#include "archivio/FileAggiornamento.h"

namespace {

RecEstrazione record(const QByteArray& dati, qsizetype i)
{
    // The slice starts at i times the record length, so i must be below quanti(dati) or the slice
    // runs past the data.
    return RecEstrazione::daBytes(
        QByteArrayView(dati).sliced(i * kLunghezzaRecEstrazione, kLunghezzaRecEstrazione));
}

qsizetype quanti(const QByteArray& dati)
{
    // Integer division drops a trailing partial record: with 66-byte records, 200 bytes count as
    // 3.
    return dati.size() / kLunghezzaRecEstrazione;
}

} // namespace

bool fileAggiornamentoValido(const QByteArray& dati)
{
    if (dati.isEmpty() || dati.size() % kLunghezzaRecEstrazione != 0)
        return false;
    QDate precedente;
    for (qsizetype i = 0; i < quanti(dati); ++i) {
        const RecEstrazione r = record(dati, i);
        if (!r.valido())
            return false;
        const QDate d = *r.data();
        if (precedente.isValid() && d <= precedente)
            return false;
        precedente = d;
    }
    return true;
}

EsameAggiornamento esaminaAggiornamento(const QByteArray& dati, QDate dataUltimaArchivio,
                                        QDate oggi)
{
    using E = EsameAggiornamento::Esito;
    EsameAggiornamento e;
    if (!fileAggiornamentoValido(dati))
        return e;
    e.primaData = *record(dati, 0).data();
    e.ultimaData = *record(dati, quanti(dati) - 1).data();
    // The future check comes first, so a file that is both future and discontinuous is reported as
    // Futuro.
    if (dataFutura(dati, oggi).isValid())
        e.esito = E::Futuro;
    else if (e.primaData > dataUltimaArchivio)
        e.esito = E::Discontinuo;
    else if (e.ultimaData > dataUltimaArchivio)
        e.esito = E::DaAccodare;
    else
        e.esito = E::NienteDiNuovo;
    return e;
}

QDate dataFutura(const QByteArray& dati, QDate oggi)
{
    // Dates strictly increase in a sound file: the last one is the latest.
    const auto ultima = RecEstrazione::daBytes(dati.right(kLunghezzaRecEstrazione)).data();
    return ultima && *ultima > oggi ? *ultima : QDate();
}

QByteArray recordDopo(const QByteArray& dati, QDate dataUltima)
{
    for (qsizetype i = 0; i < quanti(dati); ++i) {
        const auto d = record(dati, i).data();
        // Dates increase, so every record from the first newer one on is new: with dataUltima
        // equal to the second record's date, the block starts at byte 132.
        if (d && *d > dataUltima)
            return dati.mid(i * kLunghezzaRecEstrazione);
    }
    return {};
}

QByteArray datiEsportazione(ArchivioEstrazioni& a)
{
    const qint32 ultimo = a.numeroEstrazioni();
    if (ultimo < kPrimoRecordEsportato)
        return {};
    // Counts both ends: an archive whose last record is kPrimoRecordEsportato itself exports one
    // record.
    return a.leggiBlocco(kPrimoRecordEsportato, ultimo - kPrimoRecordEsportato + 1);
}
