/*
 * Builds draw records for tests and lays them out in a temporary program folder, through
 * scriviArchivio or as raw bytes, and reads files back for checks. Other helpers hold a condition
 * for a scope and undo it in their destructor: read-only permissions, an unprivileged user, a
 * failing file open. vistaDi parses records into the in-memory view without touching disk, and
 * byteLetti lets a test measure how much a call read.
 */
#include "ArchivioTest.h"
#include "core/Archivio.h"
#include "core/ArchivioMemoria.h"

#include "core/ScritturaArchivio.h"
#include "compat/files.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <QDirIterator>
#include <unistd.h>
#include <sys/stat.h>

std::vector<RecEstrazione> componi(const std::vector<BozzaEstrazione>& bozze)
{
    std::vector<RecEstrazione> out;
    int anno = -1, prog = 0;
    for (const BozzaEstrazione& b : bozze) {
        // The count restarts at 1 with each new year, since anno starts at -1 the first draw too;
        // an explicit progressivo overrides it and later draws count on, so 34 then a default
        // gives 34, 35.
        prog = b.data.year() == anno ? prog + 1 : 1;
        anno = b.data.year();
        if (b.progressivo > 0)
            prog = b.progressivo;
        RecEstrazione r = RecEstrazione::crea(b.data, prog);
        // Wheels not listed keep what crea gives them.
        for (const auto& [w, numeri] : b.ruote)
            for (int p = 1; p <= 5; ++p)
                r.setNumero(w, p, numeri[p - 1]);
        out.push_back(r);
    }
    return out;
}

std::vector<RecEstrazione> estrazioniCasuali(QDate inizio, int quante, int passoGiorni,
                                             unsigned seme)
{
    // The same seed gives the same draws with a given standard library, since std::shuffle's
    // algorithm is left to the implementation.
    std::mt19937 gen(seme);
    std::vector<BozzaEstrazione> bozze;
    // Shuffling 1..90 and taking the first five gives five distinct numbers per wheel.
    std::array<int, 90> urna;
    std::iota(urna.begin(), urna.end(), 1);
    for (int i = 0; i < quante; ++i) {
        // qint64 keeps i × passoGiorni from overflowing int.
        BozzaEstrazione b{inizio.addDays(qint64(i) * passoGiorni), {}};
        const int ultima = b.data >= QDate(2005, 5, 4) ? 11 : 10;
        for (int w = 1; w <= ultima; ++w) {
            std::shuffle(urna.begin(), urna.end(), gen);
            b.ruote.push_back({w, {urna[0], urna[1], urna[2], urna[3], urna[4]}});
        }
        bozze.push_back(b);
    }
    return componi(bozze);
}

CartellaProgramma::CartellaProgramma()
{
    EXPECT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("IniFile"));
}

void CartellaProgramma::scrivi(const std::vector<RecEstrazione>& estrazioni)
{
    const QString errore = scriviArchivio(estrazioni, archivi());
    // In a void function a failed ASSERT ends only this call; the test goes on.
    ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
}

void CartellaProgramma::scriviFile(const QString& relativo, const QByteArray& contenuto)
{
    const QString p = dir_.filePath(relativo);
    // Missing parent folders are created, so paths under Archivi work in a fresh folder.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenuto);
}

QByteArray CartellaProgramma::leggiFile(const QString& relativo) const
{
    QFile f(dir_.filePath(relativo));
    // A missing or unreadable file reads as empty, like an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {
void permessi(const QString& radice, mode_t cartelle, mode_t file, const QStringList& illeggibili)
{
    QDirIterator it(radice, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    // The root is included, and every entry is listed before any chmod, since a folder losing read
    // or execute rights would stop the iterator descending into it.
    QStringList voci{radice};
    while (it.hasNext())
        voci << it.next();
    for (const QString& v : voci) {
        const bool cartella = QFileInfo(v).isDir();
        // Names in illeggibili are relative to the root; a match gets mode 0.
        const bool illeggibile = illeggibili.contains(QDir(radice).relativeFilePath(v));
        ::chmod(QFile::encodeName(v).constData(), illeggibile ? 0 : cartella ? cartelle : file);
    }
}
} // namespace

void CartellaProgramma::soloLettura(const QStringList& illeggibili)
{
    permessi(dir_.path(), 0555, 0444, illeggibili);
}

CartellaProgramma::~CartellaProgramma()
{
    // The temporary folder must be writable again to be removed.
    permessi(dir_.path(), 0755, 0644, {});
}

SenzaPrivilegi::SenzaPrivilegi()
{
    // Not root: permissions already hold, and the destructor has nothing to undo.
    if (::geteuid() != 0) {
        attivo_ = true;
        return;
    }
    // "nobody"; the saved user stays root so that the destructor can come back.
    eraRoot_ = true;
    // Group before user, since once the user is no longer root setresgid is refused; attivo_ is
    // false if either call fails.
    attivo_ = ::setresgid(65534, 65534, 0) == 0 && ::setresuid(65534, 65534, 0) == 0;
}

SenzaPrivilegi::~SenzaPrivilegi()
{
    if (eraRoot_) {
        // Reverse order: the user goes back to root first, since only then may the group follow.
        [[maybe_unused]] const int u = ::setresuid(0, 0, 0);
        [[maybe_unused]] const int g = ::setresgid(0, 0, 0);
    }
}

std::shared_ptr<const ArchivioMemoria> vistaDi(const std::vector<RecEstrazione>& estrazioni)
{
    QByteArray raw;
    for (const RecEstrazione& r : estrazioni)
        raw += r.toBytes();
    // The same bytes the draw file would hold, parsed with primaDataNazionale().
    return ArchivioMemoria::daBytes(raw, primaDataNazionale());
}

AperturaNegata::AperturaNegata(const QString& nome)
{
    // A case-insensitive suffix match on the whole path.
    compat::setOpenFault([nome](const QString& p) { return p.endsWith(nome, Qt::CaseInsensitive); });
}

AperturaNegata::~AperturaNegata()
{
    compat::setOpenFault({});
}

qint64 byteLetti()
{
    std::ifstream io("/proc/thread-self/io");
    std::string voce;
    qint64 n = 0;
    // The file holds "name: value" pairs, read word then number; the loop stops at rchar:, the
    // bytes passed through this thread's read calls.
    while (io >> voce >> n)
        if (voce == "rchar:")
            return n;
    // Without that entry the test fails and 0 is returned.
    ADD_FAILURE() << "no count of the bytes read in /proc/thread-self/io";
    return 0;
}
