// Every window of the program on the screen it opens on: wholly inside the available area, each control
// within reach (seen whole, scrolling where it lies on a page that scrolls), a dialog that grows or
// shrinks centred on its owner. ctest runs these tests on each screen size the program is made for.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

#include <functional>
#include <memory>

#include "common/controls.h"
#include "database/frmautbeolvas.h"
#include "database/frmfelvet.h"
#include "database/frmosszegek.h"
#include "mainwindow/frmabout.h"
#include "mainwindow_support.h"
#include "print/envelopes/kep_browse.h"
#include "settings/frmfjsetup.h"
#include "settings/frmsetup.h"
#include "settings/textlistdialogs.h"

namespace lorvanta::test {
namespace {

// The window with its frame (offscreen, the title bar the program allows for).
QRect framed(const QWidget* window)
{
    return QRect(window->frameGeometry().topLeft(), window->size() + controls::frameExtra(window));
}

std::string describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// Whether a control can be seen whole: each holder up to the window shows it whole, and where it lies on
// a scrolling page, the page's viewport is large enough for it to be scrolled into view.
bool withinReach(const QWidget* control, const QWidget* window)
{
    QRect shown = control->rect();
    for (const QWidget* holder = control; holder != window; holder = holder->parentWidget()) {
        const QWidget* parent = holder->parentWidget();
        if (!parent || !holder->rect().contains(shown))
            return false;
        const auto* area = qobject_cast<const QScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent && area->widget() == holder) {
            if (shown.width() > parent->width() || shown.height() > parent->height())
                return false;
            shown = QRect(QPoint(0, 0), shown.size());  // scrolled into view
        } else {
            shown.translate(holder->pos());
        }
    }
    return window->rect().contains(shown);
}

// Every control the user works with: buttons, boxes, lists and scroll bars.
bool usable(const QWidget* control, const QWidget* window)
{
    if (!control->isVisibleTo(window) || control->size().isEmpty()
        || control->objectName().startsWith(QLatin1String("qt_")))
        return false;
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLineEdit*>(control)
           || qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractSpinBox*>(control)
           || qobject_cast<const QAbstractSlider*>(control) || qobject_cast<const QAbstractItemView*>(control);
}

void expectWithinReach(QWidget* window, const std::string& where)
{
    SCOPED_TRACE(where);
    QApplication::processEvents();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(framed(window))) << describe(framed(window)) << " on " << describe(area);
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (usable(control, window)) {
            EXPECT_TRUE(withinReach(control, window))
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " \""
                << (qobject_cast<const QAbstractButton*>(control)
                        ? qobject_cast<const QAbstractButton*>(control)->text().toStdString()
                        : std::string())
                << "\"";
        }
    }
}

// Each page of each tab control, in turn.
void expectEveryPageWithinReach(QWidget* window, const std::string& name)
{
    expectWithinReach(window, name);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            expectWithinReach(window, name + " / " + tabs->tabText(tab).toStdString());
        }
    }
}

void expectCentredOn(const QWidget* dialog, const QWidget* owner)
{
    const QRect shown = framed(dialog);
    const QRect area = dialog->screen()->availableGeometry();
    const QPoint offset = shown.center() - framed(owner).center();
    // Centred, unless that would put part of it off the available area.
    const bool atAnEdge = shown.left() == area.left() || shown.right() == area.right()
                          || shown.top() == area.top() || shown.bottom() == area.bottom();
    if (!atAnEdge) {
        EXPECT_LE(std::abs(offset.x()), 1) << describe(shown);
        EXPECT_LE(std::abs(offset.y()), 1) << describe(shown);
    }
}

class WindowsOnScreen : public ::testing::Test, protected MainWindowFixture {
protected:
    void SetUp() override
    {
        main = openShown();
        QApplication::processEvents();
        const QByteArray named = qgetenv("LORVANTA_TEST_SCREEN");
        if (!named.isEmpty()) {
            const QSize size = main->screen()->size();
            ASSERT_EQ(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QString::fromLatin1(named));
        }
    }

    std::unique_ptr<FrmLorvanta> main;
};

TEST_F(WindowsOnScreen, EveryWindowFitsTheAvailableAreaWithEveryControlWithinReach)
{
    struct Window {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
    };
    const Window windows[] = {
        {"frmSetup", [&] { return std::make_unique<FrmSetup>(*printer, dialogs, main.get()); }},
        {"frmFjSetup", [&] { return std::make_unique<FrmFjSetup>(dialogs, main.get()); }},
        {"frmJogcimek", [&] { return std::make_unique<FrmJogcimek>(dialogs, main.get()); }},
        {"frmKozlemeny", [&] { return std::make_unique<FrmKozlemeny>(dialogs, main.get()); }},
        {"frmOsszegek", [&] { return std::make_unique<FrmOsszegek>(*main, dialogs, main.get()); }},
        {"frmAutBeolvas", [&] { return std::make_unique<FrmAutBeolvas>(*main->timer(), dialogs, main.get()); }},
        {"frmAbout", [&] { return std::make_unique<FrmAbout>(dialogs, main.get()); }},
        {"KepBrowse", [&] { return std::make_unique<KepBrowse>(dialogs, main.get()); }},
        {"print dialog",
         [&] {
             static QPrinter printer;
             return std::make_unique<QPrintDialog>(&printer, main.get());
         }},
        {"file dialog",
         [&] {
             auto dialog = std::make_unique<QFileDialog>(main.get());
             dialog->setOption(QFileDialog::DontUseNativeDialog);
             return dialog;
         }},
    };
    expectEveryPageWithinReach(main.get(), "frmLorvanta");
    for (const Window& w : windows) {
        std::unique_ptr<QWidget> window = w.open();
        window->show();
        expectEveryPageWithinReach(window.get(), w.name);
    }
    main->frmFelvet().show();
    expectEveryPageWithinReach(&main->frmFelvet(), "frmFelvet");
}

// The settings dialog shows and hides its wide frames: it stays on the screen and centred on the main
// window, and goes back to its size when the frame is hidden again.
TEST_F(WindowsOnScreen, TheSettingsDialogStaysCentredAndOnScreenAsItsFramesComeAndGo)
{
    FrmSetup dialog(*printer, dialogs, main.get());
    dialog.show();
    QApplication::processEvents();
    const QRect area = dialog.screen()->availableGeometry();
    EXPECT_EQ(dialog.size(), dialog.sizeHint().boundedTo(area.size() - controls::frameExtra(&dialog)));
    expectCentredOn(&dialog, main.get());
    const QSize opened = dialog.size();

    const struct {
        int tab;
        const char* button;
    } frames[] = {{1, "cmdKTerti"}, {2, "cmdKeretMegjelenites"}, {5, "Command4"}};
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.button);
        tabs->setCurrentIndex(frame.tab);
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(frame.button));
        ASSERT_NE(button, nullptr);
        button->click();
        expectWithinReach(&dialog, "shown");
        expectCentredOn(&dialog, main.get());
        button->click();
        expectWithinReach(&dialog, "hidden again");
        expectCentredOn(&dialog, main.get());
        EXPECT_EQ(dialog.size(), opened);
    }
}

}  // namespace
}  // namespace lorvanta::test
