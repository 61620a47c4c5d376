#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <memory>
#include <string>

#include "database/frmautbeolvas.h"
#include "database/frmfelvet.h"
#include "database/frmosszegek.h"
#include "mainwindow/frmabout.h"
#include "print/envelopes/kep_browse.h"
#include "settings/frmfjsetup.h"
#include "settings/textlistdialogs.h"
#include "settings_support.h"

using namespace lorvanta;

namespace {

// The names of every window of the program, of their controls and menu items, and the array names
// ("opPrinter" of "opPrinter(1)") that indexed lookups start from.
QSet<QString> namesOfThePrograms(test::SettingsFixture& f)
{
    auto main = f.MainWindowFixture::open();
    QTimer timer;
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(f.open());
    windows.push_back(std::make_unique<FrmOsszegek>(*main, f.dialogs));
    windows.push_back(std::make_unique<FrmAutBeolvas>(timer, f.dialogs));
    windows.push_back(std::make_unique<FrmFjSetup>(f.dialogs));
    windows.push_back(std::make_unique<FrmJogcimek>(f.dialogs));
    windows.push_back(std::make_unique<FrmKozlemeny>(f.dialogs));
    windows.push_back(std::make_unique<FrmAbout>(f.dialogs));
    windows.push_back(std::make_unique<KepBrowse>(f.dialogs));

    static const QRegularExpression index(QStringLiteral("\\(\\d+\\)$"));
    QSet<QString> names;
    const auto collect = [&](const QWidget& window) {
        names.insert(window.objectName());
        for (const QObject* child : window.findChildren<QObject*>()) {
            const QString name = child->objectName();
            names.insert(name);
            names.insert(QString(name).remove(index));
        }
    };
    collect(*main);
    collect(main->frmFelvet());
    for (const auto& window : windows)
        collect(*window);
    return names;
}

struct SpeltName {
    QString name;
    QString place;  // file:line
};

// Every quoted word of the program's sources written the way its control names are: a control
// prefix ("tx", "lb", "cmd", "chk", "mnu", …) and a capital, digit or underscore, or "Text" and any
// letter ("Textcim_y").
QVector<SpeltName> controlNamesInTheSources()
{
    static const QRegularExpression spelt(QStringLiteral(
        "\"((?:(?:tx|txt|lb|lbl|cmd|cmb|chk|op|Op|opt|Combo|Check|Command|Frame|frame|frm|keret|Label|Picture|Image|"
        "mnu|ListView|HScroll|Timer|Drive|Dir|File|SSTab|Rlb|Rtx|Rtxt|Rcsekk|Ulap|KTerti)[A-Z0-9_]"
        "|Text[A-Za-z0-9_])[A-Za-z0-9_]*)\""));
    QVector<SpeltName> found;
    for (const char* folder : {"app", "amount", "common", "database", "mainwindow", "print", "settings"}) {
        QDirIterator files(QStringLiteral(LORVANTA_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
                continue;
            }
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (int line = 0; line < lines.size(); ++line) {
                for (const QRegularExpressionMatch& match : spelt.globalMatch(lines[line]))
                    found.append({match.captured(1), QStringLiteral("%1:%2").arg(file.fileName()).arg(line + 1)});
            }
        }
    }
    return found;
}

// A misspelt control name fails only when its line runs, with 9, and a handler that goes on after a
// failure hides it: every name the sources spell out must name a window, a control or a menu item.
TEST(ControlNames, EveryControlNameInTheSourcesNamesAControlOfTheProgram)
{
    test::SettingsFixture f;
    const QSet<QString> known = namesOfThePrograms(f);
    ASSERT_GT(known.size(), 500);

    const QVector<SpeltName> spelt = controlNamesInTheSources();
    ASSERT_GT(spelt.size(), 500) << "the sources were not found under " LORVANTA_SOURCE_DIR;
    for (const SpeltName& name : spelt)
        EXPECT_TRUE(known.contains(name.name)) << name.name.toStdString() << " at " << name.place.toStdString();
}

}  // namespace
