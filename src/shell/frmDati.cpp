/*
 * Lets the user set the statistics search range as a start and an end draw number. The two sliders
 * hold that range, and every other control feeds them: date pickers, number boxes and step buttons
 * all set a slider. A slider change runs AggiornaPeriodo, which realigns the pair through
 * allineaPeriodo (with the lock and Ampiezza), redraws the bar, writes dates and numbers back into
 * the controls and saves the settings. The flags InAggiornamento, inDataInizio and inDataFine stop
 * the loops these write-backs would start. formLoad sets the sliders' maximum, restores the saved
 * range and computes Scala for the bar.
 */
#include "shell/frmDati.h"

#include "compat/AppError.h"
#include "compat/vb.h"
#include "compat/vbdate.h"
#include "compat/ui/Controls.h"
#include "compat/ui/Twips.h"
#include "core/TabellaImpostazioni.h"
#include "core/Periodo.h"
#include "shell/Controlli.h"
#include "shell/modArchivio.h"
#include "shell/modAspetto.h"
#include "shell/modMetodoSpia.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

using namespace compat;

namespace {

// A slider value from a text, inside the slider's range whatever the text;
// a fraction rounds as any whole-number property does (halves to even).
int valoreSlider(const QSlider* s, const QString& testo)
{
    // Clamping before rounding keeps any text in range: with a range of 1..500, "9999" gives 500,
    // "-3" gives 1 and "2.5" gives 2.
    return static_cast<int>(
        vbRound(std::clamp(numeroDigitato(testo), double(s->minimum()), double(s->maximum()))));
}

QDateEdit* nuovaData(QWidget* padre, const QString& nome, const QString& suggerimento)
{
    QDateEdit* d = creaData(padre, nome);
    d->setToolTip(suggerimento);
    return d;
}

QLineEdit* nuovoNumero(QWidget* padre, const QString& nome, const QString& suggerimento)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(nome);
    t->setToolTip(suggerimento);
    t->setMaximumWidth(70);
    return t;
}

// The bar's track: 4000 twips after a margin of 1390.
constexpr double kTraccia = 4000;
constexpr double kMargineBarra = 1390;

} // namespace

