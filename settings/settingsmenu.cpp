/*
 * Runs the two settings dialogs as local objects: exec() blocks until the dialog closes, and the
 * dialog is destroyed on return.
 */
#include "settings/settingsmenu.h"

#include "settings/frmfjsetup.h"
#include "settings/frmsetup.h"

namespace lorvanta {

void showSettingsDialog(QWidget* mainWindow, Printer& printer, Dialogs& dialogs)
{
    FrmSetup dialog(printer, dialogs, mainWindow);
    dialog.exec();
}

void showPostingListSettings(QWidget* mainWindow, Dialogs& dialogs)
{
    FrmFjSetup dialog(dialogs, mainWindow);
    dialog.exec();
}

}  // namespace lorvanta
