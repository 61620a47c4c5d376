// The menu items of the main window: a new payer, the empty posting list and the about box.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "common/shell.h"
#include "database/frmfelvet.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// Looked up in the fixture's folder. The accented letters also show that the path reaches the
// started program with its characters intact.
const QString WorkbookName = QStringLiteral("Feladójegyzéküres.xls");

// Closes every modal window the moment it is shown and notes what it was and how many messages
// had been shown by then.
class ModalCloser {
public:
    // Keeps only a reference, so the dialogs must outlive this object. Create it before triggering
    // a menu item: a modal window holds up the test until something closes it.
    explicit ModalCloser(const ScriptedDialogs& dialogs) : m_dialogs(dialogs)
    {
        // A zero timer fires whenever an event loop runs, including the nested loop of a modal
        // window, so this slot works while trigger() has not yet returned.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            // Taken before close(), while the window still has its name, title and modality. The
            // message count fixes the order: 1 means one message came before this window.
            m_closed.append({modal->objectName(), modal->windowTitle(), modal->isModal(),
                             int(m_dialogs.messages().size())});
            modal->close();
        });
        m_timer.start(0);
    }

    struct Closed {
        QString name;
        QString title;
        bool modal;
        int messagesBefore;
    };
    const QVector<Closed>& closed() const { return m_closed; }

private:
    const ScriptedDialogs& m_dialogs;
    QTimer m_timer;
    QVector<Closed> m_closed;
};

class Menus : public ::testing::Test, public MainWindowFixture {
protected:
    // NevBal is set to 65 as a marker that a test can find again in the shared settings once the
    // file has been read.
    void setSpreadsheetPath(const QString& path)
    {
        FjBeallitas settings;
        settings.NevBal = 65;
        settings.ExcelUtvonal = path;
        writeSettings(settings);
    }

