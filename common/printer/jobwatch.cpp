#include "common/printer/jobwatch.h"

#include <QByteArray>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "common/apperror.h"
#include "common/duringprint.h"
#include "common/printer/cupsjob.h"
#include "common/printer/cupsrequest.h"

namespace lorvanta {

namespace {

// A job is first asked after this long, then after an eighth of the time it has been followed, at most this
// seldom; for this long, unless it is followed to its end.
constexpr qint64 FirstAskMs = 500;
constexpr qint64 LongestPauseMs = 30'000;
constexpr qint64 WatchForMs = 300'000;
// A printer that is on is connected to well within this.
constexpr qint64 ConnectingAtMostMs = 3000;

// A job to cancel before a deadline: outright, or only where CUPS says it waits for its document.
struct LastCancel {
    LastCancel(int job, bool cancelOutright) : id(job), outright(cancelOutright) {}
    int id;
    bool outright;
    bool done = false;
    std::optional<CancelAnswer> answer;  // of one cancelled outright, once CUPS answered
};

// Settles `jobs` on one connection to `server` at a time, asked again every moment until `deadline` while CUPS is out
// of reach, refuses connections or breaks them.
void cancelBefore(const cups::Server& server, std::vector<LastCancel>& jobs, std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    for (;;) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left.count() <= 0)
            return;
        try {
            cups::Connection connection(server, QString(), left);
            for (LastCancel& job : jobs) {
                if (job.done)
                    continue;
                try {
                    if (!job.outright && !askJobHolding(connection, job.id).waitsForItsDocument()) {
                        job.done = true;
                        continue;
                    }
                } catch (const cups::Failure& failure) {
                    if (failure.fault().kind != cups::Fault::Kind::Refused)
                        throw;
                    job.done = true;  // CUPS has no such job
                    continue;
                }
                const CancelAnswer answer = cancelCupsJob(connection, job.id);
                connection.requireAnswer();
                job.answer = answer;
                job.done = answer != CancelAnswer::Unconfirmed;
            }
            if (std::all_of(jobs.cbegin(), jobs.cend(), [](const LastCancel& job) { return job.done; }))
                return;
        } catch (const AppError&) {
        }
        std::this_thread::sleep_for(std::min<milliseconds>(AskAgainAfter, left));
    }
}

// Jobs to cancel, by the server that has them.
using CancelsByServer = std::vector<std::pair<cups::Server, std::vector<LastCancel>>>;

void addCancel(CancelsByServer& servers, const cups::Server& server, const LastCancel& job)
{
    auto found = std::find_if(servers.begin(), servers.end(), [&](const auto& s) { return s.first == server; });
    if (found == servers.end())
        found = servers.insert(servers.end(), {server, {}});
    found->second.push_back(job);
}

// Each server asked on a thread of its own, all within the one limit; on the windows' thread while they repaint, where
// `repainting`.
void cancelWithinTheLimit(CancelsByServer& servers, bool repainting)
{
    const auto deadline = std::chrono::steady_clock::now() + cups::AnswerLimit;
    const auto cancelAll = [&] {
        std::vector<std::thread> asking;
        for (auto& [server, jobs] : servers)
            asking.emplace_back([&server = server, &jobs = jobs, deadline] { cancelBefore(server, jobs, deadline); });
        for (std::thread& thread : asking)
            thread.join();
    };
    if (!repainting) {
        cancelAll();
        return;
    }
    std::promise<void> allAsked;
    std::future<void> done = allAsked.get_future();
    std::thread asking([&] {
        cancelAll();
        allAsked.set_value();
    });
    cups::awaitRepainting(done);
    asking.join();
}

