#include "common/printer/jobwatch.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsrequest.h"

namespace lorvanta {

namespace {

// How often CUPS is asked, and for how long after a job was sent.
constexpr int CheckEveryMs = 500;
constexpr qint64 WatchForMs = 120'000;
// A printer that is on is connected to well within this.
constexpr qint64 ConnectingAtMostMs = 3000;

// What CUPS's backends say while they wait for a printer that does not answer (its own words, as CUPS sends them
// unless translated).
const char* const WaitingForThePrinter[] = {
    "The printer is unreachable at this time.",
    "The printer may not exist or is unavailable at this time.",
    "The printer is not responding.",
    "The printer is in use.",
    "Waiting for printer to become available.",
    "Unable to contact printer, queuing on next printer in class.",
};

}  // namespace

bool printerDoesNotAnswer(const JobProgress& progress, bool stillConnecting)
{
    if (progress.done)
        return false;
    if (progress.printerReasons.contains(QStringLiteral("offline-report"))
        || progress.printerReasons.contains(QStringLiteral("offline")))
        return true;
    if (stillConnecting && progress.printerReasons.contains(QStringLiteral("connecting-to-device")))
        return true;
    return std::any_of(std::begin(WaitingForThePrinter), std::end(WaitingForThePrinter),
                       [&](const char* waiting) { return progress.printerMessage == QLatin1String(waiting); });
}

namespace {

JobProgress askJobProgress(cups::Connection& connection, int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char* wanted[] = {"job-state", "job-printer-state-reasons", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    const cups::IppMessage answer = cups::send(connection, request);
    JobProgress progress;
    if (ipp_attribute_t* state = ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM))
        progress.done = ippGetInteger(state, 0) >= IPP_JSTATE_CANCELED;
    progress.printerReasons = cups::strings(ippFindAttribute(answer.get(), "job-printer-state-reasons", IPP_TAG_KEYWORD));
    progress.printerMessage =
        cups::strings(ippFindAttribute(answer.get(), "job-printer-state-message", IPP_TAG_TEXT)).value(0);
    return progress;
}

}  // namespace

JobWatch::JobWatch(std::function<void(const QString&)> tell) : m_tell(std::move(tell))
{
    m_timer.setInterval(CheckEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &JobWatch::check);
}

JobWatch::~JobWatch() = default;

void JobWatch::watch(const QString& queue, int job)
{
    Watched watched;
    watched.queue = queue;
    watched.job = job;
    watched.since.start();
    m_jobs.push_back(std::move(watched));
    m_timer.start();
}

bool JobWatch::goOn(Watched& watched)
{
    if (watched.asking.valid()) {
        if (watched.asking.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return true;
        try {
            watched.asking.get();
        } catch (const AppError&) {
            return watched.since.elapsed() < WatchForMs;  // CUPS did not say: asked again
        }
        const JobProgress& progress = *watched.answer;
        if (progress.done)
            return false;
        const bool connecting = progress.printerReasons.contains(QStringLiteral("connecting-to-device"));
        if (!connecting)
            watched.connectingSinceMs = -1;
        else if (watched.connectingSinceMs < 0)
            watched.connectingSinceMs = watched.since.elapsed();
        const bool stillConnecting = connecting && watched.since.elapsed() - watched.connectingSinceMs > ConnectingAtMostMs;
        if (printerDoesNotAnswer(progress, stillConnecting)) {
            m_tell(printfailure::printerNotAnsweringNotice(watched.queue));
            return false;
        }
    }
    if (watched.since.elapsed() >= WatchForMs)
        return false;
    watched.answer = std::make_shared<JobProgress>();
    watched.asking = cups::start(
        watched.queue,
        [answer = watched.answer, job = watched.job](cups::Connection& connection) {
            *answer = askJobProgress(connection, job);
        },
        cups::AnswerLimit, std::make_shared<std::atomic<qint64>>(0));
    return true;
}

void JobWatch::check()
{
    // A note may open a message, which runs this timer's events again: the watched jobs are taken first.
    std::vector<Watched> jobs = std::move(m_jobs);
    m_jobs.clear();
    std::vector<Watched> still;
    for (Watched& watched : jobs) {
        if (goOn(watched))
            still.push_back(std::move(watched));
    }
    for (Watched& added : m_jobs)
        still.push_back(std::move(added));
    m_jobs = std::move(still);
    if (m_jobs.empty())
        m_timer.stop();
}

}  // namespace lorvanta
