#pragma once

#include <QDir>
#include <QProcess>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include <csignal>
#include <sys/prctl.h>

#include "common/programfolder.h"

namespace lorvanta::test {

// Whether the tests run under CI, where every test must run: a missing tool there is a failure.
inline bool onCi()
{
    return !qEnvironmentVariableIsEmpty("CI");
}


// Looks every `stepMs` whether `ready` holds, for at most `timeoutMs` (this thread sleeps meanwhile);
// whether it came to hold.
inline bool waitUntil(const std::function<bool()>& ready, int timeoutMs, int stepMs = 20)
{
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QThread::msleep(stepMs);
    }
    return true;
}

// Fails the test process when the test has not ended within `bound`: a test of a time limit must fail by itself
// when the limit is gone, not hang until CTest gives up.
class Watchdog {
public:
    Watchdog(std::chrono::seconds bound, std::string what)
        : m_thread([this, bound, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, bound, [this] { return m_ended; })) {
                  std::cerr << "FAIL: " << what << " did not end within " << bound.count() << " s" << std::endl;
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_ended = false;
    std::thread m_thread;
};

// A process the test starts ends with the test's process, however that ends (a watchdog ending the test, a crash):
// no server of a test outlives it.
inline void endWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Every test runs in a program folder of its own.
class TempProgramFolder {
public:
    TempProgramFolder() { setProgramFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The whole file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file with these bytes.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every entry of the folder, hidden ones too, with its bytes; a link with where it points, anything else
// that is no plain file by its kind (never opened: a FIFO would not answer).
inline QStringList folderState(const QString& path)
{
    QStringList state;
    for (const QFileInfo& entry :
         QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QString what;
        if (entry.isSymLink())
            what = QStringLiteral("-> ") + entry.symLinkTarget();
        else if (entry.isDir())
            what = QStringLiteral("folder");
        else if (entry.isFile())
            what = QString::fromLatin1(fileBytes(entry.filePath()).toHex());
        else
            what = QStringLiteral("special");
        state.append(entry.fileName() + QLatin1Char(' ') + what);
    }
    return state;
}

// How many handles of this process are open on the file.
inline int openHandles(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget() == target)
            ++count;
    }
    return count;
}

}  // namespace lorvanta::test

// Ends a test that needs what `why` names (a tool, a service, a PPD) when `why` is not empty: skipped
// with the reason on a developer's machine, failed under CI.
#define REQUIRE_HERE(why)                                                                      \
    do {                                                                                       \
        if (const std::string missing_ = (why); !missing_.empty()) {                          \
            if (::lorvanta::test::onCi())                                                      \
                GTEST_FAIL() << "missing under CI: " << missing_;                              \
            else                                                                               \
                GTEST_SKIP() << missing_;                                                      \
        }                                                                                      \
    } while (false)
