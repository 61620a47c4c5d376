// The fields that show a payer's data show accented capitals whole (Ő is not Ö, É is not Ė) at the usual
// font and at a larger one, growing about their places on the form without covering their neighbours.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <map>
#include <string>

#include "mainwindow/controlfactory.h"
#include "ink_support.h"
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

// The height of the text drawn into one of two pictures that are otherwise the same.
int inkRows(const QImage& with, const QImage& without)
{
    return markedRowsHeight(with.rect(), [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); });
}

// The text drawn with nothing to cut it.
int freeInkRows(const QFont& font, const QString& text)
{
    const QImage drawn = freeText(font, text);
    QImage blank(drawn.size(), drawn.format());
    blank.fill(Qt::white);
    return inkRows(drawn, blank);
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

struct Shown {
    QRect place;
    QRectF twips;
    double points;
};

// The controls a field could cover: the other controls of its parent, but for the picture under it.
QList<QWidget*> neighbours(QWidget* field)
{
    QList<QWidget*> found;
    for (QObject* child : field->parentWidget()->children()) {
        auto* other = qobject_cast<QWidget*>(child);
        if (other && other != field && !other->isHidden() && !other->geometry().contains(field->geometry()))
            found.append(other);
    }
    return found;
}

// Each field as shown in the main window opened with the font so scaled; its text whole, no neighbour
// covered.
std::map<std::string, Shown> showFields(double scale)
{
    const ApplicationFont font(scale);
    MainWindowFixture f;
    const std::unique_ptr<FrmLorvanta> window = f.openShown();
    QApplication::processEvents();
    const QString text = QStringLiteral("ŐÉÜÁ Őri");
    std::map<std::string, Shown> shown;
    for (const char* name : PayerFields) {
        SCOPED_TRACE(name);
        QWidget* field = window->control(QLatin1String(name));
        EXPECT_EQ(shownInkRows(field, text), freeInkRows(field->font(), text));
        for (const QWidget* other : neighbours(field)) {
            // The two sides of a form share places; controls given places apart stay apart.
            const bool apart = !make::px(make::twipsGeometry(field)).intersects(make::px(make::twipsGeometry(other)));
            if (apart) {
                EXPECT_FALSE(field->geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
        }
        shown[name] = {field->geometry(), make::twipsGeometry(field), field->font().pointSizeF()};
    }
    return shown;
}

TEST(WholeCapitals, PayerFieldsShowAccentedCapitalsWholeGrowingAboutTheirPlaces)
{
    const auto usual = showFields(1.0);
    const auto larger = showFields(1.6);
    int grown = 0;
    int smaller = 0;
    for (const char* name : PayerFields) {
        SCOPED_TRACE(name);
        const Shown& at = larger.at(name);
        const QRect given = usual.at(name).place;
        EXPECT_EQ(at.twips, usual.at(name).twips) << "the place stays as given";
        EXPECT_TRUE(at.place.contains(given));
        EXPECT_EQ(at.place.width(), given.width());
        grown += at.place.height() > given.height();
        smaller += at.points < usual.at(name).points * 1.6;
    }
    EXPECT_GT(grown, 30) << "the fields are too low for the larger font";
    EXPECT_LT(smaller, grown) << "a smaller font only where there is no room";
}

// The return receipt's fields move between the domestic and the foreign places.
TEST(WholeCapitals, AGrownFieldMovesToItsNewPlaceAndGrowsThere)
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
        EXPECT_TRUE(name->geometry().contains(make::px(given)));
    }

    // A font the program sets on a field made smaller for want of room is the one it fits from then on.
    QWidget* street = window->control(QStringLiteral("txCim2_1"));
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPointSizeF(QApplication::font().pointSizeF());
    street->setFont(serif);
    EXPECT_EQ(street->font().family(), serif.family());
    EXPECT_LT(street->font().pointSizeF(), serif.pointSizeF()) << "no room to grow between its neighbours";
    const QString text = QStringLiteral("ŐÉÜÁ Őri");
    EXPECT_EQ(shownInkRows(street, text), freeInkRows(street->font(), text));
}

}  // namespace
}  // namespace lorvanta::test
