/*
 * Turns a file of fixed-length records into a list of texts and changes it one record at a time; a
 * text's list index plus one is the record number removeText() takes.
 */
#include "database/textlists.h"

#include "common/recordfile.h"
#include "database/payerdatabase.h"

namespace lorvanta::textlists {

QStringList readTexts(const QString& fileName, SzovegRekord& member)
{
    RecordFile file(fileName, SzovegRekord::Length);
    const int count = file.count();
    QStringList texts;
    texts.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // Afterwards member holds the last record read; an empty file leaves it unchanged.
        member = file.read<SzovegRekord>(i);
        texts.append(member.Szoveg.trimmed());
    }
    return texts;
}

int addText(const QString& fileName, const QString& text, SzovegRekord& member)
{
    RecordFile file(fileName, SzovegRekord::Length);
    SzovegRekord record;
    record.Szoveg = text;
    const int n = file.append(record);
    member = record;
    return n;
}

void removeText(const QString& fileName, int recordNumber)
{
    if (recordNumber < 1 || recordNumber > recordCount(fileName, SzovegRekord::Length))
        return;
    deleteRecord(fileName, nevekTempFile(), SzovegRekord::Length, recordNumber);
}

}  // namespace lorvanta::textlists
