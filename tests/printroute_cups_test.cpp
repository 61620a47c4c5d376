// Where a print goes and what CUPS is told, through the real program path on a cupsd of the test's
// own: queues removed, renamed, rejecting, stopped, a server that went away, a full temporary disk.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <iostream>
#include <thread>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/duringprint.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsjob.h"
#include "common/printer/cupsprinters.h"
#include "common/fontfamilies.h"
#include "common/listview.h"
#include "common/qtdialogs.h"
#include "common/printer/pdfprinterbackend.h"
#include "mainwindow_support.h"
#include "window_support.h"
#include "cupswindow_support.h"
#include "ippprinter_support.h"
#include "cupsproxy_support.h"
#include "privatecups_support.h"
#include "settings/frmsetup.h"
#include "slipsettings.h"
#include "testsupport.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

using CupsWindow = CupsWindowWith<ScriptedDialogs>;

// One print path of the program, started as the user starts it, in a window with `Window`'s dialogs.
template <typename Window>
struct PrintPathIn {
    const char* what;
    std::function<void(Window&)> print;
};
using PrintPath = PrintPathIn<CupsWindow>;

template <typename Window = CupsWindow>
const std::vector<PrintPathIn<Window>>& representativePaths()
{
    static const std::vector<PrintPathIn<Window>> paths = {
        {"single yellow slip, Álló", [](Window& w) { w.printSingleSlip(); }},
        {"single yellow slip, Fekvő", [](Window& w) { w.printSingleSlip("OpOrientacioFekvo"); }},
        {"yellow-slip batch, Fekvő", [](Window& w) { w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint"); }},
        {"label sheet", [](Window& w) { w.click(LabelTab, "OpOrientacioAllo", "cmdPrint"); }},
        {"posting list", [](Window& w) { w.window->menuItem(QStringLiteral("mnuCimzettekNyomtatasa"))->trigger(); }},
    };
    return paths;
}

}  // namespace

// The chosen printer goes between the choice and the print: nothing is printed, on no queue, and the
// message names the printer. The same print on a printer that is there arrives, once.
TEST(PrintRouteCups, APrinterRemovedOrRenamedAfterItWasChosenGetsNothingAndNoOtherDoes)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString first = queueName("Elso");
    const QString chosen = queueName("Masodik");
    const QString third = queueName("Harmadik");
    ASSERT_TRUE(cups.addQueue(first) && cups.addQueue(third));
    ASSERT_TRUE(cups.makeDefault(first));  // where a print that lost its printer used to go

    const std::vector<std::pair<const char*, std::function<bool()>>> changes = {
        {"removed", [&] { return cups.removeQueue(chosen); }},
        {"renamed", [&] { return cups.renameQueue(chosen, chosen + QStringLiteral("_uj")); }},
    };
    for (const auto& [change, makeChange] : changes) {
        for (const PrintPath& path : representativePaths()) {
            SCOPED_TRACE(std::string(change) + ", " + path.what);
            cups.removeQueue(chosen + QStringLiteral("_uj"));
            ASSERT_TRUE(cups.addQueue(chosen));
            CupsWindow w(chosen);
            w.printer->setCurrentPrinter(chosen);  // an earlier print's choice, for the paths that make none
            w.dialogs.queuePrinterOk(chosen);       // chosen in the printer dialog ...
            ASSERT_TRUE(makeChange());               // ... and gone before the print starts
            path.print(w);
            EXPECT_EQ(cups.jobCount(), 0);
            EXPECT_EQ(w.messageTexts().filter(printfailure::notInstalled(chosen).description()).size(), 1)
                << w.messageTexts().join(u'|').toStdString();
            EXPECT_FALSE(w.printer->documentOpen());
        }
    }

    // The checks above can see a job: the same paths on a printer that is there each send one.
    ASSERT_TRUE(cups.addQueue(chosen));
    int sent = 0;
    for (const PrintPath& path : representativePaths()) {
        SCOPED_TRACE(path.what);
        CupsWindow w(chosen);
        w.printer->setCurrentPrinter(chosen);
        w.dialogs.queuePrinterOk(chosen);
        path.print(w);
        EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(cups.jobs(chosen).size(), ++sent);
    }
    EXPECT_EQ(cups.jobCount(), sent);
}

// What Qt's real dialogs showed while a print ran: the printer each printer dialog opened on, and each
// message's text. Every dialog is closed as it comes (a printer dialog cancelled).
struct SeenDialogs {
    QStringList printerDialogs;
    QStringList messages;
    QTimer watch;

    SeenDialogs()
    {
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                printerDialogs.append(dialog->findChild<QComboBox*>(QStringLiteral("printers"))->currentText());
                dialog->reject();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages.append(box->text());
                box->reject();
            }
        });
        watch.start();
    }
};

