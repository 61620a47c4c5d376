#pragma once

// Answering the program's modal windows (message boxes, Qt's dialogs) from a test, and watching a window
// repaint.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace lorvanta::test {

// Calls `answer` with the first modal window that shows from now on. A timer looks for it, so it is found
// also when the program first waits on something else (a printer's driver) before the window opens.
inline void whenModalShows(std::function<void(QWidget*)> answer, int timeoutMs = 30000)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer = std::move(answer), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && waited->elapsed() < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (modal)
            answer(modal);
        else
            ADD_FAILURE() << "no modal window showed within " << timeoutMs << " ms";
    });
    timer->start(5);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace lorvanta::test
