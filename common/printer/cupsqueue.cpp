#include "common/printer/cupsqueue.h"

#include <QScopeGuard>

#include <cerrno>
#include <cstring>

#include <cups/cups.h>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsrequest.h"
#include "common/printer/jobwatch.h"

namespace lorvanta {

namespace {

// The driver of one printer: its PPD as the server keeps it.
std::optional<PrinterDriver> driverOf(cups::Connection& connection, const QByteArray& printer)
{
    const MemoryFile file;
    if (file.fd() < 0)
        throw printfailure::driverUnreadable(connection.printer(), QString::fromLocal8Bit(std::strerror(errno)));
    const int fd = file.fd();
    const QByteArray resource = "/printers/" + printer + ".ppd";
    const http_status_t status = cupsGetFd(connection.http(), resource.constData(), fd);
    connection.answered();
    if (status == HTTP_STATUS_NOT_FOUND)
        return std::nullopt;
    if (status != HTTP_STATUS_OK)
        throw printfailure::driverUnreadable(connection.printer(), QString::fromUtf8(httpStatus(status)));
    QString reason;
    std::optional<PrinterDriver> driver = readPpdFile(fd, &reason);
    if (!driver)
        throw printfailure::driverUnreadable(connection.printer(), reason);
    return driver;
}

QueueDescription describe(cups::Connection& connection, const cups::Destination& destination)
{
    const cups::IppMessage answer =
        cups::printerAttributes(connection, destination.queue,
                                {"printer-state", "printer-state-reasons", "printer-state-message", "printer-type",
                                 "member-names"});
    if (!destination.instance.isEmpty() && !cups::namedDestination(connection, destination))
        throw printfailure::notInstalled(connection.printer());
    QueueDescription queue;
    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    queue.stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    // What its backend said counts while it works on a job: an idle queue keeps the last words of one cancelled.
    JobProgress waiting;
    waiting.printerReasons = cups::strings(ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD));
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_PROCESSING)
        waiting.printerMessage = cups::strings(ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT)).value(0);
    queue.notAnswering = printerDoesNotAnswer(waiting, false);
    if (ipp_attribute_t* type = ippFindAttribute(answer.get(), "printer-type", IPP_TAG_ENUM))
        queue.isClass = (ippGetInteger(type, 0) & CUPS_PRINTER_CLASS) != 0;
    QList<QByteArray> printers;
    if (ipp_attribute_t* members = queue.isClass ? ippFindAttribute(answer.get(), "member-names", IPP_TAG_NAME) : nullptr) {
        for (int i = 0; i < ippGetCount(members); ++i)
            printers.append(QByteArray(ippGetString(members, i, nullptr)));
    } else {
        printers.append(destination.queue);
    }
    for (const QByteArray& printer : printers)
        queue.members.append({QString::fromLocal8Bit(printer), driverOf(connection, printer)});
    return queue;
}

}  // namespace

QueueDescription describeQueue(const QString& destination)
{
    return cups::ask(destination, [destination = cups::Destination(destination)](cups::Connection& connection) {
        return describe(connection, destination);
    });
}

CupsDestinations cupsDestinations(const QString& printer)
{
    return cups::ask(printer, [](cups::Connection& connection) {
        cups_dest_t* destinations = nullptr;
        const int count = cupsGetDests2(connection.http(), &destinations);
        const auto freeDestinations = qScopeGuard([&] { cupsFreeDests(count, destinations); });
        connection.answered();
        if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            connection.fail();
        CupsDestinations found;
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromLocal8Bit(destinations[i].name);
            if (destinations[i].instance)
                name += u'/' + QString::fromLocal8Bit(destinations[i].instance);
            found.names.append(name);
            if (destinations[i].is_default)
                found.systemDefault = name;
        }
        return found;
    });
}

}  // namespace lorvanta
