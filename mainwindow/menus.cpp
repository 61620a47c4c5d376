// The printer choice, the label fonts, the menus and the about box.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectPrinterAndMenuReactions() {}

}  // namespace lorvanta