// The real printer dialog never opens on a printer the print would not use: a chosen printer removed or
// renamed, a stored list position past the list, or none chosen among several with no default, is told
// before any dialog, naming the printer or asking for a choice, and nothing prints anywhere.
TEST(PrintRouteCups, TheRealPrinterDialogNeverOpensOnAPrinterNobodyChose)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString first = queueName("Elso");
    const QString chosen = queueName("Valasztott");
    ASSERT_TRUE(cups.addQueue(first));
    const struct {
        const char* what;
        std::function<bool()> prepare;  // before the window opens
        int choose;                     // the list position Set.dat chooses (-1: `chosen`, -2: none)
        std::function<bool()> change;   // after it opened
        QString told;
    } cases[] = {
        {"removed", [&] { return cups.addQueue(chosen); }, -1, [&] { return cups.removeQueue(chosen); },
         printfailure::notInstalled(chosen).description()},
        {"renamed", [&] { return cups.addQueue(chosen); }, -1,
         [&] { return cups.renameQueue(chosen, chosen + QStringLiteral("_uj")); },
         printfailure::notInstalled(chosen).description()},
        {"past the list", [&] { return cups.addQueue(chosen); }, 5, [] { return true; },
         printfailure::listedPrinterNotInstalled(5).description()},
        {"no default among several", [&] { return cups.addQueue(chosen); }, -2, [] { return true; },
         printfailure::noDefaultPrinter().description()},
    };
    for (const auto& c : cases) {
        for (const auto& path : representativePaths<CupsWindowWith<QtDialogs>>()) {
            SCOPED_TRACE(std::string(c.what) + ", " + path.what);
            cups.removeQueue(chosen + QStringLiteral("_uj"));
            ASSERT_TRUE(c.prepare());
            auto w = c.choose == -1 ? CupsWindowWith<QtDialogs>(chosen) : CupsWindowWith<QtDialogs>(c.choose, c.choose >= 0);
            ASSERT_TRUE(c.change());
            const SeenDialogs seen;
            path.print(w);
            EXPECT_EQ(seen.printerDialogs, QStringList());
            // The posting list and the label sheet print on the printer current before them, without a
            // choice of their own: the printer the window took up at its start.
            const bool takesTheChoice = QByteArray(path.what) != "posting list" && QByteArray(path.what) != "label sheet";
            EXPECT_EQ(seen.messages.filter(takesTheChoice ? c.told : QStringLiteral("482")).size(), 1)
                << seen.messages.join(u'|').toStdString();
            EXPECT_EQ(cups.jobCount(), 0);
            cups.removeQueue(chosen);
        }
    }
}

// A stored list position no printer has (past the list, or none at all) is told before any dialog whether CUPS
// holds one printer, two or none: the print never goes to the one printer there is.
TEST(PrintRouteCups, AStoredPositionNoPrinterHasIsToldWithOneTwoOrNoPrinters)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    for (const int queues : {0, 1, 2}) {
        if (queues > 0) {
            ASSERT_TRUE(cups.addQueue(queueName(queues == 1 ? "Egyetlen" : "Masodik")));
        }
        for (const int position : {3, -1}) {
            for (const char* button : {"cmdPrint", "cmdCsPrint"}) {
                SCOPED_TRACE(std::to_string(queues) + " printers, position " + std::to_string(position) + ", " + button);
                CupsWindowWith<QtDialogs> w(position, true);
                const SeenDialogs seen;
                w.click(SlipTab, "OpOrientacioAllo", button);
                EXPECT_EQ(seen.printerDialogs, QStringList());
                EXPECT_EQ(seen.messages.filter(printfailure::listedPrinterNotInstalled(position).description()).size(), 1)
                    << seen.messages.join(u'|').toStdString();
                EXPECT_EQ(cups.jobCount(), 0);
            }
        }
    }
}

// With two printers and no system default, every font list of the label tab and of the settings dialog
// holds the installed fonts; a label font can be chosen.
TEST(PrintRouteCups, FontListsAreFullWithTwoPrintersAndNoDefault)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    ASSERT_TRUE(cups.addQueue(queueName("Egyik")) && cups.addQueue(queueName("Masik")));
    CupsWindow w{QString()};
    ASSERT_EQ(w.backend->systemDefaultPrinter(), QString());
    const int installed = int(fontfamilies::installed().size());
    ASSERT_GT(installed, 1);
    const auto fontsIn = [](const QComboBox* box) { return box ? box->count() : -1; };
    for (int line = 0; line < 5; ++line) {
        QComboBox* box = w.window->comboBox(FrmLorvanta::indexed("ComboBetuTipus1", line));
        EXPECT_GE(fontsIn(box), installed) << line;
    }
    QComboBox* first = w.window->comboBox(FrmLorvanta::indexed("ComboBetuTipus1", 0));
    first->setCurrentIndex(first->findText(QStringLiteral("Liberation Serif")));
    EXPECT_EQ(first->currentText(), QStringLiteral("Liberation Serif"));

    const FrmSetup dialog(*w.printer, w.dialogs);
    for (const char* name : {"ComboBetuTipus1", "ComboBetuTipus2", "cmbTertiBetuTipus", "cmbBoritekNevBetutipus",
                             "cmbFeladovevenyBetuTipus", "cmbIratTertiBetuTipus", "cmbRcsekkNumBetuTipus",
                             "cmbRcsekkSzovegBetuTipus", "cmbVkodBetutipus"})
        EXPECT_GE(fontsIn(dialog.fontBox(QLatin1String(name))), installed) << name;
}

