#pragma once

// A socket of its own in front of a private cupsd that passes every request on and can misbehave at an exact
// step: hold a request for ever (every request, or each request for a printer's driver), or hold it a while in the
// network and then pass it on, or pass it on at a set rate; hold the answer to one kind of request for a while or for
// ever, pause the cupsd (SIGSTOP) when a request's document is a given part through, cut a document off half way
// (breaking the connection, or falling silent), trickle the answers at a given rate, or be out of reach (every
// connection broken, new ones refused). Like a network, it passes on what it took of a request even once the client
// closed its side. It reads requests as CUPS does: HTTP headers, then a body of Content-Length bytes that begins with
// the IPP operation.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lorvanta::test {

class CupsProxy {
public:
    static constexpr std::chrono::milliseconds Forever{-1};

    // In front of the cupsd listening on `cupsSocket`.
    explicit CupsProxy(const QString& cupsSocket) : m_cupsSocket(QFile::encodeName(cupsSocket))
    {
        m_listener = listenOn(QFile::encodeName(socket()));
        if (m_listener >= 0 && ::pipe(m_stop) == 0)
            m_thread = std::thread([this] { serve(); });
    }

    ~CupsProxy()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            [[maybe_unused]] const ssize_t written = ::write(m_stop[1], &stop, 1);
            m_thread.join();
        }
        for (Link& link : m_links)
            closeLink(link);
        for (const auto& [pid, at] : m_resumes)
            ::kill(pid_t(pid), SIGCONT);
        for (int fd : {m_listener, m_stop[0], m_stop[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    CupsProxy(const CupsProxy&) = delete;
    CupsProxy& operator=(const CupsProxy&) = delete;

    bool ready() const { return m_thread.joinable(); }
    // Every connection made through it so far breaks, on both sides, as the proxy comes to it.
    void breakEveryConnection() { m_breakAll = true; }
    // cupsd out of reach: every connection breaks, and new ones are refused, until it is reachable again.
    void refuseConnections() { m_refusing = true; }
    // Returns once it listens again.
    void acceptConnections()
    {
        m_refusing = false;
        for (int waited = 0; m_listenerClosed && waited < 5000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Whether it refuses connections now (once it acted on refuseConnections()).
    bool refusing() const { return m_listenerClosed; }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

    // How many requests it held for ever; how many connections clients made to it; how many requests of an IPP
    // operation it passed on (in part or whole).
    int held() const { return m_held; }
    int connections() const { return m_connections; }
    // How many connections cupsd closed on its side in the middle of a request of an IPP operation (it timed the
    // request out, or ended).
    int closedByCupsDuring(int operation) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_closedDuring.find(operation);
        return found == m_closedDuring.end() ? 0 : found->second;
    }
    int requests(int operation) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_requests.find(operation);
        return found == m_requests.end() ? 0 : found->second;
    }
    // How many requests of an IPP operation reached cupsd whole.
    int passedWhole(int operation) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_passedWhole.find(operation);
        return found == m_passedWhole.end() ? 0 : found->second;
    }
    // How many bytes of the bodies of requests of an IPP operation it passed on towards cupsd, in all.
    qint64 bodyPassed(int operation) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_bodyPassed.find(operation);
        return found == m_bodyPassed.end() ? 0 : found->second;
    }
    // How many answers to requests of an IPP operation reached their client (a byte of them, at least).
    int answered(int operation) const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_answered.find(operation);
        return found == m_answered.end() ? 0 : found->second;
    }

    // When it last did what a rule says (held an answer, paused cupsd, cut a document off), on nowMs()'s clock; 0
    // before it did.
    qint64 misbehavedAtMs() const { return m_misbehavedAtMs; }
    static qint64 nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // What it does with the requests that begin from now on.
    void passEverything() { setRule({}); }
    void holdDriverRequests() { setRule({.kind = Rule::Kind::HoldRequest, .driverRequestsOnly = true}); }
    void holdEverything() { setRule({.kind = Rule::Kind::HoldRequest}); }
    // Each request of `operation` is taken whole from the client and held `howLong` from its first byte, then passed
    // on.
    void holdRequestsFor(int operation, std::chrono::milliseconds howLong)
    {
        setRule({.kind = Rule::Kind::Pace, .operation = operation, .howLong = howLong});
    }
    // Each request of `operation` reaches cupsd at `bytesPerSecond`, in a piece every tenth of a second; the proxy
    // takes at most `linkHolds` bytes of it from the client ahead of cupsd.
    void passRequestsAt(int operation, int bytesPerSecond, qsizetype linkHolds)
    {
        setRule({.kind = Rule::Kind::Pace, .operation = operation, .rate = bytesPerSecond, .linkHolds = linkHolds});
    }
    // As a buffering relay (a tunnel, a VPN client, a port forwarder) passes each request of `operation` on: it takes
    // all that the client's socket holds whenever it has passed on what it took before, and passes that on to cupsd at
    // `bytesPerSecond`. Meanwhile the client's socket stands still, full, however long that takes.
    void relayRequestsAt(int operation, int bytesPerSecond)
    {
        setRule({.kind = Rule::Kind::Pace, .operation = operation, .rate = bytesPerSecond, .buffers = true});
    }
    // The answer to each request of `operation` reaches the client `howLong` after the request went whole to cupsd.
    void holdAnswer(int operation, std::chrono::milliseconds howLong)
    {
        setRule({.kind = Rule::Kind::HoldAnswer, .operation = operation, .howLong = howLong});
    }
    // cupsd is stopped when `part` of the body of a request of `operation` has gone to it (1: before its last
    // bytes), and goes on `resumeAfter` later.
    void pauseCupsWhenSent(int operation, qint64 cupsPid, double part, std::chrono::milliseconds resumeAfter)
    {
        setRule({.kind = Rule::Kind::PauseCups, .operation = operation, .howLong = resumeAfter, .part = part, .cupsPid = cupsPid});
    }
    // Half the body of a request of `operation` goes to cupsd; then the connection breaks on both sides, or
    // (`breaks` false) nothing more goes either way and nothing more is read from the client.
    void cutOffHalfWay(int operation, bool breaks)
    {
        if (breaks)
            breakAt(operation, At::HalfWay);
        else
            setRule({.kind = Rule::Kind::StallHalfWay, .operation = operation});
    }
    // Where in the exchange of a request a break strikes: before any byte of the request reaches cupsd, once half
    // its body has (and no more), or once cupsd's answer to it reached the proxy (none of it reaching the client).
    enum class At { RequestStart, HalfWay, Answered };
    // There, in the exchange of each request of `operation`, the connection breaks on both sides: nothing more of it
    // goes either way. `restart`, where given, restarts cupsd at that moment (the connection goes with it).
    void breakAt(int operation, At at, std::function<void()> restart = {})
    {
        setRule({.kind = Rule::Kind::Break, .operation = operation, .at = at, .restart = std::move(restart)});
    }
    // The answer to each request of `operation` reaches the client up to `bytes`; then nothing more comes, the
    // connection staying open.
    void stopAnswerAfter(int operation, qsizetype bytes)
    {
        setRule({.kind = Rule::Kind::StopAnswer, .operation = operation, .answerBytes = bytes});
    }
    // Every answer reaches the client at this many bytes a second, in a piece every `every` (nothing between).
    void trickleAnswers(int bytesPerSecond, std::chrono::milliseconds every = std::chrono::milliseconds(500))
    {
        Rule rule;
        rule.trickle = bytesPerSecond;
        rule.trickleEvery = every;
        setRule(rule);
    }

