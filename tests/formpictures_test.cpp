/*
 * Checks the drawn form pictures, the small feed previews, the files written from both and the
 * move cursor. One made-up form from sampleForm() is rendered and probed at chosen pixels, so its
 * measurements and the coordinates in the tests must change together. The file tests write the
 * real picture set into a temporary folder twice and compare the bytes. The cursor is checked byte
 * by byte and then read back through Qt.
 */
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

#include "mainwindow/formpicturefiles.h"
#include "tests/testsupport.h"

namespace lorvanta {
namespace {

// A small money-order-like form: a wide box with its caption above, one captioned box at the very top
// (no room above it) and an uncaptioned check box.
FormPicture sampleForm()
{
    FormPicture form;
    form.fileName = QStringLiteral("Minta.jpg");
    form.twips = QSize(9000, 4500);                            // 600 x 300 px
    form.paper = QColor(0xf6, 0xd5, 0xe0);
    form.title = QStringLiteral("Postautalvány");
    // Sizes are in twips, 15 to a pixel: 1500 / 15 = 100. The order counts, because a later test
    // moves boxes[0], the wide name box.
    form.boxes = {
        {QStringLiteral("txNev"), QRect(1500, 1500, 4500, 450), QStringLiteral("Címzett neve")},   // 100,100 300x30
        {QStringLiteral("txOsszeg"), QRect(6750, 0, 1500, 600), QStringLiteral("Összeg")},        // 450,0 100x40
        {QStringLiteral("chkX"), QRect(300, 3750, 300, 300), QString()},                         // 20,250 20x20
    };
    return form;
}

QByteArray pixelHash(const QImage& image)
{
    // One fixed format makes the hash depend on the colours alone. At four bytes a pixel the rows
    // have no padding, whose stray bytes could change the hash.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return QCryptographicHash::hash(QByteArrayView(rgb.constBits(), rgb.sizeInBytes()), QCryptographicHash::Sha256);
}

int darkness(QRgb pixel)
{
    // Runs from 0 for white to 765 for black. The sample paper gives 765 - 246 - 213 - 224 = 82.
    return 255 * 3 - qRed(pixel) - qGreen(pixel) - qBlue(pixel);
}

// How many pixels of an area differ from the given colour.
int pixelsOtherThan(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the area, hence <=. An area
    // starting at 88 with height 11 covers rows 88 to 98.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != colour;
    }
    return count;
}

TEST(FormPictureRendering, DrawsPaperBoxesAndCaptionsWhereTheTableSays)
{
    const FormPicture form = sampleForm();
    const QImage image = renderFormPicture(form);
    ASSERT_EQ(image.size(), QSize(600, 300));

    const QRgb paper = form.paper.rgb();
    // The middle of the name box, away from outline and caption, serves as the reference fill for
    // the checks below.
    const QRgb boxInside = image.pixel(250, 115);
    EXPECT_EQ(image.pixel(300, 260), paper) << "open paper keeps the paper colour";
    EXPECT_NE(boxInside, paper) << "a box is filled lighter than the paper";
    EXPECT_LT(darkness(boxInside), darkness(paper));
    EXPECT_EQ(image.pixel(520, 30), boxInside) << "every box gets the same fill";
    EXPECT_EQ(image.pixel(30, 260), boxInside);

    // The box outline lies on its edges, darker than the paper; just outside them is paper.
    for (const QPoint& edge : {QPoint(100, 115), QPoint(399, 115), QPoint(250, 100), QPoint(250, 129)})
        EXPECT_GT(darkness(image.pixel(edge)), darkness(paper)) << edge.x() << "," << edge.y();
    // The name box covers x 100 to 399 and y 100 to 129. These two points lie two pixels outside
    // it, so the pixel directly beside the outline is left unchecked.
    EXPECT_EQ(image.pixel(98, 115), paper);
    EXPECT_EQ(image.pixel(250, 131), paper);

    // A caption with room above its box is printed above it, one with none inside the box's corner.
    EXPECT_GT(pixelsOtherThan(image, QRect(100, 88, 60, 11), paper), 20) << "caption above the name box";
    // The limit of 20 pixels only shows that something is printed there, not that the wording is
    // right.
    EXPECT_GT(pixelsOtherThan(image, QRect(452, 2, 40, 11), boxInside), 20) << "caption inside the top box";
    // The check box covers 20 to 39 across, and the area 22 to 37, so its outline is not counted.
    EXPECT_EQ(pixelsOtherThan(image, QRect(22, 252, 16, 16), boxInside), 0) << "no caption, nothing inside";

    // The title is printed in the free space at the top.
    EXPECT_GT(pixelsOtherThan(image, QRect(150, 4, 300, 14), paper), 50);
}

TEST(FormPictureRendering, SameTableGivesTheSamePictureAndAMovedBoxAnother)
{
    const FormPicture form = sampleForm();
    EXPECT_EQ(pixelHash(renderFormPicture(form)), pixelHash(renderFormPicture(form)));

    FormPicture moved = form;
    // 150 twips are 10 pixels, so the name box starts at 110 instead of 100.
    moved.boxes[0].twips.translate(150, 0);
    EXPECT_NE(pixelHash(renderFormPicture(form)), pixelHash(renderFormPicture(moved)));
}

TEST(FormPictureFiles, PreviewTableNamesEveryTabAndFeed)
{
    EXPECT_EQ(feedPreviews().size(), 15);
    EXPECT_EQ(feedPreviewFile(0, false), QStringLiteral("csekkkepallo.jpg"));
    EXPECT_EQ(feedPreviewFile(6, true), QStringLiteral("RcsekkkepFekvo.jpg"));
    EXPECT_EQ(feedPreviewFile(7, true), QStringLiteral("UtanveteliLapfekvo.jpg"));
    EXPECT_EQ(feedPreviewFile(4, false), QStringLiteral("cimkekep.jpg"));
    EXPECT_EQ(feedPreviewFile(4, true), QString()) << "the label sheet has no turned feed";
}

TEST(FormPictureFiles, PreviewShowsTheFormUprightOrTurned)
{
    // The unequal sides are what make a turned form recognisable; a square one would measure the
    // same both ways.
    const FormPicture form = sampleForm();   // twice as wide as high
    const QImage upright = renderFeedPreview(&form, false);
    const QImage turned = renderFeedPreview(&form, true);
    // The preview keeps its size for both feeds; only the form inside it turns.
    ASSERT_EQ(upright.size(), QSize(150, 110));
    ASSERT_EQ(turned.size(), QSize(150, 110));

    // Measure the paper-coloured area in the middle row and column of the form area.
    auto paperRun = [](const QImage& image, bool horizontal) {
        // Counts all matching pixels in the line, not the longest unbroken stretch, so a box or
        // text crossing it merely lowers the number.
        int run = 0;
        const int length = horizontal ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            const QRgb pixel = horizontal ? image.pixel(i, 75) : image.pixel(60, i);
            // Each channel may be off by up to 11, so slightly blended paper still counts: red
            // passes from 235 upwards.
            run += qAbs(qRed(pixel) - 0xf6) < 12 && qAbs(qGreen(pixel) - 0xd5) < 12 && qAbs(qBlue(pixel) - 0xe0) < 12;
        }
        return run;
    };
    EXPECT_GT(paperRun(upright, true), paperRun(upright, false)) << "upright: wider than high";
    EXPECT_LT(paperRun(turned, true), paperRun(turned, false)) << "turned: higher than wide";
    EXPECT_EQ(renderFeedPreview(nullptr, false).size(), QSize(150, 110)) << "a tab without its form still has one";
}

