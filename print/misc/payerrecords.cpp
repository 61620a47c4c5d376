#include "print/misc/payerrecords.h"

#include <QStringList>

#include "common/dialogs.h"
#include "common/kozos.h"
#include "common/recordfile.h"

namespace lorvanta::payerrecords {

bool readPayer(RecordFile& nevek, qint32 n)
{
    if (n < 1 || n > nevek.count())
        return false;
    kozos().AktNevek = nevek.read<NevekRekord>(n);
    return true;
}

void SkippedPayers::report(Dialogs& dialogs) const
{
    if (m_numbers.isEmpty())
        return;
    QStringList numbers;
    for (const qint32 n : m_numbers)
        numbers.append(QString::number(n));
    dialogs.message(QStringLiteral("Az alábbi sorszámú címzettek nem olvashatók az adatbázisból, "
                                   "ezért kimaradtak a nyomtatásból:\r\n")
                        + numbers.join(QStringLiteral(", ")),
                    MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Figyelem!"));
}

}  // namespace lorvanta::payerrecords
