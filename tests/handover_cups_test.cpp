// A print's hand-over as its user lives it, on the shown window: the close question and the word it keeps, what is
// typed and clicked during a print's wait, the watched folder's import meanwhile, and a document that goes on leaving
// after the wait. On a private cupsd behind a proxy that passes the document on slowly, or buffers it as a relay
// does; what CUPS then holds is read back with ipptool, what printed from its capture queue.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <cups/cups.h>

#include "common/cp1250.h"
#include "common/listview.h"
#include "common/duringprint.h"
#include "common/printer/cupsconnection.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "handover_support.h"
#include "pdf_support.h"

using namespace lorvanta;
using namespace lorvanta::test;
using namespace std::chrono_literals;

namespace {

using Window = CupsWindowWith<DialogsWithARealQuestion>;

// A batch of slips a few times larger than the sockets between the program and cupsd hold.
constexpr int Payers = 200;

// Runs `look` on the windows' thread every `every` while it lives, between the moments of a print's wait too (as the
// window's own events are handled then).
class LookingEvery {
public:
    LookingEvery(QObject* context, std::chrono::milliseconds every, std::function<void()> look)
        : m_thread([this, context, every, look = std::move(look)] {
              while (*m_looking) {
                  std::this_thread::sleep_for(every);
                  QMetaObject::invokeMethod(
                      context, [looking = m_looking, look] {
                          if (*looking)
                              look();
                      },
                      Qt::QueuedConnection);
              }
          })
    {
    }
    ~LookingEvery() { stop(); }
    LookingEvery(const LookingEvery&) = delete;
    LookingEvery& operator=(const LookingEvery&) = delete;
    void stop()
    {
        *m_looking = false;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::shared_ptr<std::atomic<bool>> m_looking = std::make_shared<std::atomic<bool>>(true);
    std::thread m_thread;
};

// The hand-over's progress the window shows, in thousandths (-1 while none is shown).
int shownProgress(const FrmLorvanta& window)
{
    const auto* frame = window.findChild<QFrame*>(QStringLiteral("HandOverFrame"));
    if (!frame || !frame->isVisible())
        return -1;
    return frame->findChild<QProgressBar*>(QStringLiteral("HandOverProgress"))->value();
}

QString leavingSentence(const QString& queue)
{
    return QStringLiteral("A(z) „%1” nyomtatóra küldött nyomtatás még úton van a nyomtatási szolgáltatáshoz (CUPS): ")
        .arg(queue);
}

const QString Withdraws = QStringLiteral("Ha most bezárja a programot, a nyomtatás elmarad: a program visszavonja. "
                                         "A küldés szünetel, amíg nem válaszol. Bezárja most a programot?");

// What the close question says had left the program of the first print it names, in kB ("… 80 kB ment el eddig").
qint64 leftKilobytes(const QString& asked)
{
    const QRegularExpressionMatch left = QRegularExpression(QStringLiteral("(\\d+) kB ment el eddig")).match(asked);
    return left.hasMatch() ? left.captured(1).toLongLong() : -1;
}

void showAndActivate(Window& w)
{
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
}

}  // namespace

// The close question keeps its word. A batch of 200 slips leaving at 16 KB/s, the window closed as the user closes it
// while the document leaves: the question says that closing withdraws the print. Answered "Igen" at once near the end,
// the link broken as the program ends, no job is left waiting for its document: nothing prints, and nothing else is
// told, as the cancel was confirmed. Answered "Igen" as cupsd goes out of reach, the user reads, before the window
// goes, that the cancel could not be confirmed; cupsd back as the program ends, the job is cancelled then.
TEST(HandOverCups, TheCloseQuestionKeepsItsWord)
{
    const Watchdog bound(std::chrono::seconds(300), "the close question's word");
    const struct {
        const char* what;
        int closedAtPermille;
        bool linkBrokenAsItEnds;
        bool outOfReachAsAnswered;
    } cases[] = {
        {"answered Igen at once near the end, the link broken as the program ends", 900, true, false},
        {"answered Igen as cupsd goes out of reach", 500, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProxiedCaptureQueue capture("Szavatartas");
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        // The queue holds what it takes: what the program withdraws is seen cancelled, never printed before.
        ASSERT_TRUE(cups.holdEveryJob(queue, true));
        auto w = std::make_unique<Window>(queue, Payers);
        showAndActivate(*w);
        FrmLorvanta* window = w->window.get();
        w->dialogs.holdNextQuestion();
        bool closeAsked = false;
        bool answered = false;
        LookingEvery looking(window, 100ms, [&] {
            const int progress = shownProgress(*window);
            if (!closeAsked && progress >= c.closedAtPermille && progress < 1000) {
                closeAsked = true;
                askToClose(window);
            } else if (closeAsked && !answered && w->dialogs.questionOpenNow()) {
                answered = true;
                if (c.outOfReachAsAnswered)
                    proxy.refuseConnections();
                w->dialogs.answerQuestion(MsgAnswer::Yes);
            }
        });
        // What the user reads is read while the window is there.
        bool toldWhileShown = true;
        w->dialogs.setOnMessage([&](const MessageCall&) { toldWhileShown = toldWhileShown && window->isVisible(); });
        proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 16000, 4096);
        w->dialogs.queuePrinterOk(queue);
        w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
        proxy.passEverything();
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0);
        // The window closes once the print returned, its job withdrawn first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
        looking.stop();
        EXPECT_TRUE(answered);
        EXPECT_TRUE(toldWhileShown);
        const QStringList told = w->messageTexts();
        const QStringList asked = w->dialogs.askedTexts();
        if (c.linkBrokenAsItEnds)
            proxy.breakEveryConnection();
        if (c.outOfReachAsAnswered)
            proxy.acceptConnections();
        w.reset();

        // Asked once, saying that closing withdraws it; else told only a cancel not confirmed.
        QStringList expectedAfterTheQuestion;
        if (c.outOfReachAsAnswered)
            expectedAfterTheQuestion.append(
                printfailure::jobNotWithdrawnNotice(queue, job, printfailure::NotWithdrawn::Unconfirmed));
        ASSERT_EQ(told.mid(1), expectedAfterTheQuestion) << told.join(u'|').toStdString();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.constFirst().startsWith(leavingSentence(queue)) && asked.constFirst().endsWith(Withdraws))
            << asked.constFirst().toStdString();
        EXPECT_EQ(heldState(cups, job), QStringLiteral("canceled")) << describe(cups.everyJob()).toStdString();
        EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty()) << describe(cups.everyJob()).toStdString();
        EXPECT_GE(proxy.requests(IPP_OP_CANCEL_JOB), 1);
        EXPECT_TRUE(printed(capture.out).isEmpty());
    }
}

