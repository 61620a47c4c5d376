// What the user is told of a job once the program handed it to CUPS, checked against what CUPS really printed: a
// private cupsd behind a proxy that holds its answers, passes a request on slowly or holds it in the network, pauses
// cupsd at an exact byte, cuts a document off or is out of reach; a driverless printer that refuses the job; a filter
// that fails under both of the queue's error policies.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cups/cups.h>

#include "common/printer/cupsconnection.h"
#include "cupsproxy_support.h"
#include "cupswindow_support.h"
#include "handover_support.h"
#include "ippprinter_support.h"
#include "pdf_support.h"
#include "privatecups_support.h"

using namespace lorvanta;
using namespace lorvanta::test;
using namespace std::chrono_literals;

namespace {

using CupsWindow = CupsWindowWith<ScriptedDialogs>;

// The system's words for a connection the other side broke (libcups says EPIPE where it read the end).
// GnuTLS's words, as libcups passes them on, for a server that closed the connection in the middle of the handshake.
const QString TlsCutOff = QStringLiteral("The TLS connection was non-properly terminated.");

QStringList brokenConnectionReasons()
{
    return {QString::fromLocal8Bit(std::strerror(EPIPE)), QString::fromLocal8Bit(std::strerror(ECONNRESET))};
}

// Whether `told` says `expected(reason)` whole, for one of the reasons a broken connection gives.
bool saysWithABrokenConnectionsReason(const QString& told, const std::function<QString(const QString&)>& expected)
{
    const QStringList reasons = brokenConnectionReasons();
    return std::any_of(reasons.cbegin(), reasons.cend(), [&](const QString& reason) { return told.contains(expected(reason)); });
}

}  // namespace

// CUPS stays silent after the whole document went: the answer held for a while or for ever, or cupsd paused as the
// last bytes arrived or half way through a batch whose rest waits in the socket's buffers. The user is told within
// the limit that the job (by its number) may still print and is to be checked, never that the print did not
// happen; the job prints once, and the user is then told that it printed. Without the limit on the job's request,
// the print would never end: the watchdog fails the test.
TEST(JobFateCups, ASilenceAfterTheDocumentWentIsToldAsAJobThatMayStillPrintAndItPrintsOnce)
{
    const Watchdog bound(std::chrono::seconds(200), "prints whose answer CUPS held");
    ProxiedCaptureQueue capture("Csendes");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    const QTemporaryDir& out = capture.out;
    constexpr int Payers = 50;
    const struct {
        const char* what;
        const char* button;
        std::function<void()> misbehave;
        int pages;
    } cases[] = {
        {"the answer held 8 s", "cmdPrint", [&] { proxy.holdAnswer(IPP_OP_SEND_DOCUMENT, 8s); }, 1},
        {"no answer ever", "cmdPrint", [&] { proxy.holdAnswer(IPP_OP_SEND_DOCUMENT, CupsProxy::Forever); }, 1},
        {"cupsd paused as the last bytes arrived, on again 8 s later", "cmdPrint",
         [&] { proxy.pauseCupsWhenSent(IPP_OP_SEND_DOCUMENT, cups.pid(), 1.0, 8s); }, 1},
        {"a batch, cupsd paused half way, on again 8 s later", "cmdCsPrint",
         [&] { proxy.pauseCupsWhenSent(IPP_OP_SEND_DOCUMENT, cups.pid(), 0.5, 8s); }, Payers},
    };
    qsizetype printedBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CupsWindow w(queue, Payers);
        c.misbehave();
        w.dialogs.queuePrinterOk(queue);
        w.click(SlipTab, "OpOrientacioFekvo", c.button);
        // From CUPS's falling silent, whatever composing the document took.
        const qint64 silentForMs = CupsProxy::nowMs() - proxy.misbehavedAtMs();
        proxy.passEverything();
        const int job = w.backend->lastJobId();
        ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
        ASSERT_EQ(w.messageTexts(), QStringList{printfailure::jobMayStillPrintNotice(queue, job, cups::AnswerLimit)});
        EXPECT_EQ(w.dialogs.messages().constFirst().icon, MsgIcon::Exclamation);
        EXPECT_GE(silentForMs, cups::AnswerLimit.count() - 250);
        EXPECT_LT(silentForMs, cups::AnswerLimit.count() + 2000);

        EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
        const QStringList told = messagesOnceThere(w, 2);
        ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
        EXPECT_EQ(told.at(1), printfailure::jobPrintedNotice(queue, job));
        EXPECT_FALSE(told.join(u'|').contains(QStringLiteral("elmaradt")));
        // Printed once: one job more, with all its pages.
        const QStringList jobs = printed(out);
        ASSERT_EQ(jobs.size(), printedBefore + 1) << jobs.join(u',').toStdString();
        EXPECT_EQ(jobs.filter(QStringLiteral("job-%1.pdf").arg(job)).size(), 1);
        EXPECT_EQ(pdfInfo(out.filePath(QStringLiteral("job-%1.pdf").arg(job))).pages, c.pages);
        printedBefore = jobs.size();
    }
}

namespace {

// A long document printed through the program's printer object: pictures of noise, which no compression makes
// smaller, more than the sockets between it and cupsd hold.
void printLongDocument(Printer& printer)
{
    printer.setScaleMode(Printer::ScaleMillimetres);
    QRandomGenerator noise(20261214);
    for (int page = 0; page < 5; ++page) {
        if (page > 0)
            printer.newPage();
        QImage picture(800, 800, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = noise.generate() | 0xff000000u;
        }
        printer.print(QStringLiteral("Oldal %1").arg(page));
        printer.paintPicture(picture, 10, 20, 180, 180);
    }
}

}  // namespace

