/*
 * The board browses the archive's draws: either one draw on all eleven wheels, or ten draws of one
 * wheel. Every command changes `Stato` and then calls `Visualizza`, the one redraw path. In it,
 * `riempiTabellone` fills `celle_` from a fresh archive view, `applicaModoEAnalisi` paints the
 * mode, the analysis and the find markings over those cells, and `disegnaCelle` pushes only the
 * changed cells to the line edits. A failure is reported with the step it reached; `ProcessEnded`
 * always passes through. `RidisegnoInCorso` keeps a redraw from starting inside another.
 */
#include "consulta/frmConsultaEstrazioni.h"

#include "compat/AppError.h"
#include "compat/vb.h"
#include "compat/vbdate.h"
#include "compat/vbformat.h"
#include "compat/ui/Colors.h"
#include "compat/ui/Controls.h"
#include "compat/ui/Platform.h"
#include "compat/ui/Twips.h"
#include "consulta/Analisi.h"
#include "consulta/IndiceUscite.h"
#include "core/ArchivioMemoria.h"
#include "core/Procedure.h"
#include "core/TabellaImpostazioni.h"
#include "shell/modArchivio.h"
#include "shell/modAspetto.h"
#include "shell/modMetodoSpia.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <exception>
#include <optional>

using namespace compat;

namespace {

// The width `cmdResize` switches to. It is below the 7000 that `formResize` tests, so the compact
// navigation frame shows at this width.
constexpr double kLarghezzaRidotta = 4170;
// The back colour that `lblNFamiglia` goes back to when the analysis is cancelled.
constexpr quint32 kFacciaPulsante = 0x8000000F;

// Captions for `Label1`, indexed like `cmdRuota_Click`: 0 is all wheels, 1 to 11 a single wheel,
// so the index must stay within 0 to 11.
const std::array<const char*, 12> kTitoliRuote = {
    "Tutte le ruote", "Bari", "Cagliari", "Firenze", "Genova", "Milano",
    "Napoli", "Palermo", "Roma", "Torino", "Venezia", "Nazionale"};

// The message of an error that ends a procedure of the board.
void segnalaErrore(int numero, const QString& descrizione, int riga, const char* procedura)
{
    // For example, the `raise(63)` on an empty archive, reached at step 2 of the redraw, reads
    // "Errore 63 : <description> in riga 2 - Procedura ConsultaEstrazioni_Visualizza".
    vbMsgBox(QStringLiteral("Errore %1 : %2 in riga %3 - Procedura ConsultaEstrazioni_%4")
                 .arg(numero)
                 .arg(descrizione)
                 .arg(riga)
                 .arg(QLatin1String(procedura)),
             vbOKOnly);
}

// Runs `passo` as step `riga` of `procedura`; an error is reported and the
// caller goes on or stops as it chooses.
template <class F>
bool passo(int riga, const char* procedura, F&& f)
{
    try {
        f();
        return true;
    } catch (const ProcessEnded&) {
        // An ending process is never taken for a failed step, so it stops the whole procedure
        // rather than being reported and skipped.
        throw;
    } catch (const AppError& e) {
        segnalaErrore(e.number, e.description, riga, procedura);
    } catch (const std::exception& e) {
        // Any other standard exception is reported as error 5 with its own text.
        segnalaErrore(5, QString::fromLocal8Bit(e.what()), riga, procedura);
    }
    // `formLoad` ignores this result, so each later step still runs after an earlier one has
    // failed.
    return false;
}

// The step an analysis' error message names.
int RigaAnalisi(int codice)
{
    // Several codes share a step: 12 and 14 give 22, 13 and 15 give 23. Any code not listed,
    // including 0 and 5, gives 2.
    switch (codice) {
    case 1: return 6;
    case 2: return 7;
    case 3: return 8;
    case 4: return 9;
    case 6: return 11;
    case 7: return 12;
    case 8: return 13;
    case 9: return 14;
    case 10: return 16;
    case 11: return 19;
    case 12:
    case 14: return 22;
    case 13:
    case 15: return 23;
    case 16: return 24;
    case 17: return 25;
    case 51: return 27;
    case 52: return 3;
    case 53: return 4;
    case 54: return 28;
    case 110: return 15;
    default: return 2;
    }
}

} // namespace

frmConsultaEstrazioni::frmConsultaEstrazioni()
{
    setObjectName(QStringLiteral("frmConsultaEstrazioni"));
    setWindowTitle(titolo());
    costruisci();
    collega();
    vbSetWidth(this, larghezzaPiena_);
}