// The close question stops the print while it is open. A batch of 200 slips leaving at 16 KB/s for a queue that
// prints at once, the window closed at 99 % and the question left open 15 s: nothing more of it reaches cupsd than had
// left the program when it was asked, and the question says the sending waits for the answer. "Igen": nothing prints,
// the job is cancelled in CUPS; "Nem": the sending goes on, and the batch prints once, whole.
TEST(HandOverCups, TheCloseQuestionPausesThePrintWhileItIsOpen)
{
    const Watchdog bound(std::chrono::seconds(300), "a print paused by its close question");
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Igen" : "Nem");
        ProxiedCaptureQueue capture("Szunet");
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        auto w = std::make_unique<Window>(queue, Payers);
        showAndActivate(*w);
        FrmLorvanta* window = w->window.get();
        w->dialogs.holdNextQuestion();
        bool closeAsked = false;
        QElapsedTimer open;
        qint64 passedWhileOpen = -1;
        bool printedWhileOpen = false;
        LookingEvery looking(window, 20ms, [&] {
            const int progress = shownProgress(*window);
            if (!closeAsked && progress >= 990 && progress < 1000) {
                closeAsked = true;
                askToClose(window);
            }
            if (closeAsked && !open.isValid() && w->dialogs.questionOpenNow()) {
                open.start();
            } else if (open.isValid() && passedWhileOpen < 0 && open.elapsed() >= 15000) {
                passedWhileOpen = proxy.bodyPassed(IPP_OP_SEND_DOCUMENT);
                printedWhileOpen = !printed(capture.out).isEmpty() || proxy.passedWhole(IPP_OP_SEND_DOCUMENT) > 0;
                w->dialogs.answerQuestion(answer);
            }
        });
        proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 16000, 4096);
        w->dialogs.queuePrinterOk(queue);
        w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
        proxy.passEverything();
        looking.stop();
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0);
        ASSERT_GE(passedWhileOpen, 0) << "never asked, or never answered";
        const QStringList asked = w->dialogs.askedTexts();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.constFirst().startsWith(leavingSentence(queue)) && asked.constFirst().endsWith(Withdraws))
            << asked.constFirst().toStdString();
        // What had left the program when it paused, as the question says it (in whole kB, rounded up), and the
        // request's own head: no more reached cupsd while it was open.
        const qint64 leftWhenPaused = leftKilobytes(asked.constLast()) * 1024;
        EXPECT_LE(passedWhileOpen, leftWhenPaused + 1024) << passedWhileOpen << " of " << leftWhenPaused;
        EXPECT_LT(leftWhenPaused, leftKilobytes(asked.constFirst()) * 1024 + 2048);
        EXPECT_FALSE(printedWhileOpen);
        if (answer == MsgAnswer::Yes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
            const QStringList told = w->messageTexts();
            w.reset();
            EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
            EXPECT_EQ(heldState(cups, job), QStringLiteral("canceled")) << describe(cups.everyJob()).toStdString();
            EXPECT_TRUE(printed(capture.out).isEmpty());
        } else {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
            const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000));
            EXPECT_EQ(pdfInfo(file).pages, Payers);
            EXPECT_EQ(printed(capture.out).size(), 1);
            EXPECT_EQ(w->messageTexts().size(), 1) << w->messageTexts().join(u'|').toStdString();
        }
    }
}