// A document cut off half way never prints. Where the connection broke, the program cancels the job at once and,
// CUPS confirming it, says the print did not happen. Where nothing more moves in the middle, the connection still
// open, the program cannot tell that from a slow link: the user is told that the job is still on its way and may
// print, and nothing is cancelled while the program waits; closed, it cancels the job whose document can no longer
// come whole.
TEST(JobFateCups, ADocumentCutOffOnItsWayNeverPrints)
{
    const Watchdog bound(std::chrono::seconds(200), "documents cut off on their way");
    ProxiedCaptureQueue capture("Elvagott");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    const QTemporaryDir& out = capture.out;
    TempProgramFolder folder;
    {
        // The document is far larger than what the sockets hold: half of it stays with the program.
        const QString file = QDir(folder.path()).filePath(QStringLiteral("hosszu.pdf"));
        Printer printer(PdfPrinterBackend::forPdfFile(file));
        printer.setCurrentPrinter(PdfPrinterBackend::PdfPrinterName);
        printLongDocument(printer);
        printer.endDoc();
        ASSERT_GT(QFileInfo(file).size(), 3 * 1024 * 1024);
    }
    for (const bool breaks : {true, false}) {
        SCOPED_TRACE(breaks ? "the connection broke" : "CUPS fell silent");
        auto backend = std::make_shared<PdfPrinterBackend>();
        auto program = std::make_unique<Printer>(backend);
        Printer& printer = *program;
        QList<PrintNotice> notices;
        printer.setNoticeHandler([&](const PrintNotice& notice) { notices.append(notice); });
        printer.setCurrentPrinter(queue);
        printLongDocument(printer);
        proxy.cutOffHalfWay(IPP_OP_SEND_DOCUMENT, breaks);
        const int cancelsBefore = proxy.requests(IPP_OP_CANCEL_JOB);
        QString failure;
        try {
            printer.endDoc();
        } catch (const AppError& error) {
            failure = error.description();
        }
        proxy.passEverything();
        const int job = backend->lastJobId();
        if (breaks) {
            // Nothing was handed over: the job CUPS made for it is cancelled.
            EXPECT_TRUE(saysWithABrokenConnectionsReason(
                failure, [&](const QString& reason) { return printfailure::documentCutOff(queue, reason).description(); }))
                << failure.toStdString();
            EXPECT_TRUE(notices.isEmpty());
            const QList<int> held = cups.jobs(queue);
            EXPECT_TRUE(held.isEmpty());
        } else {
            ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
            ASSERT_GT(job, 0);
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices.at(0).text, printfailure::jobStillLeavingNotice(queue, job, cups::AnswerLimit));
            EXPECT_TRUE(notices.at(0).warning);
            // CUPS asked twice more: the job waits for its document, which may still come.
            EXPECT_TRUE(watchLookedAgain(*backend) && watchLookedAgain(*backend));
            EXPECT_EQ(notices.size(), 1);
            EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), cancelsBefore);
            program.reset();
            backend.reset();
            EXPECT_EQ(cups.jobState(job), QStringLiteral("canceled"));
        }
        EXPECT_TRUE(printed(out).isEmpty()) << printed(out).join(u',').toStdString();
    }
}

