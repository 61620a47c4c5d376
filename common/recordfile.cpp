#include "common/recordfile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "common/programfolder.h"

namespace lorvanta {

namespace {

AppError fileError(int number, const QString& path)
{
    return AppError(number, QStringLiteral("%1 (%2)").arg(AppError::standardDescription(number), path));
}

AppError badRecordNumber(int n, const QString& path)
{
    return AppError(ErrorNumber::BadRecordNumber, QStringLiteral("Hibás rekordszám: %1 (%2)").arg(n).arg(path));
}

int openErrorNumber(const QFile& file)
{
    if (!QFileInfo(file.fileName()).absoluteDir().exists())
        return ErrorNumber::PathNotFound;
    if (file.error() == QFileDevice::PermissionsError)
        return ErrorNumber::PermissionDenied;
    return ErrorNumber::PathFileAccess;
}

int writeErrorNumber()
{
    return errno == ENOSPC ? ErrorNumber::DiskFull : ErrorNumber::DeviceIo;
}

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool syncToDisk(QFile& file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

}  // namespace

// ---------------------------------------------------------------------------------------------

RecordFile::RecordFile(const QString& fileName, int recordLength)
    : m_path(programFile(fileName)), m_recordLength(recordLength), m_file(m_path)
{
    if (recordLength <= 0)
        throw AppError(ErrorNumber::InvalidCall);
    if (m_file.open(QIODevice::ReadWrite))
        return;
    // A file we may only read still serves reading; writing it then fails with error 70.
    if (QFileInfo::exists(m_path) && m_file.open(QIODevice::ReadOnly))
        return;
    fail(openErrorNumber(m_file));
}

RecordFile::~RecordFile() = default;

int RecordFile::count() const
{
    return int(m_file.size() / m_recordLength);
}

QByteArray RecordFile::readBytes(int n)
{
    requireRecordNumber(n);
    if (n > count())
        return QByteArray(m_recordLength, '\0');
    if (!m_file.seek(qint64(n - 1) * m_recordLength))
        fail(ErrorNumber::DeviceIo);
    QByteArray bytes = m_file.read(m_recordLength);
    if (bytes.size() != m_recordLength)
        fail(ErrorNumber::DeviceIo);
    return bytes;
}

void RecordFile::writeBytes(int n, const QByteArray& bytes)
{
    requireRecordNumber(n);
    requireLength(int(bytes.size()));
    if (n > count() + 1)
        throw badRecordNumber(n, m_path);
    if (!m_file.isWritable())
        fail(ErrorNumber::PermissionDenied);
    if (!m_file.seek(qint64(n - 1) * m_recordLength))
        fail(ErrorNumber::DeviceIo);
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        fail(writeErrorNumber());
}

QByteArray RecordFile::readAllBytes()
{
    const qint64 length = qint64(count()) * m_recordLength;
    if (!m_file.seek(0))
        fail(ErrorNumber::DeviceIo);
    QByteArray bytes = m_file.read(length);
    if (bytes.size() != length)
        fail(ErrorNumber::DeviceIo);
    return bytes;
}

void RecordFile::requireLength(int length) const
{
    if (length != m_recordLength)
        throw AppError(ErrorNumber::InvalidCall,
                       QStringLiteral("A rekord hossza (%1) nem egyezik a fájl rekordhosszával (%2): %3")
                           .arg(length)
                           .arg(m_recordLength)
                           .arg(m_path));
}

void RecordFile::requireRecordNumber(int n) const
{
    if (n < 1)
        throw badRecordNumber(n, m_path);
}

void RecordFile::fail(int number) const
{
    throw fileError(number, m_path);
}

int recordCount(const QString& fileName, int recordLength)
{
    return RecordFile(fileName, recordLength).count();
}

// ---------------------------------------------------------------------------------------------

StagedFile::StagedFile(const QString& fileName, const QString& tempName, const QByteArray& contents)
    : m_path(programFile(fileName)), m_tempPath(programFile(tempName))
{
    QFile temp(m_tempPath);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(openErrorNumber(temp), m_tempPath);
    if (temp.write(contents) != contents.size() || !syncToDisk(temp)) {
        const int number = writeErrorNumber();
        temp.close();
        QFile::remove(m_tempPath);
        throw fileError(number, m_tempPath);
    }
}

StagedFile::~StagedFile()
{
    if (!m_committed)
        QFile::remove(m_tempPath);
}

void StagedFile::commit()
{
    std::error_code error;
    std::filesystem::rename(nativePath(m_tempPath), nativePath(m_path), error);
    if (error)
        throw fileError(error == std::errc::permission_denied ? ErrorNumber::PermissionDenied
                                                              : ErrorNumber::PathFileAccess,
                        m_path);
    m_committed = true;
}

void replaceFile(const QString& fileName, const QString& tempName, const QByteArray& contents)
{
    StagedFile(fileName, tempName, contents).commit();
}

QByteArray withoutRecord(const QByteArray& records, int recordLength, int count, int n)
{
    QByteArray all = records.left(qsizetype(count) * recordLength);
    all.resize(qsizetype(count) * recordLength, '\0');
    if (n >= 1 && n <= count)
        all.remove(qsizetype(n - 1) * recordLength, recordLength);
    return all;
}

void deleteRecord(const QString& fileName, const QString& tempName, int recordLength, int n)
{
    QByteArray records;
    int count = 0;
    {
        RecordFile file(fileName, recordLength);
        count = file.count();
        if (n < 1 || n > count)
            throw badRecordNumber(n, file.path());
        records = file.readAllBytes();
    }
    replaceFile(fileName, tempName, withoutRecord(records, recordLength, count, n));
}

}  // namespace lorvanta
