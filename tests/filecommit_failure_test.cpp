// Failures of the file commit that are not a kill: renames, syncs and writes that fail, a full disk,
// journals that cannot be trusted, and the order in which the commit makes its work last.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cerrno>
#include <functional>
#include <utility>
#include <vector>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filereplacement.h"
#include "common/recordfile.h"
#include "common/systemcalls.h"
#include "database/csvexport.h"
#include "database/csvimport.h"
#include "database/payerdatabase.h"
#include "database/textlists.h"
#include "disk_support.h"
#include "mainwindow_support.h"
#include "payerfolder_support.h"
#include "testsupport.h"

using namespace lorvanta;
using test::Folder;
using test::Kozl;
using test::Nevek;
using test::payer;
using test::startingEntries;
using test::Texts;

namespace {

using Call = std::pair<FileCall, QString>;

// The file calls of the commit go through this hook while it lives.
class FileCalls {
public:
    // The hook is one setting for the whole process, so two of these objects don't nest: a second
    // one replaces the first one's hook, and whichever is destroyed first leaves no hook at all.
    // Keep one alive at a time, in a block that ends where the calls should work again.
    explicit FileCalls(std::function<int(FileCall, const QString&)> hook) { setFileCallHook(std::move(hook)); }
    ~FileCalls() { setFileCallHook({}); }
    // A copy would clear the hook in its own destructor while the first object still counts on it.
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;
};

// Every call of this kind on this file fails with `error`; `times` limits how often (-1: always).
std::function<int(FileCall, const QString&)> failing(FileCall call, QString file, int error, int times = -1)
{
    // The hook answers 0 to let a call go on and an errno value to make it fail. Files are matched
    // by bare name, so a file in a link target's folder matches just as one in the program folder
    // does. `left` is state inside the closure, which is why the lambda is mutable. With times = 1
    // the first match returns the error and brings `left` to 0, and the second match gets 0.
    return [=, left = times](FileCall made, const QString& path) mutable {
        if (made != call || QFileInfo(path).fileName() != file || left == 0)
            return 0;
        // Starting at -1 this goes on to -2, -3 and so on, moving away from the 0 that would end
        // the failures.
        --left;
        return error;
    };
}

// What deleting payer 2 of the three leaves.
std::pair<QByteArray, QByteArray> afterDeletingPayer2()
{
    // The delete runs in a folder of its own that is gone on return. Callers therefore ask for
    // these bytes before they make their own Folder. The pair is nevek1.dat first, kozl3sor.dat
    // second.
    Folder f;
    deletePayer(2);
    return {f.bytes(Nevek), f.bytes(Kozl)};
}

const QString Journal = QStringLiteral(".lorvanta-commit");

// Turns an AppError into "number: text" and gives an empty string when the action ends without
// one, so a `contains` check on the result also fails if nothing was thrown. Exceptions of other
// types pass through and fail the test.
QString description(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return QStringLiteral("%1: %2").arg(error.number()).arg(error.description());
    }
    return {};
}

}  // namespace

// --- Renames that fail -------------------------------------------------------------------------------

TEST(FileCommitFailure, ARenameThatFailsOnceIsRetriedAndTheRewriteFinishes)
{
    const auto after = afterDeletingPayer2();
    Folder f;
    {
        // The limit of 1 fails the first rename of nevek1.dat and lets the second attempt through.
        // By then kozl3sor.dat is already in place, so giving up at the first error would leave
        // the two files out of step.
        FileCalls calls(failing(FileCall::Rename, Nevek, EIO, 1));
        deletePayer(2);
    }
    EXPECT_FALSE(interruptedReplacementPending());
    EXPECT_EQ(f.bytes(Nevek), after.first);
    EXPECT_EQ(f.bytes(Kozl), after.second);
    EXPECT_EQ(f.entries(), startingEntries);
}

