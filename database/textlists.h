#pragma once

#include <QString>
#include <QStringList>

#include "common/records.h"

// The three lists of recurring texts of the yellow slip: one SzovegRekord per text, in the order of
// adding. Each operation opens its file, works and closes it; `member` is the Kozos record the file
// is read and written through.
namespace lorvanta::textlists {

inline constexpr char KozlemFile[] = "Kozlem.dat";
inline constexpr char JogcimFile[] = "Jogcimek.dat";
inline constexpr char Jogcim2File[] = "Jogcimek2.dat";

// The texts without the blanks at both ends, record 1 first.
QStringList readTexts(const QString& fileName, SzovegRekord& member);

// Appends the text as typed (filled with blanks to 25 characters) and returns its record number.
int addText(const QString& fileName, const QString& text, SzovegRekord& member);

// Removes record n; the texts behind it move up by one. The file is replaced in one step, so it
// holds either every text or exactly the kept ones. A number outside the file changes nothing.
void removeText(const QString& fileName, int recordNumber);

}  // namespace lorvanta::textlists
