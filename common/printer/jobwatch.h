#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace lorvanta {

// What CUPS says of a job that has not printed yet and of the printer it waits for.
struct JobProgress {
    bool done = false;  // completed, cancelled or aborted
    QStringList printerReasons;  // the printer's state reasons ("connecting-to-device", "offline-report", ...)
    QString printerMessage;  // what the printer's backend last said
};

// Whether the printer says it does not answer: it reports itself offline, or its backend waits for it ("The
// printer is unreachable at this time." and the like). `stillConnecting`: it has been connecting to the device
// for longer than a printer that is on takes.
bool printerDoesNotAnswer(const JobProgress& progress, bool stillConnecting);

// Follows the jobs handed to CUPS for a while, without holding up the program or the user: when a job waits
// because its printer does not answer (switched off, unplugged, out of reach), `tell` gets a note naming the
// printer, once for that job: the job waits in the queue and prints when the printer is back.
class JobWatch : public QObject {
public:
    explicit JobWatch(std::function<void(const QString& notice)> tell);
    ~JobWatch() override;

    void watch(const QString& queue, int job);
    bool watching() const { return !m_jobs.empty(); }

private:
    struct Watched {
        QString queue;
        int job = 0;
        QElapsedTimer since;
        qint64 connectingSinceMs = -1;  // -1 while the printer is not connecting
        std::future<void> asking;
        std::shared_ptr<JobProgress> answer;
    };
    void check();
    // Whether the job is still to be watched, given what CUPS said of it.
    bool goOn(Watched& watched);

    std::function<void(const QString&)> m_tell;
    std::vector<Watched> m_jobs;
    QTimer m_timer;
};

}  // namespace lorvanta
