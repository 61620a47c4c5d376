#include "common/printer/inputduringwait.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <memory>

#include "common/duringprint.h"

namespace lorvanta {

namespace {

// Input typed into a text box during a wait, for that box.
struct Kept {
    QPointer<QWidget> box;
    std::unique_ptr<QEvent> event;
};

std::deque<Kept>& kept()
{
    static std::deque<Kept> input;  // of the windows' thread
    return input;
}

// The text box of `window` that has the keyboard focus, where one can be typed into.
QWidget* textBoxWithFocus(const QWindow* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window()->windowHandle() != window)
        return nullptr;
    if (const auto* line = qobject_cast<QLineEdit*>(focus))
        return line->isReadOnly() ? nullptr : focus;
    if (const auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->isEditable() ? focus : nullptr;
    if (const auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
        return spin->isReadOnly() ? nullptr : focus;
    if (const auto* text = qobject_cast<QTextEdit*>(focus))
        return text->isReadOnly() ? nullptr : focus;
    if (const auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return plain->isReadOnly() ? nullptr : focus;
    return nullptr;
}

// A key that types characters or edits what was typed (deletes, moves the cursor, selects), not a command.
bool editsText(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return !(key.modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    default: break;
    }
    const QString text = key.text();
    return !text.isEmpty() && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); });
}

// Whether `receiver` belongs to the dialog the wait opened (the only modal window now).
bool inModalWindow(QObject* receiver)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    if (!modal)
        return false;
    if (const auto* window = qobject_cast<QWindow*>(receiver))
        return window == modal;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && widget->window()->windowHandle() == modal;
}

// Whether the kept input can reach `box` now: no print holds the program's work, and no dialog stands in front of it.
bool reachable(const QWidget& box)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    return !duringprint::holding() && (!modal || modal == box.window()->windowHandle());
}

bool deliveryPosted = false;

// A kept key that only types characters (no editing key, no command): such keys in a row go to their box as one, as
// Qt's key compression gives them to a widget that did not keep up with its input.
const QKeyEvent* typedCharacters(const Kept& input)
{
    const auto* key = input.event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(input.event.get()) : nullptr;
    if (!key || key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return nullptr;
    return key;
}

// The next kept input for the box it was typed into, the characters typed in a row there made one key press.
Kept takeNext()
{
    Kept next = std::move(kept().front());
    kept().pop_front();
    const QKeyEvent* first = typedCharacters(next);
    if (!first)
        return next;
    QString text = first->text();
    int count = first->count();
    while (!kept().empty() && kept().front().box == next.box) {
        const QKeyEvent* more = typedCharacters(kept().front());
        if (!more || more->modifiers() != first->modifiers())
            break;
        text += more->text();
        count += more->count();
        kept().pop_front();
    }
    if (count > first->count())
        next.event = std::make_unique<QKeyEvent>(QEvent::KeyPress, first->key(), first->modifiers(), text, false,
                                                 quint16(std::min(count, 0xffff)));
    return next;
}

// Delivers what was kept, a slice of a frame's time at once, the event loop running between slices: the window
// repaints as the input lands.
void deliverKept()
{
    deliveryPosted = false;
    constexpr int TryAgainAfterMs = 50;
    constexpr qint64 SliceMs = 15;
    QElapsedTimer slice;
    slice.start();
    while (!kept().empty()) {
        Kept& next = kept().front();
        const bool waitForBox = next.box && !reachable(*next.box);
        if (waitForBox || slice.elapsed() >= SliceMs) {
            deliveryPosted = true;
            QTimer::singleShot(waitForBox ? TryAgainAfterMs : 0, qApp, duringprint::runs(deliverKept));
            return;
        }
        const Kept input = takeNext();
        if (input.box)
            QCoreApplication::sendEvent(input.box, input.event.get());
    }
}

}  // namespace

InputDuringWait::InputDuringWait() { qApp->installEventFilter(this); }

InputDuringWait::~InputDuringWait()
{
    qApp->removeEventFilter(this);
    if (!kept().empty() && !deliveryPosted) {
        deliveryPosted = true;
        QTimer::singleShot(0, qApp, duringprint::runs(deliverKept));
    }
}

bool InputDuringWait::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: return !inModalWindow(receiver);
    case QEvent::InputMethod: {
        // What an input method composed goes to the text box itself.
        if (inModalWindow(receiver))
            return false;
        auto* box = qobject_cast<QWidget*>(receiver);
        if (box && !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            kept().push_back({box, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }
    default: break;
    }
    if (!event->isInputEvent() && event->type() != QEvent::Drop)
        return false;
    // Looked at once, as the window system gives it to a window; not again as the window hands it on.
    const auto* window = qobject_cast<QWindow*>(receiver);
    if (!window || inModalWindow(receiver))
        return false;
    if (event->type() == QEvent::KeyPress && !QGuiApplication::modalWindow()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QWidget* box = textBoxWithFocus(window); box && editsText(*key))
            kept().push_back({box, std::unique_ptr<QEvent>(key->clone())});
    }
    return true;
}

}  // namespace lorvanta
