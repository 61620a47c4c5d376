// The payer list as the user meets it: a shown main window, a key event posted to the name box (or a
// mouse click on the list), timed until the list has been painted again.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <memory>

#include "bench/benchsupport.h"
#include "common/failurestyle.h"
#include "common/recordingprinterbackend.h"

using namespace lorvanta;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Runs the event loop until the list has painted and nothing more is pending.
void waitForRepaint(QWidget* viewport, PaintCounter& counter)
{
    const int before = counter.paints;
    QElapsedTimer limit;
    limit.start();
    while (counter.paints == before && limit.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    (void)viewport;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The main window over a database of varied names, shown, with its name search switched on or off.
struct SearchWindow {
    bench::BenchWindow bench{bench::FullDatabase, bench::Names::Varied};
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
        waitForRepaint(list->viewport(), *paints);
    }
};

// One keystroke: the box holds `before`, the key is pressed, the list shows the hits.
void timeKeystroke(benchmark::State& state, const QString& before, int key, const QString& text)
{
    SearchWindow window;
    if (!window.open(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        window.typeWithoutTiming(before);
        state.ResumeTiming();
        window.press(key, text);
    }
    state.counters["rows"] = window.list->count();
}

}  // namespace

static void BM_SearchKeyFirstLetter(benchmark::State& state)
{
    timeKeystroke(state, QString(), Qt::Key_Aacute, QStringLiteral("á"));
}
BENCHMARK(BM_SearchKeyFirstLetter)->Unit(benchmark::kMillisecond);

static void BM_SearchKeySecondLetter(benchmark::State& state)
{
    timeKeystroke(state, QStringLiteral("k"), Qt::Key_I, QStringLiteral("i"));
}
BENCHMARK(BM_SearchKeySecondLetter)->Unit(benchmark::kMillisecond);

static void BM_SearchKeyAccentedLetter(benchmark::State& state)
{
    timeKeystroke(state, QStringLiteral("n"), Qt::Key_Eacute, QStringLiteral("é"));
}
BENCHMARK(BM_SearchKeyAccentedLetter)->Unit(benchmark::kMillisecond);

static void BM_SearchKeyBackspaceToEmpty(benchmark::State& state)
{
    timeKeystroke(state, QStringLiteral("á"), Qt::Key_Backspace, QString());
}
BENCHMARK(BM_SearchKeyBackspaceToEmpty)->Unit(benchmark::kMillisecond);

// The first keystroke in a freshly shown window.
static void BM_SearchKeyFirstInFreshWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<SearchWindow>();
        if (!window->open(state))
            return;
        state.ResumeTiming();
        window->press(Qt::Key_Aacute, QStringLiteral("á"));
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchKeyFirstInFreshWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// A click on the header "Név" of the full list, which stands sorted by record number before each click.
static void BM_HeaderClickSortByName(benchmark::State& state)
{
    SearchWindow window;
    if (!window.open(state))
        return;
    QHeaderView* header = window.list->header();
    const auto sectionCentre = [header](int column) {
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
    };
    for (auto _ : state) {
        state.PauseTiming();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCentre(2));
        settle();
        state.ResumeTiming();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCentre(0));
        waitForRepaint(window.list->viewport(), *window.paints);
    }
    state.counters["rows"] = window.list->count();
}
BENCHMARK(BM_HeaderClickSortByName)->Unit(benchmark::kMillisecond);

// A Ctrl-click on a row of the full list with state.range(0) rows already selected (every other row);
// the next click takes the row out of the selection again.
static void BM_CtrlClickWithSelection(benchmark::State& state)
{
    SearchWindow window;
    if (!window.open(state, false))
        return;
    ListView* list = window.list;
    for (int row = 0; row < state.range(0); ++row)
        list->setSelected(1 + 2 * row, true);
    settle();
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    for (auto _ : state) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        waitForRepaint(list->viewport(), *window.paints);
    }
    state.counters["selected"] = list->selectedCount();
}
BENCHMARK(BM_CtrlClickWithSelection)->Arg(10)->Arg(800)->Arg(8000)->Unit(benchmark::kMillisecond);
