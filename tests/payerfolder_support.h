/*
 * Builds the program folder that tests of the payer files start from, and checks how their error
 * messages name files. Constructing a Folder writes the two payer files, the text list and the
 * export as raw bytes and then resets the shared state. A test acts on that folder and compares
 * bytes() and entries() with the known start.
 */
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/kozos.h"
#include "common/records.h"
#include "database/csvimport.h"
#include "database/textlists.h"
#include "testsupport.h"

namespace lorvanta::test {

inline CsvPayer payer(const QString& name)
{
    CsvPayer p;
    p.nevek.Nev = name;
    p.nevek.Helyseg = QStringLiteral("Győr");
    // The amount follows the length of the name: Anna and Béla both give 1004, Csaba gives 1005,
    // so an amount alone does not identify a payer.
    p.nevek.Osszegek[1] = 1000 + int(name.size());
    p.kozl3sor.Kozlem3sor = QStringLiteral("közl. ") + name;
    p.kozl3sor.KuldemenyAzonosito = QStringLiteral("RL") + name;
    return p;
}

inline const QString Nevek = QStringLiteral("nevek1.dat");
inline const QString Kozl = QStringLiteral("kozl3sor.dat");
inline const QString Texts = QString::fromLatin1(textlists::JogcimFile);
inline const QString Export = QStringLiteral("ki.csv");

// A program folder with three payers, a text list and an earlier export.
struct Folder {
    TempProgramFolder folder;

    Folder()
    {
        // Both files grow in the same loop, so record n of one belongs to record n of the other;
        // Béla is record 2 in both.
        QByteArray nevek;
        QByteArray kozl;
        for (const char* name : {"Anna", "Béla", "Csaba"}) {
            const CsvPayer p = payer(QString::fromUtf8(name));
            nevek += encodeRecord(p.nevek);
            kozl += encodeRecord(p.kozl3sor);
        }
        writeFile(file(Nevek), nevek);
        writeFile(file(Kozl), kozl);
        QByteArray texts;
        for (const char* text : {"egy", "kettő", "három"}) {
            SzovegRekord r;
            r.Szoveg = QString::fromUtf8(text);
            texts += encodeRecord(r);
        }
        writeFile(file(Texts), texts);
        writeFile(file(Export), "régi mentés\r\n");
        resetKozos();
    }

    QString path() const { return folder.path(); }
    QString file(const QString& name) const { return folder.file(name); }
    QByteArray bytes(const QString& name) const { return fileBytes(file(name)); }

    // Every entry of the folder, hidden ones too.
    QStringList entries(const QString& sub = {}) const
    {
        return QDir(sub.isEmpty() ? path() : file(sub))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// The order counts when this is compared with entries(): QDir sorts by name without regard to case
// by default, so Jogcimek.dat comes first and ki.csv stands before kozl3sor.dat.
inline const QStringList startingEntries = {QStringLiteral("Jogcimek.dat"), Export, Kozl, Nevek};

// The error names the file the user knows, never a temporary or the journal.
inline void expectNamesTheFile(const QString& description, const QStringList& files, const char* what)
{
    const auto named = [&](const QString& name) { return description.contains(name); };
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), named)) << what << ": " << description.toStdString();
    for (const char* internal : {"nevx", "xxkoz", "lorvanta-"})
        EXPECT_FALSE(description.contains(QLatin1String(internal))) << what << ": " << description.toStdString();
}

}  // namespace lorvanta::test
