#include "common/cupsjob.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>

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

// The queue's own options first (an instance's, such as its tray, and the user's own defaults for the
// queue, as `lp -d queue/instance` sends them) but those the program decides, then the program's. A form
// prints at its millimetres: never scaled to fit the page, whatever the queue's default.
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
}

}  // namespace

bool decidedByTheProgram(const QByteArray& option)
{
    static const char* const decided[] = {
        // where and how the pages lie
        "orientation-requested", "landscape", "mirror", "number-up", "number-up-layout", "page-border", "page-set",
        "page-ranges", "page-left", "page-right", "page-top", "page-bottom", "position", "scaling",
        "natural-scaling", "ppi", "fitplot", "fit-to-page", "fill", "crop-to-fit", "print-scaling",
        // what every job says itself
        "media", "PageSize", "PageRegion", "sides", "Duplex", "copies", "Collate", "outputorder",
        "multiple-document-handling"};
    for (const char* name : decided) {
        if (option.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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

namespace {

// The printer-state of a printer or a class ("printers" or "classes"); null when CUPS had no answer.
IppMessage askPrinterState(const QByteArray& destination, const char* collection)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/%s/%s", collection,
                     destination.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, wanted);
    IppMessage answer(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        answer.reset();
    return answer;
}

}  // namespace

CupsQueueState cupsQueueState(const QString& queue)
{
    const QByteArray destination = destinationName(queue);
    IppMessage answer = askPrinterState(destination, "printers");
    if (!answer && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        answer = askPrinterState(destination, "classes");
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
