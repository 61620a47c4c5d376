// The printer choice of the print panel and the label fonts of the label tab.

#include <QFile>
#include <QFont>
#include <QPushButton>

#include "common/controls.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// Drives the main window through its controls and checks what it then shows and stores. One group
// of tests covers the printer list with its two options, the other the five label lines with their
// fonts and sizes. The first fixture reads Set.dat; the second derives from it and opens the
// window before each test. Settings a window is to start from have to be written before open().
// Results are compared as raw file bytes, as decoded records and with the shared copy in kozos().
constexpr int PrinterIndexOffset = 2;
// Like the offset above, a byte position in Set.dat of a two-byte field: this one takes bytes 525
// and 526, the printer index bytes 2 and 3.
constexpr int SystemDefaultOffset = 525;

class PrinterChoice : public ::testing::Test, public MainWindowFixture {
protected:
    QByteArray settingsBytes() const { return bytes(QStringLiteral("Set.dat")); }

    qint16 int16At(int offset) const
    {
        const QByteArray data = settingsBytes();
        // The low byte comes first. The quint8 casts keep a byte above 0x7F from being
        // sign-extended into the other one: FF FF gives 0xFF | 0xFF00 = 0xFFFF, which is -1 as
        // qint16.
        return qint16(quint8(data.at(offset)) | (quint8(data.at(offset + 1)) << 8));
    }

    // QFile::remove fails on a file that is not there, so the file must exist before the call. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void removeFile(const char* name) { ASSERT_TRUE(QFile::remove(folder.file(QLatin1String(name)))); }
};

Beallitas storedChoice(qint16 printerIndex, qint16 systemDefault)
{
    Beallitas settings;
    settings.NyomtatoIndex = printerIndex;
    settings.AlapNyomtato = systemDefault;
    // A non-empty field outside the printer choice, so that comparing whole records also notices
    // when a save loses the others.
    settings.TertiPosta = QStringLiteral("Győr 1");
    return settings;
}

// The stored option decides at start-up whether the printer list can be used.
TEST_F(PrinterChoice, StartUpEnablesThePrinterListOnlyForAChosenPrinter)
{
    // -1 stands for the system's default printer and greys the list, 0 for a printer chosen from
    // it.
    for (const auto& [systemDefault, listEnabled] : {std::pair{qint16(-1), false}, std::pair{qint16(0), true}}) {
        writeSettings(storedChoice(2, systemDefault));
        auto window = open();
        EXPECT_EQ(window->comboBox("Combo2")->isEnabled(), listEnabled) << systemDefault;
        EXPECT_EQ(window->text("lbPrintNo"), "2");
        // Opening the window must leave both stored fields as they were.
        EXPECT_EQ(int16At(PrinterIndexOffset), 2);
        EXPECT_EQ(int16At(SystemDefaultOffset), systemDefault);
    }
}

TEST_F(PrinterChoice, TheOptionsGreyTheListAndStoreTheFlagKeepingThePrinterAndOtherFields)
{
    writeSettings(storedChoice(2, -1));
    auto window = open();
    // Another window saves the main settings meanwhile; the reaction must not undo that.
    Beallitas elsewhere = readSettings<Beallitas>();
    // The open window started from a record without this text, so a save of that earlier state
    // would drop it.
    elsewhere.IratErtesites = QStringLiteral("Értesítés");
    writeSettings(elsewhere);

    window->setSelected("opPrinter(0)", true);
    EXPECT_TRUE(window->comboBox("Combo2")->isEnabled());
    EXPECT_EQ(int16At(SystemDefaultOffset), 0);
    Beallitas expected = elsewhere;
    expected.AlapNyomtato = 0;
    EXPECT_EQ(readSettings<Beallitas>(), expected);
    // The shared copy has to take over the other window's change as well, not just the flag.
    EXPECT_EQ(kozos().Beall, expected);

    window->setSelected("opPrinter(1)", true);
    EXPECT_FALSE(window->comboBox("Combo2")->isEnabled());
    EXPECT_EQ(int16At(SystemDefaultOffset), -1);
    EXPECT_EQ(int16At(PrinterIndexOffset), 2);
}

TEST_F(PrinterChoice, ChoosingAPrinterStoresItsListPosition)
{
    auto window = open();
    // List positions count from zero and are stored unchanged, so this needs at least three
    // printers in the list.
    window->comboBox("Combo2")->setCurrentIndex(2);
    EXPECT_EQ(window->text("lbPrintNo"), "2");
    EXPECT_EQ(int16At(PrinterIndexOffset), 2);
    EXPECT_EQ(int16At(SystemDefaultOffset), 0);
}

