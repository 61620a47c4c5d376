#include "mainwindow/frmlorvanta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <utility>

#include "common/activation.h"
#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/listview.h"
#include "common/duringprint.h"
#include "common/printer/printer.h"

namespace lorvanta {

FrmLorvanta::FrmLorvanta(Printer& printer, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_printer(printer), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmLorvanta"));
    setWindowTitle(caption());
    buildWindow();
    registerControls();
    connectMainReactions();
    connectPayerListReactions();
    connectEnvelopeReactions();
    connectLabelReactions();
    connectSelectionReactions();
    connectAmountAndPrintReactions();
    connectVariantReactions();
    connectPrinterAndMenuReactions();
    connectDataExchangeReactions();
    watchActivation();
    m_printer.setNoticeHandler([this](const PrintNotice& notice) {
        m_dialogs.message(notice.text, MsgButtons::Ok, notice.warning ? MsgIcon::Exclamation : MsgIcon::Information,
                          printfailure::NoticeTitle);
    });
    m_printer.setDialogChoiceHandler(
        [this](const QString& name) { continueOnFailure([&] { takePrinterChosenInDialog(name); }); });
    m_printer.setPrintersHandler([this] { continueOnFailure([&] { printersChanged(); }); });
    m_printer.setChosenPositionHandler([this](int position) { return storeChosenPosition(position); });
    m_printer.setHandOverHandler([this](const QList<HandOver>& handOvers) { showHandOvers(handOvers); });
    Form_Load();
}

// QWidget's destructor closes the window when this part of it is already gone, and the closing moves
// the focus and sends events to the children's filters, which call into this window. So the window
// stops listening for focus changes and hides here, while it is still whole.
// The activation watch goes first: focus changes while the window is taken apart must not reach it.
FrmLorvanta::~FrmLorvanta()
{
    delete m_activation;
    m_printer.setNoticeHandler({});
    m_printer.setDialogChoiceHandler({});
    m_printer.setPrintersHandler({});
    m_printer.setChosenPositionHandler({});
    m_printer.setHandOverHandler({});
    hide();
}

QString FrmLorvanta::caption()
{
    return QStringLiteral("Lorvanta program - %1.%2.%3")
        .arg(LORVANTA_VERSION_MAJOR)
        .arg(LORVANTA_VERSION_MINOR)
        .arg(LORVANTA_VERSION_PATCH);
}

// --- Controls by name ------------------------------------------------------------------------------

void FrmLorvanta::registerControls()
{
    m_controls.registerChildren(*this);
    m_menuItems.clear();
    for (QAction* action : findChildren<QAction*>()) {
        if (!action->objectName().isEmpty())
            m_menuItems.insert(action->objectName(), action);
    }
}

QWidget* FrmLorvanta::control(const QString& name) const { return m_controls.control(name); }

QLineEdit* FrmLorvanta::textBox(const QString& name) const { return control<QLineEdit>(name); }
QComboBox* FrmLorvanta::comboBox(const QString& name) const { return control<QComboBox>(name); }
QLabel* FrmLorvanta::label(const QString& name) const { return control<QLabel>(name); }
QCheckBox* FrmLorvanta::checkBox(const QString& name) const { return control<QCheckBox>(name); }
QRadioButton* FrmLorvanta::option(const QString& name) const { return control<QRadioButton>(name); }
QPushButton* FrmLorvanta::button(const QString& name) const { return control<QPushButton>(name); }
ListView* FrmLorvanta::listView(const QString& name) const { return control<ListView>(name); }
QTabWidget* FrmLorvanta::tabs() const { return control<QTabWidget>(QStringLiteral("SSTab1")); }

QAction* FrmLorvanta::menuItem(const QString& name) const
{
    QAction* action = m_menuItems.value(name);
    if (!action)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    return action;
}

QTimer* FrmLorvanta::timer() const
{
    auto* timer = findChild<QTimer*>(QStringLiteral("Timer1"));
    if (!timer)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    return timer;
}

QString FrmLorvanta::indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QString FrmLorvanta::text(const QString& name) const { return controls::text(control(name)); }
void FrmLorvanta::setText(const QString& name, const QString& text) { controls::setText(control(name), text); }
int FrmLorvanta::value(const QString& name) const { return controls::value(checkBox(name)); }
void FrmLorvanta::setValue(const QString& name, int value) { controls::setValue(checkBox(name), value); }
bool FrmLorvanta::selected(const QString& name) const { return controls::value(option(name)); }
void FrmLorvanta::setSelected(const QString& name, bool on) { controls::setValue(option(name), on); }

// --- Activation and closing -----------------------------------------------------------------------

// Activation runs at the first show and whenever the main window becomes active again after another
// window of the program (its frm… windows and the picture browser); message boxes and the printer
// and file dialogs do not count, nor does coming back from another application.
void FrmLorvanta::watchActivation()
{
    m_activation = new ProgramActivation(*this, [this] {
        if (m_shownOnce && !m_unloaded)
            Form_Activate();
    });
}

bool FrmLorvanta::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        placeAgainOnceFramed();
        // The system's default printer may have changed while another program was in front: the box shows what
        // the print service said last, and what it says now once it answers.
        continueOnFailure([this] { showPrinterInUse(); });
        m_printer.refreshPrinters();
        m_activation->check();
    }
    return QMainWindow::event(event);
}

void FrmLorvanta::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    placeAgainOnceFramed();
    if (!m_shownOnce) {
        m_shownOnce = true;
        m_activation->activeAlready();
        Form_Activate();
        // The print service is asked for its printers once the window shows; the box is filled when it answers.
        m_printer.refreshPrinters();
    }
}

void FrmLorvanta::closeEvent(QCloseEvent* event)
{
    // A print under way holds the window: where one is handed over, or goes on leaving, the user chooses now; where a
    // print holds the program's work otherwise (it waits for CUPS, within CUPS's time limit), the window closes once it
    // returned, before anything else of the program starts.
    if (m_closeQuestion) {  // its answer decides
        event->ignore();
        return;
    }
    if (!m_closeChosen && handOversInSight()) {
        event->ignore();
        askToCloseDuringHandOver();
        return;
    }
    if (duringprint::holding()) {
        event->ignore();
        if (!std::exchange(m_closeWhenFree, true))
            duringprint::firstAfter(this, [this] {
                m_closeWhenFree = false;
                close();
            });
        return;
    }
    withdrawChosenPrints();
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
    // The program's work that waited for a print is not started: the program closes.
    duringprint::dropWaiting();
    // Every other window of the program closes with the main window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}

}  // namespace lorvanta
