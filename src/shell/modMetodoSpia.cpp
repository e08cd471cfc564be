/*
 * Saves window positions under the settings section Forms and restores them, and fills the
 * method-search window's wheel flags and period. Positions are in twips. CaricaPosizioneForm reads
 * Left and Top and centres each axis on its own when it is off screen. SalvaPosizioneForm builds
 * the key names, and SalvaPosto writes the kept frame only where the desktop reports window
 * places. ImpostaRuote turns a wheel text into search or play flags. CaricaImpostazioniRicerca
 * runs under CaricamentoForm, the flag on which SalvaRuoteConNzGioco returns early, so ticking
 * boxes during the load saves nothing.
 */
#include "shell/modMetodoSpia.h"

#include "shell/Controlli.h"

#include "compat/AppError.h"
#include "compat/vb.h"
#include "compat/vbdate.h"
#include "compat/ui/Controls.h"
#include "compat/ui/Form.h"
#include "compat/ui/Platform.h"
#include "compat/ui/Twips.h"
#include "core/TabellaImpostazioni.h"
#include "core/Periodo.h"
#include "shell/modArchivio.h"
#include "shell/modPeriodo.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <cmath>

using namespace compat;

bool CentraFinestre = false;
std::array<bool, 12> FlagRuoteRicercaMulti{};
std::array<bool, 12> FlagRuoteGiocoMulti{};

namespace {


// Half the free space, as the original: the difference rounded, then halved
// with the fraction dropped.
double centrato(double schermo, double finestra)
{
    // For example, screen 19200 and window 9001 gives 10199, and halving it gives 5099.5,
    // truncated to 5099.
    return std::trunc(vbRound(schermo - finestra) / 2.0);
}

} // namespace

void CaricaPosizioneForm(Form* frm, bool centra)
{
    if (!frm)
        return;
    const QString nome = frm->objectName();
    const FrameTwips cornice = frameOf(frm);
    const double larghezza = cornice.width;
    const double altezza = cornice.height;
    const QString predefinito = QString::fromLatin1(imp::kPosizionePredefinita);
    double sinistra =
        vbRound(vbVal(leggi(imp::kForms, nome + QStringLiteral("Left"), predefinito)));
    double alto = vbRound(vbVal(leggi(imp::kForms, nome + QStringLiteral("Top"), predefinito)));
    const double sw = screenWidthTwips();
    const double sh = screenHeightTwips();
    // Each axis is tested on its own. With screen width 19200, a Left of 18500 (beyond 18200) or
    // of -200 is centred, while -100 is kept.
    if (centra || sinistra < -120 || sinistra > sw - 1000)
        sinistra = centrato(sw, larghezza);
    if (centra || alto < -120 || alto > sh - 1000)
        alto = centrato(sh, altezza);
    restoreFrameOrigin(frm, sinistra, alto);
}

void SalvaPosizioneForm(Form* frm, int nonSalvare)
{
    // A nonzero nonSalvare or a minimised window leaves the stored place as it was.
    if (!frm || nonSalvare != 0 || frm->isMinimized())
        return;
    // The byte arrays are kept as locals because the Impostazione values hold pointers into them
    // through constData.
    const QByteArray nome = frm->objectName().toLatin1();
    const QByteArray left = nome + "Left", top = nome + "Top";
    SalvaPosto(frm, {imp::kForms, left.constData(), nullptr}, {imp::kForms, top.constData(), nullptr});
}

void SalvaPosto(const Form* frm, const Impostazione& left, const Impostazione& top)
{
    if (!platform().desktop().tellsWindowPlaces())
        return;
    const FrameTwips f = keptFrameOf(frm);
    salva(left, vbCStr(f.left));
    salva(top, vbCStr(f.top));
}

void ImpostaRuote(const QString& testo, int tipo)
{
    // Any tipo other than 1 or 2 returns at once, leaving both arrays untouched.
    if (tipo != 1 && tipo != 2)
        return;
    std::array<bool, 12>& flag = tipo == 1 ? FlagRuoteRicercaMulti : FlagRuoteGiocoMulti;
    // Cleared first, so slot 0 stays false in every branch.
    flag.fill(false);
    if (testo == u"Tutte+NZ") {
        for (int i = 1; i <= 11; ++i)
            flag[i] = true;
    } else if (testo == u"Tutte") {
        for (int i = 1; i <= 10; ++i)
            flag[i] = true;
    } else {
        for (int i = 1; i <= 11; ++i)
            flag[i] = !SigleRuote[i].isEmpty() && vbInStr(testo, SigleRuote[i]) > 0;
    }
}

void SalvaRuoteConNzGioco(Form* frm, int indice)
{
    // A static guard, so a save that triggers this function again returns before a second save.
    // Forms::current is still set to frm first.
    static bool SalvataggioInCorso = false;
    if (CaricamentoForm)
        return;
    Forms::current = frm;
    if (SalvataggioInCorso)
        return;
    FlagScope scope(SalvataggioInCorso);
    // The code is built from the play-wheel boxes of frm, with indice passed along.
    salva(imp::RuoteConNzGioco, FlagDaRuoteSpuntate(controlliAnalisi(frm).ruoteGioco, indice));
}

void CaricaImpostazioniRicerca()
{
    QWidget* w = Forms::current;
    FlagScope caricamento(CaricamentoForm);
    QString codice;
    vbResumeNext([&] {
        codice = leggi(imp::RuoteConNzGioco);
    });
    vbResumeNext([&] {
        // FineRicerca defaults to the current draw count as text; periodoDaImpostazioni produces
        // the start and end draw numbers.
        const PeriodoRicerca p = periodoDaImpostazioni(
            leggi(imp::InizioRicerca), leggi(imp::FineRicerca, QString::number(NumeroEstrazioni)),
            NumeroEstrazioni);
        NumInizioRicerca = p.inizio;
        NumFineRicerca = p.fine;
    });
    const ControlliAnalisi c = controlliAnalisi(w);
    vbResumeNext([&] {
        // A picker is set only when it exists and the draw's date converts to a date.
        if (const auto d = vbCDate(DataEstrazione(NumInizioRicerca)); c.DTPickerDa && d)
            vbSetDate(c.DTPickerDa, *d);
    });
    vbResumeNext([&] {
        const QString fine = DataEstrazione(NumFineRicerca);
        scriviTesto(c.txtDataFine, fine);
        if (const auto d = vbCDate(fine); c.DTPickerA && d)
            vbSetDate(c.DTPickerA, *d);
    });
    // Play-wheel boxes are ticked from the code read above, or from an empty string if that read
    // set nothing.
    SpuntaRuoteDaFlag(c.ruoteGioco, codice);
    if (w)
        w->update();
}
