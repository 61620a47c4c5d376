#pragma once

#include <QStringList>

#include <vector>

namespace lorvanta {

class FrmLorvanta;

// The lookup's hit list in the main window: ListView2 inside the frame frameCimKeres.
namespace hitlist {

void clear(FrmLorvanta& main);
void add(FrmLorvanta& main, const std::vector<QStringList>& rows);
// Shows the frame; raised moves it to its upper place, where it stays afterwards.
void show(FrmLorvanta& main, bool raised);
void hide(FrmLorvanta& main);

}  // namespace hitlist
}  // namespace lorvanta
