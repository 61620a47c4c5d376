#include "common/printer/cupsqueue.h"

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <cups/cups.h>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsrequest.h"
#include "common/printer/formoptions.h"

namespace lorvanta {

namespace {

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

bool printerDoesNotAnswer(const PrinterState& printer, bool stillConnecting)
{
    if (printer.reasons.contains(QStringLiteral("offline-report")) || printer.reasons.contains(QStringLiteral("offline")))
        return true;
    if (stillConnecting && printer.reasons.contains(QStringLiteral("connecting-to-device")))
        return true;
    return std::any_of(std::begin(WaitingForThePrinter), std::end(WaitingForThePrinter),
                       [&](const char* waiting) { return printer.message == QLatin1String(waiting); });
}

namespace {

// A driver that cannot be read, for this reason.
[[noreturn]] void driverUnreadable(const cups::Connection& connection, const QString& reason)
{
    throw cups::Failure(printfailure::driverUnreadable(connection.printer(), reason),
                        {cups::Fault::Kind::Refused, 0, reason});
}

// The driver of one printer: its PPD as the server keeps it.
std::optional<PrinterDriver> driverOf(cups::Connection& connection, const QByteArray& printer)
{
    const MemoryFile file;
    if (file.fd() < 0)
        driverUnreadable(connection, QString::fromLocal8Bit(std::strerror(errno)));
    const int fd = file.fd();
    const http_status_t status = cups::getPpd(connection, printer, fd);
    if (status == HTTP_STATUS_NOT_FOUND)
        return std::nullopt;
    if (status == HTTP_STATUS_ERROR)  // silent, or cut off on its way: never read as a whole one
        connection.fail();
    if (status != HTTP_STATUS_OK)
        driverUnreadable(connection, QString::fromUtf8(httpStatus(status)));
    QString reason;
    std::optional<PrinterDriver> driver = readPpdFile(fd, &reason);
    if (!driver)
        driverUnreadable(connection, reason);
    return driver;
}

// A print server's queue (or class) that a queue without a driver hands its jobs to, as its device names it
// ("ipp://server/printers/NAME").
struct Forwarding {
    cups::Server server;
    QByteArray queue;
    QString serverName;  // as the user is told it
};

std::optional<Forwarding> forwardingOf(const QByteArray& deviceUri)
{
    char scheme[32];
    char user[256];
    char host[256];
    char resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, deviceUri.constData(), scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &port, resource, sizeof resource)
        < HTTP_URI_STATUS_OK)
        return std::nullopt;
    const bool secure = qstrcmp(scheme, "ipps") == 0;
    if (!secure && qstrcmp(scheme, "ipp") != 0)
        return std::nullopt;
    const QByteArray whole(resource);
    const qsizetype queryAt = whole.indexOf('?');
    const QByteArray path = queryAt < 0 ? whole : whole.left(queryAt);
    const QByteArray query = queryAt < 0 ? QByteArray() : whole.mid(queryAt + 1);
    QByteArray queue;
    for (const char* folder : {"/printers/", "/classes/"}) {
        if (path.startsWith(folder))
            queue = path.mid(qsizetype(qstrlen(folder)));
    }
    if (queue.isEmpty() || queue.contains('/'))
        return std::nullopt;
    http_encryption_t encryption = secure ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    for (const QByteArray& option : query.split('&')) {
        if (option == "encryption=always")
            encryption = HTTP_ENCRYPTION_ALWAYS;
        else if (option == "encryption=required")
            encryption = HTTP_ENCRYPTION_REQUIRED;
        else if (option == "encryption=never")
            encryption = HTTP_ENCRYPTION_NEVER;
    }
    const QString name = port == IPP_PORT ? QString::fromUtf8(host) : QStringLiteral("%1:%2").arg(QString::fromUtf8(host)).arg(port);
    return Forwarding{{QByteArray(host), port, int(encryption)}, queue, name};
}

// A destination: its state, its printers with their drivers (`followForwarding`: those of a print server's queue
// where a printer without a driver hands its jobs to one) and its defaults that the job undoes.
QueueDescription describe(cups::Connection& connection, const cups::Destination& destination, bool followForwarding,
                          const QByteArray& usersPaper);

// Why a print server could not describe its queue, in the words of a queue that hands its jobs to it.
printfailure::PrintServerTrouble troubleOf(const cups::Fault& fault)
{
    using Trouble = printfailure::PrintServerTrouble;
    switch (fault.kind) {
    case cups::Fault::Kind::CannotConnect: return Trouble::Unreachable;
    case cups::Fault::Kind::EncryptionFailed: return Trouble::EncryptionFailed;
    case cups::Fault::Kind::Silent: return Trouble::Silent;
    case cups::Fault::Kind::Broken: return Trouble::Broken;
    case cups::Fault::Kind::Refused: break;
    }
    return fault.status == IPP_STATUS_ERROR_NOT_FOUND ? Trouble::NoSuchQueue : Trouble::Undescribed;
}

// The printers of the print server's queue a queue hands its jobs to, with their drivers, as that server describes
// them (a queue of its own that hands its jobs on is not followed further).
QList<QueueDescription::Member> printersBehind(const cups::Connection& connection, const Forwarding& forwarding,
                                               const QByteArray& usersPaper)
{
    try {
        cups::Connection server(forwarding.server, connection.printer());
        return describe(server, cups::Destination(QString::fromUtf8(forwarding.queue)), false, usersPaper).members;
    } catch (const cups::Failure& failure) {
        throw printfailure::printServerFailed(connection.printer(), forwarding.serverName,
                                              QString::fromUtf8(forwarding.queue), troubleOf(failure.fault()),
                                              failure.fault().reason, cups::AnswerLimit);
    }
}

QByteArray deviceUriOf(const ipp_t* attributes)
{
    return QByteArray(
        ippGetString(ippFindAttribute(const_cast<ipp_t*>(attributes), "device-uri", IPP_TAG_URI), 0, nullptr));
}

// A printer of the destination: its driver with the destination's default paper (the user's, else the queue's), or
// where it has none, the printers of the print server's queue it hands its jobs to (with the user's paper, else that
// queue's default).
QList<QueueDescription::Member> printerOf(cups::Connection& connection, const QByteArray& printer,
                                          const ipp_t* attributes, bool followForwarding, const QByteArray& mediaDefault,
                                          const QByteArray& usersPaper)
{
    std::optional<PrinterDriver> driver = driverOf(connection, printer);
    const QString name = QString::fromLocal8Bit(printer);
    if (driver) {
        driver->takeDefaultPaper(mediaDefault);
        driver->takeDefaultPaper(usersPaper);
    }
    if (driver || !followForwarding)
        return {{name, std::move(driver)}};
    const QByteArray deviceUri =
        attributes ? deviceUriOf(attributes) : deviceUriOf(cups::printerAttributes(connection, printer, {"device-uri"}).get());
    if (const std::optional<Forwarding> forwarding = forwardingOf(deviceUri))
        return printersBehind(connection, *forwarding, usersPaper);
    return {{name, std::nullopt}};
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

QByteArray defaultOf(const DecidedOption& option) { return QByteArray(option.name) + "-default"; }

// The form's options the queue itself has a default for that would change the pages (its "name-default"
// attributes with a value other than the neutral one), with their neutral values.
QList<std::pair<QByteArray, QByteArray>> defaultsToUndo(ipp_t* attributes)
{
    QList<std::pair<QByteArray, QByteArray>> undone;
    for (const DecidedOption& option : decidedOptions()) {
        ipp_attribute_t* byDefault =
            option.neutral ? ippFindAttribute(attributes, defaultOf(option).constData(), IPP_TAG_ZERO) : nullptr;
        if (byDefault && ippGetValueTag(byDefault) != IPP_TAG_NOVALUE && !isNeutral(byDefault, option.neutral))
            undone.append({QByteArray(option.name), QByteArray(option.neutral)});
    }
    return undone;
}

QueueDescription describe(cups::Connection& connection, const cups::Destination& destination, bool followForwarding,
                          const QByteArray& usersPaper)
{
    QList<QByteArray> wanted = {"printer-state", "printer-state-reasons", "printer-state-message", "printer-type",
                                "member-names", "device-uri", "media-default"};
    for (const DecidedOption& option : decidedOptions()) {
        if (option.neutral)
            wanted.append(defaultOf(option));
    }
    const cups::IppMessage answer = cups::printerAttributes(connection, destination.queue, wanted);
    QueueDescription queue;
    queue.defaultsToUndo = defaultsToUndo(answer.get());
    ipp_attribute_t* state = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    queue.stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    // What its backend said counts while it works on a job: an idle queue keeps the last words of one cancelled.
    PrinterState waiting;
    waiting.reasons = cups::strings(ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD));
    if (state && ippGetInteger(state, 0) == IPP_PSTATE_PROCESSING)
        waiting.message = cups::strings(ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT)).value(0);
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
    // A job told no paper prints on the destination's own default.
    const QByteArray mediaDefault(ippGetString(ippFindAttribute(answer.get(), "media-default", IPP_TAG_ZERO), 0, nullptr));
    for (const QByteArray& printer : printers) {
        const bool itself = printer == destination.queue && !queue.isClass;
        queue.members.append(
            printerOf(connection, printer, itself ? answer.get() : nullptr, followForwarding, mediaDefault, usersPaper));
    }
    return queue;
}

}  // namespace

QueueDescription describeQueue(const QString& destination, const QByteArray& usersPaper)
{
    return cups::askWhileRepainting(destination, [destination = cups::Destination(destination), usersPaper](cups::Connection& connection) {
        return describe(connection, destination, true, usersPaper);
    });
}

}  // namespace lorvanta
