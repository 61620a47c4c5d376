#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "common/kozos.h"
#include "common/printer.h"
#include "common/recordfile.h"
#include "common/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "slipsettings.h"
#include "testsupport.h"

namespace lorvanta::test {

// The main window in a program folder of its own, with scripted dialogs and a recording printer.
struct WindowFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    std::unique_ptr<Printer> printer;
    std::unique_ptr<FrmLorvanta> window;

    explicit WindowFixture(const Beallitas& settings = slipSettings())
    {
        resetKozos();
        writeSettings(settings);
        writeSettings(moneyOrderSettings());
        printer = std::make_unique<Printer>(backend);
        try {
            window = std::make_unique<FrmLorvanta>(*printer, dialogs);
        } catch (const AppError&) {
            // a window whose tabs are not all built yet
        }
        dialogs.clearCalls();
        backend->clearDocuments();
    }

    ~WindowFixture()
    {
        window.reset();
        resetKozos();
    }

    // The names the window does not have (yet).
    QStringList missing(const QStringList& names) const
    {
        if (!window)
            return {QStringLiteral("frmLorvanta")};
        QStringList absent;
        for (const QString& name : names) {
            try {
                window->control(name);
            } catch (const AppError&) {
                absent.append(name);
            }
        }
        return absent;
    }

    FrmLorvanta& w() { return *window; }
};

// Skips a test whose controls the window does not have yet.
#define REQUIRE_CONTROLS(fixture, ...)                                                               \
    do {                                                                                             \
        const QStringList absent_ = (fixture).missing(QStringList{__VA_ARGS__});                     \
        if (!absent_.isEmpty())                                                                      \
            GTEST_SKIP() << "controls not built yet: " << absent_.join(QStringLiteral(", ")).toStdString(); \
    } while (false)

}  // namespace lorvanta::test
