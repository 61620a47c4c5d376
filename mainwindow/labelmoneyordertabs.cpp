// The controls of the label, official-receipt, money-order and cash-on-delivery tabs. Fields that lie
// over a printed box of their form take their place from the form's picture table.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "common/controls.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/formlayout.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// Lets the free functions here use the window's own naming. The result is also looked up in the
// picture tables, so it has to be spelled as they spell it, such as "txtIratFelado(0)" for index
// 0.
QString indexed(const char* name, int index)
{
    return FrmLorvanta::indexed(name, index);
}

const QColor LightRed(255, 192, 192);
const QColor Grey(192, 192, 192);
const QColor Yellow(255, 255, 128);
const QColor White(Qt::white);

void noTabStop(QWidget* control)
{
    // The field can still be clicked into, for instance to select its text, but the Tab key passes
    // over it.
    control->setFocusPolicy(Qt::ClickFocus);
}

void centred(QLabel* label)
{
    label->setAlignment(Qt::AlignCenter);
}

// Behind a check box only: its tick square keeps the usual colour.
void fillBehind(QCheckBox* box, const QColor& colour)
{
    // Works on a copy, since a widget's palette can only be replaced as a whole.
    QPalette palette = box->palette();
    palette.setColor(box->backgroundRole(), colour);
    box->setPalette(palette);
    // Without this the widget leaves its background to its parent and the new colour is not
    // painted.
    box->setAutoFillBackground(true);
}

void coloured(QLineEdit* box, const QColor& colour)
{
    box->setFrame(false);
    make::setBackground(box, colour);
}

void foreground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    // Which of these roles a control's text is drawn with depends on its kind and style, so all
    // three get the colour.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

// The picture box of a form: shows the form's picture and places each field over its printed box,
// looked up on the front and, for two-sided forms, on the back.
class FormSheet {
public:
    // The resource and every other side must be names formPicture() knows: the picture box takes
    // its size from the front, and at() walks all sides without checking for null. The object only
    // keeps pointers and deletes nothing, so a tab builder can hold it as a local while the
    // controls live on.
    FormSheet(QWidget* page, const char* resource, int left, int top, const QStringList& otherSides = {})
    {
        const FormPicture* front = formPicture(QLatin1String(resource));
        Q_ASSERT(front);
        // The front goes in first, so a name found on both sides would get the front's place.
        m_sides.append(front);
        for (const QString& side : otherSides)
            m_sides.append(formPicture(side));
        m_box = make::pictureBox(page, QLatin1String(resource), left, top, front->twips.width(),
                                 front->twips.height());
        // Only the front is drawn here; the other sides serve just to place their fields.
        m_box->setPixmap(QPixmap::fromImage(formPictureImage(QLatin1String(resource))));
    }

    QLabel* box() const { return m_box; }

    // Gives the first box with exactly this name, so "RtxCim" on the money order yields 4050,
    // 4770, 5700 x 300. The place is relative to the picture, which is why the fields are made as
    // children of m_box and not of the page.
    QRect at(const QString& field) const
    {
        for (const FormPicture* side : m_sides) {
            for (const FormBox& printed : side->boxes) {
                if (printed.control == field)
                    return printed.twips;
            }
        }
        // A missing box does not stop the tab from being built: the field gets an empty rectangle,
        // so it lies in the corner with no size, and this warning is the trace of it.
        qWarning("No box on the form for %s", qPrintable(field));
        return {};
    }

    // The name is both the new control's name and the key into the table, so renaming a field
    // means renaming its box in the picture table as well. The same holds for comboBox() and
    // label().
    QLineEdit* textBox(const QString& name, const QString& tooltip = {}) const
    {
        const QRect r = at(name);
        return make::textBox(m_box, name, r.x(), r.y(), r.width(), r.height(), tooltip);
    }
    QComboBox* comboBox(const QString& name) const
    {
        const QRect r = at(name);
        return make::comboBox(m_box, name, r.x(), r.y(), r.width(), r.height());
    }
    QLabel* label(const QString& name, const QString& caption = {}) const
    {
        const QRect r = at(name);
        return make::label(m_box, name, caption, r.x(), r.y(), r.width(), r.height());
    }

private:
    QVector<const FormPicture*> m_sides;
    QLabel* m_box = nullptr;
};

