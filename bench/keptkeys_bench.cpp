// Keys typed into the name box while a print waits for CUPS, as they land once the wait ends: the time from the wait's
// end until the last of them reached the box and the window was painted with it, and the longest the window went without
// handling its events meanwhile (what the user sees as a frozen window). Over the full payer database, the name search
// on and off; 1,000 keys typed on with a mistyped letter erased now and then, or every name erased again letter by
// letter as soon as it is typed (every other key an edit of its own, the worst case).

#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <future>

#include "bench/searchwindow.h"
#include "common/printer/cupsconnection.h"

using namespace lorvanta;

namespace {

using bench::SearchWindow;

// A key: a letter, or Backspace (0).
using Keys = QByteArray;

// `count` keys ending in "kiss": a name many payers share typed again and again, a mistyped "x" erased after every
// three; or (`erasing`) each name erased again letter by letter as soon as it is typed.
Keys typedKeys(int count, bool erasing)
{
    const QByteArray name = "nagy";
    Keys keys;
    while (keys.size() < count) {
        if (erasing) {
            keys += name;
            keys += QByteArray(name.size(), '\0');
        } else {
            keys += name + name + name;
            keys += QByteArrayLiteral("x\0");
        }
    }
    keys.truncate(count - 4);
    return keys + "kiss";  // the box never held that before
}

// What the box holds once every key landed.
QString typedText(const Keys& keys)
{
    QString text;
    for (const char key : keys) {
        if (key)
            text += QLatin1Char(key);
        else
            text.chop(1);
    }
    return text;
}

void keptKeysLand(benchmark::State& state, bool searching, bool erasing)
{
    SearchWindow window;
    if (!window.open(state, searching))
        return;
    const Keys keys = typedKeys(1000, erasing);
    const QString landed = typedText(keys);
    QWindow* typedInto = window.bench.window->windowHandle();
    qint64 longestStallMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.typeWithoutTiming(QString());
        // The print's wait, during which every key is typed into the window; then it returns.
        std::promise<void> printed;
        std::future<void> done = printed.get_future();
        bool typed = false;
        cups::awaitRepainting(done, [&] {
            if (std::exchange(typed, true))
                return;
            for (const char key : keys) {
                if (key)
                    QTest::keyClick(typedInto, key);
                else
                    QTest::keyClick(typedInto, Qt::Key_Backspace);
            }
            printed.set_value();
        });
        // The window's own moments while the keys land, as a timer that runs whenever it handles its events.
        QElapsedTimer sinceLastMoment;
        qint64 stall = 0;
        QTimer moments;
        moments.setInterval(0);
        QObject::connect(&moments, &QTimer::timeout, [&] { stall = std::max(stall, sinceLastMoment.restart()); });
        state.ResumeTiming();
        sinceLastMoment.start();
        moments.start();
        while (window.nameBox->text() != landed)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents();  // the repaint the last key asked for
        state.PauseTiming();
        moments.stop();
        longestStallMs = std::max(longestStallMs, stall);
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = double(longestStallMs);
    state.counters["rows"] = window.list->count();
}

}  // namespace

// 1,000 keys kept during a print's wait, from its end until they landed and the window was painted again.
BENCHMARK_CAPTURE(keptKeysLand, TypedOnSearchOn, true, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(keptKeysLand, TypedOnSearchOff, false, false)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(keptKeysLand, ErasedAgainSearchOn, true, true)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(keptKeysLand, ErasedAgainSearchOff, false, true)->Unit(benchmark::kMillisecond)->Iterations(5);
