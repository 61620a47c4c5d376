#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "common/apperror.h"

namespace lorvanta {

class StagedFile;

// New versions of one or more files put in place together: after a crash or a power cut at any moment
// either every file holds its old contents or, once the program has started again, every file its new
// ones.
//
// A journal in the program folder names the temporaries before they are created. commit() syncs the
// temporaries, marks the journal as committed and syncs it and the folders (several files only: one
// rename needs no mark), renames each temporary over its file, syncs the folders again and removes the
// journal. At the next start finishInterruptedReplacement() renames what a marked journal still names,
// or removes the temporaries of an unmarked one.
//
// A rename that fails after the first is tried once more at once; when it fails again the replacement
// stays unfinished until the next start (interruptedReplacementPending()).
//
// A file that is a symbolic link is written through the link: the temporary goes beside the link's
// target and replaces the target, the link stays. A file that exists but cannot be written (no write
// permission, a read-only file) is refused with error 70 before anything is written.
class FileReplacement {
public:
    struct Target {
        QString fileName;  // resolved in the program folder unless absolute
        QString tempName;  // a bare name, put in the folder of the file (of the link's target)
    };

    explicit FileReplacement(const std::vector<Target>& targets);
    ~FileReplacement();  // unless committed, removes the temporaries and the journal
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    StagedFile& file(size_t i) { return *m_files.at(i); }

    void commit();

    // The temporary the program names after its file, hidden beside it.
    static QString hiddenTempName(const QString& path);

private:
    void markCommitted();
    void renameAll();
    void renameOrLeaveUnfinished(size_t i);
    void syncFolders();
    void discard();

    std::vector<std::unique_ptr<StagedFile>> m_files;
    QString m_journalPath;
    bool m_marked = false;
    bool m_done = false;
};

// A file a committed journal may put in place at start-up: its name in the program folder, the name
// of its temporary and the length of its records.
struct JournalledFile {
    QString fileName;
    QString tempName;
    int recordLength;
};

// Finishes or undoes a replacement that a crash interrupted (see FileReplacement); nothing when none
// was. The journal is checked first: it may name only `files` (through their links, as they are now)
// and their temporaries, the temporaries of a committed one holding whole records. Any other journal
// is set aside under a name the program ignores, the files are left as they are, and AppError says so.
// A file that cannot be put in place fails with AppError naming it; the journal then stays for the
// next start and the replacement stays unfinished (interruptedReplacementPending()).
void finishInterruptedReplacement(const std::vector<JournalledFile>& files);

// The one state every reader and writer of replaced files asks: true while a replacement of several
// files could not be finished in this run, so its files are out of step until the next start.
bool interruptedReplacementPending();

// Throws unfinishedReplacementError() while the replacement is unfinished and `path` (resolved in the
// program folder) is one of its files.
void requireFileInStep(const QString& path);

// Why a file of an unfinished replacement is neither read nor written.
AppError unfinishedReplacementError();

// Called once when a replacement becomes unfinished (the main window empties its payer list).
void setReplacementUnfinishedListener(std::function<void()> listener);

// Makes the folder's entries (new names, renames, removals) last, as syncing a file does its contents.
// True also where the file system has no folder sync; false, with errno set, on a real failure.
bool syncFolder(const QString& folder);

// The moments between the steps of a replacement, in order. `file` counts the renamed files from 0.
enum class ReplacementStep { Opened, Written, Synced, Marked, Renamed, Finished };

// For tests that stop the program between two steps; an empty hook switches it off.
void setReplacementStepHook(std::function<void(ReplacementStep step, int file)> hook);

}  // namespace lorvanta
