#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "amount/amountboxes.h"
#include "slip_support.h"

using namespace lorvanta;
using namespace lorvanta::test;
using wordlayout::WordLines;

namespace {

// Twenty characters, shown in place of the upper part when an amount is over the limit. With
// "99.999.999" behind it the text has 30 characters, with "9.999.999" 29, and the width cases
// below count on these lengths.
const QString Max = QStringLiteral("MAX BEÍRHATÓ ÖSSZEG:");

// Characters of the recording printer's fixed metric at a size: each is half an em wide.
double widthOf(int characters, double points) { return characters * RecordingPrinterBackend::charWidthMm(points); }

}  // namespace

// --- The rules themselves ------------------------------------------------------------------------

TEST(WordLayout, CapitalisesOnlyTheFirstCharacterAccentedOnesToo)
{
    // A letter after the hyphen stays small, because the two parts form one word. Empty text has
    // no first character and must come back empty.
    EXPECT_EQ(wordlayout::capitalised(QStringLiteral("ötszáz")), QStringLiteral("Ötszáz"));
    EXPECT_EQ(wordlayout::capitalised(QStringLiteral("egyezer-ötszáz")), QStringLiteral("Egyezer-ötszáz"));
    EXPECT_EQ(wordlayout::capitalised(QStringLiteral("MAX")), QStringLiteral("MAX"));
    EXPECT_EQ(wordlayout::capitalised(QString()), QString());
}

TEST(WordLayout, ShortAmountIsCountedAsTheTextStands)
{
    EXPECT_TRUE(wordlayout::movesUp(QStringLiteral("999")));
    EXPECT_TRUE(wordlayout::movesUp(QString()));
    EXPECT_TRUE(wordlayout::movesUp(QStringLiteral("-5")));
    EXPECT_FALSE(wordlayout::movesUp(QStringLiteral("0999")));
    EXPECT_FALSE(wordlayout::movesUp(QStringLiteral(" 999")));
    EXPECT_FALSE(wordlayout::movesUp(QStringLiteral("1000")));
}

TEST(WordLayout, JoinsAtTheLimitItselfAndFramesWordsAndFigures)
{
    // The limit belongs to the joined side: exactly 45 mm still fits on a slip and exactly 55 mm
    // in the card's box, while a hundredth more splits the words.
    EXPECT_TRUE(wordlayout::joins(45.0f, wordlayout::SlipJoinLimitMm));
    EXPECT_FALSE(wordlayout::joins(45.01f, wordlayout::SlipJoinLimitMm));
    EXPECT_TRUE(wordlayout::joins(55.0f, wordlayout::CodBoxJoinLimitMm));
    EXPECT_FALSE(wordlayout::joins(55.01f, wordlayout::CodBoxJoinLimitMm));

    // By line 2, as the single prints do; by the join, as the batches and the card's box do.
    EXPECT_EQ(wordlayout::framedByLines(QStringLiteral("Ötszáz"), {}), (WordLines{QStringLiteral("*Ötszáz*"), {}}));
    EXPECT_EQ(wordlayout::framedByLines(QStringLiteral("Egyezer-"), QStringLiteral("ötszáz")),
              (WordLines{QStringLiteral("*Egyezer-"), QStringLiteral("ötszáz*")}));
    EXPECT_EQ(wordlayout::framedByJoin({}, QStringLiteral("ötszáz"), false),
              (WordLines{QStringLiteral("*"), QStringLiteral("ötszáz*")}));
    EXPECT_EQ(wordlayout::framedByJoin({}, {}, true), (WordLines{QStringLiteral("**"), {}}));
    EXPECT_EQ(wordlayout::framedFigures(QStringLiteral("1500")), QStringLiteral("***1500***"));
}

