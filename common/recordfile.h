#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <vector>

#include "common/records.h"

namespace lorvanta {

// A file of fixed-length records, record n (from 1) at byte (n - 1) x length. The name is resolved in
// the program folder without regard to letter case; a missing file is created empty. Failures throw
// AppError with the classic file error numbers.
class RecordFile {
public:
    RecordFile(const QString& fileName, int recordLength);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const QString& path() const { return m_path; }
    int recordLength() const { return m_recordLength; }

    // Whole records only: trailing bytes shorter than a record are not counted.
    int count() const;

    // Record n as bytes; at or beyond the end of the file all zeros.
    QByteArray readBytes(int n);
    // Writes record n: an existing one, or count() + 1 to append (over any trailing partial bytes).
    void writeBytes(int n, const QByteArray& bytes);
    // Every whole record, in order, in one read.
    QByteArray readAllBytes();
    // Records first to first + count - 1 (which must all exist) into `into`, count x length bytes.
    void readRecords(int first, int count, char* into);

    template <Record T>
    T read(int n)
    {
        requireLength(T::Length);
        const QByteArray bytes = readBytes(n);
        return decodeRecord<T>(bytes.constData());
    }

    template <Record T>
    void write(int n, const T& record)
    {
        requireLength(T::Length);
        writeBytes(n, encodeRecord(record));
    }

    template <Record T>
    int append(const T& record)
    {
        const int n = count() + 1;
        write(n, record);
        return n;
    }

private:
    friend class StagedFile;

    void seekTo(qint64 offset);
    void requireLength(int length) const;
    void requireRecordNumber(int n) const;
    [[noreturn]] void fail(int number) const;

    QString m_path;
    int m_recordLength;
    QFile m_file;
};

// A file that exists and may not be written: no write permission for this user, or none for anybody
// (a read-only file, also for the administrator).
bool isReadOnlyFile(const QString& path);
// Whether a plain file holds the name (a link to one is that file): true; none: false. Fails with 75, naming the path
// and what it is, where something else holds it: a folder, a socket, a FIFO, a device (none of them is a record file,
// and a FIFO would hold up every read), or a link to nothing (a file made through it would land wherever it points).
bool requirePlainFileOrNone(const QString& path);

// Open, work, close.

int recordCount(const QString& fileName, int recordLength);

template <Record T>
T readRecord(const QString& fileName, int n)
{
    RecordFile file(fileName, T::Length);
    return file.read<T>(n);
}

template <Record T>
void writeRecord(const QString& fileName, int n, const T& record)
{
    RecordFile file(fileName, T::Length);
    file.write(n, record);
}

// Appends the record and returns its number.
template <Record T>
int appendRecord(const QString& fileName, const T& record)
{
    RecordFile file(fileName, T::Length);
    return file.append(record);
}

template <Record T>
std::vector<T> readAllRecords(const QString& fileName)
{
    RecordFile file(fileName, T::Length);
    const QByteArray bytes = file.readAllBytes();
    std::vector<T> records;
    const int n = int(bytes.size() / T::Length);
    records.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        records.push_back(decodeRecord<T>(bytes.constData() + qsizetype(i) * T::Length));
    return records;
}

// A settings file's one record, record 1 of the type's own file.
template <Record T>
T readSettings()
{
    return readRecord<T>(QString::fromLatin1(T::FileName), 1);
}

template <Record T>
void writeSettings(const T& record)
{
    writeRecord(QString::fromLatin1(T::FileName), 1, record);
}

// The new version of one file, built in a temporary file beside it (FileReplacement puts it in
// place). The temporary starts empty and takes the file's permissions; a file that exists but may not
// be written is refused with error 70 before the temporary is made. Failures name the file, never the
// temporary.
class StagedFile {
public:
    StagedFile(const QString& path, const QString& tempPath);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& path() const { return m_path; }
    const QString& tempPath() const { return m_tempPath; }

    void append(const QByteArray& bytes);
    void appendFrom(const RecordFile& source, qint64 offset, qint64 length);
    void resize(qint64 size);  // grows with zero bytes
    void sync();               // to disk, then closed

private:
    [[noreturn]] void fail(int number) const;

    QString m_path;
    QString m_tempPath;
    QFile m_temp;
};

// Stages the first `count` records of `source` without record n; records past its end are zeros.
void stageWithoutRecord(StagedFile& target, const RecordFile& source, int count, int n);

// Removes record n; the records behind it move up by one, the file replaced in one rename through
// `tempName`. Refused (error, file unchanged) unless 1 <= n <= count.
void deleteRecord(const QString& fileName, const QString& tempName, int recordLength, int n);

}  // namespace lorvanta
