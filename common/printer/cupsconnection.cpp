/*
 * Talks to the CUPS server without freezing the program while a request blocks. A Connection
 * connects within a time limit and then watches, through a libcups timeout callback, whether bytes
 * still move; the outcome noted in it becomes a Fault, which the free function fail turns into an
 * exception. doWhileRepainting runs such work on a worker thread and waits in awaitRepainting, so
 * the caller gets the worker's exception. BackgroundAsker queues questions for one detached thread
 * and runs the resulting functions from a timer on its own thread. The two threads meet only in
 * the mutex-guarded Shared, which both own.
 */
#include "common/printer/cupsconnection.h"
#include "common/duringprint.h"
#include "common/printer/inputduringwait.h"

#include <QCoreApplication>
#include <QEventLoop>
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

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cups/cups.h>

namespace lorvanta::cups {

namespace {

QString systemReason(int error) { return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString(); }

int socketError(int fd)
{
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 ? error : errno;
}

// The system's own reason why no connection to the server can be made (0 when one can now): once every address
// failed, libcups keeps only a word of its own for it ("Host is down").
int connectError(const Server& server, std::chrono::milliseconds limit)
{
    const QByteArray port = QByteArray::number(server.port);
    http_addrlist_t* addresses = httpAddrGetList(server.host.constData(), AF_UNSPEC, port.constData());
    int error = 0;
    for (http_addrlist_t* address = addresses; address; address = address->next) {
        // Non-blocking, so that connect returns at once and the poll below bounds the wait. The
        // limit applies per address: three dead addresses can take three times as long.
        const int fd = ::socket(httpAddrFamily(&address->addr), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            error = errno;
            continue;
        }
        // Forgets the previous address's failure. After the loop the value is 0 for the first
        // address that connects, else the last failure; an empty list also gives 0.
        error = 0;
        if (::connect(fd, &address->addr.addr, socklen_t(httpAddrLength(&address->addr))) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd connecting{fd, POLLOUT, 0};
                // The socket turns writable when the attempt has ended either way, so SO_ERROR has
                // to tell success from failure.
                error = ::poll(&connecting, 1, int(limit.count())) > 0 ? socketError(fd) : ETIMEDOUT;
            }
        }
        ::close(fd);
        if (error == 0)
            break;
    }
    httpAddrFreeList(addresses);
    return error;
}

}  // namespace

// Never calls get() on the future, so an exception in it stays there for the caller.
void awaitRepainting(std::future<void>& done, const std::function<void()>& meanwhile,
                     const std::function<bool()>& holdOn)
{
    const auto finished = [&] {
        // holdOn is asked only once the future is ready.
        return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready && !(holdOn && holdOn());
    };
    constexpr std::chrono::milliseconds Unnoticed{100};
    // Work that ends within 100 ms, say after 40, returns without any event having run.
    done.wait_for(Unnoticed);
    if (finished())
        return;
    constexpr std::chrono::milliseconds Slice{10};
    // Off the event loop: a slice at a time, `processEvents` run between them where asked.
    const auto waitInSlices = [&](bool processEvents) {
        while (!finished()) {
            done.wait_for(Slice);
            if (meanwhile)
                meanwhile();
            if (processEvents)
                QCoreApplication::processEvents();
        }
    };
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        waitInSlices(false);
        return;
    }
    // As Qt's own modal waits do, every event and timer runs; the program's own work waits (duringprint), and the
    // user's input is held back as InputDuringWait says.
    const duringprint::Hold hold;
    const InputDuringWait input;
    QEventLoop loop;
    QTimer look;
    look.setInterval(Slice);
    QObject::connect(&look, &QTimer::timeout, &loop, duringprint::runs([&] {
        if (meanwhile)
            meanwhile();
        if (finished())
            loop.quit();
    }));
    look.start();
    // Can return because the program is quitting, so its return alone does not prove that the work
    // is done.
    loop.exec();
    // The program was told to quit meanwhile: the wait goes on, its events with it.
    waitInSlices(true);
}

bool Fault::notFound() const { return kind == Kind::Refused && status == IPP_STATUS_ERROR_NOT_FOUND; }

// "Laser/draft" gives the queue "Laser" and the instance "draft"; without a slash the instance is
// empty.
Destination::Destination(const QString& name)
    : queue(name.section(u'/', 0, 0).toLocal8Bit()), instance(name.section(u'/', 1).toLocal8Bit())
{
}

Server Server::current()
{
    return {QByteArray(cupsServer()), ippPort(), int(cupsEncryption())};
}