// With Set.dat gone, each reaction creates it: zeros except the field it changed.
TEST_F(PrinterChoice, AMissingSettingsFileIsCreatedWithOnlyTheChangedField)
{
    struct Case {
        const char* what;
        std::function<void(FrmLorvanta&)> change;
        int offset;
        QByteArray stored;
    };
    // The stored bytes are given with their length, because "\x01\x00" taken as a C string would
    // end after one byte.
    const Case cases[] = {
        {"printer", [](FrmLorvanta& w) { w.comboBox("Combo2")->setCurrentIndex(1); }, PrinterIndexOffset,
         QByteArray("\x01\x00", 2)},
        {"system default", [](FrmLorvanta& w) { w.setSelected("opPrinter(1)", true); }, SystemDefaultOffset,
         QByteArray("\xFF\xFF", 2)},
    };
    for (const Case& c : cases) {
        auto window = open();
        // Removed only after the window has opened, so the reaction itself meets the missing file.
        // In the second case this also discards the printer index 1 stored by the first, which
        // must not come back from memory.
        removeFile("Set.dat");
        c.change(*window);
        QByteArray expected(Beallitas::Length, '\0');
        expected.replace(c.offset, 2, c.stored);
        EXPECT_EQ(settingsBytes(), expected) << c.what;
    }
}

// --- Font sample -----------------------------------------------------------------------------------

class LabelFonts : public PrinterChoice {
protected:
    void SetUp() override
    {
        window = open();
        QFont font = window->label("lbMinta")->font();
        // Bold and italic are switched on so that the tests can see a font or size choice switch
        // them off.
        font.setBold(true);
        font.setItalic(true);
        window->label("lbMinta")->setFont(font);
    }

    QFont sample() const { return window->label("lbMinta")->font(); }
    QComboBox* fontBox(int row) const { return window->comboBox(FrmLorvanta::indexed("ComboBetuTipus1", row)); }
    QComboBox* sizeBox(int row) const { return window->comboBox(FrmLorvanta::indexed("ComboBetuSize", row)); }

    // Sets the texts directly instead of picking list entries, so a row can hold values such as
    // "abc" or " 14 "; {} empties the field.
    void setRow(int row, const QString& font, const QString& size)
    {
        window->setText(FrmLorvanta::indexed("ComboBetuTipus1", row), font);
        window->setText(FrmLorvanta::indexed("ComboBetuSize", row), size);
    }

    std::unique_ptr<FrmLorvanta> window;
};

TEST_F(LabelFonts, ChoosingAFontOrSizeShowsThatRowsFontInThatRowsSize)
{
    setRow(1, {}, QStringLiteral("22"));
    // findText gives -1 for a font that is not in the list, which clears the choice and makes the
    // family check below fail.
    fontBox(1)->setCurrentIndex(fontBox(1)->findText(QStringLiteral("Courier New")));
    EXPECT_EQ(sample().family(), "Courier New");
    EXPECT_EQ(sample().pointSizeF(), 22.0);
    EXPECT_FALSE(sample().bold());
    EXPECT_FALSE(sample().italic());

    // The blanks around the name must be trimmed before it is used as a family.
    setRow(3, QStringLiteral("  Times New Roman  "), {});
    sizeBox(3)->setCurrentIndex(0);  // "10"
    EXPECT_EQ(sample().family(), "Times New Roman");
    EXPECT_EQ(sample().pointSizeF(), 10.0);

    // A pick of the entry already chosen shows it again.
    Q_EMIT fontBox(1)->activated(fontBox(1)->findText(QStringLiteral("Courier New")));
    // Setting the same index again would emit no change, hence the signal sent by hand. Row 1
    // still holds Courier New and 22, so the sample returns from row 3's font.
    EXPECT_EQ(sample().family(), "Courier New");
    EXPECT_EQ(sample().pointSizeF(), 22.0);
}

