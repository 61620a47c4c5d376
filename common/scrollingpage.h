#pragma once

class QScrollArea;
class QWidget;

namespace lorvanta {

// A page in a scroll area without a frame of its own (the frame around it shows through). The area asks
// for the page's whole size, so a window shows the page whole where the screen has room; where it has
// not, the page scrolls and each of its controls stays within reach.
QScrollArea* scrollingPage(QWidget* page);

}  // namespace lorvanta
