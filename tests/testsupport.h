#pragma once

#include <QTemporaryDir>

#include "common/programfolder.h"

namespace lorvanta::test {

// Every test runs in a program folder of its own.
class TempProgramFolder {
public:
    TempProgramFolder() { setProgramFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

}  // namespace lorvanta::test