// The close question is Qt's own message box, and it answers its own keys at once, as its buttons: "i" and Alt+I as
// "Igen", "n" and Alt+N as "Nem" (their letters underlined), Escape and Enter (on the default) as "Nem". Asked while a
// batch of 200 slips is handed over (the print waits for it), and while a batch goes on leaving after the wait: each
// "Nem" lets the print go on, and the window is closed again and asked again, the next key pressed; "Igen" withdraws
// the print and closes the window. A key that does not answer within 5 s fails, and the box is then answered by its
// button.
TEST(HandOverCups, TheCloseQuestionAnswersItsOwnKeysAtOnce)
{
    const Watchdog bound(std::chrono::seconds(360), "the close question's keys");
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        MsgAnswer answer;
    };
    const Key n{"n", Qt::Key_N, Qt::NoModifier, MsgAnswer::No};
    const Key altN{"alt+n", Qt::Key_N, Qt::AltModifier, MsgAnswer::No};
    const Key i{"i", Qt::Key_I, Qt::NoModifier, MsgAnswer::Yes};
    const Key altI{"alt+i", Qt::Key_I, Qt::AltModifier, MsgAnswer::Yes};
    const Key escape{"Escape", Qt::Key_Escape, Qt::NoModifier, MsgAnswer::No};
    const Key enter{"Return", Qt::Key_Return, Qt::NoModifier, MsgAnswer::No};
    const struct {
        const char* what;
        bool afterTheWait;
        QList<Key> keys;
    } cases[] = {
        {"during the wait: n, Escape, Alt+N, i", false, {n, escape, altN, i}},
        {"during the wait: Alt+I", false, {altI}},
        {"after the wait: Alt+N, Enter, n, Alt+I", true, {altN, enter, n, altI}},
        {"after the wait: i", true, {i}},
    };
    constexpr qint64 AtOnceMs = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProxiedCaptureQueue capture("Billentyu");
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        ASSERT_TRUE(cups.holdEveryJob(queue, true));
        auto w = std::make_unique<Window>(queue, Payers);
        w->dialogs.useRealQuestion();
        showAndActivate(*w);
        FrmLorvanta* window = w->window.get();
        // One key at a time: the window closed, the key pressed once the box is there, its answer awaited.
        qsizetype next = 0;
        bool pressed = false;
        QElapsedTimer since;
        QList<qint64> tookMs;
        QList<std::optional<MsgAnswer>> answers;
        const auto step = [&] {
            if (next >= c.keys.size())
                return;
            const Key& key = c.keys.at(next);
            if (!pressed && !since.isValid()) {
                askToClose(window);
                since.start();
            } else if (!pressed && w->dialogs.questionOpenNow()) {
                pressed = true;
                since.start();
                w->dialogs.pressInQuestion(key.key, key.modifiers, key.name);
            } else if (pressed && (!w->dialogs.questionOpenNow() || since.elapsed() > AtOnceMs)) {
                if (w->dialogs.questionOpenNow()) {  // not answered: its button, so that the test goes on
                    tookMs.append(-1);
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        box->button(key.answer == MsgAnswer::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
                } else {
                    tookMs.append(since.elapsed());
                }
                answers.append(w->dialogs.realAnswer());
                pressed = false;
                since.invalidate();
                ++next;
            }
        };
        int job = 0;
        if (!c.afterTheWait) {
            LookingEvery looking(window, 50ms, [&] {
                if (shownProgress(*window) >= 0)
                    step();
            });
            proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 16000, 4096);
            w->dialogs.queuePrinterOk(queue);
            w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
            proxy.passEverything();
            looking.stop();
            if (pressed)  // "Igen" ended the print's wait before the look after it
                step();
            job = w->backend->lastJobId();
        } else {
            proxy.relayRequestsAt(IPP_OP_SEND_DOCUMENT, 4000);
            w->dialogs.queuePrinterOk(queue);
            w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
            job = w->backend->lastJobId();
            ASSERT_EQ(w->messageTexts(), QStringList{printfailure::jobStillLeavingNotice(queue, job, cups::AnswerLimit)});
            EXPECT_TRUE(QTest::qWaitFor([&] {
                step();
                return next >= c.keys.size();
            }, 60000));
        }
        ASSERT_GT(job, 0);
        ASSERT_EQ(tookMs.size(), c.keys.size()) << "answered " << tookMs.size() << ": "
                                                << w->messageTexts().join(u'|').toStdString();
        for (qsizetype k = 0; k < c.keys.size(); ++k) {
            SCOPED_TRACE(c.keys.at(k).name);
            EXPECT_GE(tookMs.at(k), 0) << "not answered within " << AtOnceMs << " ms";
            EXPECT_EQ(answers.at(k), std::optional(c.keys.at(k).answer));
        }
        // The last key withdrew the print: the window closed, the job cancelled in CUPS.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
        w.reset();
        EXPECT_EQ(heldState(cups, job), QStringLiteral("canceled")) << describe(cups.everyJob()).toStdString();
    }
}