// Either ends up connected or throws.
Connection::Connection(const Server& server, const QString& printer, std::chrono::milliseconds limit)
    : m_server(server), m_printer(printer), m_limit(limit)
{
    // Made first and connected after, so that the reason a connection failed is read before anything else runs.
    m_http = httpConnect2(server.host.constData(), server.port, nullptr, AF_UNSPEC, http_encryption_t(server.encryption),
                          1, 0, nullptr);
    if (!m_http)  // the server's name cannot be looked up
        cups::fail({Fault::Kind::CannotConnect, 0, QString::fromUtf8(cupsLastErrorString())}, printer);
    if (httpReconnect2(m_http, int(limit.count()), nullptr) != 0) {
        const int libcupsError = httpError(m_http);
        // libcups says so where the connection was made and its encryption's handshake failed, with the reason.
        const bool encryptionFailed = server.encryption == HTTP_ENCRYPTION_ALWAYS && libcupsError == EIO
                                   && cupsLastError() == IPP_STATUS_ERROR_CUPS_PKI;
        const QString libcupsReason = QString::fromUtf8(cupsLastErrorString());
        // A constructor that throws runs no destructor, so the handle is closed here, after its
        // error has been read.
        httpClose(m_http);
        m_http = nullptr;
        if (libcupsError == ETIMEDOUT)
            cups::fail({Fault::Kind::Silent, 0, {}}, printer);
        if (encryptionFailed)
            cups::fail({Fault::Kind::EncryptionFailed, 0, libcupsReason}, printer);
        // This is a fresh attempt and may wait again. If it succeeds (0), the error libcups
        // reported is used instead.
        const int error = connectError(server, limit);
        cups::fail({Fault::Kind::CannotConnect, 0, systemReason(error != 0 ? error : libcupsError)}, printer);
    }
    // Silence is counted from here, so the time spent connecting does not use up the limit.
    m_quietSince = std::chrono::steady_clock::now();
    waitAtOnce(Moment);
}

void Connection::waitAtOnce(std::chrono::milliseconds wait)
{
    // This is only how long libcups waits before it asks keepWaiting, not the whole limit: 250 ms
    // is passed as 0.25 s. libcups keeps the pointer to this object, which must therefore stay at
    // its address.
    httpSetTimeout(m_http, std::chrono::duration<double>(wait).count(), &Connection::keepWaiting, this);
}

Connection::~Connection()
{
    if (m_http)
        httpClose(m_http);
}

int Connection::keepWaiting(http_t*, void* self) { return static_cast<Connection*>(self)->waitOn() ? 1 : 0; }

Connection::Seen Connection::seenNow() const
{
    Seen seen;
    // Counts the bytes still in the socket's send queue. A failed query becomes -1, so repeated
    // failures look like no change.
    if (::ioctl(httpGetFd(m_http), SIOCOUTQ, &seen.unsent) != 0)
        seen.unsent = -1;
    seen.buffered = httpGetReady(m_http);
    return seen;
}