namespace {

// A server on the loopback address that reads what a client sends first, answers `reply` and closes the connection:
// a line printer daemon that refuses every job ("\001"), or a print server that closes during the encryption's
// handshake ("").
class ClosingServer {
public:
    explicit ClosingServer(QByteArray reply) : m_reply(std::move(reply))
    {
        m_port = freeLoopbackPort();
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_port));
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_listener, 4) == 0
            && ::pipe(m_stop) == 0)
            m_thread = std::thread([this] { serve(); });
    }
    ~ClosingServer()
    {
        if (m_thread.joinable()) {
            [[maybe_unused]] const ssize_t written = ::write(m_stop[1], "x", 1);
            m_thread.join();
        }
        for (int fd : {m_listener, m_stop[0], m_stop[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    bool ready() const { return m_thread.joinable(); }
    int port() const { return m_port; }

private:
    void serve()
    {
        for (;;) {
            pollfd watched[] = {{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            if (::poll(watched, 2, -1) < 0 || watched[0].revents)
                return;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            char first[4096];
            [[maybe_unused]] const ssize_t got = ::read(client, first, sizeof first);
            [[maybe_unused]] const ssize_t replied = ::write(client, m_reply.constData(), size_t(m_reply.size()));
            ::close(client);
        }
    }
    QByteArray m_reply;
    int m_port = 0;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
};

// A PPD whose filter fails on every job.
QByteArray failingFilterPpd()
{
    QByteArray ppd = fileBytes(QString::fromLatin1(HpLaserPdfPpd));
    static const QRegularExpression filters(QStringLiteral(R"(\*cupsFilter2?:[^\n]*\n)"));
    QString text = QString::fromLatin1(ppd);
    text.remove(filters);
    text.replace(QStringLiteral("*PCFileName:"), QStringLiteral("*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 /bin/false\"\n*PCFileName:"));
    return text.toLatin1();
}

}  // namespace

// A job CUPS took but that does not print is told once, naming the printer, with the reason CUPS or the printer
// gave, under both of the queue's error policies: a driverless printer that refuses the slip's size; a filter that
// fails (CUPS stops the job, whatever the policy); the printer's backend failing, where the queue aborts the job and
// where it stops (the job waits). A job that prints says nothing.
TEST(JobFateCups, AJobThatDoesNotPrintIsToldOnceWithItsReasonAndOneThatPrintsIsNot)
{
    const Watchdog bound(std::chrono::seconds(300), "jobs that do not print");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    REQUIRE_HERE(captureBackendMissing().toStdString());
    REQUIRE_HERE(QFile::exists(QString::fromLatin1(HpLaserPdfPpd)) ? "" : "no PPD (cups-filters)");
    IppEverywherePrinter refusing(laserAttributesWithCustomSizesOnlyInItsDatabase("application/pdf"));
    REQUIRE_HERE(refusing.missing().toStdString());
    QTemporaryDir out;
    const QString ppd = out.filePath(QStringLiteral("hibas.ppd"));
    writeFile(ppd, failingFilterPpd());
    const auto policy = [](const char* policy) { return QStringList{QStringLiteral("-o"), QStringLiteral("printer-error-policy=") + QLatin1String(policy)}; };
    ClosingServer lpd("\001");  // refuses every job
    ASSERT_TRUE(lpd.ready());
    const QString nowhere = QStringLiteral("lpd://127.0.0.1:%1/lorvanta").arg(lpd.port());
    struct Case {
        const char* what;
        QString queue;
        std::function<bool(const QString& queue)> addQueue;
        std::function<QString(const QString& queue, int job)> told;  // "" for nothing
        const char* reason;
        const char* state;
    };
    const Case cases[] = {
        {"refused by the printer", queueName("Visszautasito"),
         [&](const QString& q) { return cups.addDriverlessQueue(q, refusing.uri()); },
         [](const QString& q, int job) { return printfailure::jobNotPrintedNotice(q, job, QString()); },
         "Printer cannot print with supplied options.", "canceled"},
        {"a filter failed, abort-job", queueName("SzuroMegszakito"),
         [&](const QString& q) { return cups.addDriverQueue(q, ppd, out.filePath(q), policy("abort-job")); },
         [](const QString& q, int job) { return printfailure::jobStoppedNotice(q, job, QString()); }, "Filter failed",
         "processing-stopped"},
        {"a filter failed, stop-printer", queueName("SzuroLeallo"),
         [&](const QString& q) { return cups.addDriverQueue(q, ppd, out.filePath(q), policy("stop-printer")); },
         [](const QString& q, int job) { return printfailure::jobStoppedNotice(q, job, QString()); }, "Filter failed",
         "processing-stopped"},
        {"the backend failed, abort-job", queueName("KimenetMegszakito"),
         [&](const QString& q) { return cups.addRawQueueOn(q, nowhere, policy("abort-job")); },
         [](const QString& q, int job) { return printfailure::jobNotPrintedNotice(q, job, QString()); }, "", "aborted"},
        {"the backend failed, stop-printer", queueName("KimenetLeallo"),
         [&](const QString& q) { return cups.addRawQueueOn(q, nowhere, policy("stop-printer")); },
         [](const QString& q, int job) { return printfailure::queueStoppedNotice(q, job, QString()); }, "", "pending"},
        {"printed", queueName("Rendben"), [&](const QString& q) { return cups.addRawCaptureQueue(q, out.path()); },
         [](const QString&, int) { return QString(); }, "", "completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.addQueue(c.queue));
        CupsWindow w(c.queue);
        w.dialogs.queuePrinterOk(c.queue);
        w.printSingleSlip("OpOrientacioFekvo");
        const int job = w.backend->lastJobId();
        ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
        EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
        const QString expected = c.told(c.queue, job);
        if (expected.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return cups.jobState(job) == QLatin1String(c.state); }, 60000));
            EXPECT_TRUE(watchLookedAgain(*w.backend));
            EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
            continue;
        }
        const QStringList told = messagesOnceThere(w, 1);
        EXPECT_EQ(cups.jobState(job), QLatin1String(c.state)) << cups.errorLog().toStdString();
        EXPECT_TRUE(watchLookedAgain(*w.backend));  // and no second time
        ASSERT_EQ(w.messageTexts().size(), 1) << w.messageTexts().join(u'|').toStdString();
        const QString text = told.constFirst();
        // The program's words, then CUPS's reason in brackets where it gave one.
        EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
        if (*c.reason) {
            EXPECT_TRUE(text.endsWith(QStringLiteral(" (%1)").arg(QLatin1String(c.reason)))
                        || text.contains(QStringLiteral(" (%1;").arg(QLatin1String(c.reason))))
                << text.toStdString();
        }
        EXPECT_EQ(w.dialogs.messages().constFirst().icon, MsgIcon::Exclamation);
    }
}

// The watch follows a job that waits on one connection of its own, asking less often as time goes on.
TEST(JobFateCups, TheWatchAsksOnOneConnectionLessOftenAsTimeGoesOn)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Varakozo");
    ASSERT_TRUE(cups.addQueue(queue));  // holds every job
    CupsProxy proxy(cups.socket());
    ASSERT_TRUE(proxy.ready());
    const TalkingTo throughTheProxy(proxy.socket());
    CupsWindow w(queue);
    w.dialogs.queuePrinterOk(queue);
    w.printSingleSlip();
    ASSERT_GT(w.backend->lastJobId(), 0);
    const int connectionsBefore = proxy.connections();
    const int asksBefore = proxy.requests(IPP_OP_GET_JOB_ATTRIBUTES);
    QTest::qWait(20000);
    EXPECT_EQ(proxy.connections() - connectionsBefore, 1);
    const int asks = proxy.requests(IPP_OP_GET_JOB_ATTRIBUTES) - asksBefore;
    // Every half second at first, then an eighth of the time the job has waited: 21 asks in 20 s (40 at a
    // steady half second).
    EXPECT_GE(asks, 5);
    EXPECT_LE(asks, 24);
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
}

// The connection broken, or cupsd restarted, as a single slip goes: before a byte of its document reached CUPS,
// half way through it (all of it in the socket's buffers by then), and once CUPS had answered it. Where CUPS holds
// no document, the program asks it, cancels the job and says the print did not happen; where it holds the whole
// one, the slip prints once and nothing is said. No job is left waiting for a document.
TEST(JobFateCups, ABrokenConnectionOrARestartIsToldTrulyAndLeavesNoJobWaitingForItsDocument)
{
    const Watchdog bound(std::chrono::seconds(300), "prints whose connection broke");
    ProxiedCaptureQueue capture("Megszakadt");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    using At = CupsProxy::At;
    qsizetype printedBefore = 0;
    int lastJob = 0;
    for (const bool restarts : {false, true}) {
        for (const At at : {At::RequestStart, At::HalfWay, At::Answered}) {
            const char* const where[] = {"before the document", "half way through it", "once CUPS answered it"};
            SCOPED_TRACE(std::string(restarts ? "cupsd restarted " : "the connection broken ") + where[int(at)]);
            CupsWindow w(queue);
            // How long the restarted cupsd took to take connections again.
            std::atomic<qint64> backAfterMs{0};
            std::mutex restarting;
            std::thread watchingTheRestart;
            std::function<void()> restart;
            if (restarts) {
                restart = [&] {
                    const qint64 before = cups.pid();
                    const qint64 at = CupsProxy::nowMs();
                    cups.restart();
                    const std::lock_guard<std::mutex> lock(restarting);
                    watchingTheRestart = std::thread([&, before, at] {
                        while (cups.pid() == before || !cups.running())
                            std::this_thread::sleep_for(20ms);
                        backAfterMs = CupsProxy::nowMs() - at;
                    });
                };
            }
            proxy.breakAt(IPP_OP_SEND_DOCUMENT, at, restart);
            w.dialogs.queuePrinterOk(queue);
            w.printSingleSlip();
            proxy.passEverything();
            {
                const std::lock_guard<std::mutex> lock(restarting);
                if (watchingTheRestart.joinable())
                    watchingTheRestart.join();
            }
            ASSERT_TRUE(cups.running());
            // The job CUPS made for the slip, as CUPS lists it.
            const QList<PrivateCups::HeldJob> jobs = cups.everyJob();
            ASSERT_FALSE(jobs.isEmpty());
            const int job = jobs.constLast().id;
            ASSERT_GT(job, lastJob);
            lastJob = job;
            if (at == At::Answered) {
                // CUPS had it whole: it prints, once, and nothing needs saying.
                EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
                EXPECT_TRUE(watchLookedAgain(*w.backend));
                EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
                const QStringList jobs = printed(capture.out);
                EXPECT_EQ(jobs.size(), printedBefore + 1) << jobs.join(u',').toStdString();
                EXPECT_EQ(pdfInfo(capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job))).pages, 1);
                printedBefore = jobs.size();
            } else if (backAfterMs >= cups::AnswerLimit.count() - 500) {
                // A machine so loaded that cupsd took the limit to restart: CUPS could not be asked in time, so the
                // job may have been whole, and then, seen waiting for its document, is withdrawn.
                const QStringList told = messagesOnceThere(w, 2);
                ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
                EXPECT_TRUE(told.at(0) == printfailure::jobMayStillPrintNotice(queue, job, 0ms)
                            || told.at(0) == printfailure::jobCancelUnconfirmedNotice(queue, job))
                    << told.at(0).toStdString();
                EXPECT_EQ(told.at(1), printfailure::jobWithdrawnNotice(queue, job));
                EXPECT_EQ(cups.jobState(job), QStringLiteral("canceled"));
            } else {
                ASSERT_EQ(w.dialogs.messages().size(), 1) << w.messageTexts().join(u'|').toStdString();
                const QString told = w.messageTexts().constFirst();
                EXPECT_TRUE(saysWithABrokenConnectionsReason(told, [&](const QString& reason) {
                    return printfailure::documentCutOff(queue, reason).description();
                })) << told.toStdString();
                EXPECT_EQ(cups.jobState(job), QStringLiteral("canceled"));
            }
            EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty()) << describe(cups.everyJob()).toStdString();
        }
    }
    EXPECT_EQ(printed(capture.out).size(), printedBefore);
}

