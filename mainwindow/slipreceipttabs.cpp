// The controls of the yellow slip, return receipt, posting receipt and envelope tabs. The fields of a
// form lie over the boxes of its picture (mainwindow/slipreceiptpictures.cpp); the rest are placed here.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "mainwindow/controlfactory.h"
#include "mainwindow/formlayout.h"
#include "mainwindow/frmlorvanta.h"
#include "common/utf8.h"

namespace lorvanta {

namespace {

const QColor Grey(192, 192, 192);
const QColor LightYellow(255, 255, 192);

// A form's picture in its picture box, shown at creation.
QLabel* showPicture(QWidget* page, const char* name, const QString& picture, int left, int top)
{
    // The name has to be one that formPicture knows, because the entry it points to is read
    // straight away.
    const QSize size = formPicture(picture)->twips;
    // The box gets exactly the size of the form, so a place in the picture's table is also a place
    // inside this widget.
    QLabel* box = make::pictureBox(page, QLatin1String(name), left, top, size.width(), size.height());
    box->setPixmap(QPixmap::fromImage(formPictureImage(picture)));
    return box;
}

// The places of a form's fields: the boxes of its picture, so that the fields and the printed boxes
// always agree. A field may lie in the picture box or on the tab over it.
class Form {
public:
    // The picture box has to stand at its final place already, because over() reads its position
    // at the moment a field is placed.
    Form(const QString& picture, const QLabel* pictureBox) : m_picture(*formPicture(picture)), m_box(pictureBox) {}

    // The field must carry its object name before it comes here, since the name is the key to its
    // box. The same pointer comes back with its own type, so a call can go on with setEnabled,
    // hide or centred.
    template <class T>
    T* over(T* field) const
    {
        QRect place = px(boxOf(field->objectName()));
        // Box places count from the picture's corner. A field on the tab itself needs the picture
        // box's own offset added: with the box at 60, 60, txNev at 4020, 2340 lands at about 4080,
        // 2400 on the tab. This holds as long as the picture box is a direct child of that same
        // tab.
        if (field->parentWidget() != m_box)
            place.translate(m_box->pos());
        field->setGeometry(place);
        return field;
    }

private:
    // Finds a box by a linear search that stops at the first match, so a control name should stand
    // once per picture.
    QRect boxOf(const QString& control) const
    {
        for (const FormBox& box : m_picture.boxes) {
            if (box.control == control)
                return box.twips;
        }
        // A misspelt or unlisted name does not stop the building of the window: it leaves this
        // warning in the log, and the field is placed with a null rectangle.
        qWarning("No box for %s on the form picture", qPrintable(control));
        return {};
    }

