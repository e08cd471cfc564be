/*
 * Drives the program's main window through the Avvio start-up harness and checks what it does:
 * refusing to start, removing leftover replacement files, reading and saving window geometry in
 * Quorvane.ini, warning about a read-only folder or damaged records, placing windows on small or
 * panelled screens, closing windows newest first, and running the help, web and menu commands.
 * Most tests build a fresh Avvio, write the two-draw archive with archivio(), start the main
 * window with avvia(), and then read the fake desktop's recorded message boxes and shell calls.
 * Closing the main window ends the run by throwing ProcessEnded, which the tests expect. The
 * kConPosto and finestre tables pair windows with the steps that open them, and later finestre
 * entries rely on windows that earlier entries opened.
 */
#include "ArchivioTest.h"
#include "archivio/frmAggiornaInternet.h"
#include "archivio/frmAggiornamenti.h"
#include "archivio/frmElenco.h"
#include "archivio/frmEsportazione.h"
#include "archivio/frmEvidenziaElenco.h"
#include "archivio/frmInputEstrazioni.h"
#include "archivio/frmStampaEstrazioni.h"
#include "compat/ui/Colors.h"
#include "compat/ui/Controls.h"
#include "compat/ui/ReportListView.h"
#include "compat/ui/Twips.h"
#include "compat/vb.h"
#include "consulta/frmAnalisi.h"
#include "consulta/frmConsultaEstrazioni.h"
#include "consulta/frmGraficoSomme.h"
#include "consulta/frmShadow.h"
#include "consulta/frmSommeDistanze.h"
#include "core/Impostazioni.h"
#include "core/StoricoTsv.h"
#include "metodi/frmCapoAbbinamentiQuorvane.h"
#include "metodi/frmDettaglioQuorvane.h"
#include "metodi/frmMultiRuota.h"
#include "metodi/frmQuorvane.h"
#include "metodi/frmReportQuorvane.h"
#include "shell/frmAboutMe.h"
#include "shell/frmColori.h"
#include "shell/frmDati.h"
#include "shell/frmElaborazioni.h"
#include "shell/frmEsclusioni.h"
#include "shell/frmMain.h"
#include "shell/frmMessaggi.h"
#include "shell/frmOpzioni.h"
#include "shell/frmUrl.h"
#include "shell/modArchivio.h"
#include "shell/modAspetto.h"
#include "shell/modGuida.h"
#include "sommativa/frmSommativaAmbi.h"
#include "support/ui/AvvioProgramma.h"
#include "support/ui/SchermoProva.h"
#include "support/ui/TestiInteri.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace compat;

