// Prints where the end-to-end checks click: the centres of controls, tabs and list rows, in pixels from
// the top-left corner of their window. Built from the program's own windows on the same screen and
// fonts, so the places match the running program's.
//
//   lorvanta_e2e_geometry PROGRAM_FOLDER SUBFOLDER
//
// Lines are "name x y"; the previews Image1 and Image3 are given as their top-left corners. Every file of SUBFOLDER (a folder in
// the program folder) that the picture browser lists is given as "File1:<name>".

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

#include <memory>

#include "common/folderlists.h"
#include "common/printer/printer.h"
#include "common/programfolder.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "print/envelopes/kep_browse.h"

using namespace lorvanta;

namespace {

QTextStream out(stdout);

void print(const QString& name, const QWidget* widget, QPoint at)
{
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    out << name << ' ' << inWindow.x() << ' ' << inWindow.y() << '\n';
}

void printCentre(const QWidget* parent, const QString& name)
{
    const QWidget* widget = parent->findChild<QWidget*>(name);
    if (!widget) {
        out << "missing " << name << '\n';
        return;
    }
    print(name, widget, widget->rect().center());
}

void printRow(const QString& name, const QListWidget* list, int row)
{
    print(name, list->viewport(), list->visualItemRect(list->item(row)).center());
}

void showAndWait(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        out << "not exposed " << window.objectName() << '\n';
}

void printMainWindow()
{
    Printer printer(std::make_shared<RecordingPrinterBackend>());
    ScriptedDialogs dialogs;
    FrmLorvanta window(printer, dialogs);
    showAndWait(window);
    const QTabWidget* tabs = window.tabs();
    for (int tab = 0; tab < tabs->count(); ++tab)
        print(QStringLiteral("tab%1").arg(tab), tabs->tabBar(), tabs->tabBar()->tabRect(tab).center());
    for (const char* name : {"chkKepPrint", "cmdKepek", "cmdKepMentese", "opPrinter(1)"})
        printCentre(&window, QLatin1String(name));
    const QWidget* envelopePicture = window.findChild<QWidget*>(QStringLiteral("Image3"));
    print(QStringLiteral("Image3"), envelopePicture, {0, 0});
}

void printPictureBrowser(const QString& subfolder)
{
    ScriptedDialogs dialogs;
    KepBrowse browser(dialogs);
    showAndWait(browser);
    for (const char* name : {"Option1(0)", "Option1(1)", "Check1", "Command2", "Command3"})
        printCentre(&browser, QLatin1String(name));
    const QLabel* preview = browser.control<QLabel>(QStringLiteral("Image1"));
    print(QStringLiteral("Image1"), preview, {0, 0});

    auto* folders = browser.control<FolderList>(QStringLiteral("Dir1"));
    const QString folder = shownFolder(QDir(programFolder()).filePath(subfolder));
    for (int row = 0; row < folders->count(); ++row)
        if (folders->item(row)->data(Qt::UserRole).toString() == folder)
            printRow(QStringLiteral("Dir1:") + subfolder, folders, row);

    folders->setPath(folder);
    const FileList* files = browser.control<FileList>(QStringLiteral("File1"));
    for (int row = 0; row < files->count(); ++row)
        printRow(QStringLiteral("File1:") + files->fileName(row), files, row);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: lorvanta_e2e_geometry PROGRAM_FOLDER SUBFOLDER\n";
        return 2;
    }
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    printMainWindow();
    printPictureBrowser(QString::fromLocal8Bit(argv[2]));
    out.flush();
    return 0;
}
