#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/programfolder.h"
#include "common/systemcalls.h"
#include "testsupport.h"

using namespace lorvanta;

// Another process holds the folder: this one is refused and changes nothing; once that process has
// ended the folder is free again.
TEST(ProgramFolderLock, ASecondProcessOnTheFolderIsRefusedUntilTheFirstEnds)
{
    test::TempProgramFolder folder;
    test::writeFile(folder.file(QStringLiteral("nevek1.dat")), QByteArray(271, 'N'));
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        char answer = lockProgramFolder() == FolderLock::Held ? 'y' : 'n';
        [[maybe_unused]] ssize_t io = ::write(locked[1], &answer, 1);
        io = ::read(release[0], &answer, 1);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(locked[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    const QStringList before = test::folderState(folder.path());

    EXPECT_EQ(lockProgramFolder(), FolderLock::HeldByAnother);
    EXPECT_EQ(test::folderState(folder.path()), before);

    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_EQ(lockProgramFolder(), FolderLock::Held);  // by this test process from now on
    for (const int fd : {locked[0], locked[1], release[0], release[1]})
        ::close(fd);
}

// Only a lock another process holds means "already running": a file system that takes no lock, or a
// lock file this user may only read on a network mount (EBADF), lets the program start.
TEST(ProgramFolderLock, OnlyALockHeldElsewhereKeepsTheProgramOut)
{
    const struct {
        const char* what;
        int error;
        FolderLock expected;
    } cases[] = {
        {"no lock service (NFS)", ENOLCK, FolderLock::NotLockable},
        {"locks not supported", EINVAL, FolderLock::NotLockable},
        {"no lock call", ENOSYS, FolderLock::NotLockable},
        {"operation not supported", EOPNOTSUPP, FolderLock::NotLockable},
        {"a read-only descriptor on NFS", EBADF, FolderLock::NotLockable},
        {"held by another program", EWOULDBLOCK, FolderLock::HeldByAnother},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempProgramFolder folder;
        setFileCallHook([&](FileCall call, const QString&) { return call == FileCall::Lock ? c.error : 0; });
        EXPECT_EQ(lockProgramFolder(), c.expected);
        setFileCallHook({});
    }
}

namespace {

// The lock result as a letter.
char letterOf(FolderLock lock)
{
    switch (lock) {
    case FolderLock::Held: return 'H';
    case FolderLock::HeldByAnother: return 'A';
    case FolderLock::NotLockable: return 'N';
    case FolderLock::LockFileNotOpenable: return 'O';
    case FolderLock::NotALockFile: return 'L';
    }
    return '?';
}

// The program started by another user (root's tests only): a process of that user that runs
// lockProgramFolder() and keeps what it got until the object goes.
class StartAsUser {
public:
    StartAsUser(uid_t uid, gid_t gid)
    {
        if (::pipe(m_result) != 0 || ::pipe(m_release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            char answer = '?';
            if (::setgid(gid) == 0 && ::setuid(uid) == 0)
                answer = letterOf(lockProgramFolder());
            [[maybe_unused]] ssize_t io = ::write(m_result[1], &answer, 1);
            io = ::read(m_release[0], &answer, 1);
            ::_exit(0);
        }
        if (::read(m_result[0], &m_answer, 1) != 1)
            m_answer = '?';
    }
    ~StartAsUser()
    {
        [[maybe_unused]] const ssize_t io = ::write(m_release[1], "x", 1);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
        for (const int fd : {m_result[0], m_result[1], m_release[0], m_release[1]})
            ::close(fd);
    }
    StartAsUser(const StartAsUser&) = delete;
    StartAsUser& operator=(const StartAsUser&) = delete;

    char answer() const { return m_answer; }

private:
    int m_result[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_child = -1;
    char m_answer = '?';
};

// Runs lockProgramFolder() as another user and ends; its lock result as a letter.
char lockAsUser(uid_t uid, gid_t gid) { return StartAsUser(uid, gid).answer(); }

mode_t modeOf(const QByteArray& path)
{
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

}  // namespace

// A lock file another user made, which this one may only read, still keeps a second program out and lets
// the first in; its owner's start opens it to every user.
TEST(ProgramFolderLock, ASecondUserStartsWhenNobodyRunsTheProgramAndIsRefusedWhileItRuns)
{
    const passwd* nobody = ::getpwnam("nobody");
    REQUIRE_HERE(::geteuid() == 0 && nobody ? "" : "needs root and the user nobody");
    test::TempProgramFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QByteArray lockFile = QFile::encodeName(folder.file(LockFileName));
    const int made = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644);  // another user's, as before
    ASSERT_GE(made, 0);
    ::close(made);
    ASSERT_EQ(::chmod(lockFile.constData(), 0644), 0);

    EXPECT_EQ(lockAsUser(nobody->pw_uid, nobody->pw_gid), 'H');  // nobody runs it
    EXPECT_EQ(modeOf(lockFile), 0644u);                         // not nobody's to change
    ASSERT_EQ(lockProgramFolder(), FolderLock::Held);           // its owner runs it from now on
    EXPECT_EQ(lockAsUser(nobody->pw_uid, nobody->pw_gid), 'A');
    EXPECT_EQ(modeOf(lockFile), 0666u);
}

// Two users on one folder whose lock file the first one made as 0600, 0644 or 0666 (a folder restored or copied
// with a strict umask): whoever starts first keeps the other out, as each start locks the folder itself too; the
// owner's start opens the lock file to every user. Only where the folder cannot be locked (a file system without
// folder locks) does a lock file the second user cannot open leave the two apart: that user is told so.
TEST(ProgramFolderLock, TwoUsersKeepEachOtherOutWhateverModeTheOwnerMadeTheLockFileWith)
{
    const passwd* owner = ::getpwnam("nobody");
    REQUIRE_HERE(::geteuid() == 0 && owner ? "" : "needs root and the user nobody");
    const uid_t second = owner->pw_uid - 1;  // another user of the same group
    for (const bool folderLocks : {true, false}) {
        for (const mode_t mode : {0600u, 0644u, 0666u}) {
            SCOPED_TRACE(std::to_string(mode) + (folderLocks ? "" : ", no folder locks"));
            test::TempProgramFolder folder;
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
            setFileCallHook([&](FileCall call, const QString& path) {
                return !folderLocks && call == FileCall::Lock && path == folder.path() ? EINVAL : 0;
            });
            const QByteArray lockFile = QFile::encodeName(folder.file(LockFileName));
            const int made = ::open(lockFile.constData(), O_RDWR | O_CREAT, mode);
            ASSERT_GE(made, 0);
            ASSERT_EQ(::fchown(made, owner->pw_uid, owner->pw_gid), 0);
            ASSERT_EQ(::fchmod(made, mode), 0);
            ::close(made);
            {
                const StartAsUser secondFirst(second, owner->pw_gid);
                const bool toldNotKeptOut = mode == 0600 && !folderLocks;
                EXPECT_EQ(secondFirst.answer(), toldNotKeptOut ? 'O' : 'H');
                const StartAsUser ownerThen(owner->pw_uid, owner->pw_gid);
                EXPECT_EQ(ownerThen.answer(), toldNotKeptOut ? 'H' : 'A');
            }
            const StartAsUser ownersStart(owner->pw_uid, owner->pw_gid);
            EXPECT_EQ(ownersStart.answer(), 'H');
            EXPECT_EQ(modeOf(lockFile), 0666u);
            EXPECT_EQ(lockAsUser(second, owner->pw_gid), 'A');
            setFileCallHook({});
        }
    }
    const QString told = folderLockMessage(FolderLock::LockFileNotOpenable);
    EXPECT_TRUE(told.contains(QStringLiteral("második példány"))) << told.toStdString();
    EXPECT_FALSE(programMustEnd(FolderLock::LockFileNotOpenable));
}

// A lock file that is a hard link to a private file elsewhere (planted where the system lets anyone link another's
// file) is left with its mode and bytes by its owner's start, which still keeps a second program out.
TEST(ProgramFolderLock, AHardLinkAsTheLockFileIsNeverWidened)
{
    const passwd* owner = ::getpwnam("nobody");
    REQUIRE_HERE(::geteuid() == 0 && owner ? "" : "needs root and the user nobody");
    QTemporaryDir elsewhere;
    const QString privateFile = elsewhere.filePath(QStringLiteral("titkos"));
    test::writeFile(privateFile, "titok\n");
    const QByteArray privatePath = QFile::encodeName(privateFile);
    ASSERT_EQ(::chown(privatePath.constData(), owner->pw_uid, owner->pw_gid), 0);
    ASSERT_EQ(::chmod(privatePath.constData(), 0600), 0);
    test::TempProgramFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QByteArray lockFile = QFile::encodeName(folder.file(LockFileName));
    REQUIRE_HERE(::link(privatePath.constData(), lockFile.constData()) == 0 ? "" : "no hard link to the temporary folder");
    {
        const StartAsUser ownersStart(owner->pw_uid, owner->pw_gid);
        EXPECT_EQ(ownersStart.answer(), 'H');
        EXPECT_EQ(modeOf(privatePath), 0600u);
        EXPECT_EQ(test::fileBytes(privateFile), QByteArray("titok\n"));
        EXPECT_EQ(lockAsUser(owner->pw_uid - 1, owner->pw_gid), 'A');
    }
    EXPECT_EQ(modeOf(privatePath), 0600u);
}

// A lock file the program makes may be locked by every user of a shared folder.
TEST(ProgramFolderLock, ALockFileTheProgramMakesIsOpenToEveryUser)
{
    test::TempProgramFolder folder;
    const mode_t mask = ::umask(022);
    const FolderLock lock = lockProgramFolder();
    ::umask(mask);
    ASSERT_EQ(lock, FolderLock::Held);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.file(LockFileName)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666u);
}

namespace {

// A file's mode and bytes, to see that nothing changed them.
struct FileFacts {
    mode_t mode = 0;
    uid_t owner = 0;
    QByteArray bytes;
    bool exists = false;
    friend bool operator==(const FileFacts&, const FileFacts&) = default;
};
FileFacts factsOf(const QString& path)
{
    FileFacts facts;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return facts;
    facts = {status.st_mode, status.st_uid, test::fileBytes(path), true};
    return facts;
}

}  // namespace

// A lock file of the user's own that was there, made with a strict umask, is opened to every user.
TEST(ProgramFolderLock, ALockFileOfTheUsersOwnIsOpenedToEveryUser)
{
    test::TempProgramFolder folder;
    const QByteArray lockFile = QFile::encodeName(folder.file(LockFileName));
    const int made = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(made, 0);
    ::close(made);
    ASSERT_EQ(::chmod(lockFile.constData(), 0600), 0);
    EXPECT_EQ(lockProgramFolder(), FolderLock::Held);
    EXPECT_EQ(modeOf(lockFile), 0666u);
}

// Whatever else takes the lock file's name (a link to a file of the user's, a link to nowhere, a folder, a
// FIFO) is no lock: it is not followed, not opened for long and not changed, the start does not hang, and the
// program is told not to run; the message names the entry.
TEST(ProgramFolderLock, AnythingButAPlainFileInTheLockFilesPlaceIsNeitherFollowedNorChanged)
{
    QTemporaryDir elsewhere;
    const QString ownFile = elsewhere.filePath(QStringLiteral(".bashrc"));
    const QString nowhere = elsewhere.filePath(QStringLiteral("nincs-itt"));
    const struct {
        const char* what;
        std::function<int(const QByteArray& lockFile)> plant;
    } planted[] = {
        {"a link to a file of the user's",
         [&](const QByteArray& lockFile) { return ::symlink(QFile::encodeName(ownFile).constData(), lockFile.constData()); }},
        {"a link to nowhere",
         [&](const QByteArray& lockFile) { return ::symlink(QFile::encodeName(nowhere).constData(), lockFile.constData()); }},
        {"a folder", [](const QByteArray& lockFile) { return ::mkdir(lockFile.constData(), 0755); }},
        {"a FIFO", [](const QByteArray& lockFile) { return ::mkfifo(lockFile.constData(), 0666); }},
    };
    for (const auto& p : planted) {
        SCOPED_TRACE(p.what);
        test::writeFile(ownFile, "export TITOK=1\n");
        ASSERT_EQ(::chmod(QFile::encodeName(ownFile).constData(), 0600), 0);
        const FileFacts own = factsOf(ownFile);
        test::TempProgramFolder folder;
        test::writeFile(folder.file(QStringLiteral("nevek1.dat")), QByteArray(271, 'N'));
        ASSERT_EQ(p.plant(QFile::encodeName(folder.file(LockFileName))), 0);
        const QStringList before = test::folderState(folder.path());

        EXPECT_EQ(lockProgramFolder(), FolderLock::NotALockFile);
        EXPECT_TRUE(programMustEnd(FolderLock::NotALockFile));
        EXPECT_EQ(factsOf(ownFile), own);
        EXPECT_FALSE(factsOf(nowhere).exists);
        EXPECT_EQ(test::folderState(folder.path()), before);
        const QString told = folderLockMessage(FolderLock::NotALockFile);
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(folder.file(LockFileName)))) << told.toStdString();
    }
}

// Another user plants a link in a shared folder to a file of the user who starts the program, or a device:
// that user's file keeps its owner, mode and bytes, and the program does not run (root's tests only).
TEST(ProgramFolderLock, ALinkAnotherUserPlantedChangesNotTheFileItPointsTo)
{
    const passwd* nobody = ::getpwnam("nobody");
    REQUIRE_HERE(::geteuid() == 0 && nobody ? "" : "needs root and the user nobody");
    QTemporaryDir home;
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
    const QString victims = home.filePath(QStringLiteral("sajat"));
    test::writeFile(victims, "titok\n");
    ASSERT_EQ(::chown(QFile::encodeName(victims).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(victims).constData(), 0600), 0);
    const FileFacts before = factsOf(victims);
    for (const bool device : {false, true}) {
        SCOPED_TRACE(device ? "a device" : "a link");
        test::TempProgramFolder folder;
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        const QByteArray lockFile = QFile::encodeName(folder.file(LockFileName));
        ASSERT_EQ(device ? ::mknod(lockFile.constData(), S_IFCHR | 0666, makedev(1, 3))
                         : ::symlink(QFile::encodeName(victims).constData(), lockFile.constData()),
                  0);
        EXPECT_EQ(lockAsUser(nobody->pw_uid, nobody->pw_gid), 'L');
        EXPECT_EQ(factsOf(victims), before);
    }
}
