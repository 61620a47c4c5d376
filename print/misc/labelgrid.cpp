// The label sheet's grid on the label tab.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectLabelReactions() {}
void FrmLorvanta::cmdCimkeMeretRogzites_Click() {}

}  // namespace lorvanta
