#include "common/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lorvanta {

namespace {

QLocale translationLocale()
{
    const QLocale system = QLocale::system();
    return system.language() == QLocale::Hungarian ? system : QLocale(QLocale::Hungarian, QLocale::Hungary);
}

}  // namespace

bool installQtTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(translationLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace lorvanta