TEST(WordLayout, MeasuresLowerThenUpperInTheSettingsFontInMillimetres)
{
    auto backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer(backend);
    FixedText<25> font;
    font = QStringLiteral("Arial");
    // Measuring has a lasting effect on the printer: it stays in millimetres with this font and
    // size, which the next three checks read back. It must run before measuredWidth, whose result
    // depends on that state.
    wordlayout::setUpMeasuring(printer, font, 12);
    EXPECT_EQ(printer.scaleMode(), Printer::ScaleMillimetres);
    EXPECT_EQ(printer.fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(printer.fontSize(), 12.0);
    // Eight and six characters make 14; at 12 pt each is about 2.12 mm wide, so the sum is about
    // 29.6 mm.
    EXPECT_FLOAT_EQ(wordlayout::measuredWidth(printer, QStringLiteral("Egyezer-"), QStringLiteral("ötszáz")),
                    float(widthOf(14, 12)));

    // A font name never assigned and a size of 0 are both refused with an AppError, so a caller
    // has to be ready for measuring to throw. The window tests below show how each box handles
    // that.
    FixedText<25> none;
    EXPECT_THROW(wordlayout::setUpMeasuring(printer, font, 0), AppError);
    EXPECT_THROW(wordlayout::setUpMeasuring(printer, none, 10), AppError);
}

TEST(WordLayout, BatchFormCapitalisesOnlyAnUpperPartAndKeepsItInKozos)
{
    // The amount goes in through kozos().AzazOsszeg. The last field is what must stand in
    // kozos().AzazEzres afterwards: the capitalised upper part without an asterisk, or nothing
    // when the amount has no upper part.
    struct Case {
        qint32 amount;
        qint16 points;
        WordLines lines;
        QString upperInKozos;
    };
    // Without an upper part the words keep their small first letter: 500 gives "*ötszáz*", where
    // the yellow slip shows "Ötszáz". The last case fits on one line because 29 characters at 8 pt
    // are about 40.9 mm, under the 45 mm limit.
    const std::vector<Case> cases = {
        {500, 10, {QStringLiteral("*ötszáz*"), {}}, {}},
        {1500, 10, {QStringLiteral("*Egyezer-ötszáz*"), {}}, QStringLiteral("Egyezer-")},
        // 57 characters are 100 mm at 10 pt: two lines.
        {9345678, 10, {QStringLiteral("*Kilencmillióháromszáznegyvenötezer-"), QStringLiteral("hatszázhetvennyolc*")},
         QStringLiteral("Kilencmillióháromszáznegyvenötezer-")},
        // 25 small letters are 48.5 mm at 11 pt: the words of an amount below 1,000 on line 2.
        {999, 11, {QStringLiteral("*"), QStringLiteral("kilencszázkilencvenkilenc*")}, {}},
        {10000000, 8, {QStringLiteral("*") + Max + QStringLiteral("9.999.999*"), {}}, Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The shared state is reset for each case, so that an upper part left by the case before
        // cannot pass for this one's result.
        resetKozos();
        auto backend = std::make_shared<RecordingPrinterBackend>();
        Printer printer(backend);
        FixedText<25> font;
        font = QStringLiteral("Arial");
        kozos().AzazOsszeg = c.amount;
        EXPECT_EQ(wordlayout::batchWordLines(printer, font, c.points, wordlayout::SlipJoinLimitMm), c.lines);
        EXPECT_EQ(kozos().AzazEzres, c.upperInKozos);
        // The input amount must survive the layout, even when the words show the limit in its
        // place.
        EXPECT_EQ(kozos().AzazOsszeg, c.amount);
    }
    resetKozos();
}

// --- The yellow slip's amount box ----------------------------------------------------------------

namespace {

// The numbers in the control names do not follow the order on paper: txtSzoveg21 holds the first
// line of words and txtSzoveg11 the second.
struct SlipBox {
    QString line1, line2, figures;
};

// Reading the box also checks its second copy, so every test that calls this verifies that
// txtSzoveg22 follows txtSzoveg21 and txtSzoveg12 follows txtSzoveg11.
SlipBox slipBox(FrmLorvanta& w)
{
    EXPECT_EQ(w.text(QStringLiteral("txtSzoveg22")), w.text(QStringLiteral("txtSzoveg21")));
    EXPECT_EQ(w.text(QStringLiteral("txtSzoveg12")), w.text(QStringLiteral("txtSzoveg11")));
    return {w.text(QStringLiteral("txtSzoveg21")), w.text(QStringLiteral("txtSzoveg11")),
            w.text(QStringLiteral("lbOsszeg"))};
}

}  // namespace

TEST(YellowSlipAmountBox, LaysTheWordsOutAndMirrorsThem)
{
    struct Case {
        QString typed;
        QString line1;
        QString line2;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("500"), QStringLiteral("Ötszáz"), {}},
        {QStringLiteral("999"), QStringLiteral("Kilencszázkilencvenkilenc"), {}},  // 25 characters: 44.1 mm
        {QStringLiteral("1500"), QStringLiteral("Egyezer-ötszáz"), {}},
        {QStringLiteral("0999"), {}, QStringLiteral("kilencszázkilencvenkilenc")},  // four characters: no move
        {QStringLiteral("12345678"), QStringLiteral("Tizenkettőmillióháromszáznegyvenötezer-"),
         QStringLiteral("hatszázhetvennyolc")},
        {QStringLiteral("123456789"), Max, QStringLiteral("99.999.999")},  // 30 characters: 52.9 mm
        {QString(), {}, {}},
        {QStringLiteral("0"), {}, {}},
        {QStringLiteral("abc"), {}, {}},
    };
    WindowFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // An amount with words is typed first. It makes the next text a real change, also for the
        // empty one, and leaves words behind that the cases without words must clear.
        f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("7"));
        f.w().setText(QStringLiteral("txOsszeg"), c.typed);
        const SlipBox box = slipBox(f.w());
        EXPECT_EQ(box.line1, c.line1);
        EXPECT_EQ(box.line2, c.line2);
        EXPECT_EQ(box.figures, c.typed);
    }
}

