// A test its watchdog ends leaves no server of its running.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "privatecups_support.h"
#include "testsupport.h"

using namespace lorvanta::test;

namespace {

const char* const HangingTestPidFile = "LORVANTA_HANGING_TEST_PID_FILE";

// Whether the process runs (a zombie waiting for its parent's parent runs no more).
bool running(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.open(QIODevice::ReadOnly) || !stat.readAll().contains(") Z ");
}

}  // namespace

TEST(Watchdog, ATestItEndsLeavesNoPrivateCupsdRunning)
{
    if (const QString pidFile = qEnvironmentVariable(HangingTestPidFile); !pidFile.isEmpty()) {
        // The test that hangs, run below in a process of its own: its cupsd, then a wait past its watchdog's bound.
        PrivateCups cups;
        QFile out(pidFile);
        if (cups.missing().isEmpty() && out.open(QIODevice::WriteOnly))
            out.write(QByteArray::number(cups.pid()));
        out.close();
        const Watchdog bound(std::chrono::seconds(1), "the hanging test");
        QThread::sleep(60);
        return;
    }
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("cupsd.pid"));
    QProcess hanging;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(HangingTestPidFile), pidFile);
    hanging.setProcessEnvironment(environment);
    hanging.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=Watchdog.ATestItEndsLeavesNoPrivateCupsdRunning")});
    ASSERT_TRUE(hanging.waitForFinished(60000));
    EXPECT_EQ(hanging.exitCode(), 1) << hanging.readAll().toStdString();
    const qint64 cupsd = fileBytes(pidFile).toLongLong();
    REQUIRE_HERE(cupsd > 0 ? "" : "no private cupsd could be started");
    EXPECT_TRUE(waitUntil([&] { return !running(cupsd); }, 10000)) << "cupsd " << cupsd << " still runs";
}