    // Held by reference, so the entry behind formPicture has to outlive this object. The objects
    // here are locals of the build methods, used while the fields are created.
    const FormPicture& m_picture;
    const QLabel* m_box;
};

// The zero geometry is a placeholder: the field has no usable size until Form::over gives it the
// box of the same name. comboField, labelField and tickBox work the same way.
QLineEdit* textField(QWidget* parent, const QString& name, const QString& tooltip = {})
{
    return make::textBox(parent, name, 0, 0, 0, 0, tooltip);
}

QComboBox* comboField(QWidget* parent, const QString& name)
{
    return make::comboBox(parent, name, 0, 0, 0, 0);
}

QLabel* labelField(QWidget* parent, const QString& name, const QString& caption = {})
{
    return make::label(parent, name, caption, 0, 0, 0, 0);
}

// A service box that shows no caption.
QCheckBox* tickBox(QWidget* parent, const QString& name, const QString& tooltip = {})
{
    return make::checkBox(parent, name, QString(), 0, 0, 0, 0, tooltip);
}

// Works for any control with setAlignment, here labels and line edits, and returns it so that it
// can wrap Form::over.
template <class T>
T* centred(T* control)
{
    control->setAlignment(Qt::AlignCenter);
    return control;
}

void skipInTabOrder(QWidget* control)
{
    // ClickFocus still lets the mouse put the cursor in the control, to select or edit its text,
    // but takes it out of the Tab chain.
    control->setFocusPolicy(Qt::ClickFocus);
}

// A word line or copy printed on the picture: no border, not reached by Tab.
QLineEdit* printedLine(QLineEdit* box, bool readOnly)
{
    make::borderless(box);
    // The stub's lines pass true; the word lines of the order pass false and stay editable.
    box->setReadOnly(readOnly);
    skipInTabOrder(box);
    return box;
}

// The "X" shown over a service box while the box is ticked.
QLabel* xMark(QWidget* parent, int index)
{
    // indexed has to give the spelling used in the picture tables, such as lbX(6), or Form::over
    // finds no box for the mark.
    QLabel* mark = centred(labelField(parent, FrmLorvanta::indexed("lbX", index), QStringLiteral("X")));
    make::setPointSize(mark, 12);
    // An explicit hide keeps the mark from appearing together with its tab when that is first
    // shown.
    mark->hide();
    return mark;
}

// Sets a starting state at creation. For boxes with a stored flag, such as chkBefAzonMasolasa, the
// settings read at start-up may replace it.
QCheckBox* ticked(QCheckBox* box)
{
    box->setChecked(true);
    return box;
}

void borderlessFrame(QGroupBox* frame)
{
    // A style sheet also applies to the children of its widget. The selector with the object name
    // limits this one to the frame itself, so the frame must be named before the call.
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; margin: 0; padding: 0; }")
                             .arg(frame->objectName()));
}

void fillWindow(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    // A child widget does not paint its palette's window colour by itself; without this flag the
    // colour set above would not show.
    control->setAutoFillBackground(true);
}

// The picture tools of the envelope area, shown while the picture is printed.
void buildEnvelopePictureTools(QWidget* envelope)
{
    QGroupBox* tools = make::frame(envelope, QStringLiteral("Frame5"), QString(), 4020, 450, 3420, 1770);
    borderlessFrame(tools);
    tools->hide();
    make::label(tools, FrmLorvanta::indexed("Label1", 0), u("Kép helyzete és mérete (mm)"), 0, 0, 3420, 270);
    make::label(tools, FrmLorvanta::indexed("Label4", 0), u("Bal margó"), 0, 300, 1050, 270);
    make::setBold(make::label(tools, QStringLiteral("lbXpoz"), QStringLiteral("0"), 1080, 300, 540, 270,
                              u("A kép helyzete a bal margótól")));
    make::label(tools, FrmLorvanta::indexed("Label4", 1), u("Felső margó"), 1680, 300, 1110, 270);
    make::setBold(make::label(tools, QStringLiteral("lbYpoz"), QStringLiteral("0"), 2850, 300, 540, 270,
                              u("A kép helyzete a felső margótól.")));
    make::label(tools, QStringLiteral("lbMagas"), QString(), 0, 630, 960, 270);
    make::label(tools, QStringLiteral("Label6"), QStringLiteral("X"), 990, 630, 210, 270);
    make::label(tools, QStringLiteral("lbSzeles"), QString(), 1230, 630, 960, 270);
    // The parent given here owns the scroll bar and deletes it with the frame.
    auto* size = new QScrollBar(Qt::Horizontal, tools);
    size->setObjectName(QStringLiteral("HScroll1"));
    // The maximum has to be raised before the value is set: a new scroll bar ends at 99 and would
    // cut 1900 down to that. Later values are likewise limited to 8000.
    size->setMaximum(8000);
    size->setValue(1900);
    make::place(size, 0, 960, 3420, 270);
    make::button(tools, QStringLiteral("cmdKepek"), u("Kép keresés"), 0, 1350, 1650, 390,
                 u("Kép keresése saját gépen..."));
    make::button(tools, QStringLiteral("cmdKepMentese"), u("Kép mentése"), 1770, 1350, 1650, 390);
}

