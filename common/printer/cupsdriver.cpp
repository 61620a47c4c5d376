#include "common/printer/cupsdriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

#include <cups/cups.h>
// libcups' PPD reader is what the filters themselves use; it has no successor that reads the turn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include "common/apperror.h"

namespace lorvanta {

namespace {

// What one ask gave.
struct DriverAnswer {
    enum class Kind { Driver, NoDriver, Unreachable, TimedOut, Unreadable } kind = Kind::Unreadable;
    PrinterDriver driver;
    QString reason;  // CUPS's own words, for the message
};

// Whether CUPS renders the driver's pages as a raster: one of its filters takes CUPS or PWG raster.
bool rendersRaster(ppd_file_t* ppd)
{
    auto takesRaster = [](const char* filter) {
        return std::strncmp(filter, "application/vnd.cups-raster ", 28) == 0 || std::strncmp(filter, "image/pwg-raster ", 17) == 0;
    };
    for (int i = 0; i < ppd->num_filters; ++i) {
        if (takesRaster(ppd->filters[i]))
            return true;
    }
    for (ppd_attr_t* filter = ppdFindAttr(ppd, "cupsFilter2", nullptr); filter;
         filter = ppdFindNextAttr(ppd, "cupsFilter2", nullptr)) {
        if (filter->value && takesRaster(filter->value))
            return true;
    }
    return false;
}

// The driver as libcups reads its PPD.
PrinterDriver driverOf(ppd_file_t* ppd)
{
    PrinterDriver driver;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        if (size.width <= 0 || size.length <= 0 || std::strcmp(size.name, "Custom") == 0)
            continue;
        driver.sheets.append({QByteArray(size.name), QSizeF(size.width, size.length),
                              QMarginsF(size.left, size.length - size.top, size.width - size.right, size.bottom)});
    }
    if (const ppd_option_t* pageSize = ppdFindOption(ppd, "PageSize"))
        driver.defaultSheet = QByteArray(pageSize->defchoice);
    driver.customSizes = ppd->variable_sizes != 0;
    driver.customMinPt = QSizeF(ppd->custom_min[0], ppd->custom_min[1]);
    driver.customMaxPt = QSizeF(ppd->custom_max[0], ppd->custom_max[1]);
    driver.customMarginsPt = QMarginsF(ppd->custom_margins[0], ppd->custom_margins[3], ppd->custom_margins[2],
                                       ppd->custom_margins[1]);
    driver.landscapeTurn = ppd->landscape > 0 ? LandscapeTurn::Anticlockwise : LandscapeTurn::Clockwise;
    driver.rendersRaster = rendersRaster(ppd);
    // A colour device prints in colour unless its colour model says grey by default (as Qt reads it).
    const ppd_option_t* colourModel = ppdFindOption(ppd, "ColorModel");
    driver.colour = ppd->color_device && !(colourModel && std::strcmp(colourModel->defchoice, "Gray") == 0);
    return driver;
}

struct FileCloser {
    void operator()(int* fd) const
    {
        ::close(*fd);
        delete fd;
    }
};
using File = std::unique_ptr<int, FileCloser>;

// A file in memory, for a PPD on its way from CUPS to libcups' reader.
File memoryFile()
{
    const int fd = memfd_create("lorvanta-ppd", MFD_CLOEXEC);
    return File(fd < 0 ? nullptr : new int(fd));
}

// The driver the PPD in `fd` describes; nullopt, with libcups' reason, when it cannot be read.
std::optional<PrinterDriver> readPpdFile(int fd, QString& reason)
{
    ::lseek(fd, 0, SEEK_SET);
    ppd_file_t* ppd = ppdOpenFd(fd);
    if (!ppd) {
        int line = 0;
        reason = QString::fromUtf8(ppdErrorString(ppdLastError(&line)));
        return std::nullopt;
    }
    PrinterDriver driver = driverOf(ppd);
    ppdClose(ppd);
    return driver;
}

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};

