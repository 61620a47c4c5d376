/*
 * Exports the payers as lines of fixed length whose columns also end in or contain a semicolon.
 * Each payer is joined with the note record of the same number, and all lines are built in memory
 * before FileReplacement writes them out for the target path.
 */
#include "database/csvexport.h"

#include <QByteArray>

#include <algorithm>
#include <vector>

#include "common/filereplacement.h"
#include "common/recordfile.h"

namespace lorvanta {

namespace {

constexpr char Separator = ';';

// The field's first Width - 1 bytes as stored, then ";". A NUL byte (a field never written) becomes a
// blank, so the line stays plain text.
template <int Width, int FieldWidth>
void setColumn(FixedText<Width>& column, const FixedText<FieldWidth>& field)
{
    // The column's last byte is reserved for the separator. A 6-byte field in a 10-byte column
    // gives its 6 bytes, 3 blanks and ";".
    constexpr int kept = std::min(Width - 1, FieldWidth);
    auto& out = column.bytes();
    const auto& in = field.bytes();
    for (int i = 0; i < kept; ++i)
        out[size_t(i)] = in[size_t(i)] == '\0' ? ' ' : in[size_t(i)];
    std::fill(out.begin() + kept, out.end() - 1, ' ');
    out[Width - 1] = Separator;
}

template <int Width>
void setAmountColumn(FixedText<Width>& column, qint32 amount)
{
    // Here the separator follows the digits and the blanks come after it: 1500 in a 10-byte column
    // gives "1500;" and 5 blanks. left() keeps room for the separator, so the copy cannot run past
    // the column.
    const QByteArray digits = QByteArray::number(amount).left(Width - 1) + Separator;
    auto& out = column.bytes();
    std::fill(out.begin(), out.end(), ' ');
    std::copy(digits.begin(), digits.end(), out.begin());
}

}  // namespace

CsvExportSor csvExportLine(const NevekRekord& payer, const Kozl3sorRekord& notes)
{
    CsvExportSor line;
    setColumn(line.Nev, payer.Nev);
    setColumn(line.Nev2, payer.Nev2);
    setColumn(line.BefizAzonosito, payer.BefizAzonosito);
    setColumn(line.Helyseg, payer.Helyseg);
    setColumn(line.Irszam, payer.Irszam);
    setColumn(line.Cim, payer.Cim);
    setAmountColumn(line.Osszeg, payer.Osszegek[1]);
    setColumn(line.Kozlem3sor, notes.Kozlem3sor);
    setColumn(line.FizHatarido, payer.FizHatarido);
    setColumn(line.IratSzama, notes.IratSzama);
    setColumn(line.IratFajtaja, notes.IratFajtaja);
    setColumn(line.IratMelleklet, notes.IratMelleklet);
    setColumn(line.UgyfelSajatJelzese, notes.UgyfelSajatJelzese);
    setColumn(line.KuldemenyAzonosito, notes.KuldemenyAzonosito);
    line.SorVege.bytes() = {'\r', '\n'};
    return line;
}

void exportCsvFile(const QString& path)
{
    const std::vector<NevekRekord> payers = readAllRecords<NevekRekord>(QString::fromLatin1(NevekRekord::FileName));
    RecordFile notesFile(QString::fromLatin1(Kozl3sorRekord::FileName), Kozl3sorRekord::Length);

    // The buffer starts uninitialized, so each pass of the loop has to fill its own slot of Length
    // bytes.
    QByteArray lines(qsizetype(payers.size()) * CsvExportSor::Length, Qt::Uninitialized);
    for (size_t i = 0; i < payers.size(); ++i) {
        // Payers count from 0 and records from 1: payers[0] goes with note record 1.
        const Kozl3sorRekord notes = notesFile.read<Kozl3sorRekord>(int(i) + 1);
        encodeRecordInto(csvExportLine(payers[i], notes), lines.data() + qsizetype(i) * CsvExportSor::Length);
    }

    FileReplacement replacement({{path, FileReplacement::hiddenTempName(path)}});
    replacement.file(0).append(lines);
    replacement.commit();
}

}  // namespace lorvanta
