/*
 * Holds the whole draw archive in memory as parallel arrays indexed by draw number, with row 0
 * kept all zero so that draw r sits at index r, and answers date lookups over them. costruisci and
 * daBytes both go through riempi, which resets every array to that single row and hands the
 * 66-byte records to aggiungi. aggiungi decodes each record into the arrays and finds the
 * Nazionale's first draw. vistaArchivio keeps one shared instance under a mutex; when the archive
 * has only grown, it copies that instance and appends just the new records. A date that does not
 * parse is stored as Julian day 0, and every lookup steps over such records.
 */
#include "core/ArchivioMemoria.h"

#include "core/Archivio.h"
#include "core/RecEstrazione.h"

#include <algorithm>
#include <mutex>

std::shared_ptr<const ArchivioMemoria> ArchivioMemoria::costruisci(ArchivioEstrazioni& a)
{
    auto m = std::make_shared<ArchivioMemoria>();
    const qint32 n = a.numeroEstrazioni();
    // An empty archive passes an empty block with n = 0, which leaves only row 0; otherwise
    // records 1..n are read in one block.
    m->riempi(n > 0 ? a.leggiBlocco(1, n) : QByteArray(), n, primaDataNazionale());
    return m;
}

std::shared_ptr<const ArchivioMemoria> ArchivioMemoria::daBytes(const QByteArray& raw,
                                                                QDate primaDataNazionale)
{
    auto m = std::make_shared<ArchivioMemoria>();
    // A trailing partial record is dropped by the integer division: 140 bytes give 2 draws.
    m->riempi(raw, qint32(raw.size() / kLunghezzaRecEstrazione), primaDataNazionale);
    return m;
}

namespace {
const std::array<char, 8> kSenzaData{'0', '0', '0', '0', '0', '0', '0', '0'};
} // namespace

void ArchivioMemoria::riempi(const QByteArray& raw, qint32 n, QDate primaNz)
{
    n_ = 0;
    numeri_.assign(kNumeriEstrazione, 0);
    giorni_.assign(1, 0);
    giorno_.assign(1, 0);
    progressivo_.assign(1, 0);
    dataCompatta_.assign(1, kSenzaData);
    danneggiati_ = 0;
    primoDanneggiato_ = 0;
    // Resetting this to 1 makes aggiungi, which starts at draw 1 here, treat the Nazionale's first
    // draw as not yet found; a value of 0 left in the array would pass the "< da" test and be
    // kept.
    primaRuota_[kNazionale] = 1;
    aggiungi(raw, n, primaNz);
}

void ArchivioMemoria::aggiungi(const QByteArray& raw, qint32 quanti, QDate primaNz)
{
    const qint32 da = n_ + 1;
    // n_ is advanced first, so da..n are the new draws, and the arrays below grow to n + 1 rows to
    // keep row 0.
    const qint32 n = n_ += quanti;
    numeri_.resize(size_t(n + 1) * kNumeriEstrazione, 0);
    giorni_.resize(size_t(n + 1), 0);
    giorno_.resize(size_t(n + 1), 0);
    progressivo_.resize(size_t(n + 1), 0);
    dataCompatta_.resize(size_t(n + 1), kSenzaData);

    // A value below da was found by an earlier append and is kept. When an earlier view ended
    // before the Nazionale's first draw, it stored its own n + 1, which equals this da, so the
    // search restarts on the new records; n + 1 here means not found yet.
    qint32 primaNazionale = primaRuota_[kNazionale] < da ? primaRuota_[kNazionale] : n + 1;
    for (qint32 r = da; r <= n; ++r) {
        // Record r is read from raw at offset (r - da) * 66, so raw holds the quanti records in
        // draw order.
        const auto* p = reinterpret_cast<const quint8*>(raw.constData())
                        + size_t(r - da) * kLunghezzaRecEstrazione;
        const RecEstrazione rec = RecEstrazione::daBytes(
            QByteArrayView(reinterpret_cast<const char*>(p), kLunghezzaRecEstrazione));
        giorno_[r] = quint8(rec.giorno());
        progressivo_[r] = p[2];
        // The date characters are copied as stored, even when they do not parse, so dataTesto and
        // dataCompatta show damaged dates as they stand.
        std::copy(p + 3, p + 11, dataCompatta_[r].begin());
        // Without a valid date, giorni_[r] keeps the 0 from resize, which is the mark every lookup
        // skips.
        if (const auto d = rec.data())
            giorni_[r] = d->toJulianDay();
        // The first record whose sound date is on or after primaNz becomes the Nazionale's first
        // draw; a damaged date can never be chosen.
        if (primaNazionale > n && giorni_[r] != 0 && giorni_[r] >= primaNz.toJulianDay())
            primaNazionale = r;
        quint8* dst = &numeri_[size_t(r) * kNumeriEstrazione];
        for (int i = 0; i < kNumeriEstrazione; ++i)
            dst[i] = p[11 + i] <= 90 ? p[11 + i] : 0;
        if (!rec.valido()) {
            if (danneggiati_ == 0)
                primoDanneggiato_ = r;
            ++danneggiati_;
        }
    }
    // Regional wheels: as the shell's table says; the Nazionale from its first draw.
    primaRuota_ = {0, 174, 3575, 1, 3575, 1, 1, 1, 1, 1, 1, primaNazionale};
    // Offset 50 is wheel 11, the Nazionale ((11 - 1) * 5). Its numbers are zeroed in the new rows
    // before its first draw. Example: da = 1, n = 10 and primaNazionale = 4 clear rows 1..3; when
    // the first draw is not found (n + 1), every new row is cleared.
    for (qint32 r = da; r < std::min(primaNazionale, n + 1); ++r)
        std::fill_n(&numeri_[size_t(r) * kNumeriEstrazione + 50], 5, quint8(0));
}