private:
    struct Rule {
        enum class Kind { Pass, HoldRequest, Pace, HoldAnswer, PauseCups, StallHalfWay, Break, StopAnswer } kind = Kind::Pass;
        int operation = -1;  // -1: every request
        bool driverRequestsOnly = false;
        std::chrono::milliseconds howLong{0};
        int rate = 0;  // of a paced request: bytes a second, 0: as they come
        qsizetype linkHolds = 1 << 20;
        bool buffers = false;  // takes all the client's socket holds once it passed on what it took before
        double part = 1.0;
        qint64 cupsPid = 0;
        int trickle = 0;  // bytes a second, 0: as they come
        std::chrono::milliseconds trickleEvery{500};
        At at = At::RequestStart;
        std::function<void()> restart = {};
        qsizetype answerBytes = -1;
    };

    struct Link {
        int client = -1;
        int server = -1;
        QByteArray fromClient;  // read, not yet passed on
        QByteArray toServer;
        QByteArray toClient;
        bool inBody = false;
        qint64 bodyLength = 0;
        qint64 bodySent = 0;
        Rule rule;  // of the request under way
        bool matched = false;  // the rule applies to it
        bool pauseDone = false;
        bool heldForever = false;
        bool stalled = false;
        qint64 answerFromMs = 0;  // its answers reach the client from then on (-1: never)
        qint64 trickledMs = 0;
        qint64 requestFromMs = 0;  // the request reaches cupsd from then on
        qint64 pacedMs = 0;
        int operation = -1;  // of the request under way
        bool answerCounted = false;
        bool wholeCounted = true;  // its reaching cupsd whole
        bool broken = false;
        bool breakOnAnswer = false;
        qsizetype answerBytesLeft = -1;  // -1: no limit
    };

    void setRule(const Rule& rule)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_rule = rule;
    }

    Rule currentRule() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_rule;
    }

    static int listenOn(const QByteArray& path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }

    int connectToCups() const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, m_cupsSocket.constData(), sizeof address.sun_path);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    static void closeLink(Link& link)
    {
        for (int* fd : {&link.client, &link.server}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }

    static void nonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

    // Writes what it can of `pending` to `fd`; false when the other side is gone.
    static bool flush(int fd, QByteArray& pending, qsizetype most = -1)
    {
        const qsizetype wanted = most < 0 ? pending.size() : std::min(most, pending.size());
        if (wanted == 0)
            return true;
        const ssize_t wrote = ::send(fd, pending.constData(), size_t(wanted), MSG_NOSIGNAL);
        if (wrote < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK;
        pending.remove(0, wrote);
        return true;
    }

    bool applies(const Rule& rule, bool driverRequest, int operation) const
    {
        if (rule.kind == Rule::Kind::Pass)
            return false;
        if (rule.driverRequestsOnly)
            return driverRequest;
        return rule.operation < 0 || rule.operation == operation;
    }

    // Takes the start of a request from what the client sent: false while more is needed.
    bool startRequest(Link& link)
    {
        const qsizetype headEnd = link.fromClient.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return false;
        const QByteArray head = link.fromClient.left(headEnd);
        qint64 length = 0;
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        const qsizetype bodyAt = headEnd + 4;
        if (length >= 4 && link.fromClient.size() < bodyAt + 4)
            return false;
        const QByteArray requestLine = head.left(head.indexOf('\r'));
        const bool driverRequest = requestLine.startsWith("GET ") && requestLine.contains(".ppd ");
        const int operation = length >= 4 ? (uchar(link.fromClient[bodyAt + 2]) << 8) | uchar(link.fromClient[bodyAt + 3]) : -1;
        if (operation >= 0) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_requests[operation];
        }
        link.rule = currentRule();
        link.matched = applies(link.rule, driverRequest, operation);
        link.pauseDone = false;
        link.operation = operation;
        link.answerCounted = false;
        link.wholeCounted = false;
        link.bodyLength = -1;  // until its body begins
        link.bodySent = 0;
        if (link.matched && link.rule.kind == Rule::Kind::Pace)
            link.requestFromMs = nowMs() + link.rule.howLong.count();
        if (link.matched && link.rule.kind == Rule::Kind::HoldRequest) {
            link.heldForever = true;
            ++m_held;
            return true;
        }
        if (link.matched && link.rule.kind == Rule::Kind::Break && link.rule.at == At::RequestStart) {
            breakLink(link);
            return true;
        }
        link.toServer += link.fromClient.left(bodyAt);
        link.fromClient.remove(0, bodyAt);
        link.inBody = true;
        link.bodyLength = length;
        link.bodySent = 0;
        return true;
    }

    // Everything read for cupsd reaches it, then the link breaks (and cupsd restarts, where the rule says so).
    void breakLink(Link& link)
    {
        while (!link.toServer.isEmpty() && flush(link.server, link.toServer))
            ::usleep(1000);
        m_misbehavedAtMs = nowMs();
        if (link.rule.restart)
            link.rule.restart();
        link.broken = true;
    }

    // Passes on the body of the request under way, as far as the rule lets it.
    void passBody(Link& link)
    {
        const bool breakingHalfWay = link.matched && link.rule.kind == Rule::Kind::Break && link.rule.at == At::HalfWay;
        const bool cutting = breakingHalfWay || (link.matched && link.rule.kind == Rule::Kind::StallHalfWay);
        const bool pausing = link.matched && link.rule.kind == Rule::Kind::PauseCups && !link.pauseDone;
        qint64 take = std::min<qint64>(link.fromClient.size(), link.bodyLength - link.bodySent);
        const qint64 stopAt = cutting ? link.bodyLength / 2
                            : pausing ? std::min<qint64>(link.bodyLength - 1, qint64(link.bodyLength * link.rule.part))
                                      : link.bodyLength;
        if (link.bodySent < stopAt)
            take = std::min(take, stopAt - link.bodySent);
        else if (cutting || pausing)
            take = 0;
        link.toServer += link.fromClient.left(take);
        link.fromClient.remove(0, take);
        link.bodySent += take;
        if (take > 0) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_bodyPassed[link.operation] += take;
        }
        if (link.bodySent < stopAt)
            return;
        if (breakingHalfWay) {
            breakLink(link);
            return;
        }
        if (cutting) {
            m_misbehavedAtMs = nowMs();
            link.stalled = true;
            return;
        }
        if (pausing) {
            // Everything before the pause reaches cupsd first.
            while (!link.toServer.isEmpty() && flush(link.server, link.toServer))
                ::usleep(1000);
            ::usleep(50'000);  // for cupsd to read it
            ::kill(pid_t(link.rule.cupsPid), SIGSTOP);
            m_misbehavedAtMs = nowMs();
            m_resumes.emplace(link.rule.cupsPid, nowMs() + link.rule.howLong.count());
            link.pauseDone = true;
            passBody(link);
            return;
        }
        if (link.bodySent == link.bodyLength) {
            link.inBody = false;
            if (link.matched && link.rule.kind == Rule::Kind::HoldAnswer) {
                m_misbehavedAtMs = nowMs();
                link.answerFromMs = link.rule.howLong.count() < 0 ? -1 : m_misbehavedAtMs + link.rule.howLong.count();
            }
            link.breakOnAnswer = link.matched && link.rule.kind == Rule::Kind::Break && link.rule.at == At::Answered;
            if (link.matched && link.rule.kind == Rule::Kind::StopAnswer)
                link.answerBytesLeft = link.rule.answerBytes;
        }
    }

    void takeFromClient(Link& link)
    {
        while (!link.heldForever && !link.stalled && !link.broken && !link.fromClient.isEmpty()) {
            if (!link.inBody) {
                if (!startRequest(link))
                    return;
                continue;
            }
            const qint64 before = link.bodySent;
            passBody(link);
            if (link.inBody && link.bodySent == before)
                return;
        }
    }

    bool paced(const Link& link) const { return link.matched && link.rule.kind == Rule::Kind::Pace; }

    // How many bytes of the request may reach cupsd now.
    qsizetype requestAllowance(Link& link, qint64 now)
    {
        if (!paced(link))
            return link.toServer.size();
        if (now < link.requestFromMs)
            return 0;
        if (link.rule.rate <= 0)
            return link.toServer.size();
        constexpr qint64 Every = 100;
        if (link.pacedMs == 0 || now - link.pacedMs > 10 * Every)
            link.pacedMs = now - Every;
        if (now - link.pacedMs < Every)
            return 0;
        link.pacedMs += Every;
        return qsizetype(Every * link.rule.rate / 1000);
    }

    // How many bytes it may take of the client now: of a request not yet begun, as a paced one may be.
    qsizetype clientAllowance(const Link& link) const
    {
        const bool pacing = link.inBody ? paced(link) : currentRule().kind == Rule::Kind::Pace;
        const Rule& rule = link.inBody ? link.rule : currentRule();
        const qsizetype taken = link.fromClient.size() + link.toServer.size();
        if (pacing && rule.buffers)  // what it took is passed on: it takes again
            return link.toServer.isEmpty() ? qsizetype(1) << 20 : 0;
        const qsizetype holds = pacing ? rule.linkHolds : qsizetype(1) << 20;
        return std::max<qsizetype>(0, holds - taken);
    }

    // Whether a client that closed its side still has bytes on their way to cupsd.
    static bool stillPassing(const Link& link)
    {
        return !link.toServer.isEmpty() || (!link.fromClient.isEmpty() && !link.heldForever && !link.stalled);
    }

    // How many answer bytes may reach the client now.
    qsizetype answerAllowance(Link& link, qint64 now)
    {
        if (link.answerFromMs < 0 || now < link.answerFromMs)
            return 0;
        if (link.rule.trickle <= 0)
            return link.toClient.size();
        const qint64 every = link.rule.trickleEvery.count();
        if (link.trickledMs == 0)
            link.trickledMs = now - every;
        if (now - link.trickledMs < every)
            return 0;
        link.trickledMs += every;
        return qsizetype(every * link.rule.trickle / 1000);
    }

    // Acts on refuseConnections(), acceptConnections() and breakEveryConnection().
    void reachability()
    {
        if (m_breakAll.exchange(false) || (m_refusing && !m_listenerClosed)) {
            for (Link& link : m_links)
                closeLink(link);
            m_links.clear();
        }
        if (m_refusing && !m_listenerClosed) {
            ::close(m_listener);
            m_listener = -1;
            m_listenerClosed = true;  // its socket file stays: a connection to it is refused
        } else if (!m_refusing && m_listenerClosed) {
            ::unlink(QFile::encodeName(socket()).constData());
            m_listener = listenOn(QFile::encodeName(socket()));
            m_listenerClosed = false;
        }
    }

    void serve()
    {
        for (;;) {
            const qint64 now = nowMs();
            for (auto resume = m_resumes.begin(); resume != m_resumes.end();) {
                if (resume->second <= now) {
                    ::kill(pid_t(resume->first), SIGCONT);
                    resume = m_resumes.erase(resume);
                } else {
                    ++resume;
                }
            }
            reachability();
            std::vector<pollfd> watched = {{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            int timeout = m_resumes.empty() ? 200 : 10;
            for (Link& link : m_links) {
                // An answer held or trickled, or a request held or paced, waits for its time, looked at every 10 ms,
                // not on the socket.
                const bool answerWaits = !link.toClient.isEmpty();
                const bool answerMayGo = answerWaits && link.answerFromMs >= 0 && now >= link.answerFromMs
                                      && link.answerBytesLeft != 0
                                      && (link.rule.trickle <= 0 || now - link.trickledMs >= link.rule.trickleEvery.count());
                const bool requestWaits = !link.toServer.isEmpty() && paced(link);
                const bool requestMayGo = !link.toServer.isEmpty() && !requestWaits;
                const bool readServer = !link.heldForever && !link.stalled && link.toClient.size() < 1 << 20;
                const bool readClient = !link.heldForever && !link.stalled && clientAllowance(link) > 0;
                watched.push_back({link.client, short((readClient ? POLLIN : 0) | (answerMayGo ? POLLOUT : 0)), 0});
                watched.push_back({link.server, short((readServer ? POLLIN : 0) | (requestMayGo ? POLLOUT : 0)), 0});
                if (answerWaits || requestWaits)
                    timeout = 10;
            }
            if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
                return;
            if (watched[0].revents)
                return;
            if (watched[1].revents & POLLIN) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                const int server = connectToCups();
                if (client >= 0 && server >= 0) {
                    nonBlocking(client);
                    nonBlocking(server);
                    Link link;
                    link.client = client;
                    link.server = server;
                    m_links.push_back(link);
                    ++m_connections;
                } else {
                    for (int fd : {client, server}) {
                        if (fd >= 0)
                            ::close(fd);
                    }
                }
                continue;  // the list of links changed
            }
            for (size_t i = 0; i < m_links.size(); ++i)
                serveLink(m_links[i], watched[2 + 2 * i].revents, watched[3 + 2 * i].revents);
            for (auto link = m_links.begin(); link != m_links.end();) {
                if (link->server < 0 || (link->client < 0 && !stillPassing(*link))) {
                    closeLink(*link);
                    link = m_links.erase(link);
                } else {
                    ++link;
                }
            }
        }
    }

    // cupsd closed its side, seen as it is read or written: counted where its request had not reached it whole.
    void noteClosedByCups(const Link& link)
    {
        if (!link.inBody && link.toServer.isEmpty())
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_closedDuring[link.operation];
    }

    void serveLink(Link& link, short clientEvents, short serverEvents)
    {
        char buffer[65536];
        // What the client sent before it closed its side is taken whole, as a network has it by then.
        const bool clientLeft = clientEvents & (POLLHUP | POLLERR);
        const qsizetype allowance = clientLeft ? qsizetype(sizeof buffer) : std::min<qsizetype>(sizeof buffer, clientAllowance(link));
        if (link.client >= 0 && (clientEvents & (POLLIN | POLLHUP | POLLERR)) && allowance > 0) {
            const ssize_t got = ::read(link.client, buffer, size_t(allowance));
            if (got <= 0 && !(got < 0 && errno == EAGAIN)) {
                // The client closed its side: what it sent goes on to cupsd, nothing comes back to it.
                ::close(link.client);
                link.client = -1;
                link.toClient.clear();
            }
            if (got > 0 && !link.heldForever)
                link.fromClient.append(buffer, got);
        }
        takeFromClient(link);
        if (link.broken) {
            closeLink(link);
            return;
        }
        if (!flush(link.server, link.toServer, requestAllowance(link, nowMs()))) {
            noteClosedByCups(link);
            closeLink(link);
            return;
        }
        if (!link.wholeCounted && !link.inBody && link.toServer.isEmpty() && link.bodySent == link.bodyLength) {
            link.wholeCounted = true;
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_passedWhole[link.operation];
        }
        if (serverEvents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::read(link.server, buffer, sizeof buffer);
            if (got <= 0 && !(got < 0 && errno == EAGAIN)) {
                noteClosedByCups(link);
                if (link.client >= 0)
                    flush(link.client, link.toClient);  // what is left, as it is
                closeLink(link);
                return;
            }
            if (got > 0 && link.breakOnAnswer) {
                breakLink(link);
                closeLink(link);
                return;
            }
            if (got > 0 && link.client >= 0)
                link.toClient.append(buffer, got);
        }
        if (link.client < 0)
            return;
        qsizetype allowed = answerAllowance(link, nowMs());
        if (link.answerBytesLeft >= 0)
            allowed = std::min(allowed, link.answerBytesLeft);
        const qsizetype before = link.toClient.size();
        if (!flush(link.client, link.toClient, allowed))
            closeLink(link);
        if (link.toClient.size() < before && !link.answerCounted) {
            link.answerCounted = true;
            const std::lock_guard<std::mutex> lock(m_mutex);
            ++m_answered[link.operation];
        }
        if (link.answerBytesLeft > 0 && (link.answerBytesLeft -= before - link.toClient.size()) == 0)
            m_misbehavedAtMs = nowMs();
    }

    QTemporaryDir m_dir{QDir::temp().filePath(QStringLiteral("lorvanta-proxy-XXXXXX"))};
    QByteArray m_cupsSocket;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::vector<Link> m_links;
    std::map<qint64, qint64> m_resumes;  // cupsd's pid, when it goes on
    mutable std::mutex m_mutex;
    Rule m_rule;
    std::map<int, int> m_requests;
    std::map<int, int> m_answered;
    std::map<int, int> m_passedWhole;
    std::map<int, qint64> m_bodyPassed;
    std::map<int, int> m_closedDuring;
    std::atomic<bool> m_breakAll{false};
    std::atomic<bool> m_refusing{false};
    std::atomic<bool> m_listenerClosed{false};
    std::atomic<int> m_held{0};
    std::atomic<int> m_connections{0};

    std::atomic<qint64> m_misbehavedAtMs{0};
    std::thread m_thread;
};

}  // namespace lorvanta::test
