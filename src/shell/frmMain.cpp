/*
 * Builds the main window in code: its menu, two fixed panels and hidden wheel images, with every
 * command wired to the form it opens. formLoad points the settings and help at the program folder,
 * restores the window geometry through LeggiGeometriaMain and stops a second instance. It then
 * opens the archive and shows the active restrictions. Label5 names the last draw with a sound
 * date and is refreshed when the window is activated and when the archive reports changed draws.
 * Closing passes through queryUnload, which may refuse while the archive is being written or a
 * computation runs; formUnload then unloads the other forms, saves the geometry and closes the
 * files.
 */
#include "shell/frmMain.h"

#include "archivio/frmAggiornaInternet.h"
#include "archivio/frmAggiornamenti.h"
#include "archivio/frmEsportazione.h"
#include "archivio/frmInputEstrazioni.h"
#include "archivio/frmElenco.h"
#include "archivio/frmStampaEstrazioni.h"
#include "archivio/ScrittoreArchivio.h"
#include "compat/AppError.h"
#include "compat/vb.h"
#include "compat/ui/Platform.h"
#include "compat/files.h"
#include "compat/ui/Twips.h"
#include "core/Impostazioni.h"
#include "consulta/frmConsultaEstrazioni.h"
#include "core/TabellaImpostazioni.h"
#include "metodi/frmQuorvane.h"
#include "sommativa/frmSommativaAmbi.h"
#include "shell/frmAboutMe.h"
#include "shell/frmColori.h"
#include "shell/frmEsclusioni.h"
#include "shell/frmOpzioni.h"
#include "shell/Controlli.h"
#include "shell/frmUrl.h"
#include "shell/modApriBrowser.h"
#include "shell/modArchivio.h"
#include "shell/modAspetto.h"
#include "shell/modElaborazione.h"
#include "shell/modGuida.h"
#include "shell/modMetodoSpia.h"
#include "shell/modOnOffLine.h"
#include "shell/modRestrizioni.h"
#include "shell/modVerifyConnection.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cfloat>
#include <cmath>

using namespace compat;

namespace {

QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo, QRect r)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(r);
    return l;
}

QFrame* pannello(QWidget* padre, const char* nome, QRect r)
{
    auto* f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nome));
    // A sunken panel placed by absolute pixel geometry; its children are positioned inside it the
    // same way.
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f->setGeometry(r);
    return f;
}