namespace {

// A window that notes its unload in a shared log.
QStringList registroUnload;
// Test window with a label, a line edit and a cmdCalcola button whose click runs whatever calcolo
// holds. Its Load makes it the current form, and its Unload appends its object name to
// registroUnload, so a test can read back the order in which windows were unloaded.
class frmTraccia : public Form {
public:
    // The object name is the one written to registroUnload; frmTraccia2 passes its own name so the
    // two windows can be told apart in the log.
    explicit frmTraccia(const QString& nome = QStringLiteral("frmTraccia"))
    {
        setObjectName(nome);
        etichetta = new QLabel(QStringLiteral("x"), this);
        testo = new QLineEdit(this);
        cmdCalcola = new QPushButton(this);
        cmdCalcola->setObjectName(QStringLiteral("cmdCalcola"));
        // The handler is registered through on() under the name cmdCalcola_Click. The lambda tests
        // calcolo first, so a click with no function set does nothing.
        on(cmdCalcola, &QPushButton::clicked, QStringLiteral("cmdCalcola_Click"), [this] {
            if (calcolo)
                calcolo();
        });
    }
    QLabel* etichetta;
    QLineEdit* testo;
    QPushButton* cmdCalcola;
    // Set by a test before it presses cmdCalcola; it is empty by default, and then the click is
    // ignored.
    std::function<void()> calcolo;

protected:
    void formLoad() override
    {
        // The window makes itself Forms::current and applies ImpostaForm on Load, as the main
        // window is checked to do on activation.
        Forms::current = this;
        ImpostaForm(this);
    }
    // The cancel flag is left untouched, so this window never refuses its unload; its name is
    // logged on each unload.
    void formUnload(bool&) override { registroUnload << objectName(); }
};
// A separate type, so Forms::get<frmTraccia2> yields a second window next to frmTraccia, with its
// own name in the log.
class frmTraccia2 : public frmTraccia {
public:
    frmTraccia2() : frmTraccia(QStringLiteral("frmTraccia2")) {}
};

TEST(frmMain, StartUpRefusalsEndTheProcessWithTheirMessage)
{
    // Each case sets what the refused start finds: whether another copy is running, the bytes of
    // Estrazioni.ind and anni.ind, and the text and title of the one message box expected.
    struct Caso {
        const char* nome;
        bool altraIstanza;
        QByteArray estrazioni, anni;
        QString messaggio, titolo;
    };
    // From the cases: only the files judged missing are named, draws first and years second. A
    // draws file holding only part of a record, 30 or 65 bytes, counts as missing just like an
    // empty one.
    const Caso casi[] = {
        {"second copy", true, "x", "x",
         QStringLiteral("Non è possible avviare più di una istanza del programma !"), QStringLiteral("Quorvane")},
        {"empty draws", false, "", "2026      1\r",
         QStringLiteral("Archivio Estrazioni.ind mancante/i !"), QStringLiteral("Errore")},
        {"both empty", false, "", "",
         QStringLiteral("Archivio Estrazioni.ind Anni.ind mancante/i !"), QStringLiteral("Errore")},
        // No whole record: no draw, however sound the part.
        {"draws of 30 bytes", false, RecEstrazione::crea(QDate(1871, 1, 7), 1).toBytes().left(30),
         "2026      1\r",
         QStringLiteral("Archivio Estrazioni.ind mancante/i !"), QStringLiteral("Errore")},
        {"draws of 65 bytes, empty years", false, QByteArray(65, '1'), "",
         QStringLiteral("Archivio Estrazioni.ind Anni.ind mancante/i !"), QStringLiteral("Errore")},
        {"unreadable draws", false, "", "2026      1\r",
         QStringLiteral("Archivio Estrazioni.ind non leggibile/i !"), QStringLiteral("Errore")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh harness for each case, so nothing from the previous refusal carries into the
        // next one.
        Avvio a;
        a.cartella.scriviFile(QStringLiteral("Archivi/Estrazioni.ind"), c.estrazioni);
        a.cartella.scriviFile(QStringLiteral("Archivi/anni.ind"), c.anni);
        std::optional<SenzaPrivilegi> utente;
        // The unreadable case overwrites the empty draws file with 66 bytes, applies soloLettura
        // to it and drops privileges. If the test cannot run unprivileged, the case is skipped.
        if (QByteArray(c.nome) == "unreadable draws") {
            a.cartella.scriviFile(QStringLiteral("Archivi/Estrazioni.ind"), QByteArray(66, '1'));
            a.cartella.soloLettura({QStringLiteral("Archivi/Estrazioni.ind")});
            utente.emplace();
            if (!utente->attivo())
                continue;
        }
        a.fake.setOtherInstanceRunning(c.altraIstanza);
        // One OK box with this text is expected; the size check below confirms that no second box
        // appeared.
        a.fake.expectMsgBox(c.messaggio, vbOK);
        try {
            // A refusal must leave through ProcessEnded; reaching the next line means the start
            // went on.
            Forms::get<frmMain>();
            ADD_FAILURE() << "the refused start went on";
        } catch (const ProcessEnded& fine) {
            EXPECT_NE(fine.code, 0);   // a refusal is no success for whoever started it
        }
        ASSERT_EQ(a.fake.msgBoxCalls().size(), 1u);
        EXPECT_EQ(a.fake.msgBoxCalls()[0].title, c.titolo);
        // A refused start does not leave the archive open.
        EXPECT_FALSE(Archivio().aperto());
        // Privileges are given back before the draws file is read back.
        utente.reset();
        // The refused copy leaves the archive as it found it.
        if (QByteArray(c.nome) != "unreadable draws") {
            EXPECT_EQ(a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind")), c.estrazioni);
        }
    }
}

TEST(frmMain, StartUpRemovesOnlyWhatReplacementsOfItsOwnFilesLeftBehind)
{
    Avvio a;
    // Writes an archive the start-up accepts, so avvia() gets past the refusals of the previous
    // test.
    a.archivio();
    // A linked settings file is replaced beside its target.
    ASSERT_TRUE(QFile::link(a.cartella.percorso() + QStringLiteral("/Altrove/vero.ini"),
                            a.cartella.percorso() + QStringLiteral("/Quorvane.ini")));
    // Each entry is a file to create and whether start-up must delete it. Removed files are named
    // with a dot, the name of a file the program writes, a dot, eight lower-case hexadecimal
    // digits and .tmp, in that file's own folder. Kept files have nine digits, upper-case digits,
    // an extra suffix, a name the program does not write, or the draws file's name in the wrong
    // folder.
    const std::pair<const char*, bool> file[] = {   // removed
        {"Archivi/.Estrazioni.ind.0a1b2c3d.tmp", true},
        {"Archivi/.anni.ind.ffffffff.tmp", true},
        {"Archivi/.AggiornamentoTrevalda.bin.01234567.tmp", true},
        {".Quorvane.ini.89abcdef.tmp", true},
        {"Altrove/.vero.ini.00000000.tmp", true},
        {"Archivi/.Estrazioni.ind.0a1b2c3d4.tmp", false},
        {"Archivi/.Estrazioni.ind.0A1B2C3D.tmp", false},
        {"Archivi/.anni.ind.0a1b2c3d.tmp.bak", false},
        {"Archivi/.mio.txt.0a1b2c3d.tmp", false},
        {".Estrazioni.ind.0a1b2c3d.tmp", false},
    };
    for (const auto& [nome, rimosso] : file)
        a.cartella.scriviFile(QString::fromLatin1(nome), "x");
    // Start-up runs only after all the files exist. Because Quorvane.ini links to
    // Altrove/vero.ini, the leftover beside vero.ini counts as the settings file's own.
    a.avvia();
    for (const auto& [nome, rimosso] : file)
        EXPECT_NE(QFileInfo::exists(a.cartella.percorso() + u'/' + QString::fromLatin1(nome)), rimosso) << nome;
}

TEST(frmMain, ActivationShowsTheLastDrawAndAppliesTheCommonLook)
{
    Avvio a;
    a.archivio();
    // Label5 shows the last draw's number within its year and its date.
    frmMain* f = a.avvia();
    EXPECT_EQ(f->Label5->text(), QStringLiteral("n.34 del 27/02/2026"));
    EXPECT_EQ(NumeroEstrazioni, 2);
    // Both draws are after 04/05/2005: the Nazionale counts from the first.
    EXPECT_EQ(PrimaEstrazioneRuota[11], 1);
    EXPECT_EQ(PrimaEstrazioneRuota[1], 174);
    // Activation makes the main window the current form.
    EXPECT_EQ(Forms::current, f);
    // The common look gives the form and Label5 these exact colour values, compared as the
    // integers vbBackColor returns.
    EXPECT_EQ(vbBackColor(f), 10276301u);
    EXPECT_EQ(vbBackColor(f->Label5), 16777215u);
    EXPECT_TRUE(f->lblNessuna->isVisible());
}

TEST(frmMain, GeometryFallsBackOnBadKeysAndIsSavedOnClose)
{
    // A 12000 x 9000 twip screen is passed straight to LeggiGeometriaMain, so the expected values
    // do not depend on the real screen.
    const double sw = 12000, sh = 9000;
    struct Caso {
        const char* left;
        const char* top;
        const char* width;
        const char* height;
        // The geometry LeggiGeometriaMain must return; a nullptr key value means that key is not
        // written at all.
        GeometriaMain atteso;
    };
    const double dl = 2000, dt = 1750; // |sw - 8000| / 2, |sh - 5500| / 2
    // Traced through the cases: a missing, empty or unparseable left or top falls back to the
    // centred dl or dt, and a bad width or height falls back to 9300 or 6000. "7000,5" reads as
    // 7000.5. A negative left and top are kept, but a width of -1 is not. Left 11000 with top 8000
    // is kept, while left 11001 is moved to dl with its size kept.
    const Caso casi[] = {
        {nullptr, nullptr, nullptr, nullptr, {dl, dt, 9300, 6000}},
        {"", "abc", "10500", "7000,5", {dl, dt, 10500, 7000.5}},
        {"-300", "-45", "-1", "", {-300, -45, 9300, 6000}},
        {"11001", "100", "12000", "8000", {dl, dt, 12000, 8000}}, // off screen: moved, size kept
        {"11000", "8000", "9300", "6000", {11000, 8000, 9300, 6000}},
    };
    for (const Caso& c : casi) {
        Avvio a;
        // Points the settings at the harness folder's Quorvane.ini before any key is written, so
        // LeggiGeometriaMain reads what a.ini wrote.
        IniImpostazioni().setFileName(a.cartella.percorso() + QStringLiteral("/Quorvane.ini"));
        const char* valori[4] = {c.left, c.top, c.width, c.height};
        const char* chiavi[4] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
        for (int i = 0; i < 4; ++i)
            if (valori[i])
                a.ini("Forms", chiavi[i], QString::fromLatin1(valori[i]));
        // Called directly, without starting the window.
        const GeometriaMain g = LeggiGeometriaMain(sw, sh);
        EXPECT_EQ(g.left, c.atteso.left) << c.left;
        EXPECT_EQ(g.top, c.atteso.top) << c.top;
        EXPECT_EQ(g.width, c.atteso.width) << c.width;
        EXPECT_EQ(g.height, c.atteso.height) << c.height;
    }

    // Round trip through the window: restored on Load, written on close.
    Avvio a;
    a.archivio();
    // With an unparseable left, Load centres the window horizontally and keeps the stored top and
    // width.
    a.ini("Forms", "MainLeft", QStringLiteral("abc"));
    a.ini("Forms", "MainTop", QStringLiteral("300"));
    a.ini("Forms", "MainWidth", QStringLiteral("9750"));
    frmMain* f = a.avvia();
    EXPECT_EQ(vbTop(f), 300);
    EXPECT_EQ(frameOf(f).width, 9750);
    // vbLeft reads twips. The fallback left is turned into whole pixels and then multiplied by 15
    // twips per pixel, so the comparison holds on any real screen width.
    EXPECT_EQ(vbLeft(f), 15 * twipsToPx(vbRound(std::fabs(screenWidthTwips() - 8000) / 2)));
    // Moving the window after Load means the saved left must come from the window's place at
    // close, not from the value read at start.
    vbSetLeft(f, 1500);
    // The keys are written during this unload, before ProcessEnded ends the run.
    EXPECT_THROW(vbUnload(f), ProcessEnded);
    EXPECT_EQ(a.ini("MainLeft"), QStringLiteral("1500"));
    EXPECT_EQ(a.ini("MainTop"), QStringLiteral("300"));
    EXPECT_EQ(a.ini("MainWidth"), QStringLiteral("9750"));
    // The height was never stored, so the default 6000 used at Load is what is written back.
    EXPECT_EQ(a.ini("MainHeight"), QStringLiteral("6000"));
    // Closing the main window also closes the archive.
    EXPECT_FALSE(Archivio().aperto());
}

TEST(frmMain, ReadOnlyProgramFolderStartsWithOneWordAndRefusesToStoreDraws)
{
    Avvio a;
    a.archivio();
    // Kept so the end of the test can show that nothing was written to the draws file.
    const QByteArray est = a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind"));
    a.cartella.soloLettura();
    SenzaPrivilegi utente;
    // Skipped when privileges cannot be dropped, because the check needs a user that soloLettura
    // actually stops from writing.
    if (!utente.attivo())
        GTEST_SKIP() << "cannot run as an unprivileged user";
    const QString avviso = QStringLiteral("La cartella del programma (") + a.cartella.percorso()
                           + QStringLiteral(") non è scrivibile: né le estrazioni né le impostazioni "
                                            "potranno essere salvate.");
    // The warning names the folder's path. It comes up as one exclamation box at start-up, yet the
    // archive is still opened and read.
    a.fake.expectMsgBox(avviso, vbOK);
    frmMain* f = a.avvia();
    EXPECT_TRUE(Archivio().aperto());
    EXPECT_EQ(NumeroEstrazioni, 2);
    EXPECT_EQ(f->Label5->text(), QStringLiteral("n.34 del 27/02/2026"));
    ASSERT_EQ(a.fake.msgBoxCalls().size(), 1u);
    EXPECT_EQ(a.fake.msgBoxCalls()[0].style, vbExclamation);

    // What stores draws asks first, and is told the same.
    a.fake.expectMsgBox(avviso, vbOK);
    // ScritturaConsentita is consulted before draws are stored. It answers false and shows the
    // same warning again as a second box.
    EXPECT_FALSE(ScritturaConsentita());
    EXPECT_EQ(a.fake.msgBoxCalls().size(), 2u);
    EXPECT_EQ(a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind")), est);
}

TEST(frmMain, DamagedRecordsAreToldOnceAtStartUpAndSkippedAfterwards)
{
    Avvio a;
    // 150 generated records; the record numbers used below are 1-based, hence the n - 1.
    std::vector<RecEstrazione> r = estrazioniCasuali(QDate(2024, 1, 2), 150, 2, 7);
    // Records 100 and 150 get eight '9' characters from byte 3 on, and record 120 gets 91 as a
    // number. The message expected below then counts three damaged records and names 100 as the
    // first.
    for (int n : {100, 150})
        std::copy_n("99999999", 8, r[n - 1].bytes.begin() + 3);
    r[119].setNumero(3, 2, 91);
    a.cartella.scrivi(r);
    const QByteArray est = a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind"));
    // Expected once at start-up; the count of boxes at the end proves that the method window adds
    // none.
    a.fake.expectMsgBox(QStringLiteral("L'archivio Estrazioni.ind contiene 3 record danneggiati; il "
                                       "primo è il n. 100. Restano nel file come sono: le date non "
                                       "valide sono saltate dalle ricerche e i numeri oltre il 90 "
                                       "sono letti come mancanti."),
                        vbOK);
    frmMain* f = a.avvia();
    // The last sound draw, not the damaged last record.
    EXPECT_EQ(f->Label5->text(), QStringLiteral("n.") + QString::number(r[148].ProgressivoAnno())
                                     + QStringLiteral(" del ") + r[148].dataTesto());

    // The method window opens, searches and closes without a word more.
    f->mnuQuorvane->trigger();
    auto* q = Forms::find<frmQuorvane>();
    ASSERT_NE(q, nullptr);
    // The method window's end date also comes from r[148].
    EXPECT_EQ(q->DTPickerA->date(), *r[148].data());
    EXPECT_FALSE(q->lblIndiceDal->text().isEmpty());
    EXPECT_FALSE(q->lblIndiceAl->text().isEmpty());
    // A search over the damaged archive still fills the result list.
    vbPress(q->cmdCalcola);
    EXPECT_GT(q->ListViewOrdin2->count(), 0);
    vbUnload(q);
    EXPECT_EQ(a.fake.msgBoxCalls().size(), 1u);
    // The damaged records stay in the file byte for byte as written.
    EXPECT_EQ(a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind")), est);
}

TEST(frmMain, AbsurdStoredGeometryIsBroughtOnScreenBeforeUseAndBeforeSave)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // dentro checks that a window fits the primary screen's available area. It allows 8 pixels
    // before the left and top edges for a frame, and the window must start before the right and
    // bottom edges.
    const auto dentro = [&](QWidget* w) {
        EXPECT_LE(w->width(), area.width());
        EXPECT_LE(w->height(), area.height());
        EXPECT_GE(w->x(), area.left() - 8);
        EXPECT_GE(w->y(), area.top() - 8);
        EXPECT_LT(w->x(), area.right());
        EXPECT_LT(w->y(), area.bottom());
    };
    Avvio a;
    a.archivio();
    // Values far outside any screen: a negative place and a size of 999999999 twips.
    a.ini("Forms", "MainLeft", QStringLiteral("-50000"));
    a.ini("Forms", "MainTop", QStringLiteral("-3000"));
    a.ini("Forms", "MainWidth", QStringLiteral("999999999"));
    a.ini("Forms", "MainHeight", QStringLiteral("999999999"));
    frmMain* f = a.avvia();
    dentro(f);

    // A window with no stored place opens centred on its owner.
    f->setGeometry(area.left() + 40, area.top() + 30, 620, 400);
    f->mnuColori->trigger();
    auto* c = Forms::find<frmColori>();
    ASSERT_NE(c, nullptr);
    dentro(c);
    // The centres must match within 2 pixels, which leaves room for rounding.
    EXPECT_NEAR(c->geometry().center().x(), f->geometry().center().x(), 2);
    EXPECT_NEAR(c->geometry().center().y(), f->geometry().center().y(), 2);
    vbUnload(c);

    // A window pushed off the screen after its Load is saved inside it.
    f->setGeometry(-4000, 9000, 3000, 2000);
    EXPECT_THROW(vbUnload(f), ProcessEnded);
    // vbVal reads the stored strings as numbers in twips.
    const double l = vbVal(a.ini("MainLeft")), t = vbVal(a.ini("MainTop"));
    const double w = vbVal(a.ini("MainWidth")), h = vbVal(a.ini("MainHeight"));
    EXPECT_LE(w, pxToTwips(area.width()));
    EXPECT_LE(h, pxToTwips(area.height()));
    // 120 twips is dentro's 8-pixel frame slack at 15 twips per pixel. The left and top must also
    // lie at least 1000 twips before the area's right and bottom edges.
    EXPECT_GE(l, pxToTwips(area.left()) - 120);
    EXPECT_GE(t, pxToTwips(area.top()) - 120);
    EXPECT_LE(l, pxToTwips(area.right() + 1) - 1000);
    EXPECT_LE(t, pxToTwips(area.bottom() + 1) - 1000);
}

TEST(frmMain, AStoredSizeCutToTheScreenPlacesTheWindowWhollyOnIt)
{
    Avvio a;
    a.archivio();
    const QRect schermo(0, 0, 1280, 1024);
    // Fixes the screen at 1280 x 1024 pixels so the expected place is known.
    setScreenOverride(schermo);
    a.ini("Forms", "MainLeft", QStringLiteral("5595")); // 373, 329
    a.ini("Forms", "MainTop", QStringLiteral("4935"));
    // The huge size is cut to the screen. At the stored place the window would run past the edge,
    // so it is moved to the screen's top-left corner and lies wholly on it.
    a.ini("Forms", "MainWidth", QStringLiteral("999999999"));
    a.ini("Forms", "MainHeight", QStringLiteral("999999999"));
    frmMain* f = a.avvia();
    EXPECT_TRUE(sulloSchermo(f, schermo));
    EXPECT_EQ(f->frameRect().topLeft(), schermo.topLeft());
}

// A window shown owned by `proprietario`, or shown by a menu command.
template <class F>
Form* mostra(QWidget* proprietario)
{
    // Forms::get gives the window of type F, and vbShow shows it owned by proprietario. The window
    // is returned so calls can nest, as in mostra<frmDati>(mostra<frmOpzioni>(m)).
    auto* f = Forms::get<F>();
    f->vbShow(proprietario);
    return f;
}
template <class F>
F* apertaDalMenu(QAction* comando)
{
    // Triggers the command, then looks the window up. Whatever Forms::find returns is passed on,
    // null included.
    comando->trigger();
    return Forms::find<F>();
}
// The board "Consulta" opens, a new one at every click.
frmConsultaEstrazioni* apriTabellone(frmMain* m)
{
    m->mnuEstrazioniConsulta->trigger();
    frmConsultaEstrazioni* t = nullptr;
    // Keeps the last match, so when several boards are open it returns the one Forms::all lists
    // last.
    for (Form* w : Forms::all())
        if (auto* b = dynamic_cast<frmConsultaEstrazioni*>(w))
            t = b;
    return t;
}

// Every window that keeps its place: its keys, and how the program opens it.
const struct {
    const char* left;
    const char* top;
    std::function<Form*(frmMain*)> apri;
} kConPosto[] = {
    {"MainLeft", "MainTop", [](frmMain* m) { return m; }},
    {"DatiLeft", "DatiTop", [](frmMain* m) { return mostra<frmDati>(mostra<frmOpzioni>(m)); }},
    {"ConsultaLeft", "ConsultaTop", [](frmMain* m) -> Form* { return apriTabellone(m); }},
    {"AnalisiLeft", "AnalisiTop", [](frmMain* m) { return mostra<frmAnalisi>(apriTabellone(m)); }},
    {"SommeDistanzeLeft", "SommeDistanzeTop",
     [](frmMain* m) { return mostra<frmSommeDistanze>(apriTabellone(m)); }},
    {"GraficoSommeDistanzeLeft", "GraficoSommeDistanzeTop",
     [](frmMain* m) { return mostra<frmGraficoSomme>(mostra<frmSommeDistanze>(apriTabellone(m))); }},
    {"frmQuorvaneLeft", "frmQuorvaneTop", [](frmMain* m) { return apertaDalMenu<frmQuorvane>(m->mnuQuorvane); }},
    {"frmCapoAbbinamentiQuorvaneLeft", "frmCapoAbbinamentiQuorvaneTop",
     [](frmMain* m) { return mostra<frmCapoAbbinamentiQuorvane>(mostra<frmQuorvane>(m)); }},
    {"frmElencoLeft", "frmElencoTop", [](frmMain* m) { return apertaDalMenu<frmElenco>(m->mnuEstrazioniTabella); }},
    {"frmEvidenziaElencoLeft", "frmEvidenziaElencoTop",
     [](frmMain* m) {
         // frmEvidenziaElenco is opened by the draw table's settings button, not by a menu
         // command.
         QTest::mouseClick(apertaDalMenu<frmElenco>(m->mnuEstrazioniTabella)->cmdSettaggi, Qt::LeftButton);
         return Forms::find<frmEvidenziaElenco>();
     }},
    {"frmOpzioniLeft", "frmOpzioniTop",
     [](frmMain* m) { return apertaDalMenu<frmOpzioni>(m->mnuStrumentiRestrizioni); }},
    {"frmSommativaAmbiLeft", "frmSommativaAmbiTop",
     [](frmMain* m) { return apertaDalMenu<frmSommativaAmbi>(m->mnuSommativoAmbi); }},
};

// On a desktop with a 32 px panel at the top and frames round windows: a
// window opens with its frame where it was stored, moved just enough to keep
// its title bar below the panel and its close button on the screen; the
// place stored is its frame's (for a window cut to the screen, the one it
// would take whole), and closed and opened again without a move it opens
// where it was and stores the same keys.
TEST(frmMain, EveryWindowReopensWhereItWasClosedWithItsTitleBarOnTheScreen)
{
    // Stored places in pixels: an ordinary one, one with its top above the panel, and one so far
    // right that a window would pass the 1366-pixel edge.
    const QPoint posti[] = {{100, 60}, {100, 0}, {1267, 60}};
    for (const auto& w : kConPosto) {
        for (const QPoint p : posti) {
            SCOPED_TRACE(std::string(w.left) + " " + std::to_string(p.x()) + " " + std::to_string(p.y()));
            Avvio a;
            a.archivio();
            // schermoConPannello returns the area left below the panel, and the expectations below
            // are measured against it.
            const QRect area = schermoConPannello(QRect(0, 0, 1366, 768));
            // The keys hold twips, written as the string of the converted pixel value.
            a.ini("Forms", w.left, vbCStr(pxToTwips(p.x())));
            a.ini("Forms", w.top, vbCStr(pxToTwips(p.y())));
            // Only the main window's close ends the run; the other windows are closed with a plain
            // unload.
            const bool principale = QByteArray(w.left) == "MainLeft";
            const auto apriEChiudi = [&] {
                InizializzazioneFatta = false; // the main window's place is read once a run
                // The main window is started afresh by avvia; every other window opens from the
                // main window already running.
                Form* f = w.apri(principale ? a.avvia() : Forms::find<frmMain>());
                lasciaPassare();
                const QRect cornice = f->frameRect();
                if (principale)
                    EXPECT_THROW(vbUnload(f), ProcessEnded);
                else
                    vbUnload(f);
                return cornice;
            };
            // Starts the program first, so the other windows have a main window to open from.
            a.avvia();
            const QRect cornice = apriEChiudi();
            // Worked for a 620-pixel main window stored at x 1267: its right edge would be 1886,
            // so it is moved to end at area.right(), 1365, and then starts at 746. A stored top of
            // 0 becomes the area's top.
            QRect voluto(QPoint(p.x(), std::max(p.y(), area.top())), cornice.size());
            voluto.moveRight(std::min(voluto.right(), area.right()));
            // Only a window smaller than the area in both directions must stand exactly at voluto.
            // A window cut to the screen is only required to sit below the panel and inside the
            // right edge.
            const bool intera = cornice.width() < area.width() && cornice.height() < area.height();
            if (intera) {
                EXPECT_EQ(cornice.topLeft(), voluto.topLeft());
            }
            EXPECT_TRUE(cornice.top() >= area.top() && cornice.right() <= area.right());
            if (principale) {
                EXPECT_EQ(cornice.size(), QSize(620, 400)); // the default 9300 x 6000 twips
            }
            const auto chiavi = [&] {
                return QStringList{a.ini(w.left), a.ini(w.top), a.ini("MainWidth"), a.ini("MainHeight")};
            };
            const QStringList prime = chiavi();
            // For a cut window, the stored left and top are the ones it would take whole: the
            // requested place with its top lowered to the area, not its actual frame.
            const QPoint tenuto = intera ? cornice.topLeft() : QPoint(p.x(), std::max(p.y(), area.top()));
            EXPECT_EQ(prime[0], vbCStr(pxToTwips(tenuto.x())));
            EXPECT_EQ(prime[1], vbCStr(pxToTwips(tenuto.y())));

            // Reopened without a move, the window has the same frame and all four keys are the
            // same, so nothing drifts from one run to the next.
            EXPECT_EQ(apriEChiudi(), cornice);
            EXPECT_EQ(chiavi(), prime);
        }
    }
}

// On a desktop that tells no window places (Wayland) closing the windows
// writes no place: the stored ones stay as they were, and the main window's
// size is saved all the same.
TEST(frmMain, ADesktopThatTellsNoWindowPlacesSavesNone)
{
    for (const auto& w : kConPosto) {
        SCOPED_TRACE(w.left);
        Avvio a;
        a.archivio();
        // The fake desktop reports no window places in this test.
        a.fake.setTellsWindowPlaces(false);
        // Only this window's left key is stored beforehand.
        a.ini("Forms", w.left, QStringLiteral("3000"));
        frmMain* m = a.avvia();
        w.apri(m);
        // Read before the unload: it gives the size the close must write.
        const FrameTwips g = keptFrameOf(m);
        EXPECT_THROW(vbUnload(m), ProcessEnded); // every other window is closed first
        const QByteArray ini = a.cartella.leggiFile(QStringLiteral("Quorvane.ini"));
        // Every Left and Top key, MainLeft included, contains "Left=" or "Top=". A total of one
        // therefore means that only the key written above is in the file.
        EXPECT_EQ(ini.count("Left=") + ini.count("Top="), 1);
        EXPECT_EQ(a.ini(w.left), QStringLiteral("3000"));
        // Width and height are compared joined as strings, so both must match.
        EXPECT_EQ(a.ini("MainWidth") + a.ini("MainHeight"), vbCStr(g.width) + vbCStr(g.height));
    }
}

// Windows the program moves keep the place the user gave them: the method
// window that its automatic search panel grew past the screen, the summary
// window that the board moves off its cells where it has no place stored,
// and one dragged on a desktop that draws no frames. When the program is
// done the window stands at that place (cut to the screen, as near as it
// can), stores it and opens there again.
TEST(frmMain, AWindowTheProgramMovedKeepsItsOwnPlace)
{
    // Presses the third buttons of chkRuota and chkRuotaG, shows the automatic search panel,
    // starts the search and returns the method window.
    const auto ricercaAutomatica = [](frmMain* m) -> Form* {
        m->mnuQuorvane->trigger();
        auto* q = Forms::find<frmQuorvane>();
        for (QToolButton* b : {q->chkRuota[2], q->chkRuotaG[2]})
            QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(q->cmdRicercaAutomatica, Qt::LeftButton);
        lasciaPassare(); // the panel shown grows the window past the screen
        QTest::mouseClick(q->cmdAvviaRicercaAutomatica, Qt::LeftButton);
        return q;
    };
    // Uses an open board if there is one and otherwise opens one, then clicks cmdUscitiScorsa and
    // looks up the summary window it shows.
    const auto riepilogo = [](frmMain* m) -> Form* {
        auto* t = Forms::find<frmConsultaEstrazioni>();
        QTest::mouseClick((t ? t : apriTabellone(m))->cmdUscitiScorsa, Qt::LeftButton);
        return Forms::find<frmAnalisi>();
    };
    const struct {
        const char* nome;
        QRect schermo;
        int pannello;
        bool cornici;
        const char* chiavi;  // its keys, without "Left" and "Top"
        const char* salvato; // both keys, or none stored
        std::function<Form*(frmMain*)> apri;
        std::optional<QPoint> trascinata;
        QPoint dove, suo; // where it stands, its own place
    } casi[] = {
        {"method 1366 with a panel", QRect(0, 0, 1366, 768), kPannelloProva, true, "frmQuorvane", "1005",
         ricercaAutomatica, {}, {67, 67}, {67, 67}},
        {"method 1024", QRect(0, 0, 1024, 768), 0, true, "frmQuorvane", "1005", ricercaAutomatica, {},
         {0, 67}, {67, 67}},
        {"summary closed over the cells", QRect(0, 0, 1366, 768), kPannelloProva, true, "Analisi", nullptr,
         riepilogo, QPoint(200, 200), {200, 200}, {200, 200}},
        {"summary dragged, no frames", QRect(0, 0, 1366, 768), 0, false, "Analisi", nullptr, riepilogo,
         QPoint(300, 250), {300, 250}, {300, 250}},
    };
    // Traced: 1005 twips is 67 pixels. On 1366 with a panel, the method window stands at 67,67 and
    // stores that place. On 1024 it stands at x 0 yet still stores 67. The summary cases store no
    // place beforehand and store the place that move gave them.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::string left = std::string(c.chiavi) + "Left", top = std::string(c.chiavi) + "Top";
        Avvio a;
        // A 100-draw generated archive is used here instead of the two-draw one.
        a.cartella.scrivi(estrazioniCasuali(QDate(2000, 1, 1), 100, 7, 5));
        // The screen, the area below pannello pixels, and frame margins only when cornici is set.
        setScreenOverride(c.schermo, c.schermo.adjusted(0, c.pannello, 0, 0),
                          c.cornici ? kCorniceProva : QMargins());
        for (const std::string& k : {left, top})
            if (c.salvato)
                a.ini("Forms", k.c_str(), QString::fromLatin1(c.salvato));
        frmMain* m = a.avvia();
        Form* f = c.apri(m);
        lasciaPassare();
        // The drag is done with move after the program has placed the window.
        if (c.trascinata)
            f->move(*c.trascinata);
        EXPECT_EQ(f->frameRect().topLeft(), c.dove);
        vbUnload(f);
        // The stored keys are the window's own place in twips, even where the window stands
        // somewhere else.
        EXPECT_EQ(a.ini(left.c_str()), vbCStr(pxToTwips(c.suo.x())));
        EXPECT_EQ(a.ini(top.c_str()), vbCStr(pxToTwips(c.suo.y())));
        // Opened again with the keys just written, the window stands where it stood before.
        f = c.apri(m);
        lasciaPassare();
        EXPECT_EQ(f->frameRect().topLeft(), c.dove);
    }
}

// The main window's place stored on a 1366 screen, the program started on
// a 1024 one: the window moves left just enough to show its close button.
TEST(frmMain, AMainWindowPlacedOnAWideScreenShowsItsCloseButtonOnANarrowerOne)
{
    Avvio a;
    a.archivio();
    schermoConPannello(QRect(0, 0, 1366, 768));
    frmMain* m = a.avvia(); // centred on the wide screen
    // The frame on the wide screen; its place is what the close stores.
    const QRect largo = m->frameRect();
    EXPECT_THROW(vbUnload(m), ProcessEnded);

    const QRect area = schermoConPannello(QRect(0, 0, 1024, 768));
    // Reset so the restarted main window reads its stored place again.
    InizializzazioneFatta = false;
    m = a.avvia();
    const QRect stretto = m->frameRect();
    EXPECT_EQ(stretto.size(), largo.size());
    EXPECT_EQ(stretto.top(), largo.top());
    // Only the left changes: the window keeps its size and top, and is moved so its frame's right
    // edge is the narrow area's right edge.
    EXPECT_EQ(stretto.right(), area.right());
}

// "Ripristina tutti i pannelli" centres every window but the main one by its
// frame, its title bar kept below the panel.
TEST(frmMain, ThePanelCommandCentresEveryOtherWindowWithItsTitleBarOnTheScreen)
{
    Avvio a;
    a.archivio();
    const QRect area = schermoConPannello(QRect(0, 0, 1366, 768));
    frmMain* m = a.avvia();
    const QRect principale = m->frameRect();
    Form* finestre[] = {apertaDalMenu<frmElenco>(m->mnuEstrazioniTabella),
                        apertaDalMenu<frmOpzioni>(m->mnuStrumentiRestrizioni)};
    // Both windows are moved to left 0 so that centring has a visible effect.
    for (Form* f : finestre)
        vbSetLeft(f, 0);
    m->mnuStrumentiPannello->trigger();
    // The main window's frame is left as it was.
    EXPECT_EQ(m->frameRect(), principale);
    for (Form* f : finestre) {
        const QRect r = f->frameRect();
        const std::string nome = f->objectName().toStdString();
        // The left is centred on the whole screen width by the frame's width in twips. The top is
        // centred the same way but never above area.top().
        EXPECT_EQ(r.left(), twipsToPx((screenWidthTwips() - pxToTwips(r.width())) / 2)) << nome;
        EXPECT_EQ(r.top(), std::max(area.top(), twipsToPx((screenHeightTwips() - pxToTwips(r.height())) / 2))) << nome;
    }
}

// Every window of the program, the ones reached from another too, opened
// on a small screen, also with a panel at its top and frames round windows.
TEST(frmMain, EveryWindowLiesOnA1366Or1024Screen)
{
    const QRect k1366(0, 0, 1366, 768), k1024(0, 0, 1024, 768);
    for (const auto& [schermo, pannello] :
         {std::pair{k1366, false}, std::pair{k1024, false}, std::pair{k1366, true}, std::pair{k1024, true}}) {
        Avvio a;
        a.archivio();
        setScreenOverride(schermo);
        const QRect area = pannello ? schermoConPannello(schermo) : schermo;
        frmMain* m = a.avvia();
        // Lets pending work run, then checks that every visible window lies on the area; a failure
        // names the window, the step and the screen.
        const auto controlla = [&](const char* come) {
            lasciaPassare();
            for (Form* w : Forms::all()) {
                if (w->isVisible()) {
                    EXPECT_TRUE(sulloSchermo(w, area))
                        << w->objectName().toStdString() << " " << come << " " << schermo.width() << " "
                        << pannello;
                }
            }
        };
        // Opens each menu window in turn and leaves all of them open together.
        for (QAction* c : {m->mnuEstrazioniInserisci, m->mnuEstrazioniConsulta, m->mnuEstrazioniTabella,
                           m->mnuEstrazioniAggiorna, m->mnuEstrazioniAggiornaInt, m->mnuEstrazioniEsporta,
                           m->mnuEstrazioniStampa, m->mnuQuorvane, m->mnuSommativoAmbi,
                           m->mnuStrumentiRestrizioni, m->mnuStrumentiOpzioni, m->mnuColori})
            c->trigger();
        controlla("menu");

        auto* elenco = Forms::find<frmElenco>();
        QTest::mouseClick(elenco->cmdSettaggi, Qt::LeftButton);
        auto* metodo = Forms::find<frmQuorvane>();
        // The automatic search panel is shown before the method's child windows are opened over
        // it.
        QTest::mouseClick(metodo->cmdRicercaAutomatica, Qt::LeftButton);
        Forms::get<frmMultiRuota>()->vbShow(metodo);
        Forms::get<frmReportQuorvane>()->vbShow(metodo);
        Forms::get<frmDettaglioQuorvane>()->vbShow(metodo);
        Forms::create<frmCapoAbbinamentiQuorvane>()->vbShow(metodo);
        frmConsultaEstrazioni* tabellone = nullptr;
        // Takes the last board found, as apriTabellone does.
        for (Form* w : Forms::all())
            if (auto* t = dynamic_cast<frmConsultaEstrazioni*>(w))
                tabellone = t;
        ASSERT_NE(tabellone, nullptr);
        Forms::get<frmAnalisi>()->vbShow(tabellone);
        Forms::get<frmSommeDistanze>()->vbShow(tabellone);
        Forms::get<frmGraficoSomme>()->vbShow(tabellone);
        Forms::get<frmShadow>()->vbShow(tabellone);
        Forms::get<frmDati>()->vbShow(Forms::find<frmOpzioni>());
        Forms::get<frmElaborazioni>()->vbShow(metodo);
        Forms::get<frmMessaggi>()->vbShow(m);
        controlla("aperte");

        // Pressed twice, for the narrow layout and then the wide one, with each layout checked.
        QTest::mouseClick(tabellone->cmdResize, Qt::LeftButton);
        controlla("tabellone stretto");
        QTest::mouseClick(tabellone->cmdResize, Qt::LeftButton);
        controlla("tabellone largo");

        QRect modale;
        // The about window is modal, so trigger returns only once it closes. This zero-delay timer
        // runs inside the modal loop, records the window's frame and unloads it so trigger can
        // return.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<Form*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            modale = w->frameRect();
            vbUnload(w);
        });
        m->mnuHelpAbout->trigger();
        // The whole frame must lie within the area, not just its inside.
        EXPECT_TRUE(area.contains(modale)) << schermo.width() << " " << pannello;
    }
}

TEST(frmMain, CloseUnloadsNewestFirstAndWaitsForARunningComputation)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    // Two test windows are loaded after the main window. The log is cleared so only the unloads
    // from here on count.
    auto* uno = Forms::get<frmTraccia>();
    auto* due = Forms::get<frmTraccia2>();
    registroUnload.clear();

