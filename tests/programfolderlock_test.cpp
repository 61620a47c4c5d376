#include <gtest/gtest.h>

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

#include "common/programfolder.h"
#include "testsupport.h"

using namespace lorvanta;

namespace {

// Every entry of the folder with its bytes.
QStringList folderState(const QString& path)
{
    QStringList state;
    for (const QString& name :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        state.append(name + QLatin1Char(' ') + QString::fromLatin1(test::fileBytes(QDir(path).filePath(name)).toHex()));
    return state;
}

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
        char answer = lockProgramFolder() ? 'y' : 'n';
        [[maybe_unused]] ssize_t io = ::write(locked[1], &answer, 1);
        io = ::read(release[0], &answer, 1);
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(locked[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    const QStringList before = folderState(folder.path());

    EXPECT_FALSE(lockProgramFolder());
    EXPECT_EQ(folderState(folder.path()), before);

    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(lockProgramFolder());  // held by this test process from now on
    for (const int fd : {locked[0], locked[1], release[0], release[1]})
        ::close(fd);
}
