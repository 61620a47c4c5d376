/*
 * Reads and writes Qt widget values through free functions, and sizes and places windows. The
 * index and check value setters test their argument first and leave through invalidValue before
 * the widget is touched. Additions to a combo box run under KeepComboState, which blocks signals
 * and restores the selection. Placement combines availableArea with frameExtra;
 * fitAndCentreOnOwner also stores the frame size it used on the dialog and installs
 * RefitOnceFramed, which calls it again when the real frame turns out different.
 */
#include "common/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

#include "common/apperror.h"

namespace lorvanta::controls {

namespace {

// Dynamic property kept on the combo box itself; a box where it was never set reads as false and
// takes new entries at the end.
const char SortedProperty[] = "lorvantaSorted";

[[noreturn]] void invalidValue()
{
    throw AppError(ErrorNumber::InvalidPropertyValue);
}

// Puts back the text and position a list change must not alter.
class KeepComboState {
public:
    explicit KeepComboState(QComboBox* box)
        : m_box(box), m_blocker(box), m_index(box->currentIndex()), m_text(box->currentText())
    {
    }
    ~KeepComboState()
    {
        // Qt selects the first entry when a list stops being empty, so a saved -1 has to be put
        // back. Setting the index also overwrites the edit text, hence the text comes second. The
        // signal blocker is a member and is released only after this body, so neither step fires a
        // reaction.
        m_box->setCurrentIndex(m_index < m_box->count() ? m_index : -1);
        if (m_box->isEditable())
            m_box->setEditText(m_text);
    }

private:
    QComboBox* m_box;
    QSignalBlocker m_blocker;
    int m_index;
    QString m_text;
};

int sortedPosition(const QComboBox* box, const QString& text)
{
    // Binary search for the place after the last entry not greater than the text; the list must
    // already be in this order. Adding "b" to "A", "B", "C": mid 1 compares equal, low becomes 2,
    // then "C" is greater, and 2 is returned. Equal texts thus keep their order of arrival.
    int low = 0;
    int high = box->count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(box->itemText(mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

}  // namespace

int value(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

void setValue(QCheckBox* box, int value)
{
    if (value != 0 && value != 1)
        invalidValue();
    box->setChecked(value == 1);
}

bool value(const QRadioButton* option)
{
    return option->isChecked();
}

void setValue(QRadioButton* option, bool selected)
{
    // Qt ignores unchecking the selected button of an exclusive group, so only that case needs the
    // detour below. The other cases return before the blocker exists and still signal a real
    // change.
    if (selected || !option->isChecked()) {
        option->setChecked(selected);
        return;
    }
    const QSignalBlocker blocker(option);
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

int listIndex(const QComboBox* box)
{
    return box->currentIndex();
}

void setListIndex(QComboBox* box, int index)
{
    // Here -1 is allowed and clears the selection; listText refuses it, because there is no entry
    // to read.
    if (index < -1 || index >= box->count())
        invalidValue();
    box->setCurrentIndex(index);
}

int listCount(const QComboBox* box)
{
    return box->count();
}

QString listText(const QComboBox* box, int index)
{
    if (index < 0 || index >= box->count())
        invalidValue();
    return box->itemText(index);
}

QStringList listTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

void addItem(QComboBox* box, const QString& text)
{
    const KeepComboState keep(box);
    if (box->property(SortedProperty).toBool())
        box->insertItem(sortedPosition(box, text), text);
    else
        box->addItem(text);
}

void addItems(QComboBox* box, const QStringList& texts)
{
    const KeepComboState keep(box);
    if (!box->property(SortedProperty).toBool()) {
        box->addItems(texts);
        return;
    }
    // Each insertion leaves the list in order, which the search for the next text depends on.
    for (const QString& text : texts)
        box->insertItem(sortedPosition(box, text), text);
}

void clearList(QComboBox* box)
{
    const QSignalBlocker blocker(box);
    // Clearing an editable box empties its edit text too, so the text is saved first.
    const QString kept = box->currentText();
    box->clear();
    if (box->isEditable())
        box->setEditText(kept);
}

void setSorted(QComboBox* box, bool sorted)
{
    // Only marks the box: entries already in it are not rearranged, so set this while the list is
    // empty or already in order.
    box->setProperty(SortedProperty, sorted);
}

QString text(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    invalidValue();
}

void setText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        // Shows the beginning of a text longer than the box; setText leaves the cursor at the end.
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A box that is not editable can only show one of its entries; when the text is not found,
        // findText gives -1 and nothing stays selected.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(text);
    } else {
        invalidValue();
    }
}

void limitToField(QLineEdit* box, int fieldWidth)
{
    // Qt also cuts text already in the box to this length.
    box->setMaxLength(fieldWidth);
}

QPushButton* namedButton(const QString& name, const QString& caption, const QString& tooltip)
{
    // Created without a parent: the caller must put it into a layout or give it a parent, which
    // then owns it.
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    return button;
}

namespace {

QRect availableArea(const QWidget* window)
{
    // Without any screen the result is an empty rectangle, which the callers test before
    // positioning.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window's layout settles its minimum size now, so a resize keeps the size it gives.
void settleLayout(QWidget* window)
{
    if (QLayout* layout = window->layout())
        layout->activate();
}

// Holds the frame size that the last fitAndCentreOnOwner counted with.
constexpr char PlacedWithFrame[] = "lorvantaPlacedWithFrame";
constexpr char RefitName[] = "lorvantaRefitOnceFramed";

// The frame's size is known only once the window manager has framed the window: a dialog placed
// before is placed again then (when shown or activated), once.
class RefitOnceFramed : public QObject {
public:
    // The dialog is the parent, so the filter is deleted with it.
    explicit RefitOnceFramed(QWidget* dialog) : QObject(dialog) { setObjectName(QLatin1String(RefitName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            auto* dialog = static_cast<QWidget*>(watched);
            // The call below stores the new frame size, so later events find both equal and leave
            // a dialog the user has moved where it is.
            if (frameExtra(dialog) != dialog->property(PlacedWithFrame).toSize())
                fitAndCentreOnOwner(dialog);
        }
        return false;
    }
};

// The top left corner that puts a framed size's centre on `centre`, moved as little as needed to keep
// it inside `area`.
QPoint placeInside(const QRect& area, QPoint centre, QSize framed)
{
    // QRect::right() is left + width - 1, hence the + 1. In an area 0 to 1919, a 400 wide window
    // centred on 1800 would start at 1600 and is moved back to 1520. One 2000 wide would give an
    // upper limit of -80; std::max raises it to 0, since std::clamp needs ordered limits, and the
    // left edge stays visible.
    const int left = std::clamp(centre.x() - framed.width() / 2, area.left(),
                                std::max(area.left(), area.right() + 1 - framed.width()));
    const int top = std::clamp(centre.y() - framed.height() / 2, area.top(),
                               std::max(area.top(), area.bottom() + 1 - framed.height()));
    return QPoint(left, top);
}

}  // namespace

QSize frameExtra(const QWidget* window)
{
    // Both sizes are equal until a frame exists, so a null difference selects the estimate.
    const QSize extra = window->frameGeometry().size() - window->size();
    if (!extra.isNull())
        return extra;
    return QSize(0, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
}

void centreOnScreen(QWidget* window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    settleLayout(window);
    const QSize framed = window->size() + frameExtra(window);
    // A window larger than the area starts at its top left corner instead of at a negative offset.
    window->move(area.left() + std::max(0, (area.width() - framed.width()) / 2),
                 area.top() + std::max(0, (area.height() - framed.height()) / 2));
}

void fitAndCentreOnScreen(QWidget* window, QSize framed)
{
    const QRect area = availableArea(window);
    if (!area.isEmpty())
        framed = framed.boundedTo(area.size());
    settleLayout(window);
    // resize() takes the size without the frame. The layout's minimum may keep the window larger,
    // so centreOnScreen measures it afresh.
    window->resize(framed - frameExtra(window));
    centreOnScreen(window);
}

void fitAndCentreOnOwner(QWidget* dialog)
{
    // Repeated calls must not stack filters. The class has no Q_OBJECT of its own, so it is looked
    // up as a QObject by name.
    if (!dialog->findChild<QObject*>(QLatin1String(RefitName), Qt::FindDirectChildrenOnly))
        dialog->installEventFilter(new RefitOnceFramed(dialog));
    settleLayout(dialog);
    const QRect area = availableArea(dialog);
    const QSize extra = frameExtra(dialog);
    dialog->setProperty(PlacedWithFrame, extra);
    QSize wanted = dialog->sizeHint().expandedTo(dialog->minimumSizeHint());
    if (!area.isEmpty())
        wanted = wanted.boundedTo(area.size() - extra);
    // Must come before the move, which uses the size the dialog really took; its minimum or
    // maximum size may differ from the one wanted.
    dialog->resize(wanted);
    if (area.isEmpty())
        return;
    // A hidden or absent owner gives no useful position, so the middle of the screen is used
    // instead.
    const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();
    dialog->move(placeInside(area, centre, dialog->size() + extra));
}

}  // namespace lorvanta::controls
