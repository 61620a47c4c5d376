#include <QApplication>

#include "common/printer.h"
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

    lorvanta::Printer printer(lorvanta::makeQtPrinterBackend());
    lorvanta::QtDialogs dialogs;
    lorvanta::FrmLorvanta window(printer, dialogs);
    dialogs.setMainWindow(&window);
    window.show();
    return app.exec();
}