// Asks the server for the destination's PPD on a connection of its own that gives up after `limit`.
DriverAnswer askDriver(const QByteArray& server, int port, http_encryption_t encryption, const QByteArray& destination,
                       std::chrono::milliseconds limit)
{
    DriverAnswer answer;
    std::unique_ptr<http_t, HttpCloser> http(
        httpConnect2(server.constData(), port, nullptr, AF_UNSPEC, encryption, 1, int(limit.count()), nullptr));
    if (!http) {
        answer.kind = DriverAnswer::Kind::Unreachable;
        answer.reason = QString::fromLocal8Bit(std::strerror(errno));
        return answer;
    }
    httpSetTimeout(http.get(), double(limit.count()) / 1000.0, nullptr, nullptr);
    const File file = memoryFile();
    if (!file) {
        answer.reason = QString::fromLocal8Bit(std::strerror(errno));
        return answer;
    }
    const QByteArray resource = "/printers/" + destination + ".ppd";
    const http_status_t status = cupsGetFd(http.get(), resource.constData(), *file);
    if (status == HTTP_STATUS_NOT_FOUND) {
        answer.kind = DriverAnswer::Kind::NoDriver;
        return answer;
    }
    if (status != HTTP_STATUS_OK) {
        const bool timedOut = httpError(http.get()) == ETIMEDOUT;
        answer.kind = timedOut ? DriverAnswer::Kind::TimedOut : DriverAnswer::Kind::Unreadable;
        answer.reason = QString::fromUtf8(timedOut ? std::strerror(ETIMEDOUT) : httpStatus(status));
        return answer;
    }
    if (std::optional<PrinterDriver> driver = readPpdFile(*file, answer.reason)) {
        answer.kind = DriverAnswer::Kind::Driver;
        answer.driver = std::move(*driver);
    }
    return answer;
}

// Waits for `answer` until `deadline`. An answer that is slow to come is awaited with the program's
// windows repainting on their thread; the user's input, the timers and the sockets wait, so that nothing
// else starts in the middle of a print.
bool awaitRepainting(std::future<DriverAnswer>& answer, QDeadlineTimer deadline)
{
    constexpr std::chrono::milliseconds Unnoticed{100};
    if (answer.wait_for(Unnoticed) == std::future_status::ready)
        return true;
    const QCoreApplication* application = QCoreApplication::instance();
    const bool windowsThread = application && QThread::currentThread() == application->thread();
    constexpr std::chrono::milliseconds Slice{10};
    while (answer.wait_for(Slice) != std::future_status::ready) {
        if (deadline.hasExpired())
            return false;
        if (windowsThread)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                            | QEventLoop::X11ExcludeTimers);
    }
    return true;
}

}  // namespace

std::optional<PrinterDriver> readPpd(const QByteArray& ppd)
{
    const File file = memoryFile();
    QString reason;
    if (!file || ::write(*file, ppd.constData(), size_t(ppd.size())) != ppd.size())
        return std::nullopt;
    return readPpdFile(*file, reason);
}

std::optional<PrinterDriver> cupsPrinterDriver(const QString& queue, std::chrono::milliseconds limit)
{
    // The server as this thread knows it: another thread would read only the environment.
    const QByteArray server(cupsServer());
    const int port = ippPort();
    const http_encryption_t encryption = cupsEncryption();
    const QByteArray destination = queue.section(u'/', 0, 0).toLocal8Bit();

    std::promise<DriverAnswer> promise;
    std::future<DriverAnswer> answer = promise.get_future();
    // Detached: if CUPS outlasts even its own time limit, the thread finishes on its own later.
    std::thread([promise = std::move(promise), server, port, encryption, destination, limit]() mutable {
        promise.set_value(askDriver(server, port, encryption, destination, limit));
    }).detach();

    constexpr std::chrono::milliseconds Slack{1000};
    if (!awaitRepainting(answer, QDeadlineTimer(limit + Slack)))
        throw printfailure::driverNotAnswering(queue, limit);
    DriverAnswer got = answer.get();
    switch (got.kind) {
    case DriverAnswer::Kind::Driver: return std::move(got.driver);
    case DriverAnswer::Kind::NoDriver: return std::nullopt;
    case DriverAnswer::Kind::Unreachable: throw printfailure::serviceUnreachable(queue, got.reason);
    case DriverAnswer::Kind::TimedOut: throw printfailure::driverNotAnswering(queue, limit);
    case DriverAnswer::Kind::Unreadable: break;
    }
    throw printfailure::driverUnreadable(queue, got.reason);
}

}  // namespace lorvanta

#pragma GCC diagnostic pop