frmConsultaEstrazioni::~frmConsultaEstrazioni() = default;

// ---------------------------------------------------------------------------
// Life

void frmConsultaEstrazioni::formLoad()
{
    const char* proc = "FormLoad";
    double left = 0, top = 0;
    passo(1, proc, [&] { left = vbVal(leggi(imp::ConsultaLeft)); });
    passo(2, proc, [&] { top = vbVal(leggi(imp::ConsultaTop)); });
    passo(3, proc, [&] {
        // Only the saved text "True", in any letter case, turns the summary on; empty or any other
        // text leaves it off.
        Stato.Riepilogo = leggi(imp::Riepilogo).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    });
    passo(4, proc, [&] { mnuVisualizzaRiepilogo->setChecked(Stato.Riepilogo); });
    passo(5, proc, [&] {
        // Cell `r*5+p` holds position `p` (1 to 5) of wheel `r` (0 to 10), which is named by
        // `NomiRuote[r+1]`. For example, r=2 and p=3 give cell 13, named by `NomiRuote[3]`.
        for (int r = 0; r <= 10; ++r)
            for (int p = 1; p <= 5; ++p)
                txtEstratto[r * 5 + p]->setToolTip(vbStr(p) + QStringLiteral("' estratto ruota di ") +
                                                   NomiRuote[r + 1]);
    });
    passo(6, proc, [&] {
        // A new board opens 500 twips away from every other open board.
        for (Form* f : Forms::all())
            if (f != this && f->windowTitle() == titolo()) {
                // Each other open board with the same title shifts this one by 500 down and right:
                // two such boards give +1000 on both axes.
                top += 500;
                left += 500;
            }
        restoreFrameOrigin(this, left, top);
    });
    passo(8, proc, [&] {
        for (QPushButton* b : cmdNumero)
            b->setEnabled(false);
    });
    // Navigation must start on the last draw before the first `Visualizza` below, which draws it.
    passo(10, proc, [&] { InizializzaNavigazione(); });
    passo(11, proc, [&] { Visualizza(); });
    passo(12, proc, [&] { vbSetComboText(cboSalto, QStringLiteral("10")); });
    passo(13, proc, [&] {
        Forms::current = this;
        ImpostaForm(this);
    });
    passo(14, proc, [&] {
        cmdResize->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    });
    passo(15, proc, [&] {
        cmdReset->setToolTip(QStringLiteral("Annulla la selezione impostata"));
        // The height is set last, after `ImpostaForm` has applied the common look.
        vbSetHeight(this, 8905);
    });
}

void frmConsultaEstrazioni::formResize()
{
    // Below 7000 the compact navigation shows, and the captions move under the cells.
    const bool ridotta = vbWidth(this) < 7000;
    fraComandiSmall->setVisible(ridotta);
    posizionaDidascalie(ridotta);
}

void frmConsultaEstrazioni::posizionaDidascalie(bool ridotta)
{
    // The compact navigation lies over the top of the cells frame: meanwhile
    // the wheel's and the mode's captions stand under the cells, beside cmdResize.
    vbMove(Label1, 120, ridotta ? 5100 : 180, ridotta ? 3180 : 3600, 255);
    // Compact: the two captions stack one line apart, at 5100 and 5355, both 255 high.
    vbMove(lblVisualizzazione, 120, ridotta ? 5355 : 420, ridotta ? 3180 : 3600, 255);
}

void frmConsultaEstrazioni::formUnload(bool&)
{
    // This clears the analysis and redraws before the position and the summary setting are saved.
    annullaAnalisi();
    if (!isMinimized())
        SalvaPosto(this, imp::ConsultaLeft, imp::ConsultaTop);
    // `formLoad` reads this back with its case-insensitive compare against "True".
    salva(imp::Riepilogo, vbCStr(Stato.Riepilogo));
    // Last: the redraw above refilled the table from this board.
    lasciaSommeDistanze();
}

void frmConsultaEstrazioni::InizializzaNavigazione()
{
    Stato.EstrazioneCorrente = NumeroEstrazioni;
    // Keeps the slider's current value. The redraw that `formLoad` runs next sets the slider to
    // the clamped current draw.
    impostaSlider(NumeroEstrazioni, Slider1->value());
    lblTotaleEstrazioni->setText(vbStr(NumeroEstrazioni));
}

void frmConsultaEstrazioni::NascondiNumeri()
{
    for (QPushButton* b : cmdNumero)
        b->setEnabled(false);
}

