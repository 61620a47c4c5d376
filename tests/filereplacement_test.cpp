/*
 * Runs the program's whole-file rewrites under kills, moved or read-only folders, links and
 * refused permissions, and compares the files byte for byte with an undisturbed run. A kill is
 * played by a forked child that exits at a chosen step of the commit; the parent then looks at
 * what is left and calls the recovery, as the next start would. The expected bytes come from
 * running the same rewrite in a separate folder, which has to happen before the test makes its
 * own. The program folder and the step hook are shared by the whole process, so a test that
 * changes them puts them back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filereplacement.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "database/csvexport.h"
#include "database/csvimport.h"
#include "database/payerdatabase.h"
#include "database/textlists.h"
#include "disk_support.h"
#include "mainwindow_support.h"
#include "payerfolder_support.h"
#include "testsupport.h"

using namespace lorvanta;
using lorvanta::test::fileBytes;
using lorvanta::test::writeFile;

namespace {

using test::Folder;
using test::payer;
using test::Nevek;
using test::Kozl;
using test::Texts;
using test::Export;
using test::startingEntries;

// The whole-file rewrites of the program and the files each one replaces.
struct Rewrite {
    const char* what;
    // The order matters to callers: filesIn returns the contents in this order, so for the payer
    // rewrites index 0 is nevek1.dat and index 1 is kozl3sor.dat.
    QStringList files;
    // Only the export uses the folder it is given. The other rewrites take no path and work in the
    // current program folder.
    std::function<void(const Folder&)> run;
};

// Several tests take front() as the deletion of payer 2, so that entry must stay first. The list
// is built at the first call, when the file names it copies have been set up whatever the order of
// static initialisation.
const std::vector<Rewrite>& rewrites()
{
    static const std::vector<Rewrite> all = {
        {"deleting a payer", {Nevek, Kozl}, [](const Folder&) { deletePayer(2); }},
        {"replacing the database from CSV", {Nevek, Kozl},
         [](const Folder&) {
             writeImportedPayers({payer(QStringLiteral("Dezső")), payer(QStringLiteral("Edit"))}, true);
         }},
        {"appending CSV lines", {Nevek, Kozl},
         [](const Folder&) { writeImportedPayers({payer(QStringLiteral("Dezső"))}, false); }},
        {"deleting the database", {Nevek, Kozl}, [](const Folder&) { emptyPayerDatabase(); }},
        {"exporting", {Export}, [](const Folder& f) { exportCsvFile(f.file(Export)); }},
        {"removing a text", {Texts}, [](const Folder&) { textlists::removeText(Texts, 1); }},
    };
    return all;
}

// The bytes of the files a rewrite replaces, as they stand in `folder`.
QList<QByteArray> filesIn(const QString& folder, const Rewrite& rewrite)
{
    QList<QByteArray> out;
    for (const QString& name : rewrite.files)
        out.append(fileBytes(QDir(folder).filePath(name)));
    return out;
}

// The files a rewrite leaves when nothing interrupts it.
QList<QByteArray> rewritten(const Rewrite& rewrite)
{
    Folder f;
    rewrite.run(f);
    return filesIn(f.path(), rewrite);
}

// Runs the action in a child process that dies at the step, as a kill -9 leaves it: no destructor
// runs, nothing is cleaned up.
void killedAt(ReplacementStep step, int file, const std::function<void()>& action)
{
    // The child gets a copy of the process, including the current program folder, so the action
    // works on the same files on disk as the parent. The hook is set in the child alone and the
    // parent stays without one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit status: 0 from inside the hook, 1 if the action ended
        // or threw before the step was reached. ::_exit skips the exit handlers and static
        // destructors that the child shares with the parent.
        setReplacementStepHook([=](ReplacementStep reached, int renamed) {
            if (reached == step && renamed == file)
                ::_exit(0);
        });
        // No exception may leave the child, or it would climb into the test framework and the
        // child would go on running tests beside the parent.
        try {
            action();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's checks
    // still run and may fail as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the step was never reached";
}

mode_t modeOf(const QString& path)
{
    // lstat looks at the entry itself and does not follow a link. The mask then drops the file
    // type and keeps the permission bits.
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// The folder cannot be written while this lives; its files can. An administrator, whose rights would
// ignore the folder's permissions, works as nobody meanwhile, the files then being nobody's.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& path) : m_path(path)
    {
        // The order counts: the folder's mode and the owners of the files are changed while the
        // process still has root's rights, and those are given up last. Without root the mode
        // alone is enough, as the constructor then returns early.
        setMode(m_path, 0555);
        if (::geteuid() != 0)
            return;
        chownEntries(Nobody);
        // Only the effective user changes. The real user stays root, which is what lets the
        // destructor take the rights back.
        m_wasRoot = ::seteuid(Nobody) == 0;
    }
    ~UnwritableFolder()
    {
        // Root's rights come back first, since returning the files and changing the mode of a
        // folder that nobody doesn't own both need them.
        if (m_wasRoot) {
            EXPECT_EQ(::seteuid(0), 0);
            chownEntries(0);
        }
        // The folder must be writable again before its contents can be removed.
        setMode(m_path, 0700);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    static constexpr uid_t Nobody = 65534;

    void chownEntries(uid_t owner) const
    {
        // Subfolders are left out, and so is the folder itself: it remains with its owner, so that
        // nobody cannot simply make it writable again. The group id -1 leaves the group as it is.
        for (const QFileInfo& entry : QDir(m_path).entryInfoList(QDir::Files | QDir::Hidden))
            EXPECT_EQ(::chown(QFile::encodeName(entry.filePath()).constData(), owner, gid_t(-1)), 0);
    }

    QString m_path;
    bool m_wasRoot = false;
};

}  // namespace

// Both payer files hold their old records or both their new ones, whichever step a kill stops;
// the next start puts them in step and leaves no temporary file.
TEST(FileReplacement, AKillAtAnyStepOfAPayerRewriteLeavesBothFilesInStep)
{
    // The mark decides. A kill at Opened, Written or Synced is undone by the next start, and one
    // at Marked or later is finished. For Renamed the number tells which rename was just done: 0
    // is kozl3sor.dat, 1 is nevek1.dat.
    const struct {
        ReplacementStep step;
        int file;
        bool replaced;  // after the next start
    } steps[] = {
        {ReplacementStep::Opened, 0, false},  {ReplacementStep::Written, 0, false},
        {ReplacementStep::Synced, 0, false},  {ReplacementStep::Marked, 0, true},
        {ReplacementStep::Renamed, 0, true},  {ReplacementStep::Renamed, 1, true},
        {ReplacementStep::Finished, 0, true},
    };
    for (const Rewrite& rewrite : rewrites()) {
        // Leaves the export and the removal of a text out, as each of them replaces a single file
        // and has nothing to keep in step.
        if (rewrite.files != QStringList{Nevek, Kozl})
            continue;
        const QList<QByteArray> after = rewritten(rewrite);
        for (const auto& s : steps) {
            Folder f;
            const QList<QByteArray> before = {f.bytes(Nevek), f.bytes(Kozl)};
            killedAt(s.step, s.file, [&] { rewrite.run(f); });
            const auto where = [&] {
                return ::testing::Message() << rewrite.what << ", step " << int(s.step) << "/" << s.file;
            };

            // Before the start: each file whole, old or new; out of step only once the commit is marked.
            const bool nevekNew = f.bytes(Nevek) == after[0];
            const bool kozlNew = f.bytes(Kozl) == after[1];
            EXPECT_TRUE(nevekNew || f.bytes(Nevek) == before[0]) << where();
            EXPECT_TRUE(kozlNew || f.bytes(Kozl) == before[1]) << where();
            // At Renamed 0, for example, kozl3sor.dat is new and nevek1.dat still old. That is
            // allowed because the commit is marked, so the next start can finish it. The same
            // state before the mark would be beyond repair.
            if (nevekNew != kozlNew) {
                EXPECT_TRUE(s.replaced) << where();
            }

            recoverPayerFiles();
            EXPECT_EQ(f.bytes(Nevek), s.replaced ? after[0] : before[0]) << where();
            EXPECT_EQ(f.bytes(Kozl), s.replaced ? after[1] : before[1]) << where();
            EXPECT_EQ(f.entries(), startingEntries) << where() << ": no temporary or journal left";
        }
    }
}

TEST(FileReplacement, NoTemporaryOutlivesTheNextStart)
{
    for (const Rewrite& rewrite : rewrites()) {
        Folder f;
        killedAt(ReplacementStep::Written, 0, [&] { rewrite.run(f); });
        // Makes sure that the kill did leave something, otherwise the comparison after the
        // recovery would prove nothing.
        ASSERT_GT(f.entries().size(), startingEntries.size()) << rewrite.what << ": the kill left temporaries";
        recoverPayerFiles();
        EXPECT_EQ(f.entries(), startingEntries) << rewrite.what;
    }

    // Left by an earlier run that kept no journal.
    Folder f;
    // Both files hold ten whole records and could pass for finished temporaries. With no journal
    // to say that they were to be put in place, they are removed.
    writeFile(f.file(QStringLiteral("nevx.dat")), QByteArray(271 * 10, 'N'));
    writeFile(f.file(QStringLiteral("xxkoz.dat")), QByteArray(135 * 10, 'K'));
    recoverPayerFiles();
    EXPECT_EQ(f.entries(), startingEntries);
}

TEST(FileReplacement, StartingTheMainWindowFinishesAnInterruptedDeletion)
{
    test::MainWindowFixture fixture;
    Folder f;  // the fixture's folder is replaced by this one
    killedAt(ReplacementStep::Renamed, 0, [] { deletePayer(1); });
    // Confirms the starting point: kozl3sor.dat has lost a record and nevek1.dat has not, so the
    // numbers of records differ, 2 against 3.
    ASSERT_NE(f.bytes(Kozl).size() / Kozl3sorRekord::Length, f.bytes(Nevek).size() / NevekRekord::Length);

    const auto window = fixture.open();
    const ListView& list = *window->listView(QStringLiteral("ListView1"));
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names.append(list.text(row, 0).trimmed());
    // Sorted so that the check does not depend on the order of the rows.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Béla"), QStringLiteral("Csaba")}));
    EXPECT_EQ(f.bytes(Kozl), encodeRecord(payer(QStringLiteral("Béla")).kozl3sor)
                                 + encodeRecord(payer(QStringLiteral("Csaba")).kozl3sor));
    // A rewrite finished at the start is not reported, only one that could not be finished.
    EXPECT_TRUE(fixture.dialogs.messages().isEmpty());
}

// A deletion killed after its first rename is finished by the next start wherever the folder is then
// reached: moved to another name, or mounted at another path (administrators only).
TEST(FileReplacement, AnInterruptedDeletionIsFinishedWhereverTheFolderIsReachedNext)
{
    const Rewrite& deletion = rewrites().front();
    const QList<QByteArray> expected = rewritten(deletion);
    // Looks at the folder through the path it is reached by now, then sets the program folder back
    // to f's own path for what follows.
    const auto check = [&](const Folder& f, const QString& reachedAt) {
        setProgramFolder(reachedAt);
        EXPECT_NO_THROW(recoverPayerFiles());
        EXPECT_EQ(filesIn(reachedAt, deletion), expected);
        EXPECT_EQ(QDir(reachedAt).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), startingEntries);
        setProgramFolder(f.path());
    };
    {
        SCOPED_TRACE("moved");
        Folder f;
        killedAt(ReplacementStep::Renamed, 0, [&] { deletion.run(f); });
        // After this rename the path used during the deletion no longer exists, so the recovery
        // has to find the temporary and the files in the folder where it finds the journal.
        const QString moved = f.path() + QStringLiteral("-athelyezve");
        ASSERT_TRUE(QDir().rename(f.path(), moved));
        check(f, moved);
        // Gives the folder its old name again, so that f finds it when it is destroyed.
        ASSERT_TRUE(QDir().rename(moved, f.path()));
    }
    {
        SCOPED_TRACE("mounted elsewhere");
        REQUIRE_HERE(::geteuid() == 0 ? "" : "a bind mount needs root");
        Folder f;
        killedAt(ReplacementStep::Renamed, 0, [&] { deletion.run(f); });
        // The mount below has to be detached before this object goes: QTemporaryDir removes its
        // contents when destroyed and would reach through the mount into f's files. Unlike after a
        // move, the old path stays valid here, and both lead to the same folder.
        QTemporaryDir elsewhere;
        ASSERT_EQ(::mount(QFile::encodeName(f.path()).constData(), QFile::encodeName(elsewhere.path()).constData(),
                          nullptr, MS_BIND, nullptr),
                  0);
        check(f, elsewhere.path());
        ::umount2(QFile::encodeName(elsewhere.path()).constData(), MNT_DETACH);
    }
}

// The payer folder on file systems of other kinds (administrators only): it takes the program's lock,
// and a deletion killed after its first rename is finished by the next start after the folder moved.
TEST(FileReplacement, OnExt4VfatAndTmpfsAnInterruptedDeletionIsFinishedAfterAMove)
{
    REQUIRE_HERE(::geteuid() == 0 ? "" : "mounting needs root");
    const Rewrite& deletion = rewrites().front();
    const QList<QByteArray> expected = rewritten(deletion);
    // vfat where the kernel has it (a machine's kernel, not a package, brings it).
    QStringList kinds = {QStringLiteral("ext4"), QStringLiteral("tmpfs")};
    // The kernel lists each file system it knows with a tab before the name. One whose module is
    // not loaded is missing from the list and is then left out of the test.
    if (QString::fromLatin1(test::fileBytes(QStringLiteral("/proc/filesystems"))).contains(QStringLiteral("\tvfat")))
        kinds.append(QStringLiteral("vfat"));
    for (const QString& kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        Folder f;  // its files are copied onto the disk
        const QString mountPoint = f.file(QStringLiteral("lemez"));
        const test::MountedDisk disk = kind == QLatin1String("tmpfs") ? test::MountedDisk::tmpfs(mountPoint, "4m")
                                                                      : test::MountedDisk::image(mountPoint, kind, 8);
        ASSERT_TRUE(disk.mounted());
        // A folder below the mount point is used because a mount point itself cannot be renamed,
        // and the move has to stay on the same disk.
        const QString folder = QDir(mountPoint).filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& name : startingEntries)
            ASSERT_TRUE(QFile::copy(f.file(name), QDir(folder).filePath(name)));
        setProgramFolder(folder);
        EXPECT_EQ(lockProgramFolder(), FolderLock::Held);

        killedAt(ReplacementStep::Renamed, 0, [&] { deletion.run(f); });
        const QString moved = folder + QStringLiteral("-athelyezve");
        ASSERT_TRUE(QDir().rename(folder, moved));
        setProgramFolder(moved);
        EXPECT_NO_THROW(recoverPayerFiles());
        EXPECT_EQ(filesIn(moved, deletion), expected);
        // Leaves the mounted disk before it is destroyed at the end of the loop body.
        setProgramFolder(f.path());
    }
}

// A start on a read-only mount of a folder with an interrupted rewrite changes nothing and says that
// someone who may write the folder must start the program; such a start finishes it.
TEST(FileReplacement, AnInterruptedDeletionSeenThroughAReadOnlyMountIsLeftForAStartThatMayWrite)
{
    REQUIRE_HERE(::geteuid() == 0 ? "" : "mounting needs root");
    const Rewrite& deletion = rewrites().front();
    const QList<QByteArray> expected = rewritten(deletion);
    Folder f;
    killedAt(ReplacementStep::Renamed, 0, [&] { deletion.run(f); });
    // Taken after the kill and compared through the writable path, so it shows whether the start
    // on the read-only view changed anything in the half-finished folder.
    const QStringList before = test::folderState(f.path());

    QTemporaryDir elsewhere;
    {
        // The inner block ends the view before the recovery that may write begins.
        const test::MountedDisk view = test::MountedDisk::readOnlyView(f.path(), elsewhere.path());
        ASSERT_TRUE(view.mounted());
        setProgramFolder(view.path());
        try {
            recoverPayerFiles();
            ADD_FAILURE() << "a read-only folder was changed";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("csak olyan felhasználó fejezheti be")))
                << error.description().toStdString();
            // The next start by the same user would meet the same read-only mount, so the message
            // must not promise that it will finish the work.
            EXPECT_FALSE(error.description().contains(QStringLiteral("következő indításkor")));
        }
    }
    EXPECT_EQ(test::folderState(f.path()), before);

    setProgramFolder(f.path());
    EXPECT_NO_THROW(recoverPayerFiles());
    EXPECT_EQ(filesIn(f.path(), deletion), expected);
}

TEST(FileReplacement, AReadOnlyFileIsRefusedAndStaysAsItWas)
{
    for (const Rewrite& rewrite : rewrites()) {
        for (const QString& name : rewrite.files) {
            Folder f;
            // A rename needs rights to the folder, not to the file it replaces, so it would go
            // through over a read-only file. The refusal therefore has to come from a check of the
            // file itself, made before anything is replaced. Where two files are rewritten, each
            // is made read-only in turn, and the other one has to stay unchanged too.
            setMode(f.file(name), 0444);
            QList<QByteArray> before;
            for (const QString& file : startingEntries)
                before.append(f.bytes(file));
            try {
                rewrite.run(f);
                ADD_FAILURE() << rewrite.what << ", " << name.toStdString() << " read-only: no error";
            } catch (const AppError& error) {
                EXPECT_EQ(error.number(), ErrorNumber::PermissionDenied) << rewrite.what;
                EXPECT_TRUE(error.description().contains(name)) << error.description().toStdString();
            }
            for (int i = 0; i < startingEntries.size(); ++i)
                EXPECT_EQ(f.bytes(startingEntries[i]), before[i]) << rewrite.what << ", " << name.toStdString();
            EXPECT_EQ(modeOf(f.file(name)), mode_t(0444)) << rewrite.what;
            EXPECT_EQ(f.entries(), startingEntries) << rewrite.what;
        }
    }
}

TEST(FileReplacement, ARewriteKeepsTheFilesPermissions)
{
    for (const Rewrite& rewrite : rewrites()) {
        Folder f;
        // The rewritten file is a new one put in the old one's place, so without copying the mode
        // it would get the permissions that new files are given by default.
        for (const QString& name : rewrite.files)
            setMode(f.file(name), 0640);
        rewrite.run(f);
        for (const QString& name : rewrite.files)
            EXPECT_EQ(modeOf(f.file(name)), mode_t(0640)) << rewrite.what << ", " << name.toStdString();
    }
}

// The link stays a link and its target gets the new contents.
TEST(FileReplacement, ALinkedFileIsWrittenThroughTheLink)
{
    for (const Rewrite& rewrite : rewrites()) {
        const QList<QByteArray> after = rewritten(rewrite);
        Folder f;
        ASSERT_TRUE(QDir(f.path()).mkdir(QStringLiteral("megosztott")));
        for (const QString& name : rewrite.files) {
            const QString shared = f.file(QStringLiteral("megosztott/") + name);
            // The file is moved before the link takes its name, and the link holds the full path
            // of the target.
            ASSERT_TRUE(QFile::rename(f.file(name), shared));
            const QByteArray link = QFile::encodeName(f.file(name));
            ASSERT_EQ(::symlink(QFile::encodeName(shared).constData(), link.constData()), 0);
        }
        rewrite.run(f);
        for (int i = 0; i < rewrite.files.size(); ++i) {
            const QString name = rewrite.files[i];
            // A rename onto the link's own name would have put a plain file in its place and left
            // the shared file with its old contents.
            EXPECT_EQ(QFileInfo(f.file(name)).symLinkTarget(), f.file(QStringLiteral("megosztott/") + name))
                << rewrite.what;
            EXPECT_EQ(f.bytes(QStringLiteral("megosztott/") + name), after[i]) << rewrite.what;
        }
        QStringList shared = rewrite.files;
        // Sorted without regard to case, so that the names stand in the order in which the folder
        // is listed.
        shared.sort(Qt::CaseInsensitive);
        EXPECT_EQ(f.entries(QStringLiteral("megosztott")), shared) << rewrite.what;
        // The one entry more is the folder megosztott itself.
        EXPECT_EQ(f.entries().size(), startingEntries.size() + 1) << rewrite.what << ": no temporary left";
    }
}

// The program's own file that a whole-file rewrite replaces is a link to a file that does not exist: the rewrite fails
// with 75, naming the link and where it points; nothing is made there, nothing else changes, and the link stays.
TEST(FileReplacement, AFileThatLinksToNothingIsNeitherReplacedNorMadeThroughTheLink)
{
    for (const Rewrite& rewrite : rewrites()) {
        if (rewrite.files.contains(Export))  // the user's own file, named in a save dialog
            continue;
        SCOPED_TRACE(rewrite.what);
        Folder f;
        QTemporaryDir elsewhere;
        const QString missing = QDir(elsewhere.path()).filePath(QStringLiteral("nincs.dat"));
        // For the payer rewrites this is nevek1.dat, the second file to be renamed. The dead link
        // therefore has to be noticed before kozl3sor.dat is replaced, which the comparison of the
        // other files confirms.
        const QString linked = rewrite.files.constFirst();
        QHash<QString, QByteArray> before;
        for (const QString& name : startingEntries)
            before.insert(name, f.bytes(name));
        ASSERT_TRUE(QFile::remove(f.file(linked)));
        ASSERT_TRUE(QFile::link(missing, f.file(linked)));
        try {
            rewrite.run(f);
            ADD_FAILURE() << "rewritten";
        } catch (const AppError& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::PathFileAccess);
            EXPECT_EQ(failure.description(),
                      QStringLiteral("A fájl helyén egy nem létező fájlra mutató hivatkozás van (%1 → %2)")
                          .arg(f.file(linked), missing));
        }
        // Opening the link for writing would have created the missing file in this folder.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        EXPECT_TRUE(QFileInfo(f.file(linked)).isSymLink());
        EXPECT_EQ(f.entries(), startingEntries) << "no temporary or journal left";
        for (const QString& name : startingEntries) {
            // The link is skipped, since there is nothing behind it to read.
            if (name != linked) {
                EXPECT_EQ(f.bytes(name), before.value(name)) << name.toStdString();
            }
        }
    }
}

using test::expectNamesTheFile;

TEST(FileReplacement, AFolderThatCannotBeWrittenFailsNamingTheFile)
{
    for (const Rewrite& rewrite : rewrites()) {
        Folder f;
        QList<QByteArray> before;
        for (const QString& file : startingEntries)
            before.append(f.bytes(file));
        try {
            // Declared inside the try block, so its destructor has already given back the rights
            // and the folder's mode when the catch block runs. The files themselves could be
            // written here. What is refused is making new entries in the folder, which a temporary
            // and a rename both need.
            UnwritableFolder locked(f.path());
            rewrite.run(f);
            ADD_FAILURE() << rewrite.what << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::PermissionDenied) << rewrite.what;
            expectNamesTheFile(error.description(), rewrite.files, rewrite.what);
        }
        for (int i = 0; i < startingEntries.size(); ++i)
            EXPECT_EQ(f.bytes(startingEntries[i]), before[i]) << rewrite.what;
        EXPECT_EQ(f.entries(), startingEntries) << rewrite.what;
    }
}

TEST(FileReplacement, DeletingAPayerInAFolderThatCannotBeWrittenSaysSo)
{
    test::MainWindowFixture fixture;
    Folder f;
    const auto window = fixture.open();
    window->Rekordszam = 2;
    kozos().KijeloltRekord = 2;
    window->button(QStringLiteral("cmdDel"))->setEnabled(true);
    // Drops whatever was recorded while the window opened, so that the two messages counted below
    // are the question and the failure.
    fixture.dialogs.clearCalls();
    const QByteArray nevek = f.bytes(Nevek);
    const QByteArray kozl = f.bytes(Kozl);

    fixture.dialogs.queueAnswer(MsgAnswer::Yes);
    {
        // The block gives the rights back before the files are read and compared.
        UnwritableFolder locked(f.path());
        window->button(QStringLiteral("cmdDel"))->click();
    }

    ASSERT_EQ(fixture.dialogs.messages().size(), 2);
    const MessageCall& told = fixture.dialogs.messages()[1];
    EXPECT_EQ(told.title, QStringLiteral("Feladó törlése"));
    EXPECT_EQ(told.icon, MsgIcon::Critical);
    EXPECT_EQ(told.buttons, MsgButtons::Ok);
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("A feladó törlése nem sikerült.\r\n\r\nHozzáférés megtagadva")))
        << told.text.toStdString();
    expectNamesTheFile(told.text, {Nevek, Kozl}, "the message");
    EXPECT_EQ(f.bytes(Nevek), nevek);
    EXPECT_EQ(f.bytes(Kozl), kozl);
    // The three payers stay listed because the delete failed before any file was replaced. That
    // differs from a rewrite stopped between its renames, after which the list is emptied.
    EXPECT_EQ(window->listView(QStringLiteral("ListView1"))->count(), 3);
}

// Once kozl3sor.dat is in place nevek1.dat must follow: a rename that fails then is told and left to
// the next start, never undone halfway.
TEST(FileReplacement, ARenameThatFailsAfterTheFirstIsFinishedAtTheNextStart)
{
    const QList<QByteArray> after = rewritten(rewrites().front());
    Folder f;
    // The hook runs between the two renames and puts a folder where nevek1.dat was. A file cannot
    // be renamed over a folder, not even by root, so the second rename fails on every attempt.
    setReplacementStepHook([&](ReplacementStep step, int file) {
        if (step == ReplacementStep::Renamed && file == 0) {  // nevek1.dat becomes a folder meanwhile
            // The old file is only moved aside, as it has to be put back before the recovery.
            QFile::rename(f.file(Nevek), f.file(QStringLiteral("félre")));
            QDir(f.path()).mkdir(Nevek);
        }
    });
    try {
        deletePayer(2);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        expectNamesTheFile(error.description(), {Nevek}, "the error");
        EXPECT_TRUE(error.description().contains(QStringLiteral("következő indításkor")))
            << error.description().toStdString();
    }
    // The hook refers to f, so it must not outlive this test. Left in place, it could also swap
    // the file again during the recovery.
    setReplacementStepHook({});
    EXPECT_EQ(f.bytes(Kozl), after[1]);

    // Clears the obstacle and restores the old nevek1.dat, which is the state a kill after the
    // first rename leaves. The recovery then has only the second rename to do.
    QDir(f.path()).rmdir(Nevek);
    QFile::rename(f.file(QStringLiteral("félre")), f.file(Nevek));
    recoverPayerFiles();
    EXPECT_EQ(f.bytes(Nevek), after[0]);
    EXPECT_EQ(f.bytes(Kozl), after[1]);
    EXPECT_EQ(f.entries(), startingEntries);
}
