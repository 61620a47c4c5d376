#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/apperror.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/cupsjob.h"
#include "common/printer/cupsqueue.h"
#include "common/printer/printerbackend.h"

namespace lorvanta {

// A job handed to CUPS, to be followed.
struct WatchedJob {
    QString queue;
    int id = 0;
    // The user was told that it may still print: it is followed until it ends, and how it ended is told.
    bool toItsEnd = false;
    // Its document was cut off on its way: it is cancelled until CUPS confirms it.
    bool cancel = false;
    // Its document, where it left whole but CUPS had not answered for it: a job seen waiting for its document is
    // cancelled only where that can no longer come.
    std::shared_ptr<DocumentOnItsWay> document = nullptr;
    // What the user was told when it went: that its queue is stopped, that its printer does not answer.
    bool toldStopped = false;
    bool toldNotAnswering = false;
    // The user chose at a close that the program withdraws it: it is cancelled as the program closes
    // (cancelWithdrawn), and followed no more meanwhile.
    bool withdrawn = false;
};

// What CUPS says of a job and of its queue.
struct JobReport {
    int state = 0;  // ipp_jstate_t
    int documents = -1;  // number-of-documents, -1 where CUPS does not say
    bool printingStarted = false;  // CUPS began to process it (time-at-processing)
    QStringList reasons;  // job-state-reasons
    PrinterState printer;  // the printer as the job knows it
    bool queueStopped = false;
    QString queueMessage;
    bool cancelConfirmed = false;  // a cancel asked for with the report: CUPS confirmed the job will not print
    bool gone = false;  // CUPS has no such job (any more)
    bool queueRemoved = false;  // nor such a queue
};

// Why a job did not print, as CUPS, a filter or the printer said it: the job's own words, and for a job that waits
// (stopped, or its queue stopped) the queue's where the job has none.
QString reasonNotPrinted(const JobReport& report);
// Who withdrew a cancelled job, as CUPS says it (none for a job that was not cancelled, or by its printer's backend
// giving up on it).
std::optional<printfailure::Withdrawer> withdrawnBy(const JobReport& report);

// Follows the jobs handed to CUPS, holding up neither the program nor the user: on one connection of its own, each
// job asked after less often as time goes on, for a few minutes or until it ended. Each of these is told once,
// naming the printer:
// - the job waits because its printer does not answer (switched off, unplugged, out of reach): it prints when the
//   printer is back;
// - it waits because its queue stopped (its printer failed, the printer reported an error), or CUPS stopped the job
//   itself (a filter failed), with the reason;
// - it ended cancelled or aborted, other than by the program, by whom or with the reason CUPS or the printer gave;
// - someone held it in its queue: it waits until released;
// - CUPS no longer keeps it (it forgot it as it completed, someone purged it, its queue was removed): whether it
//   printed cannot be told; said only of a job the user was promised a word about (followed to its end, or told to
//   wait held or stopped), as nothing is said of the others. A job whose document never left whole did not print,
//   and is told so;
// - it waits in a queue that stopped, whenever the queue stopped (the queue's state is asked with the job's).
// A job told so is followed on: what becomes of it later is told too. A job that prints says nothing, unless it is
// followed to its end. Every job is followed for its span at the most. A job whose document can no longer come, and
// that CUPS says waits for it, is cancelled until CUPS confirms; as the watch ends, once more, asked again within the
// limit while CUPS is out of reach. A document still on its way is let go as the watch ends, its job left as CUPS
// holds it.
class JobWatch {
public:
    explicit JobWatch(std::function<void(const PrintNotice&)> tell);
    ~JobWatch();
    JobWatch(const JobWatch&) = delete;
    JobWatch& operator=(const JobWatch&) = delete;

    void watch(const WatchedJob& job);
    bool watching() const { return !m_jobs.empty(); }
    // How many of CUPS's reports on its jobs (or failures to report) the watch took so far.
    int reportsTaken() const { return m_reportsTaken; }
    // The user chose at a close that the program withdraws that job.
    void withdraw(const cups::Server& server, int job);
    // Cancels every job withdrawn so, now, within the limit, while the windows repaint: what the user is to read of
    // those CUPS did not confirm cancelled (each one not confirmed is cancelled once more as the watch ends).
    std::vector<PrintNotice> cancelWithdrawn();

private:
    struct Watched {
        WatchedJob job;
        cups::Server server;
        QElapsedTimer since;
        qint64 nextAskMs = 0;  // counted from `since`
        qint64 connectingSinceMs = -1;  // -1 while the printer is not connecting
        bool asking = false;
        bool askSoon = false;
        bool cancelledByTheProgram = false;
        bool toldJobStopped = false;
        bool seenNotHeld = false;
        bool toldHeld = false;
        bool seenItsDocument = false;
    };

    void askThoseDue();
    void scheduleNextAsk();
    // CUPS's report on a job (none when it did not answer), back on the windows' thread.
    void take(const cups::Server& server, int job, const std::optional<JobReport>& report);
    // What the user is to be told of the job now; whether it is still to be followed.
    bool follow(Watched& watched, const JobReport& report, std::vector<PrintNotice>& notices) const;
    bool expired(const Watched& watched) const;
    // Whether CUPS may hold it waiting for a document that can no longer come, or the program is to cancel it.
    static bool mayNeedCancelling(const Watched& watched);
    // Whether the user was told that a word about it follows.
    static bool promisedAWord(const Watched& watched);
    // Every job still to be cancelled, and every one whose document can no longer come and that CUPS may hold
    // waiting for it, asked once more on this thread within the limit.
    void cancelOnceMore();

    std::function<void(const PrintNotice&)> m_tell;
    std::vector<Watched> m_jobs;
    std::vector<Watched> m_cancelAtClose;  // followed to the end of their span, not yet confirmed cancelled
    int m_reportsTaken = 0;
    QTimer m_timer;
    QTimer m_documentChanged;  // started from a document's own thread
    std::unique_ptr<cups::BackgroundAsker> m_asker;  // made for the first job
};

}  // namespace lorvanta
