// The payer list as the user meets it: a shown main window, a key event posted to the name box (or a
// mouse click on the list), timed until the list has been painted again.

#include <QHeaderView>
#include <QMouseEvent>

#include "bench/searchwindow.h"

using namespace lorvanta;

namespace {

using bench::SearchWindow;
using bench::settle;
using bench::waitForRepaint;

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

// The key `text` (Qt key `key`) typed after `before`.
BENCHMARK_CAPTURE(timeKeystroke, FirstLetter, QString(), Qt::Key_Aacute, QStringLiteral("á"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeKeystroke, FirstLetterO, QString(), 0x150, QStringLiteral("Ő"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeKeystroke, FirstLetterU, QString(), 0x170, QStringLiteral("ű"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeKeystroke, SecondLetter, QStringLiteral("k"), Qt::Key_I, QStringLiteral("i"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeKeystroke, AccentedLetter, QStringLiteral("n"), Qt::Key_Eacute, QStringLiteral("é"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeKeystroke, BackspaceToEmpty, QStringLiteral("á"), Qt::Key_Backspace, QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(timeKeystroke, BackspaceToEmptyFromO, QStringLiteral("ő"), Qt::Key_Backspace, QString())
    ->Unit(benchmark::kMillisecond);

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
        waitForRepaint(*window.paints);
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
        waitForRepaint(*window.paints);
    }
    state.counters["selected"] = list->selectedCount();
}
BENCHMARK(BM_CtrlClickWithSelection)->Arg(10)->Arg(800)->Arg(8000)->Unit(benchmark::kMillisecond);
