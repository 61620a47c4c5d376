#include "common/printer/cupsconnection.h"

#include <QCoreApplication>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <cups/cups.h>

namespace lorvanta::cups {

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString systemReason(int error)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromUtf8(cupsLastErrorString());
}

// Waits for `done` while the work makes progress. An answer that is slow to come is awaited with the
// program's windows repainting on their thread.
bool awaitRepainting(std::future<void>& done, const std::atomic<qint64>& progress, std::chrono::milliseconds limit)
{
    constexpr std::chrono::milliseconds Unnoticed{100};
    if (done.wait_for(Unnoticed) == std::future_status::ready)
        return true;
    const QCoreApplication* application = QCoreApplication::instance();
    const bool windowsThread = application && QThread::currentThread() == application->thread();
    // The worker's connection gives up when the server is silent for the limit, but an ask may be several
    // requests: the waiting gives up once the limit has passed without progress, whatever the worker does.
    constexpr std::chrono::milliseconds Slice{10};
    while (done.wait_for(Slice) != std::future_status::ready) {
        if (steadyMs() - progress.load() > limit.count())
            return false;
        if (windowsThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                            | QEventLoop::X11ExcludeTimers);
    }
    return true;
}

}  // namespace

Destination::Destination(const QString& name)
    : queue(name.section(u'/', 0, 0).toLocal8Bit()), instance(name.section(u'/', 1).toLocal8Bit())
{
}

Server Server::current()
{
    return {QByteArray(cupsServer()), ippPort(), int(cupsEncryption())};
}

Connection::Connection(const Server& server, const QString& printer, std::chrono::milliseconds limit,
                       std::shared_ptr<std::atomic<qint64>> progress)
    : m_printer(printer), m_limit(limit), m_progress(std::move(progress))
{
    errno = 0;
    m_http = httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC, http_encryption_t(server.encryption),
                          1, int(limit.count()), nullptr);
    if (!m_http)
        throw ServiceFailure(printfailure::serviceUnreachable(printer, systemReason(errno)));
    httpSetTimeout(m_http, double(limit.count()) / 1000.0, nullptr, nullptr);
}

Connection::~Connection()
{
    if (m_http)
        httpClose(m_http);
}

void Connection::madeProgress() { m_progress->store(steadyMs()); }

bool Connection::timedOut() const { return httpError(m_http) == ETIMEDOUT; }

void Connection::answered()
{
    if (timedOut())
        fail();
    madeProgress();
}

void Connection::fail() const
{
    if (timedOut())
        throw ServiceFailure(printfailure::notAnswering(m_printer, m_limit));
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND: throw printfailure::notInstalled(m_printer);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: throw printfailure::notAcceptingJobs(m_printer, reason);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: throw ServiceFailure(printfailure::serviceUnreachable(m_printer, reason));
    default: break;
    }
    throw printfailure::refused(m_printer, reason);
}

std::future<void> start(const QString& printer, std::function<void(Connection&)> work, std::chrono::milliseconds limit,
                        std::shared_ptr<std::atomic<qint64>> progress)
{
    const Server server = Server::current();
    std::promise<void> promise;
    std::future<void> done = promise.get_future();
    // Detached: if CUPS outlasts even its own time limit, the thread finishes on its own later.
    std::thread([promise = std::move(promise), work = std::move(work), server, printer, limit, progress]() mutable {
        try {
            Connection connection(server, printer, limit, progress);
            work(connection);
            promise.set_value();
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    }).detach();
    return done;
}

void run(const QString& printer, std::function<void(Connection&)> work, std::chrono::milliseconds limit)
{
    auto progress = std::make_shared<std::atomic<qint64>>(steadyMs());
    std::future<void> done = start(printer, std::move(work), limit, progress);
    if (!awaitRepainting(done, *progress, limit))
        throw ServiceFailure(printfailure::notAnswering(printer, limit));
    done.get();
}

}  // namespace lorvanta::cups