frmDati::frmDati()
{
    setObjectName(QStringLiteral("frmDati"));

    SliderDal = new QSlider(Qt::Horizontal, this);
    SliderDal->setObjectName(QStringLiteral("SliderDal"));
    SliderAl = new QSlider(Qt::Horizontal, this);
    SliderAl->setObjectName(QStringLiteral("SliderAl"));
    // Draws are numbered from 1; formLoad sets the maximum from the archive.
    for (QSlider* s : {SliderDal, SliderAl})
        s->setMinimum(1);

    dtpDataInizio = nuovaData(this, QStringLiteral("dtpDataInizio"),
                              QStringLiteral("Data inizio ricerche statistiche"));
    dtpDataFine = nuovaData(this, QStringLiteral("dtpDataFine"),
                            QStringLiteral("Data fine ricerche statistiche"));
    txtNumEstrazioneInizio = nuovoNumero(this, QStringLiteral("txtNumEstrazioneInizio"),
                                         QStringLiteral("Numero estrazione inizio ricerca"));
    txtNumEstrazioneFine = nuovoNumero(this, QStringLiteral("txtNumEstrazioneFine"),
                                       QStringLiteral("Numero estrazione fine ricerca"));

    chkLock = new QCheckBox(QStringLiteral("Blocca intervallo"), this);
    chkLock->setObjectName(QStringLiteral("chkLock"));
    chkLock->setToolTip(QStringLiteral("Blocca l'intervallo di ricerca"));
    lblQuanteEstrazioni = new QLabel(this);
    lblQuanteEstrazioni->setObjectName(QStringLiteral("lblQuanteEstrazioni"));

    auto* traccia = new QWidget(this);
    // Leaves room for the margin, the whole track and 60 twips more, so a bar reaching the last
    // draw still fits; the track is 10 px high.
    traccia->setFixedSize(twipsToPx(kMargineBarra + kTraccia + 60), 10);
    Picture1 = new QFrame(traccia);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->setStyleSheet(QStringLiteral("background-color: #000080;"));
    // The bar starts with no width at the margin; disegnaBarra sizes and places it.
    Picture1->setGeometry(twipsToPx(kMargineBarra), 0, 0, 10);

    static const char* const etichette[] = {"dal", "al", "n.", "n."};
    for (int i = 0; i <= 3; ++i) {
        // Indexes 0 and 1 label the start and end rows; 2 and 3 sit before the number boxes.
        Label2[i] = new QLabel(QString::fromLatin1(etichette[i]), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    }

    // Index 0 is unused so that button numbers run 1..12, the values passed to cmdCambioData_Click
    // and passoPeriodo.
    static const char* const didascalie[] = {"", "<", "<<", ">>", ">", "<", "<<",
                                             ">>", ">", "<<<", ">>>", "<<<", ">>>"};
    for (int i = 1; i <= 12; ++i) {
        cmdCambioData[i] = new QPushButton(QString::fromLatin1(didascalie[i]), this);
        cmdCambioData[i]->setObjectName(QStringLiteral("cmdCambioData_%1").arg(i));
        cmdCambioData[i]->setMaximumWidth(36);
    }

    // Start row, its slider, end row, its slider, then the bar.
    auto* g = new QGridLayout(this);
    // Button numbers for each row, left to right. Going by the tooltips set in formLoad, the start
    // row has 9, 2, 1 (back 100, 10, 1) before the date and 4, 3, 12 (forward 1, 10, 100) after
    // it; the end row uses 11, 6, 5 and 8, 7, 10 the same way. The date takes column 4, so the
    // buttons fill columns 1..3 and 5..7.
    const int riga[2][6] = {{9, 2, 1, 4, 3, 12}, {11, 6, 5, 8, 7, 10}};
    QDateEdit* date[2] = {dtpDataInizio, dtpDataFine};
    QLineEdit* numeri[2] = {txtNumEstrazioneInizio, txtNumEstrazioneFine};
    QSlider* slider[2] = {SliderDal, SliderAl};
    for (int k = 0; k <= 1; ++k) {
        const int r = k * 2;
        g->addWidget(Label2[k], r, 0);
        for (int j = 0; j < 3; ++j)
            g->addWidget(cmdCambioData[riga[k][j]], r, 1 + j);
        g->addWidget(date[k], r, 4);
        for (int j = 3; j < 6; ++j)
            g->addWidget(cmdCambioData[riga[k][j]], r, 2 + j);
        g->addWidget(Label2[2 + k], r, 8);
        g->addWidget(numeri[k], r, 9);
        // Each slider lies on the row under its controls, across all ten columns.
        g->addWidget(slider[k], r + 1, 0, 1, 10);
    }
    g->addWidget(traccia, 4, 0, 1, 8);
    g->addWidget(chkLock, 5, 0, 1, 4);
    g->addWidget(lblQuanteEstrazioni, 5, 8, 1, 2);

    on(SliderDal, &QSlider::valueChanged, QStringLiteral("SliderDal_Change"),
       [this] { AggiornaPeriodo(true); });
    on(SliderAl, &QSlider::valueChanged, QStringLiteral("SliderAl_Change"),
       [this] { AggiornaPeriodo(false); });
    on(dtpDataInizio, &QDateEdit::dateChanged, QStringLiteral("dtpDataInizio_Change"),
       [this] { dtpData_Change(true); });
    on(dtpDataFine, &QDateEdit::dateChanged, QStringLiteral("dtpDataFine_Change"),
       [this] { dtpData_Change(false); });
    on(chkLock, &QCheckBox::toggled, QStringLiteral("chkLock_Click"), [this] {
        // Checking the box records the current width, which allineaPeriodo receives as Ampiezza;
        // unchecking leaves the last width stored.
        if (chkLock->isChecked())
            Ampiezza = SliderAl->value() - SliderDal->value();
    });
    for (int i = 1; i <= 12; ++i)
        on(cmdCambioData[i], &QPushButton::clicked, QStringLiteral("cmdCambioData_Click"),
           [this, i] { cmdCambioData_Click(i); });
    // Focus leaving a number box is caught in eventFilter, where the typed number is applied.
    txtNumEstrazioneInizio->installEventFilter(this);
    txtNumEstrazioneFine->installEventFilter(this);
}

void frmDati::formLoad()
{
    // While Caricamento is set, AggiornaPeriodo does not save, so restoring the values does not
    // write the settings back.
    Caricamento = true;

    const double schermoL = screenWidthTwips();
    const double schermoA = screenHeightTwips();
    // The default left edge is 9100 twips in from the screen's right edge. A saved position within
    // 1000 twips of the right or bottom edge is dropped. Example: on a screen 19200 twips wide, a
    // saved left of 18500 exceeds 18200, so left becomes 10100 and top 0.
    double sinistra = vbVal(leggi(imp::DatiLeft, QString::number(qint64(schermoL - 9100))));
    double alto = vbVal(leggi(imp::DatiTop));
    if (sinistra > schermoL - 1000 || alto > schermoA - 1000) {
        sinistra = schermoL - 9100;
        alto = 0;
    }
    restoreFrameOrigin(this, sinistra, alto);

    // At least 1, so an empty archive still gives a valid 1..1 range.
    const int n = std::max<qint32>(NumeroEstrazioni, 1);
    SliderDal->setMaximum(n);
    SliderAl->setMaximum(n);

    const QString ultima = leggi(imp::UltimaEstrazione);
    const QString blocco = leggi(imp::Blocco);
    // Out-of-range values stop at the archive's ends; the end then follows
    // the start (AggiornaPeriodo).
    SliderDal->setValue(valoreSlider(SliderDal, leggi(imp::InizioRicercaDati)));
    // "Y" pins the end to the last draw, so draws added since the last session fall inside the
    // range; otherwise the saved end is used, defaulting to the archive's count.
    if (ultima == u"Y")
        SliderAl->setValue(n);
    else
        SliderAl->setValue(valoreSlider(
            SliderAl, leggi(imp::FineRicerca, QString::number(NumeroEstrazioni))));

    setWindowTitle(QStringLiteral("  Impostazione date per il Lotto"));
    // Scala is twips of track per draw. With 8000 draws it is 0.5, and a range of 1000..3000 gives
    // a bar 1000 twips wide starting at 1390 + 500. The bar is drawn here because the slider
    // changes above ran before Scala was set for this archive.
    Scala = NumeroEstrazioni > 0 ? kTraccia / NumeroEstrazioni : 0;
    disegnaBarra();
    if (blocco == u"Y")
        chkLock->setChecked(true);
    // The count is end minus start plus one, as the boxes show them: 100 and 149 give "(50)".
    lblQuanteEstrazioni->setText(
        QStringLiteral("(") +
        vbCStr(vbVal(txtNumEstrazioneFine->text()) - vbVal(txtNumEstrazioneInizio->text()) + 1) +
        QStringLiteral(")"));
    // One more realignment fills both pickers and both boxes; nothing is saved yet, because
    // Caricamento is still set.
    AggiornaPeriodo(false);
    Caricamento = false;
    Forms::current = this;
    ImpostaForm(this);

    // Indexed like the buttons; entry 0 is unused.
    static const char* const suggerimenti[] = {
        "",
        "Diminuisce di una estrazione la data di inizio ricerca",
        "Diminuisce di 10 estrazioni la data di inizio ricerca",
        "Aumenta di 10 estrazioni la data di inizio ricerca",
        "Aumenta di una estrazione la data di inizio ricerca",
        "Diminuisce di una estrazione la data di fine ricerca",
        "Diminuisce di 10 estrazioni la data di fine ricerca",
        "Aumenta di 10 estrazioni la data di fine ricerca",
        "Aumenta di una estrazione la data di fine ricerca",
        "Diminuisce di 100 estrazioni la data di inizio ricerca",
        "Aumenta di 100 estrazioni la data di fine ricerca",
        "Diminuisce di 100 estrazioni la data di fine ricerca",
        "Aumenta di 100 estrazioni la data di inizio ricerca",
    };
    for (int i = 1; i <= 12; ++i)
        cmdCambioData[i]->setToolTip(QString::fromLatin1(suggerimenti[i]));
}

void frmDati::disegnaBarra()
{
    const int dal = SliderDal->value();
    const int al = SliderAl->value();
    // vbInt truncates the width and the left edge to whole twips, and the left edge is offset by
    // the margin.
    vbSetWidth(Picture1, vbInt((al - dal) * Scala));
    vbSetLeft(Picture1, vbInt(dal * Scala) + kMargineBarra);
}

void frmDati::cmdCambioData_Click(int indice)
{
    const PeriodoRicerca p =
        passoPeriodo(indice, {SliderDal->value(), SliderAl->value()}, NumeroEstrazioni);
    SliderDal->setValue(p.inizio);
    // With the lock on and a step on the start, only the start is set; the end is left to the
    // realignment that SliderDal's change runs.
    if (!(chkLock->isChecked() && passoSullInizio(indice)))
        SliderAl->setValue(p.fine);
}

void frmDati::dtpData_Change(bool inizio)
{
    // Each picker has its own guard. Setting the slider below runs AggiornaPeriodo, which writes
    // the date back into the picker and would otherwise re-enter this handler.
    bool& guardia = inizio ? inDataInizio : inDataFine;
    if (guardia)
        return;
    FlagScope scope(guardia);
    QDateEdit* picker = inizio ? dtpDataInizio : dtpDataFine;
    CercaEstrazione(vbDateText(picker->date()));
    // When CercaEstrazione reports no draw (DataErrata), realigning writes the slider's own date
    // back into the picker; otherwise the slider moves to the draw found.
    if (DataErrata)
        AggiornaPeriodo(inizio);
    else
        (inizio ? SliderDal : SliderAl)->setValue(EstrazioneTrovata);
}

void frmDati::AggiornaPeriodo(bool inizio)
{
    if (InAggiornamento)
        return;
    // Each setValue below emits valueChanged, which would call this method again; the flag turns
    // those calls into no-ops.
    InAggiornamento = true;
    vbResumeNext([&] {
        const PeriodoRicerca p =
            allineaPeriodo({SliderDal->value(), SliderAl->value()}, chkLock->isChecked(),
                           Ampiezza, inizio, NumeroEstrazioni);
        SliderDal->setValue(p.inizio);
        SliderAl->setValue(p.fine);
    });
    vbResumeNext([&] { disegnaBarra(); });
    vbResumeNext([&] {
        // A draw whose date does not convert leaves the picker's date unchanged.
        if (const auto d = vbCDate(DataEstrazione(SliderDal->value())))
            vbSetDate(dtpDataInizio, *d);
    });
    vbResumeNext([&] {
        if (const auto d = vbCDate(DataEstrazione(SliderAl->value())))
            vbSetDate(dtpDataFine, *d);
    });
    vbResumeNext([&] { vbSetText(txtNumEstrazioneInizio, QString::number(SliderDal->value())); });
    vbResumeNext([&] { vbSetText(txtNumEstrazioneFine, QString::number(SliderAl->value())); });
    // Cleared before the count label and the save, neither of which moves the sliders.
    InAggiornamento = false;
    vbResumeNext([&] {
        lblQuanteEstrazioni->setText(QStringLiteral("(") +
                                     vbCStr(vbVal(txtNumEstrazioneFine->text()) -
                                            vbVal(txtNumEstrazioneInizio->text()) + 1) +
                                     QStringLiteral(")"));
    });
    if (!Caricamento)
        vbResumeNext([&] { SalvaPeriodo(); });
}

void frmDati::SalvaPeriodo()
{
    // The numbers are saved only when a box reads as above zero, so an empty or invalid box does
    // not overwrite the stored value. UltimaEstrazione is "Y" when the end is the last draw, which
    // formLoad uses to pin the end.
    salva(imp::DataInizioRicerca, vbDateText(dtpDataInizio->date()));
    salva(imp::DataFineRicerca, vbDateText(dtpDataFine->date()));
    if (numeroDigitato(txtNumEstrazioneInizio->text()) > 0)
        salva(imp::InizioRicerca, vbTrim(txtNumEstrazioneInizio->text()));
    if (numeroDigitato(txtNumEstrazioneFine->text()) > 0)
        salva(imp::FineRicerca, vbTrim(txtNumEstrazioneFine->text()));
    salva(imp::Blocco, chkLock->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    salva(imp::UltimaEstrazione,
          numeroDigitato(txtNumEstrazioneFine->text()) == NumeroEstrazioni ? QStringLiteral("Y")
                                                                   : QStringLiteral("N"));
}

bool frmDati::eventFilter(QObject* o, QEvent* e)
{
    // Handled here because setValue emits nothing when the value does not change, for example when
    // a number above the maximum is typed while the slider already sits at the maximum.
    // AggiornaPeriodo is therefore called directly to rewrite the box with the slider's value.
    if (e->type() == QEvent::FocusOut &&
        (o == txtNumEstrazioneInizio || o == txtNumEstrazioneFine)) {
        const bool inizio = o == txtNumEstrazioneInizio;
        runHandler(inizio ? QStringLiteral("txtNumEstrazioneInizio_LostFocus")
                          : QStringLiteral("txtNumEstrazioneFine_LostFocus"),
                   [this, inizio] {
                       QSlider* s = inizio ? SliderDal : SliderAl;
                       QLineEdit* t = inizio ? txtNumEstrazioneInizio : txtNumEstrazioneFine;
                       s->setValue(valoreSlider(s, t->text()));
                       AggiornaPeriodo(inizio);
                   });
    }
    // The event is not consumed, so the box still loses focus normally.
    return Form::eventFilter(o, e);
}

bool frmDati::event(QEvent* e)
{
    // The range is saved each time the form stops being the active window, once the form is
    // loaded.
    if (e->type() == QEvent::WindowDeactivate && isLoaded())
        runHandler(QStringLiteral("Form_LostFocus"), [this] { SalvaPeriodo(); });
    return Form::event(e);
}

void frmDati::queryUnload(int, bool&)
{
    SalvaPeriodo();
}

void frmDati::formUnload(bool&)
{
    // Skipped when minimized, so a minimized window does not overwrite the stored position.
    if (!isMinimized())
        SalvaPosto(this, imp::DatiLeft, imp::DatiTop);
}
