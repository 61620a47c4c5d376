/*
 * Looks up the stationery forms by name and paints them as images, one pixel for 15 twips. The
 * table of forms is joined once from two lists and kept for the whole run, so pointers into it
 * stay valid. Rendering derives a palette from the paper colour, then paints the frame, the boxes
 * with their captions and last the title, each over the one before. Text is drawn, so a
 * QGuiApplication must exist first.
 */
#include "mainwindow/formlayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "common/twips.h"

namespace lorvanta {

const QVector<FormPicture>& formPictures()
{
    static const QVector<FormPicture> pictures = slipReceiptPictures() + labelMoneyOrderPictures();
    return pictures;
}

const FormPicture* formPicture(const QString& name)
{
    for (const FormPicture& picture : formPictures()) {
        // An empty entry never matches, so asking for "" gives nullptr and not the first form
        // without a file. File names compare without regard to case, resource names exactly; the
        // first hit in table order wins.
        if ((!picture.fileName.isEmpty() && picture.fileName.compare(name, Qt::CaseInsensitive) == 0)
            || (!picture.resource.isEmpty() && picture.resource == name))
            return &picture;
    }
    return nullptr;
}

namespace {

constexpr int captionPixels = 9;   // about 7 point at 96 dpi
constexpr int titlePixels = 13;
constexpr int margin = 4;

QFont formFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A share of 0 gives a and 1 gives b; at 0.55 the result keeps 45% of a.
QColor mix(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// The printing ink of a form: a deep shade of its paper, so that white paper prints grey.
QColor inkOf(const QColor& paper)
{
    QColor ink = paper.toHsv();
    // A saturation of 19 counts as grey and drops to 0, 20 or 100 rises to 170, and 200 stays. The
    // fixed value 105 keeps the ink dark however light the paper is.
    const int saturation = ink.hsvSaturation() < 20 ? 0 : qMax(ink.hsvSaturation(), 170);
    ink.setHsv(ink.hsvHue(), saturation, 105);
    return ink.toRgb();
}

struct Palette {
    QColor paper;
    QColor ink;
    QColor boxFill;
    QColor boxLine;
};

Palette paletteOf(const FormPicture& picture)
{
    const QColor paper = picture.paper.isValid() ? picture.paper.toRgb() : QColor(Qt::white);
    const QColor ink = inkOf(paper);
    return {paper, ink, mix(paper, Qt::white, 0.55), mix(paper, ink, 0.55)};
}

bool overlapsAny(const QRect& area, const QVector<QRect>& boxes)
{
    for (const QRect& box : boxes) {
        if (area.intersects(box))
            return true;
    }
    return false;
}

// The caption sits just above the box when there is room there, otherwise inside its top-left corner.
QRect captionArea(const QRect& box, const QString& caption, const QFontMetrics& metrics, const QVector<QRect>& boxes)
{
    const int width = metrics.horizontalAdvance(caption) + 2;
    const int height = metrics.height();
    const QRect above(box.left(), box.top() - height, width, height);
    // For a box starting at row 30 and text 11 high, the caption takes rows 19 to 29 but only 19
    // to 28 are tested, so a neighbour reaching just the last row does not push it inside.
    if (above.top() >= 1 && !overlapsAny(above.adjusted(0, 0, 0, -1), boxes))
        return above;
    return QRect(box.left() + 2, box.top() + 1, qMin(width, box.width() - 3), height);
}

void drawBoxes(QPainter& painter, const FormPicture& picture, const Palette& palette)
{
    QVector<QRect> boxes;
    for (const FormBox& box : picture.boxes)
        boxes.append(px(box.twips));

    // All boxes are filled before the first caption is written, or a later box could paint over an
    // earlier caption. boxes keeps the order of picture.boxes, so one index serves both below.
    painter.setPen(palette.boxLine);
    painter.setBrush(palette.boxFill);
    // The one pixel pen adds a column and a row, so a box of 100 by 20 is passed as 99 by 19.
    for (const QRect& box : boxes)
        painter.drawRect(box.adjusted(0, 0, -1, -1));

    const QFont font = formFont(captionPixels, false);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(palette.ink);
    for (int i = 0; i < picture.boxes.size(); ++i) {
        const QString& caption = picture.boxes[i].caption;
        if (caption.isEmpty())
            continue;
        const QRect area = captionArea(boxes[i], caption, metrics, boxes);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(caption, Qt::ElideRight, area.width()));
    }
}

// The title goes to the first free place of: top centre, top left, top right, bottom centre.
void drawTitle(QPainter& painter, const FormPicture& picture, const Palette& palette, const QSize& size)
{
    if (picture.title.isEmpty())
        return;
    const QFont font = formFont(titlePixels, true);
    const QFontMetrics metrics(font);
    const int width = qMin(metrics.horizontalAdvance(picture.title) + 2, size.width() - 2 * margin);
    const int height = metrics.height();
    const QVector<QRect> places = {
        QRect((size.width() - width) / 2, margin, width, height),
        QRect(margin + 2, margin, width, height),
        QRect(size.width() - width - margin - 2, margin, width, height),
        QRect((size.width() - width) / 2, size.height() - height - margin, width, height),
    };
    QVector<QRect> boxes;
    // Boxes grow 11 pixels upwards (9 for the caption, 2 spare) and 2 on the other sides, so the
    // title keeps clear of captions too. If no place is free, top centre is used.
    for (const FormBox& box : picture.boxes)
        boxes.append(px(box.twips).adjusted(-2, -captionPixels - 2, 2, 2));
    QRect place = places.first();
    for (const QRect& candidate : places) {
        if (!overlapsAny(candidate, boxes)) {
            place = candidate;
            break;
        }
    }
    painter.setFont(font);
    painter.setPen(palette.ink);
    painter.drawText(place, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(picture.title, Qt::ElideRight, place.width()));
}

}  // namespace

QImage renderFormPicture(const FormPicture& picture)
{
    // A size of zero would make a null image that cannot be painted on.
    const QSize size(qMax(1, px(picture.twips.width())), qMax(1, px(picture.twips.height())));
    const Palette palette = paletteOf(picture);
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);   // 96 dpi: one pixel is 15 twips
    image.setDotsPerMeterY(3780);
    image.fill(palette.paper);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette.boxLine);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -2, -2));
    drawBoxes(painter, picture, palette);
    drawTitle(painter, picture, palette, size);
    return image;
}

QImage formPictureImage(const QString& name)
{
    const FormPicture* picture = formPicture(name);
    return picture ? renderFormPicture(*picture) : QImage();
}

}  // namespace lorvanta