// kozl3sor.dat is in place, nevek1.dat is not: nothing reads or writes either file until the next
// start, which finishes the rewrite.
TEST(FileCommitFailure, ARenameThatKeepsFailingLeavesThePayerFilesUntouchedUntilTheNextStart)
{
    const auto after = afterDeletingPayer2();
    Folder f;
    const QByteArray oldNevek = f.bytes(Nevek);
    {
        // Without a limit the retries fail as well, so the delete ends with kozl3sor.dat new and
        // nevek1.dat old. The block ends before the checks below, so the refusals that follow come
        // from the unfinished commit and not from a hook that is still set.
        FileCalls calls(failing(FileCall::Rename, Nevek, EIO));
        const QString failure = description([] { deletePayer(2); });
        EXPECT_TRUE(failure.contains(QStringLiteral("nevek1.dat"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("következő indításkor"))) << failure.toStdString();
    }
    // An assertion that ends the test, because with nothing pending the operations below would run
    // and change the files.
    ASSERT_TRUE(interruptedReplacementPending());
    EXPECT_EQ(f.bytes(Kozl), after.second);
    EXPECT_EQ(f.bytes(Nevek), oldNevek);

    // Reads are listed as well as writes: with payer 2 gone from one file but not from the other,
    // record 2 of the two files no longer belongs to the same payer. Removing a text is refused
    // too, although the text list is in step, while plainly reading that list is allowed further
    // down.
    const struct {
        const char* what;
        std::function<void()> run;
    } refused[] = {
        {"reading a payer", [] { readPayer(1); }},
        {"adding a payer", [] { appendPayer(); }},
        {"saving a payer", [] { rewritePayer(1); }},
        {"deleting a payer", [] { deletePayer(1); }},
        {"the payer list", [] { readAllNevek(); }},
        {"the amounts", [] { readRecord<NevekRekord>(Nevek, 1); }},
        {"a notice line", [] { readRecord<Kozl3sorRekord>(Kozl, 1); }},
        {"importing", [] { writeImportedPayers({payer(QStringLiteral("Dezső"))}, false); }},
        {"replacing from CSV", [] { writeImportedPayers({payer(QStringLiteral("Dezső"))}, true); }},
        {"deleting the database", [] { emptyPayerDatabase(); }},
        {"exporting", [&f] { exportCsvFile(f.file(QStringLiteral("ki.csv"))); }},
        {"removing a text", [] { textlists::removeText(Texts, 1); }},
    };
    // Taken after the failed delete, so that whatever the unfinished commit left in the folder
    // counts as the starting state. A refused operation must not clear that away, as the next
    // start needs it, nor leave something new such as ki.csv.
    const QStringList entries = f.entries();
    const QByteArray texts = f.bytes(Texts);
    for (const auto& operation : refused) {
        const QString failure = description(operation.run);
        // Both parts are required: that a change was left half done, and that the next start will
        // finish it.
        EXPECT_TRUE(failure.contains(QStringLiteral("félbemaradt"))
                    && failure.contains(QStringLiteral("következő indításkor")))
            << operation.what << ": " << failure.toStdString();
        EXPECT_EQ(f.bytes(Kozl), after.second) << operation.what;
        EXPECT_EQ(f.bytes(Nevek), oldNevek) << operation.what;
        EXPECT_EQ(f.bytes(Texts), texts) << operation.what;
        EXPECT_EQ(f.entries(), entries) << operation.what;
    }
    // Files that are not out of step still serve.
    EXPECT_NO_THROW(readAllRecords<SzovegRekord>(Texts));

    // No hook is set any more, so the rename that kept failing now succeeds. The result has to
    // equal an undisturbed delete byte for byte, with no extra entry left in the folder.
    recoverPayerFiles();  // the next start
    EXPECT_FALSE(interruptedReplacementPending());
    EXPECT_EQ(f.bytes(Nevek), after.first);
    EXPECT_EQ(f.bytes(Kozl), after.second);
    EXPECT_EQ(f.entries(), startingEntries);
}

TEST(FileCommitFailure, WhileARewriteIsUnfinishedTheWindowShowsNoPayerAndEveryMessageSaysSo)
{
    // The fixture comes first, then the Folder with the three payers, then the window, which has
    // to find those payers when it opens.
    test::OpenWindowFixture fixture;
    Folder f;
    fixture.openCleared();
    FrmLorvanta& window = fixture.w();
    ASSERT_EQ(fixture.list().count(), 3);
    // Payer 2 is selected by hand, in the window and in the shared state. The buttons are enabled
    // by hand too, since click() on a disabled button does nothing, and since the later check that
    // they are disabled would otherwise prove nothing.
    window.Rekordszam = 2;
    kozos().KijeloltRekord = 2;
    for (const char* button : {"cmdDel", "cmdModosit", "cmdOsszegek"})
        window.button(QString::fromLatin1(button))->setEnabled(true);
    const QByteArray oldNevek = f.bytes(Nevek);

    // This hook stays until the end of the test, so the import and the deletion of the database
    // below also run while nevek1.dat cannot be renamed.
    FileCalls calls(failing(FileCall::Rename, Nevek, EIO));
    fixture.dialogs.queueAnswer(MsgAnswer::Yes);
    window.button(QStringLiteral("cmdDel"))->click();
    // The first message is the question answered with Yes, the second the failure.
    ASSERT_EQ(fixture.dialogs.messages().size(), 2);
    EXPECT_TRUE(fixture.dialogs.messages()[1].text.contains(QStringLiteral("következő indításkor")))
        << fixture.dialogs.messages()[1].text.toStdString();
    // The list is emptied and the selection dropped, although two payers remain. A row kept on
    // screen would carry a record number that means different payers in the two files.
    EXPECT_EQ(fixture.list().count(), 0);
    EXPECT_EQ(window.Rekordszam, 0);
    EXPECT_EQ(kozos().KijeloltRekord, 0);
    for (const char* button : {"cmdDel", "cmdModosit", "cmdOsszegek"})
        EXPECT_FALSE(window.button(QString::fromLatin1(button))->isEnabled()) << button;
    // Read after the failed delete, so this is the new kozl3sor.dat. The two refused operations
    // below must keep it, just as they keep the old nevek1.dat.
    const QByteArray kozl = f.bytes(Kozl);

    // A menu import is refused and says why, not that nothing changed.
    test::writeFile(f.file(QStringLiteral("be.csv")), "Dezső;;;Pécs;7621;Fő utca 1.;500\r\n");
    // Forgets the messages so far, so the count below covers the import alone. One message means
    // that the refusal is all the user is shown.
    fixture.clearCalls();
    fixture.dialogs.queueFile(f.file(QStringLiteral("be.csv")));
    window.mnuAdatCsvbol_Click();
    ASSERT_EQ(fixture.dialogs.messages().size(), 1);
    const QString told = fixture.dialogs.messages()[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Az importálás nem fejeződött be."))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("nem változott"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("következő indításkor"))) << told.toStdString();

    // Deleting the database too.
    fixture.clearCalls();
    fixture.dialogs.queueAnswer(MsgAnswer::Yes);
    window.mnuAdatbazisTorles_Click();
    // Here the question is still asked first, so the refusal is the second message.
    ASSERT_EQ(fixture.dialogs.messages().size(), 2);
    EXPECT_TRUE(fixture.dialogs.messages()[1].text.contains(QStringLiteral("következő indításkor")));

    EXPECT_EQ(fixture.list().count(), 0);
    EXPECT_EQ(f.bytes(Nevek), oldNevek);
    EXPECT_EQ(f.bytes(Kozl), kozl);
}

// A start whose finishing fails keeps the files unread, says what to do, and the next start finishes.
// A start that may not write the folder (no permission, a read-only mount) says that someone who may
// must start the program: starting again as the same user would never finish it.
TEST(FileCommitFailure, AStartThatCannotFinishARewriteShowsNoPayerAndSaysWhatToDo)
{
    const auto after = afterDeletingPayer2();
    // Each error has advice that must appear and advice that must not. After EIO a new start may
    // well succeed, so the user is told to start again. After EACCES or EROFS the promise of
    // "következő indításkor" would be false for the same user, so that phrase is the forbidden
    // one.
    const struct {
        int error;
        const char* advice;
        const char* notSaid;
    } cases[] = {
        {EIO, "indítsa újra", "csak olyan felhasználó"},
        {EACCES, "csak olyan felhasználó fejezheti be, aki írhatja a program mappáját", "következő indításkor"},
        {EROFS, "írható meghajtón: ő indítsa el a programot", "következő indításkor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The fixture and the folder are made anew for each error, so each case begins with an
        // empty message list and an undamaged database.
        test::MainWindowFixture fixture;
        Folder f;
        const QByteArray oldNevek = f.bytes(Nevek);
        {
            FileCalls calls(failing(FileCall::Rename, Nevek, c.error));
            EXPECT_FALSE(description([] { deletePayer(2); }).isEmpty());
        }
        // The same rename has to fail a second time, now while the opening window tries to finish
        // the delete. The hook is set and cleared by plain calls here because the window must
        // outlive it, which a FileCalls object in a block would not allow.
        setFileCallHook(failing(FileCall::Rename, Nevek, c.error));
        const auto window = fixture.open();
        setFileCallHook({});
        EXPECT_EQ(window->listView(QStringLiteral("ListView1"))->count(), 0);
        ASSERT_EQ(fixture.dialogs.messages().size(), 1);
        const QString told = fixture.dialogs.messages()[0].text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("Az adatbázis félbeszakadt módosítását nem sikerült befejezni.")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("nevek1.dat")) && told.contains(QString::fromUtf8(c.advice)))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QString::fromUtf8(c.notSaid))) << told.toStdString();
        // The hook is already cleared at this point, so the wording has to come from what the
        // failed start kept, not from a fresh attempt.
        EXPECT_FALSE(unfinishedReplacementError().description().contains(QString::fromUtf8(c.notSaid)));
        EXPECT_EQ(f.bytes(Nevek), oldNevek);

        // Nothing fails any more, so this finishes the delete even where the earlier start was
        // told that it has no permission.
        recoverPayerFiles();
        EXPECT_EQ(f.bytes(Nevek), after.first);
        EXPECT_EQ(f.bytes(Kozl), after.second);
    }
}

