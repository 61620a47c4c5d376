/*
 * Keeps fixed-length records in a plain file, numbered from 1, and rewrites such a file through a
 * staged copy when a record is deleted. A RecordFile checks what stands at the path, opens or
 * creates the file, and turns a record number n into the byte offset (n - 1) * length. A
 * StagedFile collects the new contents under a temporary name with the target's permissions.
 * Deleting copies the ranges around the record from the first into the second and then commits the
 * replacement. Failures are thrown as errors naming the real file, not the temporary one.
 */
#include "common/recordfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/filereplacement.h"
#include "common/programfolder.h"
#include "common/systemcalls.h"

namespace lorvanta {

namespace {

AppError badRecordNumber(int n, const QString& path)
{
    return AppError(ErrorNumber::BadRecordNumber, QStringLiteral("Hibás rekordszám: %1 (%2)").arg(n).arg(path));
}

int openErrorNumber(const QFile& file)
{
    // The folder check below makes system calls of its own that may overwrite errno, so the open's
    // value is saved here and put back before systemErrorNumber is called.
    const int error = errno;
    if (!QFileInfo(file.fileName()).absoluteDir().exists())
        return ErrorNumber::PathNotFound;
    if (file.error() == QFileDevice::PermissionsError)
        return ErrorNumber::PermissionDenied;
    errno = error;
    return systemErrorNumber(ErrorNumber::PathFileAccess);
}

int writeErrorNumber()
{
    return systemErrorNumber(ErrorNumber::DeviceIo);
}

// A single write may take only part of the data, so it goes on from where the last one stopped and
// repeats a call interrupted by a signal. A result of zero counts as failure, or the loop might
// never end.
bool writeAll(int fd, const char* data, qint64 length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= written;
    }
    return true;
}

// Copies bytes between two files in the kernel where it can, through a buffer where it cannot.
bool copyRange(int from, qint64 offset, int to, qint64 length)
{
    // The kernel copy advances this position, so the buffered copy continues exactly where it
    // stopped. Both read at an explicit offset and leave the source's own file position alone,
    // while the target is written at its current position.
    loff_t position = offset;
    while (length > 0) {
        const ssize_t copied = ::copy_file_range(from, &position, to, nullptr, size_t(length), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        // Neither an error nor a zero is final here: the loop below takes over the remaining bytes
        // and decides whether the copy fails.
        if (copied <= 0)
            break;
        length -= copied;
    }
    QByteArray buffer(qMin<qint64>(length, 1 << 20), Qt::Uninitialized);
    while (length > 0) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(qMin<qint64>(length, buffer.size())), position);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero bytes read means the source ended before the whole range was copied, which is a
        // failure.
        if (got <= 0 || !writeAll(to, buffer.constData(), got))
            return false;
        position += got;
        length -= got;
    }
    return true;
}

}  // namespace

// Returns false when nothing is found at the path and true when a plain file is there or something
// that cannot be examined; anything else throws. lstat comes first because it sees a link itself,
// whereas stat alone could not tell a link to nothing from a missing file.
bool requirePlainFileOrNone(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(native.constData(), &entry) != 0)
        return false;
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR)
            return true;  // there, but out of reach: opening it tells why
        // A link to nothing (or to itself).
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("A fájl helyén egy nem létező fájlra mutató hivatkozás van (%1 → %2)")
                           .arg(path, QFile::symLinkTarget(path)));
    }
    if (S_ISREG(status.st_mode))
        return true;
    QString what = QStringLiteral("nem közönséges fájl");
    if (S_ISDIR(status.st_mode))
        what = QStringLiteral("egy mappa");
    else if (S_ISSOCK(status.st_mode))
        what = QStringLiteral("egy hálózati csatlakozási pont (socket)");
    else if (S_ISFIFO(status.st_mode))
        what = QStringLiteral("egy csővezeték");
    else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        what = QStringLiteral("egy eszköz");
    throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("A fájl helyén %1 van (%2)").arg(what, path));
}