// Why a job cancelled outright did not end cancelled, where it did not.
std::optional<printfailure::NotWithdrawn> notWithdrawn(const LastCancel& cancelled)
{
    switch (cancelled.answer.value_or(CancelAnswer::Unconfirmed)) {
    case CancelAnswer::Cancelled: return std::nullopt;
    case CancelAnswer::Printed: return printfailure::NotWithdrawn::Printed;
    case CancelAnswer::Forgotten: return printfailure::NotWithdrawn::Forgotten;
    case CancelAnswer::Unconfirmed: break;
    }
    return printfailure::NotWithdrawn::Unconfirmed;
}

// Whether the job's document may still reach CUPS: on its way, or let go whole.
bool documentMayStillCome(const WatchedJob& job)
{
    return !job.document || job.document->state() != DocumentOnItsWay::State::Lost;
}

// Whether the job's document is known never to have left whole: CUPS cannot have printed it.
bool documentNeverWhole(const WatchedJob& job) { return job.document && !job.document->written(); }

// Whether `ask` was refused because CUPS has no such job or queue; any other failure is thrown on.
template <typename Ask>
bool notFound(Ask ask)
{
    try {
        ask();
    } catch (const cups::Failure& failure) {
        if (failure.fault().notFound())
            return true;
        throw;
    }
    return false;
}

JobReport askReport(cups::Connection& connection, const QByteArray& queue, int job, bool cancel)
{
    JobReport report;
    if (cancel) {
        report.cancelConfirmed = cancelCupsJob(connection, job) != CancelAnswer::Unconfirmed;
        connection.requireAnswer();
    }
    cups::IppMessage answer;
    // CUPS's "no such job" is an answer: CUPS no longer keeps the job (which says nothing of whether it printed).
    report.gone = notFound([&] {
        answer = cups::jobAttributes(connection, job,
                                     {"job-state", "number-of-documents", "time-at-processing", "job-state-reasons",
                                      "job-printer-state-reasons", "job-printer-state-message"});
    });
    cups::IppMessage printer;
    const auto askQueue = [&] {
        report.queueRemoved = notFound([&] {
            printer = cups::printerAttributes(connection, queue, {"printer-state", "printer-state-message"});
        });
    };
    if (report.gone) {
        askQueue();
        return report;
    }
    report.state = ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0);
    report.documents = documentsOf(answer.get());
    report.printingStarted = ippFindAttribute(answer.get(), "time-at-processing", IPP_TAG_INTEGER) != nullptr;
    report.reasons = cups::strings(ippFindAttribute(answer.get(), "job-state-reasons", IPP_TAG_KEYWORD));
    report.printer.reasons = cups::strings(ippFindAttribute(answer.get(), "job-printer-state-reasons", IPP_TAG_KEYWORD));
    report.printer.message = cups::strings(ippFindAttribute(answer.get(), "job-printer-state-message", IPP_TAG_TEXT)).value(0);
    if (jobEnded(report.state))
        return report;
    // The queue of a job that waits: CUPS marks no job of a stopped queue whose document arrived after the stop.
    askQueue();
    report.queueStopped = report.reasons.contains(QStringLiteral("printer-stopped"))
                       || ippGetInteger(ippFindAttribute(printer.get(), "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED;
    report.queueMessage = cups::strings(ippFindAttribute(printer.get(), "printer-state-message", IPP_TAG_TEXT)).value(0);
    return report;
}

}  // namespace

QString reasonNotPrinted(const JobReport& report)
{
    // Reasons that only restate where the job stands.
    static const QStringList saysNothing = {
        QStringLiteral("none"),          QStringLiteral("processing-to-stop-point"), QStringLiteral("job-printing"),
        QStringLiteral("job-queued"),    QStringLiteral("job-incoming"),             QStringLiteral("printer-stopped"),
        QStringLiteral("printer-stopped-partly"), QStringLiteral("job-hold-until-specified")};
    QStringList parts;
    const QString message =
        !report.printer.message.isEmpty() || jobEnded(report.state) ? report.printer.message : report.queueMessage;
    if (!message.isEmpty())
        parts.append(message);
    for (const QString& reason : report.reasons) {
        if (!saysNothing.contains(reason))
            parts.append(reason);
    }
    return parts.join(QStringLiteral("; "));
}