TEST(YellowSlipAmountBox, MeasuresInTheSettingsTextFontAndLeavesThePrinterAloneWithoutWords)
{
    Beallitas settings = slipSettings();
    // The blanks at the end must not reach the printer: the font name read back below is expected
    // without them.
    settings.BetuTipus2 = QStringLiteral("Times New Roman   ");
    settings.BetuMeret2 = 8;  // 30 characters at 8 pt are 42.3 mm
    WindowFixture f(settings);

    f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("0"));
    // An amount without words ends before any measuring, so the printer keeps the scale it started
    // with.
    EXPECT_EQ(f.printer->scaleMode(), Printer::ScaleTwips);

    f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("123456789"));
    // At 10 pt the same 30 characters take two lines, as the test above shows. Here they join,
    // which proves that the size comes from the settings.
    EXPECT_EQ(slipBox(f.w()).line1, Max + QStringLiteral("99.999.999"));
    EXPECT_EQ(slipBox(f.w()).line2, QString());
    EXPECT_EQ(f.printer->scaleMode(), Printer::ScaleMillimetres);
    EXPECT_EQ(f.printer->fontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.printer->fontSize(), 8.0);
    EXPECT_EQ(kozos().Beall.BetuMeret2, 8);
}

TEST(YellowSlipAmountBox, ChoosingFromTheListRunsTheSameStepsAndTypingALineChangesItsCopy)
{
    WindowFixture f;
    QComboBox* amount = f.w().comboBox(QStringLiteral("txOsszeg"));
    amount->addItems({QStringLiteral("2345"), QStringLiteral("500")});
    amount->setCurrentIndex(0);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test emits it
    // itself to run the handler of a click.
    Q_EMIT amount->activated(0);
    EXPECT_EQ(slipBox(f.w()).line1, QStringLiteral("Kettőezer-"));  // 28 characters: 49.4 mm
    EXPECT_EQ(slipBox(f.w()).line2, QStringLiteral("háromszáznegyvenöt"));

    // Each line passes its text on to its own copy when edited by hand, without the words being
    // worked out again.
    f.w().setText(QStringLiteral("txtSzoveg21"), QStringLiteral("kézzel"));
    EXPECT_EQ(f.w().text(QStringLiteral("txtSzoveg22")), QStringLiteral("kézzel"));
    f.w().setText(QStringLiteral("txtSzoveg11"), QStringLiteral("írva"));
    EXPECT_EQ(f.w().text(QStringLiteral("txtSzoveg12")), QStringLiteral("írva"));

    Q_EMIT amount->activated(0);  // the entry already shown: the same words again
    // The hand-typed texts are gone from both lines and, through the checks in slipBox, from both
    // copies: choosing an entry lays the words out afresh even if the amount did not change.
    EXPECT_EQ(slipBox(f.w()).line1, QStringLiteral("Kettőezer-"));
    EXPECT_EQ(slipBox(f.w()).line2, QStringLiteral("háromszáznegyvenöt"));
}

