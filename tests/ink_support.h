#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace lorvanta::test {

// The height of the band of pixel rows of the rectangle in which some pixel is marked: from the first
// such row to the last; 0 when none is.
template <class Marked>
int markedRowsHeight(const QRect& rect, Marked marked)
{
    int top = -1;
    int bottom = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (marked(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The text drawn black on white with nothing to cut it.
inline QImage freeText(const QFont& font, const QString& text)
{
    QImage image(800, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 150, text);
    painter.end();
    return image;
}

}  // namespace lorvanta::test
