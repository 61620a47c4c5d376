#pragma once

#include <QStringList>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/printer/recordingprinterbackend.h"

// Checking what the recording printer was given.
namespace lorvanta::test {

inline constexpr double ItemTolerance = 1e-4;

inline double lineHeight(double points) { return RecordingPrinterBackend::lineHeightForSizeMm(points); }

// One printed item as expected; an empty font or a size of 0 is not checked.
struct ExpectedItem {
    QString text;
    double x;
    double y;
    QString font = {};
    double points = 0;
};

enum class Weight { Any, Regular };

inline QStringList itemTexts(const QVector<RecordedItem>& items)
{
    QStringList texts;
    for (const RecordedItem& item : items)
        texts.append(item.text);
    return texts;
}

// The texts of one page.
inline QStringList pageTexts(const RecordedDocument& document, int page)
{
    return itemTexts(document.itemsOnPage(page));
}

// The items in this order, at these places; with Weight::Regular none of them bold.
inline void expectItems(const QVector<RecordedItem>& items, const std::vector<ExpectedItem>& expected,
                        Weight weight = Weight::Any)
{
    ASSERT_EQ(items.size(), qsizetype(expected.size())) << itemTexts(items).join(u'|').toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        const RecordedItem& item = items[qsizetype(i)];
        SCOPED_TRACE(QStringLiteral("item %1 \"%2\"").arg(i).arg(expected[i].text).toStdString());
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_NEAR(item.x, expected[i].x, ItemTolerance);
        EXPECT_NEAR(item.y, expected[i].y, ItemTolerance);
        if (!expected[i].font.isEmpty()) {
            EXPECT_EQ(item.font.family, expected[i].font);
        }
        if (expected[i].points > 0) {
            EXPECT_EQ(item.font.pointSize, expected[i].points);
        }
        if (weight == Weight::Regular) {
            EXPECT_FALSE(item.font.bold);
        }
    }
}

}  // namespace lorvanta::test