// An empty font name or a size that is no number leaves that step out; the others still run.
TEST_F(LabelFonts, ARefusedFontOrSizeSkipsOnlyThatStep)
{
    setRow(0, QStringLiteral("Arial"), QStringLiteral("16"));
    // The family shown by this pick has to survive the next one, whose row has no font name.
    fontBox(0)->setCurrentIndex(0);

    setRow(2, {}, {});
    sizeBox(2)->setCurrentIndex(4);  // "18"
    EXPECT_EQ(sample().family(), "Arial");
    EXPECT_EQ(sample().pointSizeF(), 18.0);

    // Bold is set again because the earlier picks cleared it; the refused size "abc" must keep 18
    // points yet not stop the style reset.
    QFont font = sample();
    font.setBold(true);
    window->label("lbMinta")->setFont(font);
    setRow(4, {}, QStringLiteral("abc"));
    fontBox(4)->setCurrentIndex(fontBox(4)->findText(QStringLiteral("Courier New")));
    EXPECT_EQ(sample().family(), "Courier New");
    EXPECT_EQ(sample().pointSizeF(), 18.0);
    EXPECT_FALSE(sample().bold());
}

// --- Saving the label fonts --------------------------------------------------------------------------

QByteArray padded(const QByteArray& text, int width)
{
    // The last argument also cuts longer text, so a record is exactly `width` bytes: "Arial" gets
    // 25 blanks at width 30, an empty name 30.
    return text.leftJustified(width, ' ', true);
}

TEST_F(LabelFonts, SavingStoresEachLinesFontCutOrFilledAndItsSize)
{
    const QString longName = QStringLiteral("Nagyon Hosszú Betűtípus Név Ami Nem Fér El");
    const std::tuple<QString, QString> rows[] = {
        {"Arial", "12"}, {"Courier New", "10"}, {longName, "24"}, {"", " 14 "}, {"Times New Roman", "-2"}};
    for (int row = 0; row < 5; ++row)
        setRow(row, std::get<0>(rows[row]), std::get<1>(rows[row]));

    window->button("cmbBetutipusok")->click();

    // Five records of 30 bytes follow each other without separators, one byte for each letter (ű
    // is FB). The long name's literal has 31 bytes, so the given length cuts it after "Am".
    const QByteArray names = padded("Arial", 30) + padded("Courier New", 30) +
                             QByteArray("Nagyon Hossz\xFA Bet\xFBt\xEDpus N\xE9v Ami", 30) + padded("", 30) +
                             padded("Times New Roman", 30);
    EXPECT_EQ(bytes("Betutip.dat"), names);
    // Two bytes for each size, low byte first: 12 is 0C 00, " 14 " is trimmed to 0E 00, and -2 is
    // accepted here as FE FF.
    EXPECT_EQ(bytes("Betumeret.dat"), QByteArray("\x0C\x00\x0A\x00\x18\x00\x0E\x00\xFE\xFF", 10));
    EXPECT_EQ(kozos().CimkeBetuTipus, readSettings<BetuTipusok>());
    EXPECT_EQ(kozos().CimkeBetuMeret, readSettings<BetuMeretek>());

    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& message = dialogs.messages().front();
    EXPECT_EQ(message.text, QStringLiteral(" \r\nA betűtípusok mentése megtörtént...\r\n "));
    EXPECT_EQ(message.buttons, MsgButtons::Ok);
    EXPECT_EQ(message.icon, MsgIcon::Exclamation);
    EXPECT_EQ(message.title, "! Rendben !");
}

// A size that is no whole number in range ends the save silently: the names are already stored,
// the sizes stay as they were (an absent sizes file is created empty).
TEST_F(LabelFonts, ABadSizeEndsTheSaveSilentlyAfterTheNames)
{
    // Five sizes of 10, unlike the 12 typed into the good rows, so a partly written file would
    // show.
    const QByteArray oldSizes("\x0A\x00\x0A\x00\x0A\x00\x0A\x00\x0A\x00", 10);
    // 40000 is a number but exceeds 32767, the largest value a two-byte size can hold.
    for (const char* badSize : {"", "abc", "40000"}) {
        for (const bool sizesExisted : {true, false}) {
            // Messages add up over the passes, so they are cleared before the check that this save
            // showed none.
            dialogs.clearCalls();
            QFile::remove(folder.file("Betumeret.dat"));
            if (sizesExisted)
                writeSettings(decodeRecord<BetuMeretek>(oldSizes.constData()));
            for (int row = 0; row < 5; ++row)
                setRow(row, QStringLiteral("Arial"), QStringLiteral("12"));
            setRow(2, QStringLiteral("Courier New"), QLatin1String(badSize));

            window->button("cmbBetutipusok")->click();

            const std::string label = std::string(badSize) + (sizesExisted ? " existing" : " absent");
            // Row 2 starts at byte 2 * 30 = 60. Rows 0 and 1 before it have good sizes, and even
            // those must not reach the sizes file.
            EXPECT_EQ(bytes("Betutip.dat").mid(60, 30), padded("Courier New", 30)) << label;
            EXPECT_TRUE(exists("Betumeret.dat")) << label;
            EXPECT_EQ(bytes("Betumeret.dat"), sizesExisted ? oldSizes : QByteArray()) << label;
            EXPECT_TRUE(dialogs.messages().isEmpty()) << label;
        }
    }
}

