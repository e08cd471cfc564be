/*
 * Checks how start-up reacts to archives that are damaged but still readable, through Avvio, which
 * sets up the program folder, the scripted platform and the main form. Each case writes files with
 * CartellaProgramma and scripts the exact message boxes start-up must show. It then starts the
 * program and checks the labels, the draw count and the bytes left on disk. A store made
 * afterwards, from the form or through accodaEstrazioni, shows which damage the next write removes
 * and which it leaves in place.
 */
#include "archivio/ScrittoreArchivio.h"
#include "archivio/frmEsportazione.h"
#include "archivio/frmInputEstrazioni.h"
#include "support/ui/AvvioProgramma.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace compat;

namespace {

TEST(modArchivio, TornLastRecordIsToldOnceAtStartUpAndDroppedByTheNextStore)
{
    {
        // No whole record has a date: none is named, nor its bytes shown as one.
        Avvio a;
        // Both records get the same junk over the 8 bytes from offset 3, where a stored record
        // keeps its date as text, as the check after the store below shows.
        std::vector<RecEstrazione> r = componi({{QDate(2026, 2, 24), {}}, {QDate(2026, 2, 27), {}}});
        for (RecEstrazione& e : r)
            std::copy_n("\x01\x02/\x1b\x7f\r\n\t", 8, e.bytes.begin() + 3);
        a.cartella.scrivi(r);
        // Two stray bytes after the last whole record, a tail far too short to be a record.
        a.cartella.scriviFile(QStringLiteral("Archivi/Estrazioni.ind"),
                              a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind")) + "\x01\x02");
        a.cartella.scriviFile(QStringLiteral("Archivi/anni.ind"), "20261      \r");
        // The boxes are expected in this order: one box joining the damaged-records and year-index
        // warnings with two carriage returns, then the torn tail on its own.
        a.fake.expectMsgBox(MessaggioRecordDanneggiati(2, 1) + "\r\r" + MessaggioIndiceAnni(true), vbOK);
        a.fake.expectMsgBox(MessaggioRecordIncompleto(2, {}), vbOK);
        frmMain* f = a.avvia();
        // With no readable date, the main label and both export labels stay empty.
        EXPECT_EQ(f->Label5->text(), QString());
        f->mnuEstrazioniEsporta->trigger();
        const auto* e = Forms::find<frmEsportazione>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->lblUltima->text() + e->lblAnno->text(), QString());
    }
    Avvio a;
    a.archivio();
    const QByteArray intere = a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind"));
    const QByteArray anni = a.cartella.leggiFile(QStringLiteral("Archivi/anni.ind"));
    // A store killed after 25 of its 66 bytes.
    a.cartella.scriviFile(QStringLiteral("Archivi/Estrazioni.ind"),
                          intere + intere.right(66).left(25));
    a.fake.expectMsgBox(QStringLiteral("L'archivio Estrazioni.ind termina con un record incompleto "
                                       "(25 byte su 66), resto di una scrittura interrotta: non "
                                       "viene letto e sarà eliminato alla prossima memorizzazione "
                                       "di estrazioni. L'ultima estrazione completa è quella del "
                                       "27/02/2026."),
                        vbOK);
    frmMain* f = a.avvia();
    // A single box, styled as a warning: the tail is told once, at start-up.
    ASSERT_EQ(a.fake.msgBoxCalls().size(), 1u);
    EXPECT_EQ(a.fake.msgBoxCalls()[0].style, vbExclamation);
    // Only whole records count: 157 bytes hold 2 of 66.
    EXPECT_EQ(NumeroEstrazioni, 2);
    EXPECT_EQ(f->Label5->text(), QStringLiteral("n.34 del 27/02/2026"));

    // The next draw lands on the last whole record, without a word more.
    f->mnuEstrazioniInserisci->trigger();
    auto* w = Forms::find<frmInputEstrazioni>();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->cmdNuova, Qt::LeftButton);
    QString numeri;
    // 55 numbers, five for each of 11 wheels, typed as 1 to 55 in order.
    for (int k = 1; k <= 55; ++k)
        numeri += QString::number(k) + u' ';
    QTest::keyClicks(w->Text1, numeri);
    QTest::mouseClick(w->cmdMemorizza, Qt::LeftButton);
    const QByteArray dopo = a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind"));
    // The store writes from offset 132, over the torn tail: 3 × 66 = 198 bytes, not 157 + 66 =
    // 223.
    ASSERT_EQ(dopo.size(), 3 * 66);
    EXPECT_EQ(dopo.left(2 * 66), intere);
    // The new record carries its date as text from offset 3, and the byte at offset 11 holds 1.
    EXPECT_EQ(dopo.mid(2 * 66 + 3, 8), QByteArray("28022026"));
    EXPECT_EQ(quint8(dopo[2 * 66 + 11]), 1);
    // The year index is not rewritten by this store.
    EXPECT_EQ(a.cartella.leggiFile(QStringLiteral("Archivi/anni.ind")), anni);
    EXPECT_EQ(NumeroEstrazioni, 3);
    // Still one box: the tail was dropped without a further message.
    EXPECT_EQ(a.fake.msgBoxCalls().size(), 1u);
}

