/*
 * Indexes a window's child widgets by object name and looks them up; the window keeps owning them,
 * so registerChildren must run again after children are added, renamed or deleted.
 */
#include "common/controlregistry.h"

#include <QWidget>

#include "common/apperror.h"

namespace lorvanta {

void ControlRegistry::registerChildren(const QWidget& window)
{
    m_controls.clear();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            m_controls.insert(name, widget);
    }
}

QWidget* ControlRegistry::control(const QString& name) const
{
    QWidget* widget = m_controls.value(name);
    if (!widget)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    return widget;
}

}  // namespace lorvanta
