/*
 * Checks the four slip and receipt tabs of the FrmLorvanta window against tables of expected
 * controls and against the form pictures the fields lie on. Every test gets a fresh window, built
 * after keepCreatedStates has written the settings that start-up reads. The first four tests pass
 * one table and its tab index to expectControls, which finds each widget by name and compares it
 * with its row through the small helper functions. The later tests look at colours, option groups,
 * picture sizes and geometry, converting the twips of FormPicture and FormBox to pixels before
 * comparing them with widgets.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QScrollBar>

#include "mainwindow/controlfactory.h"
#include "mainwindow/formlayout.h"
#include "mainwindow/frmlorvanta.h"
#include "settings_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// Each value selects a class test in isKind, in some cases with a further condition. A value added
// here needs its own case there, otherwise isKind returns false and its rows fail.
enum class Kind { Text, Combo, Label, Check, Option, Button, Frame, Picture, Image, Slider };

// Powers of two, so that a row can combine them: Disabled | Centred is 2 | 16 = 18. The enum is
// unscoped, which lets the result go into the unsigned traits field without a cast.
enum Trait : unsigned {
    Hidden = 1,
    Disabled = 2,
    Ticked = 4,
    Selected = 8,
    Centred = 16,
    Bold = 32,
    Borderless = 64,
    ReadOnly = 128,
    NoTabStop = 256,
};

// One expected widget. Fields left at their defaults are still checked: an empty text means the
// control must start with no text, and an absent Hidden, Disabled, Ticked, Bold or Borderless
// means the control must not have that state.
struct ControlCase {
    const char* name;
    Kind kind;
    const char* container;  // objectName of the parent, "" for the tab page itself
    const char* text = "";
    const char* tooltip = "";
    unsigned traits = 0;
    double points = 0;  // 0: the window's own size
};

// 64 + 128 + 256 = 448: a field without a frame that can't be edited and is skipped by the Tab
// key. Rows add Disabled or Centred on top where needed.
constexpr unsigned PrintedCopy = Borderless | ReadOnly | NoTabStop;

// Tab 0. The rows with an empty container lie on the tab page beside Picture1, not inside it,
// although they are drawn over it; TabFieldsOfTheSlipLieOverItsPicture checks their position and
// stacking.
const ControlCase yellowSlip[] = {
    {"Picture1", Kind::Picture, ""},
    {"txNev", Kind::Text, "", "", "Név"},
    {"txCim1", Kind::Text, "", "", "Helységnév", Disabled},
    {"txCim2", Kind::Text, "", "", "Cím", Disabled},
    {"txIrszam", Kind::Text, "", "", "Irányítószám", Disabled | Centred},
    {"Check1", Kind::Check, "", "Kereséshez kipipálni!", "Kereséshez kipipálni..."},
    {"Kozlemeny1", Kind::Combo, ""},
    {"Kozlemeny2", Kind::Text, ""},
    {"txtKozl3sor(1)", Kind::Text, ""},
    {"txtKozl3sor(0)", Kind::Text, "Picture1"},
    {"txNev_2", Kind::Text, "Picture1", "", "2. Név a boríték címzéshez!"},
    {"txBefizAzonosito", Kind::Text, "Picture1", "", "", Centred},
    {"chkBefAzonMasolasa", Kind::Check, "Picture1", "Befizetőazonosító másolása a jogcím mezőbe.", "", Ticked},
    {"txtJogcim1", Kind::Combo, "Picture1"},
    {"txtJogcim2", Kind::Combo, "Picture1"},
    {"txtFizHatIdo", Kind::Text, "Picture1"},
    {"txOsszeg", Kind::Combo, "Picture1"},
    {"txtSzoveg21", Kind::Text, "Picture1", "", "", Borderless | NoTabStop},
    {"txtSzoveg11", Kind::Text, "Picture1", "", "", Borderless | NoTabStop},
    {"txtSzoveg22", Kind::Text, "Picture1", "", "", PrintedCopy},
    {"txtSzoveg12", Kind::Text, "Picture1", "", "", PrintedCopy},
    {"lbOsszeg", Kind::Label, "Picture1", "", "", Centred},
    {"Text1(0)", Kind::Text, "Picture1", "", "", PrintedCopy | Disabled},
    {"Text1(1)", Kind::Text, "Picture1", "", "", PrintedCopy | Disabled},
    {"Text1(2)", Kind::Text, "Picture1", "", "", PrintedCopy | Disabled},
    {"Text1(3)", Kind::Text, "Picture1", "", "", PrintedCopy | Disabled | Centred},
};

// Tab 1. The kind follows the widget class and not the prefix of the name, so lbSajatNev2 is a
// Text row among labels. The two options sit on the page itself, which makes them a group of their
// own.
const ControlCase returnReceipt[] = {
    {"opBelfold(0)", Kind::Option, "", "Belföldi", "", Selected},
    {"opBelfold(1)", Kind::Option, "", "Küldöldi"},
    {"Picture3", Kind::Picture, ""},
    {"txNev2", Kind::Text, "Picture3", "", "Név", Disabled},
    {"txCim2_1", Kind::Text, "Picture3", "", "Név"},
    {"txCim2_2", Kind::Text, "Picture3", "", "Név"},
    {"txKudemenyAzonosito", Kind::Text, "Picture3"},
    {"txUgyfelAzonosito", Kind::Text, "Picture3"},
    {"txUgyfelSajatJelzese", Kind::Text, "Picture3"},
    {"txtTertiPosta", Kind::Text, "Picture3", "", "", Centred},
    {"txtTertiDatum", Kind::Text, "Picture3", "", "", Centred},
    {"lbSajatNev2", Kind::Text, "Picture3"},
    {"lbSajatCim2_1", Kind::Label, "Picture3"},
    {"lbSajatCim2_2", Kind::Label, "Picture3"},
    {"lbSajatIrsz", Kind::Label, "Picture3", "", "", Hidden},
    {"chkTPri", Kind::Check, "Picture3", "", "Elsőbbségi"},
    {"chkTSk", Kind::Check, "Picture3", "", "Saját kézbe"},
    {"chkTUv", Kind::Check, "Picture3", "", "Utánvét"},
    {"chkLevel", Kind::Check, "Picture3", "", "Utánvét", Hidden},
    {"chkKCsomag", Kind::Check, "Picture3", "", "Utánvét", Hidden},
    {"lbX(6)", Kind::Label, "Picture3", "X", "", Hidden, 12},
    {"lbX(7)", Kind::Label, "Picture3", "X", "", Hidden, 12},
    {"lbX(8)", Kind::Label, "Picture3", "X", "", Hidden, 12},
    {"lbX(9)", Kind::Label, "Picture3", "X", "", Hidden, 12},
    {"lbX(10)", Kind::Label, "Picture3", "X", "", Hidden, 12},
};

// Tab 2. Names must be unique in the whole window because they are looked up from the window: the
// lbX indexes run from 0 to 5 here and from 6 to 10 on the return receipt.
const ControlCase postingReceipt[] = {
    {"Picture4", Kind::Picture, ""},
    {"txNev3", Kind::Text, "Picture4", "", "Név", Disabled},
    {"txCim3_1", Kind::Text, "Picture4", "", "Név"},
    {"txCim3_2", Kind::Text, "Picture4", "", "Név"},
    {"txUtanvet", Kind::Text, "Picture4"},
    {"lbFt(1)", Kind::Label, "Picture4", "Ft"},
    {"txErtek", Kind::Text, "Picture4", "", "", Hidden, 12},
    {"lbFt(0)", Kind::Label, "Picture4", "Ft", "", Hidden},
    {"lbSajatNev", Kind::Text, "Picture4"},
    {"lbSajatCim1", Kind::Label, "Picture4"},
    {"lbSajatCim2", Kind::Label, "Picture4"},
    {"lbSajatCim3", Kind::Label, "Picture4"},
    {"chkAjanlott", Kind::Check, "Picture4", "", "", Ticked},
    {"chkTerti", Kind::Check, "Picture4"},
    {"chkErtek", Kind::Check, "Picture4"},
    {"chkHivIrat", Kind::Check, "Picture4"},
    {"chkCsomag", Kind::Check, "Picture4"},
    {"chkCimzKezebe", Kind::Check, "Picture4"},
    {"chkSK", Kind::Check, "Picture4", "", "Saját kézbe"},
    {"chkPRI", Kind::Check, "Picture4", "", "Elsőbbségi"},
    {"chkPL", Kind::Check, "Picture4", "", "Postai lezárás"},
    {"chkLEGI", Kind::Check, "Picture4", "", "e-értesítés", Hidden},
    {"chk5", Kind::Check, "Picture4", "", "Levélszekrény útján nem kézbesíthető", Hidden},
    {"chk6", Kind::Check, "Picture4", "", "kétszeri kézbesítési kísérlet", Hidden},
    {"lbX(0)", Kind::Label, "Picture4", "X", "", Hidden, 12},
    {"lbX(1)", Kind::Label, "Picture4", "X", "", Hidden, 12},
    {"lbX(2)", Kind::Label, "Picture4", "X", "", Hidden, 12},
    {"lbX(3)", Kind::Label, "Picture4", "X", "", Hidden, 12},
    {"lbX(4)", Kind::Label, "Picture4", "X", "", Hidden, 12},
    {"lbX(5)", Kind::Label, "Picture4", "X", "", Hidden, 12},
};

// A macro so that the tooltip shared by the bold boxes is written once; it is undefined again
// right after the table.
#define BOLD_TIP "Kipipálva félkövér nyomtatás..."
// Tab 3. A row names its direct parent only, so controls of frameCimzett and Frame5 don't mention
// the surrounding Frame3. Frame5 is Hidden while its children are not: the check reads each
// widget's own hidden state, which a hidden parent doesn't change. OpB1 to OpB3 carry no Selected
// because keepCreatedStates stores a type that matches none of them.
const ControlCase envelope[] = {
    {"Frame3", Kind::Frame, ""},
    {"txtBoritekFeladoNev", Kind::Text, "Frame3"},
    {"txtBoritekFeladoCim1", Kind::Text, "Frame3"},
    {"txtBoritekFeladoCim2", Kind::Text, "Frame3"},
    {"txtBoritekFeladoIrSzam", Kind::Text, "Frame3"},
    {"chkFKFNev", Kind::Check, "Frame3", "", BOLD_TIP},
    {"chkFKFCim1", Kind::Check, "Frame3", "", BOLD_TIP},
    {"chkFKFCim2", Kind::Check, "Frame3", "", BOLD_TIP},
    {"chkFKFIrsz", Kind::Check, "Frame3", "", BOLD_TIP},
    {"chkFelado", Kind::Check, "Frame3", "Feladó nyomtatása", "Feladó elrejtése.", Ticked},
    {"txtFelado5mezo", Kind::Text, "Frame3", "", "Feladó alá szabadon írható szöveg..."},
    {"chkCimzett", Kind::Check, "Frame3", "Címzett nyomtatása", "Feladó elrejtése.", Ticked},
    {"frameCimzett", Kind::Frame, "Frame3"},
    {"txtBoritekCimzettNev", Kind::Text, "frameCimzett", "", "", Disabled},
    {"txtBoritekCimzettNev2", Kind::Text, "frameCimzett", "", "", Disabled},
    {"txtBoritekCimzettCim1", Kind::Text, "frameCimzett"},
    {"txtBoritekCimzettCim2", Kind::Text, "frameCimzett"},
    {"txtBoritekCimzettIrSzam", Kind::Text, "frameCimzett"},
    {"chkFKCNev", Kind::Check, "frameCimzett", "", BOLD_TIP},
    {"chkFKCNev2", Kind::Check, "frameCimzett", "", BOLD_TIP},
    {"chkFKCCim1", Kind::Check, "frameCimzett", "", BOLD_TIP, Ticked},
    {"chkFKCCim2", Kind::Check, "frameCimzett", "", BOLD_TIP},
    {"chkFKCIrsz", Kind::Check, "frameCimzett", "", BOLD_TIP, Ticked},
    {"chkKepPrint", Kind::Check, "Frame3", "Kép nyomtatása"},
    {"Image3", Kind::Image, "Frame3"},
    {"Frame5", Kind::Frame, "Frame3", "", "", Hidden},
    {"cmdKepek", Kind::Button, "Frame5", "Kép keresés", "Kép keresése saját gépen..."},
    {"cmdKepMentese", Kind::Button, "Frame5", "Kép mentése"},
    {"HScroll1", Kind::Slider, "Frame5"},
    // With no picture stored, start-up shows the position of the picture's own place, 900, 2100 twips.
    {"lbXpoz", Kind::Label, "Frame5", "20", "A kép helyzete a bal margótól", Bold},
    {"lbYpoz", Kind::Label, "Frame5", "48", "A kép helyzete a felső margótól.", Bold},
    {"lbSzeles", Kind::Label, "Frame5"},
    {"lbMagas", Kind::Label, "Frame5"},
    {"Label1(0)", Kind::Label, "Frame5", "Kép helyzete és mérete (mm)"},
    {"Label4(0)", Kind::Label, "Frame5", "Bal margó"},
    {"Label4(1)", Kind::Label, "Frame5", "Felső margó"},
    {"Label6", Kind::Label, "Frame5", "X"},
    {"Frame4", Kind::Frame, "", "Boríték minta"},
    {"BoritekMinta", Kind::Text, "Frame4", "", "", Disabled | Borderless},
    {"lbBoritekSzeles", Kind::Label, "Frame4", "162 mm"},
    {"lbBoritekMagas", Kind::Label, "Frame4", "114 mm"},
    {"Label3(4)", Kind::Label, "Frame4", "C6 Normál boríték", "", 0, 12},
    {"Frame2", Kind::Frame, "", "Boríték típusa"},
    {"OpB1", Kind::Option, "Frame2", "C6 normál boríték (162 x 114 mm)"},
    {"OpB2", Kind::Option, "Frame2", "C5 boríték (229 x 162 mm)"},
    {"OpB3", Kind::Option, "Frame2", "C5/6 csekk boríték (229 x 114 mm)"},
    {"lbFigyelem", Kind::Label, "", "A kép alja lelóg a borítékról!!!", "", Hidden | Bold | Centred, 13.5},
};
#undef BOLD_TIP

// The captions and tooltips hold accented letters and must be decoded as UTF-8. Control names are
// plain ASCII, so expectControls converts those with fromLatin1 instead.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Returns whatever text the widget class shows, so one text column serves titles, captions and
// field contents alike. QAbstractButton covers check boxes, options and push buttons in one
// branch.
QString captionOf(const QWidget* control)
{
    if (auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    // Reached by the scroll bar, which has no text. A null QString compares equal to the empty one
    // made from a row's "".
    return {};
}

bool isKind(const QWidget* control, Kind kind)
{
    switch (kind) {
    case Kind::Text: return qobject_cast<const QLineEdit*>(control);
    // A combo must also be editable, since its rows stand for fields in which the user can type.
    case Kind::Combo: {
        auto* box = qobject_cast<const QComboBox*>(control);
        return box && box->isEditable();
    }
    case Kind::Label:
    // An Image may be an empty label, unlike a Picture, which must already hold a pixmap.
    case Kind::Image: return qobject_cast<const QLabel*>(control);
    case Kind::Picture: {
        auto* box = qobject_cast<const QLabel*>(control);
        return box && !box->pixmap().isNull();
    }
    case Kind::Check: return qobject_cast<const QCheckBox*>(control);
    case Kind::Option: return qobject_cast<const QRadioButton*>(control);
    case Kind::Button: {
        auto* button = qobject_cast<const QPushButton*>(control);
        // A push button in a dialog is auto-default unless told otherwise and would then react to
        // Enter, so the check requires that to be off.
        return button && !button->autoDefault();
    }
    case Kind::Frame: return qobject_cast<const QGroupBox*>(control);
    case Kind::Slider: {
        auto* slider = qobject_cast<const QScrollBar*>(control);
        return slider && slider->orientation() == Qt::Horizontal;
    }
    }
    // Reached only for a value without a case above.
    return false;
}

// Serves both Ticked and Selected, as check boxes and options share isChecked. Widgets that are
// not buttons count as unticked, so their rows must carry neither trait.
bool isTicked(const QWidget* control)
{
    auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && button->isChecked();
}

// Gives empty flags for anything but line edits and labels, so a Centred trait on another kind of
// row fails.
Qt::Alignment alignmentOf(const QWidget* control)
{
    if (auto* box = qobject_cast<const QLineEdit*>(control))
        return box->alignment();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->alignment();
    return {};
}

// Only line edits can count as borderless; the trait on any other kind makes the row fail.
bool isBorderless(const QWidget* control)
{
    auto* box = qobject_cast<const QLineEdit*>(control);
    return box && !box->hasFrame();
}

// The settings that start-up restores into these tabs, holding the states the window is created with.
void keepCreatedStates()
{
    Beallitas settings;
    settings.BefizAzonMasolasa = FlagYes;
    // With a stored size that matched an option, one of OpB1 to OpB3 would start selected and
    // contradict the envelope table.
    settings.BoritekTipus = 9;  // selects no envelope size
    writeSettings(settings);
    BoritekBeallitas envelopes;
    // The envelope table expects exactly two ticked bold boxes in frameCimzett, chkFKCCim1 and
    // chkFKCIrsz. Change these entries and the Ticked traits there together.
    envelopes.CimzettFelkover[1] = FlagYes;
    envelopes.CimzettFelkover[3] = FlagYes;
    writeSettings(envelopes);
}

class SlipReceiptTabsTest : public ::testing::Test {
protected:
    SlipReceiptTabsTest()
    {
        // Must come before the window is built, because the window takes its start-up states from
        // the stored settings.
        keepCreatedStates();
        window = std::make_unique<FrmLorvanta>(*env.printer, env.dialogs);
    }

    // Taking the table as a reference to an array keeps its length N, so the range-for visits
    // every row without a separate count. The function has to return void, as ASSERT_NE needs
    // that.
    template <std::size_t N>
    void expectControls(int tab, const ControlCase (&cases)[N])
    {
        QWidget* page = window->tabPage(tab);
        for (const ControlCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Searches the whole window, so a control placed on the wrong tab is still found and
            // then reported by the isAncestorOf check.
            QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(c.name));
            // Ends this function, not just this row, because the lines below dereference the
            // pointer; later rows of the table then go unchecked.
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(isKind(control, c.kind));
            EXPECT_TRUE(page->isAncestorOf(control));
            const QString container = QString::fromLatin1(c.container);
            // findChild searches all levels, so nested containers such as Frame5 are found from
            // the page. If the container doesn't exist the right side is null and the comparison
            // fails.
            EXPECT_EQ(control->parentWidget(), container.isEmpty() ? page : page->findChild<QWidget*>(container));
            EXPECT_EQ(captionOf(control), s(c.text));
            EXPECT_EQ(control->toolTip(), s(c.tooltip));
            // isHidden, not isVisible: the fixture never shows the window, so isVisible would be
            // false for every control. The cast to bool is needed because the masked value is the
            // bit itself, for example 128 for ReadOnly, and not 1.
            EXPECT_EQ(control->isHidden(), bool(c.traits & Hidden));
            // isEnabled is false under a disabled parent too, so disabling a container would make
            // the rows of its children fail as well.
            EXPECT_EQ(!control->isEnabled(), bool(c.traits & Disabled));
            EXPECT_EQ(isTicked(control), bool(c.traits & (Ticked | Selected)));
            EXPECT_EQ(control->font().bold(), bool(c.traits & Bold));
            EXPECT_EQ(isBorderless(control), bool(c.traits & Borderless));
            // For labels only the presence of centring is checked. Line edits are compared in both
            // directions below, so an unmarked field that is centred fails.
            if (c.traits & Centred) {
                EXPECT_TRUE(alignmentOf(control).testFlag(Qt::AlignHCenter));
            }
            // ReadOnly and NoTabStop are compared for line edits only; on a row of another kind
            // they would have no effect.
            if (auto* box = qobject_cast<QLineEdit*>(control)) {
                EXPECT_EQ(box->alignment().testFlag(Qt::AlignHCenter), bool(c.traits & Centred));
                EXPECT_EQ(box->isReadOnly(), bool(c.traits & ReadOnly));
                // Tests the Tab bit alone, so a field with NoTabStop may still take the focus by a
                // click.
                EXPECT_EQ(!(box->focusPolicy() & Qt::TabFocus), bool(c.traits & NoTabStop));
            }
            // Rows without a size must match the window's own font, which keeps the tables
            // independent of the platform's default size. Rows with one, such as 12 for the X
            // marks, are compared with that value.
            const double points = c.points > 0 ? c.points : window->font().pointSizeF();
            EXPECT_DOUBLE_EQ(control->font().pointSizeF(), points);
        }
    }

    // Shortcut for the tests; inside expectControls the local variable of the same name hides it.
    QWidget* control(const QString& name) const { return window->control(name); }

    // Declared before window, so it is built first and destroyed last. The window is handed env's
    // printer and dialogs, so keep this order.
    SettingsFixture env;
    std::unique_ptr<FrmLorvanta> window;
};

TEST_F(SlipReceiptTabsTest, YellowSlipControls)
{
    expectControls(0, yellowSlip);
}

TEST_F(SlipReceiptTabsTest, ReturnReceiptControls)
{
    expectControls(1, returnReceipt);
}

TEST_F(SlipReceiptTabsTest, PostingReceiptControls)
{
    expectControls(2, postingReceipt);
}

TEST_F(SlipReceiptTabsTest, EnvelopeControls)
{
    expectControls(3, envelope);
    // The sample is drawn at ten form units per millimetre: the 162 mm and 114 mm of its labels
    // become 1620 and 1140 before the conversion to pixels.
    EXPECT_EQ(control(QStringLiteral("BoritekMinta"))->size(), QSize(make::px(1620), make::px(1140)));
    const auto* size = window->control<QScrollBar>(QStringLiteral("HScroll1"));
    EXPECT_EQ(size->maximum(), 8000);
}

TEST_F(SlipReceiptTabsTest, ColouredControls)
{
    // The field's base colour serves as the reference for the frame's background. Saturation 0
    // means equal red, green and blue, and a lightness under 230 of 255 keeps it apart from white.
    const QColor grey = control(QStringLiteral("txNev_2"))->palette().color(QPalette::Base);
    EXPECT_EQ(grey, control(QStringLiteral("Frame3"))->palette().color(QPalette::Window));
    EXPECT_EQ(grey.saturation(), 0);
    EXPECT_LT(grey.lightness(), 230);
    EXPECT_NE(control(QStringLiteral("txNev"))->palette().color(QPalette::Base), grey);

    const QColor paleYellow = control(QStringLiteral("BoritekMinta"))->palette().color(QPalette::Base);
    EXPECT_GT(paleYellow.lightness(), 180);
    // Pure yellow has hue 60, so 50 to 70 passes. A colour without hue reports -1 and fails, which
    // rules out white and grey.
    EXPECT_NEAR(paleYellow.hue(), 60, 10);
    // Without this flag the Window colour checked above would be set in the palette but not
    // painted by the frame.
    EXPECT_TRUE(control(QStringLiteral("Frame3"))->autoFillBackground());
}

// Options exclude each other within their own container only.
TEST_F(SlipReceiptTabsTest, OptionGroupsFollowTheirContainers)
{
    // opBelfold(0) starts selected, so choosing its partner must clear it.
    window->option(QStringLiteral("opBelfold(1)"))->setChecked(true);
    EXPECT_FALSE(window->selected(QStringLiteral("opBelfold(0)")));
    window->option(QStringLiteral("OpB2"))->setChecked(true);
    window->option(QStringLiteral("OpB3"))->setChecked(true);
    EXPECT_FALSE(window->selected(QStringLiteral("OpB2")));
    // The choices made in Frame2 must leave the options of other containers as they were, both the
    // one chosen above and one this test never touches.
    EXPECT_TRUE(window->selected(QStringLiteral("opBelfold(1)")));
    EXPECT_TRUE(window->selected(QStringLiteral("OpOrientacioAllo")));
}

TEST_F(SlipReceiptTabsTest, PicturesHaveTheStationerySizes)
{
    // Widths in twips, 1440 to the inch: 12240 is 8.5 inches.
    struct {
        const char* name;
        int width;
    } const widths[] = {{"Picture1", 12240}, {"Terti.jpg", 9555}, {"KTerti.jpg", 9555}, {"Picture4", 9300}};
    for (const auto& expected : widths) {
        SCOPED_TRACE(expected.name);
        const FormPicture* picture = formPicture(QLatin1String(expected.name));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->twips.width(), expected.width);
        EXPECT_LE(picture->twips.height(), 6000);
    }
    // Compares pointers: the file name and the name of the picture box must lead to the same
    // FormPicture object, not to two equal ones.
    EXPECT_EQ(formPicture(QStringLiteral("Terti.jpg")), formPicture(QStringLiteral("Picture3")));

    const FormPicture* envelopePicture = formPicture(QStringLiteral("BoritekKep"));
    ASSERT_NE(envelopePicture, nullptr);
    // The picture must have the proportions of the 162 x 114 mm envelope, about 1.421, within
    // 0.01. The cast avoids an integer division, which would give 1.
    EXPECT_NEAR(double(envelopePicture->twips.width()) / envelopePicture->twips.height(), 162.0 / 114.0, 0.01);

    for (const char* box : {"Picture1", "Picture3", "Picture4"}) {
        const auto* shown = window->label(QLatin1String(box));
        // The size goes through the same rectangle conversion that FieldsLieOverTheirBoxes uses
        // for the boxes. Label and pixmap must both have it, so the picture is neither cropped nor
        // padded and the boxes fit what is printed on it.
        const QSize size = px(QRect(QPoint(), formPicture(QLatin1String(box))->twips)).size();
        EXPECT_EQ(shown->size(), size) << box;
        EXPECT_EQ(shown->pixmap().size(), size) << box;
    }
}

// Every box lies inside its picture, and no two boxes share any part of the paper.
TEST_F(SlipReceiptTabsTest, BoxesStayApartInsideTheirPictures)
{
    for (const FormPicture& picture : slipReceiptPictures()) {
        const QRect paper(QPoint(), picture.twips);
        for (int i = 0; i < picture.boxes.size(); ++i) {
            const FormBox& box = picture.boxes[i];
            SCOPED_TRACE((picture.fileName + picture.resource + QLatin1Char(' ') + box.control).toStdString());
            // A box may touch the edge of the paper but not cross it.
            EXPECT_TRUE(paper.contains(box.twips));
            // Starting at i + 1 compares each pair once and no box with itself. Boxes that merely
            // adjoin pass: one covering x 0 to 9 doesn't intersect one that starts at 10.
            for (int j = i + 1; j < picture.boxes.size(); ++j)
                EXPECT_FALSE(box.twips.intersects(picture.boxes[j].twips)) << picture.boxes[j].control.toStdString();
        }
    }
}

// A field lies exactly over its box, whether it sits in the picture box or on the tab over it. The
// foreign receipt's own fields start at their foreign places, the shared ones at the domestic places.
TEST_F(SlipReceiptTabsTest, FieldsLieOverTheirBoxes)
{
    const FormPicture* domestic = formPicture(QStringLiteral("Terti.jpg"));
    auto onDomestic = [&](const QString& field) {
        return std::any_of(domestic->boxes.begin(), domestic->boxes.end(),
                           [&](const FormBox& box) { return box.control == field; });
    };
    // Both receipt pictures belong to the one box Picture3, so the picture's name and the name of
    // its box are listed separately.
    const struct {
        const char* picture;
        const char* pictureBox;
    } forms[] = {{"Picture1", "Picture1"}, {"Terti.jpg", "Picture3"}, {"KTerti.jpg", "Picture3"}, {"Picture4", "Picture4"}};
    int placed = 0;
    for (const auto& form : forms) {
        const FormPicture* picture = formPicture(QLatin1String(form.picture));
        QWidget* pictureBox = control(QLatin1String(form.pictureBox));
        for (const FormBox& box : picture->boxes) {
            // Skips boxes tied to no control, and on the foreign receipt the fields that the
            // domestic one has too, because a field can't match both places at once.
            if (box.control.isEmpty() || (picture->fileName == QLatin1String("KTerti.jpg") && onDomestic(box.control)))
                continue;
            SCOPED_TRACE(box.control.toStdString());
            QWidget* field = control(box.control);
            QRect expected = px(box.twips);
            // Box positions count from the picture's corner, but the geometry of a field on the
            // tab counts from the page. With the picture at (10, 20), a box at (5, 5) is expected
            // at (15, 25).
            if (field->parentWidget() != pictureBox)
                expected.translate(pictureBox->pos());
            EXPECT_EQ(field->geometry(), expected);
            ++placed;
        }
    }
    // Guards against an empty pass: with missing boxes or control names the loops would compare
    // little or nothing and still succeed.
    EXPECT_GE(placed, 60);
}

// The fields the yellow slip lays on the tab stay above its picture and inside it.
TEST_F(SlipReceiptTabsTest, TabFieldsOfTheSlipLieOverItsPicture)
{
    QWidget* picture = control(QStringLiteral("Picture1"));
    const QList<QWidget*> onTab = {control(QStringLiteral("txNev")), control(QStringLiteral("txCim1")),
                                   control(QStringLiteral("txCim2")), control(QStringLiteral("txIrszam")),
                                   control(QStringLiteral("Kozlemeny1")), control(QStringLiteral("Kozlemeny2")),
                                   control(QStringLiteral("txtKozl3sor(1)"))};
    const QObjectList order = picture->parentWidget()->children();
    for (QWidget* field : onTab) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Comparable directly, since the picture and these fields are children of the same page
        // and so share its coordinates.
        EXPECT_TRUE(picture->geometry().contains(field->geometry()));
        // A field with another parent is not in the list and gets index -1, so it fails here as
        // well.
        EXPECT_GT(order.indexOf(field), order.indexOf(picture));  // later children are drawn above
    }
}

}  // namespace
