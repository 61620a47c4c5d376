/*
 * Keeps the envelope picture's place and size in twips on its label, and works out how large a
 * picture appears in a preview and in print. The label is the one store of the geometry: each
 * setter reads the whole rectangle, changes one value and writes the whole rectangle back. The
 * free functions touch no widget; fitPicture takes a natural size, such as naturalSizeHimetric
 * returns, and gets its printed sizes from printedCentimetres.
 */
#include "print/envelopes/envelopepicture.h"

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include <cmath>

#include "common/numbers.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

constexpr double HorizontalScale = 44.0;  // twips per mm across the envelope area, every size

}  // namespace

EnvelopePicture::EnvelopePicture(const FrmLorvanta& window)
    : m_window(window), m_image(window.label(QStringLiteral("Image3")))
{
}

QRectF EnvelopePicture::geometry() const
{
    return make::twipsGeometry(m_image);
}

// The control keeps its sizes in single precision.
void EnvelopePicture::setGeometry(QRectF twips)
{
    make::setTwipsGeometry(m_image, QRectF(float(twips.x()), float(twips.y()), float(twips.width()),
                                           float(twips.height())));
}

double EnvelopePicture::left() const { return geometry().x(); }
double EnvelopePicture::top() const { return geometry().y(); }
double EnvelopePicture::width() const { return geometry().width(); }
double EnvelopePicture::height() const { return geometry().height(); }

void EnvelopePicture::setLeft(double value)
{
    QRectF twips = geometry();
    // QRectF::moveLeft shifts the rectangle and keeps its width; QRectF::setLeft would hold the
    // right edge and resize the picture.
    twips.moveLeft(value);
    setGeometry(twips);
}

void EnvelopePicture::setTop(double value)
{
    QRectF twips = geometry();
    twips.moveTop(value);
    setGeometry(twips);
}

void EnvelopePicture::setWidth(double value)
{
    QRectF twips = geometry();
    twips.setWidth(value);
    setGeometry(twips);
}

void EnvelopePicture::setHeight(double value)
{
    QRectF twips = geometry();
    twips.setHeight(value);
    setGeometry(twips);
}

void EnvelopePicture::setStretch(bool on) { m_image->setScaledContents(on); }

void EnvelopePicture::setPicture(const QImage& picture)
{
    m_image->setPixmap(QPixmap::fromImage(picture));
}

void EnvelopePicture::clearPicture() { m_image->clear(); }

double EnvelopePicture::verticalScale() const
{
    return m_window.selected(QStringLiteral("OpB2")) ? 31.0 : 44.0;
}

double EnvelopePicture::envelopeHeightMm() const
{
    return m_window.selected(QStringLiteral("OpB2")) ? 162.0 : 114.0;
}

void EnvelopePicture::showPosition() const
{
    // The two axes can differ in scale: with OpB2 selected, 3100 twips show as 100 across neither
    // 44 nor both, but down at 31; across, 100 needs 4400.
    m_window.label(QStringLiteral("lbXpoz"))->setText(numbers::hashFormat(left() / HorizontalScale));
    m_window.label(QStringLiteral("lbYpoz"))->setText(numbers::hashFormat(top() / verticalScale()));
}

QSizeF naturalSizeHimetric(const QImage& picture)
{
    const auto himetric = [](int pixels, int dotsPerMetre) {
        // Dots per metre become dots per inch, so 96 pixels without a resolution give one inch,
        // 2540. The test also keeps a zero resolution out of the division.
        const double dotsPerInch = dotsPerMetre > 0 ? dotsPerMetre * 0.0254 : 96.0;
        return pixels / dotsPerInch * 2540.0;
    };
    return {himetric(picture.width(), picture.dotsPerMeterX()), himetric(picture.height(), picture.dotsPerMeterY())};
}

Fixed printedCentimetres(double previewTwips)
{
    constexpr double PreviewTwipsPerCm = 543.0;
    // Rounds to the nearest step of Fixed instead of cutting off: 1000 twips / 543 = 1.84162
    // becomes 1.8416.
    return Fixed::fromRaw(std::llround(previewTwips / PreviewTwipsPerCm * Fixed::Scale));
}

PictureFit fitPicture(QSizeF natural, double side)
{
    PictureFit fit;
    fit.width = side;
    fit.height = side;
    fit.printedWidth = printedCentimetres(natural.width());
    fit.printedHeight = printedCentimetres(natural.height());

    struct Side {
        double natural;
        double* preview;
        Fixed* printed;
    };
    const auto setSide = [](const Side& which, double twips) {
        *which.preview = twips;
        *which.printed = printedCentimetres(twips);
    };
    // A side longer than S is stretched to S and the other follows in proportion; should the other
    // then exceed S, it is brought back to S and the first follows instead.
    const auto fitAlong = [&](const Side& along, const Side& across) {
        if (along.natural <= side)
            return;
        fit.stretched = true;
        setSide(along, side);
        // Cannot divide by zero for a positive side, since along.natural is greater than side
        // here.
        const double other = side / (along.natural / 100.0) * (across.natural / 100.0);
        setSide(across, other);
        if (other > side) {
            setSide(across, side);
            setSide(along, side / 100.0 * (side / (other / 100.0)));
        }
    };
    const Side height{natural.height(), &fit.height, &fit.printedHeight};
    const Side width{natural.width(), &fit.width, &fit.printedWidth};
    // Both passes compare natural sizes, not the result so far. With side 3000 and a natural 6000
    // x 4000, the height pass gives 3000 high and 4500 wide, corrected to 3000 wide and 2000 high;
    // the width pass then reaches the same 3000 x 2000.
    fitAlong(height, width);
    fitAlong(width, height);
    return fit;
}

}  // namespace lorvanta