// "Windows alapértelmezett nyomtató" with no system default: the only printer stands in; of several
// the user is told to choose one, and nothing prints.
TEST(PrintRouteCups, WithoutASystemDefaultTheOnlyPrinterStandsInAndOfSeveralOneMustBeChosen)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString only = queueName("Egyetlen");
    ASSERT_TRUE(cups.addQueue(only));
    {
        CupsWindow w{QString()};
        w.printSingleSlip();
        EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(cups.jobs(only).size(), 1);
    }
    const QString other = queueName("Masik");
    ASSERT_TRUE(cups.addQueue(other));
    for (const PrintPath& path : representativePaths()) {
        SCOPED_TRACE(path.what);
        CupsWindow w{QString()};
        path.print(w);
        EXPECT_EQ(w.messageTexts().filter(printfailure::noDefaultPrinter().description()).size(), 1)
            << w.messageTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(cups.jobCount(), 1);
}

// The printer dialog's copies reach the job; the queue's duplex default never does.
TEST(PrintRouteCups, TheJobCarriesTheDialogsCopiesOneSidedThePaperAndTheOrientation)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Duplex");
    ASSERT_TRUE(cups.addQueue(queue, {QStringLiteral("-o"), QStringLiteral("sides-default=two-sided-long-edge")}));
    // "Álló" prints across an A4 sheet; "Fekvő" upright at the top of A4: a queue without a driver is never asked
    // for a size of its own.
    struct Case {
        const char* feed;
        int copies;
        const char* media;
    };
    const Case cases[] = {
        {"OpOrientacioAllo", 2, "A4"},
        {"OpOrientacioFekvo", 3, "A4"},
        {"OpOrientacioAllo", 1, "A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feed) + " x" + std::to_string(c.copies));
        CupsWindow w(queue);
        w.dialogs.queuePrinterOk(queue, c.copies);
        w.printSingleSlip(c.feed);
        ASSERT_EQ(cups.jobs(queue).size(), 1) << w.messageTexts().join(u'|').toStdString();
        const QHash<QString, QString> job = cups.jobAttributes(cups.jobs(queue).constFirst());
        EXPECT_EQ(job.value(QStringLiteral("copies")), QString::number(c.copies));
        EXPECT_EQ(job.value(QStringLiteral("sides")), QStringLiteral("one-sided"));
        EXPECT_EQ(job.value(QStringLiteral("media")), QLatin1String(c.media));
        // The page is drawn across already: the job asks CUPS for no further turn.
        EXPECT_FALSE(job.contains(QStringLiteral("orientation-requested")));
        EXPECT_NE(job.value(QStringLiteral("landscape")), QStringLiteral("true"));
        ASSERT_TRUE(cups.removeQueue(queue));  // its jobs with it
        ASSERT_TRUE(cups.addQueue(queue, {QStringLiteral("-o"), QStringLiteral("sides-default=two-sided-long-edge")}));
    }
}

// Every job asks for no scaling, also on a queue that fits pages by default; a job for an instance
// carries the instance's options, and one for a plain queue the user's own defaults for it, as `lp` sends
// them; the program's own options win over both.
TEST(PrintRouteCups, AJobPrintsUnscaledWithItsInstancesOptions)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Tolcses");
    ASSERT_TRUE(cups.addQueue(queue, {QStringLiteral("-o"), QStringLiteral("print-scaling-default=fit")}));
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".cups")));
    test::writeFile(QDir(home.path()).filePath(QStringLiteral(".cups/lpoptions")),
                    QStringLiteral("Dest %1 media-source=tray-2 fit-to-page=true\nDest %1/kezi manualfeed=On sides=two-sided-long-edge\n")
                        .arg(queue)
                        .toUtf8());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lap.pdf"));
    test::writeFile(file, "%PDF-1.4\n");
    const struct {
        QString destination;
        const char* option;
        const char* value;
    } cases[] = {
        {queue, "media-source", "tray-2"},
        {queue + QStringLiteral("/kezi"), "manualfeed", "On"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination.toStdString());
        // CUPS reads HOME once for each thread: a new thread sees the test's.
        int id = 0;
        std::thread([&] {
            const CupsDestinations destinations = cups::askWhileRepainting(QString(), askDestinations);
            const QueueDescription described = describeQueue(c.destination);
            id = submitCupsJob({c.destination, file, QStringLiteral("Lorvanta"), destinations.options.value(c.destination),
                                {{"sides", "one-sided"}}, described.defaultsToUndo})
                     .id;
        }).join();
        const QHash<QString, QString> job = cups.jobAttributes(id);
        EXPECT_EQ(job.value(QStringLiteral("print-scaling")), QStringLiteral("none"));
        EXPECT_FALSE(job.contains(QStringLiteral("fit-to-page")));
        EXPECT_EQ(job.value(QLatin1String(c.option)), QLatin1String(c.value));
        EXPECT_EQ(job.value(QStringLiteral("sides")), QStringLiteral("one-sided"));
    }
    qputenv("HOME", oldHome);
}

