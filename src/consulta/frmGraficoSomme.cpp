/*
 * A window charts two series, the sums and the distances, from a `DatiGrafico`. `Carica` stores
 * the data and the title, and `ImpostaTipoGrafico` picks bars or lines; both rebuild the whole
 * chart in `disegna`, which swaps the new chart in and deletes the old one. Printing stretches the
 * window to the page width for the print only, and the window's position is saved on unload.
 */
#include "consulta/frmGraficoSomme.h"

#include "compat/vb.h"
#include "compat/ui/Colors.h"
#include "compat/ui/LinePrinter.h"
#include "compat/ui/Platform.h"
#include "compat/ui/ReportOutput.h"
#include "compat/ui/Twips.h"
#include "core/TabellaImpostazioni.h"
#include "shell/modAspetto.h"
#include "shell/modControlli.h"
#include "shell/modMetodoSpia.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <cmath>

using namespace compat;

namespace {

// These are shared by the legend squares and the series, so the two always match.
constexpr quint32 kColoreSomme = 0x0000FF;
constexpr quint32 kColoreDistanze = 0x00FF00;
// The chart is this much narrower than the window.
constexpr double kMargineGrafico = 175;

// The cells' texts as values of the chart: "-" and an empty cell stand at 0.
QList<double> valori(const QStringList& testi)
{
    QList<double> v;
    for (const QString& t : testi)
        v << vbVal(t);
    return v;
}

} // namespace

