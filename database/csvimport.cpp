/*
 * Turns the bytes of a CSV file into payer records and appends them to the two payer files, or
 * replaces those files' contents with them. Reading runs to its end first: readCsvFile loads or
 * refuses the file, then csvLines and splitCsvLine cut its text and payerFromColumns fills one
 * record pair per line. The database is touched only afterwards, in writeImportedPayers, so a file
 * that fails to read costs nothing. The CsvForm is handed down through the conversion and decides
 * separators, columns and the fate of empty lines. The state shared with the rest of the program
 * is the current payer in kozos(), set once the files are written.
 */
#include "database/csvimport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/apperror.h"
#include "common/cp1250.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/recordfile.h"
#include "common/systemcalls.h"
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
    // For a column of blanks the first loop has already reached the end, so this one stops at once
    // and the result is empty.
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

AppError notARegularFile(const QString& path)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QString::fromUtf8("Ez nem szövegfájl, hanem mappa, eszköz vagy más különleges fájl: %1").arg(path));
}

AppError aLink(const QString& path)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QString::fromUtf8("Ez nem közönséges fájl, hanem szimbolikus link; a program linken át nem olvas "
                                      "be fájlt: %1")
                        .arg(path));
}

AppError tooLarge(const QString& path)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QString::fromUtf8("A fájl túl nagy egy címzettlistához (legfeljebb %1 MB lehet): %2")
                        .arg(MaxCsvFileBytes / (1024 * 1024))
                        .arg(path));
}

AppError notText(const QString& what, const QString& path)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QString::fromUtf8("A fájl nem szövegfájl, hanem %1: %2\r\nTáblázatot CSV formátumban mentve lehet "
                                      "beolvasni.")
                        .arg(what, path));
}

// The file's kind as the file system tells it: a link itself, not what it points to.
std::optional<AppError> refusalOf(const struct stat& status, const QString& path)
{
    // Tested first, since a link is no regular file either and would get the less exact message.
    // It can match only the lstat status from csvFileRefusal; the fstat status of an opened file
    // describes what was opened.
    if (S_ISLNK(status.st_mode))
        return aLink(path);
    if (!S_ISREG(status.st_mode))
        return notARegularFile(path);
    if (status.st_size > MaxCsvFileBytes)
        return tooLarge(path);
    return std::nullopt;
}

// The beginnings of the files most often taken for a payer list by mistake: pictures, archives,
// office documents and text in another encoding. A second part, where given, stands further on.
struct Signature {
    const char* kind;
    QByteArrayView start;
    qsizetype laterOffset = 0;
    QByteArrayView later = {};
};

