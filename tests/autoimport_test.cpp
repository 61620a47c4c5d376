#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/controls.h"
#include "common/filereplacement.h"
#include "database/csvimport.h"
#include "database/frmautbeolvas.h"
#include "database/payerdatabase.h"
#include "dataexchange_support.h"
#include "slipsettings.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

const QString PrintingOffTitle = QStringLiteral("Figyelem!");

// The main window over two payers, watching a folder of its own.
struct AutoImport : DataExchangeFixture, ::testing::Test {
    QTemporaryDir watched;
    QString csv = QDir(watched.path()).filePath(QStringLiteral("adatok.csv"));

    AutoImport() { writeDatabase({QStringLiteral("Régi 1"), QStringLiteral("Régi 2")}); }

    void watch(Flag replace, Tick autoPrint) { storeImportSettings(1, replace, watched.path(), autoPrint); }

    bool timerRunning() const { return window->timer()->isActive(); }

    // A file is imported at the second tick that finds it unchanged.
    void tickTwice()
    {
        window->Timer1_Timer();
        window->Timer1_Timer();
    }

    QStringList storedNames() const
    {
        QStringList names;
        for (const NevekRekord& payer : payers())
            names << payer.Nev.trimmed();
        return names;
    }
};

TEST_F(AutoImport, SwitchedOffOrWithoutAFolderTheTickStopsTheTimerAndTouchesNothing)
{
    const struct {
        Tick on;
        const char* folder;
    } cases[] = {{0, "watched"}, {1, "   "}, {1, ""}};
    for (const auto& c : cases) {
        const QString folderPath = QLatin1String(c.folder) == "watched" ? watched.path() : QString::fromLatin1(c.folder);
        storeImportSettings(c.on, FlagNo, folderPath, 0);
        writeFile(csv, csvText(QStringLiteral("Új;;;;;;100\r\n")));
        openWindow();
        const QByteArray before = bytes(QStringLiteral("nevek1.dat"));
        ASSERT_TRUE(timerRunning());
        tickTwice();
        EXPECT_FALSE(timerRunning()) << c.on << c.folder;
        EXPECT_TRUE(QFile::exists(csv));
        EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), before);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST_F(AutoImport, WithoutACsvFileOrFolderTheTickLooksAndWaitsForTheNext)
{
    writeFile(QDir(watched.path()).filePath(QStringLiteral("adatok.txt")), "Új;;;;;;100\r\n");
    for (const QString& folderPath : {watched.path(), QDir(watched.path()).filePath(QStringLiteral("nincs"))}) {
        storeImportSettings(1, FlagNo, folderPath, 0);
        openWindow();
        const QByteArray before = bytes(QStringLiteral("nevek1.dat"));
        tickTwice();
        EXPECT_TRUE(timerRunning());
        EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), before);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST_F(AutoImport, OneFileIsAppendedDeletedListedAndTheMissingPrintSettingIsShown)
{
    watch(FlagNo, 0);
    writeFile(csv, csvText(QStringLiteral("Kiss Anna;;;Győr;9021;Fő u. 1.;750;közl;hat;Határozat, 2. pl\r\n")));
    openWindow();
    clickRecord(1);

    window->Timer1_Timer();  // sees the file
    EXPECT_TRUE(QFile::exists(csv));
    EXPECT_TRUE(timerRunning());
    window->Timer1_Timer();  // the size stayed: imports it

    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_EQ(storedNames(), QStringList({"Régi 1", "Régi 2", "Kiss Anna"}));
    EXPECT_EQ(notes()[2].IratFajtaja.trimmed(), "Határozat, 2. pl");
    EXPECT_EQ(listedNames(), QStringList({"Régi 1", "Régi 2", "Kiss Anna"}));
    EXPECT_TRUE(payerChosen());  // appending keeps the choice
    EXPECT_TRUE(timerRunning());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& shown = dialogs.messages()[0];
    EXPECT_EQ(shown.title, PrintingOffTitle);
    EXPECT_EQ(shown.icon, MsgIcon::Information);
    EXPECT_EQ(shown.text, "Az automatikus nyomtatás beállítás \r\nablakában az automatikus nyomtatás \r\nnincs kipipálva!");

    window->Timer1_Timer();  // the folder is empty again
    EXPECT_EQ(payers().size(), 3u);
}

