#pragma once

// The main window over the full payer database, shown, with its payer list and name box at hand, and
// the means to wait until the list has painted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "bench/benchsupport.h"
#include "common/failurestyle.h"
#include "common/listview.h"
#include "common/printer/recordingprinterbackend.h"
#include "tests/window_support.h"

namespace lorvanta::bench {

using test::PaintCounter;

// Runs the event loop until the list has painted and nothing more is pending.
inline void waitForRepaint(PaintCounter& counter)
{
    const int before = counter.paints;
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == before && limit.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The main window over a full database shaped like a real payer file, shown, with its name search switched on or off.
struct SearchWindow {
    BenchWindow bench{FullDatabase};
    QLineEdit* nameBox = nullptr;
    ListView* list = nullptr;
    std::unique_ptr<PaintCounter> paints;

    bool open(benchmark::State& state, bool searching = true)
    {
        try {
            bench.open(std::make_shared<RecordingPrinterBackend>());
            bench.window->setValue(QStringLiteral("Check1"), searching ? 1 : 0);
        } catch (...) {
            state.SkipWithError(currentFailure().description().toStdString().c_str());
            return false;
        }
        bench.window->show();
        if (!QTest::qWaitForWindowExposed(bench.window.get())) {
            state.SkipWithError("the window was not shown");
            return false;
        }
        nameBox = bench.window->textBox(QStringLiteral("txNev"));
        list = bench.window->listView(QStringLiteral("ListView1"));
        nameBox->setFocus();
        paints = std::make_unique<PaintCounter>(list->viewport());
        settle();
        return true;
    }

    void typeWithoutTiming(const QString& text)
    {
        nameBox->setText(text);
        settle();
    }

    // Posts the key to the focused name box; the time runs until the list is painted again.
    void press(int key, const QString& text = {})
    {
        QCoreApplication::postEvent(nameBox, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(nameBox, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        waitForRepaint(*paints);
    }
};

}  // namespace lorvanta::bench
