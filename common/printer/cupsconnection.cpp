#include "common/printer/cupsconnection.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include <cups/cups.h>

namespace lorvanta::cups {

namespace {

QString systemReason(int error)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString::fromUtf8(cupsLastErrorString());
}

// Waits for `done`: on the windows' thread with the program's windows repainting.
void awaitRepainting(std::future<void>& done)
{
    constexpr std::chrono::milliseconds Unnoticed{100};
    if (done.wait_for(Unnoticed) == std::future_status::ready)
        return;
    const QCoreApplication* application = QCoreApplication::instance();
    const bool windowsThread = application && QThread::currentThread() == application->thread();
    constexpr std::chrono::milliseconds Slice{10};
    while (done.wait_for(Slice) != std::future_status::ready) {
        if (windowsThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                            | QEventLoop::X11ExcludeTimers);
    }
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

Connection::Connection(const Server& server, const QString& printer) : m_server(server), m_printer(printer)
{
    errno = 0;
    m_http = httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC, http_encryption_t(server.encryption),
                          1, int(AnswerLimit.count()), nullptr);
    if (!m_http)
        throw ServiceFailure(printfailure::serviceUnreachable(printer, systemReason(errno)));
    httpSetTimeout(m_http, std::chrono::duration<double>(AnswerLimit).count(), &Connection::keepWaiting, this);
}

Connection::~Connection()
{
    if (m_http)
        httpClose(m_http);
}

int Connection::keepWaiting(http_t*, void* self)
{
    // libcups waited the whole limit and not a byte came, or went.
    static_cast<Connection*>(self)->m_silent = true;
    return 0;
}

void Connection::requireAnswer() const
{
    if (m_silent)
        fail();
}

void Connection::noteAnswer(int status, const QString& message)
{
    m_status = status;
    m_message = message;
}

void Connection::noteLibcupsAnswer() { noteAnswer(cupsLastError(), QString::fromUtf8(cupsLastErrorString())); }

void Connection::noteNoAnswer()
{
    const int error = httpError(m_http);
    noteAnswer(-1, error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString());
}

void Connection::fail() const
{
    if (m_silent)
        throw ServiceFailure(printfailure::notAnswering(m_printer, AnswerLimit));
    const QString reason = m_message;
    if (m_status < 0)
        throw ServiceFailure(printfailure::serviceUnreachable(m_printer, reason));
    switch (m_status) {
    case IPP_STATUS_ERROR_NOT_FOUND: throw printfailure::notInstalled(m_printer);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: throw printfailure::notAcceptingJobs(m_printer, reason);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: throw ServiceFailure(printfailure::serviceUnreachable(m_printer, reason));
    default: break;
    }
    throw printfailure::refused(m_printer, reason);
}

void doWhileRepainting(const QString& printer, const std::function<void(Connection&)>& work)
{
    const Server server = Server::current();
    std::promise<void> promise;
    std::future<void> done = promise.get_future();
    std::thread worker([&] {
        try {
            Connection connection(server, printer);
            work(connection);
            promise.set_value();
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    });
    awaitRepainting(done);
    worker.join();
    done.get();
}

struct BackgroundAsker::Shared {
    struct Ask {
        Server server;
        std::function<OnWindowsThread(Connection&)> ask;
        OnWindowsThread unanswered;
    };
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Ask> asks;
    std::deque<OnWindowsThread> answered;
    QTimer* deliver = nullptr;  // none once the asker is gone
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);

    void serve()
    {
        std::optional<Connection> connection;
        for (;;) {
            Ask next;
            {
                std::unique_lock<std::mutex> lock(mutex);
                posted.wait(lock, [&] { return stop->load() || !asks.empty(); });
                if (stop->load())
                    return;
                next = std::move(asks.front());
                asks.pop_front();
            }
            OnWindowsThread then;
            try {
                if (!connection || connection->server() != next.server || connection->silent()
                    || httpGetState(connection->http()) != HTTP_STATE_WAITING)
                    connection.emplace(next.server, QString());
                then = next.ask(*connection);
            } catch (...) {
                connection.reset();
                then = std::move(next.unanswered);
            }
            const std::lock_guard<std::mutex> lock(mutex);
            if (!deliver)
                return;
            answered.push_back(std::move(then));
            QMetaObject::invokeMethod(deliver, [timer = deliver] { timer->start(); }, Qt::QueuedConnection);
        }
    }

    std::deque<OnWindowsThread> takeAnswered()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(answered, {});
    }
};

BackgroundAsker::BackgroundAsker() : m_shared(std::make_shared<Shared>()), m_deliver(std::make_unique<QTimer>())
{
    m_deliver->setSingleShot(true);
    m_deliver->setInterval(0);
    QObject::connect(m_deliver.get(), &QTimer::timeout, [shared = m_shared.get()] {
        for (OnWindowsThread& then : shared->takeAnswered()) {
            if (then)
                then();
        }
    });
    m_shared->deliver = m_deliver.get();
    std::thread([shared = m_shared] { shared->serve(); }).detach();
}

BackgroundAsker::~BackgroundAsker()
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->deliver = nullptr;
        m_shared->stop->store(true);
        m_shared->asks.clear();
    }
    m_shared->posted.notify_one();
}

void BackgroundAsker::post(const Server& server, std::function<OnWindowsThread(Connection&)> ask,
                           OnWindowsThread unanswered)
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->asks.push_back({server, std::move(ask), std::move(unanswered)});
    }
    m_shared->posted.notify_one();
}

}  // namespace lorvanta::cups