// F7: a file whose size changes between two ticks is left for a later one; empty lines are skipped.
TEST_F(AutoImport, AGrowingFileWaitsAndEmptyLinesAreSkipped)
{
    watch(FlagYes, 0);
    openWindow();
    clickRecord(2);
    writeFile(csv, csvText(QStringLiteral("Első;;;;;;1\r\n\r\n")));
    window->Timer1_Timer();
    writeFile(csv, csvText(QStringLiteral("Első;;;;;;1\r\n\r\nMásodik;;;;;;2\r\n\r\n")));
    window->Timer1_Timer();
    EXPECT_TRUE(QFile::exists(csv));
    EXPECT_EQ(payers().size(), 2u);

    window->Timer1_Timer();

    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_EQ(storedNames(), QStringList({"Első", "Második"}));
    EXPECT_EQ(notes().size(), 2u);
    EXPECT_FALSE(payerChosen());  // the database was replaced
    EXPECT_TRUE(timerRunning());
}

TEST_F(AutoImport, TheDecisionToPrint)
{
    const struct {
        Tick autoPrint;
        int withoutAmount;
        AfterAutoImport expected;
    } cases[] = {
        {1, 0, AfterAutoImport::PrintSlips},
        {1, 2, AfterAutoImport::ReportRowsWithoutAmount},
        {0, 0, AfterAutoImport::ReportPrintingOff},
        {0, 3, AfterAutoImport::ReportPrintingOff},
        {-1, 0, AfterAutoImport::ReportPrintingOff},
    };
    for (const auto& c : cases)
        EXPECT_EQ(afterAutoImport(c.autoPrint, c.withoutAmount), c.expected) << c.autoPrint << " " << c.withoutAmount;
}

TEST_F(AutoImport, RowsWithoutAnAmountPrintNothingAndAreCounted)
{
    watch(FlagYes, 1);
    writeFile(csv, csvText(QStringLiteral("A;;;;;;100\r\nB;;;;;;\r\nC;;;;;; 0 \r\nD;;;;;;sok\r\n")));
    openWindow();
    tickTwice();
    EXPECT_EQ(payers().size(), 4u);
    EXPECT_FALSE(QFile::exists(csv));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("\r\n4\r\n"));  // the line whose amount is no number
    EXPECT_EQ(dialogs.messages()[1].title, "HIBA");
    EXPECT_EQ(dialogs.messages()[1].text,
              "A beolvasott adatokból 3 rekord nem tartalmaz összeget, így nem nyomtatható automatikusan csekk!"
              "\r\nEllenőrízd a ''csv'' fájl helyességét.");
    EXPECT_EQ(dialogs.printerDialogCount(), 0);
    EXPECT_TRUE(timerRunning());
}

// Every row with an amount and printing on: the tick prints a slip for every row of the list.
TEST_F(AutoImport, WithEveryAmountAndPrintingOnEveryRowIsPrinted)
{
    writeSettings(slipSettings());
    watch(FlagYes, 1);
    writeFile(csv, csvText(QStringLiteral("A;;;;;;100\r\nB;;;;;;200\r\n")));
    openWindow();
    tickTwice();
    EXPECT_EQ(listedNames(), QStringList({"A", "B"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(backend->sentDocuments().size(), 1);
    EXPECT_EQ(backend->sentDocuments()[0].pages.size(), 2);
    EXPECT_TRUE(timerRunning());
}

// A database that cannot be written keeps the file, says so once and does not read it again.
TEST_F(AutoImport, AFailedImportKeepsTheFileAndIsNotRepeated)
{
    watch(FlagYes, 0);
    writeFile(csv, csvText(QStringLiteral("A;;;;;;100\r\n")));
    openWindow();
    const QByteArray before = bytes(QStringLiteral("nevek1.dat"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("nevx.dat")));

    tickTwice();
    window->Timer1_Timer();
    window->Timer1_Timer();

    EXPECT_TRUE(QFile::exists(csv));
    EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(csv));
    EXPECT_TRUE(timerRunning());

    // A changed file is tried again.
    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("nevx.dat")));
    writeFile(csv, csvText(QStringLiteral("A;;;;;;100\r\nB;;;;;;200\r\n")));
    tickTwice();
    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_EQ(payers().size(), 2u);
}