// Each failure is told with the reason that holds, whole, in one sentence: a print server's queue that is not there
// or a print server that refuses connections named as the server's, not the desk's queue; the connection reset
// once CUPS had the request for a job, or CUPS's answer to it stopping half way, told as what they are; a large batch
// whose connection broke half way told with the system's reason alone. None of them leaves a job that can print.
TEST(JobFateCups, EachFailureIsToldWithTheReasonThatHoldsInOneSentence)
{
    const Watchdog bound(std::chrono::seconds(300), "failures told with their reasons");
    ProxiedCaptureQueue capture("Okok");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    PrivateCups server(freeLoopbackPort());
    REQUIRE_HERE(server.missing().toStdString());
    const QString noSuchQueue = queueName("Raw404");
    const QString serverDown = queueName("RawDown");
    const QString noEncryption = queueName("RawTls");
    ClosingServer closesInTheHandshake("");
    ASSERT_TRUE(closesInTheHandshake.ready());
    const QString encryptingServer = QStringLiteral("127.0.0.1:%1").arg(closesInTheHandshake.port());
    const QString serverName = QStringLiteral("127.0.0.1:%1").arg(server.sharedUri(QString()).section(u':', 2).section(u'/', 0, 0));
    const int closedPort = freeLoopbackPort();
    ASSERT_TRUE(cups.addForwardingQueue(noSuchQueue, server.sharedUri(QStringLiteral("NOSUCH"))));
    ASSERT_TRUE(cups.addForwardingQueue(serverDown, QStringLiteral("ipp://127.0.0.1:%1/printers/Q").arg(closedPort)));
    ASSERT_TRUE(cups.addForwardingQueue(noEncryption, QStringLiteral("ipps://%1/printers/Q").arg(encryptingServer)));
    const QStringList broken = brokenConnectionReasons();
    const QString refused = QString::fromLocal8Bit(std::strerror(ECONNREFUSED));
    struct Case {
        const char* what;
        QString queue;
        int payers;
        std::function<void()> misbehave;
        QStringList expected;  // any of them, whole
    };
    const auto each = [](const QStringList& reasons, const std::function<QString(const QString&)>& words) {
        QStringList all;
        for (const QString& reason : reasons)
            all.append(words(reason));
        return all;
    };
    const QString& queue = capture.queue;
    const Case cases[] = {
        {"the print server has no such queue", noSuchQueue, 2, [] {},
         {printfailure::printServerFailed(noSuchQueue, serverName, QStringLiteral("NOSUCH"),
                                          printfailure::PrintServerTrouble::NoSuchQueue,
                                          QStringLiteral("The printer or class does not exist."))
              .description()}},
        {"the print server refuses connections", serverDown, 2, [] {},
         {printfailure::printServerFailed(serverDown, QStringLiteral("127.0.0.1:%1").arg(closedPort), QStringLiteral("Q"),
                                          printfailure::PrintServerTrouble::Unreachable, refused)
              .description()}},
        {"the print server closes during the encryption's handshake", noEncryption, 2, [] {},
         {printfailure::printServerFailed(noEncryption, encryptingServer, QStringLiteral("Q"),
                                          printfailure::PrintServerTrouble::EncryptionFailed, TlsCutOff)
              .description()}},
        {"the connection reset once CUPS had the job's request", queue, 2,
         [&] { proxy.breakAt(IPP_OP_CREATE_JOB, CupsProxy::At::Answered); },
         each(broken, [&](const QString& r) { return printfailure::connectionBroken(queue, r).description(); })},
        {"CUPS's answer to the job's request stopping after 318 bytes", queue, 2,
         [&] { proxy.stopAnswerAfter(IPP_OP_CREATE_JOB, 318); },
         {printfailure::notAnswering(queue, cups::AnswerLimit).description()}},
        {"a batch of 1,200 slips whose connection broke half way", queue, 1200,
         [&] { proxy.cutOffHalfWay(IPP_OP_SEND_DOCUMENT, true); },
         each(broken, [&](const QString& r) { return printfailure::documentCutOff(queue, r).description(); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupsWindow w(c.queue, c.payers);
        c.misbehave();
        w.dialogs.queuePrinterOk(c.queue);
        w.click(SlipTab, "OpOrientacioFekvo", c.payers > 2 ? "cmdCsPrint" : "cmdPrint");
        proxy.passEverything();
        ASSERT_EQ(w.dialogs.messages().size(), 1) << w.messageTexts().join(u'|').toStdString();
        const QString told = w.messageTexts().constFirst();
        EXPECT_TRUE(std::any_of(c.expected.cbegin(), c.expected.cend(), [&](const QString& e) { return told.contains(e); }))
            << told.toStdString() << "\nexpected one of\n" << c.expected.join(u'\n').toStdString();
        // One sentence of the program's, the reason in brackets after it: none nested in it.
        EXPECT_EQ(told.count(QStringLiteral("(CUPS)")), told.contains(QStringLiteral("(CUPS)")) ? 1 : 0) << told.toStdString();
        const QList<PrivateCups::HeldJob> open = jobsThatCouldPrint(cups);
        for (const PrivateCups::HeldJob& job : open)
            EXPECT_EQ(job.documents, 0) << describe(open).toStdString();
        EXPECT_TRUE(printed(capture.out).isEmpty());
    }
}

// A job the program follows on a stopped queue, which someone else then cancels, or an operator holds in the queue
// and someone else then cancels: the user hears once that it is held until released, as what was said when it went
// ("printed once the printer starts again") no longer holds; and once who cancelled it, never the stopped queue's own
// message as the reason. A job told held is followed on.
TEST(JobFateCups, AJobSomeoneElseHoldsOrCancelsIsToldOnceForEachAsWhatHappened)
{
    const Watchdog bound(std::chrono::seconds(120), "jobs someone else holds or cancels");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Leallitott");
    ASSERT_TRUE(cups.addRawQueueOn(queue, QStringLiteral("file:///dev/null")) && cups.stopQueue(queue));
    struct Act {
        std::function<bool(int job)> act;
        std::function<QString(int job)> told;
        const char* state;
    };
    const Act hold = {[&](int job) { return cups.hold(job); },
                      [&](int job) { return printfailure::jobHeldNotice(queue, job); }, "pending-held"};
    const Act cancel = {[&](int job) { return cups.cancelAs(job, QStringLiteral("masvalaki")); },
                        [&](int job) {
                            return printfailure::jobWithdrawnByOthersNotice(queue, job, printfailure::Withdrawer::Someone);
                        },
                        "canceled"};
    const struct {
        const char* what;
        QList<Act> acts;
    } cases[] = {
        {"cancelled by another user", {cancel}},
        {"held by an operator, then cancelled by another user", {hold, cancel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CupsWindow w(queue);
        w.dialogs.queuePrinterOk(queue);
        w.printSingleSlip();
        const int job = w.backend->lastJobId();
        ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
        QStringList expected = {printfailure::stoppedPrinterNotice(queue)};
        ASSERT_EQ(w.messageTexts(), expected) << w.messageTexts().join(u'|').toStdString();
        ASSERT_TRUE(watchLookedAgain(*w.backend));  // followed a while
        for (const Act& act : c.acts) {
            ASSERT_TRUE(act.act(job));
            expected.append(act.told(job));
            const QStringList told = messagesOnceThere(w, expected.size(), 20000);
            EXPECT_EQ(cups.jobState(job), QLatin1String(act.state));
            EXPECT_EQ(told.join(u'|').toStdString(), expected.join(u'|').toStdString());
            EXPECT_EQ(w.dialogs.messages().constLast().icon, MsgIcon::Exclamation);
        }
        EXPECT_TRUE(watchLookedAgain(*w.backend));  // and no second time
        EXPECT_EQ(w.messageTexts().join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
}

// A single slip whose request is still on its way to cupsd once CUPS has been silent for the limit: passed on at
// 1.5 KB/s, or held 6 s or 10 s in the network and then passed on. The user is told that the job may still print;
// the program keeps waiting for CUPS's answer on the connection the slip went on, and once the job printed, says so.
// The program never cancels it, and it prints once. Closed as soon as the user was told, the program ends at once,
// cancelling nothing, and the slip still prints.
TEST(JobFateCups, APrintStillOnItsWayIsNeverWithdrawnAndPrintsOnce)
{
    const Watchdog bound(std::chrono::seconds(300), "prints still on their way");
    ProxiedCaptureQueue capture("Uton");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    const struct {
        const char* what;
        std::function<void()> network;
        bool closedOnceTold;
    } cases[] = {
        {"passed on at 1.5 KB/s", [&] { proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 1500, 1 << 20); }, false},
        {"held 6 s", [&] { proxy.holdRequestsFor(IPP_OP_SEND_DOCUMENT, 6s); }, false},
        {"held 10 s", [&] { proxy.holdRequestsFor(IPP_OP_SEND_DOCUMENT, 10s); }, false},
        {"held 10 s, the program closed once told", [&] { proxy.holdRequestsFor(IPP_OP_SEND_DOCUMENT, 10s); }, true},
    };
    qsizetype printedBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int answersBefore = proxy.answered(IPP_OP_SEND_DOCUMENT);
        auto w = std::make_unique<CupsWindow>(queue);
        c.network();
        w->dialogs.queuePrinterOk(queue);
        w->printSingleSlip();
        proxy.passEverything();
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0) << w->messageTexts().join(u'|').toStdString();
        ASSERT_EQ(w->messageTexts(), QStringList{printfailure::jobMayStillPrintNotice(queue, job, cups::AnswerLimit)});
        if (c.closedOnceTold) {
            QElapsedTimer closing;
            closing.start();
            w->window->close();
            w.reset();
            EXPECT_LT(closing.elapsed(), 1500);
        } else {
            const QStringList told = messagesOnceThere(*w, 2);
            ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
            EXPECT_EQ(told.at(1), printfailure::jobPrintedNotice(queue, job));
            // CUPS's answer reached the program on the connection the slip went on.
            EXPECT_EQ(proxy.answered(IPP_OP_SEND_DOCUMENT), answersBefore + 1);
        }
        EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
        EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return printed(capture.out).size() > printedBefore; }, 10000));
        const QStringList jobs = printed(capture.out);
        ASSERT_EQ(jobs.size(), printedBefore + 1) << jobs.join(u',').toStdString();
        EXPECT_EQ(pdfInfo(capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job))).pages, 1);
        printedBefore = jobs.size();
    }
}

