#pragma once

// The IPP requests the printer layer makes on its own connection to CUPS (see cupsconnection.h).

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

#include <cups/cups.h>

#include "common/printer/cupsconnection.h"

namespace lorvanta::cups {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

// The text values of an attribute (none for a missing one).
QStringList strings(ipp_attribute_t* attribute);

// The queue's (or class's) address on the server the connection talks to.
QByteArray printerUri(const QByteArray& queue);

// A request sent and CUPS's answer to it.
struct Exchange {
    IppMessage answer;  // null when none came
    // The document that followed the request went out whole (as far as this side knows: whether CUPS got it all
    // only its answer says).
    bool documentWhole = true;
};

// Sends `request` (which it takes) to `resource`, then a document of `documentLength` bytes that `writeDocument`
// writes (saying whether it went whole; it may be asked to write it again, after CUPS asked who sends it), and
// reads CUPS's answer. Unlike libcups' own request functions it neither waits for an interim answer nor sends the
// request again after a silent server: every wait counts against the connection's silence limit alone. The
// connection notes the answer, or that none came.
Exchange exchange(Connection& connection, ipp_t* request, const QByteArray& resource, qint64 documentLength = 0,
                  const std::function<bool(http_t*)>& writeDocument = {});

// Gets a printer's driver (its PPD, "/printers/NAME.ppd") into `fd`: HTTP_STATUS_OK where it came whole,
// HTTP_STATUS_ERROR where no whole answer came (the connection says why). Unlike libcups' own, it never waits for
// the rest of an answer from a server that fell silent. Fails with 482 when `fd` takes no more.
http_status_t getPpd(Connection& connection, const QByteArray& printer, int fd);

// Sends `request` (which it takes) and gives CUPS's answer; fails with the connection's last failure when CUPS
// gives none or refuses it.
IppMessage send(Connection& connection, ipp_t* request);

// The wanted attributes of a queue or class. Fails with the connection's last failure when CUPS gives none.
IppMessage printerAttributes(Connection& connection, const QByteArray& queue, const QList<QByteArray>& wanted);

// The wanted attributes of a job. Fails with the connection's last failure when CUPS gives none.
IppMessage jobAttributes(Connection& connection, int job, const QList<QByteArray>& wanted);

// A new request of CUPS's in its own language: what CUPS's backends say of a job's printer comes in the job's
// language, and the program reads their words (see jobwatch.cpp) in CUPS's own, which is also what they say to a
// Hungarian user, as CUPS has no Hungarian.
ipp_t* newRequest(ipp_op_t operation);

}  // namespace lorvanta::cups
