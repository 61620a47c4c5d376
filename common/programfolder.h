#pragma once

#include <QString>

namespace lorvanta {

// The folder of the program's data, settings and pictures (the executable's folder; tests set their own).
QString programFolder();
void setProgramFolder(const QString& folder);

// Full path of a file of the program folder. Names match without regard to letter case: an existing
// file whose name differs only in case is used, otherwise the name as given.
QString programFile(const QString& name);

// The same matching rule inside any folder.
QString fileInFolder(const QString& folder, const QString& name);

}  // namespace lorvanta
