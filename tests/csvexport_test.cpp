/*
 * Checks the fixed-width line that csvExportLine builds from a payer and its notes, and the file
 * that exportCsvFile writes from the database. The line tests fill records in memory, encode them
 * and cut the result by byte offset. The file tests write a database into the fixture's folder,
 * export it to ki.csv and compare the bytes with the same line encoding, read them back through
 * the import, or go through the menu item. A line is 331 bytes long, line end included, so file
 * sizes are multiples of that.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "database/csvexport.h"
#include "database/csvimport.h"
#include "dataexchange_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

QByteArray lineBytes(const NevekRekord& payer, const Kozl3sorRekord& notes)
{
    // The line is compared as encoded bytes, so offsets and widths hold for accented letters too,
    // which take one byte each.
    return encodeRecord(csvExportLine(payer, notes));
}

// A column of the line: `width` bytes from `offset`.
QByteArray column(const QByteArray& line, int offset, int width)
{
    return line.mid(offset, width);
}

QByteArray filled(const QByteArray& text, int width)
{
    // The text must not be longer than the width: it is padded here but never cut.
    return text + QByteArray(width - text.size(), ' ');
}

// Every field filled to its width with a letter of its own, so each cut shows.
struct FullPayer {
    NevekRekord payer;
    Kozl3sorRekord notes;

    FullPayer()
    {
        payer.Nev = QString(36, u'A');
        payer.Nev2 = QString(36, u'B');
        payer.Helyseg = QString(40, u'C');
        payer.Cim = QString(45, u'D');
        // The two nines at the end must vanish: the postcode column holds four characters, "9021".
        payer.Irszam = QStringLiteral("902199");
        payer.Osszegek[1] = 750;
        // A second amount that must not appear in the line, which carries slot 1 alone.
        payer.Osszegek[2] = 5;
        payer.BefizAzonosito = QString(30, u'E');
        payer.FizHatarido = QString(28, u'F');
        notes.Kozlem3sor = QString(20, u'G');
        notes.IratFajtaja = QString(20, u'H');
        notes.IratSzama = QString(20, u'I');
        notes.IratMelleklet = QString(20, u'J');
        notes.UgyfelSajatJelzese = QString(25, u'K');
        notes.KuldemenyAzonosito = QString(30, u'L');
    }
};

TEST(CsvExportLine, EachColumnAtItsOffsetCutAndClosedBySemicolon)
{
    const FullPayer full;
    const QByteArray line = lineBytes(full.payer, full.notes);
    // The last column starts at 308 and is 21 bytes wide, which makes 329, and the line end adds
    // two.
    ASSERT_EQ(line.size(), 331);
    const struct {
        int offset;
        int width;
        QByteArray content;
    } columns[] = {
        {0, 31, QByteArray(30, 'A')},   {31, 31, QByteArray(30, 'B')},  {62, 31, QByteArray(30, 'E')},
        {93, 21, QByteArray(20, 'C')},  {114, 5, "9021"},               {119, 46, QByteArray(45, 'D')},
        {175, 21, QByteArray(20, 'G')}, {196, 28, QByteArray(27, 'F')}, {224, 21, QByteArray(20, 'I')},
        {245, 21, QByteArray(20, 'H')}, {266, 21, QByteArray(20, 'J')},
        {287, 21, QByteArray(20, 'K')},  // the client's own mark before the item identifier
        {308, 21, QByteArray(20, 'L')},
    };
    // A width counts the closing semicolon, so 31 bytes are 30 characters of the field and the
    // separator.
    for (const auto& c : columns)
        EXPECT_EQ(column(line, c.offset, c.width), c.content + ';') << c.offset;
    // In the amount column the semicolon follows the digits at once and the blanks come after it:
    // "750;" and six blanks.
    EXPECT_EQ(column(line, 165, 10), filled("750;", 10));
    EXPECT_EQ(line.right(2), "\r\n");
}

// Fields keep the blanks that fill them; a field never written is blank, not NUL.
TEST(CsvExportLine, ShortFieldsKeepTheirBlanksAndHungarianLettersTheirCodePage)
{
    NevekRekord payer;
    payer.Nev = QStringLiteral("Őry Űrsula");
    Kozl3sorRekord notes;  // all zero bytes
    const QByteArray line = lineBytes(payer, notes);
    EXPECT_EQ(column(line, 0, 31), filled("\xD5ry \xDBrsula", 30) + ';');
    EXPECT_EQ(column(line, 175, 21), QByteArray(20, ' ') + ';');
    EXPECT_EQ(column(line, 165, 10), filled("0;", 10));
    EXPECT_FALSE(line.contains('\0'));
}

TEST(CsvExportLine, AmountDigitsCutToNine)
{
    // The minus sign counts among the nine characters, so -2147483648 keeps eight digits. The
    // smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int.
    const std::pair<qint32, QByteArray> cases[] = {
        {0, "0;"}, {-5, "-5;"}, {9999998, "9999998;"}, {123456789, "123456789;"}, {1234567890, "123456789;"},
        {-2147483647 - 1, "-21474836;"},
    };
    for (const auto& [amount, text] : cases) {
        NevekRekord payer;
        payer.Osszegek[1] = amount;
        EXPECT_EQ(column(lineBytes(payer, {}), 165, 10), filled(text, 10)) << amount;
    }
}

// --- The export file -------------------------------------------------------------------------------------

struct CsvExportFile : DataExchangeFixture, ::testing::Test {
    // The folder belongs to a base class, which is constructed before this member is initialised.
    QString target = folder.file(QStringLiteral("ki.csv"));

    QByteArray exported() const
    {
        QFile file(target);
        // A missing file reads as empty, so callers that care about the difference check
        // QFile::exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CsvExportFile, OneLinePerPayerInRecordOrder)
{
    writeDatabase({QStringLiteral("Első"), QStringLiteral("Második"), QStringLiteral("Harmadik")});
    writeFile(target, QByteArray(5000, 'x'));  // a longer old file is replaced entirely

    exportCsvFile(target);

    const QByteArray bytes = exported();
    // 993 bytes, so nothing of the 5000 old ones is left behind the new lines.
    ASSERT_EQ(bytes.size(), 3 * 331);
    const auto all = payers();
    const auto allNotes = notes();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bytes.mid(i * 331, 331), lineBytes(all[size_t(i)], allNotes[size_t(i)])) << i;
}

TEST_F(CsvExportFile, AnEmptyDatabaseWritesNoLineAndMissingNotesAreBlank)
{
    writeFile(target, QByteArray(5000, 'x'));
    exportCsvFile(target);
    EXPECT_EQ(exported().size(), 0);

    writeDatabase({QStringLiteral("Első")});
    // The payer stays while the notes file is emptied, so the payer has no notes record to read.
    writeFile(folder.file(QStringLiteral("kozl3sor.dat")), {});
    exportCsvFile(target);
    EXPECT_EQ(column(exported(), 175, 21), QByteArray(20, ' ') + ';');
}

// An export read back by the menu import gives the same payers (columns 13 and 14 change places).
TEST_F(CsvExportFile, ReadBackByTheImport)
{
    writeDatabase({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")});
    exportCsvFile(target);
    const auto before = payers();

    // Replacing, so that the two payers read afterwards come from the file and not from the
    // database before it.
    importCsvFile(target, CsvForm::Menu, true);

    const auto after = payers();
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].Nev.trimmed(), before[i].Nev.trimmed());
        EXPECT_EQ(after[i].Cim, before[i].Cim);
        EXPECT_EQ(after[i].Osszegek[1], before[i].Osszegek[1]);
        EXPECT_EQ(notes()[i].Kozlem3sor, notesFor(before[i].Nev.trimmed()).Kozlem3sor);
    }
}

TEST_F(CsvExportFile, TheMenuItemWritesTheChosenFileAndReportsAFailure)
{
    writeDatabase({QStringLiteral("Első")});
    openWindow();

    dialogs.queueFileCancel();
    window->menuItem(QStringLiteral("mnuMentCSVbe"))->trigger();
    EXPECT_FALSE(QFile::exists(target));

    dialogs.queueFile(target);
    window->menuItem(QStringLiteral("mnuMentCSVbe"))->trigger();
    // The cancelled dialog is counted too, which makes the second call the one that saved.
    ASSERT_EQ(dialogs.fileDialogs().size(), 2);
    EXPECT_TRUE(dialogs.fileDialogs()[1].save);
    EXPECT_EQ(exported().size(), 331);
    EXPECT_TRUE(dialogs.messages().isEmpty());  // no message after an export
    // Hidden files are listed as well, so a temporary file left beside the export would be found.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*tmp*")}, QDir::Files | QDir::Hidden).size(), 0);

    // The folder "nincs" does not exist, so the file cannot be created.
    dialogs.queueFile(folder.file(QStringLiteral("nincs/ki.csv")));
    window->menuItem(QStringLiteral("mnuMentCSVbe"))->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("Az adatbázis mentése nem sikerült"));
}

}  // namespace