// --- Syncs: the order that makes a commit survive a power cut -----------------------------------------

// The temporaries and the marked journal last before the first rename; the renames last (the folders
// synced, a link target's folder too) before the journal goes.
TEST(FileCommitFailure, TheFoldersAreSyncedBeforeTheRenamesAndAfterThemBeforeTheJournalGoes)
{
    for (const bool linked : {false, true}) {
        Folder f;
        // With links the real files, and with them the temporaries, lie in the target folder,
        // because a rename replaces a file in one step only within one file system. The journal
        // stays in the program folder, so two folders need a sync.
        const QString target = linked ? f.file(QStringLiteral("megosztott")) : f.path();
        if (linked) {
            ASSERT_TRUE(QDir(f.path()).mkdir(QStringLiteral("megosztott")));
            for (const QString& name : {Nevek, Kozl}) {
                // The file is moved first, since a link cannot be made under a name that is still
                // taken.
                ASSERT_TRUE(QFile::rename(f.file(name), QDir(target).filePath(name)));
                ASSERT_TRUE(QFile::link(QDir(target).filePath(name), f.file(name)));
            }
        }
        const QString journal = f.file(Journal);
        std::vector<Call> calls;
        // Runs parallel to `calls`: entry i tells whether the journal existed at the moment of
        // call i.
        std::vector<bool> journalThere;
        {
            FileCalls recording([&](FileCall call, const QString& path) {
                // Writes are left out, so the list compared below holds syncs and renames only.
                // Returning 0 for everything lets the commit run undisturbed while it is recorded.
                if (call != FileCall::Write) {
                    calls.emplace_back(call, path);
                    journalThere.push_back(QFileInfo::exists(journal));
                }
                return 0;
            });
            deletePayer(2);
        }
        const auto in = [](const QString& folder, const QString& name) { return QDir(folder).filePath(name); };
        // The contents of both temporaries are synced before the journal, whose mark tells a later
        // start to put them in place. If the mark lasted but the contents didn't, that start would
        // install damaged files. The folder sync then makes the new names last. In all, the plain
        // case has 7 calls and the linked one 9.
        std::vector<Call> expected = {
            {FileCall::SyncFile, in(target, QStringLiteral("xxkoz.dat"))},
            {FileCall::SyncFile, in(target, QStringLiteral("nevx.dat"))},
            {FileCall::SyncFile, journal},
            {FileCall::SyncFolder, f.path()},
        };
        if (linked)
            expected.emplace_back(FileCall::SyncFolder, target);
        // kozl3sor.dat goes first and nevek1.dat second. Other tests here rely on this order when
        // they fail the rename of nevek1.dat to get a half-finished commit.
        expected.emplace_back(FileCall::Rename, in(target, Kozl));
        expected.emplace_back(FileCall::Rename, in(target, Nevek));
        // If the journal's removal reached the disk before the renames did, a power cut could
        // bring back an old file with nothing left to say that the commit must be finished.
        expected.emplace_back(FileCall::SyncFolder, f.path());
        if (linked)
            expected.emplace_back(FileCall::SyncFolder, target);
        // Ends the test on a different length, because the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(calls.size(), expected.size()) << (linked ? "linked" : "plain");
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(int(calls[i].first), int(expected[i].first)) << i;
            EXPECT_EQ(calls[i].second, expected[i].second) << i;
            // This holds from the very first entry: the journal is already there when the first
            // temporary is synced, and still there when the last folder is.
            EXPECT_TRUE(journalThere[i]) << i << ": the journal went too early";
        }
        EXPECT_FALSE(QFileInfo::exists(journal));
    }
}