TEST(YellowSlipAmountBox, AFailureAtMeasuringKeepsWhatWasSetAndTheWindowGoesOn)
{
    struct Case {
        const char* what;
        qint16 size;
        bool printerInstalled;
    };
    // Two ways to make measuring fail: a font size that is refused and a printer list that is
    // empty.
    for (const Case& c : {Case{"zero font size", 0, true}, Case{"no printer installed", 10, false}}) {
        SCOPED_TRACE(c.what);
        Beallitas settings = slipSettings();
        settings.BetuMeret2 = c.size;
        WindowFixture f(settings);
        // The printers are taken away after the window was built, so it is the measuring that
        // meets the missing printer and not the start of the window.
        if (!c.printerInstalled)
            f.backend->setPrinters({});
        f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("1500"));
        const SlipBox box = slipBox(f.w());
        EXPECT_EQ(box.line1, QStringLiteral("Egyezer-"));
        EXPECT_EQ(box.line2, QStringLiteral("ötszáz"));
        EXPECT_EQ(box.figures, QStringLiteral("1500"));
    }
}

// --- The money order's amount box ----------------------------------------------------------------

namespace {

const QStringList MoneyOrderControls{QStringLiteral("RtxOsszeg"),    QStringLiteral("RtxtSzoveg21"),
                                     QStringLiteral("RtxtSzoveg11"), QStringLiteral("RtxtSzoveg12"),
                                     QStringLiteral("RtxtSzoveg22"), QStringLiteral("RlbOsszeg"),
                                     QStringLiteral("lbOsszeg2")};

// The order is first line, second line of one copy, then first line, second line of the other,
// then the two labels. The pairs differ from the yellow slip's: here RtxtSzoveg12 repeats
// RtxtSzoveg21, and RtxtSzoveg22 repeats RtxtSzoveg11.
QStringList moneyOrderBox(FrmLorvanta& w)
{
    QStringList texts;
    for (const char* name : {"RtxtSzoveg21", "RtxtSzoveg11", "RtxtSzoveg12", "RtxtSzoveg22", "RlbOsszeg", "lbOsszeg2"})
        texts.append(w.text(QLatin1String(name)));
    return texts;
}

}  // namespace

