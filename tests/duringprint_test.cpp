// The one rule for the program's own work while a print is handed over: during a print's wait Qt's own timers and
// widgets work (a message box answers its underlined keys), the program's held work waits and runs once after, a
// close asked meanwhile goes first and drops the rest.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "common/duringprint.h"
#include "common/printer/cupsconnection.h"

using namespace lorvanta;
using namespace std::chrono_literals;

namespace {

// A print's wait on the windows' thread for `howLong`, `meanwhile` run every moment of it.
void printsWait(std::chrono::milliseconds howLong, const std::function<void()>& meanwhile = {})
{
    std::promise<void> promise;
    std::future<void> done = promise.get_future();
    std::thread worker([&] {
        std::this_thread::sleep_for(howLong);
        promise.set_value();
    });
    cups::awaitRepainting(done, meanwhile);
    worker.join();
}

}  // namespace

// A timer's held work comes due again and again during a print's wait and runs once, after it; Qt's own timer runs
// all through the wait.
TEST(DuringPrint, HeldWorkRunsOnceAfterThePrintsWaitWhileQtsOwnTimersRunInIt)
{
    QObject context;
    int held = 0;
    int qts = 0;
    int heldDuringTheWait = -1;
    QTimer heldTimer;
    heldTimer.setInterval(20);
    QObject::connect(&heldTimer, &QTimer::timeout, &context, duringprint::waits(&context, [&] {
                         ++held;
                         heldTimer.stop();
                     }));
    QTimer qtsOwn;
    qtsOwn.setInterval(20);
    QObject::connect(&qtsOwn, &QTimer::timeout, [&] { ++qts; });
    heldTimer.start();
    qtsOwn.start();
    printsWait(600ms, [&] { heldDuringTheWait = held; });
    qtsOwn.stop();
    EXPECT_EQ(heldDuringTheWait, 0);
    EXPECT_GT(qts, 3);
    EXPECT_FALSE(duringprint::holding());
    EXPECT_TRUE(QTest::qWaitFor([&] { return held > 0; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(held, 1);
}

// A message box shown during a print's wait takes its underlined keys at once, as its buttons: its click needs Qt's
// own timer.
TEST(DuringPrint, AMessageBoxAnswersItsUnderlinedKeyDuringAPrintsWait)
{
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        SCOPED_TRACE(modifiers == Qt::AltModifier ? "Alt+N" : "n");
        auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Bezárás"), QStringLiteral("Bezárja?"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->addButton(QMessageBox::Yes)->setText(QStringLiteral("&Igen"));
        box->addButton(QMessageBox::No)->setText(QStringLiteral("&Nem"));
        box->setWindowModality(Qt::ApplicationModal);
        int answer = -1;
        QObject::connect(box, &QMessageBox::finished, [&](int result) { answer = result; });
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        bool pressed = false;
        int answeredDuringTheWait = -1;
        printsWait(1500ms, [&] {
            if (!pressed && box->isVisible()) {
                pressed = true;
                QTest::keyClick(box->windowHandle(), Qt::Key_N, modifiers);
            }
            if (answer >= 0 && answeredDuringTheWait < 0)
                answeredDuringTheWait = answer;
        });
        EXPECT_EQ(answeredDuringTheWait, int(QMessageBox::No));
        if (answer < 0)
            box->close();
    }
}

// A close asked while the program's work waits goes first; once it runs, it drops what waited. Work whose object is
// gone does not run.
TEST(DuringPrint, ACloseAskedMeanwhileGoesFirstAndDropsTheRest)
{
    QStringList ran;
    QObject window;
    auto gone = std::make_unique<QObject>();
    const std::function<void()> import = duringprint::waits(&window, [&] { ran.append(QStringLiteral("import")); });
    const std::function<void()> ofTheGone = duringprint::waits(gone.get(), [&] { ran.append(QStringLiteral("gone")); });
    {
        const duringprint::Hold print;
        import();
        import();
        ofTheGone();
        gone.reset();
        duringprint::firstAfter(&window, [&] {
            ran.append(QStringLiteral("close"));
            duringprint::dropWaiting();
        });
        EXPECT_TRUE(ran.isEmpty());
    }
    QTest::qWait(50);
    EXPECT_EQ(ran, QStringList{QStringLiteral("close")});
    // Dropped, the work comes due again as any other.
    import();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("close"), QStringLiteral("import")}));
}
