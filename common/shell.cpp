/*
 * Sends requests to open an address or document, or to start a program, through one replaceable
 * pointer. shell() gives the desktop implementation until a ScopedShell puts another in its place.
 * RecordingShell starts nothing; it notes the request and returns a preset result.
 */
#include "common/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace lorvanta {

namespace {

class DesktopShell : public Shell {
public:
    bool openAddress(const QString& address) override
    {
        const QUrl url(address);
        return url.isValid() && QDesktopServices::openUrl(url);
    }

    bool openDocument(const QString& path) override
    {
        return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return !program.isEmpty() && QProcess::startDetached(program, arguments);
    }
};

// Returns the pointer by reference, so ScopedShell can assign through it.
Shell*& installedShell()
{
    static DesktopShell desktop;
    static Shell* current = &desktop;
    return current;
}

}  // namespace

Shell& shell()
{
    return *installedShell();
}

ScopedShell::ScopedShell(Shell& replacement) : m_previous(installedShell())
{
    installedShell() = &replacement;
}

// Nested scopes must end in reverse order, since each puts back the shell it found.
ScopedShell::~ScopedShell()
{
    installedShell() = m_previous;
}

bool RecordingShell::openAddress(const QString& address)
{
    m_addresses.append(address);
    return m_result;
}

bool RecordingShell::openDocument(const QString& path)
{
    m_documents.append(path);
    return m_result;
}

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments)
{
    m_programs.append({program, arguments});
    return m_result;
}

}  // namespace lorvanta
