#include "mainwindow/formlayout.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

QVector<FormPicture> labelMoneyOrderPictures()
{
    return {};
}

void FrmLorvanta::buildTab4(QWidget*) {}
void FrmLorvanta::buildTab5(QWidget*) {}
void FrmLorvanta::buildTab6(QWidget*) {}
void FrmLorvanta::buildTab7(QWidget*) {}

}  // namespace lorvanta