// A field on the form that only shows text: no frame, no tab stop.
QLineEdit* printedLine(QLineEdit* box)
{
    make::borderless(box);
    noTabStop(box);
    return box;
}

QLabel* whiteLabel(QLabel* label)
{
    make::setBackground(label, White);
    return label;
}

QLabel* xMark(QLabel* mark)
{
    // At 20 twips to the point, 24 points is 480, the side of the square the mark stands in.
    make::setPointSize(mark, 24);
    centred(mark);
    // Starts hidden, in step with its tick box, which is made unticked.
    mark->hide();
    return mark;
}

// The label tab's sheet: 40 cells, laid out by the tab switch; designed as 4 columns x 10 rows. The
// frame scrolls in its place when a stored grid is larger.
void buildLabelCells(QWidget* page)
{
    auto* sheet = new QScrollArea(page);
    sheet->setFrameShape(QFrame::NoFrame);
    make::place(sheet, 90, 90, 3540, 5070);
    auto* cells = make::frame(page, QStringLiteral("Frame8"), {}, 0, 0, 3540, 5070);
    // The scroll area takes the frame over from the page. It does not resize the frame to fit, so
    // a frame made larger than 3540 x 5070 gets scroll bars instead of being squeezed.
    sheet->setWidget(cells);
    // The steps are slightly uneven, but each leaves room for a cell 840 wide: the gaps are 15, 20
    // and 10.
    const int lefts[] = {45, 900, 1760, 2610};
    // Cells count from 1, in their names and in the number they show, hence the k - 1 below. Cell
    // 7 falls in column 2 of row 1, both counted from 0, and so lies at 1760, 600.
    for (int k = 1; k <= 40; ++k) {
        const int column = (k - 1) % 4;
        const int row = (k - 1) / 4;
        auto* cell = make::checkBox(cells, indexed("chkCimke1", k), QString::number(k), lefts[column],
                                    120 + row * 480, 840, 465);
        fillBehind(cell, White);
        // All 40 exist from the start but stay out of sight until the tab switch lays out those
        // the grid needs.
        cell->hide();
    }
    auto* caption = make::label(page, indexed("Felirat1", 0), u("Eddig kinyomtatott cimkék száma: "), 90, 5265,
                                3600, 300);
    make::setBold(caption);
    auto* printed = make::label(page, QStringLiteral("lbKinyomottCimkeNum"), QStringLiteral("0"), 3690, 5265,
                                900, 300);
    make::setBold(printed);
}

QLineEdit* sizeBox(QWidget* frame, const char* name, const char* text, int left, int top, const char* tooltip)
{
    auto* box = make::textBox(frame, QLatin1String(name), left, top, 750, 330, u(tooltip));
    box->setText(QLatin1String(text));
    return box;
}

// The starting count is written into the edit field, which needs an editable combo box; the list
// itself does not have to contain it yet.
QComboBox* countBox(QWidget* frame, const char* name, const char* text, int left, const char* tooltip)
{
    auto* box = make::comboBox(frame, QLatin1String(name), left, 360, 750, 330, u(tooltip));
    make::setBold(box);
    box->setEditText(QLatin1String(text));
    return box;
}

