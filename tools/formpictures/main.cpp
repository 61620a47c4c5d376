// Writes the form pictures, the feed previews and the move cursor into the program folder.
#include <QGuiApplication>
#include <QTextStream>

#include "mainwindow/formpicturefiles.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: lorvanta_formpictures <program folder>\n";
        return 2;
    }
    const QStringList failures = lorvanta::writeFormPictureFiles(QString::fromLocal8Bit(argv[1]));
    for (const QString& failure : failures)
        err << failure << '\n';
    return failures.isEmpty() ? 0 : 1;
}
