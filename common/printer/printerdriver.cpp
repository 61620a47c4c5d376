#include "common/printer/printerdriver.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

// libcups' PPD reader is what the filters themselves use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#include <cups/pwg.h>

namespace lorvanta {

namespace {

// The unprintable edges of an upright sheet whose printable area runs from (left, bottom) to (right, top),
// counted from its bottom-left corner as PostScript counts; never past the sheet.
QMarginsF edgesOf(QSizeF size, double left, double bottom, double right, double top)
{
    auto within = [](double edge, double length) { return std::clamp(edge, 0.0, length); };
    const double across = size.width();
    const double down = size.height();
    return QMarginsF(within(left, across), within(down - top, down), within(across - right, across), within(bottom, down));
}

// A sheet the driver gives no printable area for has the driver's hardware margins where it has them, else
// none.
QMarginsF sheetEdges(ppd_file_t* ppd, const ppd_size_t& size)
{
    const QSizeF sheet(size.width, size.length);
    if (size.right > size.left && size.top > size.bottom)
        return edgesOf(sheet, size.left, size.bottom, size.right, size.top);
    if (!ppdFindAttr(ppd, "HWMargins", nullptr))
        return {};
    const float* hardware = ppd->custom_margins;  // left, bottom, right, top
    return edgesOf(sheet, hardware[0], hardware[1], size.width - hardware[2], size.length - hardware[3]);
}

// The driver as libcups reads its PPD.
PrinterDriver driverOf(ppd_file_t* ppd)
{
    PrinterDriver driver;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        if (size.width <= 0 || size.length <= 0 || std::strcmp(size.name, "Custom") == 0)
            continue;
        driver.sheets.append({QByteArray(size.name), QSizeF(size.width, size.length), sheetEdges(ppd, size)});
    }
    if (const ppd_option_t* pageSize = ppdFindOption(ppd, "PageSize"))
        driver.defaultSheet = QByteArray(pageSize->defchoice);
    driver.customSizes = ppd->variable_sizes != 0;
    driver.customMinPt = QSizeF(ppd->custom_min[0], ppd->custom_min[1]);
    driver.customMaxPt = QSizeF(ppd->custom_max[0], ppd->custom_max[1]);
    driver.customMarginsPt = QMarginsF(ppd->custom_margins[0], ppd->custom_margins[3], ppd->custom_margins[2],
                                       ppd->custom_margins[1]);
    // A colour device prints in colour unless its colour model says grey by default (as Qt reads it).
    const ppd_option_t* colourModel = ppdFindOption(ppd, "ColorModel");
    driver.colour = ppd->color_device && !(colourModel && std::strcmp(colourModel->defchoice, "Gray") == 0);
    // The names CUPS and cups-filters give the descriptions they make of driverless printers.
    driver.describedByThePrinter = ppd->pcfilename
        && (std::strcmp(ppd->pcfilename, "ippeve.ppd") == 0 || std::strcmp(ppd->pcfilename, "drvless.ppd") == 0);
    return driver;
}

}  // namespace

MemoryFile::MemoryFile() : m_fd(memfd_create("lorvanta-ppd", MFD_CLOEXEC)) {}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

const PrinterDriver::Sheet* PrinterDriver::sheet(const QByteArray& name) const
{
    for (const Sheet& sheet : sheets) {
        if (sheet.name == name)
            return &sheet;
    }
    return nullptr;
}

const PrinterDriver::Sheet* PrinterDriver::sheetOfSize(QSizeF sizePt, double tolerancePt) const
{
    const Sheet* best = nullptr;
    auto rank = [&](const Sheet& sheet) {
        const QSizeF off = sheet.sizePt - sizePt;
        return std::pair(sheet.name.contains('.'), std::abs(off.width()) + std::abs(off.height()));
    };
    for (const Sheet& sheet : sheets) {
        const QSizeF off = sheet.sizePt - sizePt;
        if (std::abs(off.width()) <= tolerancePt && std::abs(off.height()) <= tolerancePt
            && (!best || rank(sheet) < rank(*best)))
            best = &sheet;
    }
    return best;
}

namespace {

// The paper a name means, as CUPS reads a job's media: a PWG name, a legacy one or a PPD's.
const pwg_media_t* paperNamed(const QByteArray& name)
{
    if (const pwg_media_t* paper = pwgMediaForPWG(name.constData()))
        return paper;
    if (const pwg_media_t* paper = pwgMediaForLegacy(name.constData()))
        return paper;
    return pwgMediaForPPD(name.constData());
}

}  // namespace

const PrinterDriver::Sheet* PrinterDriver::sheetNamed(const QByteArray& name) const
{
    // The driver's own name, in any letters, as CUPS's filters match a job's media.
    for (const Sheet& own : sheets) {
        if (own.name.compare(name, Qt::CaseInsensitive) == 0)
            return &own;
    }
    const pwg_media_t* paper = paperNamed(name);
    if (!paper)
        return nullptr;
    if (const Sheet* byItsName = paper->ppd ? sheet(paper->ppd) : nullptr)
        return byItsName;
    constexpr double PointsPer2540th = 72.0 / 2540.0;
    constexpr double SameSizePt = 1.0;  // drivers round their sizes to points
    return sheetOfSize(QSizeF(paper->width, paper->length) * PointsPer2540th, SameSizePt);
}

void PrinterDriver::takeDefaultPaper(const QByteArray& media)
{
    for (const QByteArray& part : media.split(',')) {
        const QByteArray name = part.trimmed();
        if (const Sheet* named = name.isEmpty() ? nullptr : sheetNamed(name)) {
            defaultSheet = named->name;
            return;
        }
    }
}

std::optional<PrinterDriver> readPpdFile(int fd, QString* reason)
{
    ::lseek(fd, 0, SEEK_SET);
    ppd_file_t* ppd = ppdOpenFd(fd);
    if (!ppd) {
        int line = 0;
        if (reason)
            *reason = QString::fromUtf8(ppdErrorString(ppdLastError(&line)));
        return std::nullopt;
    }
    PrinterDriver driver = driverOf(ppd);
    ppdClose(ppd);
    return driver;
}

std::optional<PrinterDriver> readPpd(const QByteArray& ppd, QString* reason)
{
    const MemoryFile file;
    if (file.fd() < 0 || ::write(file.fd(), ppd.constData(), size_t(ppd.size())) != ppd.size())
        return std::nullopt;
    return readPpdFile(file.fd(), reason);
}

}  // namespace lorvanta

#pragma GCC diagnostic pop