bool isReadOnlyFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0)
        return false;
    // The permission bits are tested apart from access because an administrator passes the access
    // check even on a file of mode 0444, which is to count as read-only for everyone. A missing
    // file is not read-only.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(native.constData(), W_OK) != 0;
}

// ---------------------------------------------------------------------------------------------

RecordFile::RecordFile(const QString& fileName, int recordLength)
    : m_path(programFile(fileName)), m_recordLength(recordLength), m_file(m_path)
{
    // The length divides the file size in count(), so zero must never get through.
    if (recordLength <= 0)
        throw AppError(ErrorNumber::InvalidCall);
    requireFileInStep(m_path);
    // A missing file is made, never through a link that appeared meanwhile (O_EXCL); one there is opened, never made
    // anew where it went meanwhile.
    const QIODevice::OpenMode there = requirePlainFileOrNone(m_path) ? QIODevice::ExistingOnly : QIODevice::NewOnly;
    // A file we may only read still serves reading; writing it then fails with error 70.
    if (isReadOnlyFile(m_path) ? m_file.open(QIODevice::ReadOnly) : m_file.open(QIODevice::ReadWrite | there))
        return;
    fail(openErrorNumber(m_file));
}

RecordFile::~RecordFile() = default;

int RecordFile::count() const
{
    // Whole records only: 250 bytes with a record length of 100 count as 2, and the last 50 bytes
    // belong to no record.
    return int(m_file.size() / m_recordLength);
}

QByteArray RecordFile::readBytes(int n)
{
    requireRecordNumber(n);
    // The widening comes before the multiplication, so offsets beyond 2 GB do not overflow an int.
    seekTo(qint64(n - 1) * m_recordLength);
    QByteArray bytes(m_recordLength, Qt::Uninitialized);
    const qint64 got = m_file.read(bytes.data(), m_recordLength);
    if (got < 0)
        fail(ErrorNumber::DeviceIo);
    // A partly read record is blanked entirely, not just its missing end. With 250 bytes and a
    // length of 100, record 3 comes back as 100 zero bytes.
    if (got < m_recordLength)  // at or beyond the end, or the trailing partial record
        bytes.fill('\0');
    return bytes;
}

void RecordFile::writeBytes(int n, const QByteArray& bytes)
{
    requireRecordNumber(n);
    requireLength(int(bytes.size()));
    // The record just after the last may be written, which lengthens the file by one; anything
    // further would leave a gap. In a file of 250 bytes with length 100, record 3 is allowed and
    // overwrites the partial tail, while record 4 is refused.
    if (n > count() + 1)
        throw badRecordNumber(n, m_path);
    if (!m_file.isWritable())
        fail(ErrorNumber::PermissionDenied);
    seekTo(qint64(n - 1) * m_recordLength);
    // The flush hands the bytes to the system at once, so that a full disk, say, is reported by
    // this call and not by a later one.
    if (injectedFailure(FileCall::Write, m_path) || m_file.write(bytes) != bytes.size() || !m_file.flush())
        fail(writeErrorNumber());
}

QByteArray RecordFile::readAllBytes()
{
    // A partial record at the end is left out, so the result is always a multiple of the record
    // length.
    const qint64 length = qint64(count()) * m_recordLength;
    seekTo(0);
    QByteArray bytes = m_file.read(length);
    if (bytes.size() != length)
        fail(ErrorNumber::DeviceIo);
    return bytes;
}

// The caller's buffer must hold count times the record length. Unlike readBytes, a range reaching
// past the end is an error and is not filled with zeros.
void RecordFile::readRecords(int first, int count, char* into)
{
    requireRecordNumber(first);
    const qint64 length = qint64(count) * m_recordLength;
    seekTo(qint64(first - 1) * m_recordLength);
    if (m_file.read(into, length) != length)
        fail(ErrorNumber::DeviceIo);
}