// The user's own defaults (lpoptions) and the queue's own defaults that would turn, shrink, mirror, repeat,
// shift or drop the form's pages never reach its job, on every print path; the tray, the manual feed and the
// quality they set do.
TEST(PrintRouteCups, NoDefaultPlacesTheFormsPagesButTheTrayAndManualFeedGoWithTheJob)
{
    // CUPS reads the user's home once for each thread; the program asks it on threads of their own, as this
    // test does, so that whatever this process asked before, the home is the test's.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Sajat");
    const QStringList queueDefaults = {QStringLiteral("-o"), QStringLiteral("number-up-default=2"),
                                       QStringLiteral("-o"), QStringLiteral("mirror-default=true"),
                                       QStringLiteral("-o"), QStringLiteral("orientation-requested-default=4")};
    ASSERT_TRUE(cups.addQueue(queue, queueDefaults));
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".cups")));
    test::writeFile(QDir(home.path()).filePath(QStringLiteral(".cups/lpoptions")),
                    QStringLiteral("Dest %1 page-set=even orientation-requested=4 mirror number-up=2 "
                                   "number-up-layout=btlr page-border=double landscape fit-to-page fitplot fill "
                                   "crop-to-fit scaling=50 natural-scaling=50 ppi=300 position=top-left page-left=36 "
                                   "page-right=36 page-top=36 page-bottom=36 page-ranges=2 print-scaling=fit "
                                   "media-source=tray-2 manualfeed=On print-quality=5\n")
                        .arg(queue)
                        .toUtf8());
    bool seesHome = false;
    std::thread([&] {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toLocal8Bit().constData(), nullptr);
        seesHome = dest && cupsGetOption("page-set", dest->num_options, dest->options);
        cupsFreeDests(dest ? 1 : 0, dest);
    }).join();
    ASSERT_TRUE(seesHome);
    // What the form's options may be on the job: absent, or undoing the queue's own default.
    const QHash<QString, QString> undone = {{QStringLiteral("number-up"), QStringLiteral("1")},
                                            {QStringLiteral("mirror"), QStringLiteral("false")},
                                            {QStringLiteral("orientation-requested"), QStringLiteral("portrait")}};
    const QStringList formOptions = {
        QStringLiteral("orientation-requested"), QStringLiteral("landscape"), QStringLiteral("mirror"),
        QStringLiteral("number-up"), QStringLiteral("number-up-layout"), QStringLiteral("page-border"),
        QStringLiteral("page-set"), QStringLiteral("page-ranges"), QStringLiteral("page-left"),
        QStringLiteral("page-right"), QStringLiteral("page-top"), QStringLiteral("page-bottom"),
        QStringLiteral("position"), QStringLiteral("scaling"), QStringLiteral("natural-scaling"),
        QStringLiteral("ppi"), QStringLiteral("fitplot"), QStringLiteral("fit-to-page"), QStringLiteral("fill"),
        QStringLiteral("crop-to-fit")};
    for (const PrintPath& path : representativePaths()) {
        SCOPED_TRACE(path.what);
        CupsWindow w(queue);
        w.dialogs.queuePrinterOk(queue);
        path.print(w);
        ASSERT_EQ(cups.jobs(queue).size(), 1) << w.messageTexts().join(u'|').toStdString();
        const QHash<QString, QString> job = cups.jobAttributes(cups.jobs(queue).constFirst());
        for (const QString& option : formOptions)
            EXPECT_EQ(job.value(option).toStdString(), undone.value(option).toStdString()) << option.toStdString();
        EXPECT_EQ(job.value(QStringLiteral("print-scaling")), QStringLiteral("none"));
        EXPECT_EQ(job.value(QStringLiteral("media-source")), QStringLiteral("tray-2"));
        EXPECT_EQ(job.value(QStringLiteral("manualfeed")), QStringLiteral("On"));
        EXPECT_EQ(job.value(QStringLiteral("print-quality")), QStringLiteral("high"));
        ASSERT_TRUE(cups.removeQueue(queue));  // its job with it
        ASSERT_TRUE(cups.addQueue(queue, queueDefaults));
    }
}

// Qt's printer dialog as the user fills it in, then accepts it.
struct DialogChoices {
    QString printer;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    int pageSet = 0;  // all, odd, even
    bool grey = false;  // grey rather than colour
};

// The names of the choices `window` offers that the program does not print.
QStringList offeredOf(const QWidget* window, std::initializer_list<const char*> notPrinted)
{
    QStringList offered;
    for (const char* name : notPrinted) {
        auto* choice = window->findChild<QWidget*>(QLatin1String(name));
        if (!choice || choice->isEnabled())
            offered.append(QLatin1String(name));
    }
    return offered;
}

// Opens the dialog's properties window, notes what it offers that the program does not print (the
// paper, its turn, its margins, several pages on a sheet), and closes it.
void lookIntoProperties(QPrintDialog* dialog, QStringList& offered)
{
    QTimer::singleShot(0, [&offered] {
        QWidget* properties = QApplication::activeModalWidget();
        ASSERT_NE(properties, nullptr);
        offered += offeredOf(properties, {"pageSizeCombo", "portrait", "landscape", "topMargin", "leftMargin",
                                          "pagesPerSheetCombo", "pagesPerSheetLayoutCombo"});
        qobject_cast<QDialog*>(properties)->reject();
    });
    dialog->findChild<QAbstractButton*>(QStringLiteral("properties"))->click();
}