// An import whose rewrite is left for the next start to finish (nevek1.dat cannot be replaced after
// kozl3sor.dat was) has happened: its file stays set aside and is not read again.
TEST_F(AutoImport, AnImportTheNextStartFinishesKeepsItsFileSetAside)
{
    watch(FlagNo, 0);
    writeFile(csv, csvText(QStringLiteral("A;;;;;;100\r\n")));
    openWindow();
    const QString nevek = QDir(folder.path()).filePath(QStringLiteral("nevek1.dat"));
    const QString kept = QDir(folder.path()).filePath(QStringLiteral("félre"));
    setReplacementStepHook([&](ReplacementStep step, int file) {
        if (step == ReplacementStep::Renamed && file == 0) {  // nevek1.dat becomes a folder meanwhile
            QFile::rename(nevek, kept);
            QDir(folder.path()).mkdir(QStringLiteral("nevek1.dat"));
        }
    });
    tickTwice();
    setReplacementStepHook({});

    EXPECT_FALSE(QFile::exists(csv));
    EXPECT_TRUE(QFile::exists(csv + QStringLiteral(".beolvasas")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(csv + QStringLiteral(".beolvasas")));

    QDir(folder.path()).rmdir(QStringLiteral("nevek1.dat"));
    QFile::rename(kept, nevek);
    recoverPayerFiles();
    tickTwice();
    EXPECT_EQ(storedNames(), QStringList({"Régi 1", "Régi 2", "A"}));
}

// --- At most once, regular files only ----------------------------------------------------------------

WatchedImportStep killedAt;
void killAtTheChosenStep(WatchedImportStep step)
{
    if (step == killedAt)
        _exit(9);
}

// A kill after the file was set aside, or after its payers reached the database: at the next start the
// file is not read again, and the user is told where it lies.
TEST_F(AutoImport, AKilledImportIsNeverRepeatedAndTheNextStartTellsOfTheFile)
{
    // The child is a fork, so it works on this test's folders.
    struct ForkedDeathTests {
        const std::string before = GTEST_FLAG_GET(death_test_style);
        ForkedDeathTests() { GTEST_FLAG_SET(death_test_style, "fast"); }
        ~ForkedDeathTests() { GTEST_FLAG_SET(death_test_style, before); }
    } forked;
    const struct {
        WatchedImportStep step;
        std::size_t payersAfter;
    } cases[] = {{WatchedImportStep::SetAside, 2}, {WatchedImportStep::Imported, 3}};
    const QString setAside = csv + QStringLiteral(".beolvasas");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        writeDatabase({QStringLiteral("Régi 1"), QStringLiteral("Régi 2")});
        QFile::remove(setAside);
        watch(FlagNo, 0);
        writeFile(csv, csvText(QStringLiteral("Új;;;;;;100\r\n")));
        openWindow();
        EXPECT_EXIT(
            {
                killedAt = c.step;
                watchedImportStepReached = killAtTheChosenStep;
                tickTwice();
            },
            ::testing::ExitedWithCode(9), "");
        EXPECT_FALSE(QFile::exists(csv));
        EXPECT_TRUE(QFile::exists(setAside));
        EXPECT_EQ(payers().size(), c.payersAfter);

        // The next start.
        dialogs.clearCalls();
        openWindow();
        tickTwice();
        tickTwice();
        EXPECT_EQ(payers().size(), c.payersAfter);
        EXPECT_TRUE(QFile::exists(setAside));
        ASSERT_EQ(dialogs.messages().size(), 1);
        const MessageCall& told = dialogs.messages()[0];
        EXPECT_EQ(told.icon, MsgIcon::Exclamation);
        EXPECT_TRUE(told.text.startsWith("Egy automatikus importálás félbeszakadt"));
        EXPECT_TRUE(told.text.contains(setAside));

        // A new file of the same name is imported and does not replace the one set aside.
        writeFile(csv, csvText(QStringLiteral("Másik;;;;;;200\r\n")));
        tickTwice();
        EXPECT_EQ(payers().size(), c.payersAfter + 1);
        EXPECT_EQ(payers().back().Nev.trimmed(), "Másik");
        EXPECT_FALSE(QFile::exists(csv));
        EXPECT_EQ(fileBytes(setAside), csvText(QStringLiteral("Új;;;;;;100\r\n")));
        EXPECT_EQ(QDir(watched.path()).entryList(QDir::Files), QStringList{"adatok.csv.beolvasas"});
    }
}

