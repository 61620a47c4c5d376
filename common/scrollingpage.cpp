#include "common/scrollingpage.h"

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
