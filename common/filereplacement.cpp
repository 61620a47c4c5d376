#include "common/filereplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/systemcalls.h"

namespace lorvanta {

namespace {

const QString JournalName = QStringLiteral(".lorvanta-commit");
const QString SetAsideJournalName = QStringLiteral(".lorvanta-commit.felretett");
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

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

bool renameFile(const QString& from, const QString& to)
{
    if (injectedFailure(FileCall::Rename, to))
        return false;
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// --- The journal: one line per file, "temporary file", percent-encoded; then the commit mark ------------
// A file inside the program folder is named relative to it, so that the journal is carried out wherever
// the folder is reached later (moved, or mounted at another path); a link's target elsewhere by its full
// path, as the link names it.

struct JournalEntry {
    QString tempPath;
    QString path;
    bool operator==(const JournalEntry&) const = default;
};

struct Journal {
    std::vector<JournalEntry> entries;
    bool committed = false;
    bool wellFormed = true;  // every whole line an entry, the mark at most once and last
};

QByteArray journalName(const QString& path)
{
    const QString relative = QDir(programFolder()).relativeFilePath(path);
    const bool inside = !QDir::isAbsolutePath(relative) && relative != QLatin1String("..")
                        && !relative.startsWith(QLatin1String("../"));
    return (inside ? relative : path).toUtf8().toPercentEncoding();
}

QString pathOfJournalName(const QByteArray& name)
{
    const QString stored = QString::fromUtf8(QByteArray::fromPercentEncoding(name));
    return QDir::isAbsolutePath(stored) ? stored : QDir::cleanPath(QDir(programFolder()).filePath(stored));
}

QByteArray journalText(const std::vector<JournalEntry>& entries)
{
    QByteArray text;
    for (const JournalEntry& entry : entries)
        text += journalName(entry.tempPath) + ' ' + journalName(entry.path) + '\n';
    return text;
}

// Only whole lines count: a line a crash cut short is not there.
Journal parseJournal(const QByteArray& text)
{
    Journal journal;
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines) {
        if (journal.committed) {
            journal.wellFormed = false;
            break;
        }
        if (line == CommitMark) {
            journal.committed = true;
            continue;
        }
        const QList<QByteArray> names = line.split(' ');
        if (names.size() != 2) {
            journal.wellFormed = false;
            break;
        }
        journal.entries.push_back({pathOfJournalName(names[0]), pathOfJournalName(names[1])});
    }
    return journal;
}

bool writeJournal(const QString& path, const QByteArray& text, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0)
        return false;
    bool written = !injectedFailure(FileCall::Write, path)
        && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (written && (flags & O_APPEND))
        written = !injectedFailure(FileCall::SyncFile, path) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

// --- The unfinished replacement: its files are out of step until the next start --------------------

struct UnfinishedReplacement {
    QString journal;  // empty: none
    QStringList files;
    int number = 0;  // why it could not be finished
};

UnfinishedReplacement& unfinished()
{
    static UnfinishedReplacement state;
    return state;
}

std::function<void()>& unfinishedListener()
{
    static std::function<void()> listener;
    return listener;
}

void leaveUnfinished(const std::vector<JournalEntry>& entries, int number)
{
    UnfinishedReplacement& state = unfinished();
    state.journal = journalPath();
    state.number = number;
    state.files.clear();
    for (const JournalEntry& entry : entries)
        state.files.append(entry.path);
    if (const auto& listener = unfinishedListener())
        listener();
}

// Where this user may not write the folder (no permission, a read-only mount), starting again as the
// same user never finishes the replacement: someone who may write it must.
QString unfinishedText(int number)
{
    if (number == ErrorNumber::PermissionDenied)
        return QStringLiteral("A fájlok cseréjét csak olyan felhasználó fejezheti be, aki írhatja a program mappáját "
                              "(%1), írható meghajtón: ő indítsa el a programot. Addig ezek a fájlok nem olvashatók "
                              "és nem írhatók.")
            .arg(QDir::toNativeSeparators(programFolder()));
    return QStringLiteral("A program a következő indításkor befejezi a fájlok cseréjét. Addig ezek a fájlok nem "
                          "olvashatók és nem írhatók; ha szüksége van rájuk, zárja be, majd indítsa újra a "
                          "programot.");
}

// Leaves the replacement for later, with the files out of step until then, and fails with `error`
// and what is to be done.
[[noreturn]] void failUnfinished(const std::vector<JournalEntry>& entries, const AppError& error)
{
    leaveUnfinished(entries, error.number());
    throw AppError(error.number(), error.description() + QStringLiteral("\r\n") + unfinishedText(error.number()));
}

// --- Checking a journal before it is trusted ------------------------------------------------------------

// The rule the journal was last checked by (the start's), for a journal found later in the run.
std::vector<JournalledFile>& journalRule()
{
    static std::vector<JournalledFile> files;
    return files;
}

JournalEntry entryOf(const JournalledFile& file)
{
    const QString path = throughLinks(programFile(file.fileName));
    return {fileInFolder(folderOf(path), file.tempName), path};
}

// What is wrong with an entry, or nothing. A committed journal renames: only the listed files, each
// temporary a regular file of whole records. An unmarked one only removes temporaries: those of the
// listed files, or one the program names after its own file.
std::optional<QString> entryFault(const JournalEntry& entry, bool committed, const std::vector<JournalledFile>& files)
{
    for (const JournalledFile& file : files) {
        if (entry != entryOf(file))
            continue;
        struct stat status {};
        if (!committed || ::lstat(QFile::encodeName(entry.tempPath).constData(), &status) != 0)
            return std::nullopt;
        if (!S_ISREG(status.st_mode))
            return QStringLiteral("%1 nem közönséges fájl").arg(entry.tempPath);
        if (status.st_size % file.recordLength != 0)
            return QStringLiteral("%1 hossza (%2 bájt) nem egész számú %3 bájtos rekord")
                .arg(entry.tempPath)
                .arg(qint64(status.st_size))
                .arg(file.recordLength);
        return std::nullopt;
    }
    const QFileInfo temp(entry.tempPath);
    const bool beside = QDir::isAbsolutePath(entry.path) && temp.absolutePath() == folderOf(entry.path);
    if (!committed && beside && temp.fileName() == FileReplacement::hiddenTempName(entry.path))
        return std::nullopt;
    if (!committed && temp.absolutePath() == QDir(programFolder()).absolutePath()) {
        for (const JournalledFile& file : files) {
            if (temp.fileName().compare(file.tempName, Qt::CaseInsensitive) == 0)
                return std::nullopt;
        }
    }
    return QStringLiteral("olyan fájlt nevez meg, amelyet a program nem cserél: %1").arg(entry.path);
}

std::optional<QString> journalFault(const Journal& journal, const std::vector<JournalledFile>& files)
{
    if (!journal.wellFormed)
        return QStringLiteral("a tartalma sérült");
    for (size_t i = 0; i < journal.entries.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (journal.entries[j].path == journal.entries[i].path)
                return QStringLiteral("kétszer nevezi meg ezt a fájlt: %1").arg(journal.entries[i].path);
        }
        if (const std::optional<QString> fault = entryFault(journal.entries[i], journal.committed, files))
            return fault;
    }
    return std::nullopt;
}

QString freeSetAsideName()
{
    const QDir folder(programFolder());
    QString name = SetAsideJournalName;
    for (int n = 2; QFileInfo(folder.filePath(name)).exists() || QFileInfo(folder.filePath(name)).isSymLink(); ++n)
        name = QStringLiteral("%1.%2").arg(SetAsideJournalName).arg(n);
    return folder.filePath(name);
}

// Puts the journal out of the program's way and says so; the files stay as they are.
[[noreturn]] void setAsideJournal(const QString& path, const QString& fault)
{
    const QString aside = freeSetAsideName();
    const bool moved = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0;
    QString text = QStringLiteral("A program mappájában lévő naplófájlt (%1) a program nem hajtotta végre, mert %2.\r\n"
                                  "A címzettek fájljai nem változtak.\r\n")
                       .arg(path, fault);
    text += moved ? QStringLiteral("A naplót a program félretette ezen a néven, többé nem veszi figyelembe:\r\n%1\r\n")
                        .arg(aside)
                  : QStringLiteral("A naplót nem sikerült félretenni; kérjük, törölje kézzel.\r\n");
    text += QStringLiteral("\r\nEllenőrizze a címzettek listáját. Ha hiányos vagy hibás, állítsa vissza az adatbázist "
                           "egy mentésből (például egy CSV fájl importálásával).");
    throw AppError(ErrorNumber::PathFileAccess, text);
}

// The journal left in the program folder, if any. One that cannot be read is no journal to trust.
std::optional<Journal> readJournal(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    QFile journalFile(path);
    if (info.isSymLink() || !info.isFile() || !journalFile.open(QIODevice::ReadOnly))
        setAsideJournal(path, QStringLiteral("nem olvasható"));
    return parseJournal(journalFile.readAll());
}

}  // namespace

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A file system that has no folder sync (some network, FUSE and vfat mounts) answers EINVAL or
    // ENOTSUP: there is nothing to sync there, and the work goes on.
    const bool synced = (!injectedFailure(FileCall::SyncFolder, folder) && ::fsync(fd) == 0) || errno == EINVAL
                        || errno == ENOTSUP || errno == EOPNOTSUPP;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