// Reading record after record needs no seek; the file's read buffer then serves them.
void RecordFile::seekTo(qint64 offset)
{
    if (m_file.pos() != offset && !m_file.seek(offset))
        fail(ErrorNumber::DeviceIo);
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

// Opening creates a missing file, so asking for the count of one leaves an empty file behind and
// gives 0.
int recordCount(const QString& fileName, int recordLength)
{
    return RecordFile(fileName, recordLength).count();
}

// ---------------------------------------------------------------------------------------------

StagedFile::StagedFile(const QString& path, const QString& tempPath)
    : m_path(path), m_tempPath(tempPath), m_temp(tempPath)
{
    // The new contents go into another file, so the target's own write protection would not stop
    // them; it has to be checked here.
    if (isReadOnlyFile(m_path))
        fail(ErrorNumber::PermissionDenied);
    // Unbuffered because append and appendFrom write straight to the file handle, past QFile.
    if (!m_temp.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(openErrorNumber(m_temp));
    struct stat original {};
    if (::stat(QFile::encodeName(m_path).constData(), &original) == 0) {
        // The owner where we may set it (an administrator's rewrite), then the permissions.
        [[maybe_unused]] const int owned = ::fchown(m_temp.handle(), original.st_uid, original.st_gid);
        // The mask drops the file type and keeps the permissions: 0100640 becomes 0640.
        if (::fchmod(m_temp.handle(), original.st_mode & 07777) != 0)
            fail(ErrorNumber::PermissionDenied);
    }
}

StagedFile::~StagedFile() = default;

void StagedFile::append(const QByteArray& bytes)
{
    if (injectedFailure(FileCall::Write, m_tempPath) || !writeAll(m_temp.handle(), bytes.constData(), bytes.size()))
        fail(writeErrorNumber());
}

void StagedFile::appendFrom(const RecordFile& source, qint64 offset, qint64 length)
{
    if (injectedFailure(FileCall::Write, m_tempPath) || !copyRange(source.m_file.handle(), offset, m_temp.handle(), length))
        fail(writeErrorNumber());
}

void StagedFile::resize(qint64 size)
{
    if (injectedFailure(FileCall::Write, m_tempPath) || !m_temp.resize(size))
        fail(writeErrorNumber());
}

// Must be the last step on the staged file: once the data has reached the disk the file is closed,
// and nothing more can be appended.
void StagedFile::sync()
{
    if (injectedFailure(FileCall::SyncFile, m_tempPath) || ::fsync(m_temp.handle()) != 0)
        fail(writeErrorNumber());
    m_temp.close();
}

void StagedFile::fail(int number) const
{
    throw fileError(number, m_path);
}

// The count may be larger than what the source really holds; the missing records then become
// zeros, as readBytes would show them. With length 100, count 5 and n 2, bytes 0-100 and 200-500
// are copied and the size is set to 400. If the source has only 4 records, the second range ends
// at 400, and the resize fills the last 100 bytes.
void stageWithoutRecord(StagedFile& target, const RecordFile& source, int count, int n)
{
    const qint64 length = source.recordLength();
    const qint64 available = qint64(source.count()) * length;
    const auto copy = [&](qint64 from, qint64 to) {
        // Ranges are cut to the source's whole records, since copying past its end would fail.
        // Removing the last record makes the second range empty.
        to = std::min(to, available);
        if (to > from)
            target.appendFrom(source, from, to - from);
    };
    copy(0, (n - 1) * length);
    copy(qint64(n) * length, qint64(count) * length);
    target.resize(qint64(count - 1) * length);
}

void deleteRecord(const QString& fileName, const QString& tempName, int recordLength, int n)
{
    RecordFile file(fileName, recordLength);
    const int count = file.count();
    // Checked before the replacement is set up, so a wrong number stages nothing. The count covers
    // whole records only, so a partial tail is dropped by the rewrite.
    if (n < 1 || n > count)
        throw badRecordNumber(n, file.path());
    FileReplacement replacement({{fileName, tempName}});
    stageWithoutRecord(replacement.file(0), file, count, n);
    replacement.commit();
}

}  // namespace lorvanta
