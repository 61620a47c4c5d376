#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/printer/cupsconnection.h"
#include "common/printer/cupsjob.h"
#include "common/printer/cupsqueue.h"
#include "common/printer/printerbackend.h"

namespace lorvanta {

class JobWatch;

// CUPS's destinations as it lists them ("name/instance" for an instance), in its order; the default as `lp` finds
// it (defaultDestination), named as listed ("" when none); each one's own options as `lp` sends them with a job (an
// instance's, such as its tray, and the user's own defaults: lpoptions), but those the program decides; and the paper
// those options set ("" where none).
struct CupsDestinations {
    QStringList names;
    QString systemDefault;
    QHash<QString, Options> options;
    QHash<QString, QByteArray> papers;
};

// The destination `lp` prints on when told none: LPDEST, else PRINTER, from the environment; else the Default of the
// user's lpoptions (in HOME where it is set, even empty; else in the home the password database gives the user), else
// of the system-wide one;
// else `serverDefault`, the print server's. "" where none names one. Spelled as named there (askDestinations names
// it as CUPS lists it).
QString defaultDestination(const QString& serverDefault);

// Asked on the connection given. Fails with 482 when CUPS cannot be reached or stays silent, naming the
// connection's printer.
CupsDestinations askDestinations(cups::Connection& connection);

// The system's (CUPS's) printers as the program knows them, and every ask of CUPS about them and their jobs.
//
// One rule for what CUPS says of its printers: what it said last is kept and read without waiting. It is asked
// again in the background whenever the program wants it fresh (refresh()), and now, within the limit while the
// windows repaint, for what a print needs (the printers installed, the driver of its own). In a user's action each
// of those is asked once: later asks of the action take the same answer, or the same failure, and a print service
// that stayed silent answers every ask of the action so.
class CupsPrinters {
public:
    CupsPrinters();
    ~CupsPrinters();
    CupsPrinters(const CupsPrinters&) = delete;
    CupsPrinters& operator=(const CupsPrinters&) = delete;

    PrintService service() const { return m_service; }
    const QStringList& installed() const { return m_destinations.names; }
    const QString& systemDefault() const { return m_destinations.systemDefault; }

    // Asks CUPS for its destinations in the background (once more after an ask under way that it answers, as that
    // answer may tell what was before); one that CUPS did not answer is asked again after a while, less often as
    // time goes on, until it answers. `changed` runs on the windows' thread after each answer or failure, never
    // while a print holds the program's work (duringprint).
    void refresh();
    void setChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

    // Asked now (once in a user's action); a failure names `printer` (or CUPS where it is "").
    QStringList installedNow(const QString& printer);
    const QueueDescription& describeNow(const QString& destination);
    // As last described (null before).
    const QueueDescription* described(const QString& destination) const;

    void actionStarted();
    void actionEnded();

    // Hands a finished document to CUPS as a job on `destination`, which was described for it, with the options
    // the program decides: what the user is told now. The job is followed, and what becomes of it told later.
    PrintNotice print(const QString& destination, const QString& file, const QString& title, const Options& options);
    int lastJobId() const { return m_lastJobId; }
    // Whether jobs are followed still, and how many of CUPS's reports on them were taken so far.
    bool followingJobs() const;
    int jobReportsTaken() const;
    void setNoticeHandler(std::function<void(const PrintNotice&)> tell) { m_tell = std::move(tell); }
    // See PrinterBackend.
    void setHandOverHandler(std::function<void(const QList<HandOver>&)> show) { m_showHandOvers = std::move(show); }
    void holdHandOver(bool asking);
    void abandonHandOvers(const QList<HandOverChoice>& choices);
    QList<PrintNotice> withdrawAbandoned();

private:
    // The documents on their way, as the window is to show them now.
    QList<HandOver> handOvers();
    // Tells the window, where what it shows changed.
    void tellHandOvers();
    void take(const CupsDestinations& answer);
    void takeFailure();
    // `changed`, from a timer: after the user's action, or the print, that asked.
    void tellChanged();

    PrintService m_service = PrintService::Asking;
    CupsDestinations m_destinations;
    QHash<QString, QueueDescription> m_queues;

    cups::FailedAsks m_failedAsks;
    bool m_inAction = false;
    bool m_destinationsAskedInAction = false;
    QSet<QString> m_describedInAction;

    std::unique_ptr<cups::BackgroundAsker> m_asker;  // made for the first background ask
    bool m_refreshing = false;
    bool m_refreshAgain = false;  // once the ask under way is answered
    QTimer m_retry;
    std::chrono::milliseconds m_retryAfter{0};
    QTimer m_changedLater;
    std::function<void()> m_changed;

    int m_lastJobId = 0;
    std::function<void(const PrintNotice&)> m_tell;
    std::function<void(const QList<HandOver>&)> m_showHandOvers;
    QList<HandOver> m_shownHandOvers;  // as the window was told last
    quint64 m_lastHandOver = 0;
    // The document a print waits for, while it does; the user's answer at a close (withdraw, or let go).
    struct Waited {
        HandOver shown;
        std::optional<bool> withdraw;
    };
    std::optional<Waited> m_waited;
    // The documents still leaving after the user's wait for them ended.
    struct Leaving {
        quint64 id = 0;
        QString destination;
        int job = 0;
        cups::Server server;
        std::shared_ptr<DocumentOnItsWay> document;
    };
    std::vector<Leaving> m_leaving;
    QTimer m_leavingShown;  // every moment while any leaves
    bool m_asking = false;  // the user is asked whether to close meanwhile
    // On while the user is asked whether to close, and then for a print the answer withdrew until its wait let it go:
    // holds the writing of every document handed over.
    std::shared_ptr<SendingPause> m_pause = std::make_shared<SendingPause>();
    std::unique_ptr<JobWatch> m_jobWatch;  // made for the first job
};

}  // namespace lorvanta
