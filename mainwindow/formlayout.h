#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

namespace lorvanta {

// Where the fields of a form lie on its picture. The main window places its controls by these boxes
// and the picture generator draws the form's printed boxes under them, so the two always agree.
struct FormBox {
    QString control;  // objectName of the field laid over the box ("" for a box that has no field)
    QRect twips;      // inside the picture, in twips (15 twips = 1 pixel)
    QString caption;  // the small printed caption of the box on the form ("" for none)
};

struct FormPicture {
    QString fileName;   // file in the program folder ("" for a picture that only the window shows)
    QString resource;   // name the window uses for the picture it shows at creation ("" if none)
    QSize twips;        // size of the whole picture
    QColor paper;       // colour of the stationery
    QString title;      // the form's printed title
    QVector<FormBox> boxes;
};

// Every form picture the program shows: the tab pictures and the variant sides.
const QVector<FormPicture>& formPictures();
const FormPicture* formPicture(const QString& fileNameOrResource);

// The pictures of each group of tabs (defined beside the tabs that lay their fields over them).
QVector<FormPicture> slipReceiptPictures();       // yellow slip, return receipts, posting receipt, envelope
QVector<FormPicture> labelMoneyOrderPictures();   // label sheet, official receipt, money order, COD card

// The form drawn at one pixel per 15 twips: paper, title and the boxes with their captions.
QImage renderFormPicture(const FormPicture& picture);
// The picture a picture box shows at creation (empty when the table has none of that name).
QImage formPictureImage(const QString& fileNameOrResource);

}  // namespace lorvanta
