#include "common/printer/cupsprinters.h"

#include <QFile>
#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include <cups/cups.h>

#include "common/apperror.h"
#include "common/duringprint.h"
#include "common/printer/cupsrequest.h"
#include "common/printer/formoptions.h"
#include "common/printer/jobwatch.h"

namespace lorvanta {

namespace {

// A destination's options as `lp` sends them, but those the program decides.
Options ownOptions(const cups_dest_t& destination)
{
    Options own;
    for (int i = 0; i < destination.num_options; ++i) {
        if (!decidedByTheProgram(destination.options[i].name))
            own.append({QByteArray(destination.options[i].name), QByteArray(destination.options[i].value)});
    }
    return own;
}

// The paper a destination's own options set, as a job names it: its media, else the driver's page size.
QByteArray paperOf(const cups_dest_t& destination)
{
    for (const char* option : {"media", "PageSize", "PageRegion"}) {
        if (const char* value = cupsGetOption(option, destination.num_options, destination.options))
            return QByteArray(value);
    }
    return {};
}

// The destination an lpoptions file names as the default ("Default NAME[/INSTANCE] ..."), "" where it names none.
QString lpoptionsDefault(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.size() >= 2 && words.first().compare("Default", Qt::CaseInsensitive) == 0)
            return QString::fromLocal8Bit(words.at(1));
    }
    return {};
}

// The user's home as libcups takes it: HOME where it is set, even empty (the user's lpoptions are then
// "/.cups/lpoptions"); else the home the password database gives the user. None where neither names one.
std::optional<QString> userHome()
{
    if (qEnvironmentVariableIsSet("HOME"))
        return qEnvironmentVariable("HOME");
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    return QFile::decodeName(found->pw_dir);
}

// A destination's queue as its server names it. libcups names a queue as the user's lpoptions spell it ("Default qb"
// for the server's "QB"): CUPS's names ignore case.
QString queueAsServerNamesIt(const cups_dest_t& destination)
{
    const QString named = QString::fromLocal8Bit(destination.name);
    const char* uri = cupsGetOption("printer-uri-supported", destination.num_options, destination.options);
    const QString served = uri ? QUrl::fromEncoded(uri).path().section(u'/', -1) : QString();
    return served.compare(named, Qt::CaseInsensitive) == 0 ? served : named;
}

// The destination as CUPS lists it where `named` names one of `listed` in other letters ("qb" for "QB"): CUPS's
// names, and its instances' names, ignore case. As named where none is listed.
QString asListed(const QString& named, const QStringList& listed)
{
    for (const QString& name : listed) {
        if (name.compare(named, Qt::CaseInsensitive) == 0)
            return name;
    }
    return named;
}

// A background ask CUPS did not answer is asked again after this, then twice as long, up to the longest.
constexpr std::chrono::milliseconds FirstRetry{5000};
constexpr std::chrono::milliseconds LongestRetry{30000};

}  // namespace

QString defaultDestination(const QString& serverDefault)
{
    QString named = qEnvironmentVariable("LPDEST");
    if (named.isEmpty()) {
        named = qEnvironmentVariable("PRINTER");
        if (named == QLatin1String("lp"))  // what PRINTER holds by tradition where nothing was set
            named.clear();
    }
    if (!named.isEmpty())
        return named;
    if (const std::optional<QString> home = userHome()) {
        if (QString user = lpoptionsDefault(*home + QStringLiteral("/.cups/lpoptions")); !user.isEmpty())
            return user;
    }
    QString serverRoot = qEnvironmentVariable("CUPS_SERVERROOT");
    if (serverRoot.isEmpty())
        serverRoot = QStringLiteral("/etc/cups");
    if (QString everyone = lpoptionsDefault(serverRoot + QStringLiteral("/lpoptions")); !everyone.isEmpty())
        return everyone;
    return serverDefault;
}

