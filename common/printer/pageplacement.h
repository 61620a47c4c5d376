#pragma once

#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "common/printer/printerbackend.h"

namespace lorvanta {

// How a queue's filters turn a landscape page onto the upright sheet: a quarter turn anticlockwise (the
// page's left edge along the sheet's bottom) or clockwise (its left edge along the sheet's top).
enum class LandscapeTurn { None, Anticlockwise, Clockwise };

// What a printer's driver (its PPD) says of its sheets. All lengths in points, as the driver gives them.
struct PrinterDriver {
    struct Sheet {
        QByteArray name;  // the driver's own name ("A4", "EnvDL", "DL")
        QSizeF sizePt;  // upright: width x length
        QMarginsF marginsPt;  // the unprintable edges of the upright sheet
    };
    QList<Sheet> sheets;  // in the driver's order
    QByteArray defaultSheet;  // the one it prints on unless told
    // Sheets of any size within [customMinPt, customMaxPt] (no limit where the largest is 0), with these edges.
    bool customSizes = false;
    QSizeF customMinPt;
    QSizeF customMaxPt;
    QMarginsF customMarginsPt;
    // libcups reads a PPD without a word on it as turning clockwise, and so do the filters.
    LandscapeTurn landscapeTurn = LandscapeTurn::Clockwise;
    // CUPS renders its pages as a raster (Ghostscript's CUPS device), which takes a page near a listed sheet,
    // either way round, for that sheet.
    bool rendersRaster = false;
    bool colour = false;  // prints in colour unless told otherwise

    const Sheet* sheet(const QByteArray& name) const;
};

// How one page of a form lies on the printer's sheet.
struct PagePlacement {
    QPageSize sheet;  // upright
    QPageLayout::Orientation orientation = QPageLayout::Portrait;  // Landscape: the page lies across the sheet
    QByteArray media;  // the sheet as CUPS is asked for it
    QPointF originMm;  // the printable corner, from the page's own top-left corner as it lies
};

// A queue without a driver (raw) or a PDF file has no printable area to tell: its pages measure from
// this corner, as they always have, and the user's offsets calibrate the printer.
inline constexpr double NoDriverMarginPt = 10.0;

// Where `page` lies on `printer`, whose driver is `driver` (null: none). A page the driver's sheets or
// its custom-size range take is printed on that sheet, turned as its filters turn it; where CUPS renders a
// raster, a page near a listed sheet is printed on that sheet, as the renderer would take it. A page sized by
// Width and Height that they do not take is printed upright at its place from the top-left corner of a
// sheet that holds it: the driver's default, else A4, else its narrowest. Throws 380 for a named paper
// the driver does not have, 482 naming the printer when no sheet holds the page.
PagePlacement placePage(const PageSetup& page, const PrinterDriver* driver, const QString& printer);

}  // namespace lorvanta
