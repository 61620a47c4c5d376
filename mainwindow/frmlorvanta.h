#pragma once

#include <QMainWindow>

namespace lorvanta {

class Printer;
class Dialogs;

// The main window: one tab per form type, the payer list, the print panel and the menus.
class FrmLorvanta : public QMainWindow {
    Q_OBJECT
public:
    FrmLorvanta(Printer& printer, Dialogs& dialogs, QWidget* parent = nullptr);
    ~FrmLorvanta() override;

    static QString caption();

    Printer& printer() const { return m_printer; }
    Dialogs& dialogs() const { return m_dialogs; }

private:
    Printer& m_printer;
    Dialogs& m_dialogs;
};

}  // namespace lorvanta
