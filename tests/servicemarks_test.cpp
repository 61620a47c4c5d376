// Service marks, the declared value, the official receipt's options and barcode line, the payer
// identifier as payment title and the copies on the yellow slip's stub.

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>

#include "common/controls.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// Joins the window fixture to a gtest fixture, so that the tests can call open() and openShown()
// directly.
class ServiceMarks : public ::testing::Test, public MainWindowFixture {};

// The test walks this table both to tick the boxes and to collect the marks shown. A mark missing
// from it could appear wrongly without being noticed, so a new box with a mark belongs here too.
const std::pair<const char*, const char*> BoxesAndMarks[] = {
    {"chkSK", "lbX(0)"},       {"chkPRI", "lbX(1)"},    {"chkPL", "lbX(2)"},   {"chkLEGI", "lbX(3)"},
    {"chk5", "lbX(4)"},        {"chk6", "lbX(5)"},      {"chkTPri", "lbX(6)"}, {"chkTSk", "lbX(7)"},
    {"chkTUv", "lbX(8)"},      {"chkLevel", "lbX(9)"},  {"chkKCsomag", "lbX(10)"}, {"chkUtanvetR", "lbUtXR"},
    {"chkUtanvetEL", "lbUtXEL"},
};

// Each box shows its own mark while ticked and touches no other mark.
TEST_F(ServiceMarks, EveryServiceBoxShowsOnlyItsOwnMarkWhileTicked)
{
    auto window = open();
    // Uses isHidden(), the control's own flag. isVisible() would be false for every mark, because
    // a child of a window that is not shown is never visible.
    const auto shownMarks = [&] {
        QStringList shown;
        for (const auto& [box, mark] : BoxesAndMarks)
            if (!window->control(QLatin1String(mark))->isHidden())
                shown << QLatin1String(mark);
        return shown;
    };
    ASSERT_EQ(shownMarks(), QStringList());
    for (const auto& [box, mark] : BoxesAndMarks) {
        SCOPED_TRACE(box);
        window->setValue(QLatin1String(box), 1);
        EXPECT_EQ(shownMarks(), QStringList{QLatin1String(mark)});
        EXPECT_EQ(window->value(QLatin1String(box)), 1);
        window->setValue(QLatin1String(box), 0);
        EXPECT_EQ(shownMarks(), QStringList());
    }
}

TEST_F(ServiceMarks, DeclaredValueShowsItsBoxAndCurrencyAndKeepsTheText)
{
    // Focus can be checked only in a shown and active window with the box's tab in front, hence
    // the steps before the box is ticked.
    auto window = openShown();
    window->tabs()->setCurrentIndex(2);
    QApplication::setActiveWindow(window.get());
    window->setText("txErtek", QStringLiteral("50000"));

    window->setValue("chkErtek", 1);
    EXPECT_FALSE(window->control("txErtek")->isHidden());
    EXPECT_FALSE(window->control("lbFt(0)")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), window->control("txErtek"));

    window->setValue("chkErtek", 0);
    EXPECT_TRUE(window->control("txErtek")->isHidden());
    EXPECT_TRUE(window->control("lbFt(0)")->isHidden());
    // Unticking hides the box without clearing it, so the amount is there again when the box is
    // ticked once more.
    EXPECT_EQ(window->text("txErtek"), "50000");
}

// The focus cannot go to a box of a window not yet shown: the values are set all the same.
TEST_F(ServiceMarks, FocusMovesThatCannotHappenLeaveTheValuesSet)
{
    auto window = open();
    window->setValue("chkErtek", 1);
    EXPECT_FALSE(window->control("txErtek")->isHidden());
    window->setValue("chkVisszaCimPrint(2)", 1);
    // Typed between ticking and unticking, so that the empty text at the end proves the clearing
    // ran although no focus could move.
    window->setText("txtIratFelado(0)", QStringLiteral("kézzel"));
    window->setValue("chkVisszaCimPrint(2)", 0);
    EXPECT_EQ(window->text("txtIratFelado(0)"), "");
}