// A batch of 200 slips whose request reaches cupsd at 2 KB/s, the network taking no more than 4 KB ahead of it: its
// document leaves the program's socket for far longer than the limit, and never stands still that long. It is never
// taken for a silence: nothing is said, nothing cancelled, and it prints once, whole.
TEST(JobFateCups, ADocumentThatKeepsLeavingSlowlyIsNeverTakenForASilence)
{
    const Watchdog bound(std::chrono::seconds(420), "a batch on a slow link");
    ProxiedCaptureQueue capture("Lassu");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    constexpr int Payers = 200;
    constexpr int BytesASecond = 2000;
    CupsWindow w(queue, Payers);
    proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, BytesASecond, 4096);
    w.dialogs.queuePrinterOk(queue);
    w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
    proxy.passEverything();
    const int job = w.backend->lastJobId();
    ASSERT_GT(job, 0);
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
    EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
    const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000));
    EXPECT_EQ(pdfInfo(file).pages, Payers);
    EXPECT_EQ(printed(capture.out).size(), 1);
    // Far more of it than the sockets and the network hold: it left over far longer than the limit.
    EXPECT_GT(QFileInfo(file).size(), 200 * 1024);
    EXPECT_TRUE(watchLookedAgain(*w.backend));
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
}

// A long document cut off half way as cupsd goes out of reach (the connection reset, new connections refused): CUPS
// cannot be asked within the limit, and the user is told that the job is being cancelled. The window is closed at
// once; as the program ends it tries the cancel again every moment within the limit. cupsd back 2 s into that: the
// job is cancelled. Away 15 s: the program ends within the limit, and what the user read holds: the job never prints,
// and waits without its document for CUPS to end it.
TEST(JobFateCups, AJobStillToBeCancelledIsCancelledAsTheProgramClosesWhileCupsIsBrieflyAway)
{
    const Watchdog bound(std::chrono::seconds(240), "a cancel as the program closes");
    ProxiedCaptureQueue capture("Bezaras");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    for (const std::chrono::milliseconds away : {2000ms, 15000ms}) {
        SCOPED_TRACE(std::to_string(away.count()) + " ms away after the window closed");
        auto w = std::make_unique<CupsWindow>(queue);
        Printer& printer = *w->printer;
        printer.setCurrentPrinter(queue);
        printLongDocument(printer);
        proxy.breakAt(IPP_OP_SEND_DOCUMENT, CupsProxy::At::HalfWay, [&] { proxy.refuseConnections(); });
        ASSERT_NO_THROW(printer.endDoc());
        proxy.passEverything();
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0) << w->messageTexts().join(u'|').toStdString();
        ASSERT_EQ(w->messageTexts(), QStringList{printfailure::jobCancelUnconfirmedNotice(queue, job)});
        ASSERT_TRUE(proxy.refusing());
        QElapsedTimer closing;
        closing.start();
        w->window->close();
        EXPECT_LT(closing.elapsed(), 500);
        std::thread reachable([&] {
            std::this_thread::sleep_for(away);
            proxy.acceptConnections();
        });
        w.reset();
        const qint64 endedAfterMs = closing.elapsed();
        reachable.join();
        EXPECT_LT(endedAfterMs, cups::AnswerLimit.count() + 1000);
        const QList<PrivateCups::HeldJob> jobs = cups.everyJob();
        const auto held = std::find_if(jobs.cbegin(), jobs.cend(), [&](const PrivateCups::HeldJob& j) { return j.id == job; });
        ASSERT_NE(held, jobs.cend()) << describe(jobs).toStdString();
        if (away < cups::AnswerLimit) {
            EXPECT_EQ(held->state, QStringLiteral("canceled")) << describe(jobs).toStdString();
            EXPECT_GE(endedAfterMs, away.count());
        } else {
            EXPECT_EQ(held->state, QStringLiteral("pending-held")) << describe(jobs).toStdString();
            EXPECT_EQ(held->documents, 0);
            EXPECT_TRUE(cups.cancel(job));
        }
        EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty()) << describe(cups.everyJob()).toStdString();
        EXPECT_TRUE(printed(capture.out).isEmpty());
    }
}

