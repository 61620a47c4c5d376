#pragma once

#include <span>

class QCoreApplication;
class QFileDialog;

namespace lorvanta {

// Installs Qt's own Hungarian texts (the buttons and titles of the printer and file dialogs, the
// questions they ask, the text boxes' context menus), then the program's Hungarian for the few texts
// Qt's catalogue leaves in English. The system locale's translation is taken when the system speaks
// Hungarian; on any other system Hungarian still, as every text of the program is Hungarian. Returns
// false when Qt's translation file is missing (its texts stay English but for the program's few).
bool installQtTranslation(QCoreApplication& application);

// A text of Qt's dialogs that Qt's Hungarian catalogue leaves in English, and its Hungarian.
struct QtText {
    const char* context;
    const char* english;
    const char* hungarian;
};
std::span<const QtText> missingQtTexts();

// Qt's file dialog Hungarian whatever the system's language: a file's type by its extension ("CSV
// fájl"), sizes and dates written the Hungarian way, the date column wide enough for a whole date.
void speakHungarian(QFileDialog& dialog);

}  // namespace lorvanta