// ---------------------------------------------------------------------------
// The redraw

void frmConsultaEstrazioni::impostaSlider(qint32 massimo, qint32 valore)
{
    // Setting the slider from code is no navigation.
    FlagScope da(sliderDaCodice_);
    // The maximum is at least 1, so an empty archive still gives the slider a valid range.
    Slider1->setMaximum(std::max<qint32>(massimo, 1));
    Slider1->setValue(valore);
}

void frmConsultaEstrazioni::Slider1_Change(int valore)
{
    // Changes made by `impostaSlider` return here, so they cause no second redraw.
    if (sliderDaCodice_)
        return;
    Stato.EstrazioneCorrente = valore;
    Visualizza();
}

void frmConsultaEstrazioni::Visualizza()
{
    // `riempiTabellone` holds this flag, so a call that arrives during a redraw returns at once.
    if (RidisegnoInCorso)
        return;
    // `riempiTabellone` and `applicaModoEAnalisi` advance this by reference, so the message names
    // the last step reached.
    int riga = 1;
    std::optional<AppError> errore;
    {
        // The hourglass while the board is drawn; gone before an error is told.
        BusyCursor attesa;
        try {
            riempiTabellone(riga);
            applicaModoEAnalisi(riga);
        } catch (const ProcessEnded&) {
            throw;
        } catch (const AppError& e) {
            // The error is kept rather than shown here, so the busy cursor is gone before the
            // message box opens.
            errore = e;
        } catch (const std::exception& e) {
            errore = AppError{5, QString::fromLocal8Bit(e.what()), {}};
        }
        // The cells are drawn even after a failure, showing whatever reached `celle_`. The sums
        // and distances are redrawn only on success.
        disegnaCelle();
        if (!errore)
            ridisegnaSommeDistanze();
    }
    if (errore)
        segnalaErrore(errore->number, errore->description, riga, "Visualizza");
}

// The redraw's steps 2 to 11: the draw (or the ten draws of one wheel) into
// the cells, its header and the navigation controls.
void frmConsultaEstrazioni::riempiTabellone(int& riga)
{
    // Released on every way out, so a failed redraw never leaves a dead board.
    FlagScope guardia(RidisegnoInCorso);
    riga = 2;
    // Each redraw takes a new view. Dropping `indice_` keeps an index of an earlier view from
    // being used; it is rebuilt only in mode 2.
    vista_ = vistaArchivio(Archivio());
    indice_.reset();
    const qint32 n = vista_->numeroEstrazioni();
    if (n < 1)
        compat::raise(63);
    // For example, with n=5000 a current draw of 6000 becomes 5000, and 0 becomes 1.
    Stato.EstrazioneCorrente = std::clamp<qint32>(Stato.EstrazioneCorrente, 1, std::max(n, 1));
    IntestazioneEstrazione h;
    // All wheels: the date pickers show the draw's date. One wheel: each of the ten rows gets its
    // own date label instead.
    if (Stato.RuotaSingola == 0) {
        h = RiempiTutteLeRuote(*vista_, Stato.EstrazioneCorrente, chkOrdin->isChecked(), celle_);
        riga = 3;
        const QDate d = vista_->data(Stato.EstrazioneCorrente);
        vbSetDate(DTPicker1, d);
        riga = 4;
        vbSetDate(DTPicker2, d);
        riga = 5;
    } else {
        h = RiempiRuotaSingola(*vista_, Stato, chkOrdin->isChecked(), celle_);
        for (int r = 0; r <= 9; ++r)
            lblData[r]->setText(h.dateRighe[r]);
    }
    riga = 6;
    lblNumeroAnnoEstraz->setText(vbStr(h.progressivoAnno));
    lblAnnoEstrazione->setText(QStringLiteral(" / ") + h.anno);
    riga = 7;
    // Goes through `impostaSlider`, so the slider's change signal does not start another redraw.
    impostaSlider(n, Stato.EstrazioneCorrente);
    riga = 9;
    lblGiornoEstraz->setText(vbWeekdayName(vbWeekday(vista_->data(Stato.EstrazioneCorrente))));
    riga = 11;
}

