#include "mainwindow/controlfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

namespace lorvanta::make {

namespace {

constexpr char TwipsProperty[] = "twipsGeometry";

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
    if (stored.isValid() && px(stored.toRectF()) == control->geometry())
        return stored.toRectF();
    const QRect pixels = control->geometry();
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