// CSng of a settings text; nullopt where the original stopped on an error.
std::optional<double> singolo(const QString& testo)
{
    try {
        // The value is narrowed to float precision and widened back, so "0.1" returns the float
        // nearest 0.1. Non-finite values, magnitudes beyond FLT_MAX such as "1e39", and texts the
        // conversion rejects with AppError all give nullopt.
        const double v = vbCDbl(testo);
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
            return std::nullopt;
        return static_cast<double>(static_cast<float>(v));
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace

GeometriaMain LeggiGeometriaMain(double sw, double sh)
{
    // The default centres an 8000 x 5500 twip window: a screen 19200 wide gives left 5600. fabs
    // keeps the value non-negative on screens smaller than the window.
    const double leftPredefinito = vbRound(std::fabs(sw - 8000) / 2);
    const double topPredefinito = vbRound(std::fabs(sh - 5500) / 2);
    // A key left empty or spoilt by hand takes its default instead of
    // stopping the start-up.
    const auto leggiNumero = [](const Impostazione& voce, double predefinito, bool dimensione) {
        const auto v = singolo(leggi(voce, vbCStr(predefinito)));
        // For width and height (dimensione), zero or a negative number also falls back to the
        // default; left and top may take any number.
        if (!v || (dimensione && *v <= 0))
            return predefinito;
        return *v;
    };
    GeometriaMain g;
    g.left = leggiNumero(imp::MainLeft, leftPredefinito, false);
    g.top = leggiNumero(imp::MainTop, topPredefinito, false);
    // The width and height defaults are the settings table's default texts, read as numbers.
    g.width = leggiNumero(imp::MainWidth, vbVal(imp::MainWidth.valorePredefinito()), true);
    g.height = leggiNumero(imp::MainHeight, vbVal(imp::MainHeight.valorePredefinito()), true);
    // A window starting within 1000 twips of the right or bottom edge is moved back to the centred
    // default; width and height are kept. Example: on a screen 12000 twips high, a top of 11500
    // exceeds 11000.
    if (g.left > sw - 1000 || g.top > sh - 1000) {
        g.left = leftPredefinito;
        g.top = topPredefinito;
    }
    return g;
}

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("  Quorvane 2.5 by Miravell"));
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // Mouse tracking on the window and on its area makes mouseMoveEvent fire without a button
    // held.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    barraMenu = new QMenuBar(this);
    barraMenu->setObjectName(QStringLiteral("barraMenu"));
    // setMenuBar places the bar above all layout items.
    layout->setMenuBar(barraMenu);
    auto* area = new QWidget(this);
    area->setMouseTracking(true);
    // Stretch 1 gives the area all the height the status bar leaves.
    layout->addWidget(area, 1);
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    layout->addWidget(sbStatusBar);

    creaMenu();
    creaPannelli(area);
    creaImmaginiRuote(area);
    // Only a starting size; formLoad replaces the geometry with the stored one.
    resize(620, 400);
    connect(&avvisoArchivio(), &AvvisoArchivio::estrazioniCambiate, this,
            handler(QStringLiteral("ArchivioCambiato"), [this] {
                // The label is refreshed only with an open, non-empty archive; otherwise it keeps
                // its text.
                if (Archivio().aperto() && NumeroEstrazioni > 0)
                    MostraUltimaEstrazione();
            }));
}

