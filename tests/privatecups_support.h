#pragma once

// A cupsd of the test's own: its own folders and socket, which this process (CUPS_SERVER) and the CUPS
// tools it runs talk to, so the test can remove, rename, reject, stop queues and stop the server itself
// without touching the system's cupsd. Its queues print nowhere and hold every job they take, so a test
// counts the jobs that arrived and reads their attributes.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <cups/cups.h>

#include <csignal>
#include <optional>
#include <sys/types.h>

#include "testsupport.h"

namespace lorvanta::test {

// A driver from cups-filters that renders PDF for a PostScript/PDF laser printer.
inline constexpr const char* HpLaserPdfPpd = "/usr/share/ppd/cupsfilters/HP-Color_LaserJet_CM3530_MFP-PDF.ppd";

// This process talks to the CUPS server at `socket` (a private cupsd, or a proxy in front of one) while the
// object lives, then to the one before.
class TalkingTo {
public:
    explicit TalkingTo(const QString& socket) : m_before(qgetenv("CUPS_SERVER")) { talkTo(QFile::encodeName(socket)); }
    ~TalkingTo() { talkTo(m_before); }
    TalkingTo(const TalkingTo&) = delete;
    TalkingTo& operator=(const TalkingTo&) = delete;

private:
    static void talkTo(const QByteArray& server)
    {
        if (server.isEmpty())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", server);
        cupsSetServer(server.isEmpty() ? nullptr : server.constData());
    }
    QByteArray m_before;
};

// The user's own options for one destination, as lpoptions keeps them ("Dest NAME[/INSTANCE] OPTION=VALUE ...", or
// "Default ..." for the user's default destination), in a home folder
// of the test's own: CUPS's tools that this process runs read them, and so do its own asks of CUPS from threads that
// first ask once it exists (libcups reads HOME as a thread first asks). The home before comes back with the object.
class UserOptions {
public:
    explicit UserOptions(const QByteArray& line) : m_before(qgetenv("HOME"))
    {
        QFile file(m_home.filePath(QStringLiteral(".cups/lpoptions")));
        m_ready = m_home.isValid() && QDir(m_home.path()).mkpath(QStringLiteral(".cups")) && file.open(QIODevice::WriteOnly)
               && file.write(line + '\n') > 0;
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }
    ~UserOptions() { qputenv("HOME", m_before); }
    UserOptions(const UserOptions&) = delete;
    UserOptions& operator=(const UserOptions&) = delete;
    bool ready() const { return m_ready; }

private:
    QByteArray m_before;
    QTemporaryDir m_home{QDir::temp().filePath(QStringLiteral("lorvanta-home-XXXXXX"))};
    bool m_ready = false;
};

// An environment variable set (or, given "", unset) while the object lives; then as it was.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const QByteArray& value)
        : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        set(value.isEmpty() ? std::nullopt : std::optional(value));
    }
    ~EnvironmentSetting() { set(m_was ? std::optional(m_before) : std::nullopt); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    void set(const std::optional<QByteArray>& value) const
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    bool m_was;
    QByteArray m_before;
};

class PrivateCups {
public:
    // Whether the server keeps the jobs that ended (as CUPS does by default), or forgets each as it ends
    // (PreserveJobHistory No).
    enum class JobHistory { Kept, None };

