// The controls of the label, official-receipt, money-order and cash-on-delivery tabs as the window
// creates them, and the form pictures their fields lie over.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/controls.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/formlayout.h"
#include "mainwindow/frmlorvanta.h"
#include "settings_support.h"

namespace lorvanta {
namespace {

// Checks the controls that the main window creates on tabs 4 to 7 against two tables, one for
// kind, place, text, tooltip and state, the other for fonts, alignment, borders and colours. Test
// settings are written before the window is built, because some expected texts and states come
// from them. The fixture tests each get a fresh window that is never shown, look controls up by
// object name and compare them with a table row or with the form picture data. Form geometry is
// kept in twips and goes through make::px before it is compared with widget pixels.
enum class Kind { TextBox, ComboBox, Label, CheckBox, Option, Button, Frame, PictureBox };
// An unscoped enum of bits, so that values convert to the plain int in Control::state. Shown is 0
// and therefore means the Hidden bit is absent. Ticked and Selected are tested by one mask,
// because both end up as a checked button.
enum State { Shown = 0, Hidden = 1, Ticked = 2, Selected = 4 };

// One control, or an array of them (first..last), with what the window gives it at creation.
struct Control {
    // For a single control this is the whole object name. For an array it is the base name, and
    // the index is added by FrmLorvanta::indexed, so "Label2" with 0 becomes "Label2(0)".
    const char* name;
    // Index 0 is a real array index, so a control without an index is marked by One here, not by
    // 0.
    int first;
    // Inclusive. A single control has One in both fields, so the loop from first to last still
    // runs exactly once.
    int last;
    Kind kind;
    // The index handed to FrmLorvanta::tabPage: 4 address labels, 5 return receipt, 6 money order,
    // 7 cash on delivery.
    int tab;
    const char* container;  // "" = directly on the tab
    // Expected of each index in the range, so array elements with different texts need rows of
    // their own, as the four Label2 rows have. Picture boxes are not compared with it.
    const char* text;
    // An empty string is also an expectation: the control must then have no tooltip.
    const char* tooltip;
    int state;
};

// Marks a control outside any array. It must stay negative so that it cannot be mistaken for an
// index.
constexpr int One = -1;

// Row order does not matter, and one array may be spread over tabs: Felirat1(1) is on tab 6, its
// other listed elements on tab 4. The texts "105", "42" and "12" and the selected opAllando(0)
// correspond to what CreationStateSettings stores, so change both together.
const Control Controls[] = {
    // Address labels
    {"Label5", One, One, Kind::Label, 4, "",
     "A nyomtatni kívánt cimké(ke)t ki kell pipálni. A nyomtatáskor csak a kipipált cimkék kerülnek nyomtatásra. "
     "Oszlop vagy sor állítás után meg kell nyomni a Rögzítés gombot. A cimkék méretét a program automatikusan "
     "kiszámolja a sor és oszlop adatokból. ",
     "", Shown},
    {"Felirat1", 0, 0, Kind::Label, 4, "", "Eddig kinyomtatott cimkék száma: ", "", Shown},
    {"lbKinyomottCimkeNum", One, One, Kind::Label, 4, "", "0", "", Shown},
    {"Frame8", One, One, Kind::Frame, 4, "", "", "", Shown},
    {"Frame7", One, One, Kind::Frame, 4, "", "Cimke méret beállítása", "", Shown},
    {"txtOszlop", One, One, Kind::ComboBox, 4, "Frame7", "2", "Cimke oszlopok száma az A4-es lapon.", Shown},
    {"txtSor", One, One, Kind::ComboBox, 4, "Frame7", "6", "Cimke sorok száma az A4-es lapon.", Shown},
    {"txtSzeles", One, One, Kind::TextBox, 4, "Frame7", "105", "A cimke szélessége mm-ben.", Shown},
    {"txtMagas", One, One, Kind::TextBox, 4, "Frame7", "42", "A cimke magassága mm-ben.", Shown},
    {"txtLeft", One, One, Kind::TextBox, 4, "Frame7", "5",
     "A név első karakterének pozíciója az A4-es lap bal szélétől.", Shown},
    {"txtTop", One, One, Kind::TextBox, 4, "Frame7", "5", "A név első karakterének pozíciója az A4-es lap tetejétől.",
     Shown},
    {"cmdCimkeMeretRogzites", One, One, Kind::Button, 4, "Frame7", "&Rögzítés",
     "A beállított oszlop, sor és cimkeméret rögzítése.", Shown},
    {"Label2", 0, 0, Kind::Label, 4, "Frame7", "mm a lap tetejétől", "", Shown},
    {"Label2", 1, 1, Kind::Label, 4, "Frame7", "mm a lap bal szélétől", "", Shown},
    {"Label2", 2, 2, Kind::Label, 4, "Frame7", "oszlop:", "", Shown},
    {"Label2", 3, 3, Kind::Label, 4, "Frame7", "sor:", "", Shown},
    {"Label3", 0, 0, Kind::Label, 4, "Frame7", "Cimke", "", Shown},
    {"Label1", 8, 8, Kind::Label, 4, "Frame7", "", "", Shown},
    {"Frame6", One, One, Kind::Frame, 4, "", "Betűtípus és betűméret", "", Shown},
    {"ComboBetuTipus1", 0, 4, Kind::ComboBox, 4, "Frame6", "", "", Shown},
    {"ComboBetuSize", 0, 4, Kind::ComboBox, 4, "Frame6", "12", "", Shown},
    {"Felirat1", 9, 9, Kind::Label, 4, "Frame6", "Név", "", Shown},
    {"Felirat1", 8, 8, Kind::Label, 4, "Frame6", "Név", "", Shown},
    {"Felirat1", 7, 7, Kind::Label, 4, "Frame6", "Helység", "", Shown},
    {"Felirat1", 6, 6, Kind::Label, 4, "Frame6", "Cím", "", Shown},
    {"Felirat1", 5, 5, Kind::Label, 4, "Frame6", "Ir. szám", "", Shown},
    {"lbMinta", One, One, Kind::Label, 4, "Frame6", "Betű minta 01234", "A kijelölt betűtípus képe...", Shown},
    {"cmbBetutipusok", One, One, Kind::Button, 4, "Frame6", "&Betűtípus és méret mentése",
     "A beállított betűtípusok és méretek mentése.", Shown},
    {"Frame9", One, One, Kind::Frame, 4, "", "Kijelölt Címzett a listában - Cimke minta", "", Shown},
    {"lbNev1", One, One, Kind::Label, 4, "Frame9", "", "", Shown},
    {"lbNev2", One, One, Kind::Label, 4, "Frame9", "", "", Shown},
    {"lbHelyseg", One, One, Kind::Label, 4, "Frame9", "", "", Shown},
    {"lbCim", One, One, Kind::Label, 4, "Frame9", "", "", Shown},
    {"lbIrsz", One, One, Kind::Label, 4, "Frame9", "", "", Shown},
    {"chkEgyediCimke", One, One, Kind::CheckBox, 4, "", "Egyedi cimke nyomtatás", "", Shown},
    {"keretEgyediCimke", One, One, Kind::Frame, 4, "", "Egyedi cimke", "", Hidden},
    {"txEgyediCimke", 0, 4, Kind::TextBox, 4, "keretEgyediCimke", "", "", Shown},

    // Official-document return receipt
    {"Picture5", One, One, Kind::PictureBox, 5, "", "", "", Shown},
    {"chkVisszaCimPrint", 0, 0, Kind::CheckBox, 5, "", "Visszaküldési cím nyomtatása",
     "Kipipálva nyomtatja a visszaküldési címet.", Shown},
    {"chkVisszaCimPrint", 1, 1, Kind::CheckBox, 5, "", "Feladó nyomtatása", "Kipipálva nyomtatja a feladót", Shown},
    {"chkVisszaCimPrint", 2, 2, Kind::CheckBox, 5, "", "Feladó azonos a visszaküldési címmel",
     "Kipipálva a feladó neve és címe azonos a visszaküldési címmel", Shown},
    {"txtIratCimzettNev", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratCimzettHelyseg", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratCimzettUtca", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratCimzettIrszam", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratFajtaja", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratSzama", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratMelleklet", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratErtesites", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratKuldAzonosito", One, One, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"txtIratFelvPosta", One, One, Kind::TextBox, 5, "Picture5", "", "", Hidden},
    {"lbIratFeladoNev", One, One, Kind::Label, 5, "Picture5", "", "", Shown},
    {"lbIratFeladoCim1", One, One, Kind::Label, 5, "Picture5", "", "", Shown},
    {"lbIratFeladoCim2", One, One, Kind::Label, 5, "Picture5", "", "", Shown},
    {"txtIratFelado", 0, 2, Kind::TextBox, 5, "Picture5", "", "", Shown},
    {"chkVkod", One, One, Kind::CheckBox, 5, "Picture5", "",
     "Vonalkód nyomtatása, amennyiben van vonalkód betűtípus telepítve!", Shown},
    {"lbVkod", One, One, Kind::Label, 5, "Picture5", "", "", Shown},

    // Pink money order
    {"Picture7", One, One, Kind::PictureBox, 6, "", "", "", Shown},
    {"Felirat1", 1, 1, Kind::Label, 6, "", " Feladó ", "", Shown},
    {"cmdOldalCsere", One, One, Kind::Button, 6, "Picture7", "Csekk Hátoldala", "", Shown},
    {"opAllando", 0, 0, Kind::Option, 6, "Picture7", "Állandó",
     "Kijelölve a címzett állandó és a feladó a listában kijelölt tétel lesz!", Selected},
    {"opAllando", 1, 1, Kind::Option, 6, "Picture7", "Állandó",
     "Kijelölve a feladó állandó és a címzett a listában kijelölt tétel lesz!", Shown},
    {"RlbNev", One, One, Kind::Label, 6, "Picture7", "", "", Shown},
    {"RlbHelys", One, One, Kind::Label, 6, "Picture7", "", "", Shown},
    {"RlbCim", One, One, Kind::Label, 6, "Picture7", "", "", Shown},
    {"RlbIrsz", One, One, Kind::Label, 6, "Picture7", "", "", Shown},
    {"txtNev", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"txtHelys", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"txtCim", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"txtIrsz", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"RtxNev", 0, 0, Kind::TextBox, 6, "Picture7", "", "Feladó neve", Shown},
    {"RtxCim", One, One, Kind::TextBox, 6, "Picture7", "", "Feladó címe", Shown},
    {"RtxOsszeg", One, One, Kind::ComboBox, 6, "Picture7", "", "", Shown},
    {"RlbOsszeg", One, One, Kind::Label, 6, "Picture7", "", "", Shown},
    {"lbOsszeg2", One, One, Kind::Label, 6, "Picture7", "", "", Shown},
    {"RtxtSzoveg21", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"RtxtSzoveg11", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"RtxtSzoveg22", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"RtxtSzoveg12", One, One, Kind::TextBox, 6, "Picture7", "", "", Shown},
    {"txtNevHatul", One, One, Kind::TextBox, 6, "Picture7", "", "", Hidden},
    {"txtHelysHatul", One, One, Kind::TextBox, 6, "Picture7", "", "", Hidden},
    {"txtCimHatul", One, One, Kind::TextBox, 6, "Picture7", "", "", Hidden},
    {"txtIrszHatul", One, One, Kind::TextBox, 6, "Picture7", "", "", Hidden},
    {"RcsekkKozlemenyHatul", 0, 3, Kind::TextBox, 6, "Picture7", "", "", Hidden},

    // Cash-on-delivery card
    {"Picture6", One, One, Kind::PictureBox, 7, "", "", "", Shown},
    {"cmdUtanvetOdalCsere", One, One, Kind::Button, 7, "Picture6", "Hátoldala", "", Shown},
    {"chkCimzettCsereUlap", One, One, Kind::CheckBox, 7, "Picture6", "Címzettek cseréje", "", Shown},
    {"txUNev", One, One, Kind::TextBox, 7, "Picture6", "", "", Shown},
    {"txUCim", One, One, Kind::TextBox, 7, "Picture6", "", "", Shown},
    {"txUosszeg", One, One, Kind::TextBox, 7, "Picture6", "", "", Shown},
    {"lbUosszeg", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"lbosszegBetuvel1", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"lbosszegBetuvel2", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"lbUNev", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"lbUHelyseg", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"lbUCim", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"lbUIrszam", One, One, Kind::Label, 7, "Picture6", "", "", Shown},
    {"chkUtanvetR", One, One, Kind::CheckBox, 7, "Picture6", "", "", Shown},
    {"chkUtanvetEL", One, One, Kind::CheckBox, 7, "Picture6", "", "", Shown},
    {"lbUtXR", One, One, Kind::Label, 7, "Picture6", "X", "", Hidden},
    {"lbUtXEL", One, One, Kind::Label, 7, "Picture6", "X", "", Hidden},
    {"lbUNevHatul", One, One, Kind::Label, 7, "Picture6", "", "", Hidden},
    {"lbUHelysegHatul", One, One, Kind::Label, 7, "Picture6", "", "", Hidden},
    {"lbUCimHatul", One, One, Kind::Label, 7, "Picture6", "", "", Hidden},
    {"lbUIrszamHatul", One, One, Kind::Label, 7, "Picture6", "", "", Hidden},
};

// Bits combined in Styled::look. A missing bit is not always neutral: without Bold or a background
// bit the test demands that the control lacks that look, and Borderless works both ways for line
// edits. Centred, RightAligned, NoTabStop and RedText are checked only when set.
enum Look {
    Plain = 0,
    Bold = 1,
    Centred = 2,
    RightAligned = 4,
    Borderless = 8,
    NoTabStop = 16,
    LightRed = 32,   // background
    RedText = 64,
    White = 128,     // background
    Yellow = 256,    // background
    Grey = 512,      // background
};

// Unlike Control::name, the name here already carries its index, as in "Felirat1(0)", and is
// looked up as it stands.
struct Styled {
    const char* name;
    int look;
    // Compared as an exact double. Sizes such as 8.25 and 13.5 have exact binary values, so no
    // tolerance is needed.
    double points;  // 0 = the window's own size
};

// A selection, not a full list: several arrays and runs of similar fields are represented by two
// of their members, such as txEgyediCimke(0) and txEgyediCimke(4). A Plain row still checks
// something, namely normal weight and none of the four background colours.
const Styled Styles[] = {
    {"Label5", Centred, 0},
    {"Felirat1(0)", Bold, 0},
    {"lbKinyomottCimkeNum", Bold, 0},
    {"txtOszlop", Bold, 0},
    {"txtSor", Bold, 0},
    {"Label1(8)", White, 0},
    {"Felirat1(9)", RightAligned, 0},
    {"Felirat1(5)", RightAligned, 0},
    {"lbMinta", Centred, 13.5},
    {"lbNev1", Bold, 0},
    {"lbIrsz", Bold, 0},
    {"chkEgyediCimke", Bold, 0},
    {"keretEgyediCimke", White, 0},
    {"txEgyediCimke(0)", Yellow, 0},
    {"txEgyediCimke(4)", Yellow, 0},
    {"lbIratFeladoNev", White, 0},
    {"lbIratFeladoCim2", White, 0},
    {"txtIratFelado(0)", Borderless, 0},
    {"txtIratFelado(2)", Borderless, 0},
    {"lbVkod", Grey, 8.25},
    {"opAllando(0)", RedText | Bold, 0},
    {"opAllando(1)", RedText | Bold, 0},
    {"RlbNev", LightRed, 0},
    {"RlbIrsz", LightRed, 0},
    {"txtNev", Borderless | NoTabStop, 0},
    {"txtIrsz", Borderless | NoTabStop, 0},
    {"RtxNev(0)", LightRed, 0},
    {"RtxCim", LightRed, 0},
    {"RtxOsszeg", Plain, 12},
    {"RlbOsszeg", Centred, 12},
    {"lbOsszeg2", Centred, 12},
    {"RtxtSzoveg21", Borderless | LightRed | NoTabStop, 0},
    {"RtxtSzoveg12", Borderless | LightRed | NoTabStop, 0},
    {"txtNevHatul", Borderless | NoTabStop, 0},
    {"txtIrszHatul", Borderless | NoTabStop, 0},
    {"chkCimzettCsereUlap", Grey, 0},
    {"lbUosszeg", Centred, 12},
    {"lbUtXR", Centred, 24},
    {"lbUtXEL", Centred, 24},
    {"lbUIrszamHatul", Centred, 0},
};

// Each cast gives null for another widget class, and the pointer turns into false. Some kinds ask
// for more than the class, because the window must also set the widget up in a certain way.
bool isKind(QWidget* control, Kind kind)
{
    switch (kind) {
    case Kind::TextBox: return qobject_cast<QLineEdit*>(control);
    case Kind::ComboBox: {
        auto* box = qobject_cast<QComboBox*>(control);
        // A drop-down list that cannot be typed into is rejected, so making one of these boxes
        // read-only fails the test.
        return box && box->isEditable();
    }
    // Labels and picture boxes are both QLabel. A plain label must have no children, which tells
    // it from a picture box that carries the fields of a form.
    case Kind::Label: return qobject_cast<QLabel*>(control) && control->children().isEmpty();
    case Kind::CheckBox: return qobject_cast<QCheckBox*>(control);
    case Kind::Option: return qobject_cast<QRadioButton*>(control);
    case Kind::Button: {
        auto* button = qobject_cast<QPushButton*>(control);
        // In a QDialog an auto-default button can be triggered by Enter pressed in another field,
        // so the property has to be off, not merely left at its default.
        return button && !button->autoDefault();
    }
    case Kind::Frame: return qobject_cast<QGroupBox*>(control);
    case Kind::PictureBox: return qobject_cast<QLabel*>(control);
    }
    // Reached only for a value outside the enumerators; each case above returns by itself.
    return false;
}

// A group box keeps its text as a title, so it is handled before controls::text is asked for the
// rest.
QString caption(QWidget* control)
{
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    return controls::text(control);
}

// Widgets that are not buttons count as unchecked, which lets the table test call this for every
// row without looking at the kind first.
bool checked(QWidget* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button && button->isChecked();
}

// A widget that does not fill its own background gives an invalid colour. The four background
// predicates below reject that, so such a widget matches no colour at all.
QColor background(QWidget* control)
{
    return control->autoFillBackground() ? control->palette().color(control->backgroundRole()) : QColor();
}

// The ranges of the four background predicates do not overlap, so one fill satisfies at most one
// of them. Here 255, 192, 192 passes, as red exceeds blue by 63; white fails on green, which must
// be under 230, and pure red fails on green over 150.
bool isLightRed(const QColor& c)
{
    return c.isValid() && c.red() > 240 && c.green() > 150 && c.green() < 230 && c.red() - c.blue() > 30;
}
bool isWhite(const QColor& c) { return c.isValid() && c.red() > 250 && c.green() > 250 && c.blue() > 250; }
// Low blue separates yellow from white: 255, 255, 128 passes, while 255, 255, 255 fails on blue.
bool isYellow(const QColor& c) { return c.isValid() && c.red() > 230 && c.green() > 230 && c.blue() < 200; }
// The three channels must be exactly equal. The limits then keep out white at the top and black at
// the bottom, so 192, 192, 192 passes and 255, 255, 255 does not.
bool isGrey(const QColor& c)
{
    return c.isValid() && c.red() == c.green() && c.green() == c.blue() && c.red() > 100 && c.red() < 230;
}
// Used for text colour. It needs no validity test, since an invalid QColor reports red as 0 and
// fails the first comparison.
bool isRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

// Settings from which start-up restores the states the window is created with.
struct CreationStateSettings {
    // Works through its side effect only: constructing the object writes three settings records.
    // That has to happen after the settings fixture exists and before the window reads them.
    CreationStateSettings()
    {
        CimkeBeallitas grid;
        grid.Szeles = Fixed::fromWhole(105);
        grid.Magas = Fixed::fromWhole(42);
        writeSettings(grid);
        BetuMeretek sizes;
        // By reference, so the stored array itself is changed. Every element gets 12, the text the
        // table expects in all five ComboBetuSize boxes.
        for (qint16& size : sizes.BetuMeret)
            size = 12;
        writeSettings(sizes);
        Beallitas settings;
        // Goes with the table row that expects opAllando(0) selected and opAllando(1) not.
        settings.AllandoCimzett = -1;
        writeSettings(settings);
    }
};

// Google Test constructs this class anew for each TEST_F, so texts, lists and selections changed
// by one test do not reach the next.
class LabelMoneyOrderTabs : public ::testing::Test {
protected:
    test::SettingsFixture env;
    CreationStateSettings stored;
    // Members are built in declaration order, so this must stay last: env supplies the printer and
    // dialogs, and stored must have written its records before the window loads. Destruction runs
    // backwards, so the window goes before the objects it was given.
    FrmLorvanta window{*env.printer, env.dialogs};