    // Marks a computation as running; while it is set, the close box is refused and the window
    // stays loaded.
    ElaborazioneInCorso = true;
    EXPECT_FALSE(f->close()); // the close box is refused while computing
    EXPECT_TRUE(f->isLoaded());

    // A close by code from inside the computation: stop asked, windows
    // unloaded, the process ends only once the handler has returned.
    QPointer<frmTraccia2> vivo(due);
    bool finito = false;
    // The handler asks for the main window's unload by code. StopRicerca must already be set
    // inside it, and the window running the handler must still exist.
    due->calcolo = [&] {
        vbUnload(f, vbFormCode);
        EXPECT_TRUE(StopRicerca);
        EXPECT_FALSE(vivo.isNull());
        finito = true;
    };
    // ProcessEnded escapes vbPress only after the handler has set finito, so the run ends once the
    // handler returns.
    EXPECT_THROW(vbPress(due->cmdCalcola), ProcessEnded);
    EXPECT_TRUE(finito);
    // Newest first: frmTraccia2, loaded second, unloads before frmTraccia, and afterwards no form
    // is left.
    EXPECT_EQ(registroUnload, (QStringList{QStringLiteral("frmTraccia2"), QStringLiteral("frmTraccia")}));
    EXPECT_TRUE(Forms::all().empty());
    (void)uno;
}

