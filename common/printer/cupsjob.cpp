#include "common/printer/cupsjob.h"

#include <QFile>

#include <optional>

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
        Unanswered,  // whole, but no answer came
        CutOff,  // not whole: CUPS never prints it, but holds its job
        Refused,  // whole, refused: its job holds no document
    } outcome = Outcome::Taken;
    std::optional<AppError> failure;  // why it was cut off or refused
};

// Sends the file as the job's one document, as it is read, each part counting as traffic.
DocumentSent sendDocument(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
                          int id)
{
    using Outcome = DocumentSent::Outcome;
    QFile document(job.file);
    if (!document.open(QIODevice::ReadOnly))
        return {Outcome::CutOff, printfailure::refused(job.queue, document.errorString())};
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
    if (!exchanged.documentWhole) {
        if (!unread.isEmpty())
            return {Outcome::CutOff, printfailure::refused(job.queue, unread)};
        if (connection.silent())
            return {Outcome::CutOff, printfailure::notAnswering(job.queue, cups::AnswerLimit)};
        try {
            connection.fail();
        } catch (const AppError& broken) {
            return {Outcome::CutOff, printfailure::documentCutOff(job.queue, broken.description())};
        }
    }
    if (!exchanged.answer)
        return {Outcome::Unanswered, std::nullopt};
    if (ippGetStatusCode(exchanged.answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        try {
            connection.fail();
        } catch (const AppError& refusal) {
            return {Outcome::Refused, refusal};
        }
    }
    return {Outcome::Taken, std::nullopt};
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
    case Outcome::Unanswered: return {id, Fate::Unconfirmed, connection.silent()};
    case Outcome::CutOff:
    case Outcome::Refused: break;
    }
    // A silent service is not asked again now: the job is cancelled later, once it answers.
    if (connection.silent())
        return {id, Fate::CancelUnconfirmed, true};
    CancelAnswer cancelled = CancelAnswer::Unconfirmed;
    try {
        cups::Connection again(connection.server(), connection.printer());
        cancelled = cancelCupsJob(again, id);
    } catch (const AppError&) {
    }
    switch (cancelled) {
    case CancelAnswer::Cancelled: throw *sent.failure;
    case CancelAnswer::Printed: return {id, Fate::Taken};
    case CancelAnswer::Unconfirmed: break;
    }
    return {id, Fate::CancelUnconfirmed};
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

}  // namespace lorvanta