TEST(FormPictureFiles, WritesEveryFileReadableAndTheSameOnASecondRun)
{
    test::TempProgramFolder folder;
    // The function returns the names it could not write, so an empty list means success.
    ASSERT_EQ(writeFormPictureFiles(folder.path()), QStringList());

    const QStringList names = formPictureFileNames();
    for (const FeedPreview& preview : feedPreviews())
        EXPECT_TRUE(names.contains(preview.fileName)) << preview.fileName.toStdString();
    for (const FormPicture& picture : formPictures()) {
        // A form picture may have no file name of its own; such a picture is not expected in the
        // list.
        if (!picture.fileName.isEmpty()) {
            EXPECT_TRUE(names.contains(picture.fileName)) << picture.fileName.toStdString();
        }
    }
    EXPECT_TRUE(names.contains(QStringLiteral("H_move.cur")));

    QMap<QString, QByteArray> written;
    for (const QString& name : names) {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        written[name] = file.readAll();
        if (name.endsWith(QStringLiteral(".jpg"))) {
            QImageReader reader(folder.file(name));
            EXPECT_EQ(reader.format(), QByteArray("jpeg")) << name.toStdString();
            // Reading the whole picture also catches a file whose header is right but whose data
            // is broken.
            EXPECT_FALSE(reader.read().isNull()) << name.toStdString();
        }
    }
    // The folder must hold nothing beyond the listed names, so a helper file left behind by the
    // writer would fail here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), names.size());

    // The second run writes over the files of the first, and the bytes kept in the map are the
    // yardstick.
    ASSERT_EQ(writeFormPictureFiles(folder.path()), QStringList());
    for (const QString& name : names) {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), written[name]) << name.toStdString() << " is not reproducible";
    }
}

