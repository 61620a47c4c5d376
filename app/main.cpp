#include <QApplication>
#include <QDir>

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

    lorvanta::QtDialogs dialogs;
    if (!lorvanta::lockProgramFolder()) {
        dialogs.message(QStringLiteral("A program már fut ebből a mappából:\r\n%1\r\n\r\nEgy mappában egyszerre csak egy "
                                       "példány dolgozhat, ezért ez a példány nem indul el. Használja a már "
                                       "megnyitott ablakot.")
                            .arg(QDir::toNativeSeparators(lorvanta::programFolder())),
                        lorvanta::MsgButtons::Ok, lorvanta::MsgIcon::Exclamation, QStringLiteral("Lorvanta"));
        return 1;
    }
    lorvanta::Printer printer(lorvanta::makeQtPrinterBackend());
    lorvanta::FrmLorvanta window(printer, dialogs);
    dialogs.setMainWindow(&window);
    window.show();
    return app.exec();
}