// Called at each libcups timeout. With a limit of 30 s and the last change 12 s ago it waits on;
// at 30 s m_silence decides. Once that has agreed to wait, it is asked again at every later
// timeout. If it is absent or declines, the connection is marked silent and libcups gives up the
// request.
bool Connection::waitOn()
{
    const auto now = std::chrono::steady_clock::now();
    if (const Seen seen = seenNow(); seen != m_seen) {
        m_seen = seen;
        m_quietSince = now;
    }
    if (!m_waitingOnSilence && now - m_quietSince < m_limit)
        return true;
    m_waitingOnSilence = m_silence && m_silence();
    m_silent = !m_waitingOnSilence;
    return m_waitingOnSilence;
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

// Call it straight after the request and on the same thread: libcups keeps its last error per
// thread, and later calls replace it.
void Connection::noteLibcupsAnswer() { noteAnswer(cupsLastError(), QString::fromUtf8(cupsLastErrorString())); }

// The status -1 makes fault() report a broken connection instead of a refusal.
void Connection::noteNoAnswer() { noteAnswer(-1, systemReason(httpError(m_http))); }

Fault Connection::fault() const
{
    // Tested first, because giving up on a silent server also makes the request fail, and that
    // would hide the real cause.
    if (m_silent)
        return {Fault::Kind::Silent, 0, {}};
    if (m_status < 0)
        return {Fault::Kind::Broken, 0, m_message};
    return {Fault::Kind::Refused, m_status, m_message};
}

void Connection::fail() const { cups::fail(fault(), m_printer); }

// Never returns. Trouble in reaching the server throws ServiceFailure; a refusal that concerns the
// printer or the request throws Failure.
void fail(const Fault& fault, const QString& printer)
{
    const QString& reason = fault.reason;
    switch (fault.kind) {
    case Fault::Kind::CannotConnect: throw ServiceFailure(printfailure::serviceUnreachable(printer, reason), fault);
    case Fault::Kind::EncryptionFailed: throw ServiceFailure(printfailure::encryptionFailed(printer, reason), fault);
    case Fault::Kind::Silent: throw ServiceFailure(printfailure::notAnswering(printer, AnswerLimit), fault);
    case Fault::Kind::Broken: throw ServiceFailure(printfailure::connectionBroken(printer, reason), fault);
    case Fault::Kind::Refused: break;
    }
    switch (fault.status) {
    case IPP_STATUS_ERROR_NOT_FOUND: throw Failure(printfailure::notInstalled(printer), fault);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: throw Failure(printfailure::notAcceptingJobs(printer, reason), fault);
    // The server did answer here, yet this counts as trouble with the service, not with the
    // printer.
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        throw ServiceFailure(printfailure::serviceUnreachable(printer, reason), fault);
    default: break;
    }
    throw Failure(printfailure::refused(printer, reason), fault);
}

void doWhileRepainting(const QString& printer, const std::function<void(Connection&)>& work)
{
    // Read on the calling thread, because libcups keeps these settings separately for each thread.
    const Server server = Server::current();
    std::promise<void> promise;
    std::future<void> done = promise.get_future();
    std::thread worker([&] {
        try {
            Connection connection(server, printer);
            work(connection);
            promise.set_value();
        } catch (...) {
            // An exception leaving the thread function would end the program, so it travels
            // through the promise.
            promise.set_exception(std::current_exception());
        }
    });
    awaitRepainting(done);
    // The future is ready before the connection is closed. Joining waits for that too, and keeps
    // the locals the worker refers to alive until it ends.
    worker.join();
    done.get();
}

struct BackgroundAsker::Shared {
    struct Ask {
        Server server;
        std::function<OnWindowsThread(Connection&)> ask;
        // Delivered in place of the result when connecting or asking throws.
        OnWindowsThread unanswered;
    };
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<Ask> asks;
    std::deque<OnWindowsThread> answered;
    QTimer* deliver = nullptr;  // none once the asker is gone
    std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);

    // Handles one ask at a time, in posting order. The lock is released while asking, so post()
    // does not wait for the network.
    void serve()
    {
        std::optional<Connection> connection;
        for (;;) {
            Ask next;
            {
                std::unique_lock<std::mutex> lock(mutex);
                posted.wait(lock, [&] { return stop->load() || !asks.empty(); });
                // Checked before the queue, so asks still waiting at the end are dropped.
                if (stop->load())
                    return;
                next = std::move(asks.front());
                asks.pop_front();
            }
            OnWindowsThread then;
            try {
                // The connection is reused only for the same server and when no request is half
                // finished on it; otherwise a new one replaces it.
                if (!connection || connection->server() != next.server || connection->silent()
                    || httpGetState(connection->http()) != HTTP_STATE_WAITING)
                    connection.emplace(next.server, QString());
                then = next.ask(*connection);
            } catch (...) {
                // The next ask then starts with a new connection, not one left in an unknown
                // state.
                connection.reset();
                then = std::move(next.unanswered);
            }
            const std::lock_guard<std::mutex> lock(mutex);
            // The destructor clears this under the same lock, so the timer cannot vanish before
            // the call below is queued.
            if (!deliver)
                return;
            answered.push_back(std::move(then));
            // A QTimer must be started on its own thread, hence the queued call. Answers that
            // arrive before it fires are delivered together.
            QMetaObject::invokeMethod(deliver, duringprint::runs([timer = deliver] { timer->start(); }),
                                      Qt::QueuedConnection);
        }
    }

    std::deque<OnWindowsThread> takeAnswered()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Empties the queue in one step, so the functions run without the lock and may call post()
        // themselves.
        return std::exchange(answered, {});
    }
};

BackgroundAsker::BackgroundAsker() : m_shared(std::make_shared<Shared>()), m_deliver(std::make_unique<QTimer>())
{
    m_deliver->setSingleShot(true);
    m_deliver->setInterval(0);
    QObject::connect(m_deliver.get(), &QTimer::timeout, m_deliver.get(),
                     duringprint::waits(m_deliver.get(), [shared = m_shared.get()] {
                         for (OnWindowsThread& then : shared->takeAnswered()) {
                             if (then)
                                 then();
                         }
                     }));
    m_shared->deliver = m_deliver.get();
    // Detached, so that the destructor need not wait for a slow server; the thread's own
    // shared_ptr keeps Shared alive. The timer is set beforehand, since serve() takes a null one
    // to mean the asker is gone.
    std::thread([shared = m_shared] { shared->serve(); }).detach();
}

// Does not wait for a running ask, whose result is discarded. Waiting asks are dropped without
// their unanswered function being run.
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

// Returns at once. The ask runs on the background thread, so only the function it returns may
// touch what belongs to the asker's thread.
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
