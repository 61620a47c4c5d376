#include <gtest/gtest.h>

#include <QDir>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/programfolder.h"
#include "common/systemcalls.h"
#include "testsupport.h"

using namespace lorvanta;

namespace {


}  // namespace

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

// Run as another user (root's tests only): a lock file another user made, which this one may only read,
// still keeps a second program out and lets the first in. Returns the child's lock result as a letter.
char lockAsUser(uid_t uid, gid_t gid)
{
    int result[2];
    if (::pipe(result) != 0)
        return '?';
    const pid_t child = ::fork();
    if (child == 0) {
        char answer = '?';
        if (::setgid(gid) == 0 && ::setuid(uid) == 0) {
            switch (lockProgramFolder()) {
            case FolderLock::Held: answer = 'H'; break;
            case FolderLock::HeldByAnother: answer = 'A'; break;
            case FolderLock::NotLockable: answer = 'N'; break;
            }
        }
        [[maybe_unused]] const ssize_t written = ::write(result[1], &answer, 1);
        ::_exit(0);
    }
    char answer = '?';
    if (::read(result[0], &answer, 1) != 1)
        answer = '?';
    ::waitpid(child, nullptr, 0);
    ::close(result[0]);
    ::close(result[1]);
    return answer;
}

TEST(ProgramFolderLock, ASecondUserStartsWhenNobodyRunsTheProgramAndIsRefusedWhileItRuns)
{
    const passwd* nobody = ::getpwnam("nobody");
    REQUIRE_HERE(::geteuid() == 0 && nobody ? "" : "needs root and the user nobody");
    test::TempProgramFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QByteArray lockFile = QFile::encodeName(folder.file(QStringLiteral(".lorvanta.lock")));
    const int made = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644);  // another user's, as before
    ASSERT_GE(made, 0);
    ::close(made);
    ASSERT_EQ(::chmod(lockFile.constData(), 0644), 0);

    EXPECT_EQ(lockAsUser(nobody->pw_uid, nobody->pw_gid), 'H');  // nobody runs it
    ASSERT_EQ(lockProgramFolder(), FolderLock::Held);           // this process runs it from now on
    EXPECT_EQ(lockAsUser(nobody->pw_uid, nobody->pw_gid), 'A');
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
    ASSERT_EQ(::stat(QFile::encodeName(folder.file(QStringLiteral(".lorvanta.lock"))).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666u);
}
