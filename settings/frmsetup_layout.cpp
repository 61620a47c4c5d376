// The controls of the settings dialog and where they stand.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/frmsetup.h"
#include "common/scrollingpage.h"
#include "common/utf8.h"

namespace lorvanta {

namespace {

// Builds the widgets of the settings dialog tab by tab and arranges them in Qt layouts.
// buildWindow calls one builder for each tab; the builders create their edits, font combos,
// buttons and check boxes through newBox, newFontBox, newButton and newCheck, which also record
// them by object name in m_boxes, m_fontBoxes, m_buttons and m_checks. Later steps fetch controls
// from these maps, so a control must be created before it is looked up. Most widgets start without
// a parent and get one when their layout is installed on a widget. m_captions pairs box names with
// label texts, filled partly by addRows and partly by nameBoxesWithoutRow.
QLabel* newLabel(const QString& text, const QString& name = {})
{
    auto* label = new QLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Word wrap lets a long note break to the width it is given. Without it the label would ask for
// the width of its whole text on one line and push the page wider.
QLabel* newNote(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Returns the group box without a layout, for callers that build the layout on the frame
// themselves or need the frame as a QGroupBox. Where the layout is already complete, framed() does
// both steps.
QGroupBox* newFrame(const QString& name, const QString& title)
{
    auto* frame = new QGroupBox(title);
    frame->setObjectName(name);
    return frame;
}

// The note at the foot of a tab.
QString positionNote(const char* form)
{
    // The marker %1 stands twice in the text and a single arg() replaces both, so "csekk" fills
    // the left edge and the top edge alike. The word is put in unchanged, so it must suit the
    // article and the ending around it in both places.
    return u("A megadott pozíciók mindig az adott mező első karakterének a pozícióját adják meg "
             "milliméterben, vízszintesen a %1 bal oldalától, ílletve függőlegesen a %1 felső oldalától!")
        .arg(u(form));
}

const char* const csekkNote = "csekk";
const char* const tertiNote = "tértivevény";
const char* const feladovevenyNote = "feladóvevény";

// These tips stay plain C strings because rows carry their tip as a pointer, which addRows tests
// and converts. The four are shared by the Csekk and Rózsaszín csekk tabs. The Utánvételi lap tab
// spells out its own two tips, so a change of wording here does not reach it.
const char* const wordsY1Tip = "A szöveges összeg első sorának poziciója a felső margótól mm-ben.";
const char* const wordsY2Tip = "A szöveges összeg második sorának poziciója a felső margótól mm-ben.";
const char* const wordsX1Tip = "A szöveges összeg első sorának poziciója a bal margótól mm-ben.";
const char* const wordsX2Tip = "A szöveges összeg második sorának poziciója a bal margótól mm-ben.";
const char* const saveTip = "A felhasználó által megadott méretek, módosítások mentése.";
const char* const defaultsTip = "Az alapértelmezett méretek visszaállítása.";

// A tab page: its columns side by side, scrolling where the screen is too small for them, then the
// note and the buttons at the foot, always in sight.
QWidget* tabPage(const QList<QLayout*>& columns, QWidget* foot)
{
    // The column layouts arrive without a parent. Adding them to a row that already belongs to
    // content hands over the layouts and reparents the widgets in them, so content ends up owning
    // everything. A layout that already has a parent must not be passed in.
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    for (QLayout* column : columns)
        row->addLayout(column);
    // The stretch after the last column takes the spare width, so the columns keep to the left
    // instead of spreading over a wide page.
    row->addStretch(1);
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    // Stretch factor 1 gives the scrolling part all spare height, while the foot added after it
    // keeps its own. The foot has to stay outside scrollingPage, or it would scroll away with the
    // columns. A null foot is allowed and simply leaves the page without one, as on the Boríték
    // tab.
    outer->addWidget(scrollingPage(content), 1);
    if (foot)
        outer->addWidget(foot);
    return page;
}

// Stacks the widgets from the top in the order of the list; the closing stretch takes the
// remaining height. Qt layouts give no room to hidden widgets, so a column may hold a frame that
// starts hidden, and the frame takes its place when it is shown.
QVBoxLayout* column(const QList<QWidget*>& widgets)
{
    auto* layout = new QVBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return layout;
}

// Wraps a finished layout in a group box. setLayout makes the frame the owner of the layout and
// the parent of its widgets, so one layout cannot go into two frames. An empty name leaves the
// object name unset, which suits frames that serve as a border and are not looked up.
QWidget* framed(QLayout* layout, const QString& name = {}, const QString& title = {})
{
    auto* frame = new QGroupBox(title);
    if (!name.isEmpty())
        frame->setObjectName(name);
    frame->setLayout(layout);
    return frame;
}

}  // namespace

// The object name doubles as the key in m_boxes, so it must be unique across all tabs: a second
// box with the same name would take over the entry, and lookups would no longer reach the first.
// The edit has no parent yet, so the caller must place it in a layout.
QLineEdit* FrmSetup::newBox(const QString& name, int width)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    m_boxes.insert(name, edit);
    return edit;
}

// The combo is editable, so a font name missing from the list can be typed in, and NoInsert keeps
// such typed text from being added as a new item. The list itself is left empty here. The combo is
// recorded in m_fontBoxes, apart from the line edits, so m_boxes does not find it.
QComboBox* FrmSetup::newFontBox(const QString& name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(190);
    combo->setMaxVisibleItems(20);
    m_fontBoxes.insert(name, combo);
    return combo;
}

QPushButton* FrmSetup::newButton(const QString& name, const QString& caption, const QString& tip)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and pressing Enter in
    // an edit would then click one of them. Turning this off keeps Enter from setting off a save
    // or a restore while the user is typing.
    button->setAutoDefault(false);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    m_buttons.insert(name, button);
    return button;
}

// An empty tip sets no tooltip. The check box starts unchecked, as Qt creates it, so a caller that
// wants it on must check it afterwards, and it can fetch the box again from m_checks by name to
// lay it out in a different order than it was created.
QCheckBox* FrmSetup::newCheck(const QString& name, const QString& caption, const QString& tip)
{
    auto* check = new QCheckBox(caption);
    check->setObjectName(name);
    if (!tip.isEmpty())
        check->setToolTip(tip);
    m_checks.insert(name, check);
    return check;
}

// Each row fills two neighbouring grid columns, the label in column and its box in column + 1. A
// second block beside the first must therefore start two columns further: blocks at 0 and 2 use
// columns 0 to 3. Rows count up from firstRow without checking for cells already in use, so the
// caller must keep the ranges of its calls apart.
void FrmSetup::addRows(QGridLayout* grid, int firstRow, int column, std::initializer_list<Row> rows,
                       int boxWidth)
{
    int row = firstRow;
    for (const Row& r : rows) {
        QLineEdit* edit = newBox(u(r.box), boxWidth);
        // The tip is optional: a null pointer means the row has none and is not passed on to u().
        if (r.tip)
            edit->setToolTip(u(r.tip));
        grid->addWidget(newLabel(u(r.label)), row, column);
        // The label text is kept under the box's name exactly as shown, with its colon and any
        // trailing space, so that a message can name the box as the user sees it. Boxes made
        // outside addRows get no entry here and are covered by nameBoxesWithoutRow.
        m_captions.insert(edit->objectName(), u(r.label));
        grid->addWidget(edit, row, column + 1);
        ++row;
    }
}

// Returns a two-column grid starting at row 0 that has no parent yet, so the caller must install
// it or add it to another layout. Callers may go on filling it: after four rows, row 4 is the
// first free one.
QGridLayout* FrmSetup::rowGrid(std::initializer_list<Row> rows, int boxWidth)
{
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(10);
    addRows(grid, 0, 0, rows, boxWidth);
    return grid;
}

void FrmSetup::buildWindow()
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(u("Beállítások"));
    setModal(true);