// No regular file, or one too large for a payer list: refused with a message that names it, once while it
// stays as it is, never read; a regular file beside it is imported.
TEST_F(AutoImport, WhatIsNoRegularFileOrTooLargeIsRefusedWithAMessage)
{
    const QDir dir(watched.path());
    const QString large = dir.filePath(QStringLiteral("b_nagy.csv"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(MaxCsvFileBytes + 1));
    }
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("a_nulla.csv"))));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("c_cso.csv"))).constData(), 0600), 0);
    ASSERT_TRUE(dir.mkdir(QStringLiteral("d_mappa.csv")));
    const QStringList refused = {QStringLiteral("a_nulla.csv"), QStringLiteral("b_nagy.csv"),
                                 QStringLiteral("c_cso.csv"), QStringLiteral("d_mappa.csv")};
    writeFile(dir.filePath(QStringLiteral("e_rendes.csv")), csvText(QStringLiteral("Rendes;;;;;;100\r\n")));
    watch(FlagNo, 0);
    openWindow();

    tickTwice();
    tickTwice();

    EXPECT_EQ(storedNames(), QStringList({"Régi 1", "Régi 2", "Rendes"}));
    ASSERT_EQ(dialogs.messages().size(), refused.size() + 1);  // then the closing message of the import
    for (qsizetype i = 0; i < refused.size(); ++i) {
        const MessageCall& told = dialogs.messages()[i];
        EXPECT_EQ(told.icon, MsgIcon::Exclamation);
        EXPECT_TRUE(told.text.startsWith("A figyelt mappában lévő fájlt a program nem olvassa be."));
        EXPECT_TRUE(told.text.contains(dir.filePath(refused[i]))) << told.text.toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(refused[i])) || QFileInfo(dir.filePath(refused[i])).isSymLink());
    }
    EXPECT_TRUE(dialogs.messages()[1].text.contains("64 MB"));
    EXPECT_EQ(dialogs.messages().last().title, PrintingOffTitle);
}

// A picture, a workbook or a file with zero bytes is refused by its kind as a pipe is: told once while it
// stays as it is, left under its own name, never imported; the database stays byte for byte.
TEST_F(AutoImport, AFileThatIsNoTextIsRefusedAndLeftWhereItWas)
{
    watch(FlagYes, 0);  // an import would replace both files
    const QDir dir(watched.path());
    const std::vector<NotAPayerList> refused = filesThatAreNoText();
    for (const NotAPayerList& c : refused)
        writeFile(dir.filePath(c.name), c.bytes);
    openWindow();
    const QByteArray nevek = bytes(QStringLiteral("nevek1.dat"));
    const QByteArray notes = bytes(QStringLiteral("kozl3sor.dat"));

    for (int i = 0; i < 4; ++i)
        tickTwice();

    EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), nevek);
    EXPECT_EQ(bytes(QStringLiteral("kozl3sor.dat")), notes);
    ASSERT_EQ(dialogs.messages().size(), qsizetype(refused.size()));
    for (size_t i = 0; i < refused.size(); ++i) {
        const QString path = dir.filePath(refused[i].name);
        const MessageCall& told = dialogs.messages()[qsizetype(i)];
        EXPECT_EQ(told.icon, MsgIcon::Exclamation);
        EXPECT_TRUE(told.text.startsWith("A figyelt mappában lévő fájlt a program nem olvassa be."));
        EXPECT_TRUE(told.text.contains(path + QStringLiteral("\r\n"))) << told.text.toStdString();  // its own name
        EXPECT_TRUE(told.text.contains(refused[i].kind)) << told.text.toStdString();
        EXPECT_EQ(fileBytes(path), refused[i].bytes);
    }
    EXPECT_EQ(dir.entryList(QDir::Files).size(), qsizetype(refused.size()));  // nothing left set aside
    EXPECT_TRUE(timerRunning());
}

// A link put in place of the found file at the moment it is set aside is caught when the file is
// opened: the payers it points to never reach the database, and it is not tried again.
QString swappedFile;
QString swapTarget;
void swapForALink(WatchedImportStep step)
{
    if (step == WatchedImportStep::SetAside && QFile::remove(swappedFile))
        QFile::link(swapTarget, swappedFile);
}

