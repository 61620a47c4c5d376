#include "common/printer/cupsjob.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsrequest.h"
#include "common/printer/formoptions.h"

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

// Whether the queue's default for an option is the value that leaves the pages as drawn.
bool isNeutral(ipp_attribute_t* byDefault, const char* neutral)
{
    if (ippGetValueTag(byDefault) == IPP_TAG_ENUM)  // as its number (portrait is 3)
        return ippGetInteger(byDefault, 0) == QByteArray(neutral).toInt();
    char value[256];
    ippAttributeString(byDefault, value, sizeof value);
    return qstrcmp(value, neutral) == 0;
}

// The form's options the queue itself has a default for that would change the pages (its "name-default"
// attributes with a value other than the neutral one).
QList<const DecidedOption*> queueDefaultsOfTheForm(cups::Connection& connection, const QByteArray& queue)
{
    QList<QByteArray> wanted;
    for (const DecidedOption& option : decidedOptions()) {
        if (option.neutral)
            wanted.append(QByteArray(option.name) + "-default");
    }
    const cups::IppMessage answer = cups::printerAttributes(connection, queue, wanted);
    QList<const DecidedOption*> defaults;
    for (const DecidedOption& option : decidedOptions()) {
        ipp_attribute_t* byDefault =
            option.neutral ? ippFindAttribute(answer.get(), (QByteArray(option.name) + "-default").constData(), IPP_TAG_ZERO)
                           : nullptr;
        if (byDefault && ippGetValueTag(byDefault) != IPP_TAG_NOVALUE && !isNeutral(byDefault, option.neutral))
            defaults.append(&option);
    }
    return defaults;
}

// The queue's own options first (an instance's, such as its tray, and the user's own defaults for the
// queue, as `lp -d queue/instance` sends them) but those the program decides, then the program's. The
// queue's own defaults for the form's options are undone. A form prints at its millimetres: never scaled
// to fit the page, whatever the queue's default.
void collectOptions(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
                    JobOptions& options)
{
    if (const cups::Dest dest = cups::namedDestination(connection, destination)) {
        for (int i = 0; i < dest->num_options; ++i) {
            if (!decidedByTheProgram(dest->options[i].name))
                options.set(dest->options[i].name, dest->options[i].value);
        }
    } else if (!destination.instance.isEmpty()) {
        throw printfailure::notInstalled(job.queue);
    }
    for (const auto& [name, value] : job.options)
        options.set(name.constData(), value.constData());
    options.set("print-scaling", "none");
    for (const DecidedOption* option : queueDefaultsOfTheForm(connection, destination.queue)) {
        if (!options.has(option->name))
            options.set(option->name, option->neutral);
    }
}

// Sends the document as one Print-Job request; the job's id.
int printJob(cups::Connection& connection, const CupsJob& job, const cups::Destination& destination,
             const JobOptions& options)
{
    QFile document(job.file);
    if (!document.open(QIODevice::ReadOnly))
        throw printfailure::refused(job.queue, document.errorString());
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    // CUPS's backends speak of the job's printer in the job's language; the program reads their words (see
    // jobwatch.cpp) in CUPS's own, which is also what they say to a Hungarian user, as CUPS has no Hungarian.
    ipp_attribute_t* language = ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
    ippSetString(request, &language, 0, "en");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 cups::printerUri(destination.queue).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, options.count, options.options, IPP_TAG_JOB);
    const QByteArray resource = "/printers/" + destination.queue;
    http_status_t status =
        cupsSendRequest(connection.http(), request, resource.constData(), ippLength(request) + size_t(document.size()));
    ippDelete(request);
    char chunk[32768];
    qint64 read = 0;
    while (status == HTTP_STATUS_CONTINUE && (read = document.read(chunk, sizeof chunk)) > 0) {
        status = cupsWriteRequestData(connection.http(), chunk, size_t(read));
        connection.madeProgress();
    }
    if (read < 0)
        throw printfailure::refused(job.queue, document.errorString());
    const cups::IppMessage answer(cupsGetResponse(connection.http(), resource.constData()));
    ipp_attribute_t* id = answer ? ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (!id || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        connection.fail();
    return ippGetInteger(id, 0);
}

}  // namespace

int submitCupsJob(const CupsJob& job)
{
    return cups::ask(job.queue, [job](cups::Connection& connection) {
        const cups::Destination destination(job.queue);
        JobOptions options;
        collectOptions(connection, job, destination, options);
        return printJob(connection, job, destination, options);
    });
}

}  // namespace lorvanta
