// Choosing a payer in the list.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectSelectionReactions() {}

}  // namespace lorvanta
