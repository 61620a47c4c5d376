/*
 * Starts the Qt application, settles whether the program folder may be used, then runs the main
 * window on one printer and one dialog object until the event loop ends.
 */
#include <QApplication>

#include "common/printer/pdfprinterbackend.h"
#include "common/printer/printer.h"
#include "common/programfolder.h"
#include "common/qtdialogs.h"
#include "common/qttranslation.h"
#include "mainwindow/frmlorvanta.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lorvanta"));
    lorvanta::installQtTranslation(app);
    lorvanta::setProgramFolder(QCoreApplication::applicationDirPath());

    lorvanta::QtDialogs dialogs;
    const lorvanta::FolderLock lock = lorvanta::lockProgramFolder();
    // A message alone does not stop the program; the next test decides that.
    if (const QString told = lorvanta::folderLockMessage(lock); !told.isEmpty())
        dialogs.message(told, lorvanta::MsgButtons::Ok, lorvanta::MsgIcon::Exclamation, QStringLiteral("Lorvanta"));
    if (lorvanta::programMustEnd(lock))
        return 1;
    // Declared before the window, like the dialogs, so both outlive it.
    lorvanta::Printer printer(std::make_shared<lorvanta::PdfPrinterBackend>());
    lorvanta::FrmLorvanta window(printer, dialogs);
    dialogs.setMainWindow(&window);
    window.show();
    return app.exec();
}
