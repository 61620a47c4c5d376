#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "mainwindow_support.h"
#include "slipsettings.h"
#include "testsupport.h"

namespace lorvanta::test {

// The main window over the slip layout, with the calls of its loading cleared.
struct WindowFixture : OpenWindowFixture {
    explicit WindowFixture(const Beallitas& settings = slipSettings())
    {
        writeSettings(settings);
        writeSettings(moneyOrderSettings());
        openCleared();
    }
};

}  // namespace lorvanta::test