TEST(frmMain, HelpAndWebCommandsGoThroughTheDesktop)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    // The help contents command reaches the desktop as help.contents.
    f->mnuHelpSommario->trigger();
    a.ini("Options", "Url", QStringLiteral("www.example.org/"));
    f->mnuStrumentiWeb->trigger();
    EXPECT_EQ(a.fake.shellCalls(), QStringList({QStringLiteral("help.contents"),
                                                QStringLiteral("shell.openUrl http://www.example.org/")}));
}

} // namespace

TEST(frmMain, CambiaBringsAnOpenRestrictionsWindowForward)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    // The menu action is found by its object name.
    f->findChild<QAction*>(QStringLiteral("mnuStrumentiRestrizioni"))->trigger();
    auto* opzioni = Forms::find<frmOpzioni>();
    ASSERT_NE(opzioni, nullptr);
    ASSERT_TRUE(opzioni->isVisible());
    // With the window already open the button must not start a second,
    // modal showing (which would wait here for ever).
    QTest::mouseClick(f->cmdCambiaImpostazioniRestrizione, Qt::LeftButton);
    // The same window is kept, not a new one, and it stays modeless.
    EXPECT_EQ(Forms::find<frmOpzioni>(), opzioni);
    EXPECT_FALSE(opzioni->isModal());
}