    // The order of the addTab calls fixes the tab indexes, from 0 for Csekk to 6 for Utánvételi
    // lap. Inserting a tab in the middle shifts the indexes of those after it. Each builder runs
    // once, since a second run would create controls under names already recorded.
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildCsekkTab(), u("Csekk"));
    m_tabs->addTab(buildTertiTab(), u("Tértivevény"));
    m_tabs->addTab(buildFeladovevenyTab(), u("Feladóvevény"));
    m_tabs->addTab(buildBoritekTab(), u("Boríték"));
    m_tabs->addTab(buildIratTab(), u("Térti Irathoz"));
    m_tabs->addTab(buildRcsekkTab(), u("Rózsaszín csekk"));
    m_tabs->addTab(buildUlapTab(), u("Utánvételi lap"));
    nameBoxesWithoutRow();

    QPushButton* vissza = newButton(QStringLiteral("Command3"), u("&Vissza"));
    // font() gives read access to the current font, so a copy is changed and set back. This keeps
    // the family and size of the button and alters the weight alone.
    QFont bold = vissza->font();
    bold.setBold(true);
    vissza->setFont(bold);

    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(vissza);

    // Creating the layout on the dialog itself makes the tab widget, and through it the pages,
    // children of the dialog. The Vissza button stands below the tabs rather than on a page, so it
    // stays visible whichever tab is chosen.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(foot);
}

// Labels for the messages about boxes that are not laid out as a row.
void FrmSetup::nameBoxesWithoutRow()
{
    // The left-hand names must match the object names given in the tab builders letter for letter.
    // A mismatch raises no error; the box is just left without a caption. Some texts say more than
    // the label on screen: TextBetuMeret1 stands beside a bare "Mérete:", but is listed with the
    // amounts it belongs to, so a message can tell it from TextBetuMeret2. The two ComboBetuTipus
    // entries name font combos, the others line edits.
    const std::pair<const char*, const char*> captions[] = {
        {"TextVkorrekcio", "Vízszintes korrekció:"},
        {"ComboBetuTipus1", "Numerikus összegek betűtípusa:"},
        {"TextBetuMeret1", "Numerikus összegek betűmérete:"},
        {"ComboBetuTipus2", "Szövegek betűtípusa:"},
        {"TextBetuMeret2", "Szövegek betűmérete:"},
        {"txtFizHat", "szöveget írja ki:"},
        {"txtTertiBetuMeret", "Mérete:"},
        {"txtFeladovevenyBetuMeret", "Mérete:"},
        {"txtBoritekNevBetumeret", "Címzett betűmérete:"},
        {"txtBoritekFeladoBetumeret", "Feladó betűmérete:"},
        {"Text1(0)", "Feladó távolsága a boríték bal szélétől:"},
        {"Text1(1)", "Feladó távolsága a boríték tetejétől:"},
        {"Text1(2)", "Címzett távolsága a boríték tetejétől:"},
        {"Text1(3)", "Címzett távolsága a boríték bal szélétől:"},
        {"txtIratTertiBetuMeret", "Szövegek betűmérete:"},
        {"txtVkodMeret", "Vonalkód betűmérete:"},
        {"TextRcsekkBetuMeret1", "Számok betűmérete:"},
        {"TextRcsekkBetuMeret2", "Szövegek betűmérete:"},
        {"txtBankNum", "Bankszámla száma:"},
        {"txtBankIrsz", "Irányítószám:"},
        {"txtBankNeve", "Bank neve:"},
    };
    // The names are plain ASCII, so fromLatin1 is enough for them, while the captions hold
    // accented letters and must go through u().
    for (const auto& [box, label] : captions)
        m_captions.insert(QString::fromLatin1(box), u(label));
}

// A row of a tab's save and restore buttons under its note.
static QWidget* tabFoot(const QString& note, const QList<QPushButton*>& buttons)
{
    auto* foot = new QWidget;
    auto* layout = new QHBoxLayout(foot);
    layout->setContentsMargins(0, 0, 0, 0);
    // Either the note or an empty stretch takes the spare width, so the buttons end up at the
    // right edge in both cases. The note comes from newNote and wraps, which lets the foot grow in
    // height instead of widening the page.
    if (!note.isEmpty())
        layout->addWidget(newNote(note), 1);
    else
        layout->addStretch(1);
    for (QPushButton* button : buttons)
        layout->addWidget(button);
    return foot;
}

