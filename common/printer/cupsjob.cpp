#include "common/printer/cupsjob.h"

#include <QFile>

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "common/apperror.h"

namespace lorvanta {

namespace {

QByteArray destinationName(const QString& queue) { return queue.section(u'/', 0, 0).toLocal8Bit(); }
QByteArray instanceName(const QString& queue) { return queue.section(u'/', 1).toLocal8Bit(); }

QString lastCupsReason() { return QString::fromLocal8Bit(cupsLastErrorString()); }

bool serviceUnreachable(ipp_status_t status) { return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE; }

// The failure CUPS's last answer means for `queue`.
AppError lastCupsFailure(const QString& queue)
{
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND)
        return printfailure::notInstalled(queue);
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return printfailure::notAcceptingJobs(queue, lastCupsReason());
    if (serviceUnreachable(status))
        return printfailure::serviceUnreachable(queue, lastCupsReason());
    return printfailure::refused(queue, lastCupsReason());
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

// The options CUPS gets with a job, freed with it.
struct JobOptions {
    int count = 0;
    cups_option_t* options = nullptr;
    ~JobOptions() { cupsFreeOptions(count, options); }
    void set(const char* name, const char* value) { count = cupsAddOption(name, value, count, &options); }
};

// The queue as CUPS describes it to `lp`; null when CUPS does not know it.
struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

Dest namedDest(const QString& queue)
{
    const QByteArray instance = instanceName(queue);
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, destinationName(queue).constData(),
                                 instance.isEmpty() ? nullptr : instance.constData()));
}

// An option that places, turns, scales, repeats or selects pages: the form decides it. `neutral` leaves
// the pages as drawn; it is sent where the queue itself has a default for the option, which CUPS would
// otherwise apply to the job (none where no default changes a PDF job).
struct FormOption {
    const char* name;
    const char* neutral;
};
constexpr FormOption FormOptions[] = {
    {"orientation-requested", "3"}, {"landscape", "false"},     {"mirror", "false"},
    {"number-up", "1"},             {"number-up-layout", "lrtb"}, {"page-border", "none"},
    {"page-set", "all"},            {"page-ranges", "1-2147483647"}, {"page-left", "0"},
    {"page-right", "0"},            {"page-top", "0"},          {"page-bottom", "0"},
    {"position", "center"},         {"scaling", "100"},         {"natural-scaling", "100"},
    {"ppi", nullptr},               {"fitplot", "false"},       {"fit-to-page", "false"},
    {"fill", "false"},              {"crop-to-fit", "false"},   {"print-scaling", "none"}};
// The job's own attributes, which the program sets itself, and their PPD names.
constexpr const char* JobAttributes[] = {"media",       "PageSize", "PageRegion", "sides", "Duplex",
                                         "copies",      "Collate",  "outputorder", "multiple-document-handling"};

bool named(const QByteArray& option, const char* name) { return option.compare(name, Qt::CaseInsensitive) == 0; }

// The wanted attributes of a printer or a class ("printers" or "classes"); null when CUPS had no answer.
IppMessage askPrinter(const QByteArray& destination, const char* collection, const QList<QByteArray>& wanted)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/%s/%s", collection,
                     destination.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    std::vector<const char*> names;
    for (const QByteArray& name : wanted)
        names.push_back(name.constData());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    IppMessage answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        answer.reset();
    return answer;
}

// The wanted attributes of a destination, a printer or else a class; null when CUPS had no answer.
IppMessage askDestination(const QByteArray& destination, const QList<QByteArray>& wanted)
{
    IppMessage answer = askPrinter(destination, "printers", wanted);
    if (!answer && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        answer = askPrinter(destination, "classes", wanted);
    return answer;
}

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
QList<const FormOption*> queueDefaultsOfTheForm(const QString& queue)
{
    QList<QByteArray> wanted;
    for (const FormOption& option : FormOptions)
        wanted.append(QByteArray(option.name) + "-default");
    const IppMessage answer = askDestination(destinationName(queue), wanted);
    QList<const FormOption*> defaults;
    for (const FormOption& option : FormOptions) {
        ipp_attribute_t* byDefault =
            answer ? ippFindAttribute(answer.get(), (QByteArray(option.name) + "-default").constData(), IPP_TAG_ZERO)
                   : nullptr;
        if (!option.neutral || !byDefault || ippGetValueTag(byDefault) == IPP_TAG_NOVALUE)
            continue;
        if (!isNeutral(byDefault, option.neutral))
            defaults.append(&option);
    }
    return defaults;
}

// The queue's own options first (an instance's, such as its tray, and the user's own defaults for the
// queue, as `lp -d queue/instance` sends them) but those the program decides, then the program's. The
// queue's own defaults for the form's options are undone. A form prints at its millimetres: never scaled
// to fit the page, whatever the queue's default.
void collectOptions(const CupsJob& job, JobOptions& options)
{
    if (const Dest dest = namedDest(job.queue)) {
        for (int i = 0; i < dest->num_options; ++i) {
            if (!decidedByTheProgram(dest->options[i].name))
                options.set(dest->options[i].name, dest->options[i].value);
        }
    }
    for (const auto& [name, value] : job.options)
        options.set(name.constData(), value.constData());
    options.set("print-scaling", "none");
    for (const FormOption* option : queueDefaultsOfTheForm(job.queue)) {
        if (!cupsGetOption(option->name, options.count, options.options))
            options.set(option->name, option->neutral);
    }
}

}  // namespace

bool decidedByTheProgram(const QByteArray& option)
{
    return std::any_of(std::begin(FormOptions), std::end(FormOptions),
                       [&](const FormOption& form) { return named(option, form.name); })
        || std::any_of(std::begin(JobAttributes), std::end(JobAttributes),
                       [&](const char* attribute) { return named(option, attribute); });
}

int submitCupsJob(const CupsJob& job)
{
    JobOptions options;
    collectOptions(job, options);
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, destinationName(job.queue).constData(),
                                  QFile::encodeName(job.file).constData(), job.title.toLocal8Bit().constData(),
                                  options.count, options.options);
    if (id <= 0) {
        const AppError failure = lastCupsFailure(job.queue);
        // CUPS gives no status of its own for a queue it does not have or a server it cannot reach: ask.
        if (cupsLastError() == IPP_STATUS_ERROR_INTERNAL)
            cupsQueueState(job.queue);
        throw failure;
    }
    return id;
}

QStringList cupsQueues()
{
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    if (count == 0 && serviceUnreachable(cupsLastError()))
        throw printfailure::serviceUnreachable(QString(), lastCupsReason());
    QStringList queues;
    for (int i = 0; i < count; ++i) {
        QString name = QString::fromLocal8Bit(destinations[i].name);
        if (destinations[i].instance)
            name += u'/' + QString::fromLocal8Bit(destinations[i].instance);
        queues.append(name);
    }
    cupsFreeDests(count, destinations);
    return queues;
}

CupsQueueState cupsQueueState(const QString& queue)
{
    const QByteArray destination = destinationName(queue);
    const IppMessage answer = askDestination(destination, {"printer-state"});
    if (!answer)
        throw lastCupsFailure(queue);
    if (!instanceName(queue).isEmpty() && !namedDest(queue))
        throw printfailure::notInstalled(queue);
    CupsQueueState state;
    if (ipp_attribute_t* printerState = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    return state;
}

}  // namespace lorvanta
