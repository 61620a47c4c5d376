// The payer list of the main window.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectPayerListReactions() {}
void FrmLorvanta::Beolvas() {}
void FrmLorvanta::cmdBeolvas_Click() {}
void FrmLorvanta::ListView1_ColumnClick(int) {}
void FrmLorvanta::ListView1_KeyDown(int, Qt::KeyboardModifiers) {}
void FrmLorvanta::txNev_Change() {}
void FrmLorvanta::cmdDel_Click() {}

}  // namespace lorvanta