TEST(frmMain, ResizeKeepsTheWidthAndPlacesBothPanelsTogether)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    // The width is held at 9300 twips, 620 pixels, whatever the resize asks for.
    f->resize(500, 300); // 7500 twips wide
    EXPECT_EQ(frameOf(f).width, 9300);
    EXPECT_EQ(vbHeight(f), 4500); // the height is free
    f->resize(800, 400);          // (12000 - 3950) / 2 - 840 = 3185 twips
    // Both panels take the same x.
    EXPECT_EQ(f->Picture1->x(), twipsToPx(3185));
    EXPECT_EQ(f->Picture2->x(), twipsToPx(3185));

    // Closed while minimised: the stored geometry stays as it was.
    a.ini("Forms", "MainLeft", QStringLiteral("77"));
    // Minimised at close: MainLeft keeps the 77 written before, and MainWidth stays unwritten,
    // "<assente>" being what a.ini returns here for a key that is not in the file.
    f->setWindowState(Qt::WindowMinimized);
    EXPECT_THROW(vbUnload(f), ProcessEnded);
    EXPECT_EQ(a.ini("MainLeft"), QStringLiteral("77"));
    EXPECT_EQ(a.ini("MainWidth"), QStringLiteral("<assente>"));
}

TEST(frmMain, UrlAndAboutCommandsOpenTheirModalWindows)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    ASSERT_TRUE(f->mnuStrumentiUrl->isEnabled());
    ASSERT_TRUE(f->mnuHelpAbout->isEnabled());
    // Records a modal window's name, modality and parent as they were while it was open.
    struct Visto {
        QString nome;
        bool modale = false;
        QWidget* padre = nullptr;
    } url, about;
    // Queues a zero-delay timer before the command runs. Inside the modal loop, the timer records
    // the active modal window and clicks its named button to close it, so trigger can return. v is
    // captured by reference and outlives the timer, because the trigger waits.
    const auto chiudi = [](Visto& v, const char* pulsante) {
        QTimer::singleShot(0, [&v, pulsante] {
            auto* w = qobject_cast<Form*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            v = {w->objectName(), w->isModal(), w->parentWidget()};
            QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(pulsante)), Qt::LeftButton);
        });
    };
    chiudi(url, "cmdEsci");
    f->mnuStrumentiUrl->trigger();
    chiudi(about, "cmdOk");
    f->mnuHelpAbout->trigger();
    EXPECT_EQ(url.nome, "frmUrl");
    EXPECT_TRUE(url.modale);
    // frmUrl has no parent, while frmAboutMe is owned by the main window.
    EXPECT_EQ(url.padre, nullptr);
    EXPECT_EQ(about.nome, "frmAboutMe");
    EXPECT_TRUE(about.modale);
    EXPECT_EQ(about.padre, f);
}

