#pragma once

// The IPP requests the printer layer makes on its own connection to CUPS (see cupsconnection.h).

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

#include <cups/cups.h>

#include "common/printer/cupsconnection.h"

namespace lorvanta::cups {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

// The text values of an attribute (none for a missing one).
QStringList strings(ipp_attribute_t* attribute);

// The queue's (or class's) address on the server the connection talks to.
QByteArray printerUri(const QByteArray& queue);

// Sends `request` (which it takes) and gives CUPS's answer; fails with the connection's last failure when CUPS
// gives none or refuses it.
IppMessage send(Connection& connection, ipp_t* request);

// The wanted attributes of a queue or class. Fails with the connection's last failure when CUPS gives none.
IppMessage printerAttributes(Connection& connection, const QByteArray& queue, const QList<QByteArray>& wanted);

// The destination as CUPS describes it to `lp`, with an instance's options and the user's own defaults for it
// (lpoptions); null when CUPS does not know it.
Dest namedDestination(Connection& connection, const Destination& destination);

}  // namespace lorvanta::cups
