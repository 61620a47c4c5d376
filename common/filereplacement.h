#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lorvanta {

class StagedFile;

// New versions of one or more files put in place together: after a crash at any moment either every
// file holds its old contents or, once the program has started again, every file its new ones.
//
// A journal in the program folder names the temporaries before they are created. commit() syncs the
// temporaries, marks the journal as committed and syncs it (several files only: one rename needs no
// mark), renames each temporary over its file and removes the journal. At the next start
// finishInterruptedReplacement() renames what a marked journal still names, or removes the
// temporaries of an unmarked one.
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

private:
    void renameAll();
    void discard();

    std::vector<std::unique_ptr<StagedFile>> m_files;
    QString m_journalPath;
    bool m_marked = false;
    bool m_done = false;
};

// Finishes or undoes a replacement that a crash interrupted (see FileReplacement); nothing when none
// was. Fails with AppError naming the file that could not be put in place; the journal then stays for
// the next attempt.
void finishInterruptedReplacement();

// True while a committed replacement waits to be finished (a rename after the first failed): its
// files will hold their new contents once finishInterruptedReplacement() has run.
bool interruptedReplacementPending();

// Makes the folder's entries (new names, renames, removals) last, as syncing a file does its contents.
bool syncFolder(const QString& folder);

// The moments between the steps of a replacement, in order. `file` counts the renamed files from 0.
enum class ReplacementStep { Opened, Written, Synced, Marked, Renamed, Finished };

// For tests that stop the program between two steps; an empty hook switches it off.
void setReplacementStepHook(std::function<void(ReplacementStep step, int file)> hook);

}  // namespace lorvanta