TEST(frmMain, WebCommandGoesOnLineFirstAndStopsWhenRefused)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    // Connected, with no Url setting: the default address opens directly, with no net.setOnline.
    f->mnuStrumentiWeb->trigger(); // no setting: the default address
    a.fake.setConnected(false);
    a.ini("Options", "Url", QStringLiteral("http://example.org/"));
    // Disconnected: the command goes on line first and then opens the address.
    f->mnuStrumentiWeb->trigger();
    a.fake.setConnected(false);
    a.fake.setOnlineSucceeds(false);
    a.fake.expectMsgBox(QStringLiteral("Errore richiamando la modalità off-line"), vbOK);
    // Going on line fails: the message is shown and no address is opened, so the list ends with
    // the second net.setOnline.
    f->mnuStrumentiWeb->trigger();
    EXPECT_EQ(a.fake.shellCalls(),
              QStringList({QStringLiteral("shell.openUrl http://localhost/"),
                           QStringLiteral("net.setOnline"),
                           QStringLiteral("shell.openUrl http://example.org/"),
                           QStringLiteral("net.setOnline")}));
}

TEST(frmMain, WebCommandSaysWhenTheAddressCannotBeOpened)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    a.ini("Options", "Url", QStringLiteral("www.example.org/"));
    a.fake.setShellSucceeds(false);   // no browser on the desktop
    a.fake.expectMsgBox(QStringLiteral("Impossibile aprire l'indirizzo http://www.example.org/ nel browser."),
                        vbOK);
    f->mnuStrumentiWeb->trigger();
    // msgBoxCall(-1) is the last box shown; a failure to open the address is reported with an
    // exclamation.
    EXPECT_EQ(a.fake.msgBoxCall(-1).style, vbExclamation);
    // An address that is no web page never reaches the desktop, and says so too.
    a.ini("Options", "Url", QStringLiteral("httpx:cartella"));
    a.fake.expectMsgBox(QStringLiteral("Impossibile aprire l'indirizzo httpx:cartella nel browser."), vbOK);
    f->mnuStrumentiWeb->trigger();
    // Only the first attempt is recorded.
    EXPECT_EQ(a.fake.shellCalls(), QStringList{QStringLiteral("shell.openUrl http://www.example.org/")});
}