// Answers the next printer dialog with `choices`; `offered` gets the names of the choices it and its
// properties window offered that the program does not print (two sides, a page range, the paper) once
// the printer was picked. A message box that comes instead is closed and its text kept, so a failure
// shows instead of hanging the test.
void answerPrinterDialog(const DialogChoices& choices, QStringList& offered, QStringList& messages)
{
    whenModalShows([=, &offered, &messages](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.append(box->text());
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->findText(choices.printer));
        offered += offeredOf(dialog, {"duplexLong", "duplexShort", "printRange", "pagesRadioButton", "pageSetCombo"});
        lookIntoProperties(dialog, offered);
        dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(choices.copies);
        dialog->findChild<QAbstractButton*>(QStringLiteral("collate"))->setChecked(choices.collate);
        dialog->findChild<QAbstractButton*>(QStringLiteral("reverse"))->setChecked(choices.reverse);
        dialog->findChild<QComboBox*>(QStringLiteral("pageSetCombo"))->setCurrentIndex(choices.pageSet);
        auto* colour = dialog->findChild<QAbstractButton*>(choices.grey ? QStringLiteral("grayscale") : QStringLiteral("color"));
        ASSERT_NE(colour, nullptr);
        if (!colour->isEnabled())
            offered.append(QStringLiteral("no choice of colour or grey"));
        colour->setChecked(true);
        dialog->accept();
    });
}