// The redraw's steps 12 to 19, each painting over the earlier ones: the
// display mode, the analysis in force and the find markings.
void frmConsultaEstrazioni::applicaModoEAnalisi(int& riga)
{
    riga = 12;
    // `VisualizzaAnalisi` reads the draw number back from this label, so it must be set before
    // step 15.
    lblTotaleEstrazioni->setText(vbStr(Stato.EstrazioneCorrente));
    if (Stato.TipoVisualizzazione == 1) {
        riga = 13;
        MostraRitardiSortita(*vista_, Stato, celle_);
    }
    if (Stato.TipoVisualizzazione == 2) {
        riga = 14;
        // Mode 2 builds the index once per redraw, and only when `CalcolaPeriodo` succeeds.
        if (CalcolaPeriodo()) {
            lblSorMedia->setText(QStringLiteral("Sortita media: ") + vbFormat(Stato.SortitaMedia, u"##0.0"));
            indice_ = indiceUscite(vista_);
            MostraFrequenze(*indice_, Stato, chkConsideraAttuale->isChecked(), celle_);
        } else {
            // The cells keep the drawn numbers: no average of an earlier period beside them.
            lblSorMedia->setText(QStringLiteral("Sortita media: "));
        }
    }
    // Each later step paints over the earlier ones: analysis, then found numbers, sums and
    // distances.
    if (Stato.TipoAnalisi != 0) {
        riga = 15;
        VisualizzaAnalisi();
    }
    if (Stato.TrovaNumeri) {
        riga = 17;
        MarcaNumeriCercati(Stato, celle_);
        ElencaNumeriTrovati();
    }
    if (Stato.TrovaSomme) {
        riga = 18;
        MarcaSommeCercate(Stato, chkTrovaF90->isChecked(), celle_);
    }
    if (Stato.TrovaDistanze) {
        riga = 19;
        MarcaDistanzeCercate(Stato, celle_);
    }
    mostraTotali();
}

void frmConsultaEstrazioni::VisualizzaAnalisi()
{
    int riga = 1;
    // Its own handler reports an analysis failure under `VisualizzaAnalisi`. The redraw then goes
    // on with the find markings and the totals.
    try {
        riga = 2;
        ContestoAnalisi c;
        c.codice = Stato.TipoAnalisi;
        // `annullaAnalisi` empties this label, so the family then comes from an empty text.
        c.famiglia = ValoreIntero(lblNFamiglia->text());
        c.tutteLeRuote = Stato.RuotaSingola == 0;
        c.isotopi = chkNumeriAmbiIsotopi->isChecked();
        c.estrazione = ValoreIntero(lblTotaleEstrazioni->text());
        c.sogliaRitardo = ValoreIntero(txtRitardo->text());
        c.vista = vista_.get();
        impostaCiclometria(c);
        // The step is set from the code before `EseguiAnalisi` runs, so its failure names that
        // step.
        riga = RigaAnalisi(c.codice);
        const EsitoAnalisi e = EseguiAnalisi(c, celle_);
        if (e.titolo)
            TitoloAnalisi();
        if (e.riepilogo)
            mostraRiepilogo(e.righe);
    } catch (const ProcessEnded&) {
        throw;
    } catch (const AppError& e) {
        segnalaErrore(e.number, e.description, riga, "VisualizzaAnalisi");
    } catch (const std::exception& e) {
        segnalaErrore(5, QString::fromLocal8Bit(e.what()), riga, "VisualizzaAnalisi");
    }
}

void frmConsultaEstrazioni::disegnaCelle()
{
    // Index 0 is never drawn: the cells run from 1 to `kCelleTabellone`.
    for (int i = 1; i <= kCelleTabellone; ++i) {
        const Cella& c = celle_[i];
        Cella& prima = disegnate_[i];
        QLineEdit* t = txtEstratto[i];
        // Only the properties that differ from the last drawn copy are set; the first draw sets
        // all of them.
        if (primoDisegno_ || c.testo != prima.testo)
            t->setText(c.testo);
        if (primoDisegno_ || c.suggerimento != prima.suggerimento)
            t->setToolTip(c.suggerimento);
        if (primoDisegno_ || c.sfondo != prima.sfondo)
            vbSetBackColor(t, c.sfondo);
        if (primoDisegno_ || c.colore != prima.colore)
            vbSetForeColor(t, c.colore);
        // The copy records what the line edit now shows; the next redraw is compared against it.
        prima = c;
    }
    primoDisegno_ = false;
}

// ---------------------------------------------------------------------------
// Navigation and the other commands

void frmConsultaEstrazioni::vaiA(qint32 estrazione)
{
    Stato.EstrazioneCorrente = estrazione;
    Visualizza();
}

