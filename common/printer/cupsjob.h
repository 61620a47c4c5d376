#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

typedef struct _ipp_s ipp_t;

namespace lorvanta {

namespace cups {
class Connection;
}

using Options = QList<std::pair<QByteArray, QByteArray>>;  // name, value ("" for a bare switch)

// A finished document file (PDF) and what CUPS is told of it.
struct CupsJob {
    QString queue;  // the CUPS destination ("name/instance" prints on "name" with the instance's options)
    QString file;
    QString title;
    // The destination's own options, as `lp` sends them (see QueueDescription), then the program's, which hold
    // over them; and the queue's own defaults for the form's options that are undone where no option says otherwise.
    Options queueOptions;
    Options options;
    Options undoneDefaults;
};

// Holds the writing of the documents handed over with it while it is on: the user is asked whether to close. Switched
// on the windows' thread, waited on by the documents' own threads.
class SendingPause {
public:
    void set(bool on);
    bool on() const;
    // On a document's thread: returns once the pause is off, or `stop()` holds (asked again at every wake()).
    void waitWhileOn(const std::function<bool()>& stop);
    void wake();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_on = false;
};

// A job's document on its way to CUPS, from its first byte until CUPS answered for it. Where its connection fell
// still for the limit, while it was being written or once it left whole, before CUPS answered for it, the connection
// is kept on a thread of its own, writing the rest and then waiting for CUPS's answer, until CUPS answers, the
// connection breaks, or the program lets it go (at the latest after `Span`): a document still on its way is never cut
// off by the program's limit. One let go before it was written whole can no longer come whole (Lost). Shared by that
// thread, the job watch and the window that shows how much of it left.
class DocumentOnItsWay {
public:
    static constexpr std::chrono::minutes Span{5};
    enum class State {
        OnItsWay,
        Taken,  // CUPS answered, taking it
        Lost,  // the connection broke, or CUPS refused it: it can no longer come
        LetGo,  // the program stopped waiting for CUPS's answer: what left may still come
    };

    explicit DocumentOnItsWay(qint64 total, std::shared_ptr<SendingPause> pause = nullptr);
    // Already ended so (no connection kept).
    static std::shared_ptr<DocumentOnItsWay> ended(State state);
    // On its connection's thread: `sent` bytes of it left; whether to go on writing (not once it is let go). Waits
    // while its pause is on.
    bool noteSent(qint64 sent);
    // The whole document was written on its connection.
    void markWritten();
    // The user's wait ended before CUPS answered for it: its connection is kept for `Span` from now at the most.
    void goOnItsWay();

    State state() const;
    // How many bytes of it left, of how many.
    std::pair<qint64, qint64> progress() const;
    bool written() const;
    // Called on the document's own thread, under its lock, once its state changed, never once it is let go: it may
    // only hand work on to another thread.
    void setChangedHandler(std::function<void()> changed);
    // Stops writing it and waiting for CUPS's answer: its connection closes, its job is left as CUPS holds it.
    void letGo();
    // The same, returning once the connection closed (or after `atMost`).
    void letGoAndWait(std::chrono::milliseconds atMost);

    // For the thread that keeps its connection: whether to wait on; how it ended.
    bool waitOn() const;
    void end(State state);
    void connectionClosed();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_closed;
    const std::shared_ptr<SendingPause> m_pause;
    State m_state = State::OnItsWay;
    bool m_letGo = false;
    bool m_written = false;
    bool m_connectionClosed = false;
    qint64 m_sent = 0;
    qint64 m_total = 0;
    std::chrono::steady_clock::time_point m_until = std::chrono::steady_clock::time_point::max();
    std::function<void()> m_changed;
};

// What became of a job handed to CUPS.
struct HandedJob {
    int id = 0;
    enum class Fate {
        Taken,  // CUPS took the whole document
        // CUPS stayed silent after the whole document went (the document goes on its way), or the connection broke
        // then and CUPS could not be asked what it got: it may print.
        Unconfirmed,
        // The document was cut off on its way and CUPS did not confirm the job cancelled: it is to be cancelled
        // until CUPS does.
        CancelUnconfirmed,
        // The connection broke once the whole document left, and CUPS no longer keeps the job (a server without job
        // history forgets each job as it completes): whether it printed cannot be told.
        Forgotten,
    } fate = Fate::Taken;
    bool serviceSilent = false;  // CUPS stayed silent for its time limit
    std::shared_ptr<DocumentOnItsWay> document = nullptr;  // of an unconfirmed job
    bool stillLeaving = false;  // the user's wait ended while the document was still being written
    bool abandoned = false;  // the user chose to close the program while it was handed over
};

// A hand-over the user waits for is shown once it has taken this long.
inline constexpr std::chrono::milliseconds HandOverShownAfter{500};

// What the windows' thread hears of a hand-over and tells it while the user waits: how much of the document left,
// every moment once it has taken longer than a moment; whether the user chose to let it go; whether the user is being
// asked that, which holds the wait until the answer, however the hand-over ends meanwhile. The document's writing
// holds while its pause is on.
struct HandOverWatch {
    std::function<void(qint64 sent, qint64 total)> progress;
    std::function<bool()> abandoned;
    std::function<bool()> asking;
    std::shared_ptr<SendingPause> pause;
};

// Hands the file to CUPS as one job on exactly that queue: the job is created first, with its options, never scaled
// to fit; then the document is sent to it. Each step may take as long as CUPS answers, or takes the document, without
// the connection falling still for its time limit. Where CUPS stays silent once the whole document left, the user's
// wait ends there, and the document goes on its way (DocumentOnItsWay). Where the connection broke before CUPS
// answered the document, CUPS is asked what it got: a job that holds no document is cancelled. Throws (482, a
// Hungarian description naming the printer and the cause, CUPS's or the system's own reason after it) only when
// nothing of it will print: no job was created, or CUPS holds no document of it and the job ended or CUPS confirmed
// it cancelled.
// Where the connection broke once the whole document left and CUPS no longer keeps the job, whether it printed
// cannot be told (Forgotten).
// `watch` follows it while the user waits; where the user lets it go, the user's wait ends at once, the document's
// writing stops, and its job is the caller's to withdraw or to leave as CUPS holds it.
HandedJob submitCupsJob(const CupsJob& job, const HandOverWatch& watch = {});

// A server that restarts, or is out of reach a moment, takes connections again soon: it is asked again so often,
// within the limit.
inline constexpr std::chrono::milliseconds AskAgainAfter{200};

// Whether a job in that state (ipp_jstate_t) ended: cancelled, aborted or completed.
bool jobEnded(int state);

// What CUPS holds of a job: where it stands (ipp_jstate_t) and how many documents it has.
struct JobHolding {
    int state = 0;
    int documents = -1;  // -1 where CUPS does not say
    bool ended() const { return jobEnded(state); }
    // Created, but its document has not reached CUPS whole: it can print only once one comes.
    bool waitsForItsDocument() const { return !ended() && documents == 0; }
};

// Fails with the connection's last failure when CUPS gives no answer.
JobHolding askJobHolding(cups::Connection& connection, int job);
// A job's number-of-documents as CUPS gives it among its attributes (-1 where it does not).
int documentsOf(ipp_t* job);

// What CUPS said to cancelling a job.
enum class CancelAnswer {
    Cancelled,  // cancelled, or ended earlier without printing
    Printed,  // it had already printed
    Unconfirmed,  // silent, or the job still goes on
    Forgotten,  // CUPS no longer keeps the job: whether it printed cannot be told
};
CancelAnswer cancelCupsJob(cups::Connection& connection, int job);

}  // namespace lorvanta
