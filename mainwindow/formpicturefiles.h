#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include "mainwindow/formlayout.h"

namespace lorvanta {

// The feed previews of the print panel: one picture per tab and feed, by bare file name.
struct FeedPreview {
    int tab;
    bool turned;        // false: "Álló", true: "Fekvő"
    QString fileName;
};
const QVector<FeedPreview>& feedPreviews();
// The preview file of a tab and feed ("" when the tab has none for that feed).
QString feedPreviewFile(int tab, bool turned);

// The form of a tab whose picture the previews show scaled down (nullptr while the tab has none).
const FormPicture* tabFormPicture(int tab);
// The form as it goes into the printer: upright or turned, with the feed arrow.
QImage renderFeedPreview(const FormPicture* form, bool turned);

// The pointer shown while the envelope picture is dragged: a four-way arrow.
inline constexpr char moveCursorFileName[] = "H_move.cur";
QImage moveCursorImage();
// A Windows cursor file holding one 32 x 32 picture with 32-bit colour and the given hot spot.
QByteArray cursorFileBytes(const QImage& image, QPoint hotSpot);

// Every picture file that comes with the program: the form sides, the feed previews and the cursor.
QStringList formPictureFileNames();
// Writes them into a folder; the same tables always give the same bytes.
// Returns one message per file that could not be written.
QStringList writeFormPictureFiles(const QString& folder);

}  // namespace lorvanta