// A literal turned into a view ends at its first zero byte, so signatures holding one give their
// length. The xz literal is split because the 7 would otherwise be read as part of the hex escape
// before it. Short starts such as "BM" could also begin a payer's name, hence their second part.
const Signature Signatures[] = {
    {"PNG kép", "\x89PNG\r\n\x1A\n"},
    {"JPEG kép", "\xFF\xD8\xFF"},
    {"GIF kép", "GIF87a"},
    {"GIF kép", "GIF89a"},
    {"BMP kép", "BM", 6, QByteArrayView("\0\0\0\0", 4)},
    {"TIFF kép", QByteArrayView("II*\0", 4)},
    {"TIFF kép", QByteArrayView("MM\0*", 4)},
    {"WebP kép", "RIFF", 8, "WEBP"},
    {"PDF dokumentum", "%PDF-"},
    {"RTF dokumentum", "{\\rtf"},
    {"ZIP tömörített fájl (ilyen az Excel .xlsx, a Word .docx és az OpenDocument .ods, .odt fájl is)", "PK\x03\x04"},
    {"ZIP tömörített fájl", "PK\x05\x06"},
    {"ZIP tömörített fájl", "PK\x07\x08"},
    {"régi Office-dokumentum (Excel .xls vagy Word .doc)", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
    {"gzip tömörített fájl", "\x1F\x8B"},
    {"bzip2 tömörített fájl", "BZh", 4, "1AY&SY"},
    {"xz tömörített fájl", QByteArrayView("\xFD" "7zXZ\0", 6)},
    {"zstd tömörített fájl", "\x28\xB5\x2F\xFD"},
    {"7-Zip tömörített fájl", "7z\xBC\xAF\x27\x1C"},
    {"RAR tömörített fájl", "Rar!\x1A\x07"},
    {"UTF-16 kódolású szöveg", "\xFF\xFE"},
    {"UTF-16 kódolású szöveg", "\xFE\xFF"},
};

bool matches(const QByteArray& bytes, const Signature& signature)
{
    if (!bytes.startsWith(signature.start))
        return false;
    // The min keeps the offset inside a short file: for the three bytes "BM;" it is 3 instead of
    // 6, the rest is empty and the signature does not match.
    return signature.later.isEmpty()
           || QByteArrayView(bytes).sliced(std::min(bytes.size(), signature.laterOffset)).startsWith(signature.later);
}

// A file that is no text: one of the signatures above, or any zero byte, which no text holds.
std::optional<AppError> notTextRefusal(const QByteArray& bytes, const QString& path)
{
    for (const Signature& signature : Signatures) {
        if (matches(bytes, signature))
            return notText(QString::fromUtf8(signature.kind), path);
    }
    // Comes after the signatures, because UTF-16 text and archives usually hold zero bytes too and
    // would get this vaguer message.
    if (bytes.contains('\0'))
        return notText(QString::fromUtf8("egy program saját formátumú fájlja (nulla bájtokat tartalmaz)"), path);
    return std::nullopt;
}

// Opened as it is, never through a link and never waiting on a pipe, and checked once open: a file
// swapped for a link or a device after it was chosen is refused all the same. At most one byte
// beyond the bound is read, so a file that grows meanwhile is refused as well. Messages name the
// file as `shown`.
QByteArray readWholeFile(const QString& path, const QString& shown)
{
    // O_NOCTTY keeps a terminal device from becoming the program's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW fails with ELOOP when the last part of the path is a link; links among the
        // folders above it are still followed.
        if (errno == ELOOP)
            throw aLink(shown);
        throw fileError(errno == ENOENT ? ErrorNumber::FileNotFound : ErrorNumber::PathFileAccess, shown);
    }
    QFile file;
    // From here on the QFile owns the descriptor and closes it on every later throw; only when
    // this open fails must it be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw fileError(ErrorNumber::PathFileAccess, shown);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw fileError(ErrorNumber::DeviceIo, shown);
    if (std::optional<AppError> refusal = refusalOf(status, shown))
        throw *refusal;
    QByteArray bytes = file.read(MaxCsvFileBytes + 1);
    // A failed read can look like an empty or shorter file, so the error is asked for before the
    // bytes are used.
    if (file.error() != QFileDevice::NoError)
        throw fileError(ErrorNumber::DeviceIo, shown);
    if (bytes.size() > MaxCsvFileBytes)
        throw tooLarge(shown);
    if (std::optional<AppError> refusal = notTextRefusal(bytes, shown))
        throw *refusal;
    return bytes;
}

}  // namespace