void setReplacementStepHook(std::function<void(ReplacementStep step, int file)> hook)
{
    stepHook() = std::move(hook);
}

void setReplacementUnfinishedListener(std::function<void()> listener)
{
    unfinishedListener() = std::move(listener);
}

bool interruptedReplacementPending()
{
    const UnfinishedReplacement& state = unfinished();
    return !state.journal.isEmpty() && state.journal == journalPath();
}

AppError unfinishedReplacementError()
{
    QStringList names;
    for (const QString& file : unfinished().files)
        names.append(QFileInfo(file).fileName());
    return AppError(ErrorNumber::PathFileAccess,
                    QStringLiteral("A fájlok (%1) cseréje félbemaradt.\r\n").arg(names.join(QStringLiteral(", ")))
                        + unfinishedText(unfinished().number));
}

void requireFileInStep(const QString& path)
{
    if (interruptedReplacementPending() && unfinished().files.contains(throughLinks(programFile(path))))
        throw unfinishedReplacementError();
}

QString FileReplacement::hiddenTempName(const QString& path)
{
    return QStringLiteral(".%1.lorvanta-tmp").arg(QFileInfo(path).fileName());
}

void finishInterruptedReplacement(const std::vector<JournalledFile>& files)
{
    journalRule() = files;
    if (interruptedReplacementPending())
        unfinished() = {};  // a new start: the journal says what is left to do
    const QString path = journalPath();
    const std::optional<Journal> read = readJournal(path);
    if (!read)
        return;
    const Journal& journal = *read;
    if (const std::optional<QString> fault = journalFault(journal, files))
        setAsideJournal(path, QStringLiteral("a napló %1").arg(*fault));

    for (const JournalEntry& entry : journal.entries) {
        if (!journal.committed)
            QFile::remove(entry.tempPath);
        else if (QFileInfo::exists(entry.tempPath) && !renameFile(entry.tempPath, entry.path)) {
            failUnfinished(journal.entries, fileError(systemErrorNumber(ErrorNumber::PathFileAccess), entry.path));
        }
    }
    QFile::remove(path);
}