    // A program that writes each argument it receives on a line of args.txt in the program folder.
    QString argumentRecorder()
    {
        const QString script = folder.file(QStringLiteral("args.sh"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines go to args.tmp first and are then renamed, so a reader waiting for args.txt
        // cannot find it half written.
        file.write("#!/bin/sh\n"
                   "d=$(dirname \"$0\")\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args.txt\"\n");
        file.close();
        // A newly written file is not executable, and without this bit the script could not be
        // started directly.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return script;
    }

    QStringList receivedArguments()
    {
        const QString output = folder.file(QStringLiteral("args.txt"));
        // Waits up to ten seconds while events keep running. On a timeout the marker text makes
        // the caller's comparison fail with a readable reason.
        if (!QTest::qWaitFor([&] { return QFile::exists(output); }, 10000))
            return {QStringLiteral("<the program did not run>")};
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // Each argument ends with a newline, so "a\nb\n" splits into "a", "b" and an empty piece,
        // which is dropped here.
        lines.removeLast();
        return lines;
    }
};

// The spreadsheet program gets the path of the empty workbook as its one argument, not via a shell.
TEST_F(Menus, TheEmptyPostingListStartsTheSpreadsheetProgramOnTheWorkbook)
{
    setSpreadsheetPath(QStringLiteral("  ") + argumentRecorder() + QStringLiteral("  "));
    auto window = open();
    // No window is expected. If one opened after all, it would be closed and noted instead of
    // blocking the test.
    const ModalCloser closer(dialogs);

    window->menuItem("mnuUresFeladojegyzek")->trigger();

    EXPECT_EQ(receivedArguments(), QStringList{folder.file(WorkbookName)});
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(closer.closed().isEmpty());
    EXPECT_EQ(kozos().FjBeall.NevBal, 65);
}

TEST_F(Menus, TheShellPassesArgumentsUnchangedAndReportsAProgramThatCannotStart)
{
    const QString recorder = argumentRecorder();
    // A command shell would expand $HOME and split at the semicolon, so getting both texts back
    // whole shows that none was involved.
    const QStringList arguments = {QStringLiteral("c:\\Feladójegyzéküres.xls"), QStringLiteral("$HOME; echo x")};
    ASSERT_TRUE(shell().startProgram(recorder, arguments));
    EXPECT_EQ(receivedArguments(), arguments);

    EXPECT_FALSE(shell().startProgram(folder.file(QStringLiteral("nincs ilyen program")), {}));
    EXPECT_FALSE(shell().startProgram(QString(), {}));
}

// Every failure gives the same message and then the posting-list settings, where the path is set.
TEST_F(Menus, AFailedStartSaysSoAndOpensThePostingListSettings)
{
    struct Case {
        const char* what;
        std::optional<QString> path;  // none: FjSet.dat missing
        bool starts;
        // Start attempts expected: a missing or blank path must be caught before the shell is
        // asked at all.
        int attempts;
    };
    const Case cases[] = {
        {"no settings file", std::nullopt, true, 0},
        {"blank path", QStringLiteral("    "), true, 0},
        {"program does not start", QStringLiteral("/nincs/excel"), false, 1},
    };
    for (const Case& c : cases) {
        auto window = open();
        // Done after the window has opened. The third case still expects an attempt with its new
        // path, so the menu item has to read the file when triggered.
        QFile::remove(folder.file(QStringLiteral("FjSet.dat")));
        if (c.path)
            setSpreadsheetPath(*c.path);
        // Declared before the ScopedShell that refers to it, so it is destroyed after it.
        RecordingShell fake;
        fake.setResult(c.starts);
        const ScopedShell scoped(fake);
        // Drops the calls of opening the window and of the previous case; otherwise the count of
        // one message below would not hold.
        dialogs.clearCalls();
        const ModalCloser closer(dialogs);

        window->menuItem("mnuUresFeladojegyzek")->trigger();

        EXPECT_EQ(fake.startedPrograms().size(), c.attempts) << c.what;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.what;
        const MessageCall& message = dialogs.messages().front();
        EXPECT_EQ(message.text, QStringLiteral("Hibás az Excel útvonala...\r\nEllenőrízze a Beállításban!"));
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
        EXPECT_EQ(message.icon, MsgIcon::Critical);
        EXPECT_EQ(message.title, "HIBA");
        ASSERT_EQ(closer.closed().size(), 1) << c.what;
        EXPECT_EQ(closer.closed().front().name, "frmFjSetup");
        EXPECT_EQ(closer.closed().front().messagesBefore, 1) << "the settings open after the message";
        // Holds for the first case too, where the file was missing when the menu item was
        // triggered.
        EXPECT_TRUE(exists(QStringLiteral("FjSet.dat"))) << c.what;
    }
}

TEST_F(Menus, TheStartedProgramGetsTheTrimmedPathAndTheWorkbook)
{
    setSpreadsheetPath(QStringLiteral(" /opt/office/excel "));
    auto window = open();
    RecordingShell fake;
    const ScopedShell scoped(fake);

    window->menuItem("mnuUresFeladojegyzek")->trigger();

    ASSERT_EQ(fake.startedPrograms().size(), 1);
    EXPECT_EQ(fake.startedPrograms().front().program, "/opt/office/excel");
    EXPECT_EQ(fake.startedPrograms().front().arguments, QStringList{folder.file(WorkbookName)});
}

TEST_F(Menus, NewPayerOpensThePayerDialogToAddOnEveryTab)
{
    auto window = openShown();
    for (const int tab : {0, 4, 7}) {
        window->tabs()->setCurrentIndex(tab);
        window->menuItem("mnuUjcimzett")->trigger();
        // trigger() has returned with the dialog still visible and no ModalCloser at work, so this
        // dialog does not block.
        FrmFelvet& dialog = window->frmFelvet();
        EXPECT_TRUE(dialog.isVisible()) << tab;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Új címzett felvétele")) << tab;
        EXPECT_EQ(kozos().FelvetMod, 1) << tab;
        // Hidden again so that isVisible() on the next tab proves a new opening.
        dialog.hide();
    }
}

TEST_F(Menus, AboutOpensTheAboutBoxModally)
{
    auto window = openShown();
    const ModalCloser closer(dialogs);

    window->menuItem("mnuAbout")->trigger();

    ASSERT_EQ(closer.closed().size(), 1);
    EXPECT_EQ(closer.closed().front().name, "frmAbout");
    EXPECT_EQ(closer.closed().front().title, QStringLiteral("Lorvanta Program Névjegy"));
    EXPECT_TRUE(closer.closed().front().modal);
}

}  // namespace
}  // namespace lorvanta::test
