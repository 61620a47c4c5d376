// Writes the form pictures, the feed previews and the move cursor into the program folder, and their names, one a
// line, into the list file given.
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include "mainwindow/formpicturefiles.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2 && argc != 3) {
        err << "usage: lorvanta_formpictures <program folder> [<list of the files written>]\n";
        return 2;
    }
    QStringList failures = lorvanta::writeFormPictureFiles(QString::fromLocal8Bit(argv[1]));
    if (argc == 3) {
        QFile list(QString::fromLocal8Bit(argv[2]));
        const QByteArray names = lorvanta::formPictureFileNames().join(u'\n').toUtf8() + '\n';
        if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) || list.write(names) != names.size())
            failures.append(QStringLiteral("%1: %2").arg(list.fileName(), list.errorString()));
    }
    for (const QString& failure : failures)
        err << failure << '\n';
    return failures.isEmpty() ? 0 : 1;
}