// --- Custom label preview ------------------------------------------------------------------------------

TEST_F(LabelFonts, TypingACustomLineRendersEveryPreviewLineInItsRowsFont)
{
    // The position in this list is the label row: lbNev1 shows row 0, lbIrsz row 4.
    const char* const previews[] = {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"};
    for (int row = 0; row < 5; ++row) {
        setRow(row, QStringLiteral("Betu %1").arg(row), QString::number(10 + 2 * row));
        // With its signals blocked the box changes without a reaction, so the single unblocked
        // edit below has to render all five lines.
        window->textBox(FrmLorvanta::indexed("txEgyediCimke", row))->blockSignals(true);
        window->setText(FrmLorvanta::indexed("txEgyediCimke", row), QStringLiteral(" sor %1 ").arg(row));
        window->textBox(FrmLorvanta::indexed("txEgyediCimke", row))->blockSignals(false);
    }

    window->setText(FrmLorvanta::indexed("txEgyediCimke", 2), QStringLiteral(" Szeged "));

    for (int row = 0; row < 5; ++row) {
        const QLabel* preview = window->label(QLatin1String(previews[row]));
        EXPECT_EQ(preview->font().family(), QStringLiteral("Betu %1").arg(row)) << previews[row];
        EXPECT_EQ(preview->font().pointSizeF(), 10.0 + 2 * row) << previews[row];
        // The blanks around the typed text stay in the preview, unlike those around a font name.
        EXPECT_EQ(preview->text(), row == 2 ? QStringLiteral(" Szeged ") : QStringLiteral(" sor %1 ").arg(row));
    }
}

// The preview shows each line as the label sheet prints it: a line whose font name or size was never
// chosen keeps the line above's, the first line the sheet's "Times New Roman CE" 12 (on screen its
// base family), so a fresh install previews the typed text too.
TEST_F(LabelFonts, ALineWithoutAFontOrSizePreviewsInTheFontTheSheetPrintsItIn)
{
    struct Row {
        const char* font;
        const char* size;
        const char* shownFamily;
        double shownPoints;
    };
    // Font and size are inherited separately. In the second case row 1 keeps Arial but sets 20,
    // row 2 sets Courier New and keeps 20 because "abc" is no number, and row 3 keeps both, as a
    // blank name and -3 count as not chosen. A negative size is thus skipped here although saving
    // stores it.
    const struct {
        const char* name;
        Row rows[5];
    } cases[] = {
        {"fresh install",
         {{"", "0", "Times New Roman", 12}, {"", "0", "Times New Roman", 12}, {"", "0", "Times New Roman", 12},
          {"", "0", "Times New Roman", 12}, {"", "0", "Times New Roman", 12}}},
        {"gaps keep the line above",
         {{"Arial CE", "", "Arial", 12}, {"", "20", "Arial", 20}, {"Courier New", "abc", "Courier New", 20},
          {"  ", "-3", "Courier New", 20}, {"Times New Roman", "10", "Times New Roman", 10}}},
    };
    const char* const previews[] = {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"};
    for (const auto& c : cases) {
        for (int row = 0; row < 5; ++row)
            setRow(row, QLatin1String(c.rows[row].font), QLatin1String(c.rows[row].size));
        // The case's name makes the text differ from the previous pass; setting an equal text
        // would emit no change and leave the old preview.
        window->setText(FrmLorvanta::indexed("txEgyediCimke", 3), QStringLiteral("Fő utca %1").arg(c.name));
        for (int row = 0; row < 5; ++row) {
            const QFont font = window->label(QLatin1String(previews[row]))->font();
            EXPECT_EQ(font.family(), QLatin1String(c.rows[row].shownFamily)) << c.name << " " << previews[row];
            EXPECT_EQ(font.pointSizeF(), c.rows[row].shownPoints) << c.name << " " << previews[row];
        }
        EXPECT_EQ(window->text("lbCim"), QStringLiteral("Fő utca %1").arg(c.name)) << c.name;
    }
}

}  // namespace
}  // namespace lorvanta::test
