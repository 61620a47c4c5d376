#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include <memory>
#include <vector>

#include "common/cp1250.h"
#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/records.h"
#include "common/scripteddialogs.h"
#include "database/frmfelvet.h"
#include "mainwindow/frmlorvanta.h"
#include "mainwindow_support.h"
#include "testsupport.h"

namespace lorvanta::test {

// The main window with its payer dialog.
struct PayerWindowFixture : MainWindowFixture {
    std::unique_ptr<FrmLorvanta> main = open();

    FrmFelvet& dialog() { return main->frmFelvet(); }

    template <Record T>
    void writeFile(const QString& name, const std::vector<T>& records) const
    {
        QByteArray bytes;
        for (const T& record : records)
            bytes += encodeRecord(record);
        test::writeFile(folder.file(name), bytes);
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