void frmMain::creaMenu()
{
    // The action is added either to a menu or straight to the menu bar, where it becomes a
    // top-level command such as mnuQuorvane.
    const auto comando = [this](QWidget* dove, const char* nome, const QString& testo) {
        auto* a = new QAction(testo, this);
        a->setObjectName(QString::fromLatin1(nome));
        dove->addAction(a);
        return a;
    };
    const auto menu = [this](const char* nome, const QString& testo) {
        QMenu* m = barraMenu->addMenu(testo);
        m->setObjectName(QString::fromLatin1(nome));
        // The menu and its action carry the same object name.
        m->menuAction()->setObjectName(QString::fromLatin1(nome));
        return m;
    };

    mnuEstrazioni = menu("mnuEstrazioni", QStringLiteral("&Estrazioni"));
    mnuEstrazioniInserisci = comando(mnuEstrazioni, "mnuEstrazioniInserisci", QStringLiteral("Inserisci/modifica"));
    mnuEstrazioniConsulta = comando(mnuEstrazioni, "mnuEstrazioniConsulta", QStringLiteral("Consulta"));
    mnuEstrazioniTabella = comando(mnuEstrazioni, "mnuEstrazioniTabella", QStringLiteral("Tabella estrazioni"));
    mnuEstrazioniAggiorna = comando(mnuEstrazioni, "mnuEstrazioniAggiorna", QStringLiteral("Aggiorna da file..."));
    mnuEstrazioniAggiornaInt = comando(mnuEstrazioni, "mnuEstrazioniAggiornaInt",
                                       QStringLiteral("Aggiorna archivi Lotto da Internet..."));
    mnuEstrazioniEsporta = comando(mnuEstrazioni, "mnuEstrazioniEsporta", QStringLiteral("Esporta archivio lotto..."));
    mnuEstrazioniStampa = comando(mnuEstrazioni, "mnuEstrazioniStampa", QStringLiteral("Stampa..."));
    mnuQuorvane = comando(barraMenu, "mnuQuorvane", QStringLiteral("&Quorvane 2.5"));
    mnuSommativoAmbi = comando(barraMenu, "mnuSommativoAmbi", QStringLiteral("&Metodo sommativo per ambi by Ostrel"));
    mnuStrumenti = menu("mnuStrumenti", QStringLiteral("S&trumenti"));
    mnuStrumentiRestrizioni = comando(mnuStrumenti, "mnuStrumentiRestrizioni", QStringLiteral("Restrizioni di ricerca..."));
    mnuStrumentiOpzioni = comando(mnuStrumenti, "mnuStrumentiOpzioni", QStringLiteral("Opzioni..."));
    mnuStrumentiWeb = comando(mnuStrumenti, "mnuStrumentiWeb", QStringLiteral("Sito web Miravell"));
    mnuStrumentiUrl = comando(mnuStrumenti, "mnuStrumentiUrl", QStringLiteral("Url predefinita"));
    mnuColori = comando(mnuStrumenti, "mnuColori", QStringLiteral("Colori"));
    mnuStrumenti->addSeparator();
    mnuStrumentiPannello = comando(mnuStrumenti, "mnuStrumentiPannello", QStringLiteral("Ripristina tutti i pannelli"));
    mnuHelp = menu("mnuHelp", QStringLiteral("&?"));
    mnuHelpSommario = comando(mnuHelp, "mnuHelpSommario", QStringLiteral("Sommario"));
    mnuHelp->addSeparator();
    mnuHelpAbout = comando(mnuHelp, "mnuHelpAbout", QStringLiteral("&Informazioni su "));

    on(mnuEstrazioniConsulta, &QAction::triggered, QStringLiteral("mnuEstrazioniConsulta_Click"),
       [this] { compat::Forms::create<frmConsultaEstrazioni>()->vbShow(this); });
    on(mnuEstrazioniInserisci, &QAction::triggered, QStringLiteral("mnuEstrazioniInserisci_Click"),
       [this] { compat::Forms::get<frmInputEstrazioni>()->vbShow(this); });
    on(mnuEstrazioniTabella, &QAction::triggered, QStringLiteral("mnuEstrazioniTabella_Click"),
       [this] { compat::Forms::get<frmElenco>()->vbShow(this); });
    on(mnuEstrazioniAggiorna, &QAction::triggered, QStringLiteral("mnuEstrazioniAggiorna_Click"),
       [this] { compat::Forms::get<frmAggiornamenti>()->vbShow(this); });
    on(mnuEstrazioniEsporta, &QAction::triggered, QStringLiteral("mnuEstrazioniEsporta_Click"),
       [this] { compat::Forms::get<frmEsportazione>()->vbShow(this); });
    on(mnuEstrazioniAggiornaInt, &QAction::triggered, QStringLiteral("mnuEstrazioniAggiornaInt_Click"),
       [this] { compat::Forms::get<frmAggiornaInternet>()->vbShow(this); });
    on(mnuColori, &QAction::triggered, QStringLiteral("mnuColori_Click"), [this] { mnuColori_Click(); });
    on(mnuQuorvane, &QAction::triggered, QStringLiteral("mnuQuorvane_Click"),
       [this] { compat::Forms::get<frmQuorvane>()->vbShow(this); });
    // The restrictions command opens frmOpzioni, as cmdCambiaImpostazioniRestrizione does; the
    // options command opens frmEsclusioni.
    on(mnuStrumentiRestrizioni, &QAction::triggered, QStringLiteral("mnuStrumentiRestrizioni_Click"),
       [this] { compat::Forms::get<frmOpzioni>()->vbShow(this); });
    on(mnuStrumentiOpzioni, &QAction::triggered, QStringLiteral("mnuStrumentiOpzioni_Click"),
       [this] { compat::Forms::get<frmEsclusioni>()->vbShow(this); });
    on(mnuStrumentiWeb, &QAction::triggered, QStringLiteral("mnuStrumentiWeb_Click"),
       [this] { mnuStrumentiWeb_Click(); });
    on(mnuStrumentiPannello, &QAction::triggered, QStringLiteral("mnuStrumentiPannello_Click"),
       [this] { mnuStrumentiPannello_Click(); });
    // Shown modal, with no owner window.
    on(mnuStrumentiUrl, &QAction::triggered, QStringLiteral("mnuStrumentiUrl_Click"),
       [] { compat::Forms::get<frmUrl>()->vbShowModal(); });
    on(mnuSommativoAmbi, &QAction::triggered, QStringLiteral("mnuSommativoAmbi_Click"),
       [this] { compat::Forms::get<frmSommativaAmbi>()->vbShow(this); });
    on(mnuEstrazioniStampa, &QAction::triggered, QStringLiteral("mnuEstrazioniStampa_Click"),
       [this] { compat::Forms::get<frmStampaEstrazioni>()->vbShow(this); });
    on(mnuHelpAbout, &QAction::triggered, QStringLiteral("mnuHelpAbout_Click"),
       [this] { compat::Forms::get<frmAboutMe>()->vbShowModal(this); });
    on(mnuHelpSommario, &QAction::triggered, QStringLiteral("mnuHelpSommario_Click"),
       [this] { mnuHelpSommario_Click(); });
}

