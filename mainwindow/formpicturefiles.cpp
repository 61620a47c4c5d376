/*
 * Makes the form pictures, the print panel's feed previews and the drag cursor, and writes them as
 * files into a folder. Two static tables, the forms and the previews, drive both the list of names
 * and the writing, so the two agree. A preview is the full form rendered, turned if asked, and
 * scaled down under a drawn printer slot. JPEG files go through an encoder, while the cursor file
 * is put together byte by byte; failures are gathered as messages and do not stop the remaining
 * files.
 */
#include "mainwindow/formpicturefiles.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <functional>
#include <iterator>

namespace lorvanta {

const QVector<FeedPreview>& feedPreviews()
{
    static const QVector<FeedPreview> previews = {
        {0, false, QStringLiteral("csekkkepallo.jpg")},      {0, true, QStringLiteral("csekkkepfekvo.jpg")},
        {1, false, QStringLiteral("Tertikepallo.jpg")},      {1, true, QStringLiteral("Tertikepfekvo.jpg")},
        {2, false, QStringLiteral("Feladokepallo.jpg")},     {2, true, QStringLiteral("Feladokepfekvo.jpg")},
        {3, false, QStringLiteral("Boritekkepallo.jpg")},    {3, true, QStringLiteral("Boritekkepfekvo.jpg")},
        {4, false, QStringLiteral("cimkekep.jpg")},
        {5, false, QStringLiteral("Iratkepallo.jpg")},       {5, true, QStringLiteral("Iratkepfekvo.jpg")},
        {6, false, QStringLiteral("RcsekkkepAllo.jpg")},     {6, true, QStringLiteral("RcsekkkepFekvo.jpg")},
        {7, false, QStringLiteral("UtanveteliLapAllo.jpg")}, {7, true, QStringLiteral("UtanveteliLapfekvo.jpg")},
    };
    return previews;
}

QString feedPreviewFile(int tab, bool turned)
{
    // Tab 4 has only an upright entry, so asking for it turned ends in the empty name below.
    for (const FeedPreview& preview : feedPreviews()) {
        if (preview.tab == tab && preview.turned == turned)
            return preview.fileName;
    }
    return QString();
}

const FormPicture* tabFormPicture(int tab)
{
    // The position in this array is the tab number, and the names do not run in step with it: tab
    // 6 takes Picture7 and tab 7 takes Picture6. A name that the form table lacks also gives
    // nullptr.
    static const char* const pictureOfTab[] = {"Picture1",  "Picture3", "Picture4", "BoritekKep",
                                               "CimkeKep",  "Picture5", "Picture7", "Picture6"};
    if (tab < 0 || tab >= int(std::size(pictureOfTab)))
        return nullptr;
    return formPicture(QString::fromLatin1(pictureOfTab[tab]));
}

namespace {

constexpr QSize previewSize(150, 110);
const QColor previewBackground(0xee, 0xf0, 0xf3);
const QColor printerBody(0x5b, 0x62, 0x6c);
const QColor printerSlot(0x25, 0x29, 0x2e);
const QColor feedArrow(0x2b, 0x6c, 0xb8);
const QColor formShadow(0xc3, 0xc8, 0xcf);
const QColor formEdge(0x8a, 0x90, 0x99);

// A plain sheet for a tab whose form has no picture yet.
FormPicture blankForm()
{
    FormPicture blank;
    // This makes 600 by 300 pixels. Without title and boxes, only the frame is drawn on it.
    blank.twips = QSize(9000, 4500);
    blank.paper = Qt::white;
    return blank;
}

void drawPrinter(QPainter& painter, const QRect& slot)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(printerBody);
    // With the slot at row 33 the body spans 4 to 35, so the slot, drawn afterwards, lies over its
    // lower edge.
    painter.drawRoundedRect(QRectF(slot.left() - 8, 4, slot.width() + 16, slot.top() - 2), 5, 5);
    painter.setBrush(printerSlot);
    painter.drawRect(slot);
}

void drawFeedArrow(QPainter& painter, int x, int bottom, int top)
{
    painter.setPen(QPen(feedArrow, 3, Qt::SolidLine, Qt::FlatCap));
    // The shaft ends 2 pixels inside the head, which starts at top + 8, so no gap shows between
    // them.
    painter.drawLine(QPointF(x, bottom), QPointF(x, top + 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(feedArrow);
    painter.drawPolygon(QPolygonF({QPointF(x - 6, top + 8), QPointF(x + 6, top + 8), QPointF(x, top)}));
}

QRect fitted(const QSize& size, const QRect& area)
{
    // A 600 by 300 sheet in the 104 by 64 area becomes 104 by 52; turned, it becomes 32 by 64. The
    // lower limit of one pixel keeps a very narrow sheet from vanishing. The result is centred
    // across but stays at the area's top, next to the slot.
    const QSize scaled = size.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(QPoint(area.center().x() - scaled.width() / 2, area.top()), scaled);
}

}  // namespace

QImage renderFeedPreview(const FormPicture* form, bool turned)
{
    QImage sheet = renderFormPicture(form ? *form : blankForm());
    // The turn is clockwise: the form's left edge comes to the top and enters the printer first.
    // Width and height change places, so this must come before the fitting.
    if (turned)
        sheet = sheet.transformed(QTransform().rotate(90));

    QImage image(previewSize, QImage::Format_RGB32);
    image.fill(previewBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const QRect formArea(16, 40, 104, previewSize.height() - 40 - 6);
    const QRect place = fitted(sheet.size(), formArea);
    const QRect slot(place.left() - 3, 33, place.width() + 6, 3);
    drawPrinter(painter, slot);

    painter.setPen(Qt::NoPen);
    painter.setBrush(formShadow);
    // Drawn before the sheet, which then leaves only a strip of 2 pixels visible at the right and
    // bottom.
    painter.drawRect(place.translated(2, 2));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(place, sheet.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Smoothing is off for the edge alone, so that its one pixel line stays sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(formEdge);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    painter.setRenderHint(QPainter::Antialiasing, true);

    drawFeedArrow(painter, qMin(place.right() + 13, previewSize.width() - 8), place.bottom() - 4, slot.bottom() + 4);
    return image;
}

QImage moveCursorImage()
{
    // Arrow heads at the ends of a 3 px cross about the hot spot; black with a white rim.
    const double reach = 13.5, head = 5.5, halfHead = 5.0, halfShaft = 1.5;
    // Six points of the upward arm. Its right inner corner is left out because the next quarter
    // turn supplies it: (-1.5, -1.5) turned by 90 degrees is (1.5, -1.5).
    const QPolygonF arm({QPointF(-halfShaft, -halfShaft), QPointF(-halfShaft, -reach + head),
                         QPointF(-halfHead, -reach + head), QPointF(0, -reach), QPointF(halfHead, -reach + head),
                         QPointF(halfShaft, -reach + head)});
    QPolygonF outline;
    for (int quarter = 0; quarter < 4; ++quarter)
        outline << QTransform().rotate(90 * quarter).map(arm);
    QPainterPath arrows;
    arrows.addPolygon(outline);
    // Joins the last point to the first; without it the white rim would have a gap there.
    arrows.closeSubpath();

    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The middle of pixel 16, matching the hot spot (16, 16). The arrows reach from 3 to 30 and
    // the rim from 2 to 31, so nothing is cut off.
    painter.translate(16.5, 16.5);
    // Half of the 2 pixel stroke falls inside the shape and is covered by the black fill, leaving
    // a rim of 1 pixel.
    painter.strokePath(arrows, QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(arrows, Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray cursorFileBytes(const QImage& picture, QPoint hotSpot)
{
    // All sizes below rest on 32 by 32: 4096 colour bytes, 128 mask bytes and 62 for directory and
    // header, 4286 in all. The hot spot is not scaled along with the picture.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32).scaled(32, 32);
    const int side = 32;
    const int colourBytes = side * side * 4;
    const int maskBytes = side * (side / 8);   // one bit per pixel, rows of 32 bits
    const int headerBytes = 40;
    const int directoryBytes = 6 + 16;

    QByteArray bytes;
    // Low byte first, as the format demands: 0x0102 is stored as 02 01.
    auto put16 = [&](quint16 value) { bytes.append(char(value & 0xff)).append(char(value >> 8)); };
    auto put32 = [&](quint32 value) {
        put16(quint16(value & 0xffff));
        put16(quint16(value >> 16));
    };
    // Directory: reserved, type 2 (cursor), one image.
    put16(0);
    put16(2);
    put16(1);
    bytes.append(char(side)).append(char(side)).append(char(0)).append(char(0));
    // In a cursor's directory entry these two fields hold the hot spot.
    put16(quint16(hotSpot.x()));
    put16(quint16(hotSpot.y()));
    put32(headerBytes + colourBytes + maskBytes);
    put32(directoryBytes);
    // Bitmap header: the height counts the colour rows and the mask rows.
    put32(headerBytes);
    put32(side);
    put32(2 * side);
    put16(1);
    put16(32);
    put32(0);
    put32(colourBytes + maskBytes);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // Colour rows bottom-up as blue, green, red, alpha; then the mask, set where the pixel is clear.
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x)
            put32(image.pixel(x, y));
    }
    for (int y = side - 1; y >= 0; --y) {
        quint32 row = 0;
        for (int x = 0; x < side; ++x) {
            // The leftmost pixel is the highest bit and the row is stored high byte first, unlike
            // put32: a clear pixel at x = 9 sets 0x40 in the second byte. Half-clear pixels stay
            // unset and rely on their alpha.
            if (qAlpha(image.pixel(x, y)) == 0)
                row |= 0x80000000u >> x;
        }
        bytes.append(char(row >> 24)).append(char(row >> 16)).append(char(row >> 8)).append(char(row));
    }
    return bytes;
}

namespace {

QByteArray jpegBytes(const QImage& image, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    if (!writer.write(image)) {
        *error = writer.errorString();
        return QByteArray();
    }
    return bytes;
}

// Returns "" or the reason of a failure.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile replaces the target only at commit(), so a failed or short write leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

struct PictureFile {
    QString name;
    std::function<QImage()> render;
};

QVector<PictureFile> formPictureJpegs()
{
    QVector<PictureFile> files;
    for (const FormPicture& picture : formPictures()) {
        // The lambdas keep references to table elements, which hold because both tables are
        // static. Nothing is drawn until render is called, so listing the names stays cheap.
        if (!picture.fileName.isEmpty())
            files.append({picture.fileName, [&picture] { return renderFormPicture(picture); }});
    }
    for (const FeedPreview& preview : feedPreviews()) {
        files.append({preview.fileName,
                      [&preview] { return renderFeedPreview(tabFormPicture(preview.tab), preview.turned); }});
    }
    return files;
}

}  // namespace

QStringList formPictureFileNames()
{
    QStringList names;
    for (const PictureFile& file : formPictureJpegs())
        names.append(file.name);
    names.append(QString::fromLatin1(moveCursorFileName));
    return names;
}

QStringList writeFormPictureFiles(const QString& folder)
{
    QStringList failures;
    const QDir dir(folder);
    auto write = [&](const QString& name, const QByteArray& bytes, const QString& encodingError) {
        // After an encoding error nothing is written, so an empty file never replaces a good one.
        const QString reason = encodingError.isEmpty() ? writeFile(dir.filePath(name), bytes) : encodingError;
        if (!reason.isEmpty())
            failures.append(QStringLiteral("%1: %2").arg(dir.filePath(name), reason));
    };
    for (const PictureFile& file : formPictureJpegs()) {
        QString error;
        const QByteArray bytes = jpegBytes(file.render(), &error);
        write(file.name, bytes, error);
    }
    write(QString::fromLatin1(moveCursorFileName), cursorFileBytes(moveCursorImage(), QPoint(16, 16)), QString());
    return failures;
}

}  // namespace lorvanta