TEST_F(ServiceMarks, SenderSameAsReturnAddressCopiesItOrEmptiesTheSenderLines)
{
    auto window = open();
    // The blank after "Hivatal" must survive: the lines are copied as they are, untrimmed.
    const QString address[] = {QStringLiteral("Hivatal "), QStringLiteral("7621 Fő tér 1."), QStringLiteral("II. em.")};
    const QString senders[] = {"txtIratFelado(0)", "txtIratFelado(1)", "txtIratFelado(2)"};
    const auto typeSenders = [&] {
        for (const QString& sender : senders)
            window->setText(sender, QStringLiteral("kézzel"));
    };
    window->setText("lbIratFeladoNev", address[0]);
    window->setText("lbIratFeladoCim1", address[1]);
    window->setText("lbIratFeladoCim2", address[2]);

    // Hand-typed text goes in before each change of the box. A copy or a clearing that did not run
    // would leave "kézzel" behind.
    typeSenders();
    window->setValue("chkVisszaCimPrint(2)", 1);
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(window->text(senders[line]), address[line]) << line;

    typeSenders();
    window->setValue("chkVisszaCimPrint(2)", 0);
    for (const QString& sender : senders)
        EXPECT_EQ(window->text(sender), "") << sender.toStdString();

    // The other two options are only read when printing and saving.
    typeSenders();
    for (const char* option : {"chkVisszaCimPrint(0)", "chkVisszaCimPrint(1)"}) {
        // 1 - value turns the option over from whatever state it was loaded in; setting the value
        // it already has would run nothing and prove nothing.
        window->setValue(QLatin1String(option), 1 - window->value(QLatin1String(option)));
        for (const QString& sender : senders)
            EXPECT_EQ(window->text(sender), QString::fromUtf8("kézzel")) << option;
    }
}

TEST_F(ServiceMarks, BarcodeLineShowsTheDocumentNumberWithoutBlanksWhileTicked)
{
    auto window = open();
    const auto barcode = [&] { return window->text("lbVkod"); };
    const auto barcodeHidden = [&] { return window->control("lbVkod")->isHidden(); };

    window->setValue("chkVkod", 1);  // no number yet
    EXPECT_FALSE(barcodeHidden());
    EXPECT_EQ(barcode(), "");

    // Only the blanks at the ends go: "  12/2024 B " becomes "12/2024 B", with the inner blank
    // kept.
    window->setText("txtIratSzama", QStringLiteral("  12/2024 B "));
    EXPECT_EQ(barcode(), "12/2024 B");

    window->setValue("chkVkod", 0);
    EXPECT_TRUE(barcodeHidden());
    window->setText("txtIratSzama", QStringLiteral("99/2025"));
    EXPECT_EQ(barcode(), "12/2024 B");  // the hidden line keeps the old number

    // Ticking reads the number afresh, so the change made while the line was hidden shows up now.
    window->setValue("chkVkod", 1);
    EXPECT_FALSE(barcodeHidden());
    EXPECT_EQ(barcode(), "99/2025");
}

TEST_F(ServiceMarks, PayerIdentifierBecomesTheSecondPaymentTitleWhileTicked)
{
    // The window reads its settings when it opens, so they are written first. The stored -1 shows
    // as 1 in the box.
    Beallitas settings;
    settings.BefizAzonMasolasa = -1;
    writeSettings(settings);
    auto window = open();
    // The box must start ticked, or setting it to 0 below would be no change and would clear
    // nothing.
    ASSERT_EQ(window->value("chkBefAzonMasolasa"), 1);
    window->setText("txBefizAzonosito", QStringLiteral(" AZ-77"));
    QComboBox* titles = window->comboBox("txtJogcim2");
    controls::addItems(titles, {QStringLiteral("Tagdíj"), QStringLiteral("Bérleti díj")});
    controls::setListIndex(titles, 1);

    window->setValue("chkBefAzonMasolasa", 0);
    EXPECT_EQ(window->text("txtJogcim2"), "");  // also the text chosen from the list

    // The identifier is copied with its leading blank.
    window->setValue("chkBefAzonMasolasa", 1);
    EXPECT_EQ(window->text("txtJogcim2"), " AZ-77");

    // Setting the value the box already has runs nothing.
    window->setText("txtJogcim2", QStringLiteral("kézzel"));
    window->setValue("chkBefAzonMasolasa", 1);
    EXPECT_EQ(window->text("txtJogcim2"), QString::fromUtf8("kézzel"));
}

TEST_F(ServiceMarks, StubCopiesFollowTheSlipsAddressBlanksIncluded)
{
    auto window = open();
    // The copies are names of boxes on the stub. Text is mirrored on every change, so emptying the
    // source must empty the copy as well, which the loop checks after the padded text.
    const std::pair<const char*, const char*> mirrors[] = {
        {"txCim1", "Text1(0)"}, {"txCim2", "Text1(2)"}, {"txIrszam", "Text1(3)"}};
    for (const auto& [box, copy] : mirrors) {
        SCOPED_TRACE(box);
        window->setText(QLatin1String(box), QStringLiteral(" Pécs  "));
        EXPECT_EQ(window->text(QLatin1String(copy)), QStringLiteral(" Pécs  "));
        window->setText(QLatin1String(box), QString());
        EXPECT_EQ(window->text(QLatin1String(copy)), "");
    }
    // Written after the loop has emptied all three sources, so a copy wired to the wrong source
    // would show "Győr".
    window->setText("txCim1", QStringLiteral("Győr"));
    EXPECT_EQ(window->text("Text1(2)"), "");  // each box has its own copy
    EXPECT_EQ(window->text("Text1(3)"), "");
}

}  // namespace
}  // namespace lorvanta::test
