#include "common/scrollingpage.h"

#include <QEvent>
#include <QScrollArea>

namespace lorvanta {

namespace {

class PageArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSize()) + QSize(frame, frame)
                        : QScrollArea::sizeHint();
    }

protected:
    // A page that grows or shrinks (a frame shown or hidden) changes the size the area asks for.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

}  // namespace

QScrollArea* scrollingPage(QWidget* page)
{
    auto* area = new PageArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return area;
}

}  // namespace lorvanta