    QWidget* page(int tab) const { return window.tabPage(tab); }
};

// The widget a control stands on: a frame that scrolls in its place stands where its scroll area does.
QWidget* holder(const QWidget* control)
{
    // The control must have a parent widget, as the pointer is used without a check. That parent
    // may itself have none, because qobject_cast of null gives null.
    QWidget* parent = control->parentWidget();
    auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
    // A scrolled frame has the chain frame, viewport, scroll area, container. Comparing with
    // viewport() makes sure the control is the scrolled content before two levels are skipped.
    return area && area->viewport() == parent ? area->parentWidget() : parent;
}

TEST_F(LabelMoneyOrderTabs, EveryControlHasItsKindPlaceTextTooltipAndInitialState)
{
    for (const Control& c : Controls) {
        for (int index = c.first; index <= c.last; ++index) {
            const QString name =
                c.first == One ? QLatin1String(c.name) : FrmLorvanta::indexed(c.name, index);
            SCOPED_TRACE(name.toStdString());
            // The name must be unique in the whole window, otherwise the lookup on the next line
            // could return a different widget from the one meant. The assertion ends the test,
            // since the later checks need this widget.
            ASSERT_EQ(window.findChildren<QWidget*>(name).size(), 1);
            QWidget* control = window.control(name);
            EXPECT_TRUE(isKind(control, c.kind));
            QWidget* container = holder(control);
            // A named container is matched by object name, while an empty one demands the tab page
            // itself, by pointer.
            if (*c.container)
                EXPECT_EQ(container->objectName(), QLatin1String(c.container));
            else
                EXPECT_EQ(container, page(c.tab));
            // Needed besides the container check, which for a named container says nothing about
            // the tab that container is on.
            EXPECT_TRUE(page(c.tab)->isAncestorOf(control));
            // A picture box shows a pixmap, so there is no caption to compare.
            if (c.kind != Kind::PictureBox) {
                EXPECT_EQ(caption(control), u(c.text));
            }
            EXPECT_EQ(control->toolTip(), u(c.tooltip));
            // isHidden reads the control's own flag, whereas isVisible would be false for
            // everything in a window that is not shown. It also explains why txEgyediCimke is
            // listed as Shown although the frame around it, keretEgyediCimke, is Hidden.
            EXPECT_EQ(control->isHidden(), (c.state & Hidden) != 0);
            EXPECT_TRUE(control->isEnabled());
            EXPECT_EQ(checked(control), (c.state & (Ticked | Selected)) != 0);
        }
    }
}

TEST_F(LabelMoneyOrderTabs, FontsAlignmentBordersAndColours)
{
    // Taken from the window at run time, so rows with 0 points hold whatever size the system font
    // has.
    const double ownSize = window.font().pointSizeF();
    for (const Styled& s : Styles) {
        SCOPED_TRACE(s.name);
        QWidget* control = window.control(QLatin1String(s.name));
        EXPECT_DOUBLE_EQ(control->font().pointSizeF(), s.points > 0 ? s.points : ownSize);
        EXPECT_EQ(control->font().bold(), (s.look & Bold) != 0);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // The mask drops the vertical part of the alignment, which the table does not
            // describe.
            const Qt::Alignment across = label->alignment() & Qt::AlignHorizontal_Mask;
            if (s.look & Centred) {
                EXPECT_EQ(across, Qt::AlignHCenter);
            }
            if (s.look & RightAligned) {
                EXPECT_EQ(across, Qt::AlignRight);
            }
        }
        // Only a line edit has this frame property, so on other widgets the Borderless bit would
        // go unchecked.
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            EXPECT_EQ(box->hasFrame(), (s.look & Borderless) == 0);
        }
        if (s.look & NoTabStop) {
            EXPECT_FALSE(control->focusPolicy() & Qt::TabFocus);
        }
        // All four colours are compared in both directions, so a row without a colour bit fails if
        // the control is given one of these fills.
        const QColor fill = background(control);
        EXPECT_EQ(isLightRed(fill), (s.look & LightRed) != 0);
        EXPECT_EQ(isWhite(fill), (s.look & White) != 0);
        EXPECT_EQ(isYellow(fill), (s.look & Yellow) != 0);
        EXPECT_EQ(isGrey(fill), (s.look & Grey) != 0);
        if (s.look & RedText) {
            EXPECT_TRUE(isRed(control->palette().color(control->foregroundRole())));
        }
    }
    // Checked apart from the loop because Styled has no column for a font family.
    EXPECT_EQ(window.label(QStringLiteral("lbVkod"))->font().family(), QStringLiteral("Arial"));
}