// The starting values belong together: 2 columns of 105 mm make up A4's 210 mm, and 6 rows of 42
// mm take 252 of its 297 mm. They also match the 2 x 6 sheet in the picture table.
void buildLabelGrid(QWidget* page)
{
    auto* grid = make::frame(page, QStringLiteral("Frame7"), u("Cimke méret beállítása"), 3750, 90, 4500, 3000);
    make::label(grid, indexed("Label2", 2), u("oszlop:"), 150, 360, 720, 330);
    countBox(grid, "txtOszlop", "2", 900, "Cimke oszlopok száma az A4-es lapon.");
    make::label(grid, indexed("Label2", 3), u("sor:"), 1830, 360, 450, 330);
    controls::setSorted(countBox(grid, "txtSor", "6", 2310, "Cimke sorok száma az A4-es lapon."), true);
    make::button(grid, QStringLiteral("cmdCimkeMeretRogzites"), u("&Rögzítés"), 3210, 345, 1170, 360,
                 u("A beállított oszlop, sor és cimkeméret rögzítése."));

    // A drawing of one label with its width above and its height beside it.
    sizeBox(grid, "txtSzeles", "105", 1350, 840, "A cimke szélessége mm-ben.");
    // The outline is a label of its own, and the word is a second label 15 further in on every
    // side, so that it does not cover the frame line. The word is made later and therefore lies on
    // top.
    auto* drawing = make::label(grid, indexed("Label1", 8), {}, 900, 1290, 1650, 660);
    drawing->setFrameShape(QFrame::Box);
    whiteLabel(drawing);
    centred(make::label(grid, indexed("Label3", 0), u("Cimke"), 915, 1305, 1620, 630));
    sizeBox(grid, "txtMagas", "42", 2670, 1455, "A cimke magassága mm-ben.");

    sizeBox(grid, "txtTop", "5", 180, 2130, "A név első karakterének pozíciója az A4-es lap tetejétől.");
    make::label(grid, indexed("Label2", 0), u("mm a lap tetejétől"), 1020, 2130, 3300, 330);
    sizeBox(grid, "txtLeft", "5", 180, 2520, "A név első karakterének pozíciója az A4-es lap bal szélétől.");
    make::label(grid, indexed("Label2", 1), u("mm a lap bal szélétől"), 1020, 2520, 3300, 330);
}

void buildLabelFonts(QWidget* page)
{
    auto* fonts = make::frame(page, QStringLiteral("Frame6"), u("Betűtípus és betűméret"), 8370, 90, 6390, 2760);
    const char* const captions[] = {"Név", "Név", "Helység", "Cím", "Ir. szám"};
    // One row for each line of an address. The captions' indexes run downwards, from 9 to 5, while
    // those of the two combo boxes run from 0 to 4, so row 2 has Felirat1 with 7 next to
    // ComboBetuTipus1 with 2.
    for (int line = 0; line < 5; ++line) {
        const int top = 300 + line * 360;
        auto* caption = make::label(fonts, indexed("Felirat1", 9 - line), u(captions[line]), 120, top, 840, 330);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* font = make::comboBox(fonts, indexed("ComboBetuTipus1", line), 1050, top, 4050, 330);
        controls::setSorted(font, true);
        auto* size = make::comboBox(fonts, indexed("ComboBetuSize", line), 5190, top, 900, 330);
        size->setEditText(QStringLiteral("12"));
    }
    auto* sample = make::label(fonts, QStringLiteral("lbMinta"), u("Betű minta 01234"), 120, 2160, 3450, 510,
                               u("A kijelölt betűtípus képe..."));
    make::setPointSize(sample, 13.5);
    centred(sample);
    make::button(fonts, QStringLiteral("cmbBetutipusok"), u("&Betűtípus és méret mentése"), 3630, 2220, 2640, 390,
                 u("A beállított betűtípusok és méretek mentése."));
}

void buildLabelSample(QWidget* page)
{
    auto* sample = make::frame(page, QStringLiteral("Frame9"), u("Kijelölt Címzett a listában - Cimke minta"), 3750,
                               3180, 4500, 2040);
    // Same order as the rows of the font frame: two name lines, town, street, postcode. These
    // labels have separate names and no index, hence the list.
    const char* const lines[] = {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"};
    for (int line = 0; line < 5; ++line)
        make::setBold(make::label(sample, QLatin1String(lines[line]), {}, 150, 330 + line * 330, 4200, 300));
}

void buildCustomLabel(QWidget* page)
{
    // The check box sits on the page and not in the frame, so it stays visible while the frame is
    // hidden.
    make::setBold(make::checkBox(page, QStringLiteral("chkEgyediCimke"), u("Egyedi cimke nyomtatás"), 8370, 2940,
                                 3090, 300));
    auto* custom = make::frame(page, QStringLiteral("keretEgyediCimke"), u("Egyedi cimke"), 8370, 3300, 3090, 2610);
    make::setBackground(custom, White);
    for (int line = 0; line < 5; ++line) {
        auto* box = make::textBox(custom, indexed("txEgyediCimke", line), 120, 360 + line * 420, 2850, 360);
        make::setBackground(box, Yellow);
    }
    // Hiding the frame hides its five lines with it, so they need no call of their own.
    custom->hide();
}

}  // namespace