TEST_F(AutoImport, ALinkSwappedInAfterTheFileWasFoundIsNotFollowed)
{
    watch(FlagYes, 0);
    writeFile(csv, csvText(QStringLiteral("Új;;;;;;100\r\n")));
    swapTarget = folder.file(QStringLiteral("idegen.csv"));
    writeFile(swapTarget, csvText(QStringLiteral("Idegen 1;;;;;;100\r\nIdegen 2;;;;;;200\r\n")));
    swappedFile = csv + QStringLiteral(".beolvasas");
    openWindow();
    const QByteArray nevek = bytes(QStringLiteral("nevek1.dat"));
    const QByteArray notes = bytes(QStringLiteral("kozl3sor.dat"));

    watchedImportStepReached = swapForALink;
    tickTwice();
    watchedImportStepReached = nullptr;
    tickTwice();

    EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), nevek);
    EXPECT_EQ(bytes(QStringLiteral("kozl3sor.dat")), notes);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("A figyelt mappában lévő fájlt a program nem olvassa be.\r\n\r\n"
                                                         "Ez nem közönséges fájl, hanem szimbolikus link; a program "
                                                         "linken át nem olvas be fájlt: ")
                                              + csv);
    EXPECT_TRUE(QFileInfo(csv).isSymLink());  // back under its own name
    EXPECT_FALSE(QFileInfo(swappedFile).isSymLink());
    EXPECT_TRUE(timerRunning());
}

// A refused file that cannot go back because a new file of its name arrived meanwhile: the new file is
// kept and imported later, the refused one stays set aside and the message says where.
QString arrivingFile;
void aNewFileArrivesAndThePictureIsSetAside(WatchedImportStep step)
{
    if (step != WatchedImportStep::SetAside)
        return;
    QFile picture(arrivingFile + QStringLiteral(".beolvasas"));
    if (picture.open(QIODevice::WriteOnly))
        picture.write(filesThatAreNoText().front().bytes);
    QFile arriving(arrivingFile);
    if (arriving.open(QIODevice::WriteOnly))
        arriving.write(csvText(QStringLiteral("Érkezett;;;;;;300\r\n")));
}

TEST_F(AutoImport, ARefusedFileThatCannotGoBackStaysSetAsideAndANewOneIsKept)
{
    watch(FlagNo, 0);
    writeFile(csv, csvText(QStringLiteral("Első;;;;;;100\r\n")));
    arrivingFile = csv;
    openWindow();
    watchedImportStepReached = aNewFileArrivesAndThePictureIsSetAside;
    tickTwice();
    watchedImportStepReached = nullptr;

    const QString setAside = csv + QStringLiteral(".beolvasas");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QStringLiteral("PNG kép")));
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith(
        QStringLiteral("A fájl ezen a néven a figyelt mappában marad, a program nem olvassa be újra:\r\n") + setAside));
    EXPECT_EQ(fileBytes(setAside), filesThatAreNoText().front().bytes);
    EXPECT_EQ(fileBytes(csv), csvText(QStringLiteral("Érkezett;;;;;;300\r\n")));
    EXPECT_EQ(payers().size(), 2u);

    tickTwice();
    EXPECT_EQ(storedNames(), QStringList({"Régi 1", "Régi 2", "Érkezett"}));
}

