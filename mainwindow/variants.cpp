// The form variants of the tabs, their service marks and the fields that mirror each other.

#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

void FrmLorvanta::connectVariantReactions() {}

}  // namespace lorvanta