// CUPS falls silent half way through a single slip, all of which has left the program: the user is told that the job
// may still print. As the rest may still come, the program keeps the connection and does not cancel the job while
// CUPS says it waits for its document. Once that connection breaks, the document can no longer come: the job is
// cancelled, and the user told it did not print.
TEST(JobFateCups, AJobWhoseDocumentsConnectionBreaksIsWithdrawnOnceCupsSaysItStillWaitsForIt)
{
    const Watchdog bound(std::chrono::seconds(120), "a slip whose connection breaks half way");
    ProxiedCaptureQueue capture("Felbemaradt");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    CupsWindow w(queue);
    proxy.cutOffHalfWay(IPP_OP_SEND_DOCUMENT, false);
    w.dialogs.queuePrinterOk(queue);
    w.printSingleSlip();
    proxy.passEverything();
    const int job = w.backend->lastJobId();
    ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
    ASSERT_EQ(w.messageTexts(), QStringList{printfailure::jobMayStillPrintNotice(queue, job, cups::AnswerLimit)});
    // The watch asked a few times, CUPS saying the job waits for its document.
    const int asked = proxy.requests(IPP_OP_GET_JOB_ATTRIBUTES);
    ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.requests(IPP_OP_GET_JOB_ATTRIBUTES) >= asked + 3; }, 30000));
    const QList<PrivateCups::HeldJob> waiting = jobsThatCouldPrint(cups);
    ASSERT_EQ(waiting.size(), 1) << describe(cups.everyJob()).toStdString();
    EXPECT_EQ(waiting.constFirst().documents, 0);
    EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
    EXPECT_EQ(w.dialogs.messages().size(), 1);
    proxy.breakEveryConnection();
    const QStringList told = messagesOnceThere(w, 2, 30000);
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_EQ(told.at(1), printfailure::jobWithdrawnNotice(queue, job));
    EXPECT_EQ(cups.jobState(job), QStringLiteral("canceled"));
    EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty()) << describe(cups.everyJob()).toStdString();
    EXPECT_TRUE(printed(capture.out).isEmpty());
}