// The watcher takes every name "*.csv" matches, hidden ones too.
TEST_F(AutoImport, AHiddenCsvFileIsImportedLikeAnyOther)
{
    watch(FlagNo, 0);
    const QDir dir(watched.path());
    writeFile(dir.filePath(QStringLiteral(".csv")), csvText(QStringLiteral("Első;;;;;;1\r\n")));
    writeFile(dir.filePath(QStringLiteral(".rejtett.csv")), csvText(QStringLiteral("Második;;;;;;2\r\n")));
    openWindow();
    tickTwice();
    tickTwice();
    EXPECT_EQ(storedNames(), QStringList({"Régi 1", "Régi 2", "Első", "Második"}));
    EXPECT_TRUE(dir.entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// --- The order of the steps on disk, as the system sees them ----------------------------------------------

// Two ticks in a child process traced by strace (each file descriptor shown with its path); `options`
// may inject a fault. Returns strace's log; the child writes the messages it showed to `messages`.
QStringList tracedTicks(AutoImport& test, const QStringList& options, const QString& messages)
{
    const QString log = test.folder.file(QStringLiteral("strace.log"));
    const pid_t child = fork();
    if (child == 0) {
        // Nothing happens before strace is attached.
        for (int waited = 0; !QString::fromLatin1(fileBytes(QStringLiteral("/proc/self/status")))
                                     .contains(QRegularExpression(QStringLiteral("TracerPid:\\s*[1-9]")));
             ++waited) {
            if (waited > 10000)
                _exit(2);
            usleep(1000);
        }
        test.tickTwice();
        QStringList texts;
        for (const MessageCall& message : test.dialogs.messages())
            texts << message.text;
        QFile out(messages);
        if (out.open(QIODevice::WriteOnly))
            out.write(texts.join(QStringLiteral("\n---\n")).toUtf8());
        out.close();
        _exit(0);
    }
    QProcess strace;
    strace.start(QStringLiteral("strace"),
                 QStringList{QStringLiteral("-y"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                             QStringLiteral("trace=openat,rename,renameat,renameat2,link,unlink,fsync,fdatasync"),
                             QStringLiteral("-p"), QString::number(child)}
                     + options);
    int status = 0;
    waitpid(child, &status, 0);
    strace.waitForFinished(30000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strace.readAllStandardError().toStdString();
    return QString::fromUtf8(fileBytes(log)).split(u'\n');
}

// The number of the first line of strace's log that matches; -1 when none does.
qsizetype lineMatching(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression expression(pattern);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (expression.match(lines[i]).hasMatch())
            return i;
    }
    return -1;
}

QString syncOf(const QString& folder, const QString& result)
{
    return QStringLiteral("^fsync\\(\\d+<%1>\\) += %2").arg(QRegularExpression::escape(folder), result);
}

// The file is set aside, then the watched folder is synced, and only then does the database's rewrite
// begin: after a power cut the file never comes back under its own name with its payers imported.
TEST_F(AutoImport, TheSetAsideNameIsOnDiskBeforeTheImportBegins)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) << "tools/setup.sh installs it";
    watch(FlagNo, 0);
    writeFile(csv, csvText(QStringLiteral("Új;;;;;;100\r\n")));
    openWindow();
    const QString setAside = csv + QStringLiteral(".beolvasas");
    const QString watchedFolder = QFileInfo(watched.path()).canonicalFilePath();

    const QStringList lines = tracedTicks(*this, {}, folder.file(QStringLiteral("uzenetek.txt")));

    const qsizetype setAsideAt = lineMatching(
        lines, QStringLiteral("^(rename|renameat2?|link)\\(.*\"%1\", .*\"%2\".*\\) += 0$")
                   .arg(QRegularExpression::escape(csv), QRegularExpression::escape(setAside)));
    const qsizetype syncedAt = lineMatching(lines, syncOf(watchedFolder, QStringLiteral("0$")));
    const qsizetype rewriteAt = lineMatching(lines, QStringLiteral("\\.lorvanta-commit\", O_WRONLY\\|O_CREAT"));
    ASSERT_GE(setAsideAt, 0) << lines.join(u'\n').toStdString();
    EXPECT_LT(setAsideAt, syncedAt) << lines.join(u'\n').toStdString();
    EXPECT_LT(syncedAt, rewriteAt) << lines.join(u'\n').toStdString();
    EXPECT_EQ(storedNames(), QStringList({"Régi 1", "Régi 2", "Új"}));
}

// A sync of the watched folder that fails (an error injected into the system call) imports nothing:
// the file goes back under its own name and the user is told; the database stays byte for byte. A file
// system that has no folder sync (EINVAL, EOPNOTSUPP) imports as any other.
TEST_F(AutoImport, AFailedSyncOfTheWatchedFolderImportsNothing)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty()) << "tools/setup.sh installs it";
    const struct {
        const char* error;
        bool imports;
    } cases[] = {{"EIO", false}, {"ENOSPC", false}, {"EROFS", false}, {"EINVAL", true}, {"EOPNOTSUPP", true}};
    watch(FlagNo, 0);
    openWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        writeFile(csv, csvText(QStringLiteral("Új;;;;;;100\r\n")));
        const QByteArray nevek = bytes(QStringLiteral("nevek1.dat"));
        const QByteArray notes = bytes(QStringLiteral("kozl3sor.dat"));
        const QString messages = folder.file(QStringLiteral("uzenetek.txt"));
        QFile::remove(messages);

        const QStringList lines = tracedTicks(
            *this, {QStringLiteral("-e"), QStringLiteral("inject=fsync:error=%1:when=1").arg(QLatin1String(c.error))},
            messages);

        const QString watchedFolder = QFileInfo(watched.path()).canonicalFilePath();
        EXPECT_GE(lineMatching(lines, syncOf(watchedFolder, QStringLiteral("-1 %1 .*INJECTED").arg(QLatin1String(c.error)))),
                  0)
            << lines.join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(csv + QStringLiteral(".beolvasas")));
        if (c.imports) {
            EXPECT_FALSE(QString::fromUtf8(fileBytes(messages)).contains(QStringLiteral("nem sikerült")));
            EXPECT_FALSE(QFile::exists(csv));
            EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")).size(), nevek.size() + NevekRekord::Length);
            continue;
        }
        EXPECT_EQ(lineMatching(lines, QStringLiteral("\\.lorvanta-commit")), -1);
        EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), nevek);
        EXPECT_EQ(bytes(QStringLiteral("kozl3sor.dat")), notes);
        EXPECT_EQ(fileBytes(csv), csvText(QStringLiteral("Új;;;;;;100\r\n")));
        EXPECT_EQ(QString::fromUtf8(fileBytes(messages)),
                  QStringLiteral("Az importálás nem sikerült, az adatbázis nem változott.\r\n\r\n"
                                 "A figyelt mappa változását nem sikerült lemezre írni: %1\r\n\r\n"
                                 "A fájl a figyelt mappában marad; amíg nem változik, a program nem olvassa be újra:\r\n%2")
                      .arg(watched.path(), csv));
        QFile::remove(csv);  // the next case's file is a new one
    }
}

