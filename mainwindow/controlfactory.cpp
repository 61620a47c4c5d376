#include "mainwindow/controlfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QEvent>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace lorvanta::make {

namespace {

constexpr char TwipsProperty[] = "twipsGeometry";
constexpr char GivenPlaceProperty[] = "givenPlace";  // in pixels, while the control stands grown
constexpr char GrownPlaceProperty[] = "grownPlace";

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

// The height the control needs for a line of its font centred in its text room, accents included.
int heightForWholeCapitals(const QWidget* control)
{
    const QFontMetrics metrics = control->fontMetrics();
    int chrome = control->height() - control->contentsRect().height();
    if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
        const QMargins margins = box->textMargins();
        chrome += margins.top() + margins.bottom();
        if (box->hasFrame())
            chrome += 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    }
    return metrics.height() + 2 * aboveAscent(metrics) + chrome;
}

// Grows the control about the middle of the place it was given (a field stays centred on its box of
// the form) as far as its font needs; back to that place when the font shrinks.
void fitWholeCapitals(QWidget* control)
{
    const QRect given = givenPlace(control);
    const int growth = std::max(0, heightForWholeCapitals(control) - given.height());
    const QRect place = given.adjusted(0, -growth / 2, 0, growth - growth / 2);
    control->setProperty(GivenPlaceProperty, given);
    control->setProperty(GrownPlaceProperty, place);
    if (control->geometry() != place)
        control->setGeometry(place);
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

void keepRoomForWholeCapitals(QWidget* control)
{
    // One watcher serves every control (it keeps nothing of its own); a label keeps no children.
    static WholeCapitalsRoom* const room = new WholeCapitalsRoom(QCoreApplication::instance());
    control->installEventFilter(room);
    fitWholeCapitals(control);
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
