#pragma once

// Reading the rasters printers receive (a driver's CUPS raster, a driverless printer's PWG raster) and
// finding a printed word on them.

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>

#include <cups/raster.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "common/printer/printerbackend.h"

namespace lorvanta::test {

// Every sheet is looked at this fine, whatever the printer's resolution: 0.17 mm a dot.
inline constexpr double SheetDpi = 150.0;
inline constexpr double MmPerInchRaster = 25.4;

// One sheet as a printer received it: the whole sheet at SheetDpi, its ink black on white.
struct RasterSheet {
    QSizeF sizePt;
    QImage ink;  // Format_Grayscale8: 0 where there is ink, 255 where there is none
    QString sizeName;  // the sheet's name in the driver's PPD, where the raster gives it
};

namespace raster {

// How dark a pixel of a raster line is, 0 (none) to 255 (full ink).
inline int darkness(const cups_page_header2_t& header, const unsigned char* line, unsigned x)
{
    const unsigned bits = header.cupsBitsPerColor;
    const unsigned colours = header.cupsBitsPerPixel / std::max(1u, bits);
    auto sample = [&](unsigned channel) -> int {
        const unsigned index = x * colours + channel;
        if (bits == 1)
            return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
        if (bits == 16)
            return line[index * 2];  // big-endian: the high byte
        return line[index];
    };
    switch (header.cupsColorSpace) {
    case CUPS_CSPACE_W:
    case CUPS_CSPACE_SW:
        return 255 - sample(0);
    case CUPS_CSPACE_RGB:
    case CUPS_CSPACE_SRGB:
    case CUPS_CSPACE_ADOBERGB:
        return 255 - (sample(0) + sample(1) + sample(2)) / 3;
    default: {  // K, CMY, CMYK and their kin: the most ink of any colour
        int most = 0;
        for (unsigned channel = 0; channel < colours; ++channel)
            most = std::max(most, sample(channel));
        return most;
    }
    }
}

}  // namespace raster

// Whether the file is a CUPS or PWG raster (by the raster's sync word).
inline bool isRaster(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray sync = file.read(4);
    return sync == "RaS2" || sync == "RaS3" || sync == "2SaR" || sync == "3SaR";
}

// Every sheet of a CUPS or PWG raster file. A raster that covers only the printable area is put where that
// area lies on the sheet.
inline QVector<RasterSheet> readRaster(const QString& path)
{
    QVector<RasterSheet> sheets;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return sheets;
    cups_raster_t* input = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t header;
    while (input && cupsRasterReadHeader2(input, &header)) {
        RasterSheet sheet;
        sheet.sizePt = QSizeF(header.PageSize[0], header.PageSize[1]);
        sheet.sizeName = QString::fromLatin1(header.cupsPageSizeName);
        const int width = int(sheet.sizePt.width() / 72.0 * SheetDpi + 0.5);
        const int height = int(sheet.sizePt.height() / 72.0 * SheetDpi + 0.5);
        // The printable area's corner, when the raster starts there.
        const double leftPt = header.ImagingBoundingBox[2] > 0 ? header.ImagingBoundingBox[0] : 0;
        const double topPt = header.ImagingBoundingBox[3] > 0 ? sheet.sizePt.height() - header.ImagingBoundingBox[3] : 0;
        std::vector<unsigned> inked(size_t(width) * size_t(height), 0);
        std::vector<unsigned> seen(size_t(width) * size_t(height), 0);
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        // The sheet's column of each dot of a raster line (-1: off the sheet), the same for every line, and how many
        // dots of a line fall on each column.
        std::vector<int> columnOf(header.cupsWidth);
        std::vector<unsigned> dotsOfColumn(size_t(width), 0);
        for (unsigned x = 0; x < header.cupsWidth; ++x) {
            const int column = int((leftPt / 72.0 + double(x) / header.HWResolution[0]) * SheetDpi);
            columnOf[x] = column >= 0 && column < width ? column : -1;
            if (columnOf[x] >= 0)
                ++dotsOfColumn[size_t(column)];
        }
        // One bit a dot, set for ink: a byte without ink is passed over whole.
        const bool inkBits = header.cupsBitsPerPixel == 1 && header.cupsColorSpace != CUPS_CSPACE_W
                          && header.cupsColorSpace != CUPS_CSPACE_SW;
        for (unsigned y = 0; y < header.cupsHeight; ++y) {
            if (cupsRasterReadPixels(input, line.data(), header.cupsBytesPerLine) == 0)
                break;
            const int row = int((topPt / 72.0 + double(y) / header.HWResolution[1]) * SheetDpi);
            if (row < 0 || row >= height)
                continue;
            unsigned* seenRow = seen.data() + size_t(row) * size_t(width);
            unsigned* inkedRow = inked.data() + size_t(row) * size_t(width);
            for (int column = 0; column < width; ++column)
                seenRow[column] += dotsOfColumn[size_t(column)];
            for (unsigned x = 0; x < header.cupsWidth; ++x) {
                if (inkBits && x % 8 == 0 && line[x / 8] == 0) {
                    x += 7;
                    continue;
                }
                const int column = columnOf[x];
                if (column >= 0 && raster::darkness(header, line.data(), x) >= 128)
                    ++inkedRow[column];
            }
        }
        sheet.ink = QImage(width, height, QImage::Format_Grayscale8);
        sheet.ink.fill(255);
        for (int row = 0; row < height; ++row) {
            uchar* pixels = sheet.ink.scanLine(row);
            for (int column = 0; column < width; ++column) {
                const size_t at = size_t(row) * size_t(width) + size_t(column);
                // A dot is ink when a quarter of what fell on it was: thin strokes of a fine raster stay.
                if (seen[at] > 0 && 4 * inked[at] >= seen[at])
                    pixels[column] = 0;
            }
        }
        sheets.append(sheet);
    }
    if (input)
        cupsRasterClose(input);
    ::close(fd);
    return sheets;
}

// `text` as the font draws it at SheetDpi, black on white, turned a quarter anticlockwise where the page was;
// `anchor` gets where the text's top-left corner (the position it was drawn at) lies in the picture.
inline QImage textPicture(const QString& text, const FontSpec& spec, bool turned, QPointF& anchor)
{
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    QImage probe(1, 1, QImage::Format_Grayscale8);
    const int dotsPerMetre = int(SheetDpi / MmPerInchRaster * 1000.0 + 0.5);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const QFontMetricsF metrics(font, &probe);
    const int margin = 4;
    QImage upright(int(metrics.horizontalAdvance(text)) + 2 * margin, int(metrics.height()) + 2 * margin,
                   QImage::Format_Grayscale8);
    upright.setDotsPerMeterX(dotsPerMetre);
    upright.setDotsPerMeterY(dotsPerMetre);
    upright.fill(255);
    {
        QPainter painter(&upright);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(margin, margin + metrics.ascent()), text);
    }
    anchor = QPointF(margin, margin);
    if (!turned)
        return upright;
    QTransform rotation;
    rotation.rotate(-90);
    const QTransform applied = QImage::trueMatrix(rotation, upright.width(), upright.height());
    anchor = applied.map(anchor);
    return upright.transformed(rotation);
}

