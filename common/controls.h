#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Control values with the rules the program's windows rely on: a value a control cannot take fails
// with 380 and leaves the control as it was; setting a value runs the control's reaction only when
// the value really changes; filling a list never changes the box's text or fires a reaction.
namespace lorvanta::controls {

// Check box value: 0 unticked, 1 ticked. Any other value fails with 380.
int value(const QCheckBox* box);
void setValue(QCheckBox* box, int value);

// Option button state. Setting false unselects it even when it is the selected one of its group,
// without running any reaction (a group may then have none selected).
bool value(const QRadioButton* option);
void setValue(QRadioButton* option, bool selected);

// List position of a combo box, -1 for none. A position outside the list fails with 380.
int listIndex(const QComboBox* box);
void setListIndex(QComboBox* box, int index);
int listCount(const QComboBox* box);
QString listText(const QComboBox* box, int index);
// Every entry, in list order.
QStringList listTexts(const QComboBox* box);

// Adds entries without touching the box's text or position and without any reaction. A sorted box
// keeps its entries in text order.
void addItem(QComboBox* box, const QString& text);
void addItems(QComboBox* box, const QStringList& texts);
void clearList(QComboBox* box);  // the entries only; the text stays
void setSorted(QComboBox* box, bool sorted);

// The text of a text box, combo box (its edit text), label, button or check box caption.
QString text(const QWidget* control);
void setText(QWidget* control, const QString& text);

// A text box whose text is stored in a fixed text field of this width (a FixedText's Width) takes no
// more characters than the field keeps, so nothing typed is cut without a word.
void limitToField(QLineEdit* box, int fieldWidth);

// A push button named as the program's code knows it; Enter in a text box never presses it.
QPushButton* namedButton(const QString& name, const QString& caption, const QString& tooltip = {});

// What the window manager's frame adds to a window's size. Before the window is framed, a title bar
// of the style's height stands in for it.
QSize frameExtra(const QWidget* window);

// Places a window, its frame included, in the middle of its screen's available area (the screen
// without task bars and docks), at the size its layout will keep.
void centreOnScreen(QWidget* window);
// Gives a window, its frame included, the wanted size, or less where the available area is smaller,
// and centres it.
void fitAndCentreOnScreen(QWidget* window, QSize framed);
// Gives a dialog the size its layout asks for, or less where the available area is smaller (its pages
// scroll then), and centres it on its owner's window, wholly inside the available area. Called again
// whenever its content grows or shrinks.
void fitAndCentreOnOwner(QWidget* dialog);

}  // namespace lorvanta::controls
