#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace lorvanta {

// A window's named controls, found by name; an unknown name fails with 9.
class ControlRegistry {
public:
    // Every named child of the window, Qt's own inner parts left out; earlier entries are dropped.
    void registerChildren(const QWidget& window);
    QWidget* control(const QString& name) const;

private:
    QHash<QString, QWidget*> m_controls;
};

}  // namespace lorvanta