// --- The settings dialog -------------------------------------------------------------------------------

struct AutoImportDialog : AutoImport {
    std::unique_ptr<FrmAutBeolvas> dialog;

    FrmAutBeolvas& openDialog()
    {
        if (!window)
            openWindow();
        dialog = std::make_unique<FrmAutBeolvas>(*window->timer(), dialogs, window.get());
        return *dialog;
    }

    QCheckBox* box(const char* name) const { return qobject_cast<QCheckBox*>(dialog->control(QLatin1String(name))); }
    QRadioButton* option(int index) const
    {
        return qobject_cast<QRadioButton*>(dialog->control(QStringLiteral("opHozzafüzes(%1)").arg(index)));
    }
    QLineEdit* path() const { return qobject_cast<QLineEdit*>(dialog->control(QStringLiteral("txtAutBeolvas"))); }
    void press(const char* name) { qobject_cast<QPushButton*>(dialog->control(QLatin1String(name)))->click(); }
};

TEST_F(AutoImportDialog, LoadingShowsTheStoredSettingsAndStopsTheTimer)
{
    watch(FlagYes, 1);
    openDialog();
    EXPECT_FALSE(window->timer()->isActive());
    EXPECT_EQ(dialog->windowTitle(), "Automatikus adat beolvasás");
    EXPECT_TRUE(box("chkAutBeolvas")->isChecked());
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_FALSE(option(0)->isChecked());
    EXPECT_TRUE(box("chkAutoPrint")->isEnabled());
    EXPECT_TRUE(box("chkAutoPrint")->isChecked());
    EXPECT_EQ(path()->text(), watched.path());
    EXPECT_EQ(dialog->folders()->path(), QDir(watched.path()).absolutePath());

    storeImportSettings(0, FlagNo, QStringLiteral("/nincs/ilyen/mappa"), 0);
    openDialog();
    EXPECT_FALSE(box("chkAutBeolvas")->isChecked());
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_FALSE(box("chkAutoPrint")->isEnabled());
    EXPECT_EQ(path()->text(), "/nincs/ilyen/mappa");
    EXPECT_EQ(dialog->folders()->path(), QDir(folder.path()).absolutePath());  // stays where it was
}

TEST_F(AutoImportDialog, PrintingCanOnlyBeChosenWithReplacing)
{
    watch(FlagYes, 1);
    openDialog();
    option(0)->click();
    EXPECT_FALSE(box("chkAutoPrint")->isEnabled());
    EXPECT_FALSE(box("chkAutoPrint")->isChecked());
    option(1)->click();
    EXPECT_TRUE(box("chkAutoPrint")->isEnabled());
    EXPECT_FALSE(box("chkAutoPrint")->isChecked());
}

TEST_F(AutoImportDialog, SavingStoresTheFourSettingsAndKeepsTheRest)
{
    Beallitas stored;
    stored.NyomtatoIndex = 2;
    stored.TertiPosta = QStringLiteral("Győr 1");
    writeSettings(stored);
    openDialog();
    box("chkAutBeolvas")->click();
    option(1)->click();
    box("chkAutoPrint")->click();
    const QString other = QDir(watched.path()).filePath(QStringLiteral("be"));
    ASSERT_TRUE(QDir().mkpath(other));
    dialog->folders()->setPath(other);
    EXPECT_EQ(path()->text(), QDir(other).absolutePath());

    press("cmdMent");

    const Beallitas saved = readSettings<Beallitas>();
    EXPECT_EQ(saved.AutBeolvas, 1);
    EXPECT_EQ(saved.AutFelulir, FlagYes);
    EXPECT_EQ(saved.AutMappa.trimmed(), QDir(other).absolutePath());
    EXPECT_EQ(saved.AutoPrint, 1);
    EXPECT_EQ(saved.NyomtatoIndex, 2);
    EXPECT_EQ(saved.TertiPosta.trimmed(), "Győr 1");
    EXPECT_TRUE(window->timer()->isActive());
}

