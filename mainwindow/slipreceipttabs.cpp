#include "mainwindow/formlayout.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

QVector<FormPicture> slipReceiptPictures()
{
    return {};
}

void FrmLorvanta::buildTab0(QWidget*) {}
void FrmLorvanta::buildTab1(QWidget*) {}
void FrmLorvanta::buildTab2(QWidget*) {}
void FrmLorvanta::buildTab3(QWidget*) {}

}  // namespace lorvanta
