// The amount boxes of the yellow slip, the money order and the cash-on-delivery card.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectAmountAndPrintReactions() {}

}  // namespace lorvanta