// The outline of the chosen envelope size (10 twips a millimetre); it grows to the right and down, so
// the size labels stay beside it and the largest size still fits.
void buildEnvelopeSample(QWidget* page)
{
    QGroupBox* sample = make::frame(page, QStringLiteral("Frame4"), u("Boríték minta"), 7800, 1740, 3900, 2850);
    QLabel* name = make::label(sample, FrmLorvanta::indexed("Label3", 4), u("C6 Normál boríték"), 150, 300, 3600, 360);
    make::setPointSize(name, 12);
    make::label(sample, QStringLiteral("lbBoritekSzeles"), QStringLiteral("162 mm"), 960, 720, 2295, 270);
    make::label(sample, QStringLiteral("lbBoritekMagas"), QStringLiteral("114 mm"), 90, 1050, 780, 270);
    // A disabled line edit serves as a plain rectangle. 1620 x 1140 is C6 at 162 x 114 mm; C5 at
    // 229 x 162 mm gives 2290 x 1620, which from 960, 1050 reaches 3250 and 2670 and so stays
    // inside the frame of 3900 x 2850.
    QLineEdit* outline = make::textBox(sample, QStringLiteral("BoritekMinta"), 960, 1050, 1620, 1140);
    outline->setFrame(false);
    make::setBackground(outline, LightYellow);
    outline->setEnabled(false);
}

}  // namespace

// Tab 0: the stub on the left holds the copies, the order on the right the payer's fields.
void FrmLorvanta::buildTab0(QWidget* page)
{
    // The picture box comes first: it is the parent of most fields, and a sibling created later on
    // the tab is stacked above it, which keeps the fields on the tab visible over the picture.
    QLabel* picture = showPicture(page, "Picture1", QStringLiteral("Picture1"), 60, 60);
    const Form slip(QStringLiteral("Picture1"), picture);

    centred(slip.over(labelField(picture, QStringLiteral("lbOsszeg"))));
    for (const char* name : {"txtSzoveg22", "txtSzoveg12"})
        printedLine(slip.over(textField(picture, QLatin1String(name))), true);
    // The four copies are disabled as well as read-only, so they take neither typing nor a click.
    // Index 3 is the narrow postcode box, centred like txIrszam on the order.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* copy = printedLine(slip.over(textField(picture, indexed("Text1", i))), true);
        copy->setEnabled(false);
        if (i == 3)
            centred(copy);
    }

    // Qt's default Tab order is the order of creation, so moving these calls can change the way
    // Tab walks through the slip.
    slip.over(comboField(picture, QStringLiteral("txOsszeg")));
    centred(slip.over(textField(picture, QStringLiteral("txBefizAzonosito"))));
    for (const char* name : {"txtSzoveg21", "txtSzoveg11"})
        printedLine(slip.over(textField(picture, QLatin1String(name))), false);
    // This field has no box in the picture's table and is placed by hand in the gap beside txNev:
    // that one ends at 8970 (4020 + 4950), this one runs from 9090 to 12120, the right edge of the
    // order's other boxes.
    QLineEdit* secondName = make::textBox(picture, QStringLiteral("txNev_2"), 9090, 2340, 3030, 300,
                                          u("2. Név a boríték címzéshez!"));
    make::setBackground(secondName, Grey);
    slip.over(comboField(picture, QStringLiteral("txtJogcim1")));
    slip.over(textField(picture, indexed("txtKozl3sor", 0)));
    slip.over(comboField(picture, QStringLiteral("txtJogcim2")));
    slip.over(textField(picture, QStringLiteral("txtFizHatIdo")));
    ticked(make::checkBox(picture, QStringLiteral("chkBefAzonMasolasa"),
                          u("Befizetőazonosító másolása a jogcím mezőbe."), 4020, 4530, 4950, 300));

    // On the tab, over the picture.
    slip.over(textField(page, QStringLiteral("txNev"), u("Név")));
    // The name parts, address and postcode fields created disabled here are enabled in
    // Form_Activate.
    slip.over(textField(page, QStringLiteral("txCim1"), u("Helységnév")))->setEnabled(false);
    slip.over(textField(page, QStringLiteral("txCim2"), u("Cím")))->setEnabled(false);
    centred(slip.over(textField(page, QStringLiteral("txIrszam"), u("Irányítószám"))))->setEnabled(false);
    slip.over(comboField(page, QStringLiteral("Kozlemeny1")));
    slip.over(textField(page, indexed("txtKozl3sor", 1)));
    slip.over(textField(page, QStringLiteral("Kozlemeny2")));
    make::checkBox(page, QStringLiteral("Check1"), u("Kereséshez kipipálni!"), 12390, 2400, 2400, 300,
                   u("Kereséshez kipipálni..."));
}