// The real printer dialog: the user's choices (colour or grey on a colour printer among them) reach the
// job on the printer picked in it, and on a printer that prints both sides the dialog offers neither a
// second side, a page range or set, nor several pages on a sheet. An odd-page set chosen all the same
// does not reach the job.
TEST(PrintRouteCups, TheRealPrinterDialogsChoicesReachTheJobAndItOffersNoSecondSide)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString ppd = QString::fromLatin1(HpLaserPdfPpd);
    REQUIRE_HERE(QFile::exists(ppd) ? "" : "no two-sided colour PPD (cups-filters)");
    const QString plain = queueName("Sima");
    const QString twoSided = queueName("Ketoldalas");
    ASSERT_TRUE(cups.addQueue(plain) && cups.addQueue(twoSided, {QStringLiteral("-P"), ppd}));
    ASSERT_TRUE(cups.makeDefault(plain));  // the dialog opens on it; the user picks the other

    struct Case {
        DialogChoices choices;
        QHash<QString, QString> expected;  // job attributes; "" where the job has none
    };
    const Case cases[] = {
        {{twoSided, 2, false, true, 1, true},
         {{"copies", "2"}, {"multiple-document-handling", "separate-documents-uncollated-copies"},
          {"outputorder", "reverse"}, {"page-set", ""}, {"sides", "one-sided"}, {"print-color-mode", "monochrome"}}},
        {{twoSided, 3, true, false, 0, false},
         {{"copies", "3"}, {"multiple-document-handling", "separate-documents-collated-copies"}, {"outputorder", ""},
          {"sides", "one-sided"}, {"print-color-mode", "color"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.value(QStringLiteral("copies")).toStdString());
        CupsWindowWith<QtDialogs> w{QString()};  // the system's default: the dialog's pick is the printer
        QStringList offered;
        QStringList messages;
        answerPrinterDialog(c.choices, offered, messages);
        w.printSingleSlip();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(offered.isEmpty()) << offered.join(u',').toStdString();
        EXPECT_TRUE(cups.jobs(plain).isEmpty());
        ASSERT_EQ(cups.jobs(twoSided).size(), 1);
        const QHash<QString, QString> job = cups.jobAttributes(cups.jobs(twoSided).constFirst());
        for (auto expected = c.expected.cbegin(); expected != c.expected.cend(); ++expected)
            EXPECT_EQ(job.value(expected.key()).toStdString(), expected.value().toStdString()) << expected.key().toStdString();
        ASSERT_TRUE(cups.removeQueue(twoSided) && cups.addQueue(twoSided, {QStringLiteral("-P"), ppd}));
    }
}

// Each cause in Hungarian, naming the printer, CUPS's own reason in brackets; nothing is printed.
TEST(PrintRouteCups, AFailingQueueOrServerIsToldInHungarianNamingThePrinter)
{
    const QString queue = queueName("Hibas");
    struct Case {
        const char* what;
        std::function<bool(PrivateCups&)> breakIt;  // after the window listed the printers
        std::function<QString(const QString& reason)> expected;
    };
    const std::vector<Case> cases = {
        {"queue rejecting jobs", [&](PrivateCups& cups) { return cups.rejectJobs(queue); },
         [&](const QString& reason) { return printfailure::notAcceptingJobs(queue, reason).description(); }},
        {"print service stopped",
         [](PrivateCups& cups) {
             cups.stop();
             return true;
         },
         [&](const QString& reason) { return printfailure::serviceUnreachable(queue, reason).description(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrivateCups cups;
        REQUIRE_HERE(cups.missing().toStdString());
        ASSERT_TRUE(cups.addQueue(queue));
        CupsWindow w(queue);
        ASSERT_TRUE(c.breakIt(cups));
        w.printSingleSlip();
        ASSERT_EQ(w.dialogs.messages().size(), 1);
        const QString told = w.dialogs.messages().constFirst().text;
        const QString hungarian = c.expected(QString());
        EXPECT_TRUE(told.contains(hungarian.left(hungarian.size() - 1))) << told.toStdString();
        EXPECT_TRUE(told.contains(QRegularExpression(QStringLiteral(R"(\. \(.+\)\r\n$)")))) << told.toStdString();
        EXPECT_EQ(cups.jobCount(), 0);  // none held (a stopped server holds none anyway)
    }
}

// A print service that does not answer, for the printer's driver only or for anything at all: the print is
// refused within the time limit and a second more, with a message naming the printer or CUPS, and nothing is sent.
// Meanwhile the window repaints and Qt's own timers run, while the user's input and the program's own work wait
// (until the print's message was shown). Qt's own printer dialog, which would ask CUPS without a limit, does not open.
// Once the service answers again, the same window prints.
TEST(PrintRouteCups, AServiceThatDoesNotAnswerIsToldWithinTheLimitWithTheWindowRepainting)
{
    const QString ppd = QString::fromLatin1(HpLaserPdfPpd);
    REQUIRE_HERE(QFile::exists(ppd) ? "" : "no PPD (cups-filters)");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Hallgato");
    QTemporaryDir out;
    const QString sheet = out.filePath(QStringLiteral("sheet.pdf"));
    ASSERT_TRUE(cups.addDriverQueue(queue, ppd, sheet));
    ASSERT_TRUE(cups.makeDefault(queue));
    CupsProxy holding(cups.socket());
    ASSERT_TRUE(holding.ready());
    auto talkTo = [](const QString& server) {
        qputenv("CUPS_SERVER", QFile::encodeName(server));
        cupsSetServer(QFile::encodeName(server).constData());
    };
    talkTo(holding.socket());
    const auto direct = qScopeGuard([&] { talkTo(cups.socket()); });
    const qint64 limit = cups::AnswerLimit.count();
    const QString silent = printfailure::notAnswering(QString(), cups::AnswerLimit).description();

    for (const bool everything : {false, true}) {
        for (const bool qtDialog : {false, true}) {
            for (const char* button : {"cmdPrint", "cmdCsPrint"}) {
                SCOPED_TRACE(std::string(everything ? "every answer held" : "the driver held") + ", "
                             + (qtDialog ? "Qt's dialog" : "the program's printer choice") + ", " + button);
                // Without the limit the print would never end: each fails by itself within this bound.
                const Watchdog bound(std::chrono::seconds(40), "a print on a service that does not answer");
                holding.holdDriverRequests();
                // The system's default with Qt's dialog (the dialog offers the printer), else the chosen printer.
                std::optional<CupsWindow> scripted;
                std::optional<CupsWindowWith<QtDialogs>> real;
                FrmLorvanta* window = nullptr;
                if (qtDialog)
                    window = real.emplace(QString()).window.get();
                else
                    window = scripted.emplace(queue).window.get();
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
                if (everything)
                    holding.holdEverything();
                const int heldBefore = holding.held();
                PaintCounter counter(window);
                // The program's work that waits during a print (duringprint), and Qt's own, which runs in its wait.
                bool heldWorkRan = false;
                bool qtsTimerRan = false;
                QTimer::singleShot(50, window, duringprint::waits(window, [&] { heldWorkRan = true; }));
                QTimer::singleShot(50, window, [&] { qtsTimerRan = true; });
                window->update();
                if (scripted)
                    scripted->dialogs.queuePrinterOk(queue);
                QString told;
                bool dialogOpened = false;
                bool heldWorkRanBeforeTold = false;
                bool qtsTimerRanBeforeTold = false;
                qint64 tookMs = -1;
                QElapsedTimer took;
                if (real) {
                    whenModalShows([&](QWidget* modal) {
                        tookMs = took.elapsed();
                        heldWorkRanBeforeTold = heldWorkRan;
                        qtsTimerRanBeforeTold = qtsTimerRan;
                        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                            told = box->text();
                            box->accept();
                        } else {
                            dialogOpened = true;
                            qobject_cast<QDialog*>(modal)->reject();
                        }
                    });
                }
                took.start();
                if (scripted) {
                    scripted->click(SlipTab, "OpOrientacioAllo", button);
                    tookMs = took.elapsed();
                    heldWorkRanBeforeTold = heldWorkRan;
                    qtsTimerRanBeforeTold = qtsTimerRan;
                    told = scripted->messageTexts().join(u'|');
                    ASSERT_EQ(scripted->messageTexts().size(), 1) << told.toStdString();
                } else {
                    real->click(SlipTab, "OpOrientacioAllo", button);
                }
                EXPECT_FALSE(dialogOpened);
                const bool namesThePrinter = told.contains(printfailure::notAnswering(queue, cups::AnswerLimit).description());
                EXPECT_TRUE(namesThePrinter || (everything && told.contains(silent))) << told.toStdString();
                EXPECT_GE(tookMs, limit - 100);
                EXPECT_LT(tookMs, limit + 1000);
                EXPECT_GT(holding.held(), heldBefore);
                EXPECT_GT(counter.paints, 0) << "the window did not repaint while it waited";
                EXPECT_FALSE(heldWorkRanBeforeTold) << "the program's own work ran in the middle of the print";
                EXPECT_TRUE(qtsTimerRanBeforeTold) << "Qt's own timers did not run while the print waited";
                EXPECT_FALSE(QFile::exists(sheet));
                QTest::qWait(100);

                // The service answers again: the next print asks again and prints.
                holding.holdDriverRequests();
                talkTo(cups.socket());
                if (scripted) {
                    scripted->dialogs.queuePrinterOk(queue);
                    scripted->click(SlipTab, "OpOrientacioAllo", button);
                    EXPECT_EQ(scripted->messageTexts().size(), 1) << scripted->messageTexts().join(u'|').toStdString();
                    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(sheet); }, 30000)) << cups.errorLog().toStdString();
                    QFile::remove(sheet);
                }
                talkTo(holding.socket());
            }
        }
    }
}