    // This process's server; or, given a port, an office's print server beside it, sharing its queues on
    // that port of the loopback address. A request its client sends nothing of for `requestTimeoutSeconds` is
    // dropped (its Timeout; CUPS's own default where 0).
    explicit PrivateCups(int sharingPort = 0, JobHistory history = JobHistory::Kept, int requestTimeoutSeconds = 0)
        : m_sharingPort(sharingPort), m_history(history), m_timeout(requestTimeoutSeconds)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                .isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty()) {
            m_missing = QStringLiteral("cupsd or lpadmin not installed");
            return;
        }
        if (!m_dir.isValid()) {
            m_missing = QStringLiteral("no temporary folder");
            return;
        }
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "conf/ppd"})
            QDir(m_dir.path()).mkpath(QLatin1String(sub));
        // The filters run as another user and keep their temporary files here.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("tmp")), QFileDevice::Permissions(0x7777));
        writeConfig();
        start();
    }

    ~PrivateCups()
    {
        stop();
        if (m_sharingPort == 0) {
            cupsSetServer(nullptr);
            qunsetenv("CUPS_SERVER");
        }
    }

    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Why the server cannot be used here, "" when it can.
    QString missing() const { return m_missing; }
    // The cupsd running now (another after a restart).
    qint64 pid() const { return fileBytes(m_dir.filePath(QStringLiteral("cupsd.pid"))).trimmed().toLongLong(); }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    // A queue of this print server as another CUPS reaches it.
    QString sharedUri(const QString& queue) const
    {
        return QStringLiteral("ipp://127.0.0.1:%1/printers/%2").arg(m_sharingPort).arg(queue);
    }

    // A queue that holds every job; `options` are further lpadmin options ("-o", "name=value").
    bool addQueue(const QString& name, const QStringList& options = {})
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"),
                    QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                QStringLiteral("file:///dev/null"), QStringLiteral("-m"), QStringLiteral("raw"),
                                QStringLiteral("-o"), QStringLiteral("job-hold-until-default=indefinite")}
                        + options);
    }
    // A queue that prints through a printer's driver (its PPD): CUPS's filters make of each job what that
    // printer would receive and write it to `output`, each job over the one before.
    bool addDriverQueue(const QString& name, const QString& ppd, const QString& output, const QStringList& options = {})
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"),
                    QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                QUrl::fromLocalFile(output).toString(), QStringLiteral("-P"), ppd}
                        + options);
    }
    // A queue without a driver whose printer stores each job in `folder` as it was sent ("job-<id>.pdf"), through
    // the capture printer's backend (see cups-capture-printer).
    bool addRawCaptureQueue(const QString& name, const QString& folder)
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                          QStringLiteral("capture:") + folder, QStringLiteral("-m"),
                                                          QStringLiteral("raw")});
    }
    // A queue without a driver on the device at `uri`; `options` are further lpadmin options.
    bool addRawQueueOn(const QString& name, const QString& uri, const QStringList& options = {})
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"),
                    QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), uri,
                                QStringLiteral("-m"), QStringLiteral("raw")}
                        + options);
    }
    // A queue without a driver that hands each job as it is to `uri` (a print server's queue).
    bool addForwardingQueue(const QString& name, const QString& uri)
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"),
                    {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), uri, QStringLiteral("-m"),
                     QStringLiteral("raw")});
    }
    // The PPD CUPS makes for a driver it has (`lpinfo -m` lists them).
    QByteArray ppdOfModel(const QString& model)
    {
        const QString scratch = QStringLiteral("Modell%1").arg(QCoreApplication::applicationPid());
        if (!tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), scratch, QStringLiteral("-v"),
                                                        QStringLiteral("file:///dev/null"), QStringLiteral("-m"), model}))
            return {};
        const QByteArray ppd = ppdOf(scratch);
        removeQueue(scratch);
        return ppd;
    }
    // A queue for a driverless (IPP Everywhere) printer at `uri`, its PPD made by CUPS from what the printer
    // says of itself (in the background: the queue is ready once the PPD is whole). CUPS hands each job over
    // without waiting for the printer to finish it.
    bool addDriverlessQueue(const QString& name, const QString& uri)
    {
        if (!tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                        uri, QStringLiteral("-m"), QStringLiteral("everywhere")}))
            return false;
        if (!waitUntil([&] { return ppdOf(name).contains("*CloseUI: *PageSize"); }, 10000))
            return false;
        return tool(QStringLiteral("/usr/sbin/lpadmin"),
                    {QStringLiteral("-p"), name, QStringLiteral("-v"), uri + QStringLiteral("?waitjob=false")});
    }
    // The PPD the server keeps for a queue ("" for a queue without one).
    QByteArray ppdOf(const QString& name) const
    {
        QFile ppd(m_dir.filePath(QStringLiteral("conf/ppd/%1.ppd").arg(name)));
        return ppd.open(QIODevice::ReadOnly) ? ppd.readAll() : QByteArray();
    }
    // A class (a pool of printers) of the queues given; CUPS sends each job to one of them.
    bool addClass(const QString& name, const QStringList& members)
    {
        for (const QString& member : members) {
            if (!tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), member, QStringLiteral("-c"), name}))
                return false;
        }
        return tool(QStringLiteral("/usr/sbin/cupsenable"), {name}) && tool(QStringLiteral("/usr/sbin/cupsaccept"), {name});
    }
    // The queue offered to other CUPS servers.
    bool share(const QString& name)
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-o"),
                                                          QStringLiteral("printer-is-shared=true")});
    }
    bool removeQueue(const QString& name) { return tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-x"), name}); }
    // A queue renamed: CUPS knows it under the new name only.
    bool renameQueue(const QString& name, const QString& newName) { return addQueue(newName) && removeQueue(name); }
    bool rejectJobs(const QString& name) { return tool(QStringLiteral("/usr/sbin/cupsreject"), {name}); }
    bool stopQueue(const QString& name) { return tool(QStringLiteral("/usr/sbin/cupsdisable"), {name}); }
    bool makeDefault(const QString& name) { return tool(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-d"), name}); }
    // `lp` run with these arguments in this process's environment (its HOME, PRINTER, LPDEST, CUPS_SERVERROOT).
    bool lp(const QStringList& arguments) const { return tool(QStringLiteral("/usr/bin/lp"), arguments); }

    // The ids of the jobs a queue holds.
    QList<int> jobs(const QString& queue) const
    {
        QList<int> ids;
        static const QRegularExpression line(QStringLiteral(R"(^(\S+)-(\d+)\s)"), QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(output(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}));
             match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            if (m.captured(1) == queue)
                ids.append(m.captured(2).toInt());
        }
        return ids;
    }
    // Every job the server holds, on any queue.
    int jobCount() const
    {
        return int(output(QStringLiteral("lpstat"), {QStringLiteral("-o")}).split(u'\n', Qt::SkipEmptyParts).size());
    }

    // A job's attributes as ipptool reads them through IPP ("copies" -> "2").
    QHash<QString, QString> jobAttributes(int job) const
    {
        const QString host = QString::fromLatin1(QUrl::toPercentEncoding(socket()));
        const QString text = output(QStringLiteral("ipptool"), {QStringLiteral("-tv"),
                                                                QStringLiteral("ipp://%1/jobs/%2").arg(host, QString::number(job)),
                                                                QStringLiteral("get-job-attributes.test")});
        QHash<QString, QString> attributes;
        static const QRegularExpression attribute(QStringLiteral(R"(^\s+([\w-]+) \([^)]*\) = (.*)$)"),
                                                  QRegularExpression::MultilineOption);
        for (auto match = attribute.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            attributes.insert(m.captured(1), m.captured(2).trimmed());
        }
        return attributes;
    }

    // What the server holds of a job, as IPP tells it.
    struct HeldJob {
        int id = 0;
        QString state;  // "pending-held", "canceled", ...
        QStringList reasons;
        int documents = 0;
    };
    // Every job the server knows, on any queue, ended ones too, as ipptool reads them (Get-Jobs, which-jobs=all).
    QList<HeldJob> everyJob() const
    {
        const QString test = m_dir.filePath(QStringLiteral("every-job.test"));
        test::writeFile(test, "{\nOPERATION Get-Jobs\nGROUP operation-attributes-tag\n"
                              "ATTR charset attributes-charset utf-8\nATTR naturalLanguage attributes-natural-language en\n"
                              "ATTR uri printer-uri $uri\nATTR keyword which-jobs all\nATTR boolean my-jobs false\n"
                              "ATTR keyword requested-attributes job-id,job-state,job-state-reasons,number-of-documents\n"
                              "DISPLAY job-id\nDISPLAY job-state\nDISPLAY job-state-reasons\nDISPLAY number-of-documents\n}\n");
        const QString host = QString::fromLatin1(QUrl::toPercentEncoding(socket()));
        const QStringList lines = output(QStringLiteral("ipptool"), {QStringLiteral("-c"), QStringLiteral("ipp://%1/").arg(host), test})
                                      .split(u'\n', Qt::SkipEmptyParts);
        QList<HeldJob> jobs;
        for (const QString& line : lines.mid(1)) {
            // Comma-separated, a field with commas in quotes.
            QStringList fields{QString()};
            bool quoted = false;
            for (const QChar c : line) {
                if (c == u'"')
                    quoted = !quoted;
                else if (c == u',' && !quoted)
                    fields.append(QString());
                else
                    fields.last().append(c);
            }
            if (fields.size() == 4)
                jobs.append({fields.at(0).toInt(), fields.at(1), fields.at(2).split(u','), fields.at(3).toInt()});
        }
        return jobs;
    }
    // A file printed with `lp`, told nothing but the queue: the job's id (0 when it was not taken).
    int printWithLp(const QString& queue, const QString& file) const
    {
        static const QRegularExpression id(QStringLiteral(R"(request id is \S+-(\d+) )"));
        return id.match(output(QStringLiteral("lp"), {QStringLiteral("-d"), queue, file})).captured(1).toInt();
    }
    // Someone else cancels a job, or holds it in its queue until released.
    bool cancelAs(int job, const QString& user)
    {
        return tool(QStringLiteral("cancel"), {QStringLiteral("-U"), user, QString::number(job)});
    }
    bool hold(int job)
    {
        return tool(QStringLiteral("lp"), {QStringLiteral("-i"), QString::number(job), QStringLiteral("-H"), QStringLiteral("hold")});
    }
    bool release(int job)
    {
        return tool(QStringLiteral("lp"), {QStringLiteral("-i"), QString::number(job), QStringLiteral("-H"), QStringLiteral("resume")});
    }
    // A queue that holds every job it takes until released, or holds none.
    bool holdEveryJob(const QString& queue, bool hold)
    {
        return tool(QStringLiteral("/usr/sbin/lpadmin"),
                    {QStringLiteral("-p"), queue, QStringLiteral("-o"),
                     QStringLiteral("job-hold-until-default=%1").arg(hold ? QStringLiteral("indefinite") : QStringLiteral("no-hold"))});
    }
    // An operator purges a queue's jobs, those that ended too: CUPS forgets them.
    bool purge(const QString& queue)
    {
        return tool(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("-x"), queue});
    }

    // Waits until CUPS is done with a job; its state then ("completed", "aborted", ...; "" when it was
    // still going after the timeout).
    QString waitUntilDone(int job, int timeoutMs = 60000) const
    {
        static const QStringList done = {QStringLiteral("canceled"), QStringLiteral("aborted"),
                                         QStringLiteral("completed")};
        QString state;
        const bool isDone = waitUntil(
            [&] {
                state = jobState(job);
                return done.contains(state);
            },
            timeoutMs, 50);
        return isDone ? state : QString();
    }

    // A job's state as CUPS names it ("pending", "processing", "completed", ...), asked in this process.
    QString jobState(int job) const
    {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
        http_t* http = httpConnect2(QFile::encodeName(socket()).constData(), 0, nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
        if (!http) {
            ippDelete(request);
            return {};
        }
        ipp_t* answer = cupsDoRequest(http, request, "/");
        httpClose(http);
        ipp_attribute_t* state = answer ? ippFindAttribute(answer, "job-state", IPP_TAG_ENUM) : nullptr;
        const QString name = state ? QString::fromLatin1(ippEnumString("job-state", ippGetInteger(state, 0))) : QString();
        ippDelete(answer);
        return name;
    }

    // How many times the server was asked for a printer's driver (its PPD) by requests it answered so far. cupsd logs
    // a request once it has sent the answer, so the count is read once a request of the test's own, asked after
    // them, is in the log.
    int driverRequests(const QString& queue) const
    {
        const QByteArray marker = "/lorvanta-mark-" + QByteArray::number(++m_marks);
        http_t* http = httpConnect2(QFile::encodeName(socket()).constData(), 0, nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
        if (http) {
            httpClearFields(http);
            if (httpGet(http, marker.constData()) == 0) {
                while (httpUpdate(http) == HTTP_STATUS_CONTINUE) {
                }
                httpFlush(http);
            }
            httpClose(http);
        }
        QByteArray log;
        waitUntil([&] {
            log = fileBytes(m_dir.filePath(QStringLiteral("log/access_log")));
            return log.contains("GET " + marker + " ");
        }, 10000);
        return int(log.count(QStringLiteral("GET /printers/%1.ppd ").arg(queue).toUtf8()));
    }

    // The server's error log, for a message when a job did not print.
    QString errorLog() const
    {
        QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The server's process stopped and let go on again: meanwhile it takes connections and answers nothing.
    // Returns once the kernel reports it stopped: false when it did not stop (a loaded machine gets 30 s).
    [[nodiscard]] bool pause()
    {
        ::kill(pid_t(pid()), SIGSTOP);
        return waitUntil([&] { return paused(); }, 30000);
    }
    void resume() { ::kill(pid_t(pid()), SIGCONT); }
    // The server restarted, as `systemctl restart cups` does: stopped (it drops every connection, keeping its jobs)
    // and started again at once. Safe from any thread; returns without waiting for the new server.
    void restart()
    {
        QFile flag(m_dir.filePath(QStringLiteral("restart")));
        if (flag.open(QIODevice::WriteOnly))
            flag.close();
        ::kill(pid_t(pid()), SIGTERM);
    }
    // The server killed, as a crash or a power cut ends it, and started again without the jobs it had: what it
    // had written of them is gone too. Returns without waiting for the new server.
    void killLosingJobs()
    {
        const pid_t server = pid_t(pid());
        ::kill(server, SIGSTOP);  // it writes nothing more
        waitUntil([&] { return paused(); }, 30000);
        for (const QString& folder : {QStringLiteral("spool"), QStringLiteral("cache")}) {
            QDir files(m_dir.filePath(folder));
            for (const QString& name : files.entryList({QStringLiteral("c0*"), QStringLiteral("d0*"),
                                                        QStringLiteral("job.cache")}, QDir::Files))
                files.remove(name);
        }
        QFile flag(m_dir.filePath(QStringLiteral("restart")));
        if (flag.open(QIODevice::WriteOnly))
            flag.close();
        ::kill(server, SIGKILL);
    }
    // Whether a server takes connections now.
    bool running() const
    {
        http_t* http = httpConnect2(QFile::encodeName(socket()).constData(), 0, nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
        httpClose(http);
        return http != nullptr;
    }
    // Whether the process is stopped now (nothing else let it go on).
    bool paused() const
    {
        QFile status(QStringLiteral("/proc/%1/stat").arg(pid()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = status.readAll();
        const qsizetype afterName = line.lastIndexOf(')');
        return afterName >= 0 && line.mid(afterName + 2, 1) == "T";
    }
    bool cancel(int job) { return tool(QStringLiteral("cancel"), {QString::number(job)}); }

    // The server goes away; its socket with it.
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        QFile::remove(m_dir.filePath(QStringLiteral("restart")));
        ::kill(pid_t(pid()), SIGTERM);
        waitUntil([&] { return !QFile::exists(socket()); }, 5000);
        if (!m_server.waitForFinished(5000))
            m_server.kill();
    }

private:
    void writeConfig()
    {
        const QString root = m_dir.path();
        const QString sharing =
            m_sharingPort > 0 ? QStringLiteral("Listen 127.0.0.1:%1\nServerAlias *\n").arg(m_sharingPort) : QString();
        QString history = m_history == JobHistory::None ? QStringLiteral("PreserveJobHistory No\n") : QString();
        if (m_timeout > 0)
            history += QStringLiteral("Timeout %1\n").arg(m_timeout);

        writeText(QStringLiteral("conf/cupsd.conf"),
                  QStringLiteral("Listen %1\n%2%3LogLevel warn\nAccessLogLevel all\nWebInterface No\nBrowsing No\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                      .arg(socket(), sharing, history));
        writeText(QStringLiteral("conf/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                 "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\nFileDevice Yes\n")
                      .arg(root));
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }

    void writeText(const QString& name, const QString& text)
    {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    // cupsd under a shell that starts it again when it is to restart; each ends with its parent, the shell with the
    // test.
    void start()
    {
        static const QString keeper = QStringLiteral(
            "while :; do rm -f \"$1/restart\"; setpriv --pdeathsig KILL /usr/sbin/cupsd -f -c \"$1/conf/cupsd.conf\" "
            "-s \"$1/conf/cups-files.conf\" & echo $! > \"$1/cupsd.pid\"; wait $!; [ -e \"$1/restart\" ] || exit 0; "
            "done");
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        endWithTheTest(m_server);
        m_server.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), keeper, QStringLiteral("sh"), m_dir.path()});
        if (!m_server.waitForStarted(5000)) {
            m_missing = QStringLiteral("cupsd does not start");
            return;
        }
        if (!waitUntil([&] { return QFile::exists(socket()); }, 10000)) {
            m_missing = QStringLiteral("cupsd did not open its socket: ") + QString::fromLocal8Bit(m_server.readAll());
            return;
        }
        if (m_sharingPort == 0) {
            qputenv("CUPS_SERVER", QFile::encodeName(socket()));
            cupsSetServer(QFile::encodeName(socket()).constData());
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), socket());
        return environment;
    }

    QString output(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    bool tool(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir m_dir{QDir::temp().filePath(QStringLiteral("lorvanta-cupsd-XXXXXX"))};
    int m_sharingPort = 0;
    JobHistory m_history = JobHistory::Kept;
    int m_timeout = 0;
    mutable int m_marks = 0;
    QProcess m_server;
    QString m_missing;
};

}  // namespace lorvanta::test
