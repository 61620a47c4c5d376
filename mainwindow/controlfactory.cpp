#include "mainwindow/controlfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace lorvanta::make {

namespace {

constexpr char TwipsProperty[] = "twipsGeometry";
constexpr char GivenPlaceProperty[] = "givenPlace";  // in pixels, while the control stands grown
constexpr char GrownPlaceProperty[] = "grownPlace";
constexpr char KeepsRoomProperty[] = "keepsRoomForWholeCapitals";
constexpr char WantedFontProperty[] = "wantedFont";  // while a smaller one stands in for it
constexpr char FittedFontProperty[] = "fittedFont";
constexpr double SmallestPoints = 6;

// The place the program gave the control: its own, unless it stands grown for its font.
QRect givenPlace(const QWidget* control)
{
    if (control->geometry() == control->property(GrownPlaceProperty).toRect())
        return control->property(GivenPlaceProperty).toRect();
    return control->geometry();
}

// How far the accents of capitals such as Ő or É reach above the font's ascent.
int aboveAscent(const QFontMetrics& metrics)
{
    const QRect capitals = metrics.boundingRect(QStringLiteral("ŐÉÜÁÍÓÚŰÖ"));
    return std::max(0, -capitals.top() - metrics.ascent());
}

// The height the control needs for a line of the font centred in its text room, accents included.
int heightForWholeCapitals(const QWidget* control, const QFont& font)
{
    const QFontMetrics metrics(font);
    int chrome = control->height() - control->contentsRect().height();
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        const QMargins margins = box->textMargins();
        chrome += margins.top() + margins.bottom();
        if (box->hasFrame())
            chrome += 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    }
    return metrics.height() + 2 * aboveAscent(metrics) + chrome;
}

struct Room {
    int up;
    int down;
};

// How far the control may grow up and down within its parent without covering the places of the
// controls above and below it; a gap to a control that grows too is shared.
Room roomAround(const QWidget* control, const QRect& given)
{
    const QWidget* parent = control->parentWidget();
    Room room{std::max(0, given.top()), parent ? std::max(0, parent->height() - given.bottom() - 1) : 0};
    if (!parent)
        return room;
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == control || other->isHidden())
            continue;
        const QRect place = givenPlace(other);
        if (place.contains(given) || place.right() < given.left() || place.left() > given.right())
            continue;  // the picture under it, or not above or below it
        const int share = other->property(KeepsRoomProperty).toBool() ? 2 : 1;
        if (place.bottom() < given.top())
            room.up = std::min(room.up, (given.top() - place.bottom() - 1) / share);
        else if (place.top() > given.bottom())
            room.down = std::min(room.down, (place.top() - given.bottom() - 1) / share);
    }
    return room;
}

QFont smaller(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    else
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

bool smallest(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() <= SmallestPoints : font.pixelSize() <= SmallestPoints;
}

// Grows the control about the middle of the place it was given (a field stays centred on its box of
// the form) as far as its font needs and the room around it allows; where the room is too small, a
// smaller font stands in. Back to that place and font when the font shrinks.
void fitWholeCapitals(QWidget* control)
{
    const QRect given = givenPlace(control);
    // A font the program set since stands for what it wants.
    const QVariant stored = control->property(WantedFontProperty);
    const bool ownFont = stored.isValid() && control->font() == control->property(FittedFontProperty).value<QFont>();
    const QFont wanted = ownFont ? stored.value<QFont>() : control->font();
    const int growth = std::max(0, heightForWholeCapitals(control, wanted) - given.height());
    const Room room = roomAround(control, given);
    const int down = std::min(growth - std::min(growth / 2, room.up), room.down);
    const int up = std::min(growth - down, room.up);
    const QRect place = given.adjusted(0, -up, 0, down);
    QFont font = wanted;
    while (heightForWholeCapitals(control, font) > place.height() && !smallest(font))
        font = smaller(font);

    control->setProperty(GivenPlaceProperty, given);
    control->setProperty(GrownPlaceProperty, place);
    control->setProperty(WantedFontProperty, font == wanted ? QVariant() : QVariant(wanted));
    control->setProperty(FittedFontProperty, font);
    if (control->geometry() != place)
        control->setGeometry(place);
    if (control->font() != font)
        control->setFont(font);
}

// Fits the control again whenever its font, style or given place changes.
class WholeCapitalsRoom : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Move:
        case QEvent::Resize:
            fitWholeCapitals(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

template <class T>
T* named(T* control, const QString& name, const QString& tooltip)
{
    control->setObjectName(name);
    if (!tooltip.isEmpty())
        control->setToolTip(tooltip);
    return control;
}

}  // namespace

void place(QWidget* control, int left, int top, int width, int height)
{
    setTwipsGeometry(control, QRectF(left, top, width, height));
}

QRectF twipsGeometry(const QWidget* control)
{
    const QVariant stored = control->property(TwipsProperty);
    if (stored.isValid() && px(stored.toRectF()) == givenPlace(control))
        return stored.toRectF();
    const QRect pixels = givenPlace(control);
    const double scale = TwipsPerPixel;
    return QRectF(pixels.x() * scale, pixels.y() * scale, pixels.width() * scale, pixels.height() * scale);
}

void setTwipsGeometry(QWidget* control, const QRectF& twips)
{
    control->setProperty(TwipsProperty, twips);
    control->setGeometry(px(twips));
}

QLineEdit* textBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& tooltip)
{
    auto* box = named(new QLineEdit(parent), name, tooltip);
    place(box, left, top, width, height);
    return box;
}

QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                    const QString& tooltip)
{
    auto* box = named(new QComboBox(parent), name, tooltip);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    place(box, left, top, width, height);
    return box;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
              int height, const QString& tooltip)
{
    auto* control = named(new QLabel(caption, parent), name, tooltip);
    place(control, left, top, width, height);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height, const QString& tooltip)
{
    auto* box = named(new QCheckBox(caption, parent), name, tooltip);
    place(box, left, top, width, height);
    return box;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                     int width, int height, const QString& tooltip)
{
    auto* control = named(new QRadioButton(caption, parent), name, tooltip);
    place(control, left, top, width, height);
    return control;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height, const QString& tooltip)
{
    auto* control = named(new QPushButton(caption, parent), name, tooltip);
    control->setAutoDefault(false);
    place(control, left, top, width, height);
    return control;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int height)
{
    auto* control = named(new QGroupBox(caption, parent), name, {});
    if (caption.isEmpty())
        control->setFlat(false);
    place(control, left, top, width, height);
    return control;
}

QLabel* pictureBox(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* control = named(new QLabel(parent), name, {});
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setFrameShape(QFrame::NoFrame);  // the picture draws its own edge; fields line up with it
    place(control, left, top, width, height);
    return control;
}

void keepRoomForWholeCapitals(const QList<QWidget*>& controls)
{
    // One watcher serves every control (it keeps nothing of its own); a label keeps no children.
    static WholeCapitalsRoom* const room = new WholeCapitalsRoom(QCoreApplication::instance());
    for (QWidget* control : controls)
        control->setProperty(KeepsRoomProperty, true);
    for (QWidget* control : controls) {
        control->installEventFilter(room);
        fitWholeCapitals(control);
    }
}

void borderless(QLineEdit* box)
{
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("background: transparent;"));
}

void setPointSize(QWidget* control, double points)
{
    QFont font = control->font();
    font.setPointSizeF(points);
    control->setFont(font);
}

void setBold(QWidget* control, bool bold)
{
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

void setBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), colour);
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

}  // namespace lorvanta::make
