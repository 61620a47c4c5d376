#pragma once

#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "common/listview.h"
#include "common/printer/recordingprinterbackend.h"
#include "mainwindow_support.h"
#include "printtest_support.h"
#include "slipsettings.h"

// Support of the posting receipt, cash-on-delivery card, label sheet and posting list tests.
namespace lorvanta::test {

// "Címzett 01" ... in Győr, each with its own street and amount.
inline std::vector<TestPayer> numberedPayers(int count)
{
    std::vector<TestPayer> payers;
    for (int i = 1; i <= count; ++i)
        payers.push_back({QStringLiteral("Címzett %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Győr"),
                          QStringLiteral("Fő utca %1.").arg(i), QStringLiteral("9021"), 1000 + i});
    return payers;
}

// The main window over the given payers and settings files, with the calls of its loading cleared.
struct MiscWindowFixture : OpenWindowFixture {
    explicit MiscWindowFixture(const std::vector<TestPayer>& payers, const std::function<void()>& writeFiles = {})
    {
        writeSettings(slipSettings());
        writePayers(payers);
        if (writeFiles)
            writeFiles();
        openCleared();
    }

    int rowOf(qint32 record) { return rowOfRecord(list(), record); }

    void select(const QList<qint32>& records)
    {
        for (const qint32 record : records)
            list().setSelected(rowOf(record), true);
    }

    // The list click on the payer's row.
    void click(qint32 record) { window->ListView1_ItemClick(rowOf(record)); }

    // The given records in the order the list shows them.
    QList<qint32> inListOrder(const QList<qint32>& records)
    {
        QList<qint32> ordered;
        for (int row = 0; row < list().count(); ++row) {
            const qint32 record = list().text(row, 2).trimmed().toInt();
            if (records.contains(record))
                ordered.append(record);
        }
        return ordered;
    }
};

inline QString padded(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

}  // namespace lorvanta::test
