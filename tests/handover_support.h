#pragma once

// A print handed to a private cupsd through a proxy that can misbehave, and the user at the shown window meanwhile:
// keys, clicks and a close, pressed for real under an X screen and window manager (tests/e2e), else as the window
// system delivers them; what CUPS then holds and what its queue printed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>

#include "common/qtdialogs.h"
#include "common/scripteddialogs.h"
#include "cupsproxy_support.h"
#include "cupswindow_support.h"
#include "privatecups_support.h"

namespace lorvanta::test {

inline QString captureBackendMissing()
{
    return QFile::exists(QStringLiteral("/usr/lib/cups/backend/capture")) ? QString()
                                                                         : QStringLiteral("no capture backend (cups-capture-printer)");
}

// A private cupsd with a queue without a driver that prints each job into `out`, reached through a proxy.
struct ProxiedCaptureQueue {
    PrivateCups cups;
    QTemporaryDir out;
    QString queue;
    std::unique_ptr<CupsProxy> proxy;
    std::unique_ptr<TalkingTo> throughTheProxy;

    explicit ProxiedCaptureQueue(const char* stem, PrivateCups::JobHistory history = PrivateCups::JobHistory::Kept,
                                 int requestTimeoutSeconds = 0)
        : cups(0, history, requestTimeoutSeconds), queue(queueName(stem))
    {
        if (!cups.missing().isEmpty() || !captureBackendMissing().isEmpty() || !cups.addRawCaptureQueue(queue, out.path()))
            return;
        proxy = std::make_unique<CupsProxy>(cups.socket());
        throughTheProxy = std::make_unique<TalkingTo>(proxy->socket());
    }
    // Why it cannot be used here, "" when it can.
    QString missing() const
    {
        if (!cups.missing().isEmpty())
            return cups.missing();
        if (!captureBackendMissing().isEmpty())
            return captureBackendMissing();
        return proxy && proxy->ready() ? QString() : QStringLiteral("no queue, or no proxy in front of cupsd");
    }
};

// What a capture queue printed: its jobs' files.
inline QStringList printed(const QTemporaryDir& out)
{
    return QDir(out.path()).entryList({QStringLiteral("job-*.pdf")}, QDir::Files, QDir::Name);
}

// Every message the window showed, waiting up to `timeoutMs` for there to be `count`.
template <typename Window>
QStringList messagesOnceThere(Window& w, qsizetype count, int timeoutMs = 60000)
{
    [[maybe_unused]] const bool there = QTest::qWaitFor([&] { return w.dialogs.messages().size() >= count; }, timeoutMs);
    return w.messageTexts();
}

// Returns once the program asked CUPS about the jobs it follows once more and took the answer, or follows none any more:
// what it is to tell of what CUPS holds now has been told (a check that nothing more is told looks after it). False
// where neither came within `timeoutMs`.
inline bool watchLookedAgain(const PdfPrinterBackend& backend, int timeoutMs = 60000)
{
    const int before = backend.jobReportsTaken();
    return QTest::qWaitFor([&] { return !backend.followingJobs() || backend.jobReportsTaken() > before; }, timeoutMs);
}

// The jobs CUPS holds of a queue that could still print: waiting (held or not), printing or stopped.
inline QList<PrivateCups::HeldJob> jobsThatCouldPrint(const PrivateCups& cups)
{
    QList<PrivateCups::HeldJob> open;
    for (const PrivateCups::HeldJob& job : cups.everyJob()) {
        if (job.state != QLatin1String("canceled") && job.state != QLatin1String("aborted")
            && job.state != QLatin1String("completed"))
            open.append(job);
    }
    return open;
}

inline QString describe(const QList<PrivateCups::HeldJob>& jobs)
{
    QStringList all;
    for (const PrivateCups::HeldJob& job : jobs)
        all.append(QStringLiteral("%1 %2 [%3] %4 doc").arg(job.id).arg(job.state, job.reasons.join(u','), QString::number(job.documents)));
    return all.join(QStringLiteral("; "));
}

// What CUPS holds of one job ("" where it holds nothing of it).
inline QString heldState(const PrivateCups& cups, int job)
{
    const QList<PrivateCups::HeldJob> jobs = cups.everyJob();
    const auto held = std::find_if(jobs.cbegin(), jobs.cend(), [&](const PrivateCups::HeldJob& j) { return j.id == job; });
    return held == jobs.cend() ? QString() : held->state;
}

// Whether the user's keys, clicks and closes are pressed for real: under an X screen and window manager (tests/e2e),
// with xdotool, the close with the key given in LORVANTA_E2E_CLOSE_KEY.
inline bool pressedForReal() { return !qEnvironmentVariable("LORVANTA_E2E_CLOSE_KEY").isEmpty(); }

inline void xdotool(const QStringList& arguments) { QProcess::execute(QStringLiteral("xdotool"), arguments); }

// A close of the window as its user asks it: for real, the close key pressed; else as the window system delivers it.
inline void askToClose(QWidget* window)
{
    if (pressedForReal())
        xdotool({QStringLiteral("key"), qEnvironmentVariable("LORVANTA_E2E_CLOSE_KEY")});
    else
        window->close();
}

// What a user presses, one after another, in the window that has the focus: for real, sent by one xdotool run as the
// input ends (no step waits for a program to start); else each step given to `window` as the window system gives it,
// as it is added. On the windows' thread.
class UserInput {
public:
    explicit UserInput(QWidget* window) : m_window(window) {}
    ~UserInput()
    {
        if (!m_xdotool.isEmpty())
            xdotool(m_xdotool);
    }
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;