// A sync or a write that fails before the renames leaves the files as they were and nothing behind.
TEST(FileCommitFailure, AFailingSyncOrWriteBeforeTheRenamesChangesNothing)
{
    // An empty `file` stands for any path, used for the folder syncs, whose path is the folder
    // itself. The same EIO gives different numbers: DeviceIo for a temporary or the folder,
    // PathFileAccess for marking the journal and for a rename. The last case fails the first
    // rename, when no file has been replaced yet, so the whole commit can still be undone.
    const struct {
        const char* what;
        FileCall call;
        QString file;
        int error;
        int number;
    } cases[] = {
        {"writing a temporary", FileCall::Write, QStringLiteral("xxkoz.dat"), EIO, ErrorNumber::DeviceIo},
        {"syncing a temporary", FileCall::SyncFile, QStringLiteral("nevx.dat"), EIO, ErrorNumber::DeviceIo},
        {"marking the journal", FileCall::SyncFile, Journal, EIO, ErrorNumber::PathFileAccess},
        {"syncing the folder", FileCall::SyncFolder, QString(), EIO, ErrorNumber::DeviceIo},
        {"syncing the folder, disk full", FileCall::SyncFolder, QString(), ENOSPC, ErrorNumber::DiskFull},
        {"syncing the folder, read-only", FileCall::SyncFolder, QString(), EROFS, ErrorNumber::PermissionDenied},
        {"renaming the first file", FileCall::Rename, Kozl, EIO, ErrorNumber::PathFileAccess},
    };
    for (const auto& c : cases) {
        Folder f;
        const QByteArray nevek = f.bytes(Nevek);
        const QByteArray kozl = f.bytes(Kozl);
        // The hook stays set during the checks and fails every matching call, so the cleanup has
        // to succeed while the fault lasts. `c` is captured by reference, which holds because the
        // hook ends with the loop body.
        FileCalls calls([&](FileCall call, const QString& path) {
            const QString name = QFileInfo(path).fileName();
            return call == c.call && (name == c.file || c.file.isEmpty()) ? c.error : 0;
        });
        try {
            deletePayer(2);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), c.number) << c.what;
            test::expectNamesTheFile(error.description(), {Nevek, Kozl}, c.what);
        }
        EXPECT_FALSE(interruptedReplacementPending()) << c.what;
        EXPECT_EQ(f.bytes(Nevek), nevek) << c.what;
        EXPECT_EQ(f.bytes(Kozl), kozl) << c.what;
        EXPECT_EQ(f.entries(), startingEntries) << c.what;
    }
}

