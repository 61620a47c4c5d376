#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

// What became of a job handed to CUPS.
struct HandedJob {
    int id = 0;
    enum class Fate {
        Taken,  // CUPS took the whole document
        // CUPS stayed silent after the whole document went, or the connection broke then and CUPS could not be
        // asked what it got: it may print.
        Unconfirmed,
        // The document was cut off on its way and CUPS did not confirm the job cancelled: it is to be cancelled
        // until CUPS does.
        CancelUnconfirmed,
    } fate = Fate::Taken;
    bool serviceSilent = false;  // CUPS stayed silent for its time limit
};

// Hands the file to CUPS as one job on exactly that queue: the job is created first, with its options, never scaled
// to fit; then the document is sent to it. Each
// step may take as long as CUPS answers, or takes the document, without falling silent for its time limit.
// Where the connection broke before CUPS answered the document, CUPS is asked what it got: a job that holds no
// document is cancelled. Throws (482, a Hungarian description naming the printer and the cause, CUPS's or the
// system's own reason after it) only when nothing of it will print: no job was created, or CUPS holds no document
// of it and the job ended or CUPS confirmed it cancelled.
HandedJob submitCupsJob(const CupsJob& job);

// Whether a job in that state (ipp_jstate_t) ended: cancelled, aborted or completed.
bool jobEnded(int state);

// What CUPS holds of a job: where it stands (ipp_jstate_t) and how many documents it has.
struct JobHolding {
    int state = 0;
    int documents = -1;  // -1 where CUPS does not say
    bool ended() const { return jobEnded(state); }
    // Created, but its document never reached CUPS whole: it can print only once one comes.
    bool waitsForItsDocument() const { return !ended() && documents == 0; }
};

// A job CUPS says waits for its document in two answers in a row, the second a moment after the first, can no longer
// print once its document's connection is gone: whatever of the document was on its way has arrived by the second.
class DocumentWait {
public:
    // Takes what CUPS holds of the job now: whether its document never comes.
    bool neverComes(const JobHolding& holding)
    {
        m_seen = holding.waitsForItsDocument() ? m_seen + 1 : 0;
        return m_seen >= 2;
    }

private:
    int m_seen = 0;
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
};
CancelAnswer cancelCupsJob(cups::Connection& connection, int job);

}  // namespace lorvanta
