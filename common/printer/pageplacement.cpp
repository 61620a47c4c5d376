#include "common/printer/pageplacement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/apperror.h"

namespace lorvanta {

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;
// Two sizes this close are the same paper: drivers round their sizes to points, and a form's "upright A4
// sheet in twips" is 296.2 mm long.
constexpr double SamePaperPt = 1.5 / MmPerPoint;
// A custom size must lie within the driver's range; this much is rounding.
constexpr double RangeRoundingPt = 0.01;
// Two printers of a class place a page alike when their corners are this close.
constexpr double SameCornerMm = 0.05;

QSizeF toPoints(QSizeF mm) { return mm / MmPerPoint; }
QPointF toMm(QPointF points) { return points * MmPerPoint; }

// The page as an upright sheet, and whether the page lies across it. A page sized by Width and Height lies as
// it was given unless the form turned it to landscape.
struct UprightPage {
    QPageSize size;
    bool across;
};

UprightPage uprightPage(const PageSetup& page)
{
    const bool landscape = page.orientation == OrientationCode::Landscape;
    switch (page.paperSize) {
    case PaperCode::A4: return {QPageSize(QPageSize::A4), landscape};
    case PaperCode::EnvelopeDL: return {QPageSize(QPageSize::EnvelopeDL), landscape};
    case PaperCode::EnvelopeC5: return {QPageSize(QPageSize::EnvelopeC5), landscape};
    default: break;
    }
    const bool across = landscape && page.sizeMm.width() > page.sizeMm.height();
    const QSizeF upright = across ? page.sizeMm.transposed() : page.sizeMm;
    return {QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), across};
}

// The paper a form names, as the user is told it.
QString paperName(const PageSetup& page)
{
    switch (page.paperSize) {
    case PaperCode::A4: return QStringLiteral("A4 (210 × 297 mm)");
    case PaperCode::EnvelopeDL: return QStringLiteral("DL (110 × 220 mm)");
    case PaperCode::EnvelopeC5: return QStringLiteral("C5 (162 × 229 mm)");
    default: break;
    }
    return QStringLiteral("%1 × %2 mm").arg(page.sizeMm.width(), 0, 'f', 0).arg(page.sizeMm.height(), 0, 'f', 0);
}

// The printable corner of a page on an upright sheet with these unprintable edges: turned across the sheet,
// the page's left edge runs along the sheet's bottom and its top along the sheet's left.
QPointF printableCorner(const QMarginsF& sheet, bool across)
{
    return across ? QPointF(sheet.bottom(), sheet.left()) : QPointF(sheet.left(), sheet.top());
}

bool samePaper(QSizeF a, QSizeF b)
{
    return std::abs(a.width() - b.width()) <= SamePaperPt && std::abs(a.height() - b.height()) <= SamePaperPt;
}

bool holds(QSizeF sheet, QSizeF page)
{
    return sheet.width() >= page.width() - SamePaperPt && sheet.height() >= page.height() - SamePaperPt;
}

// Whether a length lies within a driver's range for it; a driver that gives no range (its largest is 0)
// takes any length, as CUPS does.
bool withinRange(double length, double least, double most)
{
    return most <= 0 || (length >= least - RangeRoundingPt && length <= most + RangeRoundingPt);
}

bool takesCustom(const PrinterDriver& driver, QSizeF sizePt)
{
    return driver.customSizes && withinRange(sizePt.width(), driver.customMinPt.width(), driver.customMaxPt.width())
        && withinRange(sizePt.height(), driver.customMinPt.height(), driver.customMaxPt.height());
}

// The driver's sheet of that size (within the rounding of a paper's size).
const PrinterDriver::Sheet* listedSheet(const PrinterDriver& driver, QSizeF sizePt)
{
    return driver.sheetOfSize(sizePt, SamePaperPt);
}

// Ghostscript's CUPS raster device, through which most drivers' pages pass, takes a page whose edges each lie
// within 1 % of a listed sheet's, either way round, for that sheet (turning it onto the sheet where need be):
// such a page never reaches the printer as a custom size of its own.
constexpr double RendererTakesForSheet = 0.01;

bool nearListedSheet(const PrinterDriver& driver, QSizeF pagePt)
{
    auto near = [](QSizeF page, QSizeF sheet) {
        return std::abs(page.width() - sheet.width()) < RendererTakesForSheet * sheet.width()
            && std::abs(page.height() - sheet.height()) < RendererTakesForSheet * sheet.height();
    };
    return std::any_of(driver.sheets.cbegin(), driver.sheets.cend(), [&](const PrinterDriver::Sheet& sheet) {
        return near(pagePt, sheet.sizePt) || near(pagePt.transposed(), sheet.sizePt);
    });
}

