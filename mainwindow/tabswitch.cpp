// Switching the form-type tab and the feed.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::SSTab1_Click() {}
void FrmLorvanta::OpOrientacioAllo_Click() {}
void FrmLorvanta::OpOrientacioFekvo_Click() {}

}  // namespace lorvanta
