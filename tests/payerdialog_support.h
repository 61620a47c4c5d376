#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include <memory>
#include <vector>

#include "common/cp1250.h"
#include "common/kozos.h"
#include "common/printer.h"
#include "common/recordingprinterbackend.h"
#include "common/records.h"
#include "common/scripteddialogs.h"
#include "database/frmfelvet.h"
#include "mainwindow/frmlorvanta.h"
#include "testsupport.h"

namespace lorvanta::test {

// A program folder, a clean Kozos, scripted dialogs and the main window.
struct PayerWindowFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    std::unique_ptr<Printer> printer;
    std::unique_ptr<FrmLorvanta> main;

    PayerWindowFixture()
    {
        resetKozos();
        printer = std::make_unique<Printer>(backend);
        main = std::make_unique<FrmLorvanta>(*printer, dialogs);
    }

    FrmFelvet& dialog() { return main->frmFelvet(); }

    QByteArray bytes(const QString& name) const
    {
        QFile file(folder.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(folder.file(name)); }

    template <Record T>
    void writeFile(const QString& name, const std::vector<T>& records) const
    {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const T& record : records)
            file.write(encodeRecord(record));
    }

    // The controls that are not there yet in this build (built by the tab files).
    QStringList missingControls(const QStringList& names) const
    {
        QStringList missing;
        for (const QString& name : names) {
            try {
                main->control(name);
            } catch (const AppError&) {
                missing.append(name);
            }
        }
        return missing;
    }
};

// A text field as stored: code page 1250, cut or filled with blanks to its width.
inline QByteArray stored(const QString& text, int width)
{
    QByteArray bytes = cp1250::encode(text).left(width);
    return bytes + QByteArray(width - bytes.size(), ' ');
}

template <int N>
FixedText<N> fixed(const QString& text)
{
    FixedText<N> field;
    field = text;
    return field;
}

}  // namespace lorvanta::test