// A file system without folder sync (EINVAL, ENOTSUP from the folder's fsync, before and after the
// renames) is no failure: the delete goes through as on any disk.
TEST(FileCommitFailure, AFolderThatHasNoSyncDoesNotStopTheCommit)
{
    QByteArray deletedNevek;
    QByteArray deletedKozl;
    {
        Folder f;
        deletePayer(2);
        deletedNevek = f.bytes(Nevek);
        deletedKozl = f.bytes(Kozl);
    }
    for (const int error : {EINVAL, ENOTSUP}) {
        SCOPED_TRACE(error);
        Folder f;
        // Each folder sync gets the error, both the one before the renames and the one after them.
        // Taking the later one for a failure would leave the journal behind, which the last check
        // of the loop rules out.
        FileCalls calls([&](FileCall call, const QString&) { return call == FileCall::SyncFolder ? error : 0; });
        EXPECT_NO_THROW(deletePayer(2));
        EXPECT_EQ(f.bytes(Nevek), deletedNevek);
        EXPECT_EQ(f.bytes(Kozl), deletedKozl);
        EXPECT_FALSE(interruptedReplacementPending());
        EXPECT_FALSE(QFileInfo::exists(f.file(Journal)));
    }
}

// --- A full disk ---------------------------------------------------------------------------------------