std::optional<printfailure::Withdrawer> withdrawnBy(const JobReport& report)
{
    using printfailure::Withdrawer;
    if (report.state != IPP_JSTATE_CANCELED)
        return std::nullopt;
    if (report.reasons.contains(QStringLiteral("job-canceled-by-operator")))
        return Withdrawer::Operator;
    if (report.reasons.contains(QStringLiteral("job-canceled-at-device")))
        return Withdrawer::AtThePrinter;
    if (report.reasons.contains(QStringLiteral("job-canceled-by-user")))
        return Withdrawer::Someone;
    // CUPS says only this of a job cancelled before it began to print (and of one its printer refused, which had
    // begun), until it forgets the job's details.
    if (report.reasons.contains(QStringLiteral("processing-to-stop-point")) && !report.printingStarted)
        return Withdrawer::Someone;
    return std::nullopt;
}

JobWatch::JobWatch(std::function<void(const PrintNotice&)> tell) : m_tell(std::move(tell))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, duringprint::runs([this] { askThoseDue(); }));
    m_documentChanged.setSingleShot(true);
    m_documentChanged.setInterval(0);
    QObject::connect(&m_documentChanged, &QTimer::timeout, duringprint::runs([this] {
        for (Watched& watched : m_jobs) {
            if (watched.job.document)
                watched.nextAskMs = std::min(watched.nextAskMs, watched.since.elapsed());
        }
        scheduleNextAsk();
    }));
}

// The asker ends first: nothing it does reaches this watch once it is gone. Documents still on their way are let go
// (their jobs left as CUPS holds them), all at once.
JobWatch::~JobWatch()
{
    m_asker.reset();
    for (const Watched& watched : m_jobs) {
        if (watched.job.document)
            watched.job.document->letGo();
    }
    constexpr std::chrono::milliseconds Closing{1000};
    for (const Watched& watched : m_jobs) {
        if (watched.job.document)
            watched.job.document->letGoAndWait(Closing);
    }
    cancelOnceMore();
}

bool JobWatch::mayNeedCancelling(const Watched& watched)
{
    const bool mayWaitForNothing = !documentMayStillCome(watched.job) && !watched.seenItsDocument;
    return watched.job.cancel || mayWaitForNothing;
}

bool JobWatch::promisedAWord(const Watched& watched)
{
    const WatchedJob& job = watched.job;
    return job.toItsEnd || job.toldStopped || watched.toldJobStopped || watched.toldHeld;
}

void JobWatch::withdraw(const cups::Server& server, int job)
{
    for (Watched& watched : m_jobs) {
        if (watched.job.id == job && watched.server == server)
            watched.job.withdrawn = true;
    }
}

std::vector<PrintNotice> JobWatch::cancelWithdrawn()
{
    CancelsByServer servers;
    for (const Watched& watched : m_jobs) {
        if (watched.job.withdrawn)
            addCancel(servers, watched.server, {watched.job.id, true});
    }
    if (servers.empty())
        return {};
    cancelWithinTheLimit(servers, true);
    std::vector<PrintNotice> notices;
    for (const auto& [server, jobs] : servers) {
        for (const LastCancel& cancelled : jobs) {
            const auto watched = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Watched& w) {
                return w.job.id == cancelled.id && w.server == server;
            });
            if (watched == m_jobs.end())
                continue;
            std::optional<printfailure::NotWithdrawn> why = notWithdrawn(cancelled);
            // Forgotten before its document came whole, it never printed: withdrawn as promised.
            if (why == printfailure::NotWithdrawn::Forgotten && documentNeverWhole(watched->job))
                why.reset();
            if (why)
                notices.push_back({printfailure::jobNotWithdrawnNotice(watched->job.queue, cancelled.id, *why), true});
            if (why == printfailure::NotWithdrawn::Unconfirmed)
                watched->job.cancel = true;  // once more as the watch ends
            else
                m_jobs.erase(watched);
        }
    }
    return notices;
}