// A batch of 200 slips behind a relay that buffers what it takes (as a tunnel or a port forwarder does) and passes it
// on at 2 KB/s: the program's socket stands still, full, for far longer than the limit while the document keeps
// reaching cupsd. The user's wait ends with the job told as still on its way; the document is never cut off nor the
// job cancelled: it prints once, whole, and the user is told so.
TEST(JobFateCups, ADocumentBehindABufferingRelayIsNeverCutOff)
{
    const Watchdog bound(std::chrono::seconds(420), "a batch behind a buffering relay");
    ProxiedCaptureQueue capture("Tovabbito");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    constexpr int Payers = 200;
    CupsWindow w(queue, Payers);
    proxy.relayRequestsAt(IPP_OP_SEND_DOCUMENT, 2000);
    w.dialogs.queuePrinterOk(queue);
    w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
    proxy.passEverything();
    const int job = w.backend->lastJobId();
    ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
    ASSERT_EQ(w.messageTexts(), QStringList{printfailure::jobStillLeavingNotice(queue, job, cups::AnswerLimit)});
    const QStringList told = messagesOnceThere(w, 2, 300000);
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_EQ(told.at(1), printfailure::jobPrintedNotice(queue, job));
    EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
    EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
    const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000));
    EXPECT_EQ(pdfInfo(file).pages, Payers);
    EXPECT_EQ(printed(capture.out).size(), 1);
    EXPECT_TRUE(watchLookedAgain(*w.backend));
    EXPECT_EQ(w.dialogs.messages().size(), 2) << w.messageTexts().join(u'|').toStdString();
}

// A slip whose request the network holds 15 s; 3 s after the user was told that it may still print, its queue is
// deleted (CUPS drops the job), or stopped (the job waits there once its document arrives, with no reason of its
// own). Each is told once, truly; a job CUPS no longer has is asked about no more.
TEST(JobFateCups, AQueueDeletedOrStoppedWhileAPrintIsOnItsWayIsToldOnce)
{
    const Watchdog bound(std::chrono::seconds(240), "a queue deleted or stopped while a print is on its way");
    ProxiedCaptureQueue capture("Eltunt");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    const struct {
        const char* what;
        std::function<bool()> change;
        std::function<bool(int job, const QString& told)> toldTruly;
    } cases[] = {
        {"deleted", [&] { return cups.removeQueue(queue); },
         [&](int job, const QString& told) { return told == printfailure::jobForgottenNotice(queue, job, true); }},
        {"stopped", [&] { return cups.stopQueue(queue); },
         [&](int job, const QString& told) { return told.startsWith(printfailure::queueStoppedNotice(queue, job, QString())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cups.addRawCaptureQueue(queue, capture.out.path()));
        CupsWindow w(queue);
        proxy.holdRequestsFor(IPP_OP_SEND_DOCUMENT, 15s);
        w.dialogs.queuePrinterOk(queue);
        w.printSingleSlip();
        proxy.passEverything();
        const int job = w.backend->lastJobId();
        ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
        ASSERT_EQ(w.messageTexts(), QStringList{printfailure::jobMayStillPrintNotice(queue, job, cups::AnswerLimit)});
        QTest::qWait(3000);
        ASSERT_TRUE(c.change());
        const QStringList told = messagesOnceThere(w, 2, 60000);
        ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
        EXPECT_TRUE(c.toldTruly(job, told.at(1))) << told.at(1).toStdString();
        // Nothing more, and a job that ended is asked about no more.
        EXPECT_TRUE(watchLookedAgain(*w.backend));
        EXPECT_EQ(w.dialogs.messages().size(), 2) << w.messageTexts().join(u'|').toStdString();
        if (QLatin1String(c.what) == QLatin1String("deleted")) {
            EXPECT_FALSE(w.backend->followingJobs());
        }
        EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
        cups.removeQueue(queue);
    }
}

// A batch of 200 slips over a steady link at 8 KB/s, the window shown: the main window shows the hand-over and how
// much of it left, moving, until it is done. A close asked half way (as the window manager asks it) is answered at
// once with what becomes of the print: kept waiting, the batch prints once, whole; closed, the program lets it go
// and the job, its document not whole, is cancelled and never prints.
TEST(JobFateCups, ALongHandOverShowsItsProgressAndAnswersACloseAtOnce)
{
    const Watchdog bound(std::chrono::seconds(300), "a long hand-over shown and closed");
    ProxiedCaptureQueue capture("Atadas");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    constexpr int Payers = 200;
    const QString question = QStringLiteral("A(z) „%1” nyomtatóra küldött nyomtatás még úton van a nyomtatási "
                                            "szolgáltatáshoz (CUPS): ")
                                 .arg(queue);
    const QString questionEnd = QStringLiteral(" Ha most bezárja a programot, a nyomtatás elmarad: a program "
                                               "visszavonja. A küldés szünetel, amíg nem válaszol. Bezárja most a "
                                               "programot?");
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "closed" : "kept waiting");
        auto w = std::make_unique<CupsWindow>(queue, Payers);
        w->window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window.get()));
        w->dialogs.queueAnswer(answer);
        // What the window shows, looked at every 200 ms from the windows' own thread while the print waits; half way
        // through the first hundred kilobytes, the close.
        QList<int> shownProgress;
        QStringList shownTexts;
        bool closeAsked = false;
        std::atomic<bool> looking{true};
        FrmLorvanta* window = w->window.get();
        std::thread looker([&] {
            while (looking) {
                std::this_thread::sleep_for(200ms);
                QMetaObject::invokeMethod(window, [&] {
                    const auto* frame = window->findChild<QFrame*>(QStringLiteral("HandOverFrame"));
                    if (!frame || !frame->isVisible())
                        return;
                    shownProgress.append(frame->findChild<QProgressBar*>(QStringLiteral("HandOverProgress"))->value());
                    shownTexts.append(frame->findChild<QLabel*>(QStringLiteral("HandOverText"))->text());
                    if (!closeAsked && shownProgress.constLast() >= 200) {
                        closeAsked = true;
                        askToClose(window);
                    }
                }, Qt::QueuedConnection);
            }
        });
        const int cancelsBefore = proxy.requests(IPP_OP_CANCEL_JOB);
        proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 8000, 4096);
        w->dialogs.queuePrinterOk(queue);
        w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
        proxy.passEverything();
        looking = false;
        looker.join();
        QCoreApplication::processEvents();
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0);
        // Shown moving, in Hungarian, naming the printer; gone once the print returned.
        ASSERT_GE(shownProgress.size(), 3);
        EXPECT_TRUE(std::is_sorted(shownProgress.cbegin(), shownProgress.cend()));
        EXPECT_LT(shownProgress.constFirst(), shownProgress.constLast());
        EXPECT_TRUE(shownTexts.constFirst().startsWith(
            QStringLiteral("A nyomtatás átadása a(z) „%1” nyomtatónak a nyomtatási szolgáltatáson (CUPS) keresztül: ").arg(queue)))
            << shownTexts.constFirst().toStdString();
        EXPECT_FALSE(w->window->findChild<QFrame*>(QStringLiteral("HandOverFrame"))->isVisible());
        // The question asked once, at once, and nothing else told.
        ASSERT_EQ(w->messageTexts().size(), 1) << w->messageTexts().join(u'|').toStdString();
        const QString asked = w->messageTexts().constFirst();
        EXPECT_TRUE(asked.startsWith(question) && asked.endsWith(questionEnd)) << asked.toStdString();
        EXPECT_EQ(w->dialogs.messages().constFirst().defaultButton, MsgDefault::Second);
        if (answer == MsgAnswer::No) {
            EXPECT_TRUE(w->window->isVisible());
            EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
            const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000));
            EXPECT_EQ(pdfInfo(file).pages, Payers);
            EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), cancelsBefore);
        } else {
            // The window closes once the print returned; the program ends, cancelling the job.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w->window->isVisible(); }, 5000));
            w.reset();
            EXPECT_EQ(cups.jobState(job), QStringLiteral("canceled"));
            EXPECT_GT(proxy.requests(IPP_OP_CANCEL_JOB), cancelsBefore);
            EXPECT_FALSE(QFile::exists(capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job))));
        }
    }
}