TEST(FileCommitFailure, AFullDiskIsToldAsSuchWithTheFileAndLeavesNoJournal)
{
    // The file in the message is often not the one whose write failed. A journal or xxkoz.dat that
    // cannot be written is told as kozl3sor.dat, and nevx.dat as nevek1.dat or, when a text is
    // removed, as the text list. EDQUOT, an exhausted quota, has to be told as a full disk too.
    const struct {
        const char* what;
        FileCall call;
        QString file;  // whose call fails
        int error;
        QString named;  // the file the message names
        std::function<void()> run;
    } cases[] = {
        {"the journal", FileCall::Write, Journal, ENOSPC, Kozl, [] { deletePayer(2); }},
        {"a temporary", FileCall::Write, QStringLiteral("xxkoz.dat"), ENOSPC, Kozl, [] { deletePayer(2); }},
        {"a quota", FileCall::Write, QStringLiteral("nevx.dat"), EDQUOT, Nevek, [] { deletePayer(2); }},
        {"syncing", FileCall::SyncFile, QStringLiteral("nevx.dat"), ENOSPC, Nevek, [] { deletePayer(2); }},
        {"a new payer", FileCall::Write, Kozl, ENOSPC, Kozl, [] { appendPayer(); }},
        {"a text list", FileCall::Write, QStringLiteral("nevx.dat"), ENOSPC, Texts,
         [] { textlists::removeText(Texts, 1); }},
        {"the settings", FileCall::Write, QStringLiteral("Set.dat"), ENOSPC, QStringLiteral("Set.dat"),
         [] { writeSettings(Beallitas{}); }},
    };
    for (const auto& c : cases) {
        Folder f;
        const QByteArray nevek = f.bytes(Nevek);
        const QByteArray kozl = f.bytes(Kozl);
        const QByteArray texts = f.bytes(Texts);
        FileCalls calls(failing(c.call, c.file, c.error));
        try {
            c.run();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::DiskFull) << c.what;
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("A lemez megtelt.")))
                << c.what << ": " << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(c.named)) << c.what << ": " << error.description().toStdString();
        }
        EXPECT_EQ(f.bytes(Nevek), nevek) << c.what;
        // Only the old length is compared: adding a payer writes to kozl3sor.dat itself, so the
        // failed write may leave bytes after the old records, but must not alter those records.
        // nevek1.dat has to be the same in full, as the failure comes before it is touched.
        EXPECT_EQ(f.bytes(Kozl).left(kozl.size()), kozl) << c.what;
        EXPECT_EQ(f.bytes(Texts), texts) << c.what;
        EXPECT_FALSE(QFileInfo::exists(f.file(Journal))) << c.what << ": the journal stayed";
    }
}

// On a real full disk: a rewrite is refused as a full disk and leaves nothing behind; deleting the
// database still works, as it only makes files shorter.
TEST(FileCommitFailure, OnAFullDiskRewritesSaySoAndDeletingTheDatabaseWorks)
{
    test::TempProgramFolder outer;
    const QString disk = outer.file(QStringLiteral("kicsi"));
    // Declared after `outer`, whose folder holds the mount point, so it is destroyed before that
    // folder is.
    const test::MountedDisk small = test::MountedDisk::tmpfs(disk, "256k");
    REQUIRE_HERE(small.mounted() ? "" : "no tmpfs can be mounted here (needs root)");
    setProgramFolder(disk);
    QByteArray nevek;
    QByteArray kozl;
    for (int i = 0; i < 100; ++i) {
        const CsvPayer p = payer(QStringLiteral("Név %1").arg(i));
        nevek += encodeRecord(p.nevek);
        kozl += encodeRecord(p.kozl3sor);
    }
    test::writeFile(QDir(disk).filePath(Nevek), nevek);
    test::writeFile(QDir(disk).filePath(Kozl), kozl);
    small.fill();
    // Listed after the disk is filled, so that anything the filling put there counts as present
    // from the start.
    const QStringList entries = QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    try {
        deletePayer(2);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::DiskFull);
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("A lemez megtelt.")));
        test::expectNamesTheFile(error.description(), {Nevek, Kozl}, "deleting a payer");
    }
    EXPECT_EQ(test::fileBytes(QDir(disk).filePath(Nevek)), nevek);
    EXPECT_EQ(test::fileBytes(QDir(disk).filePath(Kozl)), kozl);
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);

    // Both files stay in the folder with a length of 0. The unchanged list of entries shows that
    // they were not removed and that nothing was added.
    emptyPayerDatabase();
    EXPECT_EQ(QFileInfo(QDir(disk).filePath(Nevek)).size(), 0);
    EXPECT_EQ(QFileInfo(QDir(disk).filePath(Kozl)).size(), 0);
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    // Leads the program folder away from the small disk before `small` and `outer` are destroyed.
    setProgramFolder(outer.path());
}

