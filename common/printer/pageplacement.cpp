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

QSizeF toPoints(QSizeF mm) { return mm / MmPerPoint; }
QPointF toMm(QPointF points) { return points * MmPerPoint; }

QPageLayout::Orientation qtOrientation(const PageSetup& page)
{
    return page.orientation == OrientationCode::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The page as an upright sheet and the orientation that lays the page on it. A page sized by Width and
// Height lies as it was given unless the form turned it to landscape.
std::pair<QPageSize, QPageLayout::Orientation> uprightPage(const PageSetup& page)
{
    switch (page.paperSize) {
    case PaperCode::A4: return {QPageSize(QPageSize::A4), qtOrientation(page)};
    case PaperCode::EnvelopeDL: return {QPageSize(QPageSize::EnvelopeDL), qtOrientation(page)};
    case PaperCode::EnvelopeC5: return {QPageSize(QPageSize::EnvelopeC5), qtOrientation(page)};
    default: break;
    }
    const QSizeF size = page.sizeMm;
    if (page.orientation == OrientationCode::Landscape && size.width() > size.height())
        return {QPageSize(size.transposed(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Landscape};
    return {QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait};
}

// The printable corner of a page on an upright sheet with these unprintable edges, as the page lies on
// it: turned anticlockwise its left edge runs along the sheet's bottom and its top along the sheet's
// left; turned clockwise, its left along the top and its top along the right.
QPointF printableCorner(const QMarginsF& sheet, LandscapeTurn turn)
{
    switch (turn) {
    case LandscapeTurn::Anticlockwise: return {sheet.bottom(), sheet.left()};
    case LandscapeTurn::Clockwise: return {sheet.top(), sheet.right()};
    case LandscapeTurn::None: break;
    }
    return {sheet.left(), sheet.top()};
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

// The driver's sheet of that size; of several, a plain one ("A4" before "A4.Borderless"), then the closest.
const PrinterDriver::Sheet* listedSheet(const PrinterDriver& driver, QSizeF sizePt)
{
    const PrinterDriver::Sheet* best = nullptr;
    auto rank = [&](const PrinterDriver::Sheet& sheet) {
        const QSizeF off = sheet.sizePt - sizePt;
        return std::pair(sheet.name.contains('.'), std::abs(off.width()) + std::abs(off.height()));
    };
    for (const PrinterDriver::Sheet& sheet : driver.sheets) {
        if (samePaper(sheet.sizePt, sizePt) && (!best || rank(sheet) < rank(*best)))
            best = &sheet;
    }
    return best;
}

// How near a page must be to a listed sheet for Ghostscript's CUPS device to take it for that sheet: its
// long edge within 7 % and its short edge within 5 % of the sheet's.
constexpr double LongEdgeNear = 0.07;
constexpr double ShortEdgeNear = 0.05;

// The listed sheet a raster renderer takes a page of that size for, and whether it turns the page to lie
// across it (only when no sheet is near the page as it stands); the nearest one, the first of equals.
std::optional<std::pair<const PrinterDriver::Sheet*, bool>> sheetNear(const PrinterDriver& driver, QSizeF pagePt)
{
    for (const bool across : {false, true}) {
        const QSizeF page = across ? pagePt.transposed() : pagePt;
        const PrinterDriver::Sheet* nearest = nullptr;
        double nearestMiss = 0;
        for (const PrinterDriver::Sheet& sheet : driver.sheets) {
            double widthMiss = std::abs(page.width() - sheet.sizePt.width()) / sheet.sizePt.width();
            double lengthMiss = std::abs(page.height() - sheet.sizePt.height()) / sheet.sizePt.height();
            if (sheet.sizePt.height() < sheet.sizePt.width())
                std::swap(widthMiss, lengthMiss);
            if (lengthMiss >= LongEdgeNear || widthMiss >= ShortEdgeNear)
                continue;
            const double miss = lengthMiss * widthMiss;
            if (!nearest || miss < nearestMiss) {
                nearest = &sheet;
                nearestMiss = miss;
            }
        }
        if (nearest)
            return std::pair(nearest, across);
    }
    return std::nullopt;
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

PagePlacement withoutDriver(const PageSetup& page)
{
    const auto [size, orientation] = uprightPage(page);
    const double edgeMm = NoDriverMarginPt * MmPerPoint;
    return {size, orientation, size.key().toLatin1(), QPointF(edgeMm, edgeMm)};
}

}  // namespace

const PrinterDriver::Sheet* PrinterDriver::sheet(const QByteArray& name) const
{
    for (const Sheet& sheet : sheets) {
        if (sheet.name == name)
            return &sheet;
    }
    return nullptr;
}

PagePlacement placePage(const PageSetup& page, const PrinterDriver* driver, const QString& printer)
{
    if (!driver)
        return withoutDriver(page);
    const auto [upright, orientation] = uprightPage(page);
    const QSizeF uprightPt = toPoints(upright.size(QPageSize::Millimeter));  // Qt rounds points to whole ones
    const LandscapeTurn turn = orientation == QPageLayout::Landscape ? driver->landscapeTurn : LandscapeTurn::None;
    if (const PrinterDriver::Sheet* listed = listedSheet(*driver, uprightPt))
        return {qtSheet(*listed), orientation, listed->name, toMm(printableCorner(listed->marginsPt, turn))};
    if (driver->rendersRaster && page.paperSize == PaperCode::Custom) {
        if (const auto near = sheetNear(*driver, uprightPt)) {
            const auto [sheet, across] = *near;
            QPageLayout::Orientation lying = orientation;
            if (across)
                lying = orientation == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
            const LandscapeTurn turned = lying == QPageLayout::Landscape ? driver->landscapeTurn : LandscapeTurn::None;
            return {qtSheet(*sheet), lying, sheet->name, toMm(printableCorner(sheet->marginsPt, turned))};
        }
    }
    if (takesCustom(*driver, uprightPt))
        return {upright, orientation, upright.key().toLatin1(), toMm(printableCorner(driver->customMarginsPt, turn))};
    if (page.paperSize != PaperCode::Custom)
        throw AppError(ErrorNumber::InvalidPropertyValue);
    // The printer's own sheet, upright: the page's corner and positions stay where they were.
    const PrinterDriver::Sheet* holding = holdingSheet(*driver, toPoints(page.sizeMm));
    if (!holding)
        throw printfailure::noSheetHolds(printer, page.sizeMm.width(), page.sizeMm.height());
    const QMarginsF& edges = holding->marginsPt;
    return {qtSheet(*holding), QPageLayout::Portrait, holding->name, toMm(QPointF(edges.left(), edges.top()))};
}

}  // namespace lorvanta