TEST(MoneyOrderAmountBox, WritesBothCopiesAndBothLabels)
{
    struct Case {
        QString typed;
        QStringList shown;  // 21, 11, 12, 22, RlbOsszeg, lbOsszeg2
    };
    const QString mo = QStringLiteral("MAX BEÍRHATÓ ÖSSZEG:");
    // This box takes at most seven characters, the sign included, so "-1234567" is over the limit
    // although its digits are not. The labels still show what was typed, while the words show the
    // limit.
    const std::vector<Case> cases = {
        {QStringLiteral("500"), {QStringLiteral("Ötszáz"), {}, QStringLiteral("Ötszáz"), {}, QStringLiteral("500"),
                                 QStringLiteral("500")}},
        {QStringLiteral("1500"), {QStringLiteral("Egyezer-ötszáz"), {}, QStringLiteral("Egyezer-ötszáz"), {},
                                  QStringLiteral("1500"), QStringLiteral("1500")}},
        {QStringLiteral("9345678"),
         {QStringLiteral("Kilencmillióháromszáznegyvenötezer-"), QStringLiteral("hatszázhetvennyolc"),
          QStringLiteral("Kilencmillióháromszáznegyvenötezer-"), QStringLiteral("hatszázhetvennyolc"),
          QStringLiteral("9345678"), QStringLiteral("9345678")}},
        {QStringLiteral("10000000"), {mo, QStringLiteral("9.999.999"), mo, QStringLiteral("9.999.999"),
                                      QStringLiteral("10000000"), QStringLiteral("10000000")}},
        {QStringLiteral("-1234567"), {mo, QStringLiteral("9.999.999"), mo, QStringLiteral("9.999.999"),
                                      QStringLiteral("-1234567"), QStringLiteral("-1234567")}},
    };
    WindowFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        f.w().setText(QStringLiteral("RtxOsszeg"), c.typed);
        EXPECT_EQ(moneyOrderBox(f.w()), c.shown);
    }

    // No words: the labels show the text, line 2 keeps the words of a four-character text.
    f.w().setText(QStringLiteral("RtxOsszeg"), QStringLiteral("0012"));
    const QStringList shown = moneyOrderBox(f.w());
    EXPECT_EQ(shown[0], QString());
    // The value is 12, but the leading zeros make the text four characters long, so the words are
    // neither moved up nor capitalised.
    EXPECT_EQ(shown[1], QStringLiteral("tizenkettő"));
    EXPECT_EQ(shown[4], QStringLiteral("0012"));
    EXPECT_EQ(shown[5], QStringLiteral("0012"));
}

TEST(MoneyOrderAmountBox, ChangeSkipsAFailingMeasureAndJoinsWhileTheClickStops)
{
    WindowFixture f;
    f.backend->setPrinters({});

    f.w().setText(QStringLiteral("RtxOsszeg"), QStringLiteral("9345678"));
    EXPECT_EQ(moneyOrderBox(f.w())[0], QStringLiteral("Kilencmillióháromszáznegyvenötezer-hatszázhetvennyolc"));
    EXPECT_EQ(moneyOrderBox(f.w())[1], QString());

    QComboBox* amount = f.w().comboBox(QStringLiteral("RtxOsszeg"));
    // With signals blocked the new text does not run the typing handler, so the results below come
    // from the click alone.
    amount->blockSignals(true);
    amount->setEditText(QStringLiteral("1500"));
    amount->blockSignals(false);
    Q_EMIT amount->activated(0);
    const QStringList shown = moneyOrderBox(f.w());
    // The click writes the first copy and the label RlbOsszeg before it measures, then stops at
    // the failure. The second copy is written after that point and keeps the words of the earlier
    // amount.
    EXPECT_EQ(shown[0], QStringLiteral("Egyezer-"));
    EXPECT_EQ(shown[1], QStringLiteral("ötszáz"));
    EXPECT_EQ(shown[4], QStringLiteral("1500"));
    EXPECT_EQ(shown[2], QStringLiteral("Kilencmillióháromszáznegyvenötezer-hatszázhetvennyolc"));  // kept
}

// --- The cash-on-delivery card's amount box ------------------------------------------------------

