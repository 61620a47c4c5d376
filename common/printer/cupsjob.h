#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace lorvanta {

namespace cups {
class Connection;
}

using Options = QList<std::pair<QByteArray, QByteArray>>;  // name, value ("" for a bare switch)

// A finished document file (PDF) and what CUPS is told of it.
struct CupsJob {
    QString queue;  // the CUPS destination ("name/instance" prints on "name" with the instance's options)
    QString file;
    QString title;
    // The destination's own options, as `lp` sends them (see QueueDescription), then the program's, which hold
    // over them; and the queue's own defaults for the form's options that are undone where no option says otherwise.
    Options queueOptions;
    Options options;
    Options undoneDefaults;
};

// What became of a job handed to CUPS.
struct HandedJob {
    int id = 0;
    enum class Fate {
        Taken,  // CUPS took the whole document
        // CUPS stayed silent after the whole document went (or the connection broke then): it may print.
        Unconfirmed,
        // The document was cut off on its way and CUPS did not confirm the job cancelled: it is to be cancelled
        // until CUPS does.
        CancelUnconfirmed,
    } fate = Fate::Taken;
    bool serviceSilent = false;  // CUPS stayed silent for its time limit
};

// Hands the file to CUPS as one job on exactly that queue: the job is created first, with its options, never scaled
// to fit; then the document is sent to it. Each
// step may take as long as CUPS answers, or takes the document, without falling silent for its time limit.
// Throws (482, a Hungarian description naming the printer and the cause, CUPS's own reason after it) only when
// nothing of it will print: no job was created, or its document did not reach CUPS whole and CUPS confirmed the
// job cancelled.
HandedJob submitCupsJob(const CupsJob& job);

// What CUPS said to cancelling a job.
enum class CancelAnswer {
    Cancelled,  // cancelled, or ended earlier without printing
    Printed,  // it had already printed
    Unconfirmed,  // silent, or the job still goes on
};
CancelAnswer cancelCupsJob(cups::Connection& connection, int job);

}  // namespace lorvanta
