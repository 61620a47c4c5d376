#pragma once

#include <QImage>
#include <QRectF>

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

}  // namespace lorvanta