// Quotes protect nothing: a separator between them still ends the column. In either form, "Kis"
// Pál;12 gives the runs Kis and " Pál", joined in the first column, and 12 in the second.
QStringList splitCsvLine(const QString& line, CsvForm form)
{
    const int last = columnCount(form);
    QStringList columns(last);
    int column = 0;
    qsizetype runStart = 0;
    // Characters between two quotes or separators go into the current column in one piece.
    const auto takeRun = [&](qsizetype end) {
        // Past the last column the count goes on but nothing is stored; neighbouring quotes or
        // separators give an empty run.
        if (end > runStart && column < last)
            columns[column].append(QStringView(line).sliced(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c != Quote && !isSeparator(c, form))
            continue;
        takeRun(i);
        runStart = i + 1;
        // A quote ends the run but not the column, so the next run is appended to the same text.
        if (c != Quote)
            ++column;
    }
    takeRun(line.size());
    return columns;
}

std::optional<AppError> csvFileRefusal(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;  // reading tells why
    return refusalOf(status, path);
}

QString csvText(const QByteArray& bytes)
{
    // The mark settles the encoding: invalid bytes after it become replacement characters instead
    // of sending the whole text to code page 1250. It is cut off so that it cannot end up in the
    // first payer's name.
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
        // CR LF counts as one line end. In "a\r\nb" the CR stands at 1, i moves to 2 and the next
        // line starts at 3; without this an empty line would follow "a".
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
    // An empty column is a valid 0, so it is not reported as unreadable, though importPayers
    // counts it as without amount.
    if (amount.isEmpty())
        return 0;
    try {
        return numbers::groupedWhole32(amount, locale);
    } catch (const AppError&) {
        // One bad amount does not stop the import: payerFromColumns stores 0 and flags the payer.
        return std::nullopt;
    }
}

CsvPayer payerFromColumns(const QStringList& columns, CsvForm form)
{
    // Counts columns from 1; value() gives an empty text for a column the list does not have.
    const auto column = [&](int n) { return trimBlanks(columns.value(n - 1)); };
    CsvPayer payer;
    NevekRekord& nevek = payer.nevek;
    // The name alone keeps its surrounding blanks; the other text columns are trimmed.
    nevek.Nev = columns.value(0);
    nevek.Nev2 = column(2);
    nevek.BefizAzonosito = column(3);
    nevek.Helyseg = column(4);
    nevek.Irszam = column(5);
    nevek.Cim = column(6);
    for (qint32& slot : nevek.Osszegek)
        slot = 0;
    const std::optional<qint32> amount = csvAmount(column(7));
    // importPayers looks at this same slot when it counts the payers without an amount.
    nevek.Osszegek[1] = amount.value_or(0);
    payer.amountUnreadable = !amount;
    nevek.FizHatarido = column(9);
    nevek.KulfCim = 0;

    Kozl3sorRekord& notes = payer.kozl3sor;
    notes.Kozlem3sor = column(8);
    // Column 10 means different things in the two forms: IratSzama from the menu, IratFajtaja from
    // the watched folder.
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
        // Only a line with no characters at all is skipped; one of blanks or separators still
        // becomes a payer. The index runs over skipped lines too, so i + 1 is the line's number in
        // the file.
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
    // With replace nothing old is copied, so an empty payer list then leaves both files empty.
    const int kept = replace ? 0 : nevek.count();
    // Surplus notes are cut and missing ones filled with zero bytes below. With 5 payers and 3
    // notes, 3 notes are copied and 2 zero records added, so the first new payer is the sixth
    // record in both files.
    const int notesKept = std::min(kozl3sor.count(), kept);

    // The buffers start uninitialized, so encodeRecordInto has to fill the full Length of each
    // record.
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

    // Done after the commit, so a failed write leaves the current payer as it was; with no payers
    // it stays too.
    if (!payers.empty()) {
        kozos().AktNevek = payers.back().nevek;
        kozos().AktKozl3sor = payers.back().kozl3sor;
    }
}

CsvContent readCsvFile(const QString& path, CsvForm form, const QString& shownAs)
{
    return payersFromCsv(readWholeFile(path, shownAs.isEmpty() ? path : shownAs), form);
}

CsvImportResult importPayers(const CsvContent& content, bool replace)
{
    const std::vector<CsvPayer>& payers = content.payers;
    writeImportedPayers(payers, replace);
    CsvImportResult result;
    result.imported = int(payers.size());
    // Empty, zero and unreadable amounts all count here, and in the automatic import a single one
    // holds back printing.
    result.withoutAmount = int(std::count_if(payers.begin(), payers.end(),
                                             [](const CsvPayer& payer) { return payer.nevek.Osszegek[1] == 0; }));
    result.unreadableAmountLines = content.unreadableAmountLines;
    return result;
}

CsvImportResult importCsvFile(const QString& path, CsvForm form, bool replace)
{
    return importPayers(readCsvFile(path, form), replace);
}

AfterAutoImport afterAutoImport(Tick autoPrint, int withoutAmount)
{
    // Tested first: with printing off, rows without an amount are not what gets reported.
    if (autoPrint != 1)
        return AfterAutoImport::ReportPrintingOff;
    return withoutAmount > 0 ? AfterAutoImport::ReportRowsWithoutAmount : AfterAutoImport::PrintSlips;
}

}  // namespace lorvanta
