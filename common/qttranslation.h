#pragma once

class QCoreApplication;

namespace lorvanta {

// Installs Qt's own Hungarian texts (the buttons and titles of the printer and file dialogs, the
// questions they ask, the text boxes' context menus). The system locale's translation is taken when
// the system speaks Hungarian; on any other system Hungarian still, as every text of the program is
// Hungarian. Returns false when the translation file is missing (Qt's texts stay English).
bool installQtTranslation(QCoreApplication& application);

}  // namespace lorvanta