// A print paused by its close question whose connection CUPS meanwhile let go of: cupsd dropped it after its
// `Timeout` of 20 s, or cupsd was killed and came back without the job. Its document can no longer come whole. "Nem",
// during the print's wait: the print fails, told as not made (to be printed again); after the wait, as the document
// goes on leaving: the user is told that it was not made. "Igen": withdrawn as the question said, nothing more told.
// Nothing prints, and no job is left that could print; never "whether it printed cannot be told".
TEST(HandOverCups, APausedPrintCupsLetGoOfIsToldAsNotMade)
{
    const Watchdog bound(std::chrono::seconds(540), "a paused print that CUPS let go of");
    enum class Lost { ByTimeout, ByKill };
    const struct {
        const char* what;
        Lost lost;
        bool afterTheWait;
        MsgAnswer answer;
    } cases[] = {
        {"open past cupsd's Timeout during the wait, Nem", Lost::ByTimeout, false, MsgAnswer::No},
        {"cupsd killed under the question during the wait, Nem", Lost::ByKill, false, MsgAnswer::No},
        {"cupsd killed under the question during the wait, Igen", Lost::ByKill, false, MsgAnswer::Yes},
        {"open past cupsd's Timeout after the wait, Nem", Lost::ByTimeout, true, MsgAnswer::No},
        {"cupsd killed under the question after the wait, Nem", Lost::ByKill, true, MsgAnswer::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int TimeoutSeconds = 20;
        constexpr int LostWithinMs = 120000;
        ProxiedCaptureQueue capture("Elengedett", PrivateCups::JobHistory::Kept,
                                    c.lost == Lost::ByTimeout ? TimeoutSeconds : 0);
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        auto w = std::make_unique<Window>(queue, Payers);
        showAndActivate(*w);
        FrmLorvanta* window = w->window.get();
        w->dialogs.holdNextQuestion();
        // Lost while the question is open: the answer is given once cupsd let go of the connection (and, killed, is
        // back).
        QElapsedTimer open;
        const auto loseIt = [&] {
            if (c.lost == Lost::ByKill)
                cups.killLosingJobs();
        };
        const auto lostNow = [&] {
            return proxy.closedByCupsDuring(IPP_OP_SEND_DOCUMENT) > 0 && (c.lost == Lost::ByTimeout || cups.running());
        };
        int job = 0;
        if (!c.afterTheWait) {
            bool answered = false;
            LookingEvery looking(window, 100ms, [&] {
                const int progress = shownProgress(*window);
                if (!open.isValid() && progress >= 300 && progress < 1000) {
                    askToClose(window);
                    if (w->dialogs.questionOpenNow()) {
                        open.start();
                        loseIt();
                    }
                } else if (open.isValid() && !answered && (lostNow() || open.elapsed() > LostWithinMs)) {
                    answered = true;
                    EXPECT_TRUE(lostNow()) << "cupsd kept the paused print past " << LostWithinMs << " ms";
                    w->dialogs.answerQuestion(c.answer);
                }
            });
            proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 16000, 4096);
            w->dialogs.queuePrinterOk(queue);
            w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
            proxy.passEverything();
            looking.stop();
            ASSERT_TRUE(answered);
        } else {
            proxy.relayRequestsAt(IPP_OP_SEND_DOCUMENT, 4000);
            w->dialogs.queuePrinterOk(queue);
            w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
            job = w->backend->lastJobId();
            ASSERT_EQ(w->messageTexts(), QStringList{printfailure::jobStillLeavingNotice(queue, job, cups::AnswerLimit)});
            askToClose(window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogs.questionOpenNow(); }, 5000));
            open.start();
            loseIt();
            ASSERT_TRUE(QTest::qWaitFor(lostNow, LostWithinMs));
            w->dialogs.answerQuestion(c.answer);
        }
        const QStringList asked = w->dialogs.askedTexts();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.constFirst().endsWith(Withdraws)) << asked.constFirst().toStdString();
        if (c.answer == MsgAnswer::Yes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
            const QStringList told = w->messageTexts();
            w.reset();
            EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        } else {
            // Told once that it was not made, and nothing else.
            const qsizetype before = c.afterTheWait ? 2 : 1;
            const QStringList told = messagesOnceThere(*w, before + 1, 60000);
            ASSERT_EQ(told.size(), before + 1) << told.join(u'|').toStdString() << "\n"
                                               << describe(cups.everyJob()).toStdString() << "\n"
                                               << cups.errorLog().toStdString();
            const QString notMade = told.constLast();
            EXPECT_TRUE(notMade.contains(QStringLiteral("nem készült el"))
                        || notMade.contains(QStringLiteral("ezért a nyomtatás elmaradt")))
                << notMade.toStdString();
            EXPECT_FALSE(notMade.contains(QStringLiteral("nem tud"))) << notMade.toStdString();
            EXPECT_TRUE(window->isVisible());
            w.reset();
        }
        EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty()) << describe(cups.everyJob()).toStdString();
        EXPECT_TRUE(printed(capture.out).isEmpty());
    }
}

