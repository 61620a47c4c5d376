// Captions shown whole: each caption's text fits the room its label has, the payer list's address
// column shows every address whole, and the settings dialog goes back to its size when a frame hides.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "database/frmosszegek.h"
#include "mainwindow_support.h"
#include "print/envelopes/kep_browse.h"
#include "settings/frmsetup.h"

namespace lorvanta::test {
namespace {

void expectWhole(const QWidget* window, const char* name, const char* caption)
{
    SCOPED_TRACE(name);
    const auto* label = window->findChild<QLabel*>(QLatin1String(name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(caption));
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_GE(label->contentsRect().width(), needed) << "needs " << needed << " px";
    EXPECT_TRUE(label->isVisibleTo(window));
}

TEST(CaptionsWhole, TheAmountsDialog)
{
    MainWindowFixture f;
    auto window = f.openShown();
    FrmOsszegek dialog(*window, f.dialogs);
    dialog.show();
    QApplication::processEvents();
    const char* const captions[][2] = {{"Label1(0)", "Feladó neve:"},
                                       {"Label1(1)", "Feladó címe:"},
                                       {"Label1(2)", "Eddig felvett összegek:"},
                                       {"Label1(3)", "Új összeg:"}};
    for (const auto& caption : captions)
        expectWhole(&dialog, caption[0], caption[1]);
    EXPECT_GE(dialog.width(), 399);
    EXPECT_GE(dialog.height(), 399);
}

TEST(CaptionsWhole, ThePictureBrowsersSearch)
{
    MainWindowFixture f;
    KepBrowse browser(f.dialogs);
    browser.show();
    QApplication::processEvents();
    expectWhole(&browser, "Label2", "Keresés szűkítése:");
    const QWidget* search = browser.findChild<QWidget*>(QStringLiteral("Text1"));
    const QWidget* preview = browser.findChild<QWidget*>(QStringLiteral("Check1"));
    const QLabel* caption = browser.findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_LE(caption->geometry().right(), search->geometry().left());
    EXPECT_LE(search->geometry().right(), preview->geometry().left());
}

// The print panel's options whole, in the usual font and in a larger one, on the screens the program is
// made for (1024 x 768 and up): the panel widens and the payer list gives up the room.
TEST(CaptionsWhole, ThePrintPanelsOptionsInALargerFont)
{
    ASSERT_GE(QApplication::primaryScreen()->availableGeometry().width(), 1024) << "runs on the screens of its own";
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(scale);
        const ApplicationFont font(scale);
        MainWindowFixture f;
        auto window = f.openShown();
        QApplication::processEvents();
        for (const char* name : {"opPrinter(0)", "opPrinter(1)", "OpOrientacioAllo", "OpOrientacioFekvo"}) {
            const QWidget* option = window->control(QLatin1String(name));
            EXPECT_GE(option->width(), option->sizeHint().width()) << name;
        }
        EXPECT_GE(window->control(QStringLiteral("Frame1"))->width(), 350);
    }
}

// The longest addresses a record can hold, in wide letters, beside a short one.
TEST(CaptionsWhole, ThePayerListsAddressColumn)
{
    MainWindowFixture f;
    writePayers({{.name = QStringLiteral("Kiss Anna"), .town = QStringLiteral("Pécs"),
                  .street = QStringLiteral("Fő u. 1."), .postcode = QStringLiteral("7621")},
                 {.name = QStringLiteral("Wágner Mária"), .town = QString(40, u'W'), .street = QString(45, u'M'),
                  .postcode = QStringLiteral("9999")},
                 {.name = QStringLiteral("Öveges Ödön"), .town = QStringLiteral("Hódmezővásárhely-Kutasipuszta"),
                  .street = QStringLiteral("Szentháromság tér 123/B. IV. emelet 12."), .postcode = QStringLiteral("6800")}});
    auto window = f.openShown();
    QApplication::processEvents();
    ListView* list = window->listView(QStringLiteral("ListView1"));
    ASSERT_EQ(list->count(), 3);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        const QString address = list->text(row, 1).trimmed();
        SCOPED_TRACE(address.toStdString());
        EXPECT_GT(list->columnWidth(1), metrics.horizontalAdvance(address));
    }
}

// Showing a hidden frame widens the dialog, which stays on the screen; hiding the frame again gives the
// dialog back its size.
TEST(CaptionsWhole, TheSettingsDialogGoesBackToItsSizeWhenAFrameHides)
{
    MainWindowFixture f;
    FrmSetup dialog(*f.printer, f.dialogs);
    dialog.show();
    QApplication::processEvents();
    const struct {
        const char* button;
        const char* frame;
        int tab;
    } toggles[] = {{"cmdKTerti", "frameKTerti", 1}, {"cmdKeretMegjelenites", "Frame5", 2}, {"Command4", "Frame7", 5}};
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.button);
        dialog.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(toggle.tab);
        QApplication::processEvents();
        const QSize before = dialog.size();
        auto* button = dialog.findChild<QPushButton*>(QLatin1String(toggle.button));
        ASSERT_NE(button, nullptr);
        button->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialog.findChild<QWidget*>(QLatin1String(toggle.frame))->isVisible());
        const QRect area = dialog.screen()->availableGeometry();
        if (dialog.frameGeometry().width() <= area.width()) {  // the dialog stays on the screen
            EXPECT_TRUE(area.contains(dialog.frameGeometry()));
        }
        button->click();
        QApplication::processEvents();
        EXPECT_FALSE(dialog.findChild<QWidget*>(QLatin1String(toggle.frame))->isVisible());
        EXPECT_EQ(dialog.size(), before);
    }
}

}  // namespace
}  // namespace lorvanta::test