    UserInput& type(const QString& text)
    {
        if (pressedForReal()) {
            // Each character as its key: xdotool's "type" takes every word after it as text.
            m_xdotool << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("30");
            for (const QChar c : text)
                m_xdotool << QString(c);
            return *this;
        }
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, m_window->windowHandle(), Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        return *this;
    }
    UserInput& key(Qt::Key key, const char* xdotoolName)
    {
        if (pressedForReal())
            m_xdotool << QStringLiteral("key") << QLatin1String(xdotoolName);
        else
            QTest::keyClick(m_window->windowHandle(), key);
        return *this;
    }
    // A click in the middle of `widget`.
    UserInput& click(QWidget* widget)
    {
        const QPoint middle = widget->rect().center();
        if (pressedForReal()) {
            const QPoint global = widget->mapToGlobal(middle);
            m_xdotool << QStringLiteral("mousemove") << QString::number(global.x()) << QString::number(global.y())
                      << QStringLiteral("click") << QStringLiteral("1");
            return *this;
        }
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), middle));
        return *this;
    }

private:
    QWidget* m_window;
    QStringList m_xdotool;
};

// Messages answered from a script, and the close question a real message box where the user presses real keys
// (pressedForReal), or where a test asks for one (useRealQuestion), answered with them by answerQuestion() and
// pressInQuestion().
class DialogsWithARealQuestion : public ScriptedDialogs {
public:
    void useRealQuestion() { m_useReal = true; }

    std::shared_ptr<OpenQuestion> ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                                      MsgDefault defaultButton, std::function<void(MsgAnswer)> answered) override
    {
        if (!real())
            return ScriptedDialogs::ask(text, buttons, icon, title, defaultButton, std::move(answered));
        recordQuestion(text, buttons, icon, title, defaultButton);
        m_realOpen = true;
        m_realAnswers.clear();
        m_realAsked = std::make_shared<Shown>();
        m_realAsked->texts = {text};
        m_realAsked->box = m_real.ask(text, buttons, icon, title, defaultButton,
                                      [this, answered = std::move(answered)](MsgAnswer a) {
                                          m_realOpen = false;
                                          m_realAnswers.append(a);
                                          answered(a);
                                      });
        return m_realAsked;
    }
    // Open, and for a real box also the window that has the focus, where the user's keys go.
    bool questionOpenNow() const
    {
        if (!real())
            return questionOpen();
        const QWidget* box = QApplication::activeModalWidget();
        return m_realOpen && box && box->isActiveWindow();
    }
    // Whether the last question asked is still open, whatever has the focus.
    bool questionStillOpen() const { return real() ? m_realOpen : questionOpen(); }
    // How the real box was answered last, where it was.
    std::optional<MsgAnswer> realAnswer() const
    {
        return m_realAnswers.isEmpty() ? std::nullopt : std::optional(m_realAnswers.constLast());
    }
    // Every text the last question showed, the first as it was asked.
    QStringList askedTexts() const
    {
        if (!real())
            return questionTexts();
        return m_realAsked ? m_realAsked->texts : QStringList();
    }

    // The open question answered as its user answers it: for real, Tab to "Igen" and Enter, or Enter on the default
    // "Nem".
    void answerQuestion(MsgAnswer answer)
    {
        if (!pressedForReal()) {
            if (!m_realOpen) {
                answerOpenQuestion(answer);
                return;
            }
            pressInQuestion(answer == MsgAnswer::Yes ? Qt::Key_I : Qt::Key_N, Qt::AltModifier, "");
            return;
        }
        if (answer == MsgAnswer::Yes)
            xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Return")});
        else
            xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
    // A key pressed in the open real box: for real, with xdotool by its name; else as the window system gives it.
    void pressInQuestion(Qt::Key key, Qt::KeyboardModifiers modifiers, const char* xdotoolName)
    {
        if (pressedForReal()) {
            xdotool({QStringLiteral("key"), QLatin1String(xdotoolName)});
            return;
        }
        if (QWidget* box = QApplication::activeModalWidget())
            QTest::keyClick(box->windowHandle(), key, modifiers);
    }

private:
    bool real() const { return m_useReal || pressedForReal(); }

    // The real box, its texts recorded.
    struct Shown : OpenQuestion {
        std::shared_ptr<OpenQuestion> box;
        QStringList texts;
        void setText(const QString& text) override
        {
            if (texts.constLast() != text)
                texts.append(text);
            box->setText(text);
        }
    };
    QtDialogs m_real;
    bool m_useReal = false;
    bool m_realOpen = false;
    QList<MsgAnswer> m_realAnswers;
    std::shared_ptr<Shown> m_realAsked;
};

}  // namespace lorvanta::test
