// The name search with real keys: xdotool hands a key to the X server, which gives it to the program as
// it gives any key of the keyboard (input method, key mapping and all). Only on X (QT_QPA_PLATFORM=xcb,
// with xdotool installed). The time runs from the key's arrival in the program to the end of the list's
// repaint: the figure to set beside the posted keys of payerlist_keystroke_bench.cpp.

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

#include "bench/searchwindow.h"

using namespace lorvanta;

namespace {

// The moment the first key press reaches any object of the program.
class KeyArrival : public QObject {
public:
    KeyArrival() { qApp->installEventFilter(this); }
    std::optional<QElapsedTimer> since;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !since) {
            since.emplace();
            since->start();
        }
        return false;
    }
};

// Why real keys cannot be sent here ("" when they can).
QString whyNoRealKeys()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("real keys need X (QT_QPA_PLATFORM=xcb)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed");
    return {};
}

// The window in front with the keyboard focus in its name box, as the user has it when typing.
bool takeKeyboard(bench::SearchWindow& window)
{
    window.bench.window->raise();
    window.bench.window->activateWindow();
    window.nameBox->setFocus();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::focusWidget() != window.nameBox && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::focusWidget() == window.nameBox;
}

// Sends `keysym` through X; the seconds from its arrival to the end of the list's repaint, or nothing when
// the key or the repaint did not come.
std::optional<double> timeRealKey(bench::SearchWindow& window, const char* keysym)
{
    const int paintsBefore = window.paints->paints;
    KeyArrival arrival;
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keysym)});
    QElapsedTimer limit;
    limit.start();
    while ((!arrival.since || window.paints->paints == paintsBefore) && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    xdotool.waitForFinished();
    if (!arrival.since || window.paints->paints == paintsBefore)
        return std::nullopt;
    return double(arrival.since->nsecsElapsed()) / 1e9;
}

void realKey(benchmark::State& state, const QString& before, const char* keysym)
{
    if (const QString why = whyNoRealKeys(); !why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    bench::SearchWindow window;
    if (!window.open(state))
        return;
    if (!takeKeyboard(window)) {
        state.SkipWithError("the name box did not get the keyboard");
        return;
    }
    for (auto _ : state) {
        window.typeWithoutTiming(before);
        const std::optional<double> took = timeRealKey(window, keysym);
        if (!took) {
            state.SkipWithError("the key or the repaint did not come");
            return;
        }
        state.SetIterationTime(*took);
        state.counters["rows"] = window.list->count();
        window.typeWithoutTiming(before);  // a key release that came late changes nothing
    }
}

// The first key typed in a freshly shown window, a new window each time.
void realKeyFirstInFreshWindow(benchmark::State& state)
{
    if (const QString why = whyNoRealKeys(); !why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<bench::SearchWindow>();
        if (!window->open(state))
            return;
        if (!takeKeyboard(*window)) {
            state.SkipWithError("the name box did not get the keyboard");
            return;
        }
        const std::optional<double> took = timeRealKey(*window, "aacute");
        if (!took) {
            state.SkipWithError("the key or the repaint did not come");
            return;
        }
        state.SetIterationTime(*took);
    }
}

}  // namespace

BENCHMARK_CAPTURE(realKey, FirstLetter, QString(), "aacute")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realKey, FirstLetterO, QString(), "Odoubleacute")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realKey, FirstLetterU, QString(), "udoubleacute")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realKey, SecondLetter, QStringLiteral("k"), "i")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realKey, AccentedLetter, QStringLiteral("n"), "eacute")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realKey, BackspaceToEmpty, QStringLiteral("á"), "BackSpace")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realKey, BackspaceToEmptyFromO, QStringLiteral("ő"), "BackSpace")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(realKeyFirstInFreshWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