// ---------------------------------------------------------------------------------------------

FileReplacement::FileReplacement(const std::vector<Target>& targets)
{
    if (interruptedReplacementPending())
        throw unfinishedReplacementError();
    m_journalPath = journalPath();
    if (QFileInfo::exists(m_journalPath))
        finishInterruptedReplacement(journalRule());
    std::vector<JournalEntry> entries;
    for (const Target& target : targets) {
        const QString named = programFile(target.fileName);
        if (!QDir::isAbsolutePath(target.fileName))  // the program's own files: none is made through a link to nothing
            requirePlainFileOrNone(named);
        const QString path = throughLinks(named);
        entries.push_back({fileInFolder(folderOf(path), target.tempName), path});
    }
    // The journal names every temporary before the first one exists. One that could not be written
    // whole goes at once.
    if (!writeJournal(m_journalPath, journalText(entries), O_TRUNC)) {
        const AppError error = fileError(systemErrorNumber(ErrorNumber::PathFileAccess), entries.front().path);
        QFile::remove(m_journalPath);
        throw error;
    }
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
    if (m_files.size() > 1)
        markCommitted();
    renameAll();
    m_done = true;
    // The renames last before the journal goes; should the folders not sync, the journal stays for
    // the next start, which then finds nothing left to do.
    try {
        syncFolders();
    } catch (const AppError&) {
        return;
    }
    QFile::remove(m_journalPath);
    reached(ReplacementStep::Finished);
}

// The journal's mark and the names of the journal and the temporaries last before the first rename.
void FileReplacement::markCommitted()
{
    m_marked = true;  // from here on the journal may carry the mark, also should writing it fail
    if (!writeJournal(m_journalPath, CommitMark + '\n', O_APPEND))
        throw fileError(systemErrorNumber(ErrorNumber::PathFileAccess), m_files.front()->path());
    syncFolders();
    reached(ReplacementStep::Marked);
}

// The program folder (the journal's) and the folder of each file, once each.
void FileReplacement::syncFolders()
{
    QStringList folders = {folderOf(m_journalPath)};
    for (const auto& file : m_files) {
        if (!folders.contains(folderOf(file->path())))
            folders.append(folderOf(file->path()));
    }
    for (const QString& folder : folders) {
        if (!syncFolder(folder))
            throw fileError(systemErrorNumber(ErrorNumber::DeviceIo), m_files.front()->path());
    }
}

// Once one file is in place the others must follow: see renameOrLeaveUnfinished.
void FileReplacement::renameAll()
{
    for (size_t i = 0; i < m_files.size(); ++i) {
        const StagedFile& file = *m_files[i];
        if (i == 0 && !renameFile(file.tempPath(), file.path()))
            throw fileError(systemErrorNumber(ErrorNumber::PathFileAccess), file.path());
        if (i > 0)
            renameOrLeaveUnfinished(i);
        reached(ReplacementStep::Renamed, int(i));
    }
}

// A rename after the first that fails is tried once more; failing again, it leaves the journal for the
// next start, which finishes the replacement, and nothing reads or writes the files meanwhile.
void FileReplacement::renameOrLeaveUnfinished(size_t i)
{
    const StagedFile& file = *m_files[i];
    if (renameFile(file.tempPath(), file.path()) || renameFile(file.tempPath(), file.path()))
        return;
    const AppError error = fileError(systemErrorNumber(ErrorNumber::PathFileAccess), file.path());
    m_done = true;
    std::vector<JournalEntry> entries;
    for (const auto& staged : m_files)
        entries.push_back({staged->tempPath(), staged->path()});
    failUnfinished(entries, error);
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
