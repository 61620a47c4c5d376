/*
 * Pins down the byte layout of the record types, so that files already written stay readable. A
 * table pairs each type with its length and field offsets and hides the type behind two functions,
 * which lets one loop measure all layouts and another send arbitrary bytes through decoding and
 * encoding. Further tests check which file each settings record goes to and how single values look
 * as bytes. The last ones cover the building blocks, fixed-width text and arrays with checked
 * index ranges.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <vector>

#include "common/recordfile.h"
#include "common/records.h"
#include "testsupport.h"

using namespace lorvanta;

namespace {

// Byte offset of every top-level field, in visiting order, followed by the end of the record.
struct OffsetRecorder {
    // Filled in the order in which visit passes the fields, which therefore has to be the order in
    // the file.
    std::vector<int> offsets;
    recordcodec::WidthCounter counter;

    template <typename T>
    void operator()(const T& field)
    {
        // The width counted so far is where this field starts, so it is noted before the field
        // itself is added.
        offsets.push_back(counter.width);
        counter(field);
    }
};

// Measures the layout through the record's own visit function and adds the total width as the last
// entry. For SzovegRekord, with its single field, the result is 0, 25.
template <Record T>
std::vector<int> fieldOffsetsAndEnd()
{
    T record{};
    OffsetRecorder recorder;
    T::visit(record, recorder);
    recorder.offsets.push_back(recorder.counter.width);
    return recorder.offsets;
}

// Offsets of a run of equally wide fields: steps(4, 8, 15) gives 4, 12 and so on up to 116, so the
// next field starts at 124.
std::vector<int> steps(int from, int step, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(from + i * step);
    return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Repeatable pseudo-random bytes from a 32-bit xorshift generator, keeping the low eight bits of
// each state. The state must not be zero, or it would stay zero; the start value with the small
// seeds used here is not. The buffer may start uninitialized because the loop fills every byte.
QByteArray patternBytes(int length, int seed)
{
    QByteArray bytes(length, Qt::Uninitialized);
    quint32 x = 2463534242u + quint32(seed);
    for (char& b : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = char(x);
    }
    return bytes;
}

// The two functions hide the record type, so that records of different types fit in one table.
struct RecordTypeCase {
    const char* name;
    int expectedLength;
    std::vector<int> expectedOffsets;  // field offsets as the file tables give them, then the length
    std::function<std::vector<int>()> offsets;
    std::function<QByteArray(const QByteArray&)> decodeEncode;
};

template <Record T>
RecordTypeCase recordType(const char* name, int expectedLength, std::vector<int> expectedOffsets)
{
    // The length goes in as the closing offset, matching the extra entry from fieldOffsetsAndEnd.
    // A field missing at the end of visit then shows up as a wrong last number.
    expectedOffsets.push_back(expectedLength);
    return {name, expectedLength, std::move(expectedOffsets), &fieldOffsetsAndEnd<T>,
            [](const QByteArray& bytes) { return encodeRecord(decodeRecord<T>(bytes.constData())); }};
}

const std::vector<RecordTypeCase>& recordTypes()
{
    // Built once, on first use, and shared by the tests. An array counts as one field: the amounts
    // of NevekRekord run from 163 to 211, twelve values of four bytes.
    static const std::vector<RecordTypeCase> cases = {
        recordType<NevekRekord>("NevekRekord", 271, {0, 36, 72, 112, 157, 163, 211, 241, 269}),
        recordType<Kozl3sorRekord>("Kozl3sorRekord", 135, {0, 20, 40, 60, 80, 105}),
        recordType<SzovegRekord>("SzovegRekord", 25, {0}),
        recordType<TelepulesRekord>("TelepulesRekord", 42, {0, 20, 40}),
        recordType<BudapestRekord>("BudapestRekord", 62, {0, 2, 27, 37, 52, 54, 56}),
        recordType<CsvExportSor>("CsvExportSor", 331,
                                 {0, 31, 62, 93, 114, 119, 165, 175, 196, 224, 245, 266, 287, 308, 329}),
        recordType<Beallitas>("Beallitas", 548,
                              join({{0, 2}, steps(4, 8, 15), {124, 149, 174, 176, 178, 180, 196, 198, 206, 214, 216},
                                    steps(241, 2, 5), {251, 506, 508}, steps(523, 2, 6), {535},
                                    steps(540, 2, 4)})),
        recordType<RcsekkBeallitas>("RcsekkBeallitas", 394,
                                    join({steps(0, 8, 18), {144, 169, 194, 196, 198, 238, 278, 318, 322, 324, 354,
                                                            374, 378, 386}})),
        recordType<UlapBeallitas>("UlapBeallitas", 104, steps(0, 8, 13)),
        recordType<TertiBeallitas>("TertiBeallitas", 345,
                                   join({steps(0, 8, 10), {80, 105, 107, 147, 187, 227}, steps(237, 8, 5),
                                         {277, 281, 289, 297, 305}, steps(313, 4, 8)})),
        recordType<IratBeallitas>("IratBeallitas", 182, join({steps(0, 8, 16), {128, 153, 155, 180}})),
        recordType<FvevenyBeallitas>("FvevenyBeallitas", 410,
                                     join({steps(0, 8, 6), {48, 73, 75, 115, 155}, steps(195, 8, 21), {363, 365}})),
        recordType<BoritekBeallitas>("BoritekBeallitas", 195, {0, 24, 64, 104, 144, 148, 156, 166, 191, 193}),
        recordType<FjBeallitas>("FjBeallitas", 104, {0, 2, 4}),
        recordType<BetuTipusok>("BetuTipusok", 150, {0}),
        recordType<BetuMeretek>("BetuMeretek", 10, {0}),
        recordType<KepBeallitas>("KepBeallitas", 283, {0, 255, 259, 263, 265, 267, 275}),
        recordType<MappaRekord>("MappaRekord", 516, {0, 500, 508}),
        recordType<CimkeBeallitas>("CimkeBeallitas", 40, {0, 8, 16, 24, 32, 34, 36}),
    };
    return cases;
}

}  // namespace

TEST(Records, EveryFieldStartsAtItsFileOffsetAndTheFieldsFillTheRecord)
{
    for (const RecordTypeCase& c : recordTypes())
        EXPECT_EQ(c.offsets(), c.expectedOffsets) << c.name;
}

// Arbitrary bytes include floats and flags that no assignment in the program would produce. Each
// type must carry them through unchanged, or saving one setting would alter its neighbours.
TEST(Records, AnyBytesReadComeBackUnchangedWhenWritten)
{
    for (const RecordTypeCase& c : recordTypes()) {
        for (int seed = 0; seed < 3; ++seed) {
            // Has the exact record length, because decodeRecord gets a bare pointer and cannot
            // check the size.
            const QByteArray bytes = patternBytes(c.expectedLength, seed);
            EXPECT_EQ(c.decodeEncode(bytes), bytes) << c.name << " seed " << seed;
        }
        const QByteArray zeros(c.expectedLength, '\0');
        EXPECT_EQ(c.decodeEncode(zeros), zeros) << c.name;
    }
}

TEST(Records, SettingsRecordsGoToTheirOwnFileAsOneRecord)
{
    test::TempProgramFolder folder;
    // The file name is not passed to writeSettings; it follows from the record type. One folder
    // serves all cases, as their file names differ.
    const struct {
        const char* file;
        qint64 length;
        std::function<void()> write;
    } cases[] = {
        {"Set.dat", 548, [] { writeSettings(Beallitas{}); }},
        {"SetRcsekk.dat", 394, [] { writeSettings(RcsekkBeallitas{}); }},
        {"SetUlap.dat", 104, [] { writeSettings(UlapBeallitas{}); }},
        {"SetTerti.dat", 345, [] { writeSettings(TertiBeallitas{}); }},
        {"SetIrat2.dat", 182, [] { writeSettings(IratBeallitas{}); }},
        {"SetFveveny.dat", 410, [] { writeSettings(FvevenyBeallitas{}); }},
        {"boritek.dat", 195, [] { writeSettings(BoritekBeallitas{}); }},
        {"FjSet.dat", 104, [] { writeSettings(FjBeallitas{}); }},
        {"Betutip.dat", 150, [] { writeSettings(BetuTipusok{}); }},
        {"Betumeret.dat", 10, [] { writeSettings(BetuMeretek{}); }},
        {"Kepment.dat", 283, [] { writeSettings(KepBeallitas{}); }},
        {"browse.pat", 516, [] { writeSettings(MappaRekord{}); }},
        {"CimkeSetup.dat", 40, [] { writeSettings(CimkeBeallitas{}); }},
    };
    for (const auto& c : cases) {
        c.write();
        c.write();  // rewriting record 1 does not grow the file
        EXPECT_EQ(QFileInfo(folder.file(QString::fromLatin1(c.file))).size(), c.length) << c.file;
    }
}

TEST(Records, FieldsAreEncodedLittleEndianAtTheirPlace)
{
    // Cuts out one field, so that a failure shows a few bytes instead of a whole record.
    const auto bytesAt = [](const QByteArray& record, int offset, int width) { return record.mid(offset, width); };
    const auto hex = [](const char* text) { return QByteArray::fromHex(text); };

    NevekRekord payer;
    payer.Helyseg = QStringLiteral("Győr");
    // The amounts are numbered from 1 and start at offset 163, so slot 12 lies at 163 + 11 * 4 =
    // 207. 9999998 is 0x98967E, stored low byte first as 7E 96 98 00.
    payer.Osszegek[12] = 9999998;
    payer.KulfCim = FlagYes;
    const QByteArray payerBytes = encodeRecord(payer);

    Beallitas settings;
    // Fixed holds ten-thousandths: 5 is stored as 50000, or 0xC350, in eight bytes.
    settings.Osszeg_x1 = Fixed::fromWhole(5);
    settings.Osszeg_x2 = Fixed::fromRaw(125000);  // 12.5 mm
    // Unlike the amounts, these switches are numbered from 0: they start at 180 with two bytes
    // each, so number 7 is at 194.
    settings.Nyomtatando[7] = FlagYes;
    settings.AlapNyomtato = toFlag(true);
    settings.Vkorrekcio = -3;
    settings.UtolsoFul = 7;
    const QByteArray settingsBytes = encodeRecord(settings);

    TertiBeallitas receipt;
    receipt.KulVisszaSorem = 9.5f;
    receipt.KCimzett_x = -1.25f;
    const QByteArray receiptBytes = encodeRecord(receipt);

    BoritekBeallitas envelope;
    // Sizes are numbered from 1 and take eight bytes each. Size 2 starts at 8 with FeladoX; size 3
    // starts at 16 and has CimzettX at 16 + 6 = 22.
    envelope.Meretek[2].FeladoX = 250;
    envelope.Meretek[3].CimzettX = -2;
    envelope.CimzettFelkover[4] = FlagYes;
    const QByteArray envelopeBytes = encodeRecord(envelope);

    BetuMeretek sizes;
    sizes.BetuMeret[0] = 12;
    CimkeBeallitas labels;
    labels.Oszlop = 3;
    // 70000 does not fit in two bytes, so the check also covers the upper half of the four-byte
    // field: 0x11170 becomes 70 11 01 00.
    labels.KinyomottCimkeNum = 70000;
    BudapestRekord street;
    street.HszTol = -3;

    // Assigned text is padded with blanks, while a text field nobody assigned stays zero bytes;
    // both appear here. The ő in Győr takes a single byte, F5.
    const struct {
        const char* what;
        QByteArray actual;
        QByteArray expected;
    } cases[] = {
        {"Győr in a 40-byte field", bytesAt(payerBytes, 72, 40), hex("4779F572") + QByteArray(36, ' ')},
        {"amount slot 12", bytesAt(payerBytes, 207, 4), hex("7E969800")},
        {"foreign-address flag", bytesAt(payerBytes, 269, 2), hex("FFFF")},
        {"unassigned text field", bytesAt(payerBytes, 0, 36), QByteArray(36, '\0')},
        {"fixed-point 5", bytesAt(settingsBytes, 4, 8), hex("50C3000000000000")},
        {"fixed-point 12.5", bytesAt(settingsBytes, 12, 8), hex("48E8010000000000")},
        {"print switch 7", bytesAt(settingsBytes, 194, 2), hex("FFFF")},
        {"default printer flag -1", bytesAt(settingsBytes, 525, 2), hex("FFFF")},
        {"correction -3", bytesAt(settingsBytes, 527, 2), hex("FDFF")},
        {"last tab", bytesAt(settingsBytes, 546, 2), hex("0700")},
        {"float 9.5", bytesAt(receiptBytes, 277, 4), hex("00001841")},
        {"float -1.25", bytesAt(receiptBytes, 341, 4), hex("0000A0BF")},
        {"C5 sender X 250", bytesAt(envelopeBytes, 8, 2), hex("FA00")},
        {"C5/6 addressee X", bytesAt(envelopeBytes, 22, 2), hex("FEFF")},
        {"addressee bold 4", bytesAt(envelopeBytes, 164, 2), hex("FFFF")},
        {"label line size 12", bytesAt(encodeRecord(sizes), 0, 2), hex("0C00")},
        {"label columns", bytesAt(encodeRecord(labels), 32, 2), hex("0300")},
        {"printed labels", bytesAt(encodeRecord(labels), 36, 4), hex("70110100")},
        {"house numbers: the rest", bytesAt(encodeRecord(street), 52, 2), hex("FDFF")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.toHex(' '), c.expected.toHex(' ')) << c.what;
}

TEST(FixedText, AssignedTextIsEncodedCutAndPadded)
{
    // The long text is cut after ten characters, the tenth being the blank between its words,
    // which trimmed() then drops. A character with no place in the code page becomes a question
    // mark, while the euro sign has one, byte 80. Assigning an empty string gives ten blanks, not
    // zero bytes.
    const struct {
        const char* what;
        QString assigned;
        QByteArray bytes;
        QString text;
        QString trimmed;
    } cases[] = {
        {"short text", QStringLiteral("Győr"), QByteArray("Gy\xF5r      ", 10), QStringLiteral("Győr      "),
         QStringLiteral("Győr")},
        {"longer text is cut", QStringLiteral("Árvíztűrő tükörfúrógép"), QByteArray("\xC1rv\xEDzt\xFBr\xF5 ", 10),
         QStringLiteral("Árvíztűrő "), QStringLiteral("Árvíztűrő")},
        {"outside the code page", QStringLiteral("Жuk €"), QByteArray("?uk \x80      ", 10),
         QStringLiteral("?uk €     "), QStringLiteral("?uk €")},
        {"blanks at both ends, a tab stays", QStringLiteral("  a\tb "), QByteArray("  a\tb     ", 10),
         QStringLiteral("  a\tb     "), QStringLiteral("a\tb")},
        {"empty", QString(), QByteArray(10, ' '), QStringLiteral("          "), QString()},
    };
    for (const auto& c : cases) {
        FixedText<10> field;
        field = c.assigned;
        EXPECT_EQ(QByteArray(field.bytes().data(), 10), c.bytes) << c.what;
        EXPECT_EQ(field.text(), c.text) << c.what;
        EXPECT_EQ(field.trimmed(), c.trimmed) << c.what;
    }

    FixedText<25> narrow;
    narrow = QString(30, QLatin1Char('x'));
    EXPECT_EQ(narrow.text(), QString(25, QLatin1Char('x')));
    // fits lets a caller find out beforehand that text would be cut; the assignment above cuts it
    // without an error.
    EXPECT_FALSE(FixedText<25>::fits(QString(26, QLatin1Char('x'))));
    // 25 letters ő are 50 bytes in UTF-8 but 25 in the file's code page, and that is what counts
    // for the width.
    EXPECT_TRUE(FixedText<25>::fits(QString(25, QChar(0x0151))));
}

TEST(FixedText, BytesReadWithNulsReadAsNothing)
{
    // A NUL is skipped wherever it stands and does not end the text: the third case still yields
    // the y behind its second NUL. The lengths are given explicitly because the literals contain
    // NULs.
    const struct {
        QByteArray stored;
        QString text;
        QString trimmed;
    } cases[] = {
        {QByteArray(8, '\0'), QString(), QString()},
        {QByteArray("ab\0\0  \0\0", 8), QStringLiteral("ab  "), QStringLiteral("ab")},
        {QByteArray("\0 x\0y \0\0", 8), QStringLiteral(" xy "), QStringLiteral("xy")},
    };
    for (const auto& c : cases) {
        FixedText<8> field;
        // Goes straight to the bytes, as a read from a file would; an assignment would encode the
        // text and pad it with blanks.
        std::copy(c.stored.begin(), c.stored.end(), field.bytes().begin());
        EXPECT_EQ(field.text(), c.text) << c.stored.toHex(' ').constData();
        EXPECT_EQ(field.trimmed(), c.trimmed) << c.stored.toHex(' ').constData();
    }
}

TEST(IndexedArray, IndexOutsideItsRangeFailsWithError9)
{
    NevekRekord payer;
    BetuTipusok fonts;
    // The amounts run from 1 to 12, so these are the index just below, the one just above and a
    // negative one.
    for (int index : {0, 13, -1}) {
        try {
            payer.Osszegek[index] = 1;
            // Reached if the index was accepted; without it, a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "index " << index;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::SubscriptOutOfRange);
        }
    }
    EXPECT_THROW(fonts.BetuTipus[5], AppError);
    EXPECT_NO_THROW(payer.Osszegek[1] = 1);
    // Index 0 is valid here but not for the amounts: each array brings its own lower bound.
    EXPECT_NO_THROW(fonts.BetuTipus[0] = QStringLiteral("Arial"));
}
