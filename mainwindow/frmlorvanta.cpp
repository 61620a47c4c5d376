#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

FrmLorvanta::FrmLorvanta(Printer& printer, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_printer(printer), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmLorvanta"));
    setWindowTitle(caption());
}

FrmLorvanta::~FrmLorvanta() = default;

QString FrmLorvanta::caption()
{
    return QStringLiteral("Lorvanta program - %1.%2.%3")
        .arg(LORVANTA_VERSION_MAJOR)
        .arg(LORVANTA_VERSION_MINOR)
        .arg(LORVANTA_VERSION_PATCH);
}

}  // namespace lorvanta
