/*
 * Shows the archive's last draw, asks for a file name, writes the export bytes to that file in
 * place of any old one, and reports the outcome. The constructor places the labels and buttons at
 * fixed coordinates. It wires each button through on(), so every click runs as a named handler of
 * the window. formLoad fills the labels from the archive before the window is set up.
 * cmdEsporta_Click performs the whole export and closes the window only when the write succeeds.
 */
#include "archivio/frmEsportazione.h"

#include "archivio/FileAggiornamento.h"
#include "archivio/modAggiornamento.h"
#include "compat/files.h"
#include "compat/ui/Platform.h"
#include "compat/ui/ReportOutput.h"
#include "compat/ui/Twips.h"
#include "shell/modArchivio.h"
#include "shell/modAspetto.h"
#include "shell/modControlli.h"
#include "shell/modGuida.h"

#include <QLabel>
#include <QPushButton>

using namespace compat;

frmEsportazione::frmEsportazione()
{
    setObjectName(QStringLiteral("frmEsportazione"));
    setWindowTitle(QStringLiteral("Esportazione archivio lotto"));
    // Each control's four numbers are left, top, width and height, as EtichettaAggiornamento
    // passes them to vbMove.
    Label1[1] = EtichettaAggiornamento(this, QStringLiteral("Label1_1"),
                                       QStringLiteral("Esporta aggiornamento al :"),
                                       360, 540, 2655, 255);
    // The empty text is filled later by MostraUltimaEstrazione in formLoad.
    lblUltima = EtichettaAggiornamento(this, QStringLiteral("lblUltima"), {}, 2880, 525, 1335, 300);
    Label1[0] = EtichettaAggiornamento(this, QStringLiteral("Label1_0"),
                                       QStringLiteral("Estrazione n. "),
                                       1080, 1080, 1215, 255);
    lblNumero = EtichettaAggiornamento(this, QStringLiteral("lblNumero"), {}, 2280, 1080, 495, 300);
    Label2 = EtichettaAggiornamento(this, QStringLiteral("Label2"), QStringLiteral("/"),
                                    2775, 1080, 100, 300);
    lblAnno = EtichettaAggiornamento(this, QStringLiteral("lblAnno"), {}, 2880, 1080, 795, 300);
    lblUltima->setToolTip(QStringLiteral("Data di esportazione degli archivi"));
    lblNumero->setToolTip(QStringLiteral("Numero estrazione"));
    lblAnno->setToolTip(QStringLiteral("Anno estrazione"));
    cmdEsporta = PulsanteAggiornamento(this, "cmdEsporta",
                                       QStyle::SP_DialogSaveButton, QStringLiteral("Esporta"),
                                       465, 1680, 1395, 450);
    cmdEsci = PulsanteAggiornamento(this, "cmdEsci",
                                    QStyle::SP_DialogCloseButton, QStringLiteral("Esci"),
                                    1972, 1680, 1335, 450);
    cmdHelp = PulsanteAggiornamento(this, "cmdHelp", QStyle::SP_DialogHelpButton, QString(),
                                    3420, 1680, 800, 450);
    // The window keeps one size, converted from the same units as the control positions.
    setFixedSize(twipsToPx(4500), twipsToPx(2400));

    on(cmdEsporta, &QPushButton::clicked, QStringLiteral("cmdEsporta_Click"),
       [this] { cmdEsporta_Click(); });
    // Update files belong to the windows that opened them: closing here leaves them open.
    on(cmdEsci, &QPushButton::clicked, QStringLiteral("cmdEsci_Click"), [this] { vbUnload(this); });
    on(cmdHelp, &QPushButton::clicked, QStringLiteral("cmdHelp_Click"),
       [] { Guida().HelpContext(GuidaEsportazione, QString()); });
}

void frmEsportazione::formLoad()
{
    // The labels show the archive's last draw number, its year and its date, or nothing for a
    // damaged date.
    MostraUltimaEstrazione(lblNumero, lblAnno, lblUltima);
    // Marks this window as the one being set up before ImpostaForm runs on it.
    Forms::current = this;
    ImpostaForm(this);
    cmdEsporta->setToolTip(QStringLiteral("Salva il file delle estrazioni"));
}

void frmEsportazione::cmdEsporta_Click()
{
    const QString titolo = QStringLiteral("Esportazione archivi");
    const auto nome = platform().fileDialogs().save(
        {QStringLiteral("Salva"), FiltroAggiornamenti(false), 1, QString()});
    // A null result means the dialog was cancelled; an empty name is treated the same way.
    if (!nome || nome->isEmpty())
        return;
    // This is the early refusal of a name the program will not write. The writer can still refuse
    // the same file later with kOwnFileError.
    if (refuseOwnFile(*nome, titolo))
        return;
    // An archive shorter than kPrimoRecordEsportato yields an empty block, and that empty block is
    // still written to the file.
    const QByteArray dati = datiEsportazione(Archivio());
    QString errore;
    int numero = 0;
    // On failure replaceFile fills in the error text and number that choose the message below.
    if (!replaceFile(*nome, dati, &errore, &numero)) {
        // Refused by the writer, the file is told as the early refusal tells it.
        vbMsgBox(numero == kOwnFileError ? errore
                                         : QStringLiteral("Esportazione archivio ") + *nome
                                               + QStringLiteral(" non riuscita (") + errore
                                               + QStringLiteral(")"),
                 vbOKOnly | vbCritical, titolo);
        return;
    }
    // The last sound date: a damaged last record's bytes are no date.
    const QString data = dati.isEmpty() ? QString() : Archivio().dataEstrazione(Archivio().numeroEstrazioni());
    vbMsgBox(QStringLiteral("Esportazione archivio ") + *nome + QStringLiteral(" al ") + data
                 + QStringLiteral(" effettuata"),
             vbOKOnly | vbInformation, titolo);
    // Only a successful export closes the window; each failure path returns and leaves it open.
    vbUnload(this);
}