void frmConsultaEstrazioni::cmdConferma_Click(QDateEdit* sorgente)
{
    CercaPrecedente = false;
    // `CercaEstrazione` reports through `DataErrata` and `EstrazioneTrovata`, read after it. On a
    // bad date the focus goes back to the picker that was used, and the board stays as it was.
    CercaEstrazione(vbDateText(sorgente->date()));
    if (DataErrata) {
        sorgente->setFocus();
        return;
    }
    Stato.EstrazioneCorrente = EstrazioneTrovata;
    // Both pickers take the found draw's date, but only when its text converts to a date.
    if (const auto d = vbCDate(DataEstrazione(EstrazioneTrovata))) {
        vbSetDate(DTPicker1, *d);
        vbSetDate(DTPicker2, *d);
    }
    Visualizza();
}

void frmConsultaEstrazioni::cmdRuota_Click(int index)
{
    Label1->setText(QString::fromLatin1(kTitoliRuote[index]));
    fraSomma->setVisible(false);
    const bool tutte = index == 0;
    lblNazionale->setText(tutte ? QStringLiteral("Nazionale") : QString());
    for (int r = 0; r <= 9; ++r) {
        lblData[r]->setVisible(!tutte);
        imgRuota[r]->setVisible(tutte);
    }
    // Delays and counts are no drawn numbers: these analyses come back with
    // the all-wheels layout only while the cells show the draw.
    const bool analisi = tutte && Stato.TipoVisualizzazione == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdUsciti, cmdNonUsciti, cmdUscitiScorsa,
                                                      cmdNonUscitiScorsa, cmd1x2, cmdPariDispari,
                                                      cmdRitardi, txtRitardo})
        w->setEnabled(analisi);
    // Single wheel: the summary closes.
    if (tutte) {
        optTipoVis[1]->setEnabled(true);
        optTipoVis[2]->setEnabled(true);
    } else {
        chiudiRiepilogo();
    }
    // Set after the controls and before the redraw, which reads it.
    Stato.RuotaSingola = index;
    Visualizza();
}

void frmConsultaEstrazioni::cmdResize_Click()
{
    formaRidotta_ = !formaRidotta_;
    // Switches between 4170 and the full width, which `formResize` turns into the compact or the
    // full layout.
    vbSetWidth(this, formaRidotta_ ? kLarghezzaRidotta : larghezzaPiena_);
    cmdResize->setIcon(style()->standardIcon(formaRidotta_ ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
}

void frmConsultaEstrazioni::annullaAnalisi()
{
    NascondiNumeri();
    lblDescrFamiglia->setText(QStringLiteral("Nessuna selezione"));
    lblNFamiglia->setText(QString());
    vbSetBackColor(lblNFamiglia, kFacciaPulsante);
    // Zero makes the redraw skip the analysis step.
    Stato.TipoAnalisi = 0;
    Visualizza();
}

void frmConsultaEstrazioni::cmdReset_Click()
{
    chiudiRiepilogo();
    annullaAnalisi();
}

void frmConsultaEstrazioni::mnuVisualizzaRiepilogo_Click()
{
    Stato.Riepilogo = !Stato.Riepilogo;
    // The open summary closes; the redraw puts it back only while the setting is on.
    chiudiRiepilogo();
    Visualizza();
}

void frmConsultaEstrazioni::SommaRuota(int riga)
{
    // `::` calls the free function of the same name, which sums row `riga` of the cells.
    lblSomma->setText(QString::number(::SommaRuota(celle_, riga)));
}

bool frmConsultaEstrazioni::eventFilter(QObject* o, QEvent* e)
{
    // `filtroCaselle` gets the event first; whatever it takes never reaches the clicks below.
    if (filtroCaselle(o, e))
        return true;
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int r = 0; r <= 9; ++r)
            if (o == imgRuota[r] || o == lblData[r]) {
                runHandler(QStringLiteral("imgRuota_Click"), [this, r] {
                    SommaRuota(r);
                    // A click on row `r`'s image or date places the sum frame 260 above that row's
                    // date label. The national row uses row 10 and 140 above its label.
                    vbSetTop(fraSomma, vbTop(lblData[r]) - 260);
                    fraSomma->setVisible(true);
                });
                return true;
            }
        if (o == lblNazionale) {
            runHandler(QStringLiteral("lblNazionale_Click"), [this] {
                SommaRuota(10);
                vbSetTop(fraSomma, vbTop(lblNazionale) - 140);
                fraSomma->setVisible(true);
            });
            return true;
        }
    }
    return Form::eventFilter(o, e);
}