// CUPS no longer keeps a job once it ended where it keeps no job history (it forgets each job as it completes), and
// where an operator purges one: that says nothing of whether it printed. A slip that prints at once, and one held in
// its queue until released a few seconds later, are told nothing, as `lp` tells nothing; one the user was told may
// still print (its answer held by the network), on a server without history or purged by an operator as it
// completed, is told once that whether it printed cannot be told. Each printed once, and none is told as not made.
TEST(JobFateCups, AJobCupsNoLongerKeepsIsNeverToldAsNotPrinted)
{
    const Watchdog bound(std::chrono::seconds(240), "jobs CUPS forgets");
    using History = PrivateCups::JobHistory;
    const struct {
        const char* what;
        History history;
        bool releasedLater;  // the queue holds it until released
        bool toldMayStillPrint;  // CUPS's answer to its document held by the network
    } cases[] = {
        {"printed at once, no history", History::None, false, false},
        {"released a few seconds later, no history", History::None, true, false},
        {"told it may still print, no history", History::None, false, true},
        {"told it may still print, purged by an operator as it completed", History::Kept, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProxiedCaptureQueue capture("Elfelejtett", c.history);
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        ASSERT_TRUE(cups.holdEveryJob(queue, c.releasedLater));
        CupsWindow w(queue);
        if (c.toldMayStillPrint)
            proxy.holdAnswer(IPP_OP_SEND_DOCUMENT, 7s);
        w.dialogs.queuePrinterOk(queue);
        w.printSingleSlip();
        const int job = w.backend->lastJobId();
        ASSERT_GT(job, 0) << w.messageTexts().join(u'|').toStdString();
        QStringList expected;
        if (c.toldMayStillPrint) {
            expected.append(printfailure::jobMayStillPrintNotice(queue, job, cups::AnswerLimit));
            ASSERT_EQ(w.messageTexts(), expected);
            // The operator's purge is not seen ended first: the watch's asks wait in the network meanwhile.
            if (c.history == History::Kept)
                proxy.holdEverything();
            expected.append(printfailure::jobForgottenNotice(queue, job, false));
        }
        if (c.releasedLater) {
            // Seen held by the watch, then released.
            const int asked = proxy.requests(IPP_OP_GET_JOB_ATTRIBUTES);
            ASSERT_TRUE(QTest::qWaitFor([&] { return proxy.requests(IPP_OP_GET_JOB_ATTRIBUTES) >= asked + 2; }, 20000));
            ASSERT_TRUE(cups.release(job));
        }
        const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 30000)) << cups.errorLog().toStdString();
        if (c.history == History::Kept) {
            EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed"));
            ASSERT_TRUE(cups.purge(queue));
            proxy.passEverything();
        }
        // CUPS no longer keeps it; the watch heard so and follows it no more: all it tells has been told.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QList<PrivateCups::HeldJob> jobs = cups.everyJob();
            return std::none_of(jobs.cbegin(), jobs.cend(), [&](const PrivateCups::HeldJob& held) { return held.id == job; });
        }, 30000)) << describe(cups.everyJob()).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.backend->followingJobs(); }, 60000));
        EXPECT_EQ(w.messageTexts().join(u'|').toStdString(), expected.join(u'|').toStdString());
        EXPECT_FALSE(w.messageTexts().join(u'|').contains(QStringLiteral("nem készült el")));
        EXPECT_EQ(printed(capture.out), QStringList{QStringLiteral("job-%1.pdf").arg(job)});
        EXPECT_EQ(pdfInfo(file).pages, 1);
        EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
    }
}
