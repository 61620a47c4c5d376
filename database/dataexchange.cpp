// CSV import and export, deleting the database, the automatic import and the amounts dialog.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectDataExchangeReactions() {}

}  // namespace lorvanta
