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

typedef struct _http_s http_t;  // libcups' connection

namespace lorvanta::cups {

// How long CUPS is given to answer: the time it may stay silent, not the time a whole answer or a document
// being sent may take while it makes progress.
inline constexpr std::chrono::milliseconds AnswerLimit{4000};

// A failure of the print service itself (it cannot be reached, or stays silent past the limit), whichever
// printer was asked of: every ask of CUPS would fail alike for a while.
class ServiceFailure : public AppError {
public:
    explicit ServiceFailure(const AppError& failure) : AppError(failure) {}
};

// A destination as CUPS names it: a queue, or an instance of one ("queue/instance", printed on the queue
// with the instance's options).
struct Destination {
    explicit Destination(const QString& name);
    QByteArray queue;
    QByteArray instance;  // "" for the queue itself
};

// The server this thread talks to, as libcups knows it here (another thread would know only the
// environment's).
struct Server {
    QByteArray host;
    int port = 0;
    int encryption = 0;  // http_encryption_t
    static Server current();
};

// A connection of the program's own to the CUPS server, for one ask on a thread of its own. It gives up
// when the server stays silent for the ask's limit.
class Connection {
public:
    Connection(const Server& server, const QString& printer, std::chrono::milliseconds limit,
               std::shared_ptr<std::atomic<qint64>> progress);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }
    const QString& printer() const { return m_printer; }
    // The work goes on (a document being sent): the waiting thread waits a limit more.
    void madeProgress();
    // Throws the failure CUPS's last answer on this connection means for the printer.
    [[noreturn]] void fail() const;
    // After a request: fails when the server stayed silent, else its answer counts as progress.
    void answered();

private:
    // Whether the server stayed silent for the limit.
    bool timedOut() const;

    http_t* m_http = nullptr;
    QString m_printer;
    std::chrono::milliseconds m_limit;
    std::shared_ptr<std::atomic<qint64>> m_progress;
};

// Runs `work` with a connection of its own on a thread of its own and waits until it is done, at most
// `limit` past its last progress. Meanwhile the program's windows repaint; the user's
// input, the timers and the sockets wait, so that nothing else starts in the middle of a print. A failure
// `work` throws is thrown here; past the limit the ask fails with a ServiceFailure (482) naming `printer` (or
// CUPS when it is ""). `work` may outlive this call on its thread: it must own everything it uses.
void run(const QString& printer, std::function<void(Connection&)> work, std::chrono::milliseconds limit = AnswerLimit);

// Starts `work` as run() does, without waiting for it: the future is ready when it is done (or failed; CUPS's
// own time limit ends it). For asks whose answer nobody waits for.
std::future<void> start(const QString& printer, std::function<void(Connection&)> work, std::chrono::milliseconds limit,
                        std::shared_ptr<std::atomic<qint64>> progress);

// run() for work that gives a result.
template <typename Work>
auto ask(const QString& printer, Work work, std::chrono::milliseconds limit = AnswerLimit)
{
    using Result = std::invoke_result_t<Work&, Connection&>;
    auto result = std::make_shared<std::optional<Result>>();
    run(printer, [result, work = std::move(work)](Connection& connection) mutable { result->emplace(work(connection)); },
        limit);
    return std::move(**result);
}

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
