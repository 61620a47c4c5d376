#pragma once

// A CUPS server that never answers some requests: a socket of its own in front of a private cupsd, passing
// every request on but holding for ever each request for a printer's driver (a GET of a ".ppd"), or, while it
// is told to, every request.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lorvanta::test {

class HoldingServer {
public:
    enum class Holds { DriverRequests, Everything };

    // In front of the cupsd listening on `cupsSocket`.
    explicit HoldingServer(const QString& cupsSocket, Holds holds = Holds::DriverRequests)
        : m_cupsSocket(QFile::encodeName(cupsSocket)), m_holdsEverything(holds == Holds::Everything)
    {
        m_listener = listenOn(QFile::encodeName(socket()));
        if (m_listener >= 0 && ::pipe(m_stop) == 0)
            m_thread = std::thread([this] { serve(); });
    }

    ~HoldingServer()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            [[maybe_unused]] const ssize_t written = ::write(m_stop[1], &stop, 1);
            m_thread.join();
        }
        for (const Connection& connection : m_connections) {
            ::close(connection.client);
            ::close(connection.server);
        }
        for (int fd : {m_listener, m_stop[0], m_stop[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    HoldingServer(const HoldingServer&) = delete;
    HoldingServer& operator=(const HoldingServer&) = delete;

    bool ready() const { return m_thread.joinable(); }
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    // How many requests it holds.
    int held() const { return m_held; }
    // From now on it holds what `holds` says (requests held so far stay held).
    void hold(Holds holds) { m_holdsEverything = holds == Holds::Everything; }

private:
    struct Connection {
        int client;
        int server;
        bool held = false;
    };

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

    // A request for a driver: "GET /printers/<name>.ppd HTTP/1.1" at the start of what the client sent.
    static bool asksForPpd(const QByteArray& sent)
    {
        const QByteArray line = sent.left(sent.indexOf('\n'));
        return line.startsWith("GET ") && line.contains(".ppd ");
    }

    void serve()
    {
        for (;;) {
            std::vector<pollfd> watched = {{m_stop[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
            for (const Connection& connection : m_connections) {
                watched.push_back({connection.client, POLLIN, 0});
                watched.push_back({connection.server, POLLIN, 0});
            }
            if (::poll(watched.data(), watched.size(), -1) < 0)
                return;
            if (watched[0].revents)
                return;
            if (watched[1].revents & POLLIN) {
                const int client = ::accept(m_listener, nullptr, nullptr);
                const int server = connectToCups();
                if (client >= 0 && server >= 0)
                    m_connections.push_back({client, server});
                else {
                    for (int fd : {client, server}) {
                        if (fd >= 0)
                            ::close(fd);
                    }
                }
                continue;  // the list of connections changed
            }
            std::vector<size_t> closed;
            for (size_t i = 0; i < m_connections.size(); ++i) {
                Connection& connection = m_connections[i];
                if (!pass(connection, watched[2 + 2 * i].revents, true) || !pass(connection, watched[3 + 2 * i].revents, false))
                    closed.push_back(i);
            }
            for (auto i = closed.rbegin(); i != closed.rend(); ++i) {
                ::close(m_connections[*i].client);
                ::close(m_connections[*i].server);
                m_connections.erase(m_connections.begin() + std::ptrdiff_t(*i));
            }
        }
    }

    // Passes what one side sent to the other; false when the connection is over.
    bool pass(Connection& connection, short events, bool fromClient)
    {
        if (!(events & (POLLIN | POLLHUP | POLLERR)))
            return true;
        char buffer[65536];
        const ssize_t got = ::read(fromClient ? connection.client : connection.server, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        if (fromClient && !connection.held && (m_holdsEverything || asksForPpd(QByteArray(buffer, int(got))))) {
            connection.held = true;
            ++m_held;
        }
        if (connection.held)
            return true;  // nothing more goes either way: the client waits for an answer that never comes
        const int to = fromClient ? connection.server : connection.client;
        for (ssize_t sent = 0; sent < got;) {
            const ssize_t wrote = ::write(to, buffer + sent, size_t(got - sent));
            if (wrote <= 0)
                return false;
            sent += wrote;
        }
        return true;
    }

    QTemporaryDir m_dir{QDir::temp().filePath(QStringLiteral("lorvanta-hold-XXXXXX"))};
    QByteArray m_cupsSocket;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::vector<Connection> m_connections;
    std::atomic<int> m_held{0};
    std::atomic<bool> m_holdsEverything;
    std::thread m_thread;
};

}  // namespace lorvanta::test
