#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

#include "common/listview.h"
#include "common/recordfile.h"
#include "common/records.h"
#include "printtest_support.h"
#include "slip_support.h"

#include <ostream>

// Texts in failure output as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Payers on disk and rows in the payer list, for the batch print tests.
namespace lorvanta::test {

// The batch window: payers written to disk, the list showing the given record numbers in the given
// order (the third column right-aligned, as the list shows it), some of them selected.
struct BatchFixture : WindowFixture {
    explicit BatchFixture(const Beallitas& settings = slipSettings()) : WindowFixture(settings) {}

    void showRows(const QList<qint32>& recordsInListOrder, const QList<qint32>& selected)
    {
        list().setSorted(false);
        list().clear();
        QVector<QStringList> rows;
        for (const qint32 record : recordsInListOrder)
            rows.append({QStringLiteral("sor %1").arg(record), QString(), QString::number(record).rightJustified(6)});
        list().addRows(rows);
        for (int row = 0; row < list().count(); ++row)
            list().setSelected(row, selected.contains(recordsInListOrder[row]));
    }
};

}  // namespace lorvanta::test
