#include "common/qtdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <functional>

#include "common/printer/formoptions.h"
#include "common/printer/printer.h"
#include "common/qttranslation.h"

namespace lorvanta {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    const char* caption;
    MsgAnswer answer;
};

QVector<ButtonSpec> buttonsOf(MsgButtons buttons)
{
    static const ButtonSpec ok{QMessageBox::Ok, "OK", MsgAnswer::Ok};
    static const ButtonSpec cancel{QMessageBox::Cancel, "Mégse", MsgAnswer::Cancel};
    static const ButtonSpec yes{QMessageBox::Yes, "&Igen", MsgAnswer::Yes};
    static const ButtonSpec no{QMessageBox::No, "&Nem", MsgAnswer::No};
    switch (buttons) {
    case MsgButtons::Ok: return {ok};
    case MsgButtons::OkCancel: return {ok, cancel};
    case MsgButtons::YesNo: return {yes, no};
    case MsgButtons::YesNoCancel: return {yes, no, cancel};
    }
    return {ok};
}

// Esc or closing the box answers Cancel where there is one, else the last button (OK, No).
const ButtonSpec& escapeButton(const QVector<ButtonSpec>& buttons)
{
    for (const ButtonSpec& spec : buttons) {
        if (spec.answer == MsgAnswer::Cancel)
            return spec;
    }
    return buttons.last();
}

const ButtonSpec& defaultOf(const QVector<ButtonSpec>& buttons, MsgDefault choice)
{
    return buttons[qMin(int(choice), int(buttons.size()) - 1)];
}

// A window kept above the others (the payer dialog can be) would cover a box that is not kept above.
bool aWindowStaysOnTop()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

// A message box is sized by its text; widened where its title needs more, so the window manager shows
// the whole title instead of cutting it ("Felad…étele").
void makeRoomForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleBarButtons = 100;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The window a message or dialog belongs to, and where its focus was; afterwards the window is active again
// with the focus where it was (or where the code moved it meanwhile).
class OwnerFocus {
public:
    explicit OwnerFocus(QWidget* owner) : m_owner(owner), m_focus(owner ? owner->focusWidget() : nullptr) {}
    OwnerFocus(const OwnerFocus&) = delete;
    OwnerFocus& operator=(const OwnerFocus&) = delete;

    ~OwnerFocus()
    {
        if (!m_owner || !m_owner->isVisible())
            return;
        m_owner->activateWindow();
        QWidget* focus = m_owner->focusWidget() ? m_owner->focusWidget() : m_focus.data();
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }

    QWidget* owner() const { return m_owner; }

private:
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_focus;
};

// Qt's own file dialog (the same on every desktop), in Hungarian; the chosen file, or nothing.
std::optional<QString> chosenFile(QWidget* owner, QFileDialog::AcceptMode mode, const QString& title,
                                  const QString& filter, const QString& startFolder)
{
    QFileDialog dialog(owner, title, startFolder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    speakHungarian(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// The choices of Qt's printer dialog and of its properties window for the options the program decides itself
// (a page range or set, a second side, several pages on a sheet, the paper, its turn and its margins) are taken
// away, and the choice the program prints in their place is shown.
void takeAwayChoicesNotPrinted(QWidget* window)
{
    for (const DecidedOption& option : decidedOptions()) {
        if (option.dialogChoiceInstead) {
            if (auto* choice = window->findChild<QAbstractButton*>(QLatin1String(option.dialogChoiceInstead)))
                choice->setChecked(true);
        }
        for (const QByteArray& name : QByteArray(option.dialogControls).split(' ')) {
            if (auto* choice = name.isEmpty() ? nullptr : window->findChild<QWidget*>(QLatin1String(name)))
                choice->setEnabled(false);
        }
    }
}

// Calls `shown` with each window of `owner` (itself or one it opened) that shows while `owner` lives.
class OwnWindowsShown : public QObject {
public:
    OwnWindowsShown(QWidget* owner, std::function<void(QWidget*)> shown)
        : QObject(owner), m_owner(owner), m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && belongsToOwner(window))
                m_shown(window);
        }
        return false;
    }

private:
    bool belongsToOwner(const QWidget* window) const
    {
        for (const QWidget* widget = window; widget; widget = widget->parentWidget()) {
            if (widget == m_owner)
                return true;
        }
        return false;
    }

    QWidget* m_owner;
    std::function<void(QWidget*)> m_shown;
};

// Qt enables the dialog's choices again for each printer picked in it, so those the program does not
// print are taken away whenever one of its windows shows and whenever another printer is picked.
void offerOnlyWhatPrints(QPrintDialog& dialog)
{
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
        QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog,
                         [&dialog] { takeAwayChoicesNotPrinted(&dialog); });
    new OwnWindowsShown(&dialog, takeAwayChoicesNotPrinted);
}

// Where Qt's CUPS support keeps the dialog's job options (tray, quality, banner pages, page set...)
// as name, value, name, value...
constexpr auto QtCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The dialog's job options but those the program decides itself (the paper and its turn come from the
// form, one side always, copies, collation and order from their own choices).
QList<std::pair<QByteArray, QByteArray>> serviceOptions(QPrinter& chosen)
{
    const QStringList pairs = chosen.printEngine()->property(QtCupsOptions).toStringList();
    QList<std::pair<QByteArray, QByteArray>> options;
    for (qsizetype at = 0; at + 1 < pairs.size(); at += 2) {
        const QByteArray name = pairs.at(at).toUtf8();
        const QByteArray value = pairs.at(at + 1).toUtf8();
        if (!name.isEmpty() && !value.isEmpty() && !decidedByTheProgram(name))
            options.append({name, value});
    }
    return options;
}

