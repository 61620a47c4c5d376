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
    const QString folder = QDir::toNativeSeparators(lorvanta::programFolder());
    switch (lorvanta::lockProgramFolder()) {
    case lorvanta::FolderLock::HeldByAnother:
        dialogs.message(QStringLiteral("A program már fut ebből a mappából:\r\n%1\r\n\r\nEgy mappában egyszerre csak egy "
                                       "példány dolgozhat, ezért ez a példány nem indul el. Használja a már "
                                       "megnyitott ablakot.")
                            .arg(folder),
                        lorvanta::MsgButtons::Ok, lorvanta::MsgIcon::Exclamation, QStringLiteral("Lorvanta"));
        return 1;
    case lorvanta::FolderLock::NotLockable:
        dialogs.message(QStringLiteral("A program mappáját nem lehet zárolni:\r\n%1\r\n\r\nA fájlrendszere (például egy "
                                       "hálózati meghajtó) nem engedi, ezért a program nem tudja megakadályozni, hogy "
                                       "ebből a mappából egy második példány is elinduljon. Ügyeljen rá, hogy "
                                       "egyszerre csak egy példány dolgozzon ebben a mappában.")
                            .arg(folder),
                        lorvanta::MsgButtons::Ok, lorvanta::MsgIcon::Exclamation, QStringLiteral("Lorvanta"));
        break;
    case lorvanta::FolderLock::Held: break;
    }
    lorvanta::Printer printer(lorvanta::makeQtPrinterBackend());
    lorvanta::FrmLorvanta window(printer, dialogs);
    dialogs.setMainWindow(&window);
    window.show();
    return app.exec();
}