// A print that goes through within a moment shows nothing of its hand-over. While a print waits for CUPS (its answer
// held 3 s), the user types into the name box ("ss", Backspace, "s"), presses Enter and clicks the print button.
// What was typed reaches the box after the wait, in order; Enter and the click start nothing (one print more, one job
// more). After the wait the window takes what is typed at once.
TEST(HandOverCups, WhatIsTypedDuringAPrintsWaitArrivesAfterItAndNothingStartsTwice)
{
    const Watchdog bound(std::chrono::seconds(120), "typing during a print's wait");
    ProxiedCaptureQueue capture("Gepeles");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    Window w(queue);
    showAndActivate(w);
    FrmLorvanta* window = w.window.get();
    QLineEdit* name = window->textBox(QStringLiteral("txNev"));
    window->setText(QStringLiteral("txNev"), QStringLiteral("Ki"));
    name->setFocus();
    name->end(false);
    QPushButton* print = window->button(QStringLiteral("cmdPrint"));
    proxy.holdAnswer(IPP_OP_SEND_DOCUMENT, 250ms);
    QElapsedTimer took;
    took.start();
    w.dialogs.queuePrinterOk(queue);
    w.printSingleSlip();
    // A user does not see a print of less than half a second as a wait.
    if (took.elapsed() < 400) {
        EXPECT_EQ(window->findChild<QFrame*>(QStringLiteral("HandOverFrame")), nullptr) << took.elapsed() << " ms";
    }
    ASSERT_EQ(cups.everyJob().size(), 1);
    name->setFocus();

    const int wholeBefore = proxy.passedWhole(IPP_OP_SEND_DOCUMENT);
    bool pressed = false;
    QString whileWaiting;
    LookingEvery looking(window, 50ms, [&] {
        if (!pressed && proxy.passedWhole(IPP_OP_SEND_DOCUMENT) > wholeBefore) {  // it waits for CUPS's answer now
            pressed = true;
            UserInput(window)
                .type(QStringLiteral("ss"))
                .key(Qt::Key_Backspace, "BackSpace")
                .type(QStringLiteral("s"))
                .key(Qt::Key_Return, "Return")
                .click(print);
        } else if (pressed && duringprint::holding()) {
            whileWaiting = name->text();
        }
    });
    proxy.holdAnswer(IPP_OP_SEND_DOCUMENT, 3s);
    w.dialogs.queuePrinterOk(queue);
    w.printSingleSlip();
    proxy.passEverything();
    ASSERT_TRUE(pressed);
    looking.stop();
    EXPECT_EQ(whileWaiting, QStringLiteral("Ki"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->text() == QStringLiteral("Kiss"); }, 5000)) << name->text().toStdString();
    EXPECT_EQ(w.dialogs.printerDialogCount(), 2);
    EXPECT_EQ(cups.everyJob().size(), 2) << describe(cups.everyJob()).toStdString();
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();

    UserInput(window).type(QStringLiteral("a"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return name->text() == QStringLiteral("Kissa"); }, 5000)) << name->text().toStdString();
}

