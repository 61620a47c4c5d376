#include "mainwindow/formlayout.h"

#include <QPainter>

namespace lorvanta {

const QVector<FormPicture>& formPictures()
{
    static const QVector<FormPicture> pictures = slipReceiptPictures() + labelMoneyOrderPictures();
    return pictures;
}

const FormPicture* formPicture(const QString& name)
{
    for (const FormPicture& picture : formPictures()) {
        if ((!picture.fileName.isEmpty() && picture.fileName.compare(name, Qt::CaseInsensitive) == 0)
            || (!picture.resource.isEmpty() && picture.resource == name))
            return &picture;
    }
    return nullptr;
}

QImage renderFormPicture(const FormPicture& picture)
{
    QImage image(QSize(picture.twips.width() / 15, picture.twips.height() / 15), QImage::Format_RGB32);
    image.fill(picture.paper.isValid() ? picture.paper : QColor(Qt::white));
    QPainter painter(&image);
    for (const FormBox& box : picture.boxes) {
        const QRect& r = box.twips;
        painter.drawRect(QRect(r.x() / 15, r.y() / 15, r.width() / 15, r.height() / 15));
    }
    return image;
}

QImage formPictureImage(const QString& name)
{
    const FormPicture* picture = formPicture(name);
    return picture ? renderFormPicture(*picture) : QImage();
}

}  // namespace lorvanta
