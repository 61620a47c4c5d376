#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <memory>

#include "common/kozos.h"
#include "common/printer.h"
#include "common/recordfile.h"
#include "common/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "testsupport.h"

namespace lorvanta::test {

// A program folder of its own, a clean Kozos, scripted dialogs and a recording printer with three
// printers; open() creates the main window, which loads at once.
struct MainWindowFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    std::unique_ptr<Printer> printer;

    MainWindowFixture()
    {
        resetKozos();
        printer = std::make_unique<Printer>(backend);
    }

    std::unique_ptr<FrmLorvanta> open() { return std::make_unique<FrmLorvanta>(*printer, dialogs); }

    // Created and shown (the first show is the first activation).
    std::unique_ptr<FrmLorvanta> openShown()
    {
        auto window = open();
        window->show();
        return window;
    }

    QByteArray bytes(const QString& name) const { return fileBytes(folder.file(name)); }

    bool exists(const QString& name) const { return QFile::exists(folder.file(name)); }
};

}  // namespace lorvanta::test