// A folder path longer than its 255-character field is refused, never cut: nothing is stored.
TEST_F(AutoImportDialog, AWatchedPathLongerThanItsFieldIsRefusedAndNothingStored)
{
    watch(FlagNo, 0);
    const QByteArray before = bytes(QStringLiteral("Set.dat"));
    openDialog();
    box("chkAutBeolvas")->click();
    const QString tooLong = QStringLiteral("/") + QString(299, u'ő');
    path()->setText(tooLong);

    press("cmdMent");

    EXPECT_EQ(bytes(QStringLiteral("Set.dat")), before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "A figyelt mappa útvonala túl hosszú: legfeljebb 255 karakter lehet."
                                          "\r\n\r\nA beállítások nem lettek elmentve.");
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(window->timer()->isActive());  // the dialog is still open

    const QString longest = QStringLiteral("/") + QString(254, u'ő');
    path()->setText(longest);
    press("cmdMent");
    EXPECT_EQ(readSettings<Beallitas>().AutMappa.text(), longest);
    EXPECT_EQ(readSettings<Beallitas>().AutBeolvas, 0);  // the switch clicked off above
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// A Set.dat that cannot be read (a folder in its place) or written (a full disk): nothing is stored, the
// failure is told naming the file, and the dialog stays open for another try.
TEST_F(AutoImportDialog, ASaveThatFailsIsToldAndTheDialogStaysOpen)
{
    const QString settingsFile = folder.file(QStringLiteral("Set.dat"));
    const struct {
        const char* failure;
        std::function<void()> make;
    } cases[] = {
        {"read", [&] { ASSERT_TRUE(QFile::remove(settingsFile) && QDir().mkdir(settingsFile)); }},
        {"written", [&] { ASSERT_TRUE(QFile::remove(settingsFile) && QFile::link(QStringLiteral("/dev/full"), settingsFile)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        watch(FlagNo, 0);
        openDialog();
        dialogs.clearCalls();
        c.make();
        box("chkAutBeolvas")->click();

        press("cmdMent");

        ASSERT_EQ(dialogs.messages().size(), 1);
        const MessageCall& told = dialogs.messages()[0];
        EXPECT_EQ(told.icon, MsgIcon::Critical);
        EXPECT_TRUE(told.text.contains(settingsFile)) << told.text.toStdString();
        EXPECT_TRUE(told.text.startsWith("A beállítások nem lettek elmentve.\r\n\r\n")) << told.text.toStdString();
        EXPECT_FALSE(window->timer()->isActive());  // still open
        EXPECT_EQ(kozos().Beall.AutBeolvas, 1);     // what was stored, not what was not
        if (QFileInfo(settingsFile).isDir())
            QDir().rmdir(settingsFile);
        else
            QFile::remove(settingsFile);
    }
}

TEST_F(AutoImportDialog, CancellingKeepsTheSettingsAndStartsTheTimer)
{
    watch(FlagNo, 0);
    const QByteArray before = bytes(QStringLiteral("Set.dat"));
    openDialog();
    box("chkAutBeolvas")->click();
    press("Command1");
    EXPECT_EQ(bytes(QStringLiteral("Set.dat")), before);
    EXPECT_TRUE(window->timer()->isActive());
}

// The menu item shows the dialog modally; the timer is off while it is open.
TEST_F(AutoImportDialog, TheMenuOpensTheDialogWithTheTimerOff)
{
    openWindow();
    bool timerWasOff = false;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        shown = modal->objectName();
        timerWasOff = !window->timer()->isActive();
        modal->close();
    });
    window->menuItem(QStringLiteral("mnuAutoBeolvasas"))->trigger();
    EXPECT_EQ(shown, "frmAutBeolvas");
    EXPECT_TRUE(timerWasOff);
    EXPECT_TRUE(window->timer()->isActive());
}

}  // namespace