// Where on the sheet, within `searchMm` of `wantedMm` (millimetres from the sheet's top-left corner), the
// text's top-left corner lies as printed: the place where its picture best covers the sheet's ink. Nothing
// when the text is not there.
inline std::optional<QPointF> findText(const RasterSheet& sheet, const QString& text, const FontSpec& font,
                                       bool turned, QPointF wantedMm, double searchMm = 1.5)
{
    QPointF anchor;
    const QImage picture = textPicture(text, font, turned, anchor);
    const double dotsPerMm = SheetDpi / MmPerInchRaster;
    const int reach = int(searchMm * dotsPerMm + 0.5);
    const QPoint wanted = (wantedMm * dotsPerMm - anchor).toPoint();
    std::vector<QPoint> inkOfText;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* pixels = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (pixels[x] < 128)
                inkOfText.push_back(QPoint(x, y));
        }
    }
    if (inkOfText.empty())
        return std::nullopt;
    // The sheet's ink around the wanted place as 0/1 (none off the sheet), and how much of it lies above and left
    // of each dot (a summed-area table), so that the ink within any rectangle there is counted at once.
    const QRect around(wanted - QPoint(reach, reach), QSize(2 * reach + picture.width(), 2 * reach + picture.height()));
    std::vector<unsigned char> ink(size_t(around.width()) * size_t(around.height()), 0);
    for (int y = 0; y < around.height(); ++y) {
        const int sheetY = around.y() + y;
        if (sheetY < 0 || sheetY >= sheet.ink.height())
            continue;
        const uchar* pixels = sheet.ink.constScanLine(sheetY);
        for (int x = 0; x < around.width(); ++x) {
            const int sheetX = around.x() + x;
            ink[size_t(y) * size_t(around.width()) + size_t(x)] = sheetX >= 0 && sheetX < sheet.ink.width() && pixels[sheetX] == 0;
        }
    }
    auto inkAt = [&](int x, int y) { return int(ink[size_t(y - around.y()) * size_t(around.width()) + size_t(x - around.x())]); };
    std::vector<int> sums(size_t(around.width() + 1) * size_t(around.height() + 1), 0);
    auto sumAt = [&](int x, int y) -> int& { return sums[size_t(y) * size_t(around.width() + 1) + size_t(x)]; };
    for (int y = 0; y < around.height(); ++y) {
        for (int x = 0; x < around.width(); ++x)
            sumAt(x + 1, y + 1) = inkAt(around.x() + x, around.y() + y) + sumAt(x, y + 1) + sumAt(x + 1, y) - sumAt(x, y);
    }
    auto inkWithin = [&](int left, int top, int w, int h) {
        left -= around.x();
        top -= around.y();
        return sumAt(left + w, top + h) - sumAt(left, top + h) - sumAt(left + w, top) + sumAt(left, top);
    };
    double bestShare = 0;
    QPoint best;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint at = wanted + QPoint(dx, dy);
            int covered = 0;
            for (const QPoint& dot : inkOfText)
                covered += inkAt(at.x() + dot.x(), at.y() + dot.y());
            // Of the text's ink, the share the sheet has; the sheet's ink around the text counts against it.
            const int stray = inkWithin(at.x(), at.y(), picture.width(), picture.height()) - covered;
            const double share = double(covered) / double(inkOfText.size() + size_t(stray));
            if (share > bestShare) {
                bestShare = share;
                best = at;
            }
        }
    }
    constexpr double TextIsThere = 0.5;
    if (bestShare < TextIsThere)
        return std::nullopt;
    return (QPointF(best) + anchor) / dotsPerMm;
}

}  // namespace lorvanta::test
