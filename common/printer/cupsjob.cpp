#include "common/printer/cupsjob.h"

#include <QElapsedTimer>
#include <QFile>

#include <optional>
#include <thread>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsrequest.h"

namespace lorvanta {

namespace {

// The options CUPS gets with a job, freed with it.
struct JobOptions {
    int count = 0;
    cups_option_t* options = nullptr;
    JobOptions() = default;
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    ~JobOptions() { cupsFreeOptions(count, options); }
    void set(const char* name, const char* value) { count = cupsAddOption(name, value, count, &options); }
    bool has(const char* name) const { return cupsGetOption(name, count, options) != nullptr; }
};

// The job's options: the queue's own first, then the program's; a form prints at its millimetres, never scaled to
// fit the page, whatever the queue's default, and the queue's defaults that would place it otherwise are undone.
void collectOptions(const CupsJob& job, JobOptions& options)
{
    for (const auto& [name, value] : job.queueOptions)
        options.set(name.constData(), value.constData());
    for (const auto& [name, value] : job.options)
        options.set(name.constData(), value.constData());
    options.set("print-scaling", "none");
    for (const auto& [name, neutral] : job.undoneDefaults) {
        if (!options.has(name.constData()))
            options.set(name.constData(), neutral.constData());
    }
}

// The job, created without its document; its id. Throws when CUPS refuses it or stays silent: no job of it can
// print then (a job CUPS made for a request it did not answer waits for a document that never comes).
int createJob(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
              const JobOptions& options)
{
    ipp_t* request = cups::newRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 cups::printerUri(destination.queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.toUtf8().constData());
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_JOB);
    const cups::IppMessage answer = cups::send(connection, request);
    ipp_attribute_t* id = ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER);
    if (!id)
        connection.fail();
    return ippGetInteger(id, 0);
}

// How the document went to its job.
struct DocumentSent {
    enum class Outcome {
        Taken,
        Refused,  // CUPS answered, refusing it
        Silent,  // CUPS fell silent before it answered
        Broken,  // the connection broke before CUPS answered, or the file could not be read (nor sent whole)
    } outcome = Outcome::Taken;
    bool whole = true;  // this side sent all of it
    std::optional<AppError> failure;  // why it did not print, where it did not
};