TEST(modArchivio, DatesOutOfOrderOrAfterTodayAndAYearIndexNotTheDrawsOwnAreToldAtStartUp)
{
    // Shared ending of the three date warnings; the year-index warning does not carry it.
    const QString resta = QStringLiteral(" Resta nel file com'è e le ricerche lo leggono con questa "
                                         "data; si possono memorizzare solo estrazioni con date "
                                         "successive all'ultima dell'archivio.");
    const QString record2 = QStringLiteral("Il record n. 2 dell'archivio Estrazioni.ind è datato ");
    // The second draw's date, and the year index when not the draws' own.
    const struct { QDate seconda; QByteArray anni; QString avviso; } casi[] = {
        {QDate(2026, 2, 24), {},
         record2 + "24/02/2026, non dopo il n. 1 (27/02/2026): le date non sono in ordine." + resta},
        {QDate(2026, 2, 27), {},
         record2 + "27/02/2026, non dopo il n. 1 (27/02/2026): le date non sono in ordine." + resta},
        {QDate(2096, 2, 27), {},
         record2 + "27/02/2096, dopo la data di oggi (10/03/2026): se la data del computer è "
                   "giusta, quella del record è errata." + resta},
        {QDate(2026, 3, 3), "20262      \r",
         "L'archivio Anni.ind non corrisponde alle estrazioni: le ricerche per data ne usano solo "
         "le voci giuste e sarà riscritto alla prossima memorizzazione di estrazioni."},
        // Read as a number, the right-aligned pointer is the right one.
        {QDate(2026, 3, 3), "2026      1\r", {}},
    };
    for (const auto& c : casi) {
        Avvio a;
        // Progressives come from componi: the first and second draws in the same year get 1 and 2,
        // while the 2096 draw starts its own year at 1.
        a.cartella.scrivi(componi({{QDate(2026, 2, 27), {}}, {c.seconda, {}}}));
        // Without a case index, the one written by scrivi stays.
        if (!c.anni.isEmpty())
            a.cartella.scriviFile(QStringLiteral("Archivi/anni.ind"), c.anni);
        const QByteArray est = a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind"));
        // The last case scripts no box, so any box start-up shows fails the test.
        if (!c.avviso.isEmpty())
            a.fake.expectMsgBox(c.avviso, vbOK);
        a.avvia();
        // Start-up only warns: the draw file stays byte for byte as written.
        EXPECT_EQ(a.cartella.leggiFile(QStringLiteral("Archivi/Estrazioni.ind")), est);
        // Only the cases that wrote their own year index go on to a store.
        if (c.anni.isEmpty())
            continue;
        // The index is written afresh by the next store.
        BloccoScrittura b;
        // A third record, dated after the second draw in both remaining cases, numbered 3.
        const QByteArray nuova = RecEstrazione::crea(QDate(2026, 3, 6), 3).toBytes();
        ASSERT_TRUE(accodaEstrazioni(Archivio(), b, nuova).ok());
        // Both cases end with the same index after the store, including the one start-up accepted
        // without a word.
        EXPECT_EQ(a.cartella.leggiFile(QStringLiteral("Archivi/anni.ind")), "20261      \r");
    }
}

} // namespace