CupsDestinations askDestinations(cups::Connection& connection)
{
    // Asked first: libcups' own ask below goes only to a CUPS that has just answered.
    const cups::Exchange asked = cups::exchange(connection, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    if (!asked.answer)
        connection.fail();
    ipp_attribute_t* serverDefault = ippFindAttribute(asked.answer.get(), "printer-name", IPP_TAG_NAME);
    cups_dest_t* destinations = nullptr;
    const int count = connection.askThroughLibcups([&] { return cupsGetDests2(connection.http(), &destinations); });
    const auto freeDestinations = qScopeGuard([&] { cupsFreeDests(count, destinations); });
    connection.noteLibcupsAnswer();
    connection.requireAnswer();
    if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        connection.fail();
    CupsDestinations found;
    for (int i = 0; i < count; ++i) {
        QString name = queueAsServerNamesIt(destinations[i]);
        if (destinations[i].instance)
            name += u'/' + QString::fromLocal8Bit(destinations[i].instance);
        found.names.append(name);
        found.options.insert(name, ownOptions(destinations[i]));
        found.papers.insert(name, paperOf(destinations[i]));
    }
    // Not libcups' mark, which a user's options for another destination may hide.
    found.systemDefault = asListed(
        defaultDestination(serverDefault ? QString::fromUtf8(ippGetString(serverDefault, 0, nullptr)) : QString()),
        found.names);
    return found;
}

CupsPrinters::CupsPrinters()
{
    constexpr int LeavingShownEveryMs = 200;
    m_leavingShown.setInterval(LeavingShownEveryMs);
    QObject::connect(&m_leavingShown, &QTimer::timeout, duringprint::runs([this] { tellHandOvers(); }));
    m_retry.setSingleShot(true);
    QObject::connect(&m_retry, &QTimer::timeout, duringprint::runs([this] { refresh(); }));
    m_changedLater.setSingleShot(true);
    m_changedLater.setInterval(0);
    // The printer box and Set.dat follow the list.
    QObject::connect(&m_changedLater, &QTimer::timeout, &m_changedLater, duringprint::waits(&m_changedLater, [this] {
        if (m_changed)
            m_changed();
    }));
}

// The watch and the asker end first: nothing of theirs reaches this object once it is being taken apart.
CupsPrinters::~CupsPrinters()
{
    m_jobWatch.reset();
    m_asker.reset();
}

void CupsPrinters::take(const CupsDestinations& answer)
{
    m_destinations = answer;
    m_service = PrintService::Answered;
    m_retryAfter = std::chrono::milliseconds(0);
    m_retry.stop();
}

void CupsPrinters::takeFailure()
{
    m_service = PrintService::NotAnswering;
    m_retryAfter = m_retryAfter.count() == 0 ? FirstRetry : std::min(m_retryAfter * 2, LongestRetry);
    m_retry.start(m_retryAfter);
}

void CupsPrinters::tellChanged() { m_changedLater.start(); }

void CupsPrinters::refresh()
{
    // Asked while an ask is under way: the answer to that one may have been given before what is to be seen now.
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    m_refreshAgain = false;
    if (!m_asker)
        m_asker = std::make_unique<cups::BackgroundAsker>();
    m_asker->post(
        cups::Server::current(),
        [this](cups::Connection& connection) -> cups::BackgroundAsker::OnWindowsThread {
            CupsDestinations answer = askDestinations(connection);
            return [this, answer = std::move(answer)] {
                m_refreshing = false;
                take(answer);
                tellChanged();
                if (m_refreshAgain)
                    refresh();
            };
        },
        [this] {
            // Asked again later, as any unanswered ask (takeFailure), not at once.
            m_refreshing = false;
            m_refreshAgain = false;
            takeFailure();
            tellChanged();
        });
}

QStringList CupsPrinters::installedNow(const QString& printer)
{
    if (!(m_inAction && m_destinationsAskedInAction)) {
        try {
            take(m_failedAsks(QString(), [&] { return cups::askWhileRepainting(printer, askDestinations); }));
        } catch (const AppError&) {
            takeFailure();
            tellChanged();
            throw;
        }
        m_destinationsAskedInAction = m_inAction;
        tellChanged();
    }
    return m_destinations.names;
}

const QueueDescription& CupsPrinters::describeNow(const QString& destination)
{
    const auto known = m_queues.constFind(destination);
    if (m_inAction && m_describedInAction.contains(destination) && known != m_queues.constEnd())
        return *known;
    m_queues.remove(destination);
    const QueueDescription& described =
        *m_queues.insert(destination, m_failedAsks(destination, [&] {
            return describeQueue(destination, m_destinations.papers.value(destination));
        }));
    if (m_inAction)
        m_describedInAction.insert(destination);
    return described;
}

const QueueDescription* CupsPrinters::described(const QString& destination) const
{
    const auto known = m_queues.constFind(destination);
    return known == m_queues.constEnd() ? nullptr : &*known;
}

void CupsPrinters::actionStarted()
{
    m_failedAsks.forget();
    m_inAction = true;
    m_destinationsAskedInAction = false;
    m_describedInAction.clear();
}

void CupsPrinters::actionEnded()
{
    m_failedAsks.forget();
    m_inAction = false;
    m_destinationsAskedInAction = false;
    m_describedInAction.clear();
}

QList<HandOver> CupsPrinters::handOvers()
{
    QList<HandOver> onTheirWay;
    if (m_waited && m_waited->shown.total > 0)
        onTheirWay.append(m_waited->shown);
    // Those ended are asked about no more, but while the user is being asked about them.
    if (!m_asking)
        std::erase_if(m_leaving, [](const Leaving& leaving) {
            return leaving.document->state() != DocumentOnItsWay::State::OnItsWay;
        });
    for (const Leaving& leaving : m_leaving) {
        if (leaving.document->state() != DocumentOnItsWay::State::OnItsWay)
            continue;
        const auto [sent, total] = leaving.document->progress();
        onTheirWay.append({leaving.id, leaving.destination, sent, total, false});
    }
    return onTheirWay;
}

void CupsPrinters::tellHandOvers()
{
    const QList<HandOver> now = handOvers();
    if (m_leaving.empty())
        m_leavingShown.stop();
    else if (!m_leavingShown.isActive())
        m_leavingShown.start();
    if (now == m_shownHandOvers)
        return;
    m_shownHandOvers = now;
    if (m_showHandOvers)
        m_showHandOvers(now);
}

void CupsPrinters::holdHandOver(bool asking)
{
    m_asking = asking;
    // A print the answer withdrew sends nothing more: its wait lets it go at its next moment, and ends.
    if (asking || !m_waited || !m_waited->withdraw.value_or(false))
        m_pause->set(asking);
}

void CupsPrinters::abandonHandOvers(const QList<HandOverChoice>& choices)
{
    for (const HandOverChoice& choice : choices) {
        if (m_waited && m_waited->shown.id == choice.id) {
            m_waited->withdraw = choice.withdraw;
            continue;
        }
        const auto leaving = std::find_if(m_leaving.begin(), m_leaving.end(),
                                          [&](const Leaving& l) { return l.id == choice.id; });
        if (leaving == m_leaving.end())
            continue;
        leaving->document->letGo();
        if (choice.withdraw && m_jobWatch)
            m_jobWatch->withdraw(leaving->server, leaving->job);
        m_leaving.erase(leaving);
    }
    tellHandOvers();
}

bool CupsPrinters::followingJobs() const { return m_jobWatch && m_jobWatch->watching(); }

int CupsPrinters::jobReportsTaken() const { return m_jobWatch ? m_jobWatch->reportsTaken() : 0; }

QList<PrintNotice> CupsPrinters::withdrawAbandoned()
{
    if (!m_jobWatch)
        return {};
    const std::vector<PrintNotice> notices = m_jobWatch->cancelWithdrawn();
    return QList<PrintNotice>(notices.cbegin(), notices.cend());
}

PrintNotice CupsPrinters::print(const QString& destination, const QString& file, const QString& title,
                                const Options& options)
{
    const QueueDescription* queue = described(destination);
    const CupsJob job{destination, file, title, m_destinations.options.value(destination), options,
                      queue ? queue->defaultsToUndo : Options()};
    m_waited = Waited{{++m_lastHandOver, destination, 0, 0, true}, std::nullopt};
    HandOverWatch watch;
    watch.progress = [this](qint64 sent, qint64 total) {
        m_waited->shown.sent = sent;
        m_waited->shown.total = total;
        tellHandOvers();
    };
    watch.abandoned = [this] { return m_waited->withdraw.has_value(); };
    watch.asking = [this] { return m_asking; };
    watch.pause = m_pause;
    // The window learns that the wait ended however it ends.
    const auto ended = qScopeGuard([&] {
        m_waited.reset();
        if (!m_asking)
            m_pause->set(false);
        tellHandOvers();
    });
    const HandedJob handed = m_failedAsks(destination, [&] { return submitCupsJob(job, watch); });
    // The user's answer at a close, where asked: withdraw it, or let it go.
    const std::optional<bool> chosen = m_waited->withdraw;
    const quint64 handOver = m_waited->shown.id;
    m_lastJobId = handed.id;
    // The rest of the user's action does not wait for a silent service again.
    if (handed.serviceSilent)
        m_failedAsks.noteServiceFailure(cups::ServiceFailure(printfailure::notAnswering(destination, cups::AnswerLimit),
                                                             {cups::Fault::Kind::Silent, 0, {}}));
    // What becomes of the job shows only once it is on its way: told later, where it does not print.
    WatchedJob watched{destination, handed.id};
    watched.document = handed.document;
    watched.withdrawn = chosen.value_or(false);
    PrintNotice notice;
    switch (handed.fate) {
    case HandedJob::Fate::Taken:
        // Why its jobs wait, as CUPS said when the document began.
        watched.toldStopped = queue && queue->stopped;
        watched.toldNotAnswering = queue && !queue->stopped && queue->notAnswering;
        if (chosen)  // the user chose to close: nothing more is told
            break;
        if (watched.toldStopped)
            notice = {printfailure::stoppedPrinterNotice(destination)};
        else if (watched.toldNotAnswering)
            notice = {printfailure::printerNotAnsweringNotice(destination)};
        break;
    case HandedJob::Fate::Unconfirmed:
        watched.toItsEnd = true;
        if (chosen)  // the user chose it, told what becomes of the print
            break;
        if (handed.stillLeaving) {
            // In sight while it goes on leaving, and asked about at a close.
            m_leaving.push_back({handOver, destination, handed.id, cups::Server::current(), handed.document});
        }
        notice = {handed.stillLeaving
                      ? printfailure::jobStillLeavingNotice(destination, handed.id, cups::AnswerLimit)
                      : printfailure::jobMayStillPrintNotice(destination, handed.id,
                                                             handed.serviceSilent ? cups::AnswerLimit
                                                                                  : std::chrono::milliseconds(0)),
                  true};
        break;
    case HandedJob::Fate::CancelUnconfirmed:
        watched.toItsEnd = watched.cancel = true;
        notice = {printfailure::jobCancelUnconfirmedNotice(destination, handed.id), true};
        break;
    case HandedJob::Fate::Forgotten: return {printfailure::jobForgottenNotice(destination, handed.id, false), true};
    }
    if (!m_jobWatch)
        m_jobWatch = std::make_unique<JobWatch>([this](const PrintNotice& later) {
            if (m_tell)
                m_tell(later);
        });
    m_jobWatch->watch(watched);
    return notice;
}

}  // namespace lorvanta
