/*
 * Checks the import of payer lists from csv files, from splitting a line up to the menu items. The
 * first tests call splitCsvLine, csvLines, csvAmount and payerFromColumns directly; CsvImport runs
 * importCsvFile on nevek1.dat and kozl3sor.dat in a temporary folder and compares what is stored;
 * DatabaseMenu triggers the menu items with dialog answers queued beforehand. CsvForm picks the
 * rules: the menu form splits at semicolons and commas into 14 columns, the watched form at
 * semicolons into 10. The two data files belong together by position, record n of one holding the
 * notes of payer n in the other.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include "common/shell.h"
#include "database/csvimport.h"
#include "dataexchange_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

const QString Nevek = QStringLiteral("nevek1.dat");
const QString Kozl3sor = QStringLiteral("kozl3sor.dat");

// --- Splitting and reading lines ------------------------------------------------------------------

struct SplitCase {
    const char* line;
    CsvForm form;
    std::vector<const char*> leading;  // the first columns expected
    int lastColumn;                    // 1-based column whose text is checked
    const char* lastText;
};

TEST(CsvSplit, SeparatorsQuotesAndTheLastColumn)
{
    // The line of sixteen numbers shows the cut: the menu form ends with column 14 and loses 15
    // and 16, the watched form ends with column 10 and loses 11 to 16.
    const SplitCase cases[] = {
        {"a;b,c", CsvForm::Menu, {"a", "b", "c"}, 4, ""},
        {"a;b,c", CsvForm::Watched, {"a", "b,c"}, 3, ""},
        // Quotes are dropped and do not protect a separator.
        {"\"Kiss, Anna\";\"x\"", CsvForm::Menu, {"Kiss", " Anna", "x"}, 4, ""},
        {"\"Kiss, Anna\";\"x\"", CsvForm::Watched, {"Kiss, Anna", "x"}, 3, ""},
        // Everything after the last column is lost.
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16", CsvForm::Menu, {"1", "2"}, 14, "14"},
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16", CsvForm::Watched, {"1", "2"}, 10, "10"},
        {"", CsvForm::Menu, {"", ""}, 14, ""},
    };
    for (const SplitCase& c : cases) {
        const QStringList columns = splitCsvLine(QString::fromUtf8(c.line), c.form);
        SCOPED_TRACE(c.line);
        // The number of columns depends on the form and not on the line. Even an empty line gives
        // all of them, as empty texts, so the lookups below stay in range.
        ASSERT_EQ(columns.size(), c.form == CsvForm::Menu ? 14 : 10);
        for (size_t i = 0; i < c.leading.size(); ++i)
            EXPECT_EQ(columns[qsizetype(i)], QString::fromUtf8(c.leading[i])) << i;
        EXPECT_EQ(columns[c.lastColumn - 1], QString::fromUtf8(c.lastText));
    }
}

TEST(CsvSplit, LineEndsAndCodePage)
{
    // A line end closes a line and opens no new one, so "a\r\n\r\n" is "a" and one empty line, and
    // an empty file has no line at all. CR, LF and the pair of them each count as one end. The
    // byte F5 before an "r" is not valid UTF-8, so that text is read as code page 1250, while C5
    // 91 is read as the UTF-8 form of ő.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"Gy\xF5r;\xDBr", {QString::fromUtf8("Győr;Űr")}},
        // UTF-8, with or without a byte-order mark.
        {"Gy\xC5\x91r;\xC5\xB0r", {QString::fromUtf8("Győr;Űr")}},
        {"\xEF\xBB\xBFGy\xC5\x91r\r\n", {QString::fromUtf8("Győr")}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(csvLines(bytes), lines) << bytes.toStdString();
}

TEST(CsvSplit, AmountColumnByTheLocalesRules)
{
    // Hungarian numbers are grouped by blanks and have a decimal comma; American ones are grouped
    // by commas. The same text can therefore be an amount in one locale and none in the other, as
    // "12 500" is.
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const struct {
        const char* text;
        // Refers to one of the two locales above, which must live as long as the table.
        const QLocale& locale;
        // Without a value the text is no amount. Blank text is different: it counts as 0. Groups
        // must have three digits, so "1 2500" is refused, and 99999999999 is refused because it
        // does not fit 32 bits.
        std::optional<qint32> amount;
    } cases[] = {
        {"", hu, 0},
        {"   ", hu, 0},
        {" 750 ", hu, 750},
        {"-5", hu, -5},
        {"12 500", hu, 12500},
        {"12\u00A0500", hu, 12500},  // no-break space
        {"12\u202F500", hu, 12500},  // narrow no-break space
        {"1 000 000", hu, 1000000},
        {"12 500,5", hu, 12500},  // halves to even
        {"1,000", en, 1000},
        {"12 500", en, std::nullopt},
        {"1 2500", hu, std::nullopt},
        {"abc", hu, std::nullopt},
        {"12abc", hu, std::nullopt},
        {"99999999999", hu, std::nullopt},
        {"2147483647", en, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvAmount(QString::fromUtf8(c.text), c.locale), c.amount) << c.text << " " << c.locale.name().toStdString();
}

// --- Lines into records -----------------------------------------------------------------------------

TEST(CsvPayers, FourteenMenuColumnsFillTheirFields)
{
    // The fifteenth text, "extra", has no column and is dropped. Columns 13 and 14 are read as the
    // item identifier and then the client's own mark, the reverse of the order in which the export
    // writes them.
    const CsvPayer p = payerFromColumns(
        splitCsvLine(QString::fromUtf8("  Kiss Anna ; Második ;AZ-1; Győr ;9021;Fő u. 1.; 750 ;közl;határidő;"
                                       "IRSZ;IRFAJ;MELL;KULDAZ;SAJAT;extra"),
                     CsvForm::Menu),
        CsvForm::Menu);
    EXPECT_EQ(p.nevek.Nev.text(), QString::fromUtf8("  Kiss Anna ").leftJustified(36));  // unchanged
    EXPECT_EQ(p.nevek.Nev2.trimmed(), QString::fromUtf8("Második"));
    EXPECT_EQ(p.nevek.BefizAzonosito.trimmed(), "AZ-1");
    // Unlike the name, the town loses the blanks around it before it is filled up to the width of
    // its field.
    EXPECT_EQ(p.nevek.Helyseg.text(), QString::fromUtf8("Győr").leftJustified(40));
    EXPECT_EQ(p.nevek.Irszam.text(), "9021  ");
    EXPECT_EQ(p.nevek.Cim.trimmed(), QString::fromUtf8("Fő u. 1."));
    EXPECT_EQ(p.nevek.Osszegek[1], 750);
    // A line carries one amount, which goes into slot 1; the remaining slots must be zero.
    for (int slot = 2; slot <= 12; ++slot)
        EXPECT_EQ(p.nevek.Osszegek[slot], 0);
    EXPECT_EQ(p.nevek.FizHatarido.trimmed(), QString::fromUtf8("határidő"));
    EXPECT_EQ(p.nevek.KulfCim, 0);
    EXPECT_EQ(p.kozl3sor.Kozlem3sor.trimmed(), QString::fromUtf8("közl"));
    EXPECT_EQ(p.kozl3sor.IratSzama.trimmed(), "IRSZ");
    EXPECT_EQ(p.kozl3sor.IratFajtaja.trimmed(), "IRFAJ");
    EXPECT_EQ(p.kozl3sor.IratMelleklet.trimmed(), "MELL");
    EXPECT_EQ(p.kozl3sor.KuldemenyAzonosito.trimmed(), "KULDAZ");
    EXPECT_EQ(p.kozl3sor.UgyfelSajatJelzese.trimmed(), "SAJAT");
}

TEST(CsvPayers, TheWatchedFormsTenthColumnIsTheDocumentKindAndTheRestIsBlank)
{
    // The comma in column 10 survives because the watched form does not split there. The menu form
    // would put this column into IratSzama and take IratFajtaja from column 11. The four texts
    // after it are lost.
    const CsvPayer p = payerFromColumns(
        splitCsvLine(QStringLiteral("Nev;;;;;;100;;;Hatarozat, 2. pl;x;y;z;w"), CsvForm::Watched), CsvForm::Watched);
    EXPECT_EQ(p.kozl3sor.IratFajtaja.trimmed(), "Hatarozat, 2. pl");
    for (const QString& blank : {p.kozl3sor.IratSzama.text(), p.kozl3sor.IratMelleklet.text(),
                                 p.kozl3sor.UgyfelSajatJelzese.text(), p.kozl3sor.KuldemenyAzonosito.text()})
        EXPECT_EQ(blank.trimmed(), QString()) << blank.toStdString();
    // Trimmed text cannot tell blanks from zero bytes, since decoding drops zeros, so the encoded
    // record is searched for them.
    EXPECT_EQ(encodeRecord(p.kozl3sor).count('\0'), 0);  // blanks, not zero bytes
}

TEST(CsvPayers, ASevenColumnLineAndALongText)
{
    // The line ends with the amount; the columns it lacks must read as empty and fill their fields
    // with blanks.
    const CsvPayer p = payerFromColumns(
        splitCsvLine(QStringLiteral("Nagy Béla;;;Pécs;7621;Kossuth tér 2.;750"), CsvForm::Menu), CsvForm::Menu);
    EXPECT_EQ(p.nevek.Nev2.text(), QString(36, u' '));
    EXPECT_EQ(p.nevek.Osszegek[1], 750);
    EXPECT_EQ(encodeRecord(p.kozl3sor), QByteArray(Kozl3sorRekord::Length, ' '));

    // Fifty letters are cut to the 36 that the name field holds.
    const CsvPayer longName = payerFromColumns(splitCsvLine(QString(50, u'N'), CsvForm::Menu), CsvForm::Menu);
    EXPECT_EQ(longName.nevek.Nev.text(), QString(36, u'N'));
}

// --- Writing the database ------------------------------------------------------------------------------

struct CsvImport : ::testing::Test {
    TempProgramFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    QString csv = folder.file(QStringLiteral("be.csv"));

    // Googletest builds a new fixture object for each test, so this runs before every one of them.
    CsvImport() { resetKozos(); }

    // Writes one payer of 100 for each name, and notes for the first notesRecords of them. A
    // smaller number leaves kozl3sor.dat shorter than nevek1.dat: two names with 1 give two payers
    // and one notes record.
    void database(const QStringList& names, int notesRecords)
    {
        QByteArray nevek;
        QByteArray notes;
        for (int i = 0; i < names.size(); ++i) {
            nevek += encodeRecord(payerNamed(names[i], 100));
            if (i < notesRecords)
                notes += encodeRecord(notesFor(names[i]));
        }
        writeFile(folder.file(Nevek), nevek);
        writeFile(folder.file(Kozl3sor), notes);
    }

    // A file that is missing or cannot be opened reads as empty.
    QByteArray bytes(const QString& name) const
    {
        QFile file(folder.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The names in record order without their filling blanks; a blank payer shows as an empty
    // string.
    QStringList names() const
    {
        QStringList result;
        for (const NevekRekord& payer : readAllRecords<NevekRekord>(Nevek))
            result << payer.Nev.trimmed();
        return result;
    }
};

TEST_F(CsvImport, AppendingKeepsThePayersAndGivesEachNewOneTheSameNumberInBothFiles)
{
    database({QStringLiteral("Régi 1"), QStringLiteral("Régi 2")}, 1);  // kozl3sor.dat one short
    // The first old record, kept as bytes, so that a record rewritten with other filling would
    // show as well.
    const QByteArray oldFirst = bytes(Nevek).left(NevekRekord::Length);
    writeFile(csv, csvText(QStringLiteral("Új 1;;;;;;10;k1\r\nÚj 2;;;;;;20;k2\r\n")));

    const CsvImportResult result = importCsvFile(csv, CsvForm::Menu, false);

    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.withoutAmount, 0);
    EXPECT_EQ(names(), QStringList({"Régi 1", "Régi 2", "Új 1", "Új 2"}));
    EXPECT_EQ(bytes(Nevek).left(NevekRekord::Length), oldFirst);
    const auto notes = readAllRecords<Kozl3sorRekord>(Kozl3sor);
    ASSERT_EQ(notes.size(), 4u);
    // The notes missing for the second old payer are made up with a record of zero bytes. Without
    // it "k1" would become the second notes record and belong to "Régi 2" instead of "Új 1".
    EXPECT_EQ(encodeRecord(notes[1]), QByteArray(Kozl3sorRekord::Length, '\0'));
    EXPECT_EQ(notes[2].Kozlem3sor.trimmed(), "k1");
    EXPECT_EQ(notes[3].Kozlem3sor.trimmed(), "k2");
}

TEST_F(CsvImport, ReplacingLeavesExactlyTheFilesLinesNumberedFromOne)
{
    database({QStringLiteral("Régi 1"), QStringLiteral("Régi 2"), QStringLiteral("Régi 3")}, 3);
    // The second line ends after its last separator, so it has no amount and is counted in
    // withoutAmount.
    writeFile(csv, csvText(QStringLiteral("Új 1;;;;;;10\r\nÚj 2;;;;;;\r\n")));

    const CsvImportResult result = importCsvFile(csv, CsvForm::Menu, true);

    EXPECT_EQ(result.withoutAmount, 1);
    EXPECT_EQ(names(), QStringList({"Új 1", "Új 2"}));
    // Three notes records were there before, so the size shows that the file was replaced and not
    // just overwritten from its start.
    EXPECT_EQ(bytes(Kozl3sor).size(), 2 * Kozl3sorRekord::Length);
    // The new data is staged under working names beside the real files; none may remain after a
    // successful import.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("nevx.dat"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("xxkoz.dat"))));
}

// The system's locale for the test's time.
struct SystemLocale {
    // A QLocale built without arguments is the current default. Members are initialised before the
    // constructor's body runs, so this holds the old locale.
    QLocale before;
    explicit SystemLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // The default locale belongs to the whole process and would otherwise leak into the tests that
    // run later.
    ~SystemLocale() { QLocale::setDefault(before); }
};

TEST_F(CsvImport, AmountsWithTheSystemsGroupSeparator)
{
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const struct {
        const QLocale& locale;
        CsvForm form;
        // The raw bytes of the file's one line, without its line end. The literals are split after
        // the last escape, since a hex escape would otherwise take the digits of "500" as its own.
        QByteArray line;
        qint32 amount;
    } cases[] = {
        {hu, CsvForm::Menu, "A;;;;;;12 500", 12500},
        {hu, CsvForm::Menu, "A;;;;;;12\xA0" "500", 12500},          // code page 1250
        {hu, CsvForm::Menu, "\xC3\x89va;;;;;;12\xC2\xA0" "500", 12500},  // UTF-8
        {hu, CsvForm::Watched, "A;;;;;;12\xE2\x80\xAF" "500", 12500},  // narrow no-break space, UTF-8
        {en, CsvForm::Watched, "A;;;;;;1,000", 1000},
    };
    for (const auto& c : cases) {
        // Lives for one turn of the loop, so the old locale is back before the next case sets its
        // own.
        const SystemLocale system(c.locale);
        writeFile(csv, c.line + "\r\n");
        const CsvImportResult result = importCsvFile(csv, c.form, true);
        // The import replaces the database, so record 0 is the line just written and not one from
        // an earlier case.
        EXPECT_EQ(readAllRecords<NevekRekord>(Nevek).at(0).Osszegek[1], c.amount) << c.line.toStdString();
        EXPECT_TRUE(result.unreadableAmountLines.isEmpty()) << c.line.toStdString();
    }
}

// An amount that is no number is stored as 0 and its line named.
TEST_F(CsvImport, TheLinesWithAnAmountThatIsNoNumber)
{
    // With American rules the blank in "12 500" is no group separator, which makes the first
    // line's amount unreadable. Under a Hungarian default the same line would be stored as 12500.
    const SystemLocale system(QLocale(QLocale::English, QLocale::UnitedStates));
    writeFile(csv, csvText(QStringLiteral("A;;;;;;12 500\r\n\r\nB;;;;;;100\r\nC;;;;;;sok\r\nD;;;;;;\r\n")));
    const CsvImportResult result = importCsvFile(csv, CsvForm::Watched, true);
    EXPECT_EQ(result.unreadableAmountLines, QList<int>({1, 4}));  // file lines, the skipped empty one counted
    // Counts the payers stored with 0: A and C, whose amounts are no numbers, and D, whose amount
    // is blank. D is not among the unreadable lines.
    EXPECT_EQ(result.withoutAmount, 3);
    const auto stored = readAllRecords<NevekRekord>(Nevek);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].Osszegek[1], 0);
    // Index 2 is C, because the empty line of the file left no record.
    EXPECT_EQ(stored[2].Osszegek[1], 0);
}

// A file in UTF-8 (what spreadsheet programs on Linux write) stores the bytes of its code page 1250 twin.
TEST_F(CsvImport, AUtf8FileStoresTheSameBytesAsItsCodePage1250Twin)
{
    const QString line = QStringLiteral("Őrző Ödön;Űrhajós u.;AZ-ő;Győr;9021;Fő u. 1.;750;Közlemény űr;határidő;"
                                        "IRSZ;Határozat;mell;KÜLD;saját\r\n");
    // The code page file is imported first; its two data files are the pattern for the UTF-8 runs
    // below.
    writeFile(csv, cp1250::encode(line));
    importCsvFile(csv, CsvForm::Menu, true);
    const QByteArray nevek = bytes(Nevek);
    const QByteArray notes = bytes(Kozl3sor);
    // Checks the pattern itself: if both encodings were misread in the same way, the comparisons
    // below would still agree.
    ASSERT_TRUE(nevek.contains(cp1250::encode(QStringLiteral("Őrző Ödön"))));

    // Once without and once with a byte-order mark, which must not end up in the first payer's
    // name.
    for (const QByteArray& utf8 : {line.toUtf8(), QByteArray("\xEF\xBB\xBF") + line.toUtf8()}) {
        writeFile(csv, utf8);
        importCsvFile(csv, CsvForm::Menu, true);
        // The first three bytes tell the two runs apart in a failure: efbbbf is the one with the
        // mark.
        EXPECT_EQ(bytes(Nevek), nevek) << utf8.left(3).toHex().toStdString();
        EXPECT_EQ(bytes(Kozl3sor), notes);
    }
}

// The menu form imports an empty line as a blank payer; the watched form skips it.
TEST_F(CsvImport, EmptyLinesByForm)
{
    // Two of the four lines are empty, the last one included, so the menu form stores four payers
    // and the watched form two.
    writeFile(csv, csvText(QStringLiteral("Első;;;;;;5\r\n\r\nMásodik;;;;;;6\r\n\r\n")));
    EXPECT_EQ(importCsvFile(csv, CsvForm::Menu, true).imported, 4);
    EXPECT_EQ(names(), QStringList({"Első", "", "Második", ""}));
    EXPECT_EQ(readAllRecords<NevekRekord>(Nevek)[1].Nev.text(), QString(36, u' '));

    // Replaces the four payers of the import above, so the list that follows holds this import's
    // payers alone.
    EXPECT_EQ(importCsvFile(csv, CsvForm::Watched, true).imported, 2);
    EXPECT_EQ(names(), QStringList({"Első", "Második"}));
}

// A file that cannot be read, or a database that cannot be written, changes nothing.
TEST_F(CsvImport, AFailedImportLeavesTheDatabaseAsItWas)
{
    database({QStringLiteral("Régi 1"), QStringLiteral("Régi 2")}, 2);
    const QByteArray nevek = bytes(Nevek);
    const QByteArray notes = bytes(Kozl3sor);

    EXPECT_THROW(importCsvFile(folder.file(QStringLiteral("nincs.csv")), CsvForm::Menu, true), AppError);
    // A path that exists but names a directory has to fail like a missing file.
    EXPECT_THROW(importCsvFile(folder.path(), CsvForm::Menu, true), AppError);  // a folder
    // This device never ends, so an import that tried to read all of it before judging it would
    // not return.
    EXPECT_THROW(importCsvFile(QStringLiteral("/dev/zero"), CsvForm::Menu, true), AppError);
    {
        // The file is one byte over the limit. Resizing gives it that length without writing the
        // content, and the block closes it before the import opens it.
        QFile large(folder.file(QStringLiteral("nagy.csv")));
        ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(MaxCsvFileBytes + 1));
    }
    EXPECT_THROW(importCsvFile(folder.file(QStringLiteral("nagy.csv")), CsvForm::Menu, true), AppError);
    writeFile(csv, csvText(QStringLiteral("Új;;;;;;1\r\n")));
    // A directory that occupies the working name makes the writing fail after the csv file has
    // been read. It is created last because it would make the cases above throw as well, even if
    // their files were wrongly accepted.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("nevx.dat")));  // the new nevek1.dat cannot be staged
    EXPECT_THROW(importCsvFile(csv, CsvForm::Menu, true), AppError);

    // Compared once after all five attempts, so a change made by any one of them shows here.
    EXPECT_EQ(bytes(Nevek), nevek);
    EXPECT_EQ(bytes(Kozl3sor), notes);
}

// Pictures, archives, office documents and files with zero bytes are refused by their kind, naming the
// file, before anything is written; text that merely starts with the same letters is read.
TEST_F(CsvImport, AFileThatIsNoTextIsRefusedByItsKindBeforeAnythingIsWritten)
{
    database({QStringLiteral("Régi 1"), QStringLiteral("Régi 2")}, 2);
    const QByteArray nevek = bytes(Nevek);
    const QByteArray notes = bytes(Kozl3sor);
    std::vector<NotAPayerList> refused = filesThatAreNoText();
    // The first bytes of further kinds of file, with the name that the refusal must give for them.
    const std::pair<const char*, const char*> moreKinds[] = {
        {"%PDF-1.7\r\n", "PDF dokumentum"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "Excel .xls"},
        {"\x1F\x8B\x08", "gzip"},
        {"7z\xBC\xAF\x27\x1C", "7-Zip"},
        {"Rar!\x1A\x07\x01", "RAR"},
        {"GIF89a", "GIF kép"},
        {"\xFF\xD8\xFF\xE0", "JPEG kép"},
    };
    // A good payer line follows the first bytes, so the beginning alone has to give the file away.
    // QByteArray(start) stops at the first zero byte; a signature containing one would need an
    // explicit length.
    for (const auto& [start, kind] : moreKinds)
        refused.push_back({QStringLiteral("be.csv"), QByteArray(start) + "Kiss Anna;;;;;;100\r\n", QString::fromUtf8(kind)});
    for (const NotAPayerList& c : refused) {
        SCOPED_TRACE(c.kind.toStdString());
        const QString path = folder.file(c.name);
        writeFile(path, c.bytes);
        // Both forms must refuse the file, since the check does not depend on how lines are split.
        for (const CsvForm form : {CsvForm::Menu, CsvForm::Watched}) {
            try {
                importCsvFile(path, form, true);
                // Reached when the import did not throw. The exception is caught by hand because
                // its text is checked, not just its type.
                ADD_FAILURE() << "imported";
            } catch (const AppError& refusal) {
                EXPECT_TRUE(refusal.description().startsWith(QStringLiteral("A fájl nem szövegfájl, hanem ")));
                EXPECT_TRUE(refusal.description().contains(c.kind)) << refusal.description().toStdString();
                EXPECT_TRUE(refusal.description().contains(path));
            }
        }
    }
    EXPECT_EQ(bytes(Nevek), nevek);
    EXPECT_EQ(bytes(Kozl3sor), notes);

    // BM, PK and GIF also begin bitmap, zip and GIF files, so two or three matching letters must
    // not be enough for a refusal.
    for (const char* text : {"BMW Hungária Kft;;;;;;100\r\n", "PK Kft;;;;;;100\r\n", "GIF Bt;;;;;;100\r\n"}) {
        writeFile(csv, csvText(QString::fromUtf8(text)));
        EXPECT_EQ(importCsvFile(csv, CsvForm::Menu, true).imported, 1) << text;
    }
}

// A link is not read, not even to a good payer list: what is opened is checked, not the name.
TEST_F(CsvImport, ALinkIsNotFollowed)
{
    database({QStringLiteral("Régi 1")}, 1);
    const QByteArray nevek = bytes(Nevek);
    writeFile(csv, csvText(QStringLiteral("Új;;;;;;1\r\n")));
    const QString link = folder.file(QStringLiteral("link.csv"));
    // The target is a payer list that can be imported, so a refusal can come from the link alone.
    ASSERT_TRUE(QFile::link(csv, link));
    try {
        importCsvFile(link, CsvForm::Menu, true);
        ADD_FAILURE() << "imported through the link";
    } catch (const AppError& refusal) {
        EXPECT_EQ(refusal.description(), QStringLiteral("Ez nem közönséges fájl, hanem szimbolikus link; a program "
                                                        "linken át nem olvas be fájlt: ")
                                             + link);
    }
    // The check can be asked without importing and gives the same text as the exception. It is
    // dereferenced here, so it must hold a refusal.
    EXPECT_EQ(csvFileRefusal(link)->description(), QStringLiteral("Ez nem közönséges fájl, hanem szimbolikus link; "
                                                                  "a program linken át nem olvas be fájlt: ")
                                                       + link);
    // The target by its own name is accepted, which shows that its content is not the reason.
    EXPECT_FALSE(csvFileRefusal(csv));
    EXPECT_EQ(bytes(Nevek), nevek);
}

// --- The menu items -------------------------------------------------------------------------------------

struct DatabaseMenu : DataExchangeFixture, ::testing::Test {
    QString csv = folder.file(QStringLiteral("import.csv"));

    DatabaseMenu()
    {
        writeDatabase({QStringLiteral("Régi 1"), QStringLiteral("Régi 2")});
        // The second line is separated by commas, which works because the menu item imports with
        // the menu form's rules.
        writeFile(csv, csvText(QStringLiteral("Kiss Anna;;;Győr;9021;Fő u. 1.;750\r\nNagy Béla,,,Pécs,7621,Tér 2,1200\r\n")));
    }

    // Stores whether an import replaces the database or appends to it. The tests call it before
    // they open the window.
    void replaceMode(bool replace) { storeImportSettings(0, toFlag(replace), {}, 0); }
};

TEST_F(DatabaseMenu, ACancelledOpenDialogChangesNothing)
{
    openWindow();
    const QByteArray before = bytes(QStringLiteral("nevek1.dat"));
    // Queued before the click, because the menu item asks for the file while trigger() is still
    // running.
    dialogs.queueFileCancel();
    window->menuItem(QStringLiteral("mnuAdatCsvbol"))->trigger();
    ASSERT_EQ(dialogs.fileDialogs().size(), 1);
    EXPECT_FALSE(dialogs.fileDialogs()[0].save);
    EXPECT_EQ(dialogs.fileDialogs()[0].filter, "*.csv");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), before);
}

TEST_F(DatabaseMenu, ImportingInReplaceModeRefillsTheListClearsTheChoiceAndSaysItFinished)
{
    replaceMode(true);
    openWindow();
    // Chooses a payer so that the import has a choice to clear.
    clickRecord(2);
    ASSERT_TRUE(payerChosen());
    dialogs.queueFile(csv);

    window->menuItem(QStringLiteral("mnuAdatCsvbol"))->trigger();

    EXPECT_EQ(listedNames(), QStringList({"Kiss Anna", "Nagy Béla"}));
    // The amount of the comma-separated line, found in its seventh column.
    EXPECT_EQ(payers()[1].Osszegek[1], 1200);
    // Record 2 is now another payer. A choice kept over the import would point at "Nagy Béla"
    // though the user had picked "Régi 2", and the delete button would act on the wrong one.
    EXPECT_FALSE(payerChosen());
    EXPECT_FALSE(window->button(QStringLiteral("cmdDel"))->isEnabled());
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& done = dialogs.messages()[0];
    EXPECT_EQ(done.title, "Adatbázis importálása");
    EXPECT_EQ(done.icon, MsgIcon::Information);
    EXPECT_EQ(done.buttons, MsgButtons::Ok);
    EXPECT_EQ(done.text, "Az adatbázis importálása befejeződött.\r\n\r\n"
                         "Ha a listamezőben az adatbázis nem megfelelő,\r\n"
                         "törölje az adatbázist és ellenőrízze a ''csv'' fájlt,\r\n"
                         "majd indítsa el újra az importálást.");
}

TEST_F(DatabaseMenu, AppendingKeepsTheChosenPayer)
{
    replaceMode(false);
    openWindow();
    clickRecord(2);
    dialogs.queueFile(csv);
    window->menuItem(QStringLiteral("mnuAdatCsvbol"))->trigger();
    // New payers go behind the old ones, so the old record numbers stay valid and the choice of
    // record 2 can be kept.
    EXPECT_EQ(listedNames(), QStringList({"Régi 1", "Régi 2", "Kiss Anna", "Nagy Béla"}));
    EXPECT_TRUE(payerChosen());
    EXPECT_EQ(kozos().KijeloltRekord, 2);
}

// The lines whose amount is no number are named before the closing message; a long list is cut.
TEST_F(DatabaseMenu, AmountsThatAreNoNumberAreToldLineByLine)
{
    replaceMode(true);
    openWindow();
    const struct {
        QString text;
        // The part of the message that lists the lines. Up to twenty are named and the others
        // counted: 23 bad lines give 1 to 20 and "és még 3 sor".
        QString named;
    } cases[] = {
        {QStringLiteral("Kiss Anna;;;;;;sok\r\nNagy Béla;;;;;;1200\r\nKovács Éva;;;;;;12x\r\n"), QStringLiteral("\r\n1, 3\r\n")},
        {QStringLiteral("X;;;;;;?\r\n").repeated(23), QStringLiteral("\r\n1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, "
                                                              "18, 19, 20 és még 3 sor\r\n")},
    };
    for (const auto& c : cases) {
        // Drops the messages of the case before, so that index 0 is this case's warning and index
        // 1 its closing message.
        dialogs.clearCalls();
        writeFile(csv, csvText(c.text));
        dialogs.queueFile(csv);
        window->menuItem(QStringLiteral("mnuAdatCsvbol"))->trigger();
        // Bad amounts do not stop the import: the warning comes first and the usual closing
        // message after it.
        ASSERT_EQ(dialogs.messages().size(), 2);
        const MessageCall& told = dialogs.messages()[0];
        EXPECT_EQ(told.icon, MsgIcon::Exclamation);
        EXPECT_EQ(told.title, "Adatbázis importálása");
        EXPECT_TRUE(told.text.startsWith("Ezekben a sorokban az összeg nem szám, ezért a címzettek 0 Ft összeggel"));
        EXPECT_TRUE(told.text.contains(c.named)) << told.text.toStdString();
        EXPECT_TRUE(dialogs.messages()[1].text.startsWith("Az adatbázis importálása befejeződött."));
    }
}

TEST_F(DatabaseMenu, AFileThatCannotBeReadIsReportedAndTheDatabaseStays)
{
    replaceMode(true);
    openWindow();
    const QByteArray before = bytes(QStringLiteral("nevek1.dat"));
    // Nothing was written under this name, so the file the dialog returns does not exist.
    dialogs.queueFile(folder.file(QStringLiteral("nincs.csv")));

    window->menuItem(QStringLiteral("mnuAdatCsvbol"))->trigger();

    EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), before);
    // Replace mode is on, so a list emptied before the file had been read would show here.
    EXPECT_EQ(listedNames(), QStringList({"Régi 1", "Régi 2"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("Az importálás nem sikerült, az adatbázis nem változott."));
}

// A picture, a workbook, a file with zero bytes or a link chosen in the open dialog: refused with a
// message naming the file and why, the database byte for byte as it was, no closing message.
TEST_F(DatabaseMenu, AFileThatIsNoTextOrALinkIsRefusedAndTheDatabaseStays)
{
    replaceMode(true);
    openWindow();
    const QByteArray nevek = bytes(QStringLiteral("nevek1.dat"));
    const QByteArray notes = bytes(QStringLiteral("kozl3sor.dat"));
    std::vector<NotAPayerList> refused = filesThatAreNoText();
    // Empty bytes mark this entry as the link; the loop creates a link for it instead of writing a
    // file.
    refused.push_back({QStringLiteral("link.csv"), {}, QStringLiteral("szimbolikus link")});
    for (const NotAPayerList& c : refused) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = folder.file(c.name);
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QFile::link(csv, path));  // to a good payer list
        else
            writeFile(path, c.bytes);
        dialogs.clearCalls();
        dialogs.queueFile(path);

        window->menuItem(QStringLiteral("mnuAdatCsvbol"))->trigger();

        EXPECT_EQ(bytes(QStringLiteral("nevek1.dat")), nevek);
        EXPECT_EQ(bytes(QStringLiteral("kozl3sor.dat")), notes);
        EXPECT_EQ(listedNames(), QStringList({"Régi 1", "Régi 2"}));
        // Exactly one message, the refusal; the closing message must not follow it.
        ASSERT_EQ(dialogs.messages().size(), 1);
        const MessageCall& told = dialogs.messages()[0];
        EXPECT_EQ(told.icon, MsgIcon::Critical);
        EXPECT_TRUE(told.text.startsWith("Az importálás nem sikerült, az adatbázis nem változott."));
        EXPECT_TRUE(told.text.contains(path));
        EXPECT_TRUE(told.text.contains(c.kind)) << told.text.toStdString();
    }
}

TEST_F(DatabaseMenu, DeletingAsksThenEmptiesBothFilesTheListAndTheChoice)
{
    openWindow();
    clickRecord(1);
    // The first answer is No, which must leave the payers and the choice as they are.
    dialogs.queueAnswer(MsgAnswer::No);
    window->menuItem(QStringLiteral("mnuAdatbazisTorles"))->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall question = dialogs.messages()[0];
    EXPECT_EQ(question.text, "Biztos benne hogy TÖRLI \r\na teljes adatbázist?\r\n\r\nMehet a TÖRLÉS?");
    EXPECT_EQ(question.title, "Adatbázis törlése");
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(payers().size(), 2u);
    EXPECT_TRUE(payerChosen());

    dialogs.queueAnswer(MsgAnswer::Yes);
    window->menuItem(QStringLiteral("mnuAdatbazisTorles"))->trigger();
    // The calls are not cleared between the steps, so the count goes on: two questions so far, and
    // the deletion itself adds no message.
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(payers().empty());
    EXPECT_TRUE(bytes(QStringLiteral("kozl3sor.dat")).isEmpty());
    EXPECT_EQ(list()->count(), 0);
    // The chosen payer no longer exists, so the choice must go together with the list.
    EXPECT_FALSE(payerChosen());

    // Deleting a database that is already gone is no error.
    dialogs.queueAnswer(MsgAnswer::Yes);
    window->menuItem(QStringLiteral("mnuAdatbazisTorles"))->trigger();
    // The third message is the question again; a failure would have added a fourth.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

}  // namespace

// The help page goes to the desktop's handler of local files; a page that cannot be shown is told.
TEST_F(DatabaseMenu, TheImportHelpOpensThePageOfTheProgramFolderOrSaysWhyNot)
{
    openWindow();
    const QString page = QDir(folder.path()).filePath(QStringLiteral("Csekk_adat_Import.htm"));
    RecordingShell desktop;
    // Declared after desktop and so destroyed before it: the replacement ends while the object it
    // refers to still exists.
    const ScopedShell inPlace(desktop);
    const auto askForHelp = [&] { window->menuItem(QStringLiteral("mnuImportHelp"))->trigger(); };

    // No page in the program folder: the handler is not asked.
    askForHelp();
    EXPECT_TRUE(desktop.openedDocuments().isEmpty());
    // The missing page is noticed before the desktop is asked, and the message names the place
    // where it was looked for.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Az importálás súgóoldala nem található:\r\n") + QDir::toNativeSeparators(page));

    writeFile(page, "<html></html>");
    dialogs.clearCalls();
    askForHelp();
    // The handler gets the full path of the page, once; the earlier attempt without a page has
    // left no entry.
    EXPECT_EQ(desktop.openedDocuments(), QStringList{page});
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // No handler can show it.
    desktop.setResult(false);
    askForHelp();
    // The page exists this time, so the text must blame the lack of a program and not a missing
    // page. The successful call added no message, which makes this the first since the clearing.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& shown = dialogs.messages()[0];
    EXPECT_EQ(shown.text, QStringLiteral("Az importálás súgóoldala nem nyitható meg: a gépen nincs olyan program, amely "
                                         "weboldalt tud megjeleníteni.\r\nA súgóoldal helye:\r\n") +
                              QDir::toNativeSeparators(page));
    EXPECT_EQ(shown.title, QStringLiteral("Segítség az importáláshoz"));
    EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
}
