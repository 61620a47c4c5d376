#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace lorvanta {

// A finished document file (PDF) and what CUPS is told of it.
struct CupsJob {
    QString queue;  // the CUPS destination ("name/instance" prints on "name" with the instance's options)
    QString file;
    QString title;
    QList<std::pair<QByteArray, QByteArray>> options;  // name, value ("" for a bare switch)
};

// Hands the file to CUPS as one job on exactly that queue and returns the job's id: with the queue's own
// options (an instance's, the user's defaults) that the program does not decide, then `options`, and never
// scaled to fit; a default of the queue's own that would place the pages otherwise is undone. Asked within
// CUPS's time limit, which the sending of the document renews while it goes on. A job CUPS does not take
// fails with 482 and a Hungarian description that names the printer and the cause, with CUPS's own reason
// after it.
int submitCupsJob(const CupsJob& job);

}  // namespace lorvanta
