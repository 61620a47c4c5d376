#include "database/payerdatabase.h"

#include <QFile>

#include <cerrno>

#include <unistd.h>

#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/systemcalls.h"

namespace lorvanta {

namespace {

const QString& nevekFile()
{
    static const QString name = QString::fromLatin1(NevekRekord::FileName);
    return name;
}

const QString& kozl3sorFile()
{
    static const QString name = QString::fromLatin1(Kozl3sorRekord::FileName);
    return name;
}

const QString& kozl3sorTempFile()
{
    static const QString name = QStringLiteral("xxkoz.dat");
    return name;
}

// The payer files as a rewrite replaces them, kozl3sor.dat first: should only it be in place until the
// next start, the payer count is unchanged.
const std::vector<JournalledFile>& payerFiles()
{
    static const std::vector<JournalledFile> files = {
        {kozl3sorFile(), kozl3sorTempFile(), Kozl3sorRekord::Length},
        {nevekFile(), nevekTempFile(), NevekRekord::Length},
    };
    return files;
}

std::vector<FileReplacement::Target> payerTargets()
{
    std::vector<FileReplacement::Target> targets;
    for (const JournalledFile& file : payerFiles())
        targets.push_back({file.fileName, file.tempName});
    return targets;
}

// Without room for a journal both files are cut to nothing where they are, nevek1.dat first: from then
// on there is no payer, whatever kozl3sor.dat still holds (its length decides nothing). As a rewrite,
// an unfinished rewrite or a read-only file refuses before anything changes.
void emptyInPlace()
{
    const QStringList paths = {programFile(nevekFile()), programFile(kozl3sorFile())};
    for (const QString& path : paths) {
        requireFileInStep(path);
        if (isReadOnlyFile(path))
            throw fileError(ErrorNumber::PermissionDenied, path);
    }
    for (const QString& path : paths) {
        if (injectedFailure(FileCall::Write, path)
            || (::truncate(QFile::encodeName(path).constData(), 0) != 0 && errno != ENOENT))
            throw fileError(systemErrorNumber(ErrorNumber::DeviceIo), path);
    }
}

void requireExistingPayer(int n, int count)
{
    if (n < 1 || n > count)
        throw AppError(ErrorNumber::BadRecordNumber,
                       QStringLiteral("Nincs %1. számú címzett az adatbázisban (%2 címzett van).").arg(n).arg(count));
}

// kozl3sor.dat keeps in step with nevek1.dat: when it is shorter, the missing records are zeros, as
// they read.
void fillUpTo(RecordFile& file, int count)
{
    const QByteArray zeros(file.recordLength(), '\0');
    while (file.count() < count)
        file.writeBytes(file.count() + 1, zeros);
}

void writePayer(RecordFile& nevek, RecordFile& kozl3sor, int n)
{
    // kozl3sor.dat first: should nevek1.dat then fail, the payer count is unchanged.
    fillUpTo(kozl3sor, n - 1);
    kozl3sor.write(n, kozos().AktKozl3sor);
    nevek.write(n, kozos().AktNevek);
}

}  // namespace

const QString& nevekTempFile()
{
    static const QString name = QStringLiteral("nevx.dat");
    return name;
}

int payerCount()
{
    return recordCount(nevekFile(), NevekRekord::Length);
}

void readPayer(int n)
{
    RecordFile nevek(nevekFile(), NevekRekord::Length);
    RecordFile kozl3sor(kozl3sorFile(), Kozl3sorRekord::Length);
    kozos().AktNevek = nevek.read<NevekRekord>(n);
    kozos().AktKozl3sor = kozl3sor.read<Kozl3sorRekord>(n);
}

int appendPayer()
{
    RecordFile nevek(nevekFile(), NevekRekord::Length);
    RecordFile kozl3sor(kozl3sorFile(), Kozl3sorRekord::Length);
    const int n = nevek.count() + 1;
    writePayer(nevek, kozl3sor, n);
    return n;
}

void rewritePayer(int n)
{
    RecordFile nevek(nevekFile(), NevekRekord::Length);
    RecordFile kozl3sor(kozl3sorFile(), Kozl3sorRekord::Length);
    requireExistingPayer(n, nevek.count());
    writePayer(nevek, kozl3sor, n);
}

void deletePayer(int n)
{
    PayerFilesRewrite rewrite;  // before the files are read: it finishes an interrupted rewrite first
    RecordFile nevek(nevekFile(), NevekRekord::Length);
    RecordFile kozl3sor(kozl3sorFile(), Kozl3sorRekord::Length);
    const int count = nevek.count();
    requireExistingPayer(n, count);

    stageWithoutRecord(rewrite.nevek(), nevek, count, n);
    stageWithoutRecord(rewrite.kozl3sor(), kozl3sor, count, n);
    // What the copy leaves behind: the last record read from each old file.
    const NevekRekord lastNevek = nevek.read<NevekRekord>(count);
    const Kozl3sorRekord lastKozl3sor = kozl3sor.read<Kozl3sorRekord>(count);

    rewrite.commit();
    kozos().AktNevek = lastNevek;
    kozos().AktKozl3sor = lastKozl3sor;
}

std::vector<NevekRekord> readAllNevek()
{
    return readAllRecords<NevekRekord>(nevekFile());
}

PayerFilesRewrite::PayerFilesRewrite() : m_replacement(payerTargets()) {}

// It only makes files shorter, so it works on a full disk too.
void emptyPayerDatabase()
{
    try {
        PayerFilesRewrite rewrite;
        rewrite.commit();
    } catch (const AppError& error) {
        if (error.number() != ErrorNumber::DiskFull)
            throw;
        emptyInPlace();
    }
}

// nevx.dat and xxkoz.dat exist only while a rewrite runs; at start-up none does.
void recoverPayerFiles()
{
    finishInterruptedReplacement(payerFiles());
    for (const QString& temporary : {nevekTempFile(), kozl3sorTempFile()})
        QFile::remove(programFile(temporary));
}

}  // namespace lorvanta