// The watched folder's import, its auto-print on, while a print is handed over: a CSV file put in the watched folder
// during a batch's wait, during its close question, or during a close question asked after the wait over a batch still
// leaving; replacing the payers or appending to them. For three of the import's ticks nothing is imported:
// nevek1.dat and the batch's selection stay as they were, nothing is told and no second print starts. Once the print
// returned, or the question was answered ("Nem"), the file is imported once and auto-printed once (every payer listed
// then); the batch prints once, whole.
TEST(HandOverCups, TheWatchedFoldersImportWaitsWhileAPrintIsHandedOver)
{
    const Watchdog bound(std::chrono::seconds(480), "the import during a print");
    enum class During { TheWait, ItsQuestion, AQuestionAfterTheWait };
    const struct {
        const char* what;
        During during;
        bool replace;
    } cases[] = {
        {"during the wait, replacing", During::TheWait, true},
        {"during its question, appending", During::ItsQuestion, false},
        {"during a question after the wait, replacing", During::AQuestionAfterTheWait, true},
        {"during a question after the wait, appending", During::AQuestionAfterTheWait, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProxiedCaptureQueue capture("Behozatal");
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        constexpr int Slips = 100;
        auto w = std::make_unique<Window>(queue, Slips);
        showAndActivate(*w);
        FrmLorvanta* window = w->window.get();
        QTemporaryDir watched;
        Beallitas settings = readSettings<Beallitas>();
        settings.AutBeolvas = 1;
        settings.AutFelulir = c.replace ? FlagYes : FlagNo;
        settings.AutMappa = watched.path();
        settings.AutoPrint = 1;
        writeSettings(settings);
        const QString payersFile = programFile(QString::fromLatin1(NevekRekord::FileName));
        const QByteArray payersBefore = fileBytes(payersFile);
        const ListView& list = *window->listView(QStringLiteral("ListView1"));
        ASSERT_EQ(list.selectedCount(), Slips);
        const qsizetype toldBefore = c.during == During::AQuestionAfterTheWait ? 2 : c.during == During::ItsQuestion;

        // The file put there, then three of the import's ticks (it takes a file whose size stayed the same for a whole
        // tick): nothing of it yet.
        int ticks = 0;
        QObject::connect(window->timer(), &QTimer::timeout, window, [&] { ++ticks; });
        constexpr int TicksToTakeAFile = 3;
        int ticksBeforeTheFile = -1;
        const auto ticksSinceTheFile = [&] { return ticksBeforeTheFile < 0 ? -1 : ticks - ticksBeforeTheFile; };
        bool looked = false;
        const auto putTheFile = [&] {
            writeFile(QDir(watched.path()).filePath(QStringLiteral("uj.csv")),
                      cp1250::encode(QStringLiteral("Új Befizető;;;Győr;9021;Fő u. 1.;750\r\n")));
            ticksBeforeTheFile = ticks;
        };
        const auto nothingYet = [&] {
            looked = true;
            EXPECT_EQ(fileBytes(payersFile), payersBefore);
            EXPECT_EQ(list.selectedCount(), Slips);
            EXPECT_EQ(w->dialogs.messages().size(), toldBefore) << w->messageTexts().join(u'|').toStdString();
            EXPECT_EQ(w->dialogs.printerDialogCount(), 0);  // the batch's own print asks none; the auto-print's does
        };
        w->dialogs.holdNextQuestion();
        w->dialogs.queuePrinterOk(queue);  // the auto-print's
        if (c.during != During::AQuestionAfterTheWait) {
            bool closeAsked = false;
            bool answered = false;
            LookingEvery looking(window, 100ms, [&] {
                if (answered || shownProgress(*window) < 0)
                    return;
                if (c.during == During::ItsQuestion && !closeAsked) {
                    closeAsked = true;
                    askToClose(window);
                } else if (ticksBeforeTheFile < 0 && (c.during == During::TheWait || w->dialogs.questionOpenNow())) {
                    putTheFile();
                } else if (ticksSinceTheFile() >= TicksToTakeAFile) {
                    answered = true;
                    nothingYet();
                    if (c.during == During::ItsQuestion)
                        w->dialogs.answerQuestion(MsgAnswer::No);
                }
            });
            proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, c.during == During::TheWait ? 4000 : 16000, 4096);
            w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
            proxy.passEverything();
            looking.stop();
        } else {
            proxy.relayRequestsAt(IPP_OP_SEND_DOCUMENT, 4000);
            w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
            proxy.passEverything();  // the relay stays for the request under way
            ASSERT_EQ(w->dialogs.messages().size(), 1) << w->messageTexts().join(u'|').toStdString();
            askToClose(window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogs.questionOpenNow(); }, 5000));
            putTheFile();
            ASSERT_TRUE(QTest::qWaitFor([&] { return ticksSinceTheFile() >= TicksToTakeAFile; }, 60000));
            nothingYet();
            w->dialogs.answerQuestion(MsgAnswer::No);
        }
        ASSERT_TRUE(looked) << "the print ended before three ticks";
        EXPECT_TRUE(window->isVisible());
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0);

        // Imported once, and the auto-print (of every payer listed then) once: a second job.
        const int payersAfter = c.replace ? 1 : Slips + 1;
        EXPECT_TRUE(QTest::qWaitFor([&] { return fileBytes(payersFile).size() == payersAfter * NevekRekord::Length; },
                                    30000));
        EXPECT_EQ(readRecord<NevekRekord>(QString::fromLatin1(NevekRekord::FileName), payersAfter).Nev.trimmed(),
                  QStringLiteral("Új Befizető"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->backend->lastJobId() > job; }, 30000));
        const int slip = w->backend->lastJobId();
        EXPECT_EQ(w->dialogs.printerDialogCount(), 1);
        for (const int printedJob : {job, slip})
            EXPECT_EQ(cups.waitUntilDone(printedJob, 120000), QStringLiteral("completed")) << cups.errorLog().toStdString();
        const QString batch = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
        ASSERT_TRUE(QTest::qWaitFor([&] { return printed(capture.out).size() == 2; }, 10000))
            << printed(capture.out).join(u' ').toStdString();
        EXPECT_EQ(pdfInfo(batch).pages, Slips);
        EXPECT_EQ(pdfInfo(capture.out.filePath(QStringLiteral("job-%1.pdf").arg(slip))).pages, payersAfter);
        // The file is gone from the watched folder: nothing is left to import again.
        EXPECT_TRUE(QDir(watched.path()).isEmpty());
        EXPECT_EQ(cups.everyJob().size(), 2);
    }
}

