#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace lorvanta {

// A finished document file and what CUPS is told of it.
struct CupsJob {
    QString queue;  // the CUPS destination, without an instance ("name/instance" prints on "name")
    QString file;
    QString title;
    QList<std::pair<QByteArray, QByteArray>> options;  // name, value ("" for a bare switch)
};

// Hands the file to CUPS as one job and returns the job's id. A job CUPS does not take fails with 482
// and a Hungarian description that names the printer and CUPS's reason.
int submitCupsJob(const CupsJob& job);

}  // namespace lorvanta