// Sends the file as the job's one document, as it is read, each part counting as traffic.
DocumentSent sendDocument(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
                          int id)
{
    using Outcome = DocumentSent::Outcome;
    QFile document(job.file);
    if (!document.open(QIODevice::ReadOnly))
        return {Outcome::Broken, false, printfailure::documentCutOff(job.queue, document.errorString())};
    ipp_t* request = cups::newRequest(IPP_OP_SEND_DOCUMENT);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 cups::printerUri(destination.queue).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    ippAddBoolean(request, IPP_TAG_OPERATION, "last-document", 1);
    const qint64 size = document.size();
    QString unread;
    const cups::Exchange exchanged =
        cups::exchange(connection, request, "/printers/" + destination.queue, size, [&](http_t* http) {
            char part[32768];
            qint64 read = 0;
            qint64 sent = 0;
            document.seek(0);
            while ((read = document.read(part, sizeof part)) > 0) {
                if (httpWrite2(http, part, size_t(read)) < read)
                    return false;
                sent += read;
            }
            if (read < 0)
                unread = document.errorString();
            return read == 0 && sent == size && httpFlushWrite(http) >= 0;
        });
    if (exchanged.answer) {
        if (ippGetStatusCode(exchanged.answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return {};
        try {
            connection.fail();
        } catch (const AppError& refusal) {
            return {Outcome::Refused, true, refusal};
        }
    }
    if (!unread.isEmpty())
        return {Outcome::Broken, false, printfailure::documentCutOff(job.queue, unread)};
    if (connection.silent())
        return {Outcome::Silent, exchanged.documentWhole, std::nullopt};
    return {Outcome::Broken, exchanged.documentWhole,
            printfailure::documentCutOff(job.queue, connection.fault().reason)};
}

// What CUPS holds of a job whose document got no answer, or a refusal.
enum class JobHolds {
    Document,  // its document: it prints as any job (or printed)
    NothingToPrint,  // it ended, or it waited for its document and CUPS confirmed it cancelled
    Unknown,  // CUPS could not be asked within its limit, or did not confirm the cancel
};

// A server that restarts takes connections again after a moment: it is asked again so often, within the limit.
constexpr std::chrono::milliseconds AskAgainAfter{200};
// A job seen waiting for its document is looked at once more this much later (see DocumentWait).
constexpr std::chrono::milliseconds SecondLook{250};

// Asks CUPS, on a new connection, what it holds of the job; a job that holds no document can never print and is
// cancelled.
JobHolds settle(const cups::Server& server, int id)
{
    QElapsedTimer since;
    since.start();
    DocumentWait documentWait;
    for (;;) {
        try {
            cups::Connection connection(server, QString());
            for (;;) {
                const JobHolding holding = askJobHolding(connection, id);
                if (holding.ended())
                    return holding.state == IPP_JSTATE_COMPLETED ? JobHolds::Document : JobHolds::NothingToPrint;
                if (!holding.waitsForItsDocument())
                    return JobHolds::Document;
                if (!documentWait.neverComes(holding)) {
                    std::this_thread::sleep_for(SecondLook);
                    continue;
                }
                switch (cancelCupsJob(connection, id)) {
                case CancelAnswer::Cancelled: return JobHolds::NothingToPrint;
                case CancelAnswer::Printed: return JobHolds::Document;
                case CancelAnswer::Unconfirmed: return JobHolds::Unknown;
                }
            }
        } catch (const cups::Failure& failure) {
            const cups::Fault& fault = failure.fault();
            if (fault.kind == cups::Fault::Kind::Refused)  // a job CUPS does not have never prints
                return fault.status == IPP_STATUS_ERROR_NOT_FOUND ? JobHolds::NothingToPrint : JobHolds::Unknown;
            if (fault.kind == cups::Fault::Kind::Silent || since.elapsed() >= cups::AnswerLimit.count())
                return JobHolds::Unknown;
            std::this_thread::sleep_for(AskAgainAfter);
        }
    }
}

HandedJob handOver(cups::Connection& connection, const CupsJob& job)
{
    using Fate = HandedJob::Fate;
    using Outcome = DocumentSent::Outcome;
    const cups::Destination destination(job.queue);
    JobOptions options;
    collectOptions(job, options);
    const int id = createJob(connection, job, destination, options);
    const DocumentSent sent = sendDocument(connection, job, destination, id);
    switch (sent.outcome) {
    case Outcome::Taken: return {id, Fate::Taken};
    // A silent service is not asked again now: it is followed, and a job that can no longer print is cancelled,
    // once it answers.
    case Outcome::Silent: return {id, sent.whole ? Fate::Unconfirmed : Fate::CancelUnconfirmed, true};
    case Outcome::Refused:
    case Outcome::Broken: break;
    }
    // Whatever went before the connection broke (most of a small document sits in the socket's buffers when the
    // break is seen), only CUPS knows what it got.
    switch (settle(connection.server(), id)) {
    case JobHolds::Document: return {id, Fate::Taken};
    case JobHolds::NothingToPrint: throw *sent.failure;
    case JobHolds::Unknown: break;
    }
    const bool mayHoldIt = sent.outcome == Outcome::Broken && sent.whole;
    return {id, mayHoldIt ? Fate::Unconfirmed : Fate::CancelUnconfirmed};
}

}  // namespace

HandedJob submitCupsJob(const CupsJob& job)
{
    return cups::askWhileRepainting(job.queue, [&job](cups::Connection& connection) { return handOver(connection, job); });
}

CancelAnswer cancelCupsJob(cups::Connection& connection, int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const cups::Exchange exchanged = cups::exchange(connection, request, "/jobs/");
    if (!exchanged.answer)
        return CancelAnswer::Unconfirmed;
    if (ippGetStatusCode(exchanged.answer.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return CancelAnswer::Cancelled;
    // Refused: the job may have ended already.
    try {
        const cups::IppMessage state = cups::jobAttributes(connection, job, {"job-state"});
        switch (ippGetInteger(ippFindAttribute(state.get(), "job-state", IPP_TAG_ENUM), 0)) {
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED: return CancelAnswer::Cancelled;
        case IPP_JSTATE_COMPLETED: return CancelAnswer::Printed;
        default: break;
        }
    } catch (const AppError&) {
    }
    return CancelAnswer::Unconfirmed;
}

bool jobEnded(int state) { return state >= IPP_JSTATE_CANCELED; }

int documentsOf(ipp_t* job)
{
    ipp_attribute_t* documents = ippFindAttribute(job, "number-of-documents", IPP_TAG_INTEGER);
    return documents ? ippGetInteger(documents, 0) : -1;
}

JobHolding askJobHolding(cups::Connection& connection, int job)
{
    const cups::IppMessage answer = cups::jobAttributes(connection, job, {"job-state", "number-of-documents"});
    return {ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0), documentsOf(answer.get())};
}

}  // namespace lorvanta
