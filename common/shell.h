#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace lorvanta {

// The desktop's handlers and program starts. Programs get an argument list, never a shell command
// line. The real shell is used unless a test puts its own in place (ScopedShell).
class Shell {
public:
    virtual ~Shell() = default;

    // A web or mail address (or a local document's file URL) handed to the desktop's handler; true
    // when the handler started.
    virtual bool openAddress(const QString& address) = 0;
    // A local document opened with the desktop's handler for its type.
    virtual bool openDocument(const QString& path) = 0;
    // Starts a program detached; true when the process started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

// The shell in use.
Shell& shell();

// Puts another shell in place for its lifetime (tests).
class ScopedShell {
public:
    explicit ScopedShell(Shell& replacement);
    ~ScopedShell();
    ScopedShell(const ScopedShell&) = delete;
    ScopedShell& operator=(const ScopedShell&) = delete;

private:
    Shell* m_previous;
};

// A shell for tests: records every request and answers with the result it was given.
class RecordingShell : public Shell {
public:
    struct ProgramStart {
        QString program;
        QStringList arguments;
    };

    void setResult(bool started) { m_result = started; }

    const QStringList& openedAddresses() const { return m_addresses; }
    const QStringList& openedDocuments() const { return m_documents; }
    const QVector<ProgramStart>& startedPrograms() const { return m_programs; }

    bool openAddress(const QString& address) override;
    bool openDocument(const QString& path) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;

private:
    bool m_result = true;
    QStringList m_addresses;
    QStringList m_documents;
    QVector<ProgramStart> m_programs;
};

}  // namespace lorvanta