void frmMain::creaPannelli(QWidget* area)
{
    Command1 = new QPushButton(QStringLiteral("SD"), area);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Panels and controls use fixed pixel geometry; formResize later moves the two panels
    // horizontally.
    Command1->setGeometry(12, 12, 44, 32);
    on(Command1, &QPushButton::clicked, QStringLiteral("Command1_Click"),
       [this] { compat::Forms::get<frmQuorvane>()->vbShow(this); });

    Picture1 = pannello(area, "Picture1", QRect(122, 12, 440, 84));
    cmdScarica[0] = new QPushButton(Picture1);
    cmdScarica[0]->setObjectName(QStringLiteral("cmdScarica_0"));
    cmdScarica[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdScarica[0]->setIconSize(QSize(32, 32));
    cmdScarica[0]->setGeometry(10, 12, 56, 56);
    on(cmdScarica[0], &QPushButton::clicked, QStringLiteral("cmdScarica_Click"),
       [this] { compat::Forms::get<frmAggiornaInternet>()->vbShow(this); });
    lblDescrizioneDownload = etichetta(Picture1, "lblDescrizioneDownload",
                                       QStringLiteral("Scarica aggiornamento archivio Lotto da internet..."),
                                       QRect(76, 12, 354, 20));
    Label4 = etichetta(Picture1, "Label4", QStringLiteral("Ultima estrazione memorizzata :"),
                       QRect(76, 46, 205, 20));
    // Empty until MostraUltimaEstrazione fills it.
    Label5 = etichetta(Picture1, "Label5", QString(), QRect(285, 46, 145, 20));

    Picture2 = pannello(area, "Picture2", QRect(122, 108, 440, 81));
    Label1 = etichetta(Picture2, "Label1", QStringLiteral("Restrizioni attive in ricerche statistiche:"),
                       QRect(10, 8, 300, 18));
    const QString righe[4] = {QStringLiteral("-  Su uno o più numeri"),
                              QStringLiteral("-  Su uno o più giorni estrazione"),
                              QStringLiteral("-  Su uno o più mesi"),
                              QStringLiteral("-  Periodo dell'anno definito")};
    for (int i = 0; i <= 3; ++i) {
        lblRestrizioni[i] = new QLabel(righe[i], Picture2);
        lblRestrizioni[i]->setObjectName(QStringLiteral("lblRestrizioni_%1").arg(i));
        // The lines stack 19 px apart and start hidden; lblNessuna below takes the first line's
        // place.
        lblRestrizioni[i]->setGeometry(24, 34 + 19 * i, 240, 18);
        lblRestrizioni[i]->setVisible(false);
    }
    lblNessuna = etichetta(Picture2, "lblNessuna", QStringLiteral("Nessuna"), QRect(24, 34, 120, 18));
    cmdCambiaImpostazioniRestrizione = new QPushButton(QStringLiteral("Cambia..."), Picture2);
    cmdCambiaImpostazioniRestrizione->setObjectName(QStringLiteral("cmdCambiaImpostazioniRestrizione"));
    cmdCambiaImpostazioniRestrizione->setGeometry(340, 39, 85, 26);
    on(cmdCambiaImpostazioniRestrizione, &QPushButton::clicked,
       QStringLiteral("cmdCambiaImpostazioniRestrizione_Click"),
       [this] { cmdCambiaImpostazioniRestrizione_Click(); });
}

void frmMain::creaImmaginiRuote(QWidget* area)
{
    // Twelve wheel images, indexes 0..11, each in a plain and a yellow version, all hidden.
    for (int i = 0; i <= 11; ++i) {
        picRuota[i] = new QLabel(area);
        picRuota[i]->setObjectName(QStringLiteral("picRuota_%1").arg(i));
        picRuota[i]->setPixmap(immagineRuota(i, false));
        picRuota[i]->hide();
        picRuotaGialla[i] = new QLabel(area);
        picRuotaGialla[i]->setObjectName(QStringLiteral("picRuotaGialla_%1").arg(i));
        picRuotaGialla[i]->setPixmap(immagineRuota(i, true));
        picRuotaGialla[i]->hide();
    }
}

void frmMain::formLoad()
{
    PercorsoApp = platform().app().folder();
    // The settings file is set before any setting is read below.
    IniImpostazioni().setFileName(appFile(u"Quorvane.ini"));
    setOwnFiles(FileDelProgramma);
    // Runs on every load; everything after the flag check runs only on the first load.
    InizializzaPrimaEstrazioneRuota();
    if (InizializzazioneFatta)
        return;
    InizializzazioneFatta = true;

    Guida().setOwnerHwnd(this);
    Guida().setHelpFile(PercorsoApp + QStringLiteral("/Quorvane.chm"));
    CaricaNomiRuote();

    const GeometriaMain g = LeggiGeometriaMain(screenWidthTwips(), screenHeightTwips());
    setFrame(this, keepOnScreen({g.left, g.top, g.width, g.height}));

    // A second instance shows a message, closes its files and ends with exit code 1.
    if (platform().process().otherInstanceRunning()) {
        vbMsgBox(QStringLiteral("Non è possible avviare più di una istanza del programma !"));
        ChiudiTuttiIFile();
        platform().process().end(1);
    }

    // The archive is opened and its count updated before the restrictions are read and shown.
    RimuoviTemporaneiRimasti();
    ApriArchivio();
    AggiornaNumeroEstrazioni();
    LeggiRestrizioni();
    MostraRestrizioni();

    vbResumeNext([&] { cmdScarica[0]->setToolTip(QStringLiteral("Aggiorna l'archivio estrazioni via internet")); });
    vbResumeNext([&] {
        cmdCambiaImpostazioniRestrizione->setToolTip(
            QStringLiteral("Permette di impostare i parametri di esclusione per le ricerche statistiche"));
    });
}

void frmMain::MostraUltimaEstrazione()
{
    // A damaged last record is skipped, as every lookup skips it; with no
    // sound date at all there is no draw to name.
    const RecEstrazione r = Archivio().leggi(Archivio().estrazioneSana(NumeroEstrazioni));
    // The text reads "n." plus the number within the year, " del ", then the stored DD/MM/YYYY; it
    // is empty when the record found has no sound date.
    Label5->setText(r.data() ? QStringLiteral("n.") + QString::number(r.ProgressivoAnno())
                                   + QStringLiteral(" del ") + r.dataTesto()
                             : QString());
}

void frmMain::formActivate()
{
    MostraUltimaEstrazione();
    Forms::current = this;
    ImpostaForm(this);
}

void frmMain::formResize()
{
    if (isMinimized())
        return;
    // The width kept is the frame's, as the one stored.
    const double cornice = frameOf(this).width - vbWidth(this);
    if (vbWidth(this) + cornice < 9300) {
        vbSetWidth(this, 9300 - cornice);
    } else {
        const double x = vbRound((vbWidth(this) - 3950) / 2);
        vbSetLeft(Picture1, x - 840);
        vbSetLeft(Picture2, x - 840);
    }
}

void frmMain::mouseMoveEvent(QMouseEvent* e)
{
    // Runs on every mouse move over the form, since mouse tracking is on.
    runHandler(QStringLiteral("Form_MouseMove"), [] { ImpostaMousePointerSchermo(0); });
    Form::mouseMoveEvent(e);
}

void frmMain::queryUnload(int unloadMode, bool& cancel)
{
    // The archive is being written (a merge lets events through): its
    // files stay open to the write's end, and so does the program. Closed
    // again afterwards, it ends as usual.
    if (BloccoScrittura::occupato()) {
        cancel = true;
        return;
    }
    // With no computation running, the close goes ahead. Closing from the window menu or the task
    // manager is refused; any other way sets StopRicerca and lets the close continue.
    if (!ElaborazioneAttiva())
        return;
    if (unloadMode == vbFormControlMenu || unloadMode == vbAppTaskManager)
        cancel = true;
    else
        StopRicerca = true; // the computation stops; the end waits for its handler
}

void frmMain::formUnload(bool&)
{
    // The other forms are unloaded in reverse order of Forms::all(), skipping this window.
    auto finestre = Forms::all();
    for (auto it = finestre.rbegin(); it != finestre.rend(); ++it)
        if (*it != this)
            vbResumeNext([&] { vbUnload(*it, vbFormCode); });
    Forms::current = nullptr;
    Guida().setOwnerHwnd(nullptr);
    Guida().setHelpFile(QString());
    // The position and the kept frame size are saved only for a window that is not minimized.
    if (!isMinimized()) {
        vbResumeNext([&] {
            SalvaPosto(this, imp::MainLeft, imp::MainTop);
            const FrameTwips g = keptFrameOf(this);
            salva(imp::MainWidth, vbCStr(g.width));
            salva(imp::MainHeight, vbCStr(g.height));
        });
    }
    // The files are closed before endProcessWhenIdle ends the process.
    vbResumeNext([] { ChiudiTuttiIFile(); });
    endProcessWhenIdle();
}

void frmMain::mnuColori_Click()
{
    Forms::get<frmColori>()->vbShow(this);
}

void frmMain::mnuStrumentiWeb_Click()
{
    // Without a connection, the program tries to go online; an AppError from that is shown and the
    // command stops.
    if (!VerificaConnessione()) {
        try {
            ImpostaOffLine(false);
        } catch (const AppError& e) {
            vbMsgBox(e.description, vbExclamation);
            return;
        }
    }
    const QString indirizzo = leggi(imp::Url);
    // Without a browser (or with an address no browser may open) the command
    // would otherwise do nothing at all.
    if (!ApriUrl(indirizzo))
        vbMsgBox(QStringLiteral("Impossibile aprire l'indirizzo ") + ConPrefissoHttp(indirizzo)
                     + QStringLiteral(" nel browser."),
                 vbExclamation);
}

void frmMain::mnuStrumentiPannello_Click()
{
    try {
        const auto finestre = Forms::all();
        // Walks Forms::all() from the last entry down to index 1, leaving index 0 in place, and
        // centres every form that is not minimized.
        for (auto i = finestre.size(); i-- > 1;) {
            Form* f = finestre[i];
            if (f->isMinimized())
                continue;
            const FrameTwips g = frameOf(f);
            restoreFrameOrigin(f, (screenWidthTwips() - g.width) / 2, (screenHeightTwips() - g.height) / 2);
        }
    } catch (const ProcessEnded&) {
        // ProcessEnded is passed on, so that ending the process is not turned into the error
        // message below.
        throw;
    } catch (...) {
        vbMsgBox(QStringLiteral("Errore nel pannello impostazioni"));
    }
}

void frmMain::mnuHelpSommario_Click()
{
    Guida().DisplayTOC();
}

void frmMain::cmdCambiaImpostazioniRestrizione_Click()
{
    // An open restrictions window comes forward instead of being opened twice.
    if (auto* f = compat::Forms::find<frmOpzioni>(); f && f->isVisible()) {
        f->vbShow();
        return;
    }
    // Otherwise the form is shown modal, so the main window waits until it closes.
    compat::Forms::get<frmOpzioni>()->vbShowModal();
}
