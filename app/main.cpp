#include <QApplication>
#include <QMainWindow>

#include "common/programfolder.h"
#include "mainwindow/frmlorvanta.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lorvanta::setProgramFolder(QCoreApplication::applicationDirPath());
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmLorvanta"));
    window.setWindowTitle(lorvanta::FrmLorvanta::caption());
    window.show();
    return app.exec();
}
