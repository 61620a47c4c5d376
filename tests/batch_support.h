#pragma once

#include <gtest/gtest.h>

#include <QStringList>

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

struct TestPayer {
    QString name = {};
    QString town = {};
    QString street = {};
    QString postcode = {};
    qint32 amount = 0;
    QString identifier = {};
    QString deadline = {};
    QString thirdNoticeLine = {};
    QString nev2 = {};
    bool foreign = false;
};

inline void appendPayer(const TestPayer& p)
{
    NevekRekord payer;
    payer.Nev = p.name;
    payer.Nev2 = p.nev2;
    payer.Helyseg = p.town;
    payer.Cim = p.street;
    payer.Irszam = p.postcode;
    payer.Osszegek[1] = p.amount;
    payer.BefizAzonosito = p.identifier;
    payer.FizHatarido = p.deadline;
    payer.KulfCim = p.foreign ? FlagYes : 0;
    appendRecord(QString::fromLatin1(NevekRekord::FileName), payer);
    Kozl3sorRekord notes;
    notes.Kozlem3sor = p.thirdNoticeLine;
    appendRecord(QString::fromLatin1(Kozl3sorRekord::FileName), notes);
}

// The batch window: payers written to disk, the list showing the given record numbers in the given
// order (the third column right-aligned, as the list shows it), some of them selected.
struct BatchFixture : WindowFixture {
    explicit BatchFixture(const Beallitas& settings = slipSettings()) : WindowFixture(settings) {}

    void writePayers(const std::vector<TestPayer>& payers)
    {
        for (const TestPayer& payer : payers)
            appendPayer(payer);
    }

    ListView& list() { return *w().listView(QStringLiteral("ListView1")); }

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

    RecordedDocument onlySentDocument()
    {
        EXPECT_EQ(backend->sentDocuments().size(), 1);
        return backend->sentDocuments().isEmpty() ? RecordedDocument{} : backend->sentDocuments()[0];
    }

};

inline QString errorNumberText(int number)
{
    return QStringLiteral("Hiba kódszáma: %1\r\n").arg(number) + AppError(number).description() +
           QStringLiteral("\r\n");
}

}  // namespace lorvanta::test