// Tab 1: the fields stand at their domestic places; the foreign-only ones at their foreign places.
void FrmLorvanta::buildTab1(QWidget* page)
{
    // Radio buttons with the same parent exclude each other, so ticking the domestic one is enough
    // to define the starting state.
    make::option(page, indexed("opBelfold", 0), u("Belföldi"), 9780, 150, 1800, 300)->setChecked(true);
    make::option(page, indexed("opBelfold", 1), u("Küldöldi"), 9780, 510, 1800, 300);

    QLabel* picture = showPicture(page, "Picture3", QStringLiteral("Terti.jpg"), 60, 60);
    const Form receipt(QStringLiteral("Terti.jpg"), picture);
    // Both forms are laid over the one picture box. The second serves the controls that have no
    // box on the domestic picture and would otherwise get a warning and no place.
    const Form foreign(QStringLiteral("KTerti.jpg"), picture);

    receipt.over(textField(picture, QStringLiteral("txKudemenyAzonosito")));
    receipt.over(textField(picture, QStringLiteral("txUgyfelAzonosito")));
    receipt.over(textField(picture, QStringLiteral("txUgyfelSajatJelzese")));
    receipt.over(textField(picture, QStringLiteral("txNev2"), u("Név")))->setEnabled(false);
    receipt.over(textField(picture, QStringLiteral("txCim2_1"), u("Név")));
    receipt.over(textField(picture, QStringLiteral("txCim2_2"), u("Név")));
    centred(receipt.over(textField(picture, QStringLiteral("txtTertiPosta"))));
    centred(receipt.over(textField(picture, QStringLiteral("txtTertiDatum"))));
    // A text field in spite of its prefix; the two address lines below it are labels.
    receipt.over(textField(picture, QStringLiteral("lbSajatNev2")));
    receipt.over(labelField(picture, QStringLiteral("lbSajatCim2_1")));
    receipt.over(labelField(picture, QStringLiteral("lbSajatCim2_2")));
    foreign.over(labelField(picture, QStringLiteral("lbSajatIrsz")))->hide();

    // The left edges repeat those of lbX(6) to lbX(8) on the domestic picture, so each tick box
    // stands right below its X.
    const struct {
        const char* name;
        const char* tooltip;
        int left;
    } services[] = {{"chkTPri", "Elsőbbségi", 7410}, {"chkTSk", "Saját kézbe", 8010}, {"chkTUv", "Utánvét", 8610}};
    for (const auto& service : services)
        make::checkBox(picture, QLatin1String(service.name), QString(), service.left, 1290, 255, 255,
                       u(service.tooltip));
    // These two belong to the foreign form and start hidden. They stand 240 twips left of their
    // marks there: 600 beside lbX(9) at 840, and 3720 beside lbX(10) at 3960.
    make::checkBox(picture, QStringLiteral("chkLevel"), QString(), 600, 2490, 255, 255, u("Utánvét"))->hide();
    make::checkBox(picture, QStringLiteral("chkKCsomag"), QString(), 3720, 2490, 255, 255, u("Utánvét"))->hide();
    // Marks 6 to 8 exist on both forms and start at their domestic places; 9 and 10 are listed on
    // the foreign picture alone.
    for (int i = 6; i <= 8; ++i)
        receipt.over(xMark(picture, i));
    for (int i = 9; i <= 10; ++i)
        foreign.over(xMark(picture, i));
}

