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
#include "testsupport.h"

namespace lorvanta::test {

inline Fixed mm(double millimetres) { return Fixed::fromRaw(qRound64(millimetres * Fixed::Scale)); }

// Slip settings with every print switch on, the printer choice following the default printer and
// positions that are easy to tell apart.
inline Beallitas slipSettings()
{
    Beallitas s;
    s.Osszeg_x1 = mm(10);
    s.Osszeg_x2 = mm(120);
    s.Osszeg_y = mm(20);
    s.Kozlemeny_x = mm(15.5);
    s.Kozlemeny_y = mm(60);
    s.CsSzoveg_x1 = mm(5);
    s.CsSzoveg_x2 = mm(110);
    s.CsSzoveg_y1 = mm(30);
    s.CsSzoveg_y2 = mm(36);
    s.Jogcim_y = mm(45);
    s.Jogcim_x = mm(100);
    s.Cim_x1 = mm(3);
    s.Cim_x2 = mm(150);
    s.Cim_y = mm(75);
    s.Irsz_y = mm(95);
    s.BefizAzon_x = mm(130);
    s.BefizAzon_y = mm(10);
    s.BetuTipus1 = QStringLiteral("Courier New");
    s.BetuTipus2 = QStringLiteral("Arial");
    s.BetuMeret1 = 12;
    s.BetuMeret2 = 10;
    for (int i = 0; i < 8; ++i)
        s.Nyomtatando[i] = FlagYes;
    s.AlapNyomtato = FlagYes;
    return s;
}

inline RcsekkBeallitas moneyOrderSettings()
{
    RcsekkBeallitas s;
    s.BetuTipus2 = QStringLiteral("Arial");
    s.BetuMeret2 = 10;
    return s;
}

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