// --- Journals that cannot be trusted --------------------------------------------------------------------

namespace {

// Percent encoding keeps a blank or a line break inside a path from being taken for the separator
// or the end of the line. For example, "/a b/x" becomes "%2Fa%20b%2Fx", so the one plain blank in
// the line divides the temporary from the file it replaces.
QByteArray journalLine(const QString& temp, const QString& file)
{
    return temp.toUtf8().toPercentEncoding() + ' ' + file.toUtf8().toPercentEncoding() + '\n';
}

}  // namespace

TEST(FileCommitFailure, AJournalThatNamesAnythingElseIsSetAsideAndTheFilesStayAsTheyAre)
{
    const struct {
        const char* what;
        std::function<void(const Folder&)> plant;
    } planted[] = {
        {"a file outside the program folder",
         [](const Folder& f) {
             // The folder kint lies below the program folder, yet counts as outside it: a journal
             // may name files directly in the program folder, not in any subfolder like this one.
             test::writeFile(f.file(QStringLiteral("kint/uj")), "idegen");
             test::writeFile(f.file(QStringLiteral("kint/aldozat")), "eredeti");
             test::writeFile(f.file(Journal), journalLine(f.file(QStringLiteral("kint/uj")),
                                                          f.file(QStringLiteral("kint/aldozat")))
                                                  + "commit\n");
         }},
        {"a temporary of no whole records",
         [](const Folder& f) {
             // 300 bytes are one record of 271 and 29 bytes over, while the 135 bytes of the other
             // temporary are one whole record. A single bad temporary must stop the whole journal,
             // otherwise kozl3sor.dat would be replaced without nevek1.dat.
             test::writeFile(f.file(QStringLiteral("nevx.dat")), QByteArray(300, 'N'));
             test::writeFile(f.file(QStringLiteral("xxkoz.dat")), QByteArray(135, 'K'));
             test::writeFile(f.file(Journal), journalLine(f.file(QStringLiteral("xxkoz.dat")), f.file(Kozl))
                                                  + journalLine(f.file(QStringLiteral("nevx.dat")), f.file(Nevek))
                                                  + "commit\n");
         }},
        {"a temporary put beside the wrong file",
         [](const Folder& f) {
             // The pair of names alone gives nothing away, since nevx.dat is also the temporary
             // used when a text is removed from this list. Its contents have the size of one
             // nevek1.dat record.
             test::writeFile(f.file(QStringLiteral("nevx.dat")), QByteArray(271, 'N'));
             test::writeFile(f.file(Journal),
                             journalLine(f.file(QStringLiteral("nevx.dat")), f.file(Texts)) + "commit\n");
         }},
        {"an unmarked journal removing another file",
         [](const Folder& f) {
             // A journal without its last line "commit" is undone by removing the temporaries it
             // names. Followed blindly, this one would delete kint/fontos.
             test::writeFile(f.file(QStringLiteral("kint/fontos")), "megmarad");
             test::writeFile(f.file(Journal), journalLine(f.file(QStringLiteral("kint/fontos")), f.file(Nevek)));
         }},
        {"damaged lines", [](const Folder& f) { test::writeFile(f.file(Journal), "%%%\nvalami más\ncommit\n"); }},
        {"lines after the mark",
         [](const Folder& f) {
             // The mark comes first here and a pair follows it, so it does not confirm the lines
             // before it as a finished journal's mark does.
             test::writeFile(f.file(Journal), "commit\n" + journalLine(f.file(QStringLiteral("nevx.dat")), f.file(Nevek)));
         }},
        {"a folder for a journal", [](const Folder& f) { QDir(f.path()).mkdir(Journal); }},
    };
    for (const auto& c : planted) {
        test::MainWindowFixture fixture;
        Folder f;
        // Made before planting, because some cases write into it. In the others it stays empty but
        // is still compared.
        QDir(f.path()).mkdir(QStringLiteral("kint"));
        c.plant(f);
        const QStringList entries = f.entries();
        const QStringList outside = f.entries(QStringLiteral("kint"));
        // Holds the contents in the order of `entries`, so index i means the same file in both.
        // What is stored for folders is not compared later.
        std::vector<QByteArray> before;
        for (const QString& name : entries)
            before.push_back(f.bytes(name));
        std::vector<QByteArray> outsideBefore;
        for (const QString& name : outside)
            outsideBefore.push_back(f.bytes(QStringLiteral("kint/") + name));

        const auto window = fixture.open();
        ASSERT_EQ(fixture.dialogs.messages().size(), 1) << c.what;
        const QString told = fixture.dialogs.messages()[0].text;
        EXPECT_TRUE(told.contains(QStringLiteral("nem hajtotta végre")) && told.contains(QStringLiteral("félretette"))
                    && told.contains(QStringLiteral("Ellenőrizze a címzettek listáját")))
            << c.what << ": " << told.toStdString();

        // The journal under its new name, every file as it was, also outside.
        const QString setAside = f.file(QStringLiteral(".lorvanta-commit.felretett"));
        EXPECT_TRUE(told.contains(setAside)) << c.what;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i] == Journal) {
                EXPECT_FALSE(QFileInfo::exists(f.file(Journal))) << c.what;
                EXPECT_TRUE(QFileInfo::exists(setAside)) << c.what;
                // In the last case the journal is a folder. It is renamed like a file, but has no
                // bytes to compare.
                if (!QFileInfo(setAside).isDir()) {
                    EXPECT_EQ(test::fileBytes(setAside), before[size_t(i)]) << c.what;
                }
            } else if (!QFileInfo(f.file(entries[i])).isDir()) {
                EXPECT_EQ(f.bytes(entries[i]), before[size_t(i)]) << c.what << ", " << entries[i].toStdString();
            }
        }
        EXPECT_EQ(f.entries(QStringLiteral("kint")), outside) << c.what;
        for (int i = 0; i < outside.size(); ++i)
            EXPECT_EQ(f.bytes(QStringLiteral("kint/") + outside[i]), outsideBefore[size_t(i)]) << c.what;
        // A refused journal doesn't hide the payers, unlike an unfinished rewrite: the files were
        // not touched, so the list can be shown for the user to check.
        EXPECT_EQ(window->listView(QStringLiteral("ListView1"))->count(), 3) << c.what;

        // Nothing blocks the rewrites that follow.
        EXPECT_NO_THROW(deletePayer(1)) << c.what;
    }
}

// --- The start-up with no readable payer file ----------------------------------------------------------

TEST(FileCommitFailure, AFolderInPlaceOfThePayerFileIsToldAtStartUp)
{
    test::MainWindowFixture fixture;
    Folder f;
    // The file has to go first, as a folder cannot be made under a name in use. The name then
    // exists but cannot be read as a file, which must not pass for an empty database.
    ASSERT_TRUE(QFile::remove(f.file(Nevek)));
    ASSERT_TRUE(QDir(f.path()).mkdir(Nevek));
    const auto window = fixture.open();
    EXPECT_EQ(window->listView(QStringLiteral("ListView1"))->count(), 0);
    ASSERT_EQ(fixture.dialogs.messages().size(), 1);
    const MessageCall& told = fixture.dialogs.messages()[0];
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("A címzettek listáját nem sikerült beolvasni.")))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("mappa")) && told.text.contains(f.file(Nevek)))
        << told.text.toStdString();
    EXPECT_EQ(told.icon, MsgIcon::Critical);
}