// A sheet of the driver's that holds a page of that size upright: its default, else A4, else the narrowest.
const PrinterDriver::Sheet* holdingSheet(const PrinterDriver& driver, QSizeF pagePt)
{
    const PrinterDriver::Sheet* byDefault = driver.sheet(driver.defaultSheet);
    if (byDefault && holds(byDefault->sizePt, pagePt))
        return byDefault;
    const PrinterDriver::Sheet* a4 = listedSheet(driver, toPoints(QPageSize(QPageSize::A4).size(QPageSize::Millimeter)));
    if (a4 && holds(a4->sizePt, pagePt))
        return a4;
    const PrinterDriver::Sheet* narrowest = nullptr;
    for (const PrinterDriver::Sheet& sheet : driver.sheets) {
        if (holds(sheet.sizePt, pagePt)
            && (!narrowest || std::pair(sheet.sizePt.width(), sheet.sizePt.height())
                                  < std::pair(narrowest->sizePt.width(), narrowest->sizePt.height())))
            narrowest = &sheet;
    }
    return narrowest;
}

QPageSize qtSheet(const PrinterDriver::Sheet& sheet)
{
    return QPageSize(sheet.sizePt, QPageSize::Point, QString::fromLatin1(sheet.name), QPageSize::ExactMatch);
}

PagePlacement onSheet(const PrinterDriver::Sheet& sheet, bool across)
{
    return {qtSheet(sheet), across, sheet.name, toMm(printableCorner(sheet.marginsPt, across))};
}

const QPointF NoDriverCornerMm(NoDriverMarginPt* MmPerPoint, NoDriverMarginPt* MmPerPoint);

PagePlacement withoutDriver(const PageSetup& page, const QString& printer)
{
    const UprightPage upright = uprightPage(page);
    const QPageSize a4(QPageSize::A4);
    const QSizeF a4Pt = toPoints(a4.size(QPageSize::Millimeter));
    if (page.paperSize != PaperCode::Custom)
        return {upright.size, upright.across, upright.size.key().toLatin1(), NoDriverCornerMm};
    if (samePaper(toPoints(upright.size.size(QPageSize::Millimeter)), a4Pt))
        return {a4, upright.across, a4.key().toLatin1(), NoDriverCornerMm};
    if (!holds(a4Pt, toPoints(page.sizeMm)))
        throw printfailure::noSheetHolds(printer, page.sizeMm.width(), page.sizeMm.height());
    return {a4, false, a4.key().toLatin1(), NoDriverCornerMm};
}

bool alike(const PagePlacement& a, const PagePlacement& b)
{
    const QSizeF off = a.sheet.size(QPageSize::Point) - b.sheet.size(QPageSize::Point);
    const QPointF corner = a.originMm - b.originMm;
    return a.media == b.media && a.turned == b.turned && std::abs(off.width()) < 0.5 && std::abs(off.height()) < 0.5
        && std::abs(corner.x()) < SameCornerMm && std::abs(corner.y()) < SameCornerMm;
}

}  // namespace

PagePlacement placeOnItsOwnSheet(const PageSetup& page)
{
    const UprightPage upright = uprightPage(page);
    return {upright.size, upright.across, upright.size.key().toLatin1(), NoDriverCornerMm};
}

PagePlacement placePage(const PageSetup& page, const PrinterDriver* driver, const QString& printer)
{
    if (!driver)
        return withoutDriver(page, printer);
    const UprightPage upright = uprightPage(page);
    const QSizeF uprightPt = toPoints(upright.size.size(QPageSize::Millimeter));  // Qt rounds points to whole ones
    if (const PrinterDriver::Sheet* listed = listedSheet(*driver, uprightPt))
        return onSheet(*listed, upright.across);
    if (takesCustom(*driver, uprightPt) && !nearListedSheet(*driver, uprightPt))
        return {upright.size, upright.across, upright.size.key().toLatin1(),
                toMm(printableCorner(driver->customMarginsPt, upright.across))};
    if (page.paperSize != PaperCode::Custom)
        throw printfailure::paperMissing(printer, paperName(page), driver->describedByThePrinter);
    // The printer's own sheet, upright: the page's corner and positions stay where they were.
    const PrinterDriver::Sheet* holding = holdingSheet(*driver, toPoints(page.sizeMm));
    if (!holding)
        throw printfailure::noSheetHolds(printer, page.sizeMm.width(), page.sizeMm.height());
    return onSheet(*holding, false);
}

PagePlacement placePage(const PageSetup& page, const QueueDescription& queue, const QString& destination)
{
    if (queue.members.isEmpty())
        return withoutDriver(page, destination);
    auto placeOn = [&](const QueueDescription::Member& member) {
        return placePage(page, member.driver ? &*member.driver : nullptr, destination);
    };
    const PagePlacement first = placeOn(queue.members.constFirst());
    for (qsizetype i = 1; i < queue.members.size(); ++i) {
        std::optional<PagePlacement> placed;
        try {
            placed = placeOn(queue.members.at(i));
        } catch (const AppError&) {
        }
        if (!placed || !alike(*placed, first))
            throw printfailure::classMembersDiffer(destination);
    }
    return first;
}

}  // namespace lorvanta