// A print service that is paused (its process stopped) answers nothing: the print is refused within the limit and
// a second more, and nothing is sent; once it goes on, the next print goes through, once.
TEST(PrintRouteCups, APausedServiceIsToldWithinTheLimitAndTheNextPrintAfterItResumesGoesThrough)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Szunetel");
    ASSERT_TRUE(cups.addQueue(queue));
    for (const char* button : {"cmdPrint", "cmdCsPrint"}) {
        SCOPED_TRACE(button);
        const Watchdog bound(std::chrono::seconds(40), "a print on a paused service");
        CupsWindow w(queue);
        ASSERT_TRUE(cups.pause());
        w.dialogs.queuePrinterOk(queue);
        QElapsedTimer took;
        took.start();
        w.click(SlipTab, "OpOrientacioAllo", button);
        const qint64 tookMs = took.elapsed();
        ASSERT_TRUE(cups.paused()) << "something let cupsd go on while it was to stay paused";
        cups.resume();
        ASSERT_EQ(w.messageTexts().size(), 1);
        EXPECT_TRUE(w.messageTexts().constFirst().contains(QStringLiteral("másodperc alatt sem válaszolt")))
            << w.messageTexts().constFirst().toStdString();
        EXPECT_LT(tookMs, cups::AnswerLimit.count() + 1000);
        QTest::qWait(500);
        EXPECT_EQ(cups.jobCount(), 0);

        w.dialogs.queuePrinterOk(queue);
        w.click(SlipTab, "OpOrientacioAllo", button);
        EXPECT_EQ(w.messageTexts().size(), 1) << w.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(cups.jobCount(), 1);
        for (const int job : cups.jobs(queue))
            cups.cancel(job);
    }
}

// With the server gone before the program started no printer is known: the message says why, without
// naming an empty printer.
TEST(PrintRouteCups, AServerGoneBeforeStartIsToldWithoutAnEmptyPrinterName)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    cups.stop();
    CupsWindow w{QString()};
    w.printSingleSlip();
    ASSERT_EQ(w.dialogs.messages().size(), 1);
    const QString told = w.dialogs.messages().constFirst().text;
    const QString expected = printfailure::serviceUnreachable(QString(), QString()).description();
    EXPECT_TRUE(told.contains(expected)) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("„”"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("A(z)  "))) << told.toStdString();
}

// A stopped queue takes the job and holds it: the user is told once, after the job is in the queue.
TEST(PrintRouteCups, AStoppedPrinterTakesTheJobAndTheUserIsToldOnceThatItWaits)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Leallitott");
    ASSERT_TRUE(cups.addQueue(queue));
    ASSERT_TRUE(cups.stopQueue(queue));
    CupsWindow w(queue);
    int jobsWhenTold = -1;
    w.dialogs.setOnMessage([&](const MessageCall&) { jobsWhenTold = int(cups.jobs(queue).size()); });
    w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");  // two slips, one job
    ASSERT_EQ(w.dialogs.messages().size(), 1);
    const MessageCall& told = w.dialogs.messages().constFirst();
    EXPECT_EQ(told.text, printfailure::stoppedPrinterNotice(queue));
    EXPECT_EQ(told.icon, MsgIcon::Information);
    EXPECT_EQ(jobsWhenTold, 1);
    EXPECT_EQ(cups.jobs(queue).size(), 1);
}

