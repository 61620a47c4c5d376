#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QPointF>
#include <QString>

#include "common/printer/cupsqueue.h"
#include "common/printer/printerbackend.h"
#include "common/printer/printerdriver.h"

namespace lorvanta {

// How one page of a form lies on the printer's sheet. Every sheet goes to the printer upright, as it is fed: a
// landscape page is drawn on it a quarter turn anticlockwise (its left edge along the sheet's bottom, its top
// along the sheet's left), so that no filter, print server or printer turns anything.
struct PagePlacement {
    QPageSize sheet;  // upright, as it is fed
    bool turned = false;  // the page drawn across the sheet, a quarter turn anticlockwise
    QByteArray media;  // the sheet as CUPS is asked for it
    QPointF originMm;  // the printable corner, from the page's own top-left corner as the form draws it

    friend bool operator==(const PagePlacement&, const PagePlacement&) = default;
};

// A queue without a driver (raw) or a PDF file has no printable area to tell: its pages measure from
// this corner, as they always have, and the user's offsets calibrate the printer.
inline constexpr double NoDriverMarginPt = 10.0;

// Where `page` lies on `printer`, whose driver is `driver`. A page goes onto the driver's sheet of that size, or a
// custom sheet of that size within the driver's range unless a listed sheet is so near it that a renderer would
// take the page for that sheet. A page sized by Width and Height that neither takes is printed upright at its
// place from the top-left corner of a sheet that holds it: the driver's default, else A4, else its narrowest.
// Throws 380 naming the printer and the paper for a named paper the driver does not have, 482 naming the printer
// when no sheet holds the page.
//
// Without a driver (null) nothing says what the printer takes, and whatever lies past it (a print server, the
// printer) may turn, centre or refuse a size it does not have: a named paper goes as named, a page within the
// rounding of A4 as A4, and any other page upright at its place from the top-left corner of A4.
PagePlacement placePage(const PageSetup& page, const PrinterDriver* driver, const QString& printer);

// A page written to a PDF file: on a sheet of its own size.
PagePlacement placeOnItsOwnSheet(const PageSetup& page);

// The same for a destination: on a class, only where every member's driver places the page alike (else 482
// naming the class).
PagePlacement placePage(const PageSetup& page, const QueueDescription& queue, const QString& destination);

}  // namespace lorvanta