frmGraficoSomme::frmGraficoSomme()
{
    setObjectName(QStringLiteral("frmGraficoSomme"));
    setWindowTitle(QStringLiteral(" Grafico Somme e distanze"));
    lblDescrizione = CreaControllo<QLabel>(this, QStringLiteral("lblDescrizione"));
    vbMove(lblDescrizione, 2800, 120, 6000, 315);
    const char* legende[] = {"Somme", "Distanze"};
    // The two legend rows sit 300 apart: the squares at 120 and 420.
    for (int i = 0; i <= 1; ++i) {
        Label1[size_t(i)] = CreaControllo<QLabel>(this, NomeElemento("Label1", i));
        vbMove(Label1[size_t(i)], 120, 120 + 300.0 * i, 195, 195);
        vbSetBackColor(Label1[size_t(i)], i == 0 ? kColoreSomme : kColoreDistanze);
        Label2[size_t(i)] = CreaControllo<QLabel>(this, NomeElemento("Label2", i), QString::fromLatin1(legende[i]));
        vbMove(Label2[size_t(i)], 400, 90 + 300.0 * i, 1200, 255);
    }
    MSChart1 = new QChartView(this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setRenderHint(QPainter::Antialiasing);
    // The chart is 9000 − 175 = 8825 wide, the same rule `formResize` keeps.
    vbMove(MSChart1, 60, 720, 9000 - kMargineGrafico, 5000);
    cmdTipoGrafico = CreaControllo<QPushButton>(this, QStringLiteral("cmdTipoGrafico"),
                                                QStringLiteral("Grafico a barre"));
    vbMove(cmdTipoGrafico, 5880, 5820, 1800, 405);
    cmdStampa = PulsanteImmagine(this, QStringLiteral("cmdStampa"), QStyle::SP_FileDialogDetailedView, {});
    vbMove(cmdStampa, 7800, 5820, 975, 405);
    resize(twipsToPx(9000), twipsToPx(6345));
    // Drawn once with empty data, so the view has a chart before `Carica`.
    disegna();
    on(cmdTipoGrafico, &QPushButton::clicked, QStringLiteral("cmdTipoGrafico_Click"),
       [this] { cmdTipoGrafico_Click(); });
    on(cmdStampa, &QPushButton::clicked, QStringLiteral("cmdStampa_Click"), [this] { cmdStampa_Click(); });
}

void frmGraficoSomme::formLoad()
{
    Forms::current = this;
    ImpostaForm(this);
    // The legend's squares keep the colours of their series.
    vbSetBackColor(Label1[0], kColoreSomme);
    vbSetBackColor(Label1[1], kColoreDistanze);
    restoreFrameOrigin(this, vbVal(leggi(imp::GraficoSommeDistanzeLeft)),
                       vbVal(leggi(imp::GraficoSommeDistanzeTop)));
    cmdTipoGrafico->setToolTip(QStringLiteral("Grafico a barre/Grafico a linee"));
}

void frmGraficoSomme::formResize()
{
    // For example, a window 9000 wide gives a chart 8825 wide. `std::max` keeps the width at 0
    // when the window is narrower than 175.
    MSChart1->resize(std::max(0, twipsToPx(vbWidth(this) - kMargineGrafico)), MSChart1->height());
}

void frmGraficoSomme::formUnload(bool&)
{
    if (!isMinimized())
        SalvaPosto(this, imp::GraficoSommeDistanzeLeft, imp::GraficoSommeDistanzeTop);
}

void frmGraficoSomme::Carica(const DatiGrafico& g)
{
    dati_ = g;
    lblDescrizione->setText(g.titolo);
    disegna();
}

void frmGraficoSomme::ImpostaTipoGrafico(int tipo)
{
    tipo_ = tipo;
    disegna();
}

void frmGraficoSomme::disegna()
{
    // The whole chart is built anew; its axes and series belong to it from here on.
    auto* chart = new QChart;
    chart->legend()->hide();
    auto* asseX = new QBarCategoryAxis;
    asseX->append(dati_.etichette);
    auto* asseY = new QValueAxis;
    asseY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(asseX, Qt::AlignBottom);
    chart->addAxis(asseY, Qt::AlignLeft);
    const QList<double> colonne[] = {valori(dati_.somme), valori(dati_.distanze)};
    const quint32 colori[] = {kColoreSomme, kColoreDistanze};
    double massimo = 0;
    // The largest value of both series sets a single Y range.
    for (const QList<double>& c : colonne)
        for (double v : c)
            massimo = std::max(massimo, v);
    // Bars: one bar set per series on the shared categories. Lines: each point's x is its index in
    // the series.
    if (tipo_ == kBarre2D) {
        auto* serie = new QBarSeries;
        for (int c = 0; c <= 1; ++c) {
            auto* set = new QBarSet(Label2[size_t(c)]->text());
            set->setColor(vbColor(colori[c]));
            set->append(colonne[c]);
            serie->append(set);
        }
        chart->addSeries(serie);
        serie->attachAxis(asseX);
        serie->attachAxis(asseY);
    } else {
        for (int c = 0; c <= 1; ++c) {
            auto* serie = new QLineSeries;
            serie->setName(Label2[size_t(c)]->text());
            serie->setColor(vbColor(colori[c]));
            serie->setPointsVisible(true);
            for (int i = 0; i < colonne[c].size(); ++i)
                serie->append(i, colonne[c][i]);
            chart->addSeries(serie);
            serie->attachAxis(asseX);
            serie->attachAxis(asseY);
        }
    }
    // The Y range runs from 0 to at least 10: a maximum of 7 gives 0 to 10, while 83 gives 0 to 83
    // before the nice rounding.
    asseY->setRange(0, std::max(10.0, massimo));
    asseY->applyNiceNumbers();
    QChart* vecchio = MSChart1->chart();
    MSChart1->setChart(chart);
    // The view takes the new chart and gives up the old one, so the old chart is deleted here,
    // after the swap.
    delete vecchio;
}

void frmGraficoSomme::cmdTipoGrafico_Click()
{
    // The button's text names the kind of chart now shown.
    if (tipo_ == kBarre2D) {
        ImpostaTipoGrafico(kLinee2D);
        cmdTipoGrafico->setText(QStringLiteral("Grafico a linee"));
    } else {
        cmdTipoGrafico->setText(QStringLiteral("Grafico a barre"));
        ImpostaTipoGrafico(kBarre2D);
    }
}

// The window at the page's width, printed as it shows, then as wide as before.
void frmGraficoSomme::cmdStampa_Click()
{
    // The rounded width is put back after printing.
    const double larghezza = std::round(vbWidth(this));
    // No dialog: the default printer, never a file an earlier dialog chose.
    auto p = platform().printers().openDefault();
    const double pagina = p->pageWidth();
    // The window takes the page width only when it is positive; otherwise it prints at its current
    // width.
    if (pagina > 0)
        vbSetWidth(this, pagina);
    p->printWidget(this);
    vbSetWidth(this, larghezza);
    finishPrint(*p);
}
