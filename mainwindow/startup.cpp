// Start-up, activation and shutdown of the main window.

#include "mainwindow/frmlorvanta.h"

#include <QAction>

namespace lorvanta {

void FrmLorvanta::connectMainReactions()
{
    connect(menuItem(QStringLiteral("mnuKilep")), &QAction::triggered, this, [this] { mnuKilep_Click(); });
}

void FrmLorvanta::Form_Load() {}
void FrmLorvanta::Form_Activate() {}
void FrmLorvanta::Form_Unload() {}
void FrmLorvanta::mnuKilep_Click() { close(); }

}  // namespace lorvanta