// Tab 2: the first service row ticks on the printed squares, the second shows an "X" beside its box.
void FrmLorvanta::buildTab2(QWidget* page)
{
    QLabel* picture = showPicture(page, "Picture4", QStringLiteral("Picture4"), 60, 60);
    const Form receipt(QStringLiteral("Picture4"), picture);

    receipt.over(textField(picture, QStringLiteral("txNev3"), u("Név")))->setEnabled(false);
    receipt.over(textField(picture, QStringLiteral("txCim3_1"), u("Név")));
    receipt.over(textField(picture, QStringLiteral("txCim3_2"), u("Név")));
    receipt.over(textField(picture, QStringLiteral("txUtanvet")));
    make::label(picture, indexed("lbFt", 1), QStringLiteral("Ft"), 8010, 600, 360, 300);
    // The value field and its "Ft" label, lbFt(0), start hidden together, while the
    // cash-on-delivery field above and lbFt(1) are visible from the start.
    QLineEdit* value = receipt.over(textField(picture, QStringLiteral("txErtek")));
    make::setPointSize(value, 12);
    value->hide();
    make::label(picture, indexed("lbFt", 0), QStringLiteral("Ft"), 8010, 1110, 360, 330)->hide();
    receipt.over(textField(picture, QStringLiteral("lbSajatNev")));
    for (const char* name : {"lbSajatCim1", "lbSajatCim2", "lbSajatCim3"})
        receipt.over(labelField(picture, QLatin1String(name)));

    ticked(receipt.over(tickBox(picture, QStringLiteral("chkAjanlott"))));
    for (const char* name : {"chkTerti", "chkErtek", "chkHivIrat", "chkCsomag", "chkCimzKezebe"})
        receipt.over(tickBox(picture, QLatin1String(name)));

    // The position in this list is the index of the X label, so the order has to follow lbX(0) to
    // lbX(5) on the picture. Services with everShown false still get their controls, so that code
    // which looks them up by name finds them.
    const struct {
        const char* name;
        const char* tooltip;
        bool everShown;
    } services[] = {{"chkSK", "Saját kézbe", true},
                    {"chkPRI", "Elsőbbségi", true},
                    {"chkPL", "Postai lezárás", true},
                    {"chkLEGI", "e-értesítés", false},
                    {"chk5", "Levélszekrény útján nem kézbesíthető", false},
                    {"chk6", "kétszeri kézbesítési kísérlet", false}};
    for (int i = 0; i < 6; ++i) {
        // The label is placed first because its geometry, by now in pixels, is the base for the
        // tick box.
        const QRect mark = receipt.over(xMark(picture, i))->geometry();
        auto* box = tickBox(picture, QLatin1String(services[i].name), u(services[i].tooltip));
        // topRight() is the last pixel column inside the label, so adding 4 leaves three free
        // pixels between the X and its box. These numbers are pixels, not twips.
        box->setGeometry(QRect(mark.topRight() + QPoint(4, 1), QSize(17, 17)));
        box->setVisible(services[i].everShown);
    }
}

