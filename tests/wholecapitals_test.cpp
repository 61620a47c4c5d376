// The fields that show a payer's data show accented capitals whole (Ő is not Ö, É is not Ė) at the usual
// font and at a larger one, growing about the middle of their places on the form.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

#include <map>
#include <string>

#include "mainwindow/controlfactory.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// The fields, tab by tab: the yellow slip with its stub's copies, the receipts, the envelope, the
// money order, the document receipt and the cash-on-delivery card.
const char* const PayerFields[] = {
    "txNev", "txNev_2", "txCim1", "txCim2", "txIrszam", "Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)",
    "txNev2", "txCim2_1", "txCim2_2", "txNev3", "txCim3_1", "txCim3_2", "txtBoritekCimzettNev",
    "txtBoritekCimzettNev2", "txtBoritekCimzettCim1", "txtBoritekCimzettCim2", "txtBoritekCimzettIrSzam",
    "RtxNev(0)", "RtxCim", "txtNevHatul", "txtHelysHatul", "txtCimHatul", "txtIrszHatul", "RlbNev", "txtNev",
    "RlbHelys", "txtHelys", "RlbCim", "txtCim", "RlbIrsz", "txtIrsz", "txtIratCimzettNev", "txtIratCimzettHelyseg",
    "txtIratCimzettIrszam", "txtIratCimzettUtca", "txUNev", "txUCim", "lbUNevHatul", "lbUHelysegHatul",
    "lbUCimHatul", "lbUIrszamHatul", "lbUNev", "lbUCim", "lbUHelyseg", "lbUIrszam"};

// The number of pixel rows in which the two pictures differ: the height of the text drawn into one.
int inkRows(const QImage& with, const QImage& without)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The text drawn with nothing to cut it.
int freeInkRows(const QFont& font, const QString& text)
{
    QImage blank(800, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage image = blank;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(20, 150, text);
    painter.end();
    return inkRows(image, blank);
}

template <class Field>
int shownInkRows(Field* field, const QString& text)
{
    field->setText(QString());
    const QImage without = field->grab().toImage();
    field->setText(text);
    return inkRows(field->grab().toImage(), without);
}

int shownInkRows(QWidget* field, const QString& text)
{
    if (auto* box = qobject_cast<QLineEdit*>(field))
        return shownInkRows(box, text);
    if (auto* label = qobject_cast<QLabel*>(field))
        return shownInkRows(label, text);
    ADD_FAILURE() << "neither a text box nor a label";
    return 0;
}

// The application font scaled while the object lives, as a larger system font would set it.
struct ApplicationFont {
    QFont original = QApplication::font();
    explicit ApplicationFont(double scale)
    {
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(original); }
};

// Each field's place on screen, and in twips, in the main window opened with the font so scaled.
std::map<std::string, std::pair<QRect, QRectF>> placesAndCheckInk(double scale)
{
    const ApplicationFont font(scale);
    MainWindowFixture f;
    const std::unique_ptr<FrmLorvanta> window = f.openShown();
    QApplication::processEvents();
    const QString text = QStringLiteral("ŐÉÜÁ Őri");
    std::map<std::string, std::pair<QRect, QRectF>> places;
    for (const char* name : PayerFields) {
        SCOPED_TRACE(name);
        QWidget* field = window->control(QLatin1String(name));
        EXPECT_EQ(shownInkRows(field, text), freeInkRows(field->font(), text));
        places[name] = {field->geometry(), make::twipsGeometry(field)};
    }
    return places;
}

TEST(WholeCapitals, PayerFieldsShowAccentedCapitalsWholeGrowingAboutTheMiddleOfTheirPlaces)
{
    const auto usual = placesAndCheckInk(1.0);
    const auto larger = placesAndCheckInk(1.6);
    int grown = 0;
    for (const char* name : PayerFields) {
        SCOPED_TRACE(name);
        const auto& [shown, twips] = larger.at(name);
        const QRect given = usual.at(name).first;
        EXPECT_EQ(twips, usual.at(name).second) << "the place stays as given";
        EXPECT_EQ(shown.center().y(), given.center().y());
        EXPECT_EQ(shown.left(), given.left());
        EXPECT_EQ(shown.width(), given.width());
        grown += shown.height() > given.height();
    }
    EXPECT_GT(grown, 0) << "the fields are too low for the larger font";
}

// The return receipt's fields move between the domestic and the foreign places.
TEST(WholeCapitals, AGrownFieldMovesToItsNewPlaceAndGrowsAboutItsMiddle)
{
    const ApplicationFont font(1.6);
    MainWindowFixture f;
    const std::unique_ptr<FrmLorvanta> window = f.openShown();
    window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* name = window->control(QStringLiteral("txNev2"));
    for (const auto& [option, given] : {std::pair{"opBelfold(1)", QRect(840, 1350, 3705, 300)},
                                        std::pair{"opBelfold(0)", QRect(2670, 1350, 3045, 300)}}) {
        SCOPED_TRACE(option);
        window->option(QLatin1String(option))->setChecked(true);
        EXPECT_EQ(make::twipsGeometry(name), QRectF(given));
        EXPECT_GT(name->height(), make::px(given).height());
        EXPECT_EQ(name->geometry().center().y(), make::px(given).center().y());
    }
}

}  // namespace
}  // namespace lorvanta::test
