/*
 * Reads one payer record into the shared Kozos::AktNevek once its number is checked against the
 * file's count.
 */
#include "print/misc/payerrecords.h"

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
}  // namespace lorvanta::payerrecords
