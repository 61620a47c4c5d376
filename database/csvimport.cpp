#include "database/csvimport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

#include "common/apperror.h"
#include "common/cp1250.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/recordfile.h"
#include "database/payerdatabase.h"

namespace lorvanta {

namespace {

const QChar Quote = u'"';

int columnCount(CsvForm form)
{
    return form == CsvForm::Menu ? 14 : 10;
}

bool isSeparator(QChar c, CsvForm form)
{
    return c == u';' || (form == CsvForm::Menu && c == u',');
}

// Blanks only; tabs and other white space stay.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

AppError readError(int number, const QString& path)
{
    return AppError(number, QStringLiteral("%1 (%2)").arg(AppError::standardDescription(number), path));
}

AppError notARegularFile(const QString& path)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QString::fromUtf8("Ez nem szövegfájl, hanem mappa, eszköz vagy más különleges fájl: %1").arg(path));
}

AppError tooLarge(const QString& path)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QString::fromUtf8("A fájl túl nagy egy címzettlistához (legfeljebb %1 MB lehet): %2")
                        .arg(MaxCsvFileBytes / (1024 * 1024))
                        .arg(path));
}

// At most one byte beyond the bound is read, so a file that grows meanwhile is refused as well.
QByteArray readWholeFile(const QString& path)
{
    if (std::optional<AppError> refusal = csvFileRefusal(QFileInfo(path)))
        throw *refusal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readError(file.exists() ? ErrorNumber::PathFileAccess : ErrorNumber::FileNotFound, path);
    if (file.isSequential())
        throw notARegularFile(path);
    QByteArray bytes = file.read(MaxCsvFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw readError(ErrorNumber::DeviceIo, path);
    if (bytes.size() > MaxCsvFileBytes)
        throw tooLarge(path);
    return bytes;
}

}  // namespace

QStringList splitCsvLine(const QString& line, CsvForm form)
{
    const int last = columnCount(form);
    QStringList columns(last);
    int column = 0;
    qsizetype runStart = 0;
    // Characters between two quotes or separators go into the current column in one piece.
    const auto takeRun = [&](qsizetype end) {
        if (end > runStart && column < last)
            columns[column].append(QStringView(line).sliced(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != Quote && !isSeparator(c, form))
            continue;
        takeRun(i);
        runStart = i + 1;
        if (c != Quote)
            ++column;
    }
    takeRun(line.size());
    return columns;
}

std::optional<AppError> csvFileRefusal(const QFileInfo& file)
{
    if (!file.exists())
        return std::nullopt;  // reading it tells why
    if (!file.isFile())
        return notARegularFile(file.filePath());
    if (file.size() > MaxCsvFileBytes)
        return tooLarge(file.filePath());
    return std::nullopt;
}

QString csvText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : cp1250::decode(bytes);
}

