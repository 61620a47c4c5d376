#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "common/printer/printerdriver.h"

namespace lorvanta {

// What CUPS says of the printer a queue prints on, or said of it while a job printed.
struct PrinterState {
    QStringList reasons;  // "connecting-to-device", "offline-report", ...
    QString message;  // what its backend said last
};

// Whether the printer says it does not answer: it reports itself offline, or its backend waits for it ("The
// printer is unreachable at this time." and the like). `stillConnecting`: it has been connecting to the device
// for longer than a printer that is on takes.
bool printerDoesNotAnswer(const PrinterState& printer, bool stillConnecting);

// What CUPS says of a destination now: its state, and the printers that print its jobs with their drivers (the
// queue itself, or each member of a class).
struct QueueDescription {
    bool stopped = false;  // takes jobs but holds them
    bool notAnswering = false;  // its printer does not answer: jobs wait until it does
    bool isClass = false;
    struct Member {
        QString name;
        std::optional<PrinterDriver> driver;  // none for a queue without one (raw)
    };
    QList<Member> members;
    // The queue's own defaults that would place, turn or scale the pages, with the values that leave them as drawn.
    QList<std::pair<QByteArray, QByteArray>> defaultsToUndo;
};

// Asked of CUPS within its time limit (see cupsconnection.h). Each driver's default sheet is the one `lp` prints on
// when told nothing: the paper the user set for the destination (`usersPaper`, its `media` as lpoptions keep it),
// else the queue's own default paper, each where the driver lists it; else the driver's default. Fails with 482
// naming the destination when it is not installed, when CUPS (or the print server its queue hands its jobs to) cannot
// be reached or stays silent, or gives a driver that cannot be read.
QueueDescription describeQueue(const QString& destination, const QByteArray& usersPaper = {});

}  // namespace lorvanta
