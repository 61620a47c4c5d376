#include "common/filereplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include "common/apperror.h"
#include "common/programfolder.h"
#include "common/recordfile.h"

namespace lorvanta {

namespace {

const QString JournalName = QStringLiteral(".lorvanta-commit");
const QByteArray CommitMark = QByteArrayLiteral("commit");

std::function<void(ReplacementStep, int)>& stepHook()
{
    static std::function<void(ReplacementStep, int)> hook;
    return hook;
}

void reached(ReplacementStep step, int file = 0)
{
    if (const auto& hook = stepHook())
        hook(step, file);
}

QString journalPath()
{
    return QDir(programFolder()).filePath(JournalName);
}

// A file that is a symbolic link stands for its target, followed through further links.
QString throughLinks(QString path)
{
    constexpr int MostLinks = 40;  // as many as the system itself follows
    for (int hop = 0; hop < MostLinks; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            break;
        path = info.symLinkTarget();
    }
    return path;
}

int fileErrorNumber()
{
    return errno == EACCES || errno == EPERM || errno == EROFS ? ErrorNumber::PermissionDenied
                                                               : ErrorNumber::PathFileAccess;
}

bool renameFile(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// --- The journal: one line per file, "temporary file", percent-encoded; then the commit mark ------------

struct JournalEntry {
    QString tempPath;
    QString path;
};

struct Journal {
    std::vector<JournalEntry> entries;
    bool committed = false;
};

QByteArray journalText(const std::vector<JournalEntry>& entries)
{
    QByteArray text;
    for (const JournalEntry& entry : entries)
        text += entry.tempPath.toUtf8().toPercentEncoding() + ' ' + entry.path.toUtf8().toPercentEncoding() + '\n';
    return text;
}

// Only whole lines count: a line a crash cut short is not there.
Journal parseJournal(const QByteArray& text)
{
    Journal journal;
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines) {
        if (line == CommitMark) {
            journal.committed = true;
            continue;
        }
        const QList<QByteArray> names = line.split(' ');
        if (names.size() == 2)
            journal.entries.push_back({QString::fromUtf8(QByteArray::fromPercentEncoding(names[0])),
                                       QString::fromUtf8(QByteArray::fromPercentEncoding(names[1]))});
    }
    return journal;
}

bool writeJournal(const QString& path, const QByteArray& text, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0)
        return false;
    bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (written && (flags & O_APPEND))
        written = ::fsync(fd) == 0;
    ::close(fd);
    return written;
}

}  // namespace

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void setReplacementStepHook(std::function<void(ReplacementStep step, int file)> hook)
{
    stepHook() = std::move(hook);
}

namespace {

// The journal left in the program folder, if any.
std::optional<Journal> readJournal(const QString& path)
{
    QFile journalFile(path);
    if (!journalFile.exists())
        return std::nullopt;
    if (!journalFile.open(QIODevice::ReadOnly))
        throw fileError(ErrorNumber::PathFileAccess, path);
    return parseJournal(journalFile.readAll());
}

}  // namespace

bool interruptedReplacementPending()
{
    const std::optional<Journal> journal = readJournal(journalPath());
    return journal && journal->committed;
}

void finishInterruptedReplacement()
{
    const QString path = journalPath();
    const std::optional<Journal> read = readJournal(path);
    if (!read)
        return;
    const Journal& journal = *read;

    for (const JournalEntry& entry : journal.entries) {
        if (!journal.committed)
            QFile::remove(entry.tempPath);
        else if (QFileInfo::exists(entry.tempPath) && !renameFile(entry.tempPath, entry.path))
            throw fileError(fileErrorNumber(), entry.path);
    }
    QFile::remove(path);
}

// ---------------------------------------------------------------------------------------------

FileReplacement::FileReplacement(const std::vector<Target>& targets)
{
    finishInterruptedReplacement();
    m_journalPath = journalPath();
    std::vector<JournalEntry> entries;
    for (const Target& target : targets) {
        const QString path = throughLinks(programFile(target.fileName));
        entries.push_back({fileInFolder(QFileInfo(path).absolutePath(), target.tempName), path});
    }
    // The journal names every temporary before the first one exists.
    if (!writeJournal(m_journalPath, journalText(entries), O_TRUNC))
        throw fileError(fileErrorNumber(), entries.front().path);
    try {
        for (const JournalEntry& entry : entries)
            m_files.push_back(std::make_unique<StagedFile>(entry.path, entry.tempPath));
    } catch (...) {
        discard();
        throw;
    }
    reached(ReplacementStep::Opened);
}

FileReplacement::~FileReplacement()
{
    if (!m_done)
        discard();
}

void FileReplacement::commit()
{
    reached(ReplacementStep::Written);
    for (const auto& file : m_files)
        file->sync();
    reached(ReplacementStep::Synced);
    if (m_files.size() > 1) {
        m_marked = true;  // from here on the journal may carry the mark, also should writing it fail
        // The journal's name was created unsynced: the folder makes it last with the mark.
        if (!writeJournal(m_journalPath, CommitMark + '\n', O_APPEND)
            || !syncFolder(QFileInfo(m_journalPath).absolutePath()))
            throw fileError(fileErrorNumber(), m_files.front()->path());
        reached(ReplacementStep::Marked);
    }
    renameAll();
    QFile::remove(m_journalPath);
    m_done = true;
    reached(ReplacementStep::Finished);
}

// Once one file is in place the others must follow: a rename that then fails leaves the journal for
// the next start, which finishes the replacement.
void FileReplacement::renameAll()
{
    for (size_t i = 0; i < m_files.size(); ++i) {
        const StagedFile& file = *m_files[i];
        if (!renameFile(file.tempPath(), file.path())) {
            const AppError error = fileError(fileErrorNumber(), file.path());
            if (i == 0)
                throw error;
            m_done = true;
            throw AppError(error.number(), error.description()
                                               + QStringLiteral("\r\nA program a következő indításkor befejezi "
                                                                "a fájlok cseréjét."));
        }
        reached(ReplacementStep::Renamed, int(i));
    }
}

// A marked journal goes first, so that a crash meanwhile never puts some files in place; an unmarked
// one last, so that it still names every temporary.
void FileReplacement::discard()
{
    if (m_marked)
        QFile::remove(m_journalPath);
    for (const auto& file : m_files)
        QFile::remove(file->tempPath());
    m_files.clear();
    QFile::remove(m_journalPath);
}

}  // namespace lorvanta
