// The about box: its texts, its buttons, the links and their colours.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <functional>

#include "common/scripteddialogs.h"
#include "common/shell.h"
#include "mainwindow/frmabout.h"

namespace lorvanta::test {
namespace {

// Holds one about box with scripted message boxes and a recording shell. The member order matters:
// members are built top down and destroyed bottom up, so the dialogs and the shell scope exist
// before the box and outlive it.
class AboutBox : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    RecordingShell fake;
    ScopedShell scoped{fake};
    FrmAbout about{dialogs};

    // Finds a label by its object name. An unknown name gives null and the tests dereference the
    // result directly, so a name must match the form's exactly, parentheses included as in
    // "Label3(0)".
    QLabel* label(const char* name) const { return about.findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const { return about.findChild<QPushButton*>(QLatin1String(name)); }
    // Reads the palette's WindowText, the role a QLabel draws plain text with, so a link has to be
    // coloured through its palette for these tests to see it.
    QColor colour(const char* link) const { return label(link)->palette().color(QPalette::WindowText); }

    // Hands the widget a move event directly, with no button held. sendEvent returns after the
    // handler has run, so the colours can be checked on the next line, wherever the real pointer
    // is.
    void moveOver(QWidget* widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
};

TEST_F(AboutBox, LoadingShowsTitleVersionAndContactTexts)
{
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Lorvanta Program Névjegy"));
    EXPECT_EQ(label("lblTitle")->text(), "Lorvanta program ");
    EXPECT_EQ(label("lblVersion")->text(),
              FrmAbout::versionText(LORVANTA_VERSION_MAJOR, LORVANTA_VERSION_MINOR, LORVANTA_VERSION_PATCH));
    EXPECT_FALSE(label("Label5")->text().isEmpty());
    EXPECT_FALSE(label("lblDescription")->text().isEmpty());
    EXPECT_FALSE(label("lblDescription")->toolTip().isEmpty());
    const std::pair<const char*, const char*> captions[] = {
        {"Label3(0)", "Honlap:"}, {"Label3(1)", "E-mail:"}, {"Label3(2)", "E-mail:"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(label(name)->text(), QLatin1String(caption)) << name;
    EXPECT_EQ(label("Label2")->text(), FrmAbout::WebAddress);
    EXPECT_EQ(label("Label1")->text(), FrmAbout::MailAddress);
    EXPECT_EQ(label("Label4")->text(), FrmAbout::SecondMailAddress);
    EXPECT_EQ(button("cmdOK")->text(), "OK");
    EXPECT_TRUE(button("cmdOK")->isDefault());
    EXPECT_EQ(button("cmdSysInfo")->text(), "&System Info...");
}

TEST_F(AboutBox, TheVersionIsWrittenWithoutLeadingZeros)
{
    EXPECT_EQ(FrmAbout::versionText(3, 0, 12), QStringLiteral("Verzió: 3.0.12"));
    EXPECT_EQ(FrmAbout::versionText(10, 2, 0), QStringLiteral("Verzió: 10.2.0"));
}

TEST_F(AboutBox, OkEnterAndEscClose)
{
    const std::function<void()> closers[] = {
        [&] { QTest::keyClick(&about, Qt::Key_Escape); },
        [&] { QTest::keyClick(&about, Qt::Key_Return); },
        [&] { QTest::keyClick(&about, Qt::Key_Enter); },
        [&] { button("cmdOK")->click(); },
    };
    // One box goes through four rounds. It is shown again in each, since every closer is expected
    // to hide it.
    for (const auto& close : closers) {
        about.show();
        ASSERT_TRUE(about.isVisible());
        close();
        EXPECT_FALSE(about.isVisible());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// There is no registry here: the system-information button says so and starts nothing.
TEST_F(AboutBox, SystemInfoIsUnavailableWithoutTheRegistry)
{
    // The value starts non-empty so that the check below can tell a failed lookup that clears it
    // from one that leaves it alone.
    QString value = QStringLiteral("régi");
    EXPECT_FALSE(FrmAbout::GetKeyValue(FrmAbout::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                       QStringLiteral("PATH"), value));
    EXPECT_TRUE(value.isEmpty());

    button("cmdSysInfo")->click();

    EXPECT_TRUE(fake.startedPrograms().isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& message = dialogs.messages().front();
    EXPECT_EQ(message.text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(message.buttons, MsgButtons::Ok);
    EXPECT_EQ(message.icon, MsgIcon::None);
    EXPECT_EQ(message.title, "Lorvanta Program");
}

TEST_F(AboutBox, TheBrowserGetsTheWebSchemeOnlyWhenTheAddressLacksIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"www.pelda.hu", "http://www.pelda.hu"},
        {"HTTP://WWW.PELDA.HU", "HTTP://WWW.PELDA.HU"},
        {"https://pelda.hu", "https://pelda.hu"},
    };
    for (const auto& [address, opened] : cases) {
        EXPECT_TRUE(FrmAbout::OpenBrowser(QLatin1String(address)));
        EXPECT_EQ(fake.openedAddresses().last(), QLatin1String(opened));
    }
    EXPECT_TRUE(FrmAbout::OpenMail(QStringLiteral("mailto:a@pelda.hu")));
    EXPECT_EQ(fake.openedAddresses().last(), "mailto:a@pelda.hu");

    // From here the shell reports failure, and both functions have to pass that result on to their
    // caller.
    fake.setResult(false);
    EXPECT_FALSE(FrmAbout::OpenBrowser(QStringLiteral("www.pelda.hu")));
    EXPECT_FALSE(FrmAbout::OpenMail(QStringLiteral("mailto:a@pelda.hu")));
}

TEST_F(AboutBox, ClickingALinkHandsItsAddressToTheDesktop)
{
    about.show();
    QTest::mouseClick(label("Label2"), Qt::LeftButton);
    QTest::mouseClick(label("Label1"), Qt::LeftButton);
    QTest::mouseClick(label("Label4"), Qt::LeftButton);
    // Compares the whole list, so the order of the clicks counts and an extra opening fails the
    // test too.
    EXPECT_EQ(fake.openedAddresses(), QStringList({QStringLiteral("http://") + FrmAbout::WebAddress,
                                                   QStringLiteral("mailto:") + FrmAbout::MailAddress,
                                                   QStringLiteral("mailto:") + FrmAbout::SecondMailAddress}));
}

// A link turns red under the mouse; the window's free surface turns every link blue.
TEST_F(AboutBox, HoverColours)
{
    about.show();
    // The two mail links start at blue 128 and the web link at blue 192. Leaving for the window's
    // surface sets all three to 192, so the mail links do not go back to their first colour.
    const QColor darkBlue(0, 0, 128);
    const QColor blue(0, 0, 192);
    const QColor red(255, 0, 0);
    EXPECT_EQ(colour("Label1"), darkBlue);
    EXPECT_EQ(colour("Label4"), darkBlue);
    EXPECT_EQ(colour("Label2"), blue);

    moveOver(label("Label1"), {2, 2});
    moveOver(label("Label2"), {2, 2});
    // Label1 stays red while the mouse is over Label2: reaching one link does not reset another.
    EXPECT_EQ(colour("Label1"), red);
    EXPECT_EQ(colour("Label2"), red);
    EXPECT_EQ(colour("Label4"), darkBlue);

    moveOver(label("lblTitle"), {2, 2});
    EXPECT_EQ(colour("Label1"), red) << "another label is not the free surface";

    moveOver(&about, {1, 1});
    for (const char* link : {"Label1", "Label2", "Label4"})
        EXPECT_EQ(colour(link), blue) << link;
}

}  // namespace
}  // namespace lorvanta::test