// Colour or grey as chosen in the dialog. Qt hands this choice on only for PDF files, so it is read
// from the dialog's own buttons ("" when the dialog has none).
QByteArray chosenColourMode(const QPrintDialog& dialog)
{
    const auto* grey = dialog.findChild<QAbstractButton*>(QStringLiteral("grayscale"));
    if (!grey)
        return {};
    return grey->isChecked() ? QByteArray("monochrome") : QByteArray("color");
}

// What the user chose in the dialog besides the printer.
DocumentOptions dialogChoices(QPrinter& chosen, const QPrintDialog& dialog)
{
    DocumentOptions options;
    options.copies = chosen.copyCount();
    options.collate = chosen.collateCopies();
    options.reverseOrder = chosen.pageOrder() == QPrinter::LastPageFirst;
    options.colourMode = chosenColourMode(dialog);
    options.serviceOptions = serviceOptions(chosen);
    return options;
}

}  // namespace

namespace {

QString shownText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// A message box as message() and ask() show it.
void setUp(QMessageBox& box, const QVector<ButtonSpec>& specs, MsgDefault defaultButton, bool systemModal)
{
    for (const ButtonSpec& spec : specs)
        box.addButton(spec.button)->setText(QString::fromUtf8(spec.caption));
    box.setDefaultButton(defaultOf(specs, defaultButton).button);
    box.setEscapeButton(escapeButton(specs).button);
    box.setWindowModality(Qt::ApplicationModal);
    makeRoomForTitle(box);
    if (systemModal || aWindowStaysOnTop())
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

MsgAnswer answerOf(const QVector<ButtonSpec>& specs, int pressed)
{
    for (const ButtonSpec& spec : specs) {
        if (pressed == spec.button)
            return spec.answer;
    }
    return escapeButton(specs).answer;
}

class OpenBox : public OpenQuestion {
public:
    explicit OpenBox(QMessageBox* box) : m_box(box) {}
    void setText(const QString& text) override
    {
        if (m_box)
            m_box->setText(shownText(text));
    }

private:
    QPointer<QMessageBox> m_box;
};

}  // namespace

MsgAnswer QtDialogs::message(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                             bool systemModal, MsgDefault defaultButton)
{
    const OwnerFocus owner(ownerWindow());
    QMessageBox box(qtIcon(icon), title, shownText(text), QMessageBox::NoButton, owner.owner());
    const QVector<ButtonSpec> specs = buttonsOf(buttons);
    setUp(box, specs, defaultButton, systemModal);
    return answerOf(specs, box.exec());
}

std::shared_ptr<OpenQuestion> QtDialogs::ask(const QString& text, MsgButtons buttons, MsgIcon icon,
                                             const QString& title, MsgDefault defaultButton,
                                             std::function<void(MsgAnswer)> answered)
{
    auto owner = std::make_shared<OwnerFocus>(ownerWindow());
    auto* box = new QMessageBox(qtIcon(icon), title, shownText(text), QMessageBox::NoButton, owner->owner());
    box->setAttribute(Qt::WA_DeleteOnClose);
    const QVector<ButtonSpec> specs = buttonsOf(buttons);
    setUp(*box, specs, defaultButton, false);
    QObject::connect(box, &QMessageBox::finished, box, [box, specs, owner, answered = std::move(answered)]() mutable {
        QAbstractButton* clicked = box->clickedButton();
        const MsgAnswer answer = answerOf(specs, clicked ? int(box->standardButton(clicked)) : -1);
        owner.reset();  // the focus back where it was, before the answer is acted on
        answered(answer);
    });
    box->show();
    return std::make_shared<OpenBox>(box);
}

bool QtDialogs::choosePrinter(Printer& printer, const QString& shown)
{
    // Qt reads the printer's driver for its dialog with no time limit of its own: the dialog opens only on
    // a printer whose driver CUPS has just described within the program's limit.
    printer.backend().requireDriver(shown);
    QPrinter chosen(QPrinterInfo::printerInfo(shown), QPrinter::HighResolution);
    const OwnerFocus owner(ownerWindow());
    QPrintDialog dialog(&chosen, owner.owner());
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    offerOnlyWhatPrints(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    applyPrinterChoice(printer, chosen.printerName(), dialogChoices(chosen, dialog));
    return true;
}

std::optional<QString> QtDialogs::showOpen(const QString& title, const QString& filter, const QString& startFolder)
{
    const OwnerFocus owner(ownerWindow());
    return chosenFile(owner.owner(), QFileDialog::AcceptOpen, title, filter, startFolder);
}

std::optional<QString> QtDialogs::showSave(const QString& title, const QString& filter, const QString& startFolder)
{
    const OwnerFocus owner(ownerWindow());
    return chosenFile(owner.owner(), QFileDialog::AcceptSave, title, filter, startFolder);
}

}  // namespace lorvanta
