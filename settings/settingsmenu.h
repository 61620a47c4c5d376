#pragma once

class QWidget;

namespace lorvanta {

class Dialogs;
class Printer;

// Menu item "&Beállítások": the settings dialog, modal, on the tab held in kozos().BeallitasFul. It
// reads every settings file as it opens and is destroyed when it closes.
void showSettingsDialog(QWidget* mainWindow, Printer& printer, Dialogs& dialogs);

// Menu "F&eladójegyzék", item "&Beállítások", and after a failed start of the spreadsheet program:
// the posting-list settings dialog, modal.
void showPostingListSettings(QWidget* mainWindow, Dialogs& dialogs);

}  // namespace lorvanta
