#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPushButton>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "common/cp1250.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/recordfile.h"
#include "mainwindow_support.h"

namespace lorvanta::test {

inline NevekRekord payerNamed(const QString& name, qint32 amount = 0)
{
    NevekRekord payer;
    payer.Nev = name;
    payer.Nev2 = QString();
    payer.Helyseg = QStringLiteral("Győr");
    payer.Cim = QStringLiteral("Fő utca 1.");
    payer.Irszam = QStringLiteral("9021");
    payer.Osszegek[1] = amount;
    payer.BefizAzonosito = QString();
    payer.FizHatarido = QString();
    return payer;
}

inline Kozl3sorRekord notesFor(const QString& name)
{
    Kozl3sorRekord notes;
    notes.Kozlem3sor = QStringLiteral("közl. ") + name;
    notes.IratFajtaja = QString();
    notes.IratSzama = QString();
    notes.IratMelleklet = QString();
    notes.UgyfelSajatJelzese = QString();
    notes.KuldemenyAzonosito = QString();
    return notes;
}

// Text as a CSV file holds it: code page 1250.
inline QByteArray csvText(const QString& text)
{
    return cp1250::encode(text);
}

// Files taken for a payer list by mistake, and how their refusal names their kind.
struct NotAPayerList {
    QString name;
    QByteArray bytes;
    QString kind;
};

inline std::vector<NotAPayerList> filesThatAreNoText()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(&buffer, "PNG");
    // An Excel workbook starts as a ZIP archive whose first member is [Content_Types].xml.
    const QByteArray xlsx = QByteArray::fromHex("504b030414000600080000002100dfa4d26c5a010000200500001300")
                            + QByteArray("[Content_Types].xml") + QByteArray::fromHex("a2041c28a000020000000000");
    const QByteArray withZeroBytes =
        csvText(QStringLiteral("Kiss Anna;;;;;;100\r\nNagy")) + '\0' + csvText(QStringLiteral("Béla;;;;;;200\r\n"));
    return {
        {QStringLiteral("kep.csv"), png, QStringLiteral("PNG kép")},
        {QStringLiteral("munkafuzet.csv"), xlsx, QStringLiteral("Excel .xlsx")},
        {QStringLiteral("nullas.csv"), withZeroBytes, QStringLiteral("nulla bájtokat tartalmaz")},
    };
}

// The main window over a database of named payers (each with its own notes line).
struct DataExchangeFixture : MainWindowFixture {
    std::unique_ptr<FrmLorvanta> window;

    void writeDatabase(const QStringList& names)
    {
        QByteArray nevek;
        QByteArray notes;
        for (int i = 0; i < names.size(); ++i) {
            nevek += encodeRecord(payerNamed(names[i], 1000 * (i + 1)));
            notes += encodeRecord(notesFor(names[i]));
        }
        writeFile(folder.file(QStringLiteral("nevek1.dat")), nevek);
        writeFile(folder.file(QStringLiteral("kozl3sor.dat")), notes);
    }

    void storeImportSettings(Tick on, Flag replace, const QString& folderPath, Tick autoPrint)
    {
        Beallitas settings = readSettings<Beallitas>();
        settings.AutBeolvas = on;
        settings.AutFelulir = replace;
        settings.AutMappa = folderPath;
        settings.AutoPrint = autoPrint;
        writeSettings(settings);
    }

    FrmLorvanta& openWindow()
    {
        window = open();
        return *window;
    }

    ListView* list() const { return window->listView(QStringLiteral("ListView1")); }

    // The listed names in record order, whatever order the list is sorted in.
    QStringList listedNames() const
    {
        QMap<int, QString> byRecord;
        for (int row = 0; row < list()->count(); ++row)
            byRecord.insert(list()->text(row, 2).trimmed().toInt(), list()->text(row, 0));
        return byRecord.values();
    }

    // Clicks the list row of this record number.
    void clickRecord(int record)
    {
        const int row = rowOfRecord(*list(), record);
        if (row < 0)
            return;
        list()->setSelected(row, true);
        Q_EMIT list()->itemClick(row);
    }

    std::vector<NevekRekord> payers() const { return readAllRecords<NevekRekord>(QStringLiteral("nevek1.dat")); }
    std::vector<Kozl3sorRekord> notes() const
    {
        return readAllRecords<Kozl3sorRekord>(QStringLiteral("kozl3sor.dat"));
    }

    // The payer is chosen and the buttons that act on it are enabled.
    bool payerChosen() const
    {
        return kozos().KijeloltRekord != 0 && window->button(QStringLiteral("cmdModosit"))->isEnabled()
               && window->button(QStringLiteral("cmdOsszegek"))->isEnabled();
    }
};

}  // namespace lorvanta::test
