#pragma once

// A driverless (IPP Everywhere) printer of the test's own: CUPS's ippeveprinter, describing itself with the
// attributes the test gives and keeping every document it receives, exactly as it arrived.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "testsupport.h"

namespace lorvanta::test {

// An A4 laser as a printer describes itself over IPP: A4, A5, C5, DL and Letter with edges of 4.23 mm
// (6.00 mm at the bottom), custom sizes 76 to 216 mm across and `leastLengthMm` to 356 mm down, taking
// `formats` ("application/pdf", or "image/pwg-raster" for a printer that takes only raster).
inline QByteArray laserAttributes(const QByteArray& formats, int leastLengthMm = 127)
{
    const QByteArray edges = "  MEMBER integer media-bottom-margin 600\n  MEMBER integer media-left-margin 423\n"
                             "  MEMBER integer media-right-margin 423\n  MEMBER integer media-top-margin 423\n";
    QByteArray sizes;
    for (const auto& [width, length] : {std::pair(21000, 29700), std::pair(14800, 21000), std::pair(11000, 22000),
                                        std::pair(16200, 22900), std::pair(21590, 27940)})
        sizes += QByteArray(sizes.isEmpty() ? "" : ",") + "{\n  MEMBER integer x-dimension " + QByteArray::number(width)
               + "\n  MEMBER integer y-dimension " + QByteArray::number(length) + "\n}";
    return "ATTR keyword media-default iso_a4_210x297mm\n"
           "ATTR keyword media-supported iso_a4_210x297mm,iso_a5_148x210mm,iso_dl_110x220mm,iso_c5_162x229mm,"
           "na_letter_8.5x11in,custom_min_76x"
        + QByteArray::number(leastLengthMm) + "mm,custom_max_216x356mm\n"
        + "ATTR collection media-size-supported " + sizes
        + ",{\n  MEMBER rangeOfInteger x-dimension 7600-21600\n  MEMBER rangeOfInteger y-dimension "
        + QByteArray::number(leastLengthMm * 100) + "-35600\n}\n"
        + "ATTR integer media-bottom-margin-supported 600\nATTR integer media-left-margin-supported 423\n"
          "ATTR integer media-right-margin-supported 423\nATTR integer media-top-margin-supported 423\n"
          "ATTR collection media-col-default {\n  MEMBER collection media-size {\n"
          "    MEMBER integer x-dimension 21000\n    MEMBER integer y-dimension 29700\n  }\n"
        + edges
        + "  MEMBER keyword media-source main\n  MEMBER keyword media-type stationery\n}\n"
          "ATTR keyword media-source-supported auto,main,manual\nATTR keyword media-type-supported stationery,envelope\n"
          "ATTR keyword media-col-supported media-bottom-margin,media-left-margin,media-right-margin,media-size,"
          "media-source,media-top-margin,media-type\n"
          "ATTR keyword print-color-mode-supported monochrome\nATTR keyword print-color-mode-default monochrome\n"
          "ATTR keyword sides-supported one-sided\nATTR keyword sides-default one-sided\n"
          "ATTR resolution printer-resolution-supported 300dpi\nATTR resolution printer-resolution-default 300dpi\n"
          "ATTR keyword pwg-raster-document-type-supported black_1,sgray_8\n"
          "ATTR resolution pwg-raster-document-resolution-supported 300dpi\n"
          "ATTR keyword pwg-raster-document-sheet-back normal\n"
          "ATTR keyword print-scaling-supported auto,auto-fit,fill,fit,none\nATTR keyword print-scaling-default auto\n"
          "ATTR enum orientation-requested-supported 3,4,5,6\nATTR enum orientation-requested-default 3\n"
          "ATTR mimeMediaType document-format-supported "
        + formats + ",application/octet-stream\nATTR mimeMediaType document-format-default application/octet-stream\n"
        + "ATTR text printer-make-and-model \"Lorvanta Test Laser\"\n";
}

// The same laser (custom sizes down to 90 mm), but saying that it takes custom sizes only in its media database:
// CUPS offers them, and the printer refuses a job of such a size ("Printer cannot print with supplied options.").
inline QByteArray laserAttributesWithCustomSizesOnlyInItsDatabase(const QByteArray& formats)
{
    QByteArray attributes = laserAttributes(formats, 90);
    attributes.replace(",custom_min_76x90mm,custom_max_216x356mm", "");
    attributes.replace(",{\n  MEMBER rangeOfInteger x-dimension 7600-21600\n  MEMBER rangeOfInteger y-dimension 9000-35600\n}", "");
    QByteArray database;
    for (const char* size : {"21000 29700", "14800 21000", "11000 22000", "16200 22900", "21590 27940", "7600-21600 9000-35600"}) {
        const QList<QByteArray> xy = QByteArray(size).split(' ');
        const QByteArray kind = xy[0].contains('-') ? "rangeOfInteger" : "integer";
        database += QByteArray(database.isEmpty() ? "" : ",") + "{\n  MEMBER collection media-size {\n    MEMBER " + kind
                  + " x-dimension " + xy[0] + "\n    MEMBER " + kind + " y-dimension " + xy[1] + "\n  }\n}";
    }
    return attributes + "ATTR collection media-col-database " + database + "\n";
}

// A port of the loopback address no one listens on now.
inline int freeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

class IppEverywherePrinter {
    static constexpr int StartLimitMs = 10000;

public:
    explicit IppEverywherePrinter(const QByteArray& attributes)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("ippeveprinter"));
        const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty() || bus.isEmpty()) {
            m_missing = QStringLiteral("ippeveprinter (cups-ipp-utils) or dbus-daemon not installed");
            return;
        }
        QDir(m_dir.path()).mkpath(QStringLiteral("spool"));
        QFile conf(m_dir.filePath(QStringLiteral("printer.conf")));
        if (!conf.open(QIODevice::WriteOnly) || conf.write(attributes) != attributes.size()) {
            m_missing = QStringLiteral("the printer's attributes could not be written");
            return;
        }
        conf.close();
        // ippeveprinter will not start without a message bus to announce itself on; a bus of its own will do.
        const QString busSocket = m_dir.filePath(QStringLiteral("bus"));
        endWithTheTest(m_bus);
        endWithTheTest(m_printer);
        m_bus.start(bus, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--address=unix:path=") + busSocket});
        if (!waitUntil([&] { return QFile::exists(busSocket); }, StartLimitMs)) {
            m_missing = QStringLiteral("dbus-daemon did not start");
            return;
        }
        m_port = freeLoopbackPort();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + busSocket);
        m_printer.setProcessEnvironment(environment);
        m_printer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each document is done as soon as it arrived (it is printed by a command that does nothing).
        m_printer.setProgram(program);
        m_printer.setArguments({QStringLiteral("-k"), QStringLiteral("-c"), QStringLiteral("/bin/true"), QStringLiteral("-d"),
                                spool(), QStringLiteral("-a"), conf.fileName(), QStringLiteral("-p"), QString::number(m_port),
                                QStringLiteral("-r"), QStringLiteral("off"), QStringLiteral("-n"), QStringLiteral("localhost"),
                                QStringLiteral("Lorvanta%1").arg(getpid())});
        if (!switchOn())
            m_missing = QStringLiteral("ippeveprinter did not start");
    }

    ~IppEverywherePrinter()
    {
        for (QProcess* process : {&m_printer, &m_bus})
            end(*process);
    }

    // The printer switched off: nothing answers on its port. Switched on again, it is the same printer.
    void switchOff() { end(m_printer); }
    bool switchOn()
    {
        m_printer.start();
        return waitUntil([&] { return listening(); }, StartLimitMs);
    }

    IppEverywherePrinter(const IppEverywherePrinter&) = delete;
    IppEverywherePrinter& operator=(const IppEverywherePrinter&) = delete;

    // Why the printer cannot be used here, "" when it can.
    QString missing() const { return m_missing; }
    QString uri() const { return QStringLiteral("ipp://localhost:%1/ipp/print").arg(m_port); }

    // The last document it received, as it arrived ("" before the first): its files are named after their
    // jobs ("<job>-<name>.pdf"); what the command that prints them gave (".prn") is nothing.
    QString lastDocument() const
    {
        QString last;
        int lastJob = 0;
        for (const QFileInfo& document : received()) {
            const int job = document.fileName().section(u'-', 0, 0).toInt();
            if (job > lastJob) {
                lastJob = job;
                last = document.filePath();
            }
        }
        return last;
    }
    // How many documents it has received.
    int documents() const { return int(received().size()); }

private:
    static void end(QProcess& process)
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }

    QFileInfoList received() const
    {
        QFileInfoList documents = QDir(spool()).entryInfoList(QDir::Files);
        documents.removeIf([](const QFileInfo& file) { return file.suffix() == QLatin1String("prn"); });
        return documents;
    }

    QString spool() const { return m_dir.filePath(QStringLiteral("spool")); }

    bool listening() const
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_port));
        const bool open = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(probe);
        return open;
    }

    QTemporaryDir m_dir{QDir::temp().filePath(QStringLiteral("lorvanta-ipp-XXXXXX"))};
    QProcess m_bus;
    QProcess m_printer;
    int m_port = 0;
    QString m_missing;
};

}  // namespace lorvanta::test
