#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "common/apperror.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "database/payerdatabase.h"

namespace lorvanta::bench {

constexpr int FullDatabase = 32767;

// A program folder holding a database of `count` payers.
class BenchDatabase {
public:
    explicit BenchDatabase(int count)
    {
        setProgramFolder(m_dir.path());
        QByteArray nevek;
        QByteArray kozl;
        nevek.reserve(qsizetype(count) * NevekRekord::Length);
        kozl.reserve(qsizetype(count) * Kozl3sorRekord::Length);
        for (int i = 1; i <= count; ++i) {
            NevekRekord payer;
            payer.Nev = QStringLiteral("Kovács Árpád %1").arg(i);
            payer.Helyseg = QStringLiteral("Győr");
            payer.Cim = QStringLiteral("Fő utca %1.").arg(i % 200);
            payer.Irszam = QStringLiteral("9021");
            payer.Osszegek[1] = i;
            Kozl3sorRekord notes;
            notes.Kozlem3sor = QStringLiteral("Számla %1").arg(i);
            nevek += encodeRecord(payer);
            kozl += encodeRecord(notes);
        }
        write(QStringLiteral("nevek1.dat"), nevek);
        write(QStringLiteral("kozl3sor.dat"), kozl);
    }

    // Deleting shrinks the database; put one payer back so every run deletes from a full one.
    void restoreLast()
    {
        appendPayer();
    }

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw AppError(ErrorNumber::DeviceIo);
    }

    QTemporaryDir m_dir;
};

}  // namespace lorvanta::bench