// The tab switch lays the cells out from x 45, y 135 twips; the densest and the largest grid fit.
TEST_F(LabelMoneyOrderTabs, FortyHiddenWhiteLabelCellsInAFrameThatHoldsEveryGrid)
{
    QWidget* frame = window.control(QStringLiteral("Frame8"));
    // The cells are numbered from 1, not 0, and each shows its own number. The two lookups after
    // the loop make sure that neither 0 nor 41 exists.
    for (int k = 1; k <= 40; ++k) {
        SCOPED_TRACE(k);
        auto* cell = window.checkBox(FrmLorvanta::indexed("chkCimke1", k));
        EXPECT_EQ(cell->parentWidget(), frame);
        EXPECT_EQ(cell->text(), QString::number(k));
        EXPECT_TRUE(cell->isHidden());
        EXPECT_FALSE(cell->isChecked());
        EXPECT_TRUE(isWhite(background(cell)));
        // geometry() is relative to the parent, which was just checked to be the frame, so it can
        // be compared with the frame's own rect.
        EXPECT_TRUE(frame->rect().contains(cell->geometry()));
    }
    EXPECT_TRUE(window.findChildren<QWidget*>(QStringLiteral("chkCimke1(0)")).isEmpty());
    EXPECT_TRUE(window.findChildren<QWidget*>(QStringLiteral("chkCimke1(41)")).isEmpty());

    // Width and height are those of one cell, in twips.
    struct Grid { int columns, rows, width, height; };
    for (const Grid g : {Grid{3, 8, 1130, 587}, Grid{1, 3, 3390, 1565}, Grid{2, 6, 1685, 774}}) {
        // Cells are separated by 8 twips across and 20 down, with one gap fewer than cells. For 3
        // columns of 1130 the right edge is 45 + 3390 + 16 = 3451, and for 8 rows of 587 the
        // bottom is 135 + 4696 + 140 = 4971, the furthest of the three grids both ways.
        const int right = 45 + g.columns * g.width + (g.columns - 1) * 8;
        const int bottom = 135 + g.rows * g.height + (g.rows - 1) * 20;
        // The corner 3, 9 is the start of 45 and 135 twips at 15 twips to the pixel.
        EXPECT_TRUE(frame->rect().contains(QRect(QPoint(3, 9), QPoint(make::px(right), make::px(bottom)))))
            << g.columns << " x " << g.rows;
    }
}