TEST(CashOnDeliveryAmountBox, FramesTheWordsInItsLabelsJoinedUpTo55Millimetres)
{
    struct Case {
        QString typed;
        QString line1;
        QString line2;
        qint32 amount;
    };
    // The amount is rounded to a whole number with halves going to the even neighbour, so 2.5
    // gives 2 and 3.5 gives 4. Text without a number counts as 0 and leaves the empty frame. Above
    // the limit the words are replaced, but the shared amount keeps the typed value.
    const std::vector<Case> cases = {
        {QStringLiteral("500"), QStringLiteral("*ötszáz*"), {}, 500},
        {QStringLiteral("1500"), QStringLiteral("*Egyezer-ötszáz*"), {}, 1500},
        {QString(), QStringLiteral("**"), {}, 0},
        {QStringLiteral("abc"), QStringLiteral("**"), {}, 0},
        {QStringLiteral("2.5"), QStringLiteral("*kettő*"), {}, 2},
        {QStringLiteral("3.5"), QStringLiteral("*négy*"), {}, 4},
        // 28 + 18 characters are 81 mm at 10 pt.
        {QStringLiteral("2345678"), QStringLiteral("*Kettőmillióháromszáznegyvenötezer-"),
         QStringLiteral("hatszázhetvennyolc*"), 2345678},
        // 28 characters are 49.4 mm: one line, where a slip takes two.
        {QStringLiteral("2345"), QStringLiteral("*Kettőezer-háromszáznegyvenöt*"), {}, 2345},
        // 29 characters are 51.2 mm.
        {QStringLiteral("123456789"), QStringLiteral("*") + Max + QStringLiteral("9.999.999*"), {}, 123456789},
    };
    WindowFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        f.w().setText(QStringLiteral("txUosszeg"), QStringLiteral("7"));
        f.w().setText(QStringLiteral("txUosszeg"), c.typed);
        EXPECT_EQ(f.w().text(QStringLiteral("lbosszegBetuvel1")), c.line1);
        EXPECT_EQ(f.w().text(QStringLiteral("lbosszegBetuvel2")), c.line2);
        EXPECT_EQ(f.w().text(QStringLiteral("lbUosszeg")), c.typed);
        EXPECT_EQ(kozos().AzazOsszeg, c.amount);
    }

    // Beyond 32 bits nothing changes.
    f.w().setText(QStringLiteral("txUosszeg"), QStringLiteral("1500"));
    // The value does not fit a qint32, whose largest value is 2147483647. The label, the words and
    // the shared state must all still belong to 1500, so the range has to be checked before
    // anything is written.
    f.w().setText(QStringLiteral("txUosszeg"), QStringLiteral("99999999999"));
    EXPECT_EQ(f.w().text(QStringLiteral("lbUosszeg")), QStringLiteral("1500"));
    EXPECT_EQ(f.w().text(QStringLiteral("lbosszegBetuvel1")), QStringLiteral("*Egyezer-ötszáz*"));
    EXPECT_EQ(kozos().AzazOsszeg, 1500);
    EXPECT_EQ(kozos().AzazEzres, QStringLiteral("Egyezer-"));
}

// Blanks and tabs at either end go, and so do those between two digits. A gap next to a letter
// stays, so "10 000 Ft" becomes "10000 Ft".
TEST(WordLayout, FiguresPrintAsTheNumberTheyMeanWithoutAGap)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("12 345"), QStringLiteral("12345")},
        {QStringLiteral(" 1 234\t567 "), QStringLiteral("1234567")},
        {QStringLiteral("12  345"), QStringLiteral("12345")},
        {QStringLiteral("1500"), QStringLiteral("1500")},
        {QStringLiteral("10 000 Ft"), QStringLiteral("10000 Ft")},  // only the gaps between digits close
        {QStringLiteral("kb. 5 000"), QStringLiteral("kb. 5000")},
        {QString(), QString()},
    };
    for (const auto& [typed, printed] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(wordlayout::amountFigures(typed), printed);
    }
    // The frame is put around the cleaned figures, so a caller can pass the typed text as it is.
    EXPECT_EQ(wordlayout::framedFigures(QStringLiteral(" 12 345")), QStringLiteral("***12345***"));
}
