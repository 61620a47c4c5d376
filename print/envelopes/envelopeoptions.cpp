// The envelope size options and the envelope picture on the envelope tab.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectEnvelopeReactions() {}
void FrmLorvanta::OpB1_Click() {}
void FrmLorvanta::OpB2_Click() {}
void FrmLorvanta::OpB3_Click() {}
void FrmLorvanta::chkKepPrint_Click() {}
void FrmLorvanta::HScroll1_Change() {}

}  // namespace lorvanta