TEST_F(LabelMoneyOrderTabs, RowsAndFontListsKeepTextOrderColumnsKeepTheirs)
{
    auto* rows = window.comboBox(QStringLiteral("txtSor"));
    controls::clearList(rows);
    // The items go in descending and must come out sorted as text, not as numbers, which puts "10"
    // before "3". The text "6" shown at creation has to survive both the clearing and the
    // refilling.
    controls::addItems(rows, {"10", "9", "8", "7", "6", "5", "4", "3"});
    EXPECT_EQ(controls::listTexts(rows), QStringList({"10", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(rows->currentText(), QStringLiteral("6"));

    auto* columns = window.comboBox(QStringLiteral("txtOszlop"));
    controls::clearList(columns);
    // This list must keep the order of insertion; sorted, it would begin with "1".
    controls::addItems(columns, {"4", "3", "2", "1"});
    EXPECT_EQ(columns->itemText(0), QStringLiteral("4"));

    for (int line = 0; line < 5; ++line) {
        auto* fonts = window.comboBox(FrmLorvanta::indexed("ComboBetuTipus1", line));
        controls::clearList(fonts);
        controls::addItems(fonts, {"Times New Roman", "Arial", "Courier New"});
        EXPECT_EQ(fonts->itemText(0), QStringLiteral("Arial")) << line;
        EXPECT_EQ(fonts->itemText(2), QStringLiteral("Times New Roman")) << line;
    }
}

TEST_F(LabelMoneyOrderTabs, ConstantPartyOptionsAreOneGroup)
{
    // Option 0 is selected at creation, so option 1 is clicked first to make a real change.
    // Clicking 0 afterwards proves the exclusion in the other direction too.
    window.option(QStringLiteral("opAllando(1)"))->click();
    EXPECT_FALSE(window.selected(QStringLiteral("opAllando(0)")));
    window.option(QStringLiteral("opAllando(0)"))->click();
    EXPECT_FALSE(window.selected(QStringLiteral("opAllando(1)")));
}

// Front and back of a two-sided form share one picture box.
QString pictureBoxOf(const FormPicture& picture)
{
    // A picture with a resource name uses it as the name of its box. The two backs are recognised
    // by file name and are mapped to the box of their front.
    if (!picture.resource.isEmpty())
        return picture.resource;
    if (picture.fileName == QLatin1String("RCsekkHatul.jpg"))
        return QStringLiteral("Picture7");
    if (picture.fileName == QLatin1String("utanvetelihatulja.jpg"))
        return QStringLiteral("Picture6");
    return {};
}

TEST_F(LabelMoneyOrderTabs, EveryFieldLiesExactlyOverItsPrintedBox)
{
    for (const FormPicture& picture : labelMoneyOrderPictures()) {
        const QString boxName = pictureBoxOf(picture);
        SCOPED_TRACE((picture.fileName + picture.resource).toStdString());
        // Box positions are relative to the picture, so the paper starts at 0, 0.
        const QRect paper(QPoint(0, 0), picture.twips);
        for (int i = 0; i < picture.boxes.size(); ++i) {
            const FormBox& printed = picture.boxes[i];
            SCOPED_TRACE(printed.control.toStdString() + " " + printed.caption.toStdString());
            EXPECT_TRUE(paper.contains(printed.twips));
            // Comparing only with earlier boxes tests each pair once. Boxes that merely touch do
            // not intersect. Fields of a front and its back are not compared with each other,
            // since they may share the same place.
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(printed.twips.intersects(picture.boxes[j].twips))
                    << picture.boxes[j].caption.toStdString();
            // A box without a control is only printed, so the checks of paper and overlap are all
            // that apply to it.
            if (printed.control.isEmpty())
                continue;
            QWidget* field = window.control(printed.control);
            // The field must be a direct child of the picture box; only then is its geometry
            // measured from the same origin as the printed box.
            EXPECT_EQ(field->parentWidget()->objectName(), boxName);
            const QRect& r = printed.twips;
            // Position and size are converted one by one. Converting the far corner and
            // subtracting could round to a different width.
            EXPECT_EQ(field->geometry(),
                      QRect(make::px(r.x()), make::px(r.y()), make::px(r.width()), make::px(r.height())));
        }
    }
}

TEST_F(LabelMoneyOrderTabs, PictureBoxesShowTheirFormAtCreation)
{
    // Widths in twips; at 15 to the pixel, 9645 is 643 pixels.
    const struct {
        const char* box;
        int width;
    } boxes[] = {{"Picture5", 9645}, {"Picture7", 12060}, {"Picture6", 8325}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.box);
        const FormPicture* picture = formPicture(QLatin1String(b.box));
        // Asserted because the pointer is dereferenced right below.
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->twips.width(), b.width);
        QLabel* box = window.label(QLatin1String(b.box));
        EXPECT_EQ(box->size(), QSize(make::px(picture->twips.width()), make::px(picture->twips.height())));
        // Equal sizes mean the pixmap fills the box without being scaled or cut; the next line
        // then compares the content itself.
        EXPECT_EQ(box->pixmap().size(), box->size());
        EXPECT_EQ(box->pixmap().toImage(), formPictureImage(QLatin1String(b.box)));
    }
}

// Uses no fixture, as it reads only the picture data and needs no window.
TEST(LabelMoneyOrderPictures, FrontsBacksAndTheLabelSheet)
{
    for (const char* name : {"RozsaszinCsekk.jpg", "RCsekkHatul.jpg", "UtanveteliLap.jpg", "utanvetelihatulja.jpg"})
        EXPECT_TRUE(formPicture(QLatin1String(name))) << name;
    EXPECT_EQ(formPicture(QStringLiteral("RozsaszinCsekk.jpg"))->resource, QStringLiteral("Picture7"));
    EXPECT_EQ(formPicture(QStringLiteral("UtanveteliLap.jpg"))->resource, QStringLiteral("Picture6"));
    // Front and back appear in one picture box, so equal sizes let the box keep its size when the
    // side is switched.
    EXPECT_EQ(formPicture(QStringLiteral("RCsekkHatul.jpg"))->twips, formPicture(QStringLiteral("Picture7"))->twips);
    EXPECT_EQ(formPicture(QStringLiteral("utanvetelihatulja.jpg"))->twips,
              formPicture(QStringLiteral("Picture6"))->twips);
    const QColor pink = formPicture(QStringLiteral("Picture7"))->paper;
    EXPECT_GT(pink.red(), pink.green());
    EXPECT_GT(pink.blue(), pink.green());

    const FormPicture* sheet = formPicture(QStringLiteral("CimkeKep"));
    ASSERT_TRUE(sheet);
    // An A4 sheet has the proportion 297 to 210, about 1.414; the tolerance leaves room for sizes
    // rounded to whole twips.
    EXPECT_NEAR(double(sheet->twips.height()) / sheet->twips.width(), 297.0 / 210.0, 0.01);

    for (const FormPicture& picture : labelMoneyOrderPictures()) {
        // 6000 twips are 400 pixels at 15 to the pixel, the page height used by the tab page test.
        EXPECT_LE(picture.twips.height(), 6000) << picture.fileName.toStdString();
        EXPECT_FALSE(picture.title.isEmpty());
    }

    // The back-side fields are boxes of the backs only.
    const auto holds = [](const char* picture, const char* field) {
        // The picture must be known, since the lookup result is dereferenced at once.
        for (const FormBox& box : formPicture(QLatin1String(picture))->boxes) {
            if (box.control == QLatin1String(field))
                return true;
        }
        return false;
    };
    for (const char* field : {"txtNevHatul", "txtHelysHatul", "txtCimHatul", "txtIrszHatul", "RcsekkKozlemenyHatul(0)",
                              "RcsekkKozlemenyHatul(3)"}) {
        EXPECT_TRUE(holds("RCsekkHatul.jpg", field)) << field;
        EXPECT_FALSE(holds("RozsaszinCsekk.jpg", field)) << field;
    }
    for (const char* field : {"lbUNevHatul", "lbUHelysegHatul", "lbUCimHatul", "lbUIrszamHatul"}) {
        EXPECT_TRUE(holds("utanvetelihatulja.jpg", field)) << field;
        EXPECT_FALSE(holds("UtanveteliLap.jpg", field)) << field;
    }
}

TEST_F(LabelMoneyOrderTabs, EverythingStaysInsideTheTabPage)
{
    const QRect tabPage(0, 0, 990, 400);
    for (int tab = 4; tab <= 7; ++tab) {
        for (QWidget* control : page(tab)->findChildren<QWidget*>()) {
            // Skips widgets that Qt makes for itself, such as the viewport of a scroll area, which
            // have no name or one starting with "qt_".
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // pos() is relative to the parent, so it is mapped from the parent, not from the
            // control. Hidden controls are included and have to fit as well.
            const QRect onPage(control->parentWidget()->mapTo(page(tab), control->pos()), control->size());
            EXPECT_TRUE(tabPage.contains(onPage)) << control->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace lorvanta

namespace lorvanta {
namespace {

// The word lines stand in reading order: line 1 above line 2 on each copy.
TEST_F(LabelMoneyOrderTabs, WordLinesStandInReadingOrder)
{
    // y() is relative to the parent, so the comparison means something only for two controls in
    // the same container.
    const auto above = [&](const char* first, const char* second) {
        return window.control(QLatin1String(first))->y() < window.control(QLatin1String(second))->y();
    };
    // The digits in the names do not give the order: "21" stands above "11" in this pair, but "12"
    // above "22" in the next. Go by these pairs when a line is moved.
    EXPECT_TRUE(above("RtxtSzoveg21", "RtxtSzoveg11"));
    EXPECT_TRUE(above("RtxtSzoveg12", "RtxtSzoveg22"));
    EXPECT_TRUE(above("txtSzoveg21", "txtSzoveg11"));
    EXPECT_TRUE(above("txtSzoveg22", "txtSzoveg12"));
}

}  // namespace
}  // namespace lorvanta
