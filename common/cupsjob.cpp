#include "common/cupsjob.h"

#include <QFile>

#include <cups/cups.h>

#include <vector>

#include "common/apperror.h"

namespace lorvanta {

int submitCupsJob(const CupsJob& job)
{
    std::vector<cups_option_t> options;
    options.reserve(size_t(job.options.size()));
    for (const auto& [name, value] : job.options)
        options.push_back(cups_option_t{const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});

    const QByteArray queue = job.queue.section(u'/', 0, 0).toLocal8Bit();
    const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(job.file).constData(),
                                  job.title.toLocal8Bit().constData(), int(options.size()), options.data());
    if (id <= 0) {
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("A(z) %1 nyomtató nem fogadta el a nyomtatást: %2")
                                                      .arg(job.queue, QString::fromLocal8Bit(cupsLastErrorString())));
    }
    return id;
}

}  // namespace lorvanta
