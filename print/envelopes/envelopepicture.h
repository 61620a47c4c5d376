#pragma once

#include <QImage>
#include <QRectF>

#include "common/fixedpoint.h"

class QLabel;

namespace lorvanta {

class FrmLorvanta;

// The envelope picture Image3 on the envelope area Frame3: its place and size in twips (kept
// exactly, the pixels on screen follow them) and the position labels in millimetres.
class EnvelopePicture {
public:
    explicit EnvelopePicture(const FrmLorvanta& window);

    double left() const;
    double top() const;
    double width() const;
    double height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);

    // Stretched: the picture fills the control; otherwise it shows at its natural size.
    void setStretch(bool on);
    void setPicture(const QImage& picture);
    void clearPicture();

    // Twips per millimetre down the envelope area: 31 for C5, else 44.
    double verticalScale() const;
    // The chosen envelope's height: 162 mm for C5, else 114 mm.
    double envelopeHeightMm() const;
    // lbXpoz = left / 44 and lbYpoz = top / vertical scale, in the format "###".
    void showPosition() const;

private:
    QRectF geometry() const;
    void setGeometry(QRectF twips);

    const FrmLorvanta& m_window;
    QLabel* m_image;
};

// The natural size of a picture in hundredths of a millimetre, from its resolution (96 dpi when it
// has none).
QSizeF naturalSizeHimetric(const QImage& picture);

// Centimetres of print for twips of a preview: twips / 543, four decimals.
Fixed printedCentimetres(double previewTwips);

// A picture in a side x side preview: larger than the side in either natural dimension (compared as
// they stand, hundredths of a millimetre against twips), it is stretched into the largest box of its
// proportions with its longer side `side`; otherwise it keeps its natural size in a side x side
// control. The printed size is the preview's size / 543, or the natural size / 543 unstretched.
struct PictureFit {
    double width = 0.0;  // twips
    double height = 0.0;
    bool stretched = false;
    Fixed printedWidth;  // centimetres
    Fixed printedHeight;
};
PictureFit fitPicture(QSizeF natural, double side);

}  // namespace lorvanta
