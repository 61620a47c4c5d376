/*
 * Runs a callback when its window becomes active straight after another program window; check()
 * does this by comparing the active window with the one remembered from the last change.
 */
#include "common/activation.h"

#include <QApplication>
#include <QWidget>

#include "common/dialogs.h"

namespace lorvanta {

ProgramActivation::ProgramActivation(QWidget& window, std::function<void()> activated)
    : QObject(&window), m_window(window), m_activated(std::move(activated))
{
    connect(qApp, &QApplication::focusChanged, this, [this] { check(); });
}

void ProgramActivation::check()
{
    QWidget* active = QApplication::activeWindow();
    // Null means no window of this application is active; the remembered window stays, so
    // returning to it counts as no change.
    if (!active || active == m_lastActive)
        return;
    const bool cameFromProgramWindow = m_lastWasProgramWindow;
    m_lastActive = active;
    m_lastWasProgramWindow = isProgramWindow(active);
    if (active == &m_window && cameFromProgramWindow)
        m_activated();
}

void ProgramActivation::activeAlready()
{
    m_lastActive = &m_window;
    m_lastWasProgramWindow = true;
}

}  // namespace lorvanta
