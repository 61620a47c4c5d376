#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace lorvanta {

// A finished document file and what CUPS is told of it.
struct CupsJob {
    QString queue;  // the CUPS destination ("name/instance" prints on "name" with the instance's options)
    QString file;
    QString title;
    QList<std::pair<QByteArray, QByteArray>> options;  // name, value ("" for a bare switch)
};

// Hands the file to CUPS as one job on exactly that queue and returns the job's id: with the queue's own
// options (an instance's, the user's defaults) that the program does not decide, then `options`, and never
// scaled to fit. A job CUPS does not
// take fails with 482 and a Hungarian description that names the printer and the cause, with CUPS's
// own reason after it.
int submitCupsJob(const CupsJob& job);

// The queues CUPS has now ("name/instance" for an instance), in CUPS's order. Fails with 482 when the
// print service cannot be reached.
QStringList cupsQueues();

// What CUPS says of a queue now. Fails with 482, naming the queue, when it (or its instance) is not
// installed or the print service cannot be reached.
struct CupsQueueState {
    bool stopped = false;  // takes jobs but holds them
};
CupsQueueState cupsQueueState(const QString& queue);

// Whether the program decides an option itself, whatever the queue, an instance, the user's own defaults or
// the printer dialog say: where and how the form's pages lie (turn, scale, place, repeat or select them),
// and the job's own attributes the program sets on every job (the sheet, one side, copies and their order),
// with their PPD names. Every other option (tray, manual feed, quality, colour mode, ...) goes with the job.
bool decidedByTheProgram(const QByteArray& option);

}  // namespace lorvanta
