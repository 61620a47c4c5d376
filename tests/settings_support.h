/*
 * Lets tests work a window through the object names of its controls: type() fills a box, click()
 * presses a button and shown() reads a box back. A name that is not found is recorded as a
 * non-fatal failure, so the test continues and reports it. SettingsFixture supplies the printer
 * fonts before open() builds a dialog from the fixture's printer and scripted dialogs.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "settings/frmsetup.h"
#include "mainwindow_support.h"
#include "slipsettings.h"
#include "testsupport.h"

namespace lorvanta::test {

// The main window's fixture with a printer that has a few fonts, opening the settings dialog.
struct SettingsFixture : MainWindowFixture {
    SettingsFixture()
    {
        backend->setFonts({QStringLiteral("Arial"), QStringLiteral("Liberation Serif"),
                           QStringLiteral("Times New Roman")});
    }

    std::unique_ptr<FrmSetup> open() { return std::make_unique<FrmSetup>(*printer, dialogs); }
};

// Returns null after recording the failure, so callers check the pointer before using it.
template <class T>
T* child(QWidget* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        ADD_FAILURE() << "no control " << name.toStdString();
    return widget;
}

// The text a box shows: a text box, or the edit text of a font box.
inline QString shown(QWidget* window, const QString& name)
{
    if (auto* edit = window->findChild<QLineEdit*>(name))
        return edit->text();
    if (auto* combo = window->findChild<QComboBox*>(name))
        return combo->currentText();
    // The null string returned here equals an empty one, so a comparison with QString() would
    // pass; the recorded failure still fails the test.
    ADD_FAILURE() << "no box " << name.toStdString();
    return {};
}

inline void type(QWidget* window, const QString& name, const QString& text)
{
    if (auto* edit = window->findChild<QLineEdit*>(name))
        edit->setText(text);
    else if (auto* combo = window->findChild<QComboBox*>(name))
        combo->setEditText(text);
    else
        ADD_FAILURE() << "no box " << name.toStdString();
}

inline void click(QWidget* window, const QString& name)
{
    // QAbstractButton::click() does nothing on a disabled button, and that case is not reported
    // here.
    if (auto* button = child<QAbstractButton>(window, name))
        button->click();
}

}  // namespace lorvanta::test