QString ArchivioMemoria::dataTesto(qint32 r) const
{
    const auto& c = dataCompatta_[r];
    QString s;
    s.reserve(10);
    s += QLatin1Char(c[0]);
    s += QLatin1Char(c[1]);
    s += u'/';
    s += QLatin1Char(c[2]);
    s += QLatin1Char(c[3]);
    s += u'/';
    for (int i = 4; i < 8; ++i)
        s += QLatin1Char(c[i]);
    return s;
}

// Walks the draws in order, keeping the last sound day in prima. A day not above it (a repeat or a
// step back), or one beyond oggi, stops the walk. Example: days 100, 0, 107, 107 return 4, the 0
// being skipped.
qint32 ArchivioMemoria::primaDataFuoriOrdine(QDate oggi) const
{
    const qint64 limite = oggi.toJulianDay();
    qint64 prima = 0;
    for (qint32 r = 1; r <= n_; ++r) {
        const qint64 g = giorni_[r];
        if (g == 0)
            continue;
        if (g <= prima || g > limite)
            return r;
        prima = g;
    }
    return 0;
}

qint32 ArchivioMemoria::precedenteSano(qint32 r) const
{
    // Starts at r - 1, so r itself is never returned; r <= 1 gives 0.
    for (--r; r >= 1; --r)
        if (giorni_[r] != 0)
            return r;
    return 0;
}

qint32 ArchivioMemoria::cerca(QDate d, Direzione dir) const
{
    if (!d.isValid() || n_ < 1)
        return 0;
    const qint64 g = d.toJulianDay();
    // Binary search over the sound dates; a damaged date is stepped over.
    qint32 lo = 1, hi = n_ + 1;   // first record dated on or after d
    // lo..hi is half-open, and mid is pushed forward to the first sound day m below hi. If there
    // is none, all of mid..hi-1 is damaged and hi drops to mid. Example: days 10, 0, 20, 30 with d
    // on day 20: mid 3 gives hi 3, mid 2 finds only damage so hi becomes 2, and mid 1 gives lo 2.
    // The skip below then moves lo to 3, an exact match.
    while (lo < hi) {
        qint32 mid = lo + (hi - lo) / 2;
        qint32 m = mid;
        while (m < hi && giorni_[m] == 0)
            ++m;
        if (m == hi) {
            hi = mid;
            continue;
        }
        if (giorni_[m] >= g)
            hi = mid;
        else
            lo = m + 1;
    }
    while (lo <= n_ && giorni_[lo] == 0)
        ++lo;
    if (lo <= n_ && giorni_[lo] == g)
        return lo;
    // Successiva returns the first sound draw after d, or 0 past the end.
    if (dir == Direzione::Successiva)
        return lo <= n_ ? lo : 0;
    // Precedente steps back from lo - 1 over damaged dates; it returns 0 when nothing sound lies
    // before d.
    qint32 r = lo - 1;
    while (r >= 1 && giorni_[r] == 0)
        --r;
    return r;
}

namespace {
// gMutex guards gVista and gFile; gFile is only compared as an address, to tell archives apart.
std::mutex gMutex;
std::shared_ptr<const ArchivioMemoria> gVista;
const void* gFile = nullptr;
} // namespace

std::shared_ptr<const ArchivioMemoria> vistaArchivio(ArchivioEstrazioni& a)
{
    std::lock_guard lock(gMutex);
    const qint32 n = a.numeroEstrazioni();
    if (gVista && gFile == &a && gVista->numeroEstrazioni() < n) {
        // Draws appended since: only they are read. The view is shared, so a
        // new one is made.
        const qint32 vecchie = gVista->numeroEstrazioni();
        auto nuova = std::make_shared<ArchivioMemoria>(*gVista);
        nuova->aggiungi(a.leggiBlocco(vecchie + 1, n - vecchie), n - vecchie, primaDataNazionale());
        gVista = std::move(nuova);
    } else if (!gVista || gFile != &a || gVista->numeroEstrazioni() != n) {
        gVista = ArchivioMemoria::costruisci(a);
        gFile = &a;
    }
    return gVista;
}

void invalidaVistaArchivio()
{
    std::lock_guard lock(gMutex);
    // Forces the next vistaArchivio call to rebuild; views already handed out stay as they were.
    gVista.reset();
}