QStringList csvLines(const QByteArray& bytes)
{
    const QString text = csvText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

std::optional<qint32> csvAmount(const QString& column, const QLocale& locale)
{
    const QString amount = trimBlanks(column);
    if (amount.isEmpty())
        return 0;
    try {
        return numbers::groupedWhole32(amount, locale);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

CsvPayer payerFromColumns(const QStringList& columns, CsvForm form)
{
    const auto column = [&](int n) { return trimBlanks(columns.value(n - 1)); };
    CsvPayer payer;
    NevekRekord& nevek = payer.nevek;
    nevek.Nev = columns.value(0);
    nevek.Nev2 = column(2);
    nevek.BefizAzonosito = column(3);
    nevek.Helyseg = column(4);
    nevek.Irszam = column(5);
    nevek.Cim = column(6);
    for (qint32& slot : nevek.Osszegek)
        slot = 0;
    const std::optional<qint32> amount = csvAmount(column(7));
    nevek.Osszegek[1] = amount.value_or(0);
    payer.amountUnreadable = !amount;
    nevek.FizHatarido = column(9);
    nevek.KulfCim = 0;

    Kozl3sorRekord& notes = payer.kozl3sor;
    notes.Kozlem3sor = column(8);
    if (form == CsvForm::Menu) {
        notes.IratSzama = column(10);
        notes.IratFajtaja = column(11);
        notes.IratMelleklet = column(12);
        notes.KuldemenyAzonosito = column(13);
        notes.UgyfelSajatJelzese = column(14);
    } else {
        // The watched folder's line carries the document kind only; the rest is blank.
        notes.IratFajtaja = column(10);
        notes.IratSzama = QString();
        notes.IratMelleklet = QString();
        notes.UgyfelSajatJelzese = QString();
        notes.KuldemenyAzonosito = QString();
    }
    return payer;
}

CsvContent payersFromCsv(const QByteArray& bytes, CsvForm form)
{
    const QStringList lines = csvLines(bytes);
    CsvContent content;
    content.payers.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty() && form == CsvForm::Watched)
            continue;
        content.payers.push_back(payerFromColumns(splitCsvLine(lines[i], form), form));
        if (content.payers.back().amountUnreadable)
            content.unreadableAmountLines.append(int(i + 1));
    }
    return content;
}

void writeImportedPayers(const std::vector<CsvPayer>& payers, bool replace)
{
    PayerFilesRewrite rewrite;  // before the files are read: it finishes an interrupted rewrite first
    RecordFile nevek(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
    RecordFile kozl3sor(QString::fromLatin1(Kozl3sorRekord::FileName), Kozl3sorRekord::Length);
    const int kept = replace ? 0 : nevek.count();
    const int notesKept = std::min(kozl3sor.count(), kept);

    QByteArray newNevek(qsizetype(payers.size()) * NevekRekord::Length, Qt::Uninitialized);
    QByteArray newNotes(qsizetype(payers.size()) * Kozl3sorRekord::Length, Qt::Uninitialized);
    for (size_t i = 0; i < payers.size(); ++i) {
        encodeRecordInto(payers[i].nevek, newNevek.data() + qsizetype(i) * NevekRekord::Length);
        encodeRecordInto(payers[i].kozl3sor, newNotes.data() + qsizetype(i) * Kozl3sorRekord::Length);
    }

    rewrite.nevek().appendFrom(nevek, 0, qint64(kept) * NevekRekord::Length);
    rewrite.nevek().append(newNevek);
    rewrite.kozl3sor().appendFrom(kozl3sor, 0, qint64(notesKept) * Kozl3sorRekord::Length);
    rewrite.kozl3sor().append(QByteArray(qsizetype(kept - notesKept) * Kozl3sorRekord::Length, '\0'));
    rewrite.kozl3sor().append(newNotes);
    rewrite.commit();

    if (!payers.empty()) {
        kozos().AktNevek = payers.back().nevek;
        kozos().AktKozl3sor = payers.back().kozl3sor;
    }
}

CsvImportResult importCsvFile(const QString& path, CsvForm form, bool replace)
{
    const CsvContent content = payersFromCsv(readWholeFile(path), form);
    const std::vector<CsvPayer>& payers = content.payers;
    writeImportedPayers(payers, replace);
    CsvImportResult result;
    result.imported = int(payers.size());
    result.withoutAmount = int(std::count_if(payers.begin(), payers.end(),
                                             [](const CsvPayer& payer) { return payer.nevek.Osszegek[1] == 0; }));
    result.unreadableAmountLines = content.unreadableAmountLines;
    return result;
}

AfterAutoImport afterAutoImport(Tick autoPrint, int withoutAmount)
{
    if (autoPrint != 1)
        return AfterAutoImport::ReportPrintingOff;
    return withoutAmount > 0 ? AfterAutoImport::ReportRowsWithoutAmount : AfterAutoImport::PrintSlips;
}

}  // namespace lorvanta
