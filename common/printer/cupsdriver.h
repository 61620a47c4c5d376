#pragma once

#include <QString>

#include <chrono>
#include <optional>

#include "common/printer/pageplacement.h"

namespace lorvanta {

// How long CUPS is given to describe a queue's driver.
inline constexpr std::chrono::milliseconds DriverAnswerLimit{4000};

// The queue's driver as CUPS has it now: its PPD, read with libcups as the queue's filters read it. No
// driver (nullopt) for a queue CUPS has no PPD for (raw). Asked on a thread of its own: meanwhile the
// program's windows repaint, while the user's input and the timers wait. Fails with 482 naming the
// queue when CUPS cannot be reached, does not answer within `limit`, or gives something unreadable.
std::optional<PrinterDriver> cupsPrinterDriver(const QString& queue,
                                               std::chrono::milliseconds limit = DriverAnswerLimit);

// The driver a PPD describes, as libcups reads it; nullopt when it cannot be read.
std::optional<PrinterDriver> readPpd(const QByteArray& ppd);

}  // namespace lorvanta