TEST(FormPictureFiles, WritingIntoAMissingFolderReportsEveryFile)
{
    test::TempProgramFolder folder;
    // Neither folder level exists. The writer must not create them or stop at the first failure,
    // but report one entry for each file.
    const QStringList failures = writeFormPictureFiles(folder.file(QStringLiteral("nincs/ilyen")));
    EXPECT_EQ(failures.size(), formPictureFileNames().size());
}

TEST(MoveCursor, IsAWindowsCursorWithItsHotSpotInTheMiddle)
{
    const QByteArray bytes = cursorFileBytes(moveCursorImage(), QPoint(16, 16));
    // Cursor files are little-endian. Reading through a byte pointer also works at offsets such as
    // 14 that are not multiples of four.
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    // File header, one directory entry, bitmap header, colour rows and mask rows: 6 + 16 + 40 +
    // 4096 + 128 = 4286 bytes. It must hold before the fixed offsets below are read.
    ASSERT_EQ(bytes.size(), 6 + 16 + 40 + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 2) << "type 2 is a cursor";
    EXPECT_EQ(u16(4), 1);
    EXPECT_EQ(quint8(bytes[6]), 32);
    EXPECT_EQ(quint8(bytes[7]), 32);
    // In a cursor's directory entry these two fields hold the hot spot; an icon uses the same
    // bytes for planes and bit depth.
    EXPECT_EQ(u16(10), 16) << "hot spot x";
    EXPECT_EQ(u16(12), 16) << "hot spot y";
    // The image data follows the 6 + 16 = 22 header bytes, so its size is 4286 - 22 = 4264 and its
    // offset 22.
    EXPECT_EQ(u32(14), quint32(bytes.size() - 22));
    EXPECT_EQ(u32(18), 22u);
    EXPECT_EQ(u32(22), 40u);
    EXPECT_EQ(u32(26), 32u);
    EXPECT_EQ(u32(30), 64u) << "colour rows and mask rows";
    EXPECT_EQ(u16(36), 32) << "bits per pixel";

    // The pixel under the hot spot is the arrows' black middle; the corners are clear and masked.
    const int colourRows = 62;
    // Rows are stored bottom up. Pixel (16, 16) is in stored row 15, at 62 + (15 * 32 + 16) * 4 =
    // 2046. The top byte of the value is alpha.
    auto pixel = [&](int x, int y) { return u32(colourRows + ((31 - y) * 32 + x) * 4); };
    EXPECT_EQ(pixel(16, 16), 0xff000000u);
    EXPECT_EQ(pixel(0, 0) >> 24, 0u);
    EXPECT_EQ(pixel(31, 31) >> 24, 0u);
    const int maskRows = colourRows + 32 * 32 * 4;
    EXPECT_EQ(quint8(bytes[maskRows + 31 * 4]) & 0x80, 0x80) << "top-left pixel masked";
    // The mask has one bit per pixel, the leftmost in the highest bit, and four bytes per row.
    // Column 16 is therefore the top bit of byte 2.
    EXPECT_EQ(quint8(bytes[maskRows + (31 - 16) * 4 + 2]) & 0x80, 0) << "hot spot not masked";

    QBuffer buffer;
    buffer.setData(bytes);
    // The reader keeps only a pointer to the buffer, so the buffer has to be declared first and
    // outlive it.
    QImageReader reader(&buffer, "cur");
    REQUIRE_HERE(QImageReader::supportedImageFormats().contains("cur") ? "" : "this Qt has no cursor reader");
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read.size(), QSize(32, 32));
    EXPECT_EQ(read.pixel(16, 16), 0xff000000u);
    EXPECT_EQ(qAlpha(read.pixel(0, 0)), 0);
}

}  // namespace
}  // namespace lorvanta
