// The main window's regions: the payer list, the address choice, the print panel, the tabs and the
// menu bar. The controls inside each tab are built by the tab files.

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "common/controls.h"
#include "common/listview.h"
#include "common/scrollingpage.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// The line is made without a parent; the layout that receives it hands it to the panel, which then
// owns and deletes it.
QFrame* separatorLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The name is how the rest of the window reaches the entry: registerControls() collects the named
// actions below the window into m_menuItems, and menuItem() fails with SubscriptOutOfRange for a
// name that is not there. The parent matters twice, since addAction() on a bar or menu does not
// take ownership, and an action outside the window's object tree would not be collected. Names
// have to be unique, because a second action of the same name replaces the first in the hash.
QAction* menuAction(QObject* parent, const char* name, const char* caption)
{
    auto* action = new QAction(u(caption), parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

constexpr int PageMargin = 6;

// The page takes the size that holds every control laid on it, hidden ones included.
void fitPageToControls(QWidget* page)
{
    // Starts as a null rectangle, so the first united control sets it as it stands. QRect::right()
    // is the last pixel inside: a control at x = 10 and 100 wide ends at 109, and the page becomes
    // at least 115 wide. A page without controls has right() = -1 and gets a minimum of 5 by 5.
    QRect used;
    // Direct children only, because geometry() counts from a widget's own parent: a control nested
    // in a frame would be measured from the frame's corner, not the page's.
    for (const QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        used |= control->geometry();
    page->setMinimumSize(used.right() + PageMargin, used.bottom() + PageMargin);
}

// A tab's page in a scroll area without a frame of its own: the tab's frame shows through, and the
// scroll bars appear only when the window is smaller than the page.
QScrollArea* scrolling(QWidget* page)
{
    // Measures the controls as they are placed at this moment, so the page has to be filled before
    // it comes here; a control added later does not enlarge the scrolled area.
    fitPageToControls(page);
    return scrollingPage(page);
}

}  // namespace

// Runs in the constructor before registerControls() and the connect… steps. Whatever is to be
// reached by name therefore has to exist, named and below the window, when this returns, and the
// initial checks and selections made while building do not set off the reactions connected
// afterwards.
void FrmLorvanta::buildWindow()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    grid->addWidget(buildListRegion(), 0, 0);
    grid->addWidget(buildPrintPanel(), 0, 1);
    grid->addWidget(buildTabs(), 1, 0, 1, 2);
    // Spare height goes to the tabs in row 1 and spare width to the payer list in column 0, while
    // the print panel keeps its own width.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    setCentralWidget(central);
    // The address choice is a child of the central widget but not in the grid, so it takes no room
    // and lies over the other regions. It is parented after they were added, which puts it on top
    // of them in the stacking order.
    buildAddressChoice()->setParent(central);
    buildMenus();

    auto* timer = new QTimer(this);
    // timer() finds it by this name. The watched-folder import takes a file only once its size is
    // the same at two successive ticks, so the interval also sets how long a file has to stay
    // unchanged, 5000 ms here.
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(5000);
    timer->start();

    resize(1120, make::px(10665));
}

QWidget* FrmLorvanta::buildListRegion()
{
    auto* region = new QWidget;
    auto* row = new QHBoxLayout(region);
    row->setContentsMargins(0, 0, 0, 0);

    auto* list = new ListView;
    list->setObjectName(QStringLiteral("ListView1"));
    list->setColumns({{u("Név"), 3000, Qt::AlignLeft},
                      {u("Cím"), 4000, Qt::AlignLeft, ListView::Order::Alphabetical, true},
                      {u("rec"), 1440, Qt::AlignRight, ListView::Order::ByCharacterCode}});
    list->setToolTip(u("''Delete\" -  kijelöltek törlése a listából"));
    list->setMinimumHeight(200);
    row->addWidget(list, 1);

    auto* buttons = new QVBoxLayout;
    auto* selectedCount = new QLabel;
    selectedCount->setObjectName(QStringLiteral("lbKijelolve"));
    selectedCount->setToolTip(u("A listamezőben kijelölt sorok száma."));
    make::setBold(selectedCount);
    buttons->addWidget(controls::namedButton(QStringLiteral("cmdBeolvas"), u("Beol&vasás"),
                                   u("Teljes adatállomány beolvasása a listába")));
    auto* order = new QCheckBox(u("Lista sorrend növekedő"));
    order->setObjectName(QStringLiteral("chkListaSorren"));
    order->setChecked(true);
    buttons->addWidget(order);
    buttons->addSpacing(6);
    buttons->addWidget(controls::namedButton(QStringLiteral("cmdRogzit"), u("&Felvétel")));
    auto* modify = controls::namedButton(QStringLiteral("cmdModosit"), u("&Módosítás"));
    // This button, cmdDel and cmdOsszegek act on a chosen payer and start disabled, as none is
    // chosen yet; clearPayerSelection() brings them back to this state. Reading the list in and
    // adding a payer need no choice and stay enabled.
    modify->setEnabled(false);
    buttons->addWidget(modify);
    auto* remove = controls::namedButton(QStringLiteral("cmdDel"), u("&Törlés"));
    remove->setEnabled(false);
    buttons->addWidget(remove);
    auto* amounts = controls::namedButton(QStringLiteral("cmdOsszegek"), u("Csekk Összegek &Rögzítése"),
                                u("Összeg rögzítése a kijelölt ügyfélhez..."));
    amounts->setEnabled(false);
    buttons->addWidget(amounts);
    buttons->addStretch(1);
    buttons->addWidget(selectedCount);
    row->addLayout(buttons);
    return region;
}

// The lookup hits, below the place where the payer dialog opens, at the form's twips.
QWidget* FrmLorvanta::buildAddressChoice()
{
    auto* frame = new QGroupBox(u("Válassza ki, melyik címre gondolt..."));
    frame->setObjectName(QStringLiteral("frameCimKeres"));
    make::setBold(frame);
    auto* hits = new ListView(frame);
    hits->setObjectName(QStringLiteral("ListView2"));
    make::setBold(hits, false);  // only the caption is bold
    hits->setColumns({{u("Ir.szám"), 720, Qt::AlignLeft},
                      {u("Utca"), 1900, Qt::AlignLeft},
                      {u("Közterület"), 900, Qt::AlignLeft},
                      {u("Városrész"), 1000, Qt::AlignLeft},
                      {u("Hsz-tól"), 700, Qt::AlignRight},
                      {u("Hsz-ig"), 650, Qt::AlignLeft},
                      {u("Kerület"), 800, Qt::AlignLeft},
                      {u("rec"), 1440, Qt::AlignRight}});
    make::place(hits, 60, 330, 6495, 3615);
    auto* hide = controls::namedButton(QStringLiteral("cmdListaRejt"), u("Lista elrejtése"));
    // Parented before it is placed, so that its coordinates count from the frame. It sits in the
    // caption strip: it starts at 0 and is 315 high, which ends just above the list that starts at
    // 330.
    hide->setParent(frame);
    make::setBold(hide, false);
    hide->setStyleSheet(QStringLiteral("background-color: #ffe08a;"));
    make::place(hide, 3810, 0, 1425, 315);
    make::place(frame, 90, 5880, 6615, 4185);
    // A group box does not paint its own background by default, and this one lies over other
    // controls, which would show through.
    frame->setAutoFillBackground(true);
    // Hidden explicitly: a child that is not would appear together with the main window.
    frame->hide();
    return frame;
}

QWidget* FrmLorvanta::buildPrintPanel()
{
    auto* panel = new QGroupBox;
    panel->setObjectName(QStringLiteral("Frame1"));
    // 350 px, or as wide as its captions need in a larger font; the payer list gives up the room.
    panel->setMinimumWidth(350);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(panel);

    // The batch button stands at the place of the single one.
    auto* printButtons = new QGridLayout;
    auto* print = controls::namedButton(QStringLiteral("cmdPrint"), u("&Nyomtatás"));
    auto* batch = controls::namedButton(QStringLiteral("cmdCsPrint"), u("&Csoportos Nyomtatás"));
    print->setMinimumHeight(32);
    batch->setMinimumHeight(32);
    // Both buttons share cell (0, 0), and the grid leaves out hidden widgets. Just one of them may
    // be visible at a time, or they would cover each other; the single print button is the one at
    // the start.
    batch->hide();
    printButtons->addWidget(print, 0, 0);
    printButtons->addWidget(batch, 0, 0);
    layout->addLayout(printButtons);
    layout->addWidget(separatorLine());

    auto* printerChoice = new QGroupBox;
    printerChoice->setObjectName(QStringLiteral("Frame10"));
    auto* choiceLayout = new QVBoxLayout(printerChoice);
    auto* systemDefault = new QRadioButton(u("Windows alapértelmezett nyomtató használata"));
    // The names follow indexed("opPrinter", 1): index 1 is the system's default printer and index
    // 0 the chosen one, although 1 stands first on the panel.
    systemDefault->setObjectName(QStringLiteral("opPrinter(1)"));
    systemDefault->setChecked(true);
    auto* chosen = new QRadioButton(u("Kijelölt nyomtató használata"));
    chosen->setObjectName(QStringLiteral("opPrinter(0)"));
    choiceLayout->addWidget(systemDefault);
    choiceLayout->addWidget(chosen);
    layout->addWidget(printerChoice);

    auto* printers = new QComboBox;
    printers->setObjectName(QStringLiteral("Combo2"));
    printers->setEditable(true);
    // The box is editable, but text typed into it and confirmed with Enter does not become an
    // entry, so the list keeps to the printers the program filled in.
    printers->setInsertPolicy(QComboBox::NoInsert);
    // A long printer name does not widen the panel.
    printers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    printers->setMinimumContentsLength(12);
    // Matches the initial state of the options above, where the default printer is selected and
    // there is nothing to pick here.
    printers->setEnabled(false);
    layout->addWidget(printers);
    auto* printerNumber = new QLabel;
    printerNumber->setObjectName(QStringLiteral("lbPrintNo"));
    printerNumber->hide();
    layout->addWidget(printerNumber);
    layout->addWidget(separatorLine());

    auto* feedRow = new QHBoxLayout;
    // Radio buttons with the same parent exclude each other. The feed pair gets a widget of its
    // own and the printer pair sits in Frame10; under one common parent, selecting a feed
    // direction would clear the printer option.
    auto* feeds = new QWidget;
    auto* feedLayout = new QVBoxLayout(feeds);
    feedLayout->setContentsMargins(0, 0, 0, 0);
    auto* upright = new QRadioButton(u("Álló"));
    upright->setObjectName(QStringLiteral("OpOrientacioAllo"));
    upright->setChecked(true);
    auto* across = new QRadioButton(u("Fekvő"));
    across->setObjectName(QStringLiteral("OpOrientacioFekvo"));
    feedLayout->addWidget(upright);
    feedLayout->addWidget(across);
    feedLayout->addStretch(1);
    feedRow->addWidget(feeds);
    auto* preview = new QLabel;
    preview->setObjectName(QStringLiteral("Picture2"));
    // The fixed size keeps the panel from being laid out anew when a preview picture of another
    // size is set.
    preview->setFixedSize(150, 110);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    feedRow->addWidget(preview);
    layout->addLayout(feedRow);
    layout->addWidget(separatorLine());
    layout->addStretch(1);
    return panel;
}

QTabWidget* FrmLorvanta::buildTabs()
{
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // Captions and builders are parallel arrays indexed by the tab number, which is also the
    // number tabPage() takes. A new tab needs an entry in both at the same position and a higher
    // loop bound.
    const char* const captions[] = {"Sárga csekk",    "Tértivevény ",     "Feladóvevény ",   "Boríték címző",
                                    "Etikett nyomtató", "Térti Irathoz", "Rózsaszín csekk", "Utánvételi lap"};
    void (FrmLorvanta::*const builders[])(QWidget*) = {
        &FrmLorvanta::buildTab0, &FrmLorvanta::buildTab1, &FrmLorvanta::buildTab2, &FrmLorvanta::buildTab3,
        &FrmLorvanta::buildTab4, &FrmLorvanta::buildTab5, &FrmLorvanta::buildTab6, &FrmLorvanta::buildTab7};
    for (int tab = 0; tab < 8; ++tab) {
        auto* page = new QWidget;
        (this->*builders[tab])(page);
        // The builder has already placed the page's controls, as scrolling() measures them. The
        // tab receives the scroll area, not the page, which is why tabPage() has to unwrap it.
        tabs->addTab(scrolling(page), u(captions[tab]));
    }
    // The fields that show a payer's data.
    QList<QWidget*> payerFields;
    // Looked up below the tab widget instead of through control(), because the registry is filled
    // only after the window is built. The search waits until all eight pages exist, as the fields
    // are spread over several of them; a field renamed in its tab has to be renamed here too.
    for (const char* name :
         {"txNev", "txNev_2", "txCim1", "txCim2", "txIrszam", "Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)",
          "txNev2", "txCim2_1", "txCim2_2", "txNev3", "txCim3_1", "txCim3_2", "txtBoritekCimzettNev",
          "txtBoritekCimzettNev2", "txtBoritekCimzettCim1", "txtBoritekCimzettCim2", "txtBoritekCimzettIrSzam",
          "RtxNev(0)", "RtxCim", "txtNevHatul", "txtHelysHatul", "txtCimHatul", "txtIrszHatul", "RlbNev", "txtNev",
          "RlbHelys", "txtHelys", "RlbCim", "txtCim", "RlbIrsz", "txtIrsz", "txtIratCimzettNev",
          "txtIratCimzettHelyseg", "txtIratCimzettIrszam", "txtIratCimzettUtca", "txUNev", "txUCim", "lbUNevHatul",
          "lbUHelysegHatul", "lbUCimHatul", "lbUIrszamHatul", "lbUNev", "lbUCim", "lbUHelyseg", "lbUIrszam"})
        payerFields.append(tabs->findChild<QWidget*>(QLatin1String(name)));
    make::keepRoomForWholeCapitals(payerFields);
    // Tabs count from 0, so the window is built with the third one, the posting receipt, in front.
    tabs->setCurrentIndex(2);
    return tabs;
}

// Usable only after registerControls(), since tabs() goes through the registry. For a number
// without a tab, such as 8, QTabWidget::widget() gives null, the cast stays null and the call
// fails with SubscriptOutOfRange.
QWidget* FrmLorvanta::tabPage(int tab) const
{
    auto* area = qobject_cast<QScrollArea*>(tabs()->widget(tab));
    if (!area)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    return area->widget();
}

void FrmLorvanta::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->addAction(menuAction(this, "mnuKilep", "&Kilépés"));
    bar->addAction(menuAction(this, "mnuUjcimzett", "&Új címzett"));
    bar->addAction(menuAction(this, "mnuSetup", "&Beállítások"));

    QMenu* database = bar->addMenu(u("Adatbázis"));
    // A submenu is represented by its menuAction(); naming that lets menuItem() reach the whole
    // submenu like a single entry. The separators below are named for the same lookup.
    database->menuAction()->setObjectName(QStringLiteral("mnuAdatbazis"));
    database->addAction(menuAction(this, "mnuAdatCsvbol", "Adatbázis importálása &CSV fájlból"));
    database->addAction(menuAction(this, "mnuAdatbazisTorles", "&Adatbázis törlése"));
    database->addAction(menuAction(this, "mnuAutoBeolvasas", "A&utomatikus beolvasás"));
    database->addAction(menuAction(this, "mnuMentCSVbe", "Adatbázis &mentése CSV fájlba"));
    database->addSeparator()->setObjectName(QStringLiteral("mnuVonal"));
    database->addAction(menuAction(this, "mnuImportHelp", "&Segítség az importáláshoz..."));
    database->addSeparator()->setObjectName(QStringLiteral("mnuVonal2"));
    QAction* convert = menuAction(this, "mnuKonertal", "Adastbázis &konvertálása előző verzióból");
    convert->setEnabled(false);
    database->addAction(convert);

    QMenu* postingList = bar->addMenu(u("F&eladójegyzék"));
    postingList->menuAction()->setObjectName(QStringLiteral("mnuFeladojegyzek"));
    postingList->addAction(menuAction(this, "mnuUresFeladojegyzek", "Üres nyomtatvány"));
    postingList->addAction(menuAction(this, "mnuCimzettekNyomtatasa", "&Címzettek nyomtatása"));
    // Has the same caption as mnuSetup on the bar; only the object names tell the two entries
    // apart.
    postingList->addAction(menuAction(this, "mnuFeladojegyzekSetup", "&Beállítások"));

    bar->addAction(menuAction(this, "mnuAbout", "Névjegy"));
}

}  // namespace lorvanta