void JobWatch::cancelOnceMore()
{
    CancelsByServer servers;
    const auto add = [&](const Watched& watched) {
        if (mayNeedCancelling(watched))
            addCancel(servers, watched.server, {watched.job.id, watched.job.cancel});
    };
    std::for_each(m_cancelAtClose.cbegin(), m_cancelAtClose.cend(), add);
    std::for_each(m_jobs.cbegin(), m_jobs.cend(), add);
    cancelWithinTheLimit(servers, false);
}

void JobWatch::watch(const WatchedJob& job)
{
    Watched watched;
    watched.job = job;
    watched.server = cups::Server::current();
    watched.since.start();
    watched.nextAskMs = FirstAskMs;
    if (job.document) {
        job.document->setChangedHandler([timer = &m_documentChanged] {
            QMetaObject::invokeMethod(timer, duringprint::runs([timer] { timer->start(); }), Qt::QueuedConnection);
        });
    }
    m_jobs.push_back(std::move(watched));
    scheduleNextAsk();
}

void JobWatch::scheduleNextAsk()
{
    qint64 soonest = -1;
    for (const Watched& watched : m_jobs) {
        if (watched.asking || watched.job.withdrawn)
            continue;
        const qint64 wait = std::max<qint64>(0, watched.nextAskMs - watched.since.elapsed());
        soonest = soonest < 0 ? wait : std::min(soonest, wait);
    }
    if (soonest < 0)
        m_timer.stop();
    else
        m_timer.start(int(soonest));
}

void JobWatch::askThoseDue()
{
    if (!m_asker)
        m_asker = std::make_unique<cups::BackgroundAsker>();
    for (Watched& watched : m_jobs) {
        if (watched.asking || watched.job.withdrawn || watched.since.elapsed() < watched.nextAskMs)
            continue;
        watched.asking = true;
        const cups::Server server = watched.server;
        const int job = watched.job.id;
        const QByteArray queue = cups::Destination(watched.job.queue).queue;
        const bool cancel = watched.job.cancel;
        m_asker->post(
            server,
            [this, server, job, queue, cancel](cups::Connection& connection) -> cups::BackgroundAsker::OnWindowsThread {
                const JobReport report = askReport(connection, queue, job, cancel);
                return [this, server, job, report] { take(server, job, report); };
            },
            [this, server, job] { take(server, job, std::nullopt); });
    }
    scheduleNextAsk();
}

bool JobWatch::expired(const Watched& watched) const { return watched.since.elapsed() >= WatchForMs; }