void FrmLorvanta::buildTab4(QWidget* page)
{
    buildLabelCells(page);
    buildLabelGrid(page);
    auto* instructions = make::label(
        page, QStringLiteral("Label5"),
        u("A nyomtatni kívánt cimké(ke)t ki kell pipálni. A nyomtatáskor csak a kipipált cimkék kerülnek "
          "nyomtatásra. Oszlop vagy sor állítás után meg kell nyomni a Rögzítés gombot. A cimkék méretét a program "
          "automatikusan kiszámolja a sor és oszlop adatokból. "),
        11580, 2940, 3180, 2970);
    centred(instructions);
    // The text is far longer than the label is wide and would otherwise run on in a single line.
    instructions->setWordWrap(true);
    buildLabelFonts(page);
    buildLabelSample(page);
    buildCustomLabel(page);
}

void FrmLorvanta::buildTab5(QWidget* page)
{
    const FormSheet form(page, "Picture5", 90, 90);
    const char* const fields[] = {"txtIratCimzettNev", "txtIratCimzettHelyseg", "txtIratCimzettUtca",
                                     "txtIratCimzettIrszam", "txtIratFajtaja", "txtIratSzama",
                                     "txtIratMelleklet", "txtIratErtesites", "txtIratKuldAzonosito"};
    for (const char* name : fields)
        form.textBox(QLatin1String(name));
    // Made although it is not shown, so that code looking the field up by name still finds it.
    form.textBox(QStringLiteral("txtIratFelvPosta"))->hide();
    for (const char* name : {"lbIratFeladoNev", "lbIratFeladoCim1", "lbIratFeladoCim2"})
        whiteLabel(form.label(QLatin1String(name)));
    for (int line = 0; line < 3; ++line)
        make::borderless(form.textBox(indexed("txtIratFelado", line)));
    // Placed by hand, as the form has no printed box for it: the barcode's box ends at 6000 + 3075
    // = 9075, and this follows at 9180.
    make::checkBox(form.box(), QStringLiteral("chkVkod"), {}, 9180, 1155, 300, 300,
                   u("Vonalkód nyomtatása, amennyiben van vonalkód betűtípus telepítve!"));
    QLabel* barcode = form.label(QStringLiteral("lbVkod"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    barcode->setFont(font);
    make::setBackground(barcode, Grey);

    const char* const printChoices[][2] = {
        {"Visszaküldési cím nyomtatása", "Kipipálva nyomtatja a visszaküldési címet."},
        {"Feladó nyomtatása", "Kipipálva nyomtatja a feladót"},
        {"Feladó azonos a visszaküldési címmel", "Kipipálva a feladó neve és címe azonos a visszaküldési címmel"}};
    // These lie on the page beside the form, whose right edge is at 90 + 9645 = 9735.
    for (int i = 0; i < 3; ++i)
        make::checkBox(page, indexed("chkVisszaCimPrint", i), u(printChoices[i][0]), 9915, 180 + i * 420, 4800, 330,
                       u(printChoices[i][1]));
}

void FrmLorvanta::buildTab6(QWidget* page)
{
    // The back has to be named here, or the fields ending in Hatul would find no box.
    const FormSheet form(page, "Picture7", 90, 90, {QStringLiteral("RCsekkHatul.jpg")});
    QWidget* picture = form.box();
    make::button(picture, QStringLiteral("cmdOldalCsere"), u("Csekk Hátoldala"), 150, 5160, 1680, 390);

    const char* const constantTips[] = {"Kijelölve a címzett állandó és a feladó a listában kijelölt tétel lesz!",
                                        "Kijelölve a feladó állandó és a címzett a listában kijelölt tétel lesz!"};
    // Each option stands level with the name it concerns: 1650 is the top of RlbNev, the
    // addressee, and 4230 that of RtxNev(0), the sender. Radio buttons with the same parent
    // exclude each other, so both must stay children of the picture.
    for (int i = 0; i < 2; ++i) {
        auto* constant = make::option(picture, indexed("opAllando", i), u("Állandó"), 9930, i == 0 ? 1650 : 4230,
                                      1650, 300, u(constantTips[i]));
        foreground(constant, Qt::red);
        make::setBold(constant);
        constant->setChecked(i == 0);
    }

    for (const char* name : {"RlbNev", "RlbHelys", "RlbCim", "RlbIrsz"})
        make::setBackground(form.label(QLatin1String(name)), LightRed);
    for (const char* name : {"txtNev", "txtHelys", "txtCim", "txtIrsz"})
        printedLine(form.textBox(QLatin1String(name)));
    make::setBackground(form.textBox(QStringLiteral("RtxNev(0)"), u("Feladó neve")), LightRed);
    make::setBackground(form.textBox(QStringLiteral("RtxCim"), u("Feladó címe")), LightRed);

    make::setPointSize(form.comboBox(QStringLiteral("RtxOsszeg")), 12);
    for (const char* name : {"RlbOsszeg", "lbOsszeg2"}) {
        QLabel* amount = form.label(QLatin1String(name));
        make::setPointSize(amount, 12);
        centred(amount);
    }
    for (const char* name : {"RtxtSzoveg21", "RtxtSzoveg11", "RtxtSzoveg22", "RtxtSzoveg12"}) {
        QLineEdit* words = form.textBox(QLatin1String(name));
        coloured(words, LightRed);
        // The words follow from the amount, so tabbing through the form skips these four lines.
        noTabStop(words);
    }

    // The back's fields share one parent with the front's and partly lie in the same place, as
    // txtNevHatul and RtxNev(0) both start at 4050, 4230. They must stay hidden while the front is
    // shown.
    for (const char* name : {"txtNevHatul", "txtHelysHatul", "txtCimHatul", "txtIrszHatul"})
        printedLine(form.textBox(QLatin1String(name)))->hide();
    for (int line = 0; line < 4; ++line)
        form.textBox(indexed("RcsekkKozlemenyHatul", line))->hide();

    // The sender's heading over the picture, for the front's and the back's sender fields alike.
    auto* sender = make::label(page, indexed("Felirat1", 1), u(" Feladó "), 4140, 3870, 1200, 270);
    make::setBold(sender);
    // The heading is a sibling of the picture box and has to lie above it. Its left edge, 4140, is
    // the fields' 4050 plus the 90 the form is set in from the page.
    sender->raise();
}

void FrmLorvanta::buildTab7(QWidget* page)
{
    const FormSheet form(page, "Picture6", 90, 90, {QStringLiteral("utanvetelihatulja.jpg")});
    QWidget* picture = form.box();
    make::button(picture, QStringLiteral("cmdUtanvetOdalCsere"), u("Hátoldala"), 150, 5160, 1500, 390);
    auto* swap = make::checkBox(picture, QStringLiteral("chkCimzettCsereUlap"), u("Címzettek cseréje"), 1800, 5190,
                                2550, 330);
    // The check box lies on the picture, so it gets a ground of its own to keep its text readable
    // over it.
    fillBehind(swap, Grey);

    form.textBox(QStringLiteral("txUNev"));
    form.textBox(QStringLiteral("txUCim"));
    form.textBox(QStringLiteral("txUosszeg"));
    QLabel* amount = form.label(QStringLiteral("lbUosszeg"));
    make::setPointSize(amount, 12);
    centred(amount);
    for (const char* name : {"lbosszegBetuvel1", "lbosszegBetuvel2", "lbUNev", "lbUHelyseg", "lbUCim", "lbUIrszam"})
        form.label(QLatin1String(name));

    // Both tick boxes are placed by hand beside their X squares: 4950 + 480 + 60 = 5490 and 6300 +
    // 480 + 60 = 6840. At 705 with a height of 270 their middle is at 840, like that of the
    // squares.
    make::checkBox(picture, QStringLiteral("chkUtanvetR"), {}, 5490, 705, 270, 270);
    make::checkBox(picture, QStringLiteral("chkUtanvetEL"), {}, 6840, 705, 270, 270);
    xMark(form.label(QStringLiteral("lbUtXR"), QStringLiteral("X")));
    xMark(form.label(QStringLiteral("lbUtXEL"), QStringLiteral("X")));

    // Hidden until the form is turned: lbUNevHatul, for one, would lie across lbUNev on the front.
    for (const char* name : {"lbUNevHatul", "lbUHelysegHatul", "lbUCimHatul"})
        form.label(QLatin1String(name))->hide();
    QLabel* postcode = form.label(QStringLiteral("lbUIrszamHatul"));
    centred(postcode);
    postcode->hide();
}

}  // namespace lorvanta
