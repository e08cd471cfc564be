/*
 * Tests the archive update window, opened from the main window's menu, against an archive that
 * holds the first three of six generated draws. Each test compares the bytes of Estrazioni.ind and
 * anni.ind before and after. The tests cover an overlapping merge across two New Years; refused
 * files (bad length, dates out of order, number 91, repeated record, oversized file, device,
 * pipe); a file dated after today, both at opening and at merge; and a failed write that leaves
 * both files and the window as they were. GuardiaPipe keeps a pipe opening that waits for a writer
 * from hanging the test.
 */
#include "archivio/frmAggiornamenti.h"
#include "archivio/FileAggiornamento.h"
#include "compat/files.h"
#include "compat/ui/Controls.h"
#include "shell/frmMain.h"
#include "support/ui/AmbienteServizi.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace compat;

namespace {

const QString kTitolo = QStringLiteral("Aggiornamento archivi");

// Each date gets wheels 1..11. The last number uses a counter that grows with every wheel across
// all dates: the first date's wheel 1 is {1,12,23,34,2} and its wheel 2 ends in (2+1)%90+1 = 4.
std::vector<BozzaEstrazione> bozze(std::initializer_list<QDate> date)
{
    std::vector<BozzaEstrazione> b;
    int i = 0;
    for (QDate d : date) {
        BozzaEstrazione x{d, {}};
        for (int w = 1; w <= 11; ++w)
            x.ruote.push_back({w, {w, w + 11, w + 22, w + 33, (w + i++) % 90 + 1}});
        b.push_back(x);
    }
    return b;
}

// Concatenates the records from index da to the end; bytes(r, 1) leaves out the first record.
QByteArray bytes(const std::vector<RecEstrazione>& r, size_t da = 0)
{
    QByteArray b;
    for (size_t i = da; i < r.size(); ++i)
        b += r[i].toBytes();
    return b;
}

// The fixed clock is the date of the sixth, last generated draw.
const QDateTime kOggi(QDate(2027, 1, 2), QTime(8, 0));

// The archive ends on 30/12/2025; `tutte` runs on over two New Years, to
// today's date.
struct Ambiente : AmbienteServizi {
    std::vector<RecEstrazione> tutte;
    frmAggiornamenti* f = nullptr;
    // The base environment is given only the first three records as its archive, while tutte keeps
    // all six for building update files.
    explicit Ambiente(std::vector<RecEstrazione> t)
        : AmbienteServizi({t.begin(), t.begin() + 3}), tutte(std::move(t))
    {
        // Reset before the main window is shown, then the update window is opened through its menu
        // action and looked up.
        InizializzazioneFatta = false;
        fake.setNow(kOggi);
        auto* main = Forms::get<frmMain>();
        main->vbShow();
        main->mnuEstrazioniAggiorna->trigger();
        f = Forms::find<frmAggiornamenti>();
    }
    Ambiente()
        : Ambiente(componi(bozze({QDate(2025, 12, 23), QDate(2025, 12, 27), QDate(2025, 12, 30),
                                  QDate(2026, 1, 2), QDate(2026, 12, 31), QDate(2027, 1, 2)})))
    {
    }
    QByteArray estrazioni() const { return cartella.leggiFile("Archivi/Estrazioni.ind"); }
    QByteArray anni() const { return cartella.leggiFile("Archivi/anni.ind"); }
    // Every call overwrites the same agg.bin and returns its full path.
    QString aggiornamento(const QByteArray& contenuto)
    {
        cartella.scriviFile(QStringLiteral("agg.bin"), contenuto);
        return cartella.percorso() + QStringLiteral("/agg.bin");
    }
    // Queues the path the fake open dialog will return, then clicks Apri.
    void apri(const QString& nome)
    {
        fake.expectOpen(nome);
        QTest::mouseClick(f->cmdApri, Qt::LeftButton);
    }
};

// Once the calls have not come back for 5 s, opens `pipe` for writing, which
// ends an opening that waits for a writer (and succeeds only while a reader
// holds the pipe); fine() tells whether it had to.
struct GuardiaPipe {
    std::mutex m;
    std::condition_variable cv;
    bool finito = false, sbloccata = false;
    std::thread t;   // last: it starts once the rest is there
    explicit GuardiaPipe(const QByteArray& pipe)
        : t([this, pipe] {
              std::unique_lock l(m);
              // The first wait is 5000 ms and each retry waits 100 ms; the loop stops once fine()
              // sets finito or an opening has succeeded.
              for (std::chrono::milliseconds attesa(5000);
                   !sbloccata && !cv.wait_for(l, attesa, [this] { return finito; });) {
                  if (const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                      ::close(fd);
                      sbloccata = true;
                  }
                  attesa = std::chrono::milliseconds(100);
              }
          })
    {
    }
    ~GuardiaPipe() { fine(); }
    // Sets finito under the lock and wakes the thread. joinable() makes a second call, from the
    // destructor, skip the join.
    bool fine()
    {
        {
            std::lock_guard l(m);
            finito = true;
        }
        cv.notify_one();
        if (t.joinable())
            t.join();
        return sbloccata;
    }
};

TEST(frmAggiornamenti, OverlappingFileMergesOverTwoNewYears)
{
    Ambiente a;
    ASSERT_NE(a.f, nullptr);
    // Three draws, all of 2025, with the last on 30/12/2025; no file is open, so the merge button
    // is off.
    EXPECT_EQ(a.f->lblNumero->text(), "3");
    EXPECT_EQ(a.f->lblAnno->text(), "2025");
    EXPECT_EQ(a.f->lblUltima->text(), "30/12/2025");
    EXPECT_FALSE(a.f->cmdAggiorna->isEnabled());
    const QByteArray primaE = a.estrazioni(), primaA = a.anni();

    // From index 1, the file repeats 27/12 and 30/12/2025. Only the three later draws are
    // appended, as the check after the merge shows.
    a.apri(a.aggiornamento(bytes(a.tutte, 1)));   // from 27/12/2025: overlaps
    EXPECT_EQ(a.fake.fileCall(-1).request.title, "Apri");
    EXPECT_EQ(a.fake.fileCall(-1).request.filter,
              "File aggiornamento Trevalda (*.bin)|*.bin|File aggiornamento Trevalda (*.trv)|*.trv|"
              "Tutti i file (*.*)|*.*");
    EXPECT_EQ(a.f->lblFile->text(), "02/01/2027");
    EXPECT_TRUE(a.f->cmdAggiorna->isEnabled());

    a.fake.expectMsgBox(QStringLiteral("Aggiornamento archivi al 02/01/2027 effettuato"), vbOK);
    QTest::mouseClick(a.f->cmdAggiorna, Qt::LeftButton);
    EXPECT_EQ(a.estrazioni(), primaE + bytes(a.tutte, 3));
    // One entry per new year: 2026 starts at draw 4 and 2027 at draw 6, each padded to a fixed
    // width and ended by \r.
    EXPECT_EQ(a.anni(), primaA + "20264      \r" + "20276      \r");
    EXPECT_EQ(NumeroEstrazioni, 6);
    EXPECT_EQ(a.fake.msgBoxCall(-1).title, kTitolo);
    // After the merge the search end becomes the new count, 6.
    EXPECT_EQ(a.ini("Settings", "FineRicerca"), "6");
    EXPECT_FALSE(a.f->isLoaded());
}

TEST(frmAggiornamenti, RefusedFilesWriteNothingAndDisableTheMerge)
{
    Ambiente a;
    const QByteArray primaE = a.estrazioni(), primaA = a.anni();
    // From index 2, the file begins on the archive's last draw, 30/12/2025.
    const QByteArray buono = bytes(a.tutte, 2);
    a.apri(a.aggiornamento(buono));
    EXPECT_TRUE(a.f->cmdAggiorna->isEnabled());

    QByteArray disordinato = buono;
    // Swapping the second and third 66-byte records puts the dates out of order.
    disordinato.replace(66, 66, buono.mid(132, 66));
    disordinato.replace(132, 66, buono.mid(66, 66));
    QByteArray numeroFuori = buono;
    numeroFuori[66 + 30] = char(91);
    // Five broken files: one byte short, one byte over, the swapped one, the one with 91, and the
    // last record repeated.
    for (const QByteArray& guasto : {buono.left(65), buono.left(67), disordinato, numeroFuori,
                                     buono + buono.right(66)}) {
        const QString nome = a.aggiornamento(guasto);
        a.fake.expectMsgBox(nome + QStringLiteral(" corrotto o mancante !"), vbOK);
        a.apri(nome);
        EXPECT_FALSE(a.f->cmdAggiorna->isEnabled());
        EXPECT_TRUE(a.f->fileAperto().isEmpty());
        QTest::mouseClick(a.f->cmdAggiorna, Qt::LeftButton);   // disabled: nothing
        // vbPress reaches the click handler even though the button is disabled, so the handler
        // itself must refuse.
        vbPress(a.f->cmdAggiorna);                             // pressed by code: refused
    }
    // Past the bound of 64 MiB, a file of whole records is refused unread; so
    // are a device and a pipe, whose opening waits for no writer.
    const QString oltre = a.aggiornamento(buono), pipe = a.cartella.percorso() + "/pipe";
    // Grows the file to 64 MiB plus 66 bytes, past the bound.
    ASSERT_TRUE(QFile(oltre).resize((qint64(64) << 20) + 66));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    GuardiaPipe guardia(QFile::encodeName(pipe));
    for (const QString& nome : {oltre, QStringLiteral("/dev/zero"), pipe}) {
        a.fake.expectMsgBox(nome + QStringLiteral(" corrotto o mancante !"), vbOK);
        const qint64 prima = byteLetti();
        a.apri(nome);
        // Less than 1 MiB read for each file shows it was refused without being read through.
        EXPECT_LT(byteLetti() - prima, 1 << 20) << nome.toStdString();
    }
    // A false result means the guard never had to open the pipe for writing.
    EXPECT_FALSE(guardia.fine()) << "the opening of the pipe waited for a writer";
    // Starting a day after the archive's end: discontinuous.
    a.fake.expectMsgBox(QStringLiteral("Discontinuità di memorizzazione - Aggiornamento impossibile"),
                        vbOK);
    // From index 3, the file starts on 02/01/2026 and shares no draw with the archive.
    a.apri(a.aggiornamento(bytes(a.tutte, 3)));
    EXPECT_EQ(a.f->lblFile->text(), "");
    EXPECT_FALSE(a.f->cmdAggiorna->isEnabled());
    // Ending on the archive's last draw: accepted, nothing to merge.
    a.apri(a.aggiornamento(bytes(a.tutte).left(3 * 66)));
    EXPECT_EQ(a.f->lblFile->text(), "30/12/2025");
    EXPECT_FALSE(a.f->cmdAggiorna->isEnabled());
    // A cancelled dialog opens nothing.
    a.fake.expectOpen(std::nullopt);
    QTest::mouseClick(a.f->cmdApri, Qt::LeftButton);
    EXPECT_EQ(a.estrazioni(), primaE);
    EXPECT_EQ(a.anni(), primaA);
    EXPECT_TRUE(a.f->isLoaded());
}

TEST(frmAggiornamenti, AFileDatedAfterTodayIsRefusedAtTheOpeningAndAtTheMerge)
{
    Ambiente a;
    const QByteArray primaE = a.estrazioni(), primaA = a.anni();
    const QString rifiuto = QStringLiteral("Il file contiene estrazioni con data successiva a oggi "
                                           "(02/01/2027): aggiornamento non eseguito. Controllare "
                                           "la data del computer.");
    const QString nome = a.aggiornamento(bytes(a.tutte, 1));
    // With the clock a day back, the file's 02/01/2027 draw lies after today.
    a.fake.setNow(kOggi.addDays(-1));
    a.fake.expectMsgBox(rifiuto, vbOK);
    a.apri(nome);
    ASSERT_EQ(a.fake.msgBoxCalls().size(), 1u);
    EXPECT_EQ(a.fake.msgBoxCalls()[0].style, vbOKOnly | vbCritical);
    EXPECT_EQ(a.fake.msgBoxCalls()[0].title, kTitolo);
    EXPECT_EQ(a.f->lblFile->text(), "");
    EXPECT_FALSE(a.f->cmdAggiorna->isEnabled());

    // Opened with the clock right, merged after it was set back a day.
    a.fake.setNow(kOggi);
    a.apri(nome);
    ASSERT_TRUE(a.f->cmdAggiorna->isEnabled());
    // The clock is moved back only after a successful opening, so the merge runs its own date
    // check.
    a.fake.setNow(kOggi.addDays(-1));
    a.fake.expectMsgBox(rifiuto, vbOK);
    QTest::mouseClick(a.f->cmdAggiorna, Qt::LeftButton);
    ASSERT_EQ(a.fake.msgBoxCalls().size(), 2u);
    EXPECT_EQ(a.estrazioni(), primaE);
    EXPECT_EQ(a.anni(), primaA);
    EXPECT_EQ(NumeroEstrazioni, 3);
    EXPECT_TRUE(a.f->isLoaded());
}

TEST(frmAggiornamenti, FailedMergeLeavesTheArchiveAndTheWindow)
{
    Ambiente a;
    const QByteArray primaE = a.estrazioni(), primaA = a.anni();
    a.apri(a.aggiornamento(bytes(a.tutte, 2)));
    // Installs a write-fault hook that answers every write: 0 for anni.ind and -1 for any other
    // path.
    compat::setWriteFault([](const QString& p, qint64) -> qint64 {
        return p.endsWith(QStringLiteral("anni.ind")) ? 0 : -1;
    });
    a.fake.expectMsgBox(QStringLiteral("Errore durante la memorizzazione (Errore di accesso al "
                                       "percorso/file): l'archivio è rimasto com'era."),
                        vbOK);
    QTest::mouseClick(a.f->cmdAggiorna, Qt::LeftButton);
    compat::setWriteFault({});
    EXPECT_EQ(a.estrazioni(), primaE);
    EXPECT_EQ(a.anni(), primaA);
    EXPECT_EQ(NumeroEstrazioni, 3);
    EXPECT_TRUE(a.f->isLoaded());
    // The window stays open and the merge stays enabled, so the user can retry.
    EXPECT_TRUE(a.f->cmdAggiorna->isEnabled());
    // Tried again once the disk is sound.
    a.fake.expectMsgBox(QStringLiteral("Aggiornamento archivi al 02/01/2027 effettuato"), vbOK);
    QTest::mouseClick(a.f->cmdAggiorna, Qt::LeftButton);
    // Once the hook is removed, the retry leaves the archive holding all six draws.
    EXPECT_EQ(a.estrazioni(), bytes(a.tutte));
}

} // namespace
