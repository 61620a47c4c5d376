#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "common/apperror.h"

class QTimer;
typedef struct _http_s http_t;  // libcups' connection

namespace lorvanta::cups {

// How long CUPS may stay silent: nothing moving on the connection, neither a byte of an answer coming nor a byte of
// a request leaving this side (the socket's unsent bytes falling, as the kernel counts them). An answer or a document
// that keeps moving may take as long as it needs, however slowly it moves.
inline constexpr std::chrono::milliseconds AnswerLimit{4000};

// What became of an ask of CUPS that got no answer to use: the facts, which the caller words as what it asked
// calls for.
struct Fault {
    enum class Kind {
        CannotConnect,  // no connection could be made
        EncryptionFailed,  // the server was reached, but the encrypted connection (TLS) to it could not be made
        Silent,  // the server stayed silent for the limit
        Broken,  // the connection broke before the answer was whole
        Refused,  // the server answered with an error
    } kind = Kind::Refused;
    int status = 0;  // ipp_status_t of a refusal
    QString reason;  // the system's error, or the server's own message
    // The server answered that it has no such job or queue (any more).
    bool notFound() const;
};

// A failed ask, worded for the printer it was about (or CUPS), with its facts for a caller that words it otherwise.
class Failure : public AppError {
public:
    Failure(const AppError& worded, const Fault& fault) : AppError(worded), m_fault(fault) {}
    const Fault& fault() const { return m_fault; }

private:
    Fault m_fault;
};

// A failure of the print service itself (it cannot be reached, stays silent past the limit or breaks the
// connection), whichever printer was asked of: every ask of CUPS would fail alike for a while.
class ServiceFailure : public Failure {
public:
    using Failure::Failure;
};

// The words for a failed ask about `printer` ("" for CUPS itself): a ServiceFailure where the service failed.
[[noreturn]] void fail(const Fault& fault, const QString& printer);

// A destination as CUPS names it: a queue, or an instance of one ("queue/instance", printed on the queue
// with the instance's options).
struct Destination {
    explicit Destination(const QString& name);
    QByteArray queue;
    QByteArray instance;  // "" for the queue itself
};

// A CUPS server, as libcups knows it on this thread (another thread would know only the environment's), or as a
// queue's device names it.
struct Server {
    QByteArray host;
    int port = 0;
    int encryption = 0;  // http_encryption_t
    static Server current();
    friend bool operator==(const Server&, const Server&) = default;
};

// A connection of the program's own to a CUPS server. Every wait on it (for a byte of an answer, or for room to
// send more) gives up once nothing has moved on it for its limit (AnswerLimit, unless given another); libcups waits so
// between any two bytes, its IPP reader included.
class Connection {
public:
    Connection(const Server& server, const QString& printer, std::chrono::milliseconds limit = AnswerLimit);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }
    const Server& server() const { return m_server; }
    // The printer the user is told of when an ask on it fails ("" for CUPS itself).
    const QString& printer() const { return m_printer; }
    // Whether a wait on it gave up because the server stayed silent.
    bool silent() const { return m_silent; }
    // Something moved that the kernel does not count for it: a request began, a part of it was sent, a part of an
    // answer was read.
    void noteMoved() { m_quietSince = std::chrono::steady_clock::now(); }
    // Runs one of libcups' own request functions on it. Their IPP reader waits for each part of an answer the
    // connection's whole timeout at once, never asking whether to wait on: meanwhile that timeout is the limit.
    template <typename Ask>
    auto askThroughLibcups(Ask ask) -> decltype(ask())
    {
        noteMoved();
        waitAtOnce(m_limit);
        struct Restore {
            Connection& connection;
            ~Restore() { connection.waitAtOnce(Moment); }
        } restore{*this};
        return ask();
    }
    // What a wait does once nothing has moved for the limit: without `silence`, it gives up; with it, it asks
    // `silence` then and every moment after, waiting on for as long as it answers true. Not for waits that already
    // began.
    void setSilenceHandler(std::function<bool()> silence)
    {
        m_silence = std::move(silence);
        m_waitingOnSilence = false;
    }
    // CUPS's answer to the last request (an IPP status and its message), as the failures below read it.
    void noteAnswer(int status, const QString& message);
    // The same, as libcups' own request functions leave it on this thread.
    void noteLibcupsAnswer();
    // No answer came: the connection broke, for the reason libcups noted as the failing call returned (or the
    // server stayed silent).
    void noteNoAnswer();
    // Why the last request got no answer to use.
    Fault fault() const;
    // Throws the failure CUPS's last answer on this connection means for the printer.
    [[noreturn]] void fail() const;
    // After a request that gives no status of its own: throws when the server stayed silent.
    void requireAnswer() const;

private:
    // libcups' timeout callback, called every moment a wait goes on without a byte coming or room to send more:
    // whether to wait on.
    static int keepWaiting(http_t* http, void* connection);
    bool waitOn();
    // A wait looks this often whether anything moved.
    static constexpr std::chrono::milliseconds Moment{100};
    // libcups asks keepWaiting after each `wait` without a byte.
    void waitAtOnce(std::chrono::milliseconds wait);