bool JobWatch::follow(Watched& watched, const JobReport& report, std::vector<PrintNotice>& notices) const
{
    WatchedJob& job = watched.job;
    if (job.cancel && report.cancelConfirmed) {
        job.cancel = false;
        watched.cancelledByTheProgram = true;
    }
    if (report.gone) {
        if (watched.cancelledByTheProgram || job.cancel) {
            if (job.toItsEnd)
                notices.push_back({printfailure::jobWithdrawnNotice(job.queue, job.id), false});
        } else if (documentNeverWhole(job)) {
            notices.push_back({printfailure::jobDocumentNeverWholeNotice(job.queue, job.id), true});
        } else if (promisedAWord(watched)) {
            notices.push_back({printfailure::jobForgottenNotice(job.queue, job.id, report.queueRemoved), true});
        }
        return false;
    }
    const JobHolding holding{report.state, report.documents};
    if (holding.documents > 0)
        watched.seenItsDocument = true;
    if (holding.ended()) {
        // Cancelled while the program was cancelling it: as it wanted, whoever came first.
        const bool byTheProgram = watched.cancelledByTheProgram || (job.cancel && report.state == IPP_JSTATE_CANCELED);
        if (report.state == IPP_JSTATE_COMPLETED) {
            if (job.toItsEnd)
                notices.push_back({printfailure::jobPrintedNotice(job.queue, job.id), false});
        } else if (byTheProgram) {
            if (job.toItsEnd)
                notices.push_back({printfailure::jobWithdrawnNotice(job.queue, job.id), false});
        } else if (const auto by = withdrawnBy(report)) {
            notices.push_back({printfailure::jobWithdrawnByOthersNotice(job.queue, job.id, *by), true});
        } else {
            notices.push_back({printfailure::jobNotPrintedNotice(job.queue, job.id, reasonNotPrinted(report)), true});
        }
        return false;
    }
    if (holding.waitsForItsDocument()) {
        if (!documentMayStillCome(job) && !job.cancel) {
            job.cancel = true;
            watched.askSoon = true;
        }
        return true;
    }
    const bool connecting = report.printer.reasons.contains(QStringLiteral("connecting-to-device"));
    if (!connecting)
        watched.connectingSinceMs = -1;
    else if (watched.connectingSinceMs < 0)
        watched.connectingSinceMs = watched.since.elapsed();
    const bool stillConnecting = connecting && watched.since.elapsed() - watched.connectingSinceMs > ConnectingAtMostMs;
    // Each told once; the job is followed on, as what becomes of it later is to be told too.
    if (report.state == IPP_JSTATE_STOPPED && !watched.toldJobStopped) {
        watched.toldJobStopped = true;
        notices.push_back({printfailure::jobStoppedNotice(job.queue, job.id, reasonNotPrinted(report)), true});
    } else if (!job.toldStopped && report.queueStopped) {
        job.toldStopped = true;
        notices.push_back({printfailure::queueStoppedNotice(job.queue, job.id, reasonNotPrinted(report)), true});
    } else if (!job.toldNotAnswering && printerDoesNotAnswer(report.printer, stillConnecting)) {
        job.toldNotAnswering = true;
        notices.push_back({printfailure::printerNotAnsweringNotice(job.queue), false});
    }
    // Held by someone while it was followed (a queue that holds every job holds it from the start).
    if (report.state != IPP_JSTATE_HELD) {
        watched.seenNotHeld = true;
    } else if (watched.seenNotHeld && !watched.toldHeld) {
        watched.toldHeld = true;
        notices.push_back({printfailure::jobHeldNotice(job.queue, job.id), true});
    }
    return true;
}

void JobWatch::take(const cups::Server& server, int job, const std::optional<JobReport>& report)
{
    const auto found = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Watched& watched) {
        return watched.job.id == job && watched.server == server;
    });
    if (found == m_jobs.end())
        return;
    Watched& watched = *found;
    watched.asking = false;
    ++m_reportsTaken;
    if (watched.job.withdrawn)  // settled as the program closes
        return;
    std::vector<PrintNotice> notices;
    const bool goOn = (!report || follow(watched, *report, notices)) && !expired(watched);
    if (goOn) {
        const qint64 elapsed = watched.since.elapsed();
        const qint64 pause =
            std::exchange(watched.askSoon, false) ? FirstAskMs : std::clamp(elapsed / 8, FirstAskMs, LongestPauseMs);
        watched.nextAskMs = elapsed + pause;
    } else {
        if (watched.job.document)
            watched.job.document->letGo();
        // Asked no more; one still to be cancelled is cancelled once more as the program closes.
        if (mayNeedCancelling(watched))
            m_cancelAtClose.push_back(watched);
        m_jobs.erase(found);
    }
    scheduleNextAsk();
    // Last: a notice may open a message, whose events run this watch again.
    for (const PrintNotice& notice : notices) {
        if (m_tell)
            m_tell(notice);
    }
}

}  // namespace lorvanta