// What the job watch learns of an earlier print while another is handed over is told once that print returned. A
// slip whose answer the network holds 7 s is told that it may still print; a batch of 100 slips then leaves at
// 4 KB/s while the slip prints. The watch hears from CUPS that the slip printed during the batch's wait: nothing is
// told until the batch returned; then that the slip printed, once.
TEST(HandOverCups, NoticesAboutOtherPrintsWaitWhileAPrintIsHandedOver)
{
    const Watchdog bound(std::chrono::seconds(240), "a notice during a print");
    ProxiedCaptureQueue capture("Ertesites");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    constexpr int Slips = 100;
    Window w(queue, Slips);
    showAndActivate(w);
    FrmLorvanta* window = w.window.get();
    proxy.holdAnswer(IPP_OP_SEND_DOCUMENT, 7s);
    w.dialogs.queuePrinterOk(queue);
    w.printSingleSlip();
    const int slip = w.backend->lastJobId();
    ASSERT_EQ(w.messageTexts(), QStringList{printfailure::jobMayStillPrintNotice(queue, slip, cups::AnswerLimit)});

    // CUPS printed the slip (looked at without running the window's events, so that the watch has not asked yet), and
    // answered the watch's next ask while the batch waited.
    ASSERT_EQ(cups.waitUntilDone(slip), QStringLiteral("completed"));
    const int askedBefore = proxy.answered(IPP_OP_GET_JOB_ATTRIBUTES);
    QElapsedTimer sinceHeard;
    LookingEvery looking(window, 100ms, [&] {
        if (!sinceHeard.isValid() && proxy.answered(IPP_OP_GET_JOB_ATTRIBUTES) > askedBefore)
            sinceHeard.start();
    });
    proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 4000, 4096);
    w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
    proxy.passEverything();
    // As the batch returned, before the window's events run again: nothing told, seconds after the watch heard.
    const QStringList toldAsItReturned = w.messageTexts();
    looking.stop();
    ASSERT_TRUE(sinceHeard.isValid()) << "the batch returned before CUPS answered the watch that the slip printed";
    ASSERT_GE(sinceHeard.elapsed(), 2000) << "the batch returned too soon after the watch heard";
    EXPECT_EQ(toldAsItReturned.size(), 1) << toldAsItReturned.join(u'|').toStdString();
    const QStringList told = messagesOnceThere(w, 2, 30000);
    EXPECT_EQ(told.mid(1), QStringList{printfailure::jobPrintedNotice(queue, slip)});
    EXPECT_EQ(cups.waitUntilDone(w.backend->lastJobId()), QStringLiteral("completed"));
}