    // What a wait saw of the connection when it last looked.
    struct Seen {
        int unsent = -1;  // bytes the socket has yet to send (or see taken), -1 where the kernel does not say
        size_t buffered = 0;  // bytes of an answer in libcups' buffer
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen seenNow() const;

    http_t* m_http = nullptr;
    Server m_server;
    QString m_printer;
    std::chrono::milliseconds m_limit;
    bool m_silent = false;
    Seen m_seen;
    std::chrono::steady_clock::time_point m_quietSince;
    std::function<bool()> m_silence;
    bool m_waitingOnSilence = false;
    int m_status = -1;  // ipp_status_t; -1 while no answer came
    QString m_message;
};

// Waits until `done` is ready, and on while `holdOn` says so; `meanwhile` is run every moment (a hundredth of a second).
// On the windows' thread the event loop runs meanwhile, as in Qt's own modal waits: the windows repaint and Qt's widgets
// work; the program's own work waits (duringprint::Hold), and the user's input is held back as InputDuringWait says.
void awaitRepainting(std::future<void>& done, const std::function<void()>& meanwhile = {},
                     const std::function<bool()>& holdOn = {});

// Runs `work` on a connection of its own, on a thread of its own, and waits until it is done (awaitRepainting), so that
// nothing else of the program starts in the middle of a print. The connection ends every wait of `work` once CUPS
// stays silent for the limit. A failure `work` throws is thrown here; one to be told names `printer` (or CUPS when it
// is "").
void doWhileRepainting(const QString& printer, const std::function<void(Connection&)>& work);

// The same for work that gives a result.
template <typename Work>
auto askWhileRepainting(const QString& printer, Work work)
{
    using Result = std::invoke_result_t<Work&, Connection&>;
    std::optional<Result> result;
    doWhileRepainting(printer, [&](Connection& connection) { result.emplace(work(connection)); });
    return std::move(*result);
}

// A thread of its own that keeps one connection to CUPS and does the asks given to it one after another,
// holding up no one. What is to be done with an answer is done on the windows' thread, from a timer there: never
// while a print holds the program's work (duringprint), and never once the asker is gone.
// Destroyed, it holds up no one either: an ask under way ends on its own, its answer going nowhere.
class BackgroundAsker {
public:
    using OnWindowsThread = std::function<void()>;

    BackgroundAsker();
    ~BackgroundAsker();
    BackgroundAsker(const BackgroundAsker&) = delete;
    BackgroundAsker& operator=(const BackgroundAsker&) = delete;

    // `ask` on that thread, on its connection to `server` (made anew after one that failed), gives what is to be
    // done with its answer; `unanswered` is done instead when no connection could be made or `ask` failed. Both
    // must own what they use.
    void post(const Server& server, std::function<OnWindowsThread(Connection&)> ask, OnWindowsThread unanswered);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;  // with the thread, which may outlive the asker
    std::unique_ptr<QTimer> m_deliver;  // of the windows' thread
};

// What CUPS could not answer during one user's action, answered the same way at once until the action ends
// (a batch never waits for a silent service page after page); the next action asks again. A failure of the
// print service itself answers every ask, another failure only the same ask.
class FailedAsks {
public:
    // `ask()` under the name `key` ("" for one that names no printer).
    template <typename Ask>
    auto operator()(const QString& key, Ask ask) -> decltype(ask())
    {
        if (m_service)
            throw *m_service;
        if (const auto failed = m_failed.constFind(key); failed != m_failed.constEnd())
            throw *failed;
        try {
            return ask();
        } catch (const ServiceFailure& failure) {
            m_service = failure;
            throw;
        } catch (const AppError& failure) {
            m_failed.insert(key, failure);
            throw;
        }
    }
    // The print service stayed silent for an ask that did not fail for it.
    void noteServiceFailure(const ServiceFailure& failure) { m_service = failure; }
    void forget()
    {
        m_service.reset();
        m_failed.clear();
    }

private:
    std::optional<ServiceFailure> m_service;
    QHash<QString, AppError> m_failed;
};

}  // namespace lorvanta::cups