TEST(frmMain, PrintCommandOpensThePrintWindowOwned)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    ASSERT_TRUE(f->mnuEstrazioniStampa->isEnabled());
    f->mnuEstrazioniStampa->trigger();
    auto* s = Forms::find<frmStampaEstrazioni>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->isModal());
    // The print window is owned by the main window and is modeless.
    EXPECT_EQ(s->parentWidget(), f);
}

TEST(frmMain, TableCommandOpensTheDrawTableOnTheNewestDraws)
{
    Avvio a;
    a.archivio();
    frmMain* f = a.avvia();
    ASSERT_TRUE(f->mnuEstrazioniTabella->isEnabled());
    f->mnuEstrazioniTabella->trigger();
    auto* t = Forms::find<frmElenco>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->parentWidget(), f);
    // The table's page ends at draw 2, the newer of the archive's two draws; pressing
    // cmdPrecedente leaves it there.
    EXPECT_EQ(t->pagina().ultima, 2);
    QTest::mouseClick(t->cmdPrecedente, Qt::LeftButton);
    EXPECT_EQ(t->pagina().ultima, 2);
}

namespace {

// The window F that a menu command opens.
template <class F>
std::function<Form*()> dalMenu(QAction* comando)
{
    // A function is returned so the command runs only when its entry is reached in the table.
    return [comando]() -> Form* {
        comando->trigger();
        return Forms::find<F>();
    };
}

// The window F shown with its owner, as the program shows it.
template <class F>
std::function<Form*()> mostrata(const std::function<QWidget*()>& proprietario)
{
    // The owner is fetched at call time, so it can be a window that an earlier entry opened.
    return [proprietario]() -> Form* {
        Forms::get<F>()->vbShow(proprietario());
        return Forms::find<F>();
    };
}

} // namespace

