#include "common/printer/jobwatch.h"

#include <QByteArray>

#include <algorithm>

#include "common/apperror.h"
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

bool ended(int state) { return state >= IPP_JSTATE_CANCELED; }

JobReport askReport(cups::Connection& connection, const QByteArray& queue, int job, bool cancel)
{
    JobReport report;
    if (cancel) {
        report.cancelConfirmed = cancelCupsJob(connection, job) != CancelAnswer::Unconfirmed;
        connection.requireAnswer();
    }
    const cups::IppMessage answer = cups::jobAttributes(
        connection, job, {"job-state", "job-state-reasons", "job-printer-state-reasons", "job-printer-state-message"});
    report.state = ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0);
    report.reasons = cups::strings(ippFindAttribute(answer.get(), "job-state-reasons", IPP_TAG_KEYWORD));
    report.printer.reasons = cups::strings(ippFindAttribute(answer.get(), "job-printer-state-reasons", IPP_TAG_KEYWORD));
    report.printer.message = cups::strings(ippFindAttribute(answer.get(), "job-printer-state-message", IPP_TAG_TEXT)).value(0);
    // CUPS marks each job of a stopped queue so; what the queue says is asked only where it is to be told.
    report.queueStopped = report.reasons.contains(QStringLiteral("printer-stopped"));
    const bool notPrinting = report.state == IPP_JSTATE_STOPPED || report.state == IPP_JSTATE_CANCELED
                          || report.state == IPP_JSTATE_ABORTED;
    if (report.queueStopped || (notPrinting && report.printer.message.isEmpty())) {
        const cups::IppMessage printer = cups::printerAttributes(connection, queue, {"printer-state-message"});
        report.queueMessage = cups::strings(ippFindAttribute(printer.get(), "printer-state-message", IPP_TAG_TEXT)).value(0);
    }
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
    const QString message = !report.printer.message.isEmpty() ? report.printer.message : report.queueMessage;
    if (!message.isEmpty())
        parts.append(message);
    for (const QString& reason : report.reasons) {
        if (!saysNothing.contains(reason))
            parts.append(reason);
    }
    return parts.join(QStringLiteral("; "));
}

JobWatch::JobWatch(std::function<void(const PrintNotice&)> tell) : m_tell(std::move(tell))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { askThoseDue(); });
}

// The asker ends first: nothing it does reaches this watch once it is gone.
JobWatch::~JobWatch() { m_asker.reset(); }

void JobWatch::watch(const WatchedJob& job)
{
    Watched watched;
    watched.job = job;
    watched.server = cups::Server::current();
    watched.since.start();
    watched.nextAskMs = FirstAskMs;
    m_jobs.push_back(std::move(watched));
    scheduleNextAsk();
}

void JobWatch::scheduleNextAsk()
{
    qint64 soonest = -1;
    for (const Watched& watched : m_jobs) {
        if (watched.asking)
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
        if (watched.asking || watched.since.elapsed() < watched.nextAskMs)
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

bool JobWatch::expired(const Watched& watched) const
{
    return !watched.job.toItsEnd && !watched.job.cancel && watched.since.elapsed() >= WatchForMs;
}

bool JobWatch::follow(Watched& watched, const JobReport& report, std::vector<PrintNotice>& notices) const
{
    WatchedJob& job = watched.job;
    if (job.cancel && report.cancelConfirmed) {
        job.cancel = false;
        watched.cancelledByTheProgram = true;
    }
    if (ended(report.state)) {
        if (report.state == IPP_JSTATE_COMPLETED) {
            if (job.toItsEnd)
                notices.push_back({printfailure::jobPrintedNotice(job.queue, job.id), false});
        } else if (!watched.cancelledByTheProgram) {
            notices.push_back({printfailure::jobNotPrintedNotice(job.queue, job.id, reasonNotPrinted(report)), true});
        } else if (job.toItsEnd) {
            notices.push_back({printfailure::jobWithdrawnNotice(job.queue, job.id), false});
        }
        return false;
    }
    const bool connecting = report.printer.reasons.contains(QStringLiteral("connecting-to-device"));
    if (!connecting)
        watched.connectingSinceMs = -1;
    else if (watched.connectingSinceMs < 0)
        watched.connectingSinceMs = watched.since.elapsed();
    const bool stillConnecting = connecting && watched.since.elapsed() - watched.connectingSinceMs > ConnectingAtMostMs;
    // Each told once; then the job is followed no more, unless the user is to hear how it ends.
    if (report.state == IPP_JSTATE_STOPPED && !watched.toldJobStopped) {
        watched.toldJobStopped = true;
        notices.push_back({printfailure::jobStoppedNotice(job.queue, job.id, reasonNotPrinted(report)), true});
        return job.toItsEnd || job.cancel;
    }
    if (!job.toldStopped && report.queueStopped) {
        job.toldStopped = true;
        notices.push_back({printfailure::queueStoppedNotice(job.queue, job.id, reasonNotPrinted(report)), true});
        return job.toItsEnd || job.cancel;
    }
    if (!job.toldNotAnswering && printerDoesNotAnswer(report.printer, stillConnecting)) {
        job.toldNotAnswering = true;
        notices.push_back({printfailure::printerNotAnsweringNotice(job.queue), false});
        return job.toItsEnd || job.cancel;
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
    std::vector<PrintNotice> notices;
    const bool goOn = (!report || follow(watched, *report, notices)) && !expired(watched);
    if (goOn) {
        const qint64 elapsed = watched.since.elapsed();
        watched.nextAskMs = elapsed + std::clamp(elapsed / 8, FirstAskMs, LongestPauseMs);
    } else {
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
