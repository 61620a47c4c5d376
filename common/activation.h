#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace lorvanta {

// A window's activation (Form_Activate): it runs when the window becomes the active window coming from
// another window of the program. Coming back from one of the program's message boxes, a printer or file
// dialog, or from another application is no activation.
class ProgramActivation : public QObject {
public:
    ProgramActivation(QWidget& window, std::function<void()> activated);

    // Looks at the active window now; the window calls it on its WindowActivate event as well.
    void check();

    // The window counts as active already (it ran its activation itself, at its first show).
    void activeAlready();

private:
    QWidget& m_window;
    std::function<void()> m_activated;
    QPointer<QWidget> m_lastActive;
    bool m_lastWasProgramWindow = true;  // nothing active before counts as the program's start
};

}  // namespace lorvanta