namespace {

// The temporary folder on a small file system of its own, filled up to its last 2 KiB.
class FullTemporaryDisk {
public:
    FullTemporaryDisk() : m_oldTemp(qgetenv("TMPDIR"))
    {
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            return;
        m_mounted = true;
        QFile filler(QDir(folder()).filePath(FillerName));
        if (filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(QStorageInfo(folder()).bytesAvailable() - 2048, 'x'));
        qputenv("TMPDIR", QFile::encodeName(m_mountPoint.path()));
    }
    ~FullTemporaryDisk()
    {
        if (!m_mounted)
            return;
        qputenv("TMPDIR", m_oldTemp);
        if (m_oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        ::umount(QFile::encodeName(m_mountPoint.path()).constData());
    }
    bool mounted() const { return m_mounted; }
    QString folder() const { return m_mountPoint.path(); }
    QStringList leftOver() const
    {
        QStringList files = QDir(folder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        files.removeAll(FillerName);
        return files;
    }

private:
    static inline const QString FillerName = QStringLiteral("kitoltes");
    QTemporaryDir m_mountPoint;
    QByteArray m_oldTemp;
    bool m_mounted = false;
};

// Files written by this process end at a few kilobytes (writes past it fail instead of ending it).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

}  // namespace

// A document whose file could not be written whole is never submitted, and the message says why.
TEST(PrintRouteCups, ADocumentThatCouldNotBeWrittenWholeIsNotSubmittedAndTheCauseIsTold)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Teljes");
    ASSERT_TRUE(cups.addQueue(queue));
    {
        SCOPED_TRACE("full temporary disk");
        CupsWindow w(queue);
        FullTemporaryDisk disk;
        if (disk.mounted()) {
            w.printSingleSlip();
            ASSERT_EQ(w.dialogs.messages().size(), 1);
            const QString told = w.dialogs.messages().constFirst().text;
            EXPECT_TRUE(told.contains(printfailure::documentIncomplete(queue, QDir::toNativeSeparators(disk.folder()),
                                                                       printfailure::DiskFullCause)
                                          .description()))
                << told.toStdString();
            EXPECT_TRUE(disk.leftOver().isEmpty()) << disk.leftOver().join(u',').toStdString();
        } else {
            std::cout << "[   NOTE   ] no small file system can be mounted here (not root): only the write limit is tried\n";
        }
    }
    {
        SCOPED_TRACE("write limit");
        CupsWindow w(queue);
        {
            const FileSizeLimit limit(4096);
            w.printSingleSlip();
        }
        ASSERT_EQ(w.dialogs.messages().size(), 1);
        const QString told = w.dialogs.messages().constFirst().text;
        EXPECT_TRUE(told.contains(QStringLiteral("legnagyobb fájlméret"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("„%1”").arg(queue))) << told.toStdString();
    }
    EXPECT_EQ(cups.jobCount(), 0);

    // Whole again, it prints.
    CupsWindow w(queue);
    w.printSingleSlip();
    EXPECT_TRUE(w.dialogs.messages().isEmpty());
    EXPECT_EQ(cups.jobCount(), 1);
}

// A job for a printer that is switched off waits in its queue: the print returns at once, and the user is told
// once, naming the printer, that the job prints when the printer is back; a second print meanwhile is told at
// once. Switched on again, the printer gets each job once.
TEST(PrintRouteCups, AJobForAPrinterThatDoesNotAnswerIsToldOnceAndPrintsOnceWhenItIsBack)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    IppEverywherePrinter printer(laserAttributes("application/pdf"));
    REQUIRE_HERE(printer.missing().toStdString());
    const QString queue = queueName("Kikapcsolt");
    ASSERT_TRUE(cups.addDriverlessQueue(queue, printer.uri()));
    CupsWindow w(queue);
    printer.switchOff();
    const QString notice = printfailure::printerNotAnsweringNotice(queue);

    w.dialogs.queuePrinterOk(queue);
    QElapsedTimer took;
    took.start();
    w.printSingleSlip();
    EXPECT_LT(took.elapsed(), 3000) << "the print waited for the printer";
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
    ASSERT_EQ(cups.jobs(queue).size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.dialogs.messages().isEmpty(); }, 30000)) << cups.errorLog().toStdString();
    QTest::qWait(1500);  // and no second time
    ASSERT_EQ(w.messageTexts(), QStringList{notice});
    EXPECT_EQ(w.dialogs.messages().constFirst().title, printfailure::NoticeTitle);

    w.dialogs.queuePrinterOk(queue);
    w.printSingleSlip();
    EXPECT_EQ(w.messageTexts(), QStringList({notice, notice}));
    QTest::qWait(1500);
    EXPECT_EQ(w.dialogs.messages().size(), 2);
    EXPECT_EQ(cups.jobs(queue).size(), 2);
    EXPECT_EQ(printer.documents(), 0);

    ASSERT_TRUE(printer.switchOn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobs(queue).isEmpty(); }, 120000)) << cups.errorLog().toStdString();
    QTest::qWait(500);
    EXPECT_EQ(printer.documents(), 2);
    EXPECT_EQ(w.dialogs.messages().size(), 2);
}

// Qt's printer dialog asks CUPS for the printer's driver with no limit of its own: it opens only on a printer CUPS
// has just described within the program's limit, and the driver is asked for no more often than Qt's dialog needs.
TEST(PrintRouteCups, QtsPrinterDialogAsksForTheDriverNoMoreOftenThanItNeeds)
{
    const QString ppd = QString::fromLatin1(HpLaserPdfPpd);
    REQUIRE_HERE(QFile::exists(ppd) ? "" : "no PPD (cups-filters)");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Megszamolt");
    QTemporaryDir out;
    ASSERT_TRUE(cups.addDriverQueue(queue, ppd, out.filePath(QStringLiteral("sheet.pdf"))));
    ASSERT_TRUE(cups.makeDefault(queue));
    CupsWindowWith<QtDialogs> w{QString()};
    const int before = cups.driverRequests(queue);
    int beforeTheDialog = -1;
    whenModalShows([&](QWidget* modal) {
        beforeTheDialog = cups.driverRequests(queue) - before;
        qobject_cast<QDialog*>(modal)->reject();
    });
    w.printSingleSlip();
    // Once by the program within its limit, then once each by Qt's printer, its dialog and the dialog's
    // properties page; the dialog cancelled, nothing more.
    EXPECT_EQ(beforeTheDialog, 4);
    EXPECT_EQ(cups.driverRequests(queue) - before, 4);
}