// Every window the user opens, in each of its layouts and with results where
// results are what it shows: the text of every label, button, check box, option
// box and frame, the headers and values of its lists in sight, and its title.
// The print layout is no window the user sees: its page is the print tests'.
TEST(frmMain, EveryWindowShowsItsCaptionsWhole)
{
    Avvio a;
    // The full history from the source tree's data file, so lists and results fill as they do in
    // real use.
    a.cartella.scrivi(
        leggiStoricoTsv(QStringLiteral(QV_SOURCE_DIR) + "/data/estrazioni-1871-2026.tsv").estrazioni);
    // A fixed 1366 x 768 screen.
    setScreenOverride(QRect(0, 0, 1366, 768));
    frmMain* m = a.avvia();
    const auto clic = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    // On the circle: the option takes no click beyond its caption.
    const auto opzione = [](QAbstractButton* o) {
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    };
    // Scrolls row i into view, then clicks its centre in the viewport, selecting it as a user
    // would.
    const auto clicRiga = [](ReportListView* v, int i) {
        v->scrollToItem(v->item(i));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualItemRect(v->item(i)).center());
    };
    // Filled by the entries that open these windows and used by later entries, so the order of the
    // table matters.
    frmConsultaEstrazioni* tabellone = nullptr;
    frmQuorvane* metodo = nullptr;
    const auto principale = [m]() -> QWidget* { return m; };

    // Shown whole another way, on purpose (besides what a window cut to the
    // screen scrolls into view: its controls are measured against the
    // scrolled content, not the part in view).
    struct Eccezione {
        // Picks widgets that are not to be measured; titolo set to true skips the title check.
        std::function<bool(const QWidget*)> controllo;
        bool titolo;
    };
    // Excludes nothing and checks the title.
    const auto nessuna = Eccezione{[](const QWidget*) { return false; }, false};
    // The compact board is as narrow as its cells: the columns right of them
    // lie past its edge, and its title shows whole in the full width (wider,
    // the narrow board would show cut pieces of those columns).
    const auto ridotta = Eccezione{[&](const QWidget* w) {
                                       // Excludes widgets whose left edge, mapped into the board,
                                       // lies right of Frame1's right edge.
                                       return w->mapTo(tabellone, QPoint(0, 0)).x() >
                                              tabellone->Frame1->geometry().right();
                                   },
                                   true};
    struct Finestra {
        const char* come;
        std::function<Form*()> apri;   // nullptr when it shows nothing to measure
        Eccezione eccezione;
    };
    // Entries run in order. An entry returning nullptr fails the assert, so each must find what it
    // shows, such as a list with rows or results from a search.
    const Finestra finestre[] = {
        {"main", [&]() -> Form* { return m; }, nessuna},
        {"entry", dalMenu<frmInputEstrazioni>(m->mnuEstrazioniInserisci), nessuna},
        {"board", [&]() -> Form* {
             m->mnuEstrazioniConsulta->trigger();
             tabellone = Forms::find<frmConsultaEstrazioni>();
             return tabellone;
         }, nessuna},
        {"board delays", [&]() -> Form* { opzione(tabellone->optTipoVis[1]); return tabellone; }, nessuna},
        {"board frequencies", [&]() -> Form* { opzione(tabellone->optTipoVis[2]); return tabellone; }, nessuna},
        {"board numbers of the draw before", [&]() -> Form* {
             opzione(tabellone->optTipoVis[0]);
             clic(tabellone->cmdUscitiScorsa);
             return tabellone;
         }, nessuna},
        {"summary", [&]() -> Form* {
             auto* s = Forms::find<frmAnalisi>();
             return s && s->lstAnalisi->count() > 0 ? s : nullptr;
         }, nessuna},
        {"board numbers panel", [&]() -> Form* { tabellone->mnuMostraNumeri->trigger(); return tabellone; }, nessuna},
        {"board sums panel", [&]() -> Form* { tabellone->mnuMostraSomme->trigger(); return tabellone; }, nessuna},
        {"board distances panel", [&]() -> Form* {
             tabellone->mnuMostraDistanze->trigger();
             return tabellone;
         }, nessuna},
        {"board one wheel", [&]() -> Form* { clic(tabellone->cmdRuota[1]); return tabellone; }, nessuna},
        {"board compact", [&]() -> Form* { clic(tabellone->cmdResize); return tabellone; }, ridotta},
        {"sums and distances", [&]() -> Form* {
             // The second cmdResize press brings back the full board before the sums window opens.
             clic(tabellone->cmdResize);
             clic(tabellone->cmdRuota[0]);
             clic(tabellone->cmdSommeDistanze);
             return Forms::find<frmSommeDistanze>();
         }, nessuna},
        {"sums chart", [&]() -> Form* {
             clic(Forms::find<frmSommeDistanze>()->lblRuota[1]);
             return Forms::find<frmGraficoSomme>();
         }, nessuna},
        {"draw table", dalMenu<frmElenco>(m->mnuEstrazioniTabella), nessuna},
        {"draw table settings", [&]() -> Form* {
             clic(Forms::find<frmElenco>()->cmdSettaggi);
             return Forms::find<frmEvidenziaElenco>();
         }, nessuna},
        {"update", dalMenu<frmAggiornamenti>(m->mnuEstrazioniAggiorna), nessuna},
        {"internet update", dalMenu<frmAggiornaInternet>(m->mnuEstrazioniAggiornaInt), nessuna},
        {"export", dalMenu<frmEsportazione>(m->mnuEstrazioniEsporta), nessuna},
        {"print", dalMenu<frmStampaEstrazioni>(m->mnuEstrazioniStampa), nessuna},
        {"method with its automatic search panel", [&]() -> Form* {
             m->mnuQuorvane->trigger();
             metodo = Forms::find<frmQuorvane>();
             clic(metodo->cmdRicercaAutomatica);
             return metodo;
         }, nessuna},
        {"method with results", [&]() -> Form* {
             // cmdRicercaAutomatica is clicked again after the previous entry's click, and then
             // the plain search runs.
             clic(metodo->cmdRicercaAutomatica);
             clic(metodo->cmdCalcola);
             if (metodo->ListViewOrdin2->count() == 0)
                 return nullptr;
             clicRiga(metodo->ListViewOrdin2, 1);
             return metodo;
         }, nessuna},
        {"method report", [&]() -> Form* {
             clic(metodo->cmdReport[0]);
             return Forms::find<frmReportQuorvane>();
         }, nessuna},
        {"win detail", [&]() -> Form* {
             clic(metodo->cmdReport[1]);
             auto* d = Forms::find<frmDettaglioQuorvane>();
             return d && d->righe() > 0 ? d : nullptr;
         }, nessuna},
        {"numbers to play", [&]() -> Form* {
             clic(metodo->cmdVediNumeri);
             return Forms::find<frmCapoAbbinamentiQuorvane>();
         }, nessuna},
        {"multi-wheel results", [&]() -> Form* {
             clic(metodo->cmdRicercaAutomatica);
             // Picks the third search option, the second play option and the first quantity, then
             // starts the automatic search, whose results fill frmMultiRuota.
             opzione(metodo->optRicerca[2]);
             opzione(metodo->optGioco[1]);
             metodo->cboQuanti->setCurrentIndex(0);
             clic(metodo->cmdAvviaRicercaAutomatica);
             auto* r = Forms::find<frmMultiRuota>();
             return r && r->ListViewMultiruote->count() > 0 ? r : nullptr;
         }, nessuna},
        {"progress", mostrata<frmElaborazioni>([&] { return metodo; }), nessuna},
        {"summative with results and a detail", [&]() -> Form* {
             m->mnuSommativoAmbi->trigger();
             auto* s = Forms::find<frmSommativaAmbi>();
             clic(s->cmdCalcola);
             if (s->ListViewRisultati->count() == 0)
                 return nullptr;
             clicRiga(s->ListViewRisultati, 1);
             return s->ListViewDettaglio->count() > 0 ? s : nullptr;
         }, nessuna},
        {"restrictions", dalMenu<frmOpzioni>(m->mnuStrumentiRestrizioni), nessuna},
        {"period", mostrata<frmDati>([] { return Forms::find<frmOpzioni>(); }), nessuna},
        {"options", dalMenu<frmEsclusioni>(m->mnuStrumentiOpzioni), nessuna},
        {"colours", dalMenu<frmColori>(m->mnuColori), nessuna},
        {"messages", mostrata<frmMessaggi>(principale), nessuna},
        // Modal from the menu: shown modeless here, laid out the same.
        {"address", mostrata<frmUrl>(principale), nessuna},
        {"about", mostrata<frmAboutMe>(principale), nessuna},
    };
    for (const Finestra& x : finestre) {
        SCOPED_TRACE(x.come);
        Form* f = x.apri();
        ASSERT_NE(f, nullptr);
        lasciaPassare();
        ASSERT_TRUE(f->isVisible());
        if (!x.eccezione.titolo) {
            // titoloTagliato returns what is cut from the title; an empty result means the title
            // shows whole.
            const QString t = titoloTagliato(f);
            EXPECT_TRUE(t.isEmpty()) << t.toStdString();
        }
        for (QWidget* w : f->findChildren<QWidget*>()) {
            // Skips hidden widgets, widgets of another window inside f, and those the exception
            // excludes.
            if (!w->isVisibleTo(f) || w->window() != f || x.eccezione.controllo(w))
                continue;
            const QString t = testoTagliato(w, f);
            EXPECT_TRUE(t.isEmpty()) << t.toStdString();
            // Item views are also checked for columns whose headers or values are cut.
            if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                const QString c = colonnaTagliata(v);
                EXPECT_TRUE(c.isEmpty()) << c.toStdString();
            }
        }
    }
}