// Tab 3: the envelope area with the sender, the addressee and the picture; beside it the sizes.
void FrmLorvanta::buildTab3(QWidget* page)
{
    QGroupBox* envelope = make::frame(page, QStringLiteral("Frame3"), QString(), 60, 60, 7545, 5085);
    fillWindow(envelope, Grey);

    ticked(make::checkBox(envelope, QStringLiteral("chkFelado"), u("Feladó nyomtatása"), 120, 90, 2400, 300,
                          u("Feladó elrejtése.")));
    // Each pair is a text line and the box that prints it in bold. start-up code reaches the bold
    // boxes by these same names, so a rename has to be made in both places.
    const char* const senderLines[][2] = {{"txtBoritekFeladoNev", "chkFKFNev"},
                                          {"txtBoritekFeladoCim1", "chkFKFCim1"},
                                          {"txtBoritekFeladoCim2", "chkFKFCim2"},
                                          {"txtBoritekFeladoIrSzam", "chkFKFIrsz"}};
    // The lines start at 420, 750, 1080 and 1410. The free text field below them, at 1740,
    // continues the same step of 330 but has no bold box.
    int top = 420;
    for (const auto& line : senderLines) {
        make::textBox(envelope, QLatin1String(line[0]), 120, top, 3300, 300);
        make::checkBox(envelope, QLatin1String(line[1]), QString(), 3480, top, 270, 300,
                       u("Kipipálva félkövér nyomtatás..."));
        top += 330;
    }
    make::textBox(envelope, QStringLiteral("txtFelado5mezo"), 120, 1740, 3300, 300,
                  u("Feladó alá szabadon írható szöveg..."));

    make::checkBox(envelope, QStringLiteral("chkKepPrint"), u("Kép nyomtatása"), 4020, 90, 2400, 300);
    // Placed at 2100, just below the last sender field, which ends at 2040. Created after the
    // sender's fields, the label is stacked above them and would cover them if moved there.
    auto* image = new QLabel(envelope);
    image->setObjectName(QStringLiteral("Image3"));
    make::place(image, 900, 2100, 1905, 1905);
    buildEnvelopePictureTools(envelope);

    ticked(make::checkBox(envelope, QStringLiteral("chkCimzett"), u("Címzett nyomtatása"), 3450, 2490, 2400,
                          300, u("Feladó elrejtése.")));
    QGroupBox* addressee = make::frame(envelope, QStringLiteral("frameCimzett"), QString(), 3360, 2820, 4110,
                                       1800);
    borderlessFrame(addressee);
    const char* const addresseeLines[][2] = {{"txtBoritekCimzettNev", "chkFKCNev"},
                                             {"txtBoritekCimzettNev2", "chkFKCNev2"},
                                             {"txtBoritekCimzettCim1", "chkFKCCim1"},
                                             {"txtBoritekCimzettCim2", "chkFKCCim2"},
                                             {"txtBoritekCimzettIrSzam", "chkFKCIrsz"}};
    // Counted from the top of the addressee frame, not of the envelope: 60, 390, 720, 1050 and
    // 1380, so the last line ends at 1680 within a height of 1800.
    top = 60;
    for (const auto& line : addresseeLines) {
        make::textBox(addressee, QLatin1String(line[0]), 90, top, 3600, 300);
        make::checkBox(addressee, QLatin1String(line[1]), QString(), 3750, top, 270, 300,
                       u("Kipipálva félkövér nyomtatás..."));
        top += 330;
    }
    // Both names have to occur in the list above, as the control found is used at once.
    // Form_Activate enables these two fields.
    for (const char* name : {"txtBoritekCimzettNev", "txtBoritekCimzettNev2"})
        addressee->findChild<QLineEdit*>(QLatin1String(name))->setEnabled(false);
    // These ticks remain in force when the stored flags cannot be read, since
    // loadEnvelopeBoldBoxes then returns before it touches the boxes.
    for (const char* name : {"chkFKCCim1", "chkFKCIrsz"})
        ticked(addressee->findChild<QCheckBox*>(QLatin1String(name)));

    QLabel* warning = make::label(page, QStringLiteral("lbFigyelem"), u("A kép alja lelóg a borítékról!!!"), 60,
                                  5220, 7545, 420);
    centred(warning);
    make::setPointSize(warning, 13.5);
    make::setBold(warning);
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    warning->hide();

    QGroupBox* sizes = make::frame(page, QStringLiteral("Frame2"), u("Boríték típusa"), 7800, 60, 3900, 1560);
    const char* const sizeCaptions[] = {"C6 normál boríték (162 x 114 mm)", "C5 boríték (229 x 162 mm)",
                                        "C5/6 csekk boríték (229 x 114 mm)"};
    // OpB1 to OpB3 correspond to the values 1 to 3 of BoritekTipus in the settings, so the order
    // of the captions must stay as it is.
    for (int i = 0; i < 3; ++i)
        make::option(sizes, QStringLiteral("OpB%1").arg(i + 1), u(sizeCaptions[i]), 150, 360 + i * 360, 3600,
                     300);

    buildEnvelopeSample(page);
}

}  // namespace lorvanta