// A batch of 100 slips behind a relay that takes what the program's socket holds in gulps and passes it on at 4 KB/s:
// the socket stands still past the limit, and the user's wait ends with the print told as still on its way. It stays
// in sight while it goes on leaving, and a close meanwhile asks first. "Nem": the window stays, and the batch prints
// once, whole. "Igen": it is withdrawn, cancelled in CUPS, and never prints.
TEST(HandOverCups, ADocumentStillLeavingAfterTheWaitStaysInSightAndACloseAsksFirst)
{
    const Watchdog bound(std::chrono::seconds(360), "a document leaving after the wait");
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "closed" : "kept");
        ProxiedCaptureQueue capture("Tovabbmegy");
        REQUIRE_HERE(capture.missing().toStdString());
        PrivateCups& cups = capture.cups;
        CupsProxy& proxy = *capture.proxy;
        const QString& queue = capture.queue;
        constexpr int Slips = 100;
        auto w = std::make_unique<Window>(queue, Slips);
        showAndActivate(*w);
        FrmLorvanta* window = w->window.get();
        proxy.relayRequestsAt(IPP_OP_SEND_DOCUMENT, 4000);
        w->dialogs.queuePrinterOk(queue);
        w->click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
        const int job = w->backend->lastJobId();
        ASSERT_GT(job, 0) << w->messageTexts().join(u'|').toStdString();
        ASSERT_EQ(w->messageTexts(), QStringList{printfailure::jobStillLeavingNotice(queue, job, cups::AnswerLimit)});

        // In sight after the wait, while it goes on leaving.
        const int shown = shownProgress(*window);
        EXPECT_GE(shown, 0);
        EXPECT_LT(shown, 1000);
        w->dialogs.holdNextQuestion();
        askToClose(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogs.questionOpenNow(); }, 5000));
        ASSERT_EQ(w->dialogs.askedTexts().size(), 1);
        const QString asked = w->dialogs.askedTexts().constFirst();
        EXPECT_TRUE(asked.startsWith(leavingSentence(queue)) && asked.endsWith(Withdraws)) << asked.toStdString();
        w->dialogs.answerQuestion(answer);
        // The answer taken, before the test waits without the windows' events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->dialogs.questionStillOpen(); }, 10000));
        if (answer == MsgAnswer::No) {
            EXPECT_EQ(cups.waitUntilDone(job, 120000), QStringLiteral("completed")) << cups.errorLog().toStdString();
            const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000));
            EXPECT_EQ(pdfInfo(file).pages, Slips);
            EXPECT_TRUE(window->isVisible());
            // Out of sight once it left whole; told once CUPS answered.
            EXPECT_TRUE(QTest::qWaitFor([&] { return shownProgress(*window) < 0; }, 5000));
            EXPECT_EQ(messagesOnceThere(*w, 3, 30000).constLast(), printfailure::jobPrintedNotice(queue, job));
            EXPECT_EQ(proxy.requests(IPP_OP_CANCEL_JOB), 0);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
            EXPECT_EQ(w->messageTexts().size(), 2) << w->messageTexts().join(u'|').toStdString();
            w.reset();
            EXPECT_EQ(heldState(cups, job), QStringLiteral("canceled")) << describe(cups.everyJob()).toStdString();
            EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty());
            EXPECT_TRUE(printed(capture.out).isEmpty());
        }
    }
}
