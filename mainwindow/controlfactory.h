#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include "common/twips.h"

class QCheckBox;
class QColor;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Creating the main window's controls: each gets its objectName, parent and place in twips
// (15 twips = 1 pixel), as the forms' fields lie over their pictures at fixed places.
namespace lorvanta::make {

using lorvanta::px;
using lorvanta::TwipsPerPixel;
void place(QWidget* control, int left, int top, int width, int height);  // twips
// A control's place in twips, kept exactly: the pixels on screen are rounded from it, so places
// computed from sizes never gather the rounding. A control moved in pixels reads back in pixels.
QRectF twipsGeometry(const QWidget* control);
void setTwipsGeometry(QWidget* control, const QRectF& twips);

QLineEdit* textBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                   const QString& tooltip = {});
QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width, int height,
                    const QString& tooltip = {});
QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
              int height, const QString& tooltip = {});
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height, const QString& tooltip = {});
QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                     int width, int height, const QString& tooltip = {});
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height, const QString& tooltip = {});
// A frame with a caption (a group box), or without one when the caption is empty.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                 int height);
// A picture box: shows a picture and holds the form's fields as its children.
QLabel* pictureBox(QWidget* parent, const QString& name, int left, int top, int width, int height);

// Text boxes and labels that show a payer's data: each grows with its font so that accented capitals
// (Ő is not Ö) stand whole, about the middle of its place and without covering the controls above and
// below it; where that room is too small, the text is made smaller to fit. twipsGeometry() keeps the
// place as given.
void keepRoomForWholeCapitals(const QList<QWidget*>& controls);

// Text boxes without border (the word lines and copies printed on a form's picture).
void borderless(QLineEdit* box);
void setPointSize(QWidget* control, double points);
void setBold(QWidget* control, bool bold = true);
void setBackground(QWidget* control, const QColor& colour);

}  // namespace lorvanta::make