// Lays out positions and fonts on the left, and on the right the list text, the print switches and
// the two buttons for stored texts. The positions grid holds two blocks of rows side by side, with
// one hand-placed row beneath them.
QWidget* FrmSetup::buildCsekkTab()
{
    auto* positions = new QGridLayout;
    positions->setVerticalSpacing(3);
    positions->setHorizontalSpacing(8);
    // Nine rows fill grid rows 0 to 8 of columns 0 and 1, and the eight of the next call fill rows
    // 0 to 7 of columns 2 and 3. Row 9 is then free for the horizontal correction. One more row in
    // the first block would land on row 9 as well, so the correction would have to move down.
    addRows(positions, 0, 0,
            {{"Textosszeg_y", "Numerikus összegek fentről:"},
             {"Textosszeg_x1", "Numerikus összeg 1 baloldaltól:"},
             {"Textosszeg_x2", "Numerikus összeg 2 baloldaltól:"},
             {"Textkozlemeny_y", "Közlemény fentről:"},
             {"Textkozlemeny_x", "Közlemény baloldaltól:"},
             {"TextCsSzoveg_y1", "Szöveges összeg 1. sor fentről:", wordsY1Tip},
             {"TextCsSzoveg_y2", "Szöveges összeg 2. sor fentről:", wordsY2Tip},
             {"TextCsSzoveg_x1", "Szöveges összeg 1 baloldaltól:", wordsX1Tip},
             {"TextCsSzoveg_x2", "Szöveges összeg 2 baloldaltól:", wordsX2Tip}});
    addRows(positions, 0, 2,
            {{"Textjogcim_y", "Jogcím fentről:"},
             {"Textjogcim_x", "Jogcím baloldaltól:"},
             {"TextBefizAzon_y", "Befizetőazonosító fentről:"},
             {"TextBefizAzon_x", "Befizetőazonosító baloldaltól:"},
             {"Textcim_y", "Címzés fentről:"},
             {"Textcim_x1", "Címzés 1 baloldaltól:"},
             {"Textcim_x2", "Címzés 2 baloldaltól:"},
             {"Textirsz_y", "Irányítószám fentről:"}});
    // Column 2 holds the labels of the second block. The minimum width keeps the two blocks
    // visibly apart.
    positions->setColumnMinimumWidth(2, 200);
    positions->addWidget(newLabel(u("Vízszintes korrekció:")), 9, 0);
    // This box is placed by hand because its explanation fills columns 2 and 3 of the same row,
    // which addRows cannot do. Its caption for messages therefore comes from nameBoxesWithoutRow.
    positions->addWidget(newBox(QStringLiteral("TextVkorrekcio")), 9, 1);
    positions->addWidget(newLabel(u("A baloldali pozíciók módosítása... (negatív szám is lehet!)")), 9, 2, 1, 2);

    auto* fonts = new QGridLayout;
    fonts->addWidget(newLabel(u("Numerikus összegek betűtípusa:")), 0, 0);
    fonts->addWidget(newFontBox(QStringLiteral("ComboBetuTipus1")), 0, 1);
    fonts->addWidget(newLabel(u("Mérete:")), 0, 2);
    fonts->addWidget(newBox(QStringLiteral("TextBetuMeret1"), 40), 0, 3);
    fonts->addWidget(newLabel(u("Szövegek betűtípusa:")), 1, 0);
    fonts->addWidget(newFontBox(QStringLiteral("ComboBetuTipus2")), 1, 1);
    fonts->addWidget(newLabel(u("Mérete:")), 1, 2);
    fonts->addWidget(newBox(QStringLiteral("TextBetuMeret2"), 40), 1, 3);
    // Column 4 holds no widget. Giving it the stretch makes it absorb the spare width, so labels,
    // combos and the narrow size boxes stay close together at the left.
    fonts->setColumnStretch(4, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(framed(positions));
    left->addWidget(framed(fonts));
    left->addStretch(1);

    QGroupBox* frame8 = newFrame(QStringLiteral("Frame8"), u("Kijelölés a listamezőben"));
    auto* frame8Layout = new QVBoxLayout(frame8);
    frame8Layout->setSpacing(1);
    // One sentence is spread over three labels so that the box can stand in its last line. The
    // texts must be edited together, and the small spacing of the layout makes them read as one
    // paragraph.
    frame8Layout->addWidget(newLabel(u("Egy sorra klikkelve a jogcím mezőben a ")));
    frame8Layout->addWidget(newLabel(u("fizetési határidő (dátum) elé az alábbi ")));
    auto* fizHat = new QHBoxLayout;
    fizHat->addWidget(newLabel(u("szöveget írja ki:")));
    fizHat->addWidget(newBox(QStringLiteral("txtFizHat"), 130));
    fizHat->addStretch(1);
    frame8Layout->addLayout(fizHat);
    frame8Layout->addSpacing(4);
    frame8Layout->addWidget(newCheck(QStringLiteral("chkFizHat"), u("Fizetési határidő beolvasás adatbázisból")));

    QGroupBox* nyomtatando = newFrame(QStringLiteral("frmNyomtatando"), u("Nyomtatandó adatok a csekkre"));
    auto* switches = new QGridLayout(nyomtatando);
    const char* captions[8] = {"Összeg", "Összeg betűvel", "Név", "Cím", "Közlemény", "Befizetés jogcíme",
                               "Kilépéskor beállítás mentése", "Befizetőazonosító"};
    // The index becomes part of the object name, so the position of a caption in the array decides
    // which switch it labels. Reordering the captions would put texts on the wrong switches; the
    // order on screen is set separately below. All eight start checked.
    for (int i = 0; i < 8; ++i) {
        QCheckBox* box = newCheck(QStringLiteral("chkNyomtatando(%1)").arg(i), u(captions[i]));
        box->setChecked(true);
        if (i == 6)
            box->setToolTip(u("A fenti nyomtatandó beállítások mentése kilépéskor"));
    }
    // Two columns of switches; the save-on-exit switch stands apart under them.
    const int order[7] = {0, 1, 2, 3, 4, 5, 7};
    // The first four switches go down column 0 and the rest down column 1: k % 4 is the row and k
    // / 4 the column. For k = 5 that is switch 5 in row 1 of column 1; for k = 6 it is switch 7 in
    // row 2 of column 1, since order leaves out 6. Row 4 stays free for switch 6, which spans both
    // columns.
    for (int k = 0; k < 7; ++k)
        switches->addWidget(m_checks.value(QStringLiteral("chkNyomtatando(%1)").arg(order[k])), k % 4, k / 4);
    switches->addWidget(m_checks.value(QStringLiteral("chkNyomtatando(6)")), 4, 0, 1, 2);

    QPushButton* jogcim = newButton(QStringLiteral("cmdJogcim"), u("&Jogcím szövegek felvétele"));
    QPushButton* kozlemeny = newButton(QStringLiteral("cmdKozlemeny"), u("&Közlemény szövegek felvétele"));

    QVBoxLayout* right = column({frame8, nyomtatando, jogcim, kozlemeny});

    // The & marks the Alt shortcut, here Alt+B and Alt+A. The same letters return on the Rózsaszín
    // csekk and Utánvételi lap tabs without a clash, because Qt triggers shortcuts only for
    // visible widgets and one page shows at a time. Vissza is visible on every page, so Alt+V is
    // taken throughout.
    QPushButton* save = newButton(QStringLiteral("Command1"), u("&Beállítások mentése"), u(saveTip));
    QPushButton* restore =
        newButton(QStringLiteral("Command2"), u("&Alapértelmezettre visszaállítás"), u(defaultsTip));
    return tabPage({left, right}, tabFoot(positionNote(csekkNote), {save, restore}));
}

// Arranges three columns: positions, then font and return address with the button for the foreign
// form, then the frame of the foreign form, which starts hidden. The fields of the hidden frame
// are created and recorded with the others, so they can be filled and read whether or not the
// frame is shown.
QWidget* FrmSetup::buildTertiTab()
{
    // Some values serve several printed items, as their captions tell. txtTertiKuldemAzonosito_x
    // is the left distance for the item identifier, the posting office and the posting date, and
    // the date has just a top distance of its own. The three tick marks likewise share
    // txtTertiPipa_y and differ in their left distance.
    QGridLayout* positions = rowGrid({
        {"txtTertiCimzett_y", "Címzett neve, címe fentről:"},
        {"txtTertiCimzett_x", "Címzett neve, címe baloldaltól:"},
        {"txtTertiUgyfazonosito_y", "Ügyfélazonosító fentről:"},
        {"txtTertiUgyfazonosito_x", "Ügyfélazonosító baloldaltól:"},
        {"txtTertiUgyfSajatJel_y", "Ügyfél saját jelzése fentről:"},
        {"txtTertiUgyfSajatJel_x", "Ügyfél saját jelzése baloldaltól:"},
        {"txtTertiKuldemAzonosito_y", "Küldeményazonosító fentről:"},
        {"txtTertiKuldemAzonosito_x", "Küldeményazonosító, felv. posta és felvétel kelte baloldaltól:"},
        {"txtTertiVisszakuld_y", "Visszaküldési cím fentről:"},
        {"txtTertiVisszakuld_x", "Visszaküldési cím baloldaltól:"},
        {"txtTertiPipa_y", "Különszolgáltatások fentről:"},
        {"txtTertiPipaPri_x", "\"pri.\" baloldaltól:"},
        {"txtTertiPipaSk_x", "\"sk.\" baloldaltól:"},
        {"txtTertiPipaUv_x", "\"UV.\" baloldaltól:"},
        {"txtTertiFelKelte_y", "Felvétel kelte fentről:"},
    });

    auto* font = new QGridLayout;
    font->addWidget(newLabel(u("Szövegek betűtípusa:")), 0, 0);
    font->addWidget(newFontBox(QStringLiteral("cmbTertiBetuTipus")), 0, 1);
    font->addWidget(newLabel(u("Mérete:")), 0, 2);
    font->addWidget(newBox(QStringLiteral("txtTertiBetuMeret"), 40), 0, 3);

    QWidget* address = framed(rowGrid({{"txtTertiVisszakuldNev", "Név:"},
                                       {"txtTertiVisszakuldCim1", "Cím: "},
                                       {"txtTertiVisszakuldCim2", "Cím: "},
                                       {"txtTertiVisszakuldIrsz", "Irányítószám:"}},
                                      260),
                              QStringLiteral("Frame1(0)"), u("Visszaküldési cím"));
    // rowGrid gives one width to all its boxes, 260 here, so the postcode box is narrowed
    // afterwards. The lookup works because framed(rowGrid(...)) has already created the box; a
    // name not in the map would yield a null pointer, and the call on it would crash.
    m_boxes.value(QStringLiteral("txtTertiVisszakuldIrsz"))->setFixedWidth(90);

    QPushButton* kTerti = newButton(QStringLiteral("cmdKTerti"), u("Külföldi Tértivevény Beállítások MEGJELENÍTÉSE"));

    // Held in a member, unlike the plain frames, so that it can be reached after the builder has
    // returned. The grids and notes go into one vertical layout, which keeps each note directly
    // above or below the rows it explains.
    m_frameKTerti = newFrame(QStringLiteral("frameKTerti"), u("Külföldi Térti Beállításai"));
    auto* foreign = new QVBoxLayout(m_frameKTerti);
    foreign->addLayout(rowGrid({
        {"txtKTertiCimzett_y", "Címzett neve, címe fentről:"},
        {"txtKTertiCimzett_x", "Címzett neve, címe baloldaltól:"},
        {"KTertiKulAzon_y", "Küldeményazonosító fentről:"},
        {"KTertiKulAzon_x", "Küldeményazonosító baloldaltól:"},
        {"KTertiKulVissza_y", "Visszaküldési cím fentről:"},
        {"KTertiKulVissza_x", "Visszaküldési cím baloldaltól:"},
        {"KTertiKulVisszaSorem", "Soremelés mm:"},
    }));
    foreign->addWidget(newNote(u("A visszaküldési cím esetében az első sor (Név) felső pozíciója  van megadva, "
                                 "a többi sor soremeléssel adható meg.")));
    foreign->addWidget(newNote(u("A különszolgáltatások jelölőnégyzet pozíciói mm-ben ")));
    // Here too one value covers several boxes of the form: a single top distance for letter,
    // "pri." and parcel, and a single left distance for registered, letter and "sk.". Changing one
    // of them moves all the marks named in its caption.
    foreign->addLayout(rowGrid({
        {"KTertiKulLevPriCsom_y", "Levél, \"pri.\" és csomag fentről:"},
        {"KTertiKulPri_x", "\"pri.\" baloldaltól:"},
        {"KTertiKulAjanlott_y", "Ajánlott fentről:"},
        {"KTertiKulAjanlottEsSK_x", "Ajánlott, levél és \"sk.\"  baloldaltól"},
        {"KTertiKulSK_y", "\"sk.\" fentről:"},
        {"txtKTertiCsomag_x", "Csomag balodaltól:"},
    }));
    m_frameKTerti->setMaximumWidth(330);
    // A child widget appears together with its parent unless it was hidden explicitly. This call
    // keeps the frame closed when the dialog opens, and the layout reserves no space for it until
    // it is shown.
    m_frameKTerti->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(framed(positions));
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(framed(font));
    middle->addWidget(address);
    middle->addWidget(kTerti);
    middle->addStretch(1);
    QVBoxLayout* right = column({m_frameKTerti});

    QPushButton* save = newButton(QStringLiteral("cmdTertiMentes"), u("B&eállítások mentése"), u(saveTip));
    QPushButton* restore = newButton(QStringLiteral("cmdTertiAlapbeallitas"),
                                     u("A&lapértelmezettre visszaállítás"), u(defaultsTip));
    return tabPage({left, middle, right}, tabFoot(positionNote(tertiNote), {save, restore}));
}

QWidget* FrmSetup::buildFeladovevenyTab()
{
    // The names here begin partly with txt and partly with tx. Lookups go by the exact name, so
    // the difference has to be kept wherever these boxes are used. The last row is a font size
    // placed among the positions, not a distance in millimetres.
    QGridLayout* positions = rowGrid({
        {"txtFeladovevenyFelado_y", "Feladó neve, címe függőleges pozíció"},
        {"txtFeladovevenyFelado_x", "Feladó neve, címe vízszintes pozició:"},
        {"txtFeladovevenyErtek_y", "Érték függőleges pozíció"},
        {"txtFeladovevenyErtek_x", "Érték vízszintes pozició:"},
        {"txtFeladovevenyCimzett_y", "Címzett neve, címe függőleges pozíció"},
        {"txtFeladovevenyCimzett_x", "Címzett neve, címe vízszintes pozició:"},
        {"txFeladovevenyUtanvet_y", "Utánvét függőleges pozíció"},
        {"txFeladovevenyUtanvet_x", "Utánvét vízszintes pozició:"},
        {"txFeladovevenyUtanvetszoveg1_y", "Utánvét szöveg 1. függőleges pozíció"},
        {"txFeladovevenyUtanvetszoveg1_x", "Utánvét szöveg 1. vízszintes pozició:"},
        {"txFeladovevenyUtanvetszoveg2_y", "Utánvét szöveg 2. függőleges pozíció"},
        {"txFeladovevenyUtanvetszoveg2_x", "Utánvét szöveg 2. vízszintes pozició:"},
        {"txtFeladovevenyBetuMeret2", "A szöveg nyomtatási betűmérete:"},
    });

    auto* font = new QGridLayout;
    font->addWidget(newLabel(u("Szövegek betűtípusa:")), 0, 0);
    font->addWidget(newFontBox(QStringLiteral("cmbFeladovevenyBetuTipus")), 0, 1);
    font->addWidget(newLabel(u("Mérete:")), 0, 2);
    font->addWidget(newBox(QStringLiteral("txtFeladovevenyBetuMeret"), 40), 0, 3);

    auto* sender = new QGridLayout;
    sender->setVerticalSpacing(3);
    sender->setHorizontalSpacing(10);
    // The sender's rows are added in two calls to leave room for a note between them. Rows 0 to 2
    // hold name and address, the note spans both columns of row 3, and the second call starts at
    // row 4 with the address the note speaks of. Another address line above the note would mean
    // moving both the note and the last row.
    addRows(sender, 0, 0,
            {{"txtFeladovevenyFeladoNev", "Név:"},
             {"txtFeladovevenyFeladoCim1", "Cím: "},
             {"txtFeladovevenyFeladoCim2", "Cím: "}},
            260);
    sender->addWidget(newNote(u("A tértivevény igazolás kézbesítési címzettje, címe (e-mail vagy postai)")), 3, 0, 1, 2);
    addRows(sender, 4, 0, {{"txtFeladovevenyFeladoCim3", "Cím: "}}, 260);
    QWidget* senderFrame = framed(sender, QStringLiteral("Frame2(0)"), u("Feladó neve és címe"));

    QPushButton* marks = newButton(QStringLiteral("cmdKeretMegjelenites"),
                                   u("Kipipálandó jelölőnégyzetek pozícióinak MEGJELE&NÍTÉSE"));

    m_frame5 = newFrame(QStringLiteral("Frame5"), u("A kipipálandó jelölőnégyzetek pozíciói"));
    auto* marksLayout = new QVBoxLayout(m_frame5);
    marksLayout->addWidget(newNote(u("Az \"Ajánlott\", \"Tértivevény\", \"Csomag\" és \"Értéknyilvántartás\" "
                                     "jelölőnégyzetek pozíciói mm-ben megadva a lap bal szélétől, illetve a lap "
                                     "tetejétől.")));
    // The first row is the common top distance of four marks: registered, return receipt, parcel
    // and official document. The value mark has its own top distance in the second row. The
    // remaining rows are left distances, one for each mark.
    marksLayout->addLayout(rowGrid({
        {"txFeladovevenyXAjanlott_y", "Ajánlott, Tértivevény, Csomag és Hiv. irat fentről:"},
        {"txFeladovevenyXErtek_y", "Értéknyilvántartás fentről:"},
        {"txFeladovevenyXAjanlott_x", "Ajánlott baloldaltól:"},
        {"txFeladovevenyXTerti_x", "Tértivevény baloldalról:"},
        {"txFeladovevenyXHivatalosIrat_x", "Hivatalos irat balról:"},
        {"txFeladovevenyXCimzettKezebe_x", "Címzett kezébe balról:"},
        {"txFeladovevenyXCsomagi_x", "Csomag baloldalról:"},
        {"txFeladovevenyXErtek_x", "Értékny. balról:"},
    }));
    marksLayout->addWidget(newNote(u("Az \"sk\", \"PRI\" és \"PL\" jelölőnégyzetek pozíciói mm-ben megadva a lap "
                                     "bal szélétől, illetve a lap tetejétől.")));
    // txFeladovevenyXK1_y is the top distance for the whole line of special services. The six
    // marks K1 to K6 differ only in their left distance, which is why K2 to K6 have no box for the
    // top.
    marksLayout->addLayout(rowGrid({
        {"txFeladovevenyXK1_y", "Különleges szolgáltatások fentről:"},
        {"txFeladovevenyXK1_x", "\"sk\" baloldaltól:"},
        {"txFeladovevenyXK2_x", "\"PRI\" baloldaltól:"},
        {"txFeladovevenyXK3_x", "\"PL\" baloldaltól:"},
        {"txFeladovevenyXK4_x", "e-ért\" baloldaltól:"},
        {"txFeladovevenyXK5_x", "\"LNK\" baloldaltól:"},
        {"txFeladovevenyXK6_x", "\"2X\" baloldaltól:"},
    }));
    m_frame5->setMaximumWidth(390);
    // Kept closed at first, like the foreign form frame on the Tértivevény tab. The button that
    // announces these positions stands in the middle column, so it stays in place when the frame
    // opens on its right.
    m_frame5->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(framed(positions));
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(framed(font));
    middle->addWidget(senderFrame);
    middle->addWidget(marks);
    middle->addStretch(1);
    QVBoxLayout* right = column({m_frame5});

    QPushButton* save =
        newButton(QStringLiteral("cmdFeladovevenyMentes"), u("Beállítá&sok mentése"), u(saveTip));
    QPushButton* restore = newButton(QStringLiteral("cmdFeladovevenyAlapbeallitas"),
                                     u("Alapé&rtelmezettre visszaállítás"), u(defaultsTip));
    return tabPage({left, middle, right}, tabFoot(positionNote(feladovevenyNote), {save, restore}));
}

// Differs from the other tabs in having no common foot: the sender has its own save button, and
// each envelope size has one beside its option. The four position boxes exist once and belong to
// whichever size is chosen.
QWidget* FrmSetup::buildBoritekTab()
{
    // Sender, font and sample.
    auto* sender = new QGridLayout;
    sender->setVerticalSpacing(3);
    sender->setHorizontalSpacing(10);
    // Rows 0 to 3 are filled here, and the font, sizes, sample and save button follow by hand in
    // rows 4 to 7. A new address row would push all four down by one.
    addRows(sender, 0, 0,
            {{"txtBoritekFeladoNev", "Név:"},
             {"txtBoritekFeladoCim1", "Cím1: "},
             {"txtBoritekFeladoCim2", "Cím2: "},
             {"txtBoritekFeladoIrSzam", "Ir. sz.: "}},
            260);
    m_boxes.value(QStringLiteral("txtBoritekFeladoIrSzam"))->setFixedWidth(60);
    sender->addWidget(newLabel(u("Betűtípus:")), 4, 0);
    sender->addWidget(newFontBox(QStringLiteral("cmbBoritekNevBetutipus")), 4, 1);

    // The two sizes sit in a grid of their own inside one cell, so their short labels and narrow
    // boxes do not affect the column widths of the sender grid. One font serves both recipient and
    // sender, while each has its own size.
    auto* sizes = new QGridLayout;
    sizes->setHorizontalSpacing(10);
    sizes->addWidget(newLabel(u("Mérete:")), 0, 1);
    sizes->addWidget(newLabel(u("Címzett")), 1, 0);
    sizes->addWidget(newBox(QStringLiteral("txtBoritekNevBetumeret"), 40), 1, 1);
    sizes->addWidget(newLabel(u("Feladó")), 2, 0);
    sizes->addWidget(newBox(QStringLiteral("txtBoritekFeladoBetumeret"), 40), 2, 1);
    sizes->setColumnStretch(2, 1);
    sender->addLayout(sizes, 5, 1);

    m_lbMinta = newLabel(u("Betű minta 01234"), QStringLiteral("lbMinta"));
    m_lbMinta->setToolTip(u("A kijelölt betűtípus képe..."));
    m_lbMinta->setFixedHeight(56);
    m_lbMinta->setMinimumWidth(300);
    // With the Ignored policy the label's wish for width no longer counts, so a sample in a wide
    // font cannot stretch the dialog; the minimum of 300 still holds. The fixed height of 56 does
    // the same vertically, and text that is larger gets cut off rather than moving the rows below.
    m_lbMinta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lbMinta->setFrameShape(QFrame::StyledPanel);
    sender->addWidget(m_lbMinta, 6, 0, 1, 2);
    sender->addWidget(newButton(QStringLiteral("cmdBoritekFeladoSave"), u("&Feladó rögzítése")), 7, 1,
                      Qt::AlignRight);
    QWidget* senderFrame = framed(sender, QStringLiteral("Frame2(1)"), u("Feladó neve és címe"));

    // The envelope drawing with the four positions of the chosen size.
    auto* envelope = new QFrame;
    envelope->setObjectName(QStringLiteral("boritekRajz"));
    envelope->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default. Without this flag the white
    // Window colour set in the palette would not show and the envelope would look like the dialog
    // behind it.
    envelope->setAutoFillBackground(true);
    QPalette paper = envelope->palette();
    paper.setColor(QPalette::Window, Qt::white);
    envelope->setPalette(paper);
    auto* drawing = new QGridLayout(envelope);
    // The order is not the same for both addresses: 0 is the sender's left and 1 the sender's top
    // distance, but 2 is the recipient's top and 3 the recipient's left. The captions in
    // nameBoxesWithoutRow follow the same order, and code using Text1(0) to Text1(3) has to keep
    // to it.
    const char* tips[4] = {"Feladó szöveg távolsága (mm-ben) a boríték bal szélétől.",
                           "Feladó szöveg távolsága (mm-ben) a boríték tetejétől",
                           "Címzett szöveg távolsága (mm-ben) a boríték tetejétől",
                           "Címzett szöveg távolsága (mm-ben) a boríték bal szélétől."};
    // All four boxes must exist before positionWithUnit is called, since that lambda fetches them
    // from m_boxes and puts them in a row with their unit.
    for (int i = 0; i < 4; ++i)
        newBox(QStringLiteral("Text1(%1)").arg(i), 48)->setToolTip(u(tips[i]));
    auto positionWithUnit = [&](int index) {
        auto* row = new QHBoxLayout;
        row->addWidget(m_boxes.value(QStringLiteral("Text1(%1)").arg(index)));
        row->addWidget(newLabel(QStringLiteral("mm")));
        row->addStretch(1);
        return row;
    };
    // The grid imitates an addressed envelope: the sender in column 0 at the top, the recipient in
    // column 1 further down. Row 3 stays empty, and its minimum height of 40 keeps the two apart.
    drawing->addWidget(newLabel(u("Feladó")), 0, 0);
    drawing->addLayout(positionWithUnit(0), 1, 0);
    drawing->addLayout(positionWithUnit(1), 2, 0);
    drawing->setRowMinimumHeight(3, 40);
    drawing->addWidget(newLabel(u("Címzett")), 4, 1);
    drawing->addLayout(positionWithUnit(2), 5, 1);
    drawing->addLayout(positionWithUnit(3), 6, 1);
    drawing->setColumnMinimumWidth(0, 150);
    drawing->setColumnMinimumWidth(1, 150);
    // The array index and the number in the object name differ: m_label3[0] is named Label3(3) and
    // m_label3[1] is Label3(4). Both start with the C6 text, in step with the option checked
    // below.
    m_label3[0] = newLabel(u("C6 Normál boríték"), QStringLiteral("Label3(3)"));
    m_label3[0]->setAlignment(Qt::AlignHCenter);
    auto* drawingColumn = new QVBoxLayout;
    drawingColumn->addWidget(envelope);
    drawingColumn->addWidget(m_label3[0]);

    // Envelope size options, each with its size save button.
    QGroupBox* frame3 = newFrame(QStringLiteral("Frame3"), u("Boríték típusa"));
    auto* options = new QGridLayout(frame3);
    const char* optionCaptions[3] = {"C6 normál boríték (162 x 114 mm)", "C5 boríték (229 x 162 mm)",
                                     "C5/6 csekk boríték (229 x 114 mm)"};
    // The option names count from 1 and the button names from 0. For i = 1 the option is OpB2 with
    // the 229 x 162 mm envelope, and the save button beside it is cmdBoritekMeretSave(1). The
    // options need no button group, because Qt makes radio buttons with the same parent exclude
    // each other, and all three end up in frame3.
    for (int i = 0; i < 3; ++i) {
        m_opB[i] = new QRadioButton(u(optionCaptions[i]));
        m_opB[i]->setObjectName(QStringLiteral("OpB%1").arg(i + 1));
        options->addWidget(m_opB[i], i, 0);
        options->addWidget(newButton(QStringLiteral("cmdBoritekMeretSave(%1)").arg(i), u("&Méretek rögzítése")), i, 1);
    }
    m_opB[0]->setChecked(true);

    // The outline of the chosen envelope, 10 twips for each millimetre.
    QGroupBox* frame4 = newFrame(QStringLiteral("Frame4"), u("Boríték minta"));
    // This frame has no layout; its children are placed by fixed coordinates, so the outline can
    // be drawn to scale. The fixed size keeps those coordinates valid, as nothing would move the
    // children if the frame were resized.
    frame4->setFixedSize(250, 190);
    m_boritekMinta = new QFrame(frame4);
    m_boritekMinta->setObjectName(QStringLiteral("BoritekMinta"));
    m_boritekMinta->setFrameShape(QFrame::Box);
    // The C6 outline at the stated scale: 162 mm gives 1620 twips and 114 mm gives 1140, which at
    // 15 twips to the pixel (96 dpi) makes 108 by 76. At the same scale the largest size, 229 x
    // 162 mm, comes to about 153 by 108 and would still end above the label at 165.
    m_boritekMinta->setGeometry(20, 30, 108, 76);
    m_label3[1] = newLabel(u("C6 Normál boríték"), QStringLiteral("Label3(4)"));
    // newLabel creates labels without a parent, and with no layout in this frame nothing would
    // adopt them. Setting the parent by hand makes them part of the frame and lets it delete them.
    // The coordinates that follow count from the frame's corner.
    m_label3[1]->setParent(frame4);
    m_label3[1]->setGeometry(20, 165, 220, 18);
    m_lbBoritekSzeles = newLabel(QStringLiteral("162 mm"), QStringLiteral("lbBoritekSzeles"));
    m_lbBoritekSzeles->setParent(frame4);
    m_lbBoritekMagas = newLabel(QStringLiteral("114 mm"), QStringLiteral("lbBoritekMagas"));
    m_lbBoritekMagas->setParent(frame4);

    auto* left = new QVBoxLayout;
    left->addWidget(senderFrame);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(drawingColumn);
    auto* below = new QHBoxLayout;
    below->addWidget(frame3);
    below->addWidget(frame4);
    right->addLayout(below);
    right->addStretch(1);
    return tabPage({left, right}, nullptr);
}

// Positions stand in two blocks of eight rows, with the text and barcode fonts beneath them. The
// right column has just the note about the sender and the switch for removing printed rows.
QWidget* FrmSetup::buildIratTab()
{
    auto* positions = new QGridLayout;
    positions->setVerticalSpacing(3);
    positions->setHorizontalSpacing(8);
    addRows(positions, 0, 0,
            {{"txtIratTertiCimzett_y", "Címzett neve, címe fentről:"},
             {"txtIratTertiCimzett_x", "Címzett neve, címe baloldaltól:"},
             {"txtIratTertiFelado_y", "Visszaküldési cím fentről:"},
             {"txtIratTertiFelado_x", "Visszaküldési cím baloldaltól:"},
             {"txtIratTertiIratszam_y", "Az irat száma fentről:"},
             {"txtIratTertiIratszam_x", "Az irat száma baloldaltól:"},
             {"txtIratTertiIratfajta_y", "Az irat fajtája fentről:"},
             {"txtIratTertiIratfajta_x", "Az irat fajtája baloldaltól:"}});
    addRows(positions, 0, 2,
            {{"txtIratTertiIratmelleklet_y", "Az irat melléklete fentről:"},
             {"txtIratTertiIratmelleklet_x", "Az irat melléklete baloldaltól:"},
             {"txtIratTertiIratotthagy_y", "Otthagyandó értesítés fentről:"},
             {"txtIratTertiIratotthagy_x", "Otthagyandó értesítés baloldaltól:"},
             {"txtIratTertiIratposta_y", "Felvevő postai szolgáltató hely fentről:"},
             {"txtIratTertiIratposta_x", "Felvevő postai szolgáltató hely baloldaltól:"},
             {"txtIratTertiIratkuldAzon_y", "Küldeményazonosító fentről:"},
             {"txtIratTertiIratkuldAzon_x", "Küldeményazonosító baloldaltól:"}});
    positions->setColumnMinimumWidth(2, 230);

    auto* fonts = new QGridLayout;
    fonts->addWidget(newLabel(u("Szövegek betűtípusa:")), 0, 0);
    fonts->addWidget(newFontBox(QStringLiteral("cmbIratTertiBetuTipus")), 0, 1);
    fonts->addWidget(newLabel(u("Mérete:")), 0, 2);
    fonts->addWidget(newBox(QStringLiteral("txtIratTertiBetuMeret"), 40), 0, 3);
    fonts->addWidget(newLabel(u("Vonalkód:")), 1, 0);
    fonts->addWidget(newFontBox(QStringLiteral("cmbVkodBetutipus")), 1, 1);
    fonts->addWidget(newLabel(u("Mérete:")), 1, 2);
    fonts->addWidget(newBox(QStringLiteral("txtVkodMeret"), 40), 1, 3);
    fonts->setColumnStretch(4, 1);

    // There are no address boxes here, because the sender printed is the return address from the
    // Tértivevény tab, and the label says so. Anyone wanting to change it has to do it on that
    // tab.
    QGroupBox* frame6 = newFrame(QStringLiteral("Frame6"), u("Feladó címe"));
    auto* frame6Layout = new QVBoxLayout(frame6);
    frame6Layout->addWidget(newLabel(u("MEGEGYEZIK A TÉRTIVEVÉNY VISSZAKÜLDÉSI CÍMMEL!")));

    QCheckBox* printDel = newCheck(QStringLiteral("chkPrintDel"), u("Nyomtatottak törlése a listából"),
                                   u("Nyomtatás után a nyomtatott sorok törlése a listából"));

    auto* left = new QVBoxLayout;
    left->addWidget(framed(positions));
    left->addWidget(framed(fonts));
    left->addStretch(1);
    QVBoxLayout* right = column({frame6, printDel});

    QPushButton* save = newButton(QStringLiteral("cmdIratTertiMentes"), u("B&eállítások mentése"), u(saveTip));
    QPushButton* restore = newButton(QStringLiteral("cmdIratTertiAlapbeallitas"),
                                     u("A&lapértelmezettre visszaállítás"), u(defaultsTip));
    return tabPage({left, right}, tabFoot(positionNote(tertiNote), {save, restore}));
}

// Follows the pattern of the Csekk tab, with two blocks of positions and two fonts, and adds the
// recipient's details and the settings for the back of the form. It also reuses that tab's foot
// note, since the distances are measured from the edges of a csekk.
QWidget* FrmSetup::buildRcsekkTab()
{
    auto* positions = new QGridLayout;
    positions->setVerticalSpacing(3);
    positions->setHorizontalSpacing(8);
    addRows(positions, 0, 0,
            {{"RcsekkTextosszeg_y1", "Numerikus összegek függőleges1 pozició:"},
             {"RcsekkTextosszeg_y2", "Numerikus összegek függőleges2 pozició:"},
             {"RcsekkTextosszeg_x1", "Numerikus összeg 1 vízszintes pozició:"},
             {"RcsekkTextosszeg_x2", "Numerikus összeg 2 vízszintes pozició:"},
             {"RcsekkTextFelado_y", "Feladó neve függőleges pozició:"},
             {"RcsekkTextFelado_x", "Feladó neve vízszintes pozició:"},
             {"RcsekkTextCsSzoveg_y1", "1. szöveges összeg függőleges pozició:", wordsY1Tip},
             {"RcsekkTextCsSzoveg_y2", "2. szöveges összeg függőleges pozició:", wordsY2Tip}});
    addRows(positions, 0, 2,
            {{"RcsekkTextCsSzoveg_x1", "1. szöveges összeg vízszintes pozició:", wordsX1Tip},
             {"RcsekkTextCsSzoveg_x2", "2. szöveges összeg vízszintes pozició:", wordsX2Tip},
             {"RcsekkTextcim_y", "Címzett 1 függőleges pozició:"},
             {"RcsekkTextcim2_y", "Címzett 2 függőleges pozició:"},
             {"RcsekkTextcim_x1", "Címzett 1 vízszintes pozició:"},
             {"RcsekkTextcim_x2", "Címzett 2 vízszintes pozició:"},
             {"RcsekkTextirsz_y", "Irányítószám 1 függőleges pozició:"},
             {"RcsekkTextirsz2_y", "Irányítószám 2 függőleges pozició:"}});
    positions->setColumnMinimumWidth(2, 230);

    auto* fonts = new QGridLayout;
    fonts->addWidget(newLabel(u("Számok betűtípusa:")), 0, 0);
    fonts->addWidget(newFontBox(QStringLiteral("cmbRcsekkNumBetuTipus")), 0, 1);
    fonts->addWidget(newLabel(u("Mérete:")), 0, 2);
    fonts->addWidget(newBox(QStringLiteral("TextRcsekkBetuMeret1"), 40), 0, 3);
    fonts->addWidget(newLabel(u("Szövegek betűtípusa:")), 1, 0);
    fonts->addWidget(newFontBox(QStringLiteral("cmbRcsekkSzovegBetuTipus")), 1, 1);
    fonts->addWidget(newLabel(u("Mérete:")), 1, 2);
    fonts->addWidget(newBox(QStringLiteral("TextRcsekkBetuMeret2"), 40), 1, 3);
    fonts->setColumnStretch(4, 1);

    QGridLayout* party = rowGrid({{"txRcsekkNev", "Név: "},
                                  {"txRcsekkHelyseg", "Helység: "},
                                  {"txRcsekkCim", "Cím: "},
                                  {"txRcsekkIrszam", "Irányítószám: "}},
                                 260);
    m_boxes.value(QStringLiteral("txRcsekkIrszam"))->setFixedWidth(60);
    // rowGrid has filled rows 0 to 3, so the button goes into row 4, under the boxes. The
    // alignment keeps it at its natural width at the right; without it the button would fill the
    // cell.
    party->addWidget(newButton(QStringLiteral("cmdRcsekkCimzettMent"), u("&Mentés")), 4, 1, Qt::AlignRight);
    QWidget* partyFrame = framed(party, QStringLiteral("Frame1(1)"), u("Címzett adatai:"));

    QPushButton* backSide = newButton(QStringLiteral("Command4"), u("Hátoldal beállításai"));
    m_frame7 = newFrame(QStringLiteral("Frame7"), u("Hátoldal nyomtatási beállításai"));
    // The finished grid is installed as the frame's layout, which also makes the frame the parent
    // of the four boxes. newFrame had given it no layout, and a widget accepts just one.
    m_frame7->setLayout(rowGrid({{"txRcsekkFeladoHatoldal_y", "Feladó fentről:"},
                                 {"txRcsekkFeladoHatoldal_x", "Feladó baloldaltól:"},
                                 {"txRcsekkKozlemHatoldal_y", "Közlemény első sor fentről:"},
                                 {"txRcsekkKozlemHatoldal_x", "Közlemény baloldaltól:"}}));
    // Starts closed. In the column the frame comes right after the Command4 button, so it opens
    // beneath it and the recipient's details above do not move.
    m_frame7->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(framed(positions));
    left->addWidget(framed(fonts));
    left->addStretch(1);
    QVBoxLayout* right = column({partyFrame, backSide, m_frame7});

    QPushButton* save = newButton(QStringLiteral("cmdRCsekkMentes"), u("&Beállítások mentése"), u(saveTip));
    QPushButton* restore = newButton(QStringLiteral("cmdRCsekkAlapertelm"),
                                     u("&Alapértelmezettre visszaállítás"), u(defaultsTip));
    return tabPage({left, right}, tabFoot(positionNote(csekkNote), {save, restore}));
}

QWidget* FrmSetup::buildUlapTab()
{
    QGroupBox* frame10 = newFrame(QStringLiteral("Frame10"), u("Nyomtatási pozíciók"));
    auto* layout = new QGridLayout(frame10);
    layout->setVerticalSpacing(3);
    layout->setHorizontalSpacing(10);

    auto* front = new QGridLayout;
    front->setVerticalSpacing(3);
    front->setHorizontalSpacing(10);
    front->addWidget(newLabel(u("ELSŐ OLDALON:")), 0, 0, 1, 2);
    // The heading takes row 0, so the rows start at 1. Eleven of them reach row 11, and the
    // closing remark is placed in row 12. Adding a row to the list means raising that 12 too, or
    // the two would overlap.
    addRows(front, 1, 0,
            {{"UlapTextosszeg_y1", "Összeg fentről:"},
             {"UlapTextosszeg_x", "Összeg baloldaltól:"},
             {"UlapTextosszeg_y2", "Összeg-2 fentről:"},
             {"UlapTextFelado_y", "Küldemény címe fentről:"},
             {"UlapTextFelado_x", "Küldemény címe  baloldaltól:"},
             {"UlapTextCsSzoveg_y", "Szöveges összeg fentről:",
              "A szöveges összeg első sorának poziciója a felső margótól mm-ben."},
             {"UlapTextCsSzoveg_x", "Szöveges összeg  baloldaltól:",
              "A szöveges összeg első sorának poziciója a bal margótól mm-ben."},
             {"UlapCim_y", "Utánvételi összeg címzett fentről:"},
             {"UlapCim_x", "Utánvételi összeg címzett  baloldaltól:"},
             {"UlapRX_y", "\"R\" kereszt fentről:"},
             {"UlapRX_x", "\"R\" kereszt baloldaltól:"}});
    front->addWidget(newLabel(u("Az \"ÉL\" pozíció automatikusan méretezett!")), 12, 0, 1, 2);

    auto* back = new QGridLayout;
    back->setVerticalSpacing(3);
    back->setHorizontalSpacing(10);
    back->addWidget(newLabel(u("HÁTSÓ OLDALON:")), 0, 0, 1, 2);
    addRows(back, 1, 0,
            {{"UlapKuldCim_y", "Küldemény címzettje fentről:"},
             {"UlapKuldCim_x", "Küldemény címzettje baloldaltól:"}});
    // Row 3 is empty and takes the spare height, so the heading and the two rows stay at the top
    // of the cell.
    back->setRowStretch(3, 1);

    // Recipient of the amount: by address, or by bank account with the bank's details.
    auto* recipient = new QGridLayout;
    recipient->setVerticalSpacing(3);
    const char* captions[2] = {"Az összeg címzettje - cím megadással", "Az összeg címzettje -bankszámla megadással"};
    for (int i = 0; i < 2; ++i) {
        m_opULapCizett[i] = new QRadioButton(u(captions[i]));
        m_opULapCizett[i]->setObjectName(QStringLiteral("opULapCizett(%1)").arg(i));
        recipient->addWidget(m_opULapCizett[i], i, 0, 1, 3);
    }
    // The address option is the starting choice, which is why the bank controls below begin
    // hidden. The two settings belong together: starting with the bank option would need those
    // controls visible.
    m_opULapCizett[0]->setChecked(true);
    // One label captions two boxes: the run of spaces pushes the second text roughly over the
    // postcode box in column 1. The padding depends on the account box being 230 wide, so a change
    // to that width or to the first text calls for new padding.
    QLabel* numberLabel = newLabel(u("Bankszámla száma:                              Irányítószám:"),
                                   QStringLiteral("Label2(50)"));
    QLabel* nameLabel = newLabel(u("Bank neve:"), QStringLiteral("Label2(49)"));
    recipient->addWidget(numberLabel, 2, 0, 1, 3);
    recipient->addWidget(newBox(QStringLiteral("txtBankNum"), 230), 3, 0);
    recipient->addWidget(newBox(QStringLiteral("txtBankIrsz"), 60), 3, 1);
    recipient->addWidget(nameLabel, 4, 0, 1, 3);
    recipient->addWidget(newBox(QStringLiteral("txtBankNeve"), 230), 5, 0);
    recipient->setColumnStretch(2, 1);
    // Boxes and labels that apply only to payment by bank account are gathered in one list, so
    // that they can be shown or hidden together. The labels are included because a caption would
    // otherwise remain without its box. A new bank field has to be added here as well.
    m_bankControls = {m_boxes.value(QStringLiteral("txtBankNum")), m_boxes.value(QStringLiteral("txtBankNeve")),
                      m_boxes.value(QStringLiteral("txtBankIrsz")), nameLabel, numberLabel};
    for (QWidget* control : m_bankControls)
        control->hide();

    // The front side takes both rows of the left column. On the right the back side is at the top
    // and the recipient at the bottom, aligned downwards so that spare height falls between them.
    // Adding the three layouts to the frame's own also makes frame10 the parent of their widgets.
    layout->addLayout(front, 0, 0, 2, 1);
    layout->addLayout(back, 0, 1);
    layout->addLayout(recipient, 1, 1, Qt::AlignBottom);
    layout->setColumnMinimumWidth(1, 330);

    QPushButton* save = newButton(QStringLiteral("cmdULapMentes"), u("&Beállítások mentése"), u(saveTip));
    QPushButton* restore = newButton(QStringLiteral("cmdUlapAlapertelmezettre"),
                                     u("&Alapértelmezettre visszaállítás"), u(defaultsTip));
    // The empty note makes tabFoot put a stretch in its place, so the buttons stay at the right as
    // on the other tabs.
    return tabPage({column({frame10})}, tabFoot({}, {save, restore}));
}

}  // namespace lorvanta
