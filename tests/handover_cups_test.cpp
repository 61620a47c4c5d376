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
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <cups/cups.h>

#include "common/cp1250.h"
#include "common/listview.h"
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
                                         "Bezárja most a programot?");

void showAndActivate(Window& w)
{
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
}

}  // namespace

// The close question keeps its word. A batch of 200 slips leaving at 16 KB/s, the window closed as the user closes it
// while the document leaves: the question says that closing withdraws the print. Answered "Igen" only once the rest
// of the document reached cupsd while the question was open (which then says so), the job is cancelled in CUPS all the
// same before the program ends; answered at once near the end, the link broken as the program ends, no job is left
// waiting for its document. Nothing prints, and nothing else is told: the cancel was confirmed. Answered "Igen" as
// cupsd goes out of reach, the user reads, before the window goes, that the cancel could not be confirmed; cupsd back
// as the program ends, the job is cancelled then.
TEST(HandOverCups, TheCloseQuestionKeepsItsWord)
{
    const Watchdog bound(std::chrono::seconds(420), "the close question's word");
    const struct {
        const char* what;
        int closedAtPermille;
        bool answeredOnceWhole;
        bool linkBrokenAsItEnds;
        bool outOfReachAsAnswered;
    } cases[] = {
        {"answered Igen once the rest of the document reached cupsd", 500, true, false, false},
        {"answered Igen at once near the end, the link broken as the program ends", 900, false, true, false},
        {"answered Igen as cupsd goes out of reach", 500, false, false, true},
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
        const int wholeBefore = proxy.passedWhole(IPP_OP_SEND_DOCUMENT);
        bool closeAsked = false;
        bool answered = false;
        LookingEvery looking(window, 100ms, [&] {
            const int progress = shownProgress(*window);
            if (!closeAsked && progress >= c.closedAtPermille && progress < 1000) {
                closeAsked = true;
                askToClose(window);
            } else if (closeAsked && !answered && w->dialogs.questionOpenNow()
                       && (!c.answeredOnceWhole || proxy.passedWhole(IPP_OP_SEND_DOCUMENT) > wholeBefore)) {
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
        if (c.answeredOnceWhole) {
            // While open, it followed the print until all of it had left.
            EXPECT_TRUE(asked.constLast().startsWith(
                QStringLiteral("A(z) „%1” nyomtatóra küldött nyomtatás teljes egészében (").arg(queue)))
                << asked.constLast().toStdString();
            EXPECT_TRUE(asked.constLast().endsWith(Withdraws));
        }
        EXPECT_EQ(heldState(cups, job), QStringLiteral("canceled")) << describe(cups.everyJob()).toStdString();
        EXPECT_TRUE(jobsThatCouldPrint(cups).isEmpty()) << describe(cups.everyJob()).toStdString();
        EXPECT_GE(proxy.requests(IPP_OP_CANCEL_JOB), 1);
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
        } else if (pressed && cups::awaitingRepainting()) {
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

// The watched folder's import (replacing the payers) is on while a batch of 200 slips leaves slowly; the window is
// closed as it leaves, and a CSV file is put in the watched folder while the close question is open. For two of the
// import's ticks and more, nothing is imported: the payers file and the batch's selection stay as they were, and
// nothing but the question is shown. Answered "Nem", the batch prints once, whole; once the print returned, the file
// is imported.
TEST(HandOverCups, NothingElseStartsWhileAPrintIsHandedOverNorWhileItsCloseQuestionIsOpen)
{
    const Watchdog bound(std::chrono::seconds(300), "the import during a print");
    ProxiedCaptureQueue capture("Behozatal");
    REQUIRE_HERE(capture.missing().toStdString());
    PrivateCups& cups = capture.cups;
    CupsProxy& proxy = *capture.proxy;
    const QString& queue = capture.queue;
    Window w(queue, Payers);
    showAndActivate(w);
    FrmLorvanta* window = w.window.get();
    QTemporaryDir watched;
    Beallitas settings = readSettings<Beallitas>();
    settings.AutBeolvas = 1;
    settings.AutFelulir = FlagYes;
    settings.AutMappa = watched.path();
    settings.AutoPrint = 0;
    writeSettings(settings);
    const QString payersFile = programFile(QString::fromLatin1(NevekRekord::FileName));
    const QByteArray payersBefore = fileBytes(payersFile);
    const ListView& list = *window->listView(QStringLiteral("ListView1"));
    ASSERT_EQ(list.selectedCount(), Payers);

    w.dialogs.holdNextQuestion();
    constexpr qint64 TwoTicksAndMoreMs = 11000;
    bool closeAsked = false;
    QElapsedTimer csvThere;
    bool answered = false;
    LookingEvery looking(window, 100ms, [&] {
        if (!closeAsked && shownProgress(*window) >= 0) {
            closeAsked = true;
            askToClose(window);
        } else if (closeAsked && !csvThere.isValid() && w.dialogs.questionOpenNow()) {
            writeFile(QDir(watched.path()).filePath(QStringLiteral("uj.csv")),
                      cp1250::encode(QStringLiteral("Új Befizető;;;Győr;9021;Fő u. 1.;750\r\n")));
            csvThere.start();
        } else if (!answered && csvThere.isValid() && csvThere.elapsed() >= TwoTicksAndMoreMs) {
            answered = true;
            EXPECT_EQ(fileBytes(payersFile), payersBefore);
            EXPECT_EQ(list.selectedCount(), Payers);
            EXPECT_EQ(w.dialogs.messages().size(), 1) << w.messageTexts().join(u'|').toStdString();
            w.dialogs.answerQuestion(MsgAnswer::No);
        }
    });
    proxy.passRequestsAt(IPP_OP_SEND_DOCUMENT, 16000, 4096);
    w.dialogs.queuePrinterOk(queue);
    w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint");
    proxy.passEverything();
    looking.stop();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(window->isVisible());
    const int job = w.backend->lastJobId();
    EXPECT_EQ(cups.waitUntilDone(job), QStringLiteral("completed")) << cups.errorLog().toStdString();
    const QString file = capture.out.filePath(QStringLiteral("job-%1.pdf").arg(job));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000));
    EXPECT_EQ(pdfInfo(file).pages, Payers);
    EXPECT_EQ(printed(capture.out).size(), 1);

    // The print returned: the file is imported, replacing the payers.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileBytes(payersFile).size() == NevekRekord::Length; }, 20000));
    EXPECT_EQ(readRecord<NevekRekord>(QString::fromLatin1(NevekRekord::FileName), 1).Nev.trimmed(),
              QStringLiteral("Új Befizető"));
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
            QTest::qWait(1000);
            EXPECT_TRUE(printed(capture.out).isEmpty());
        }
    }
}
