/*
 * Checks how raw printer font names become the entries of the font boxes. Made-up names go through
 * fontfamilies::choices first, then the system's own fonts as PdfPrinterBackend reports them, and
 * at the end the label window and the settings dialog are opened on the same made-up list. The
 * shared constants PrinterFonts and BoxEntries are input and expected output, so a change to one
 * usually needs a change to the other.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

#include "common/controls.h"
#include "common/fontfamilies.h"
#include "common/printer/pdfprinterbackend.h"
#include "common/records.h"
#include "settings/frmsetup.h"
#include "settings_support.h"

using namespace lorvanta;

namespace {

// A box's entries in alphabetical order (the label tab's boxes sort their lists).
QString entries(const QComboBox* box)
{
    // Sorting hides the order of the box but keeps repeats, so an entry listed twice still fails
    // the comparison.
    QStringList texts = controls::listTexts(box);
    texts.sort(Qt::CaseInsensitive);
    return texts.join(QStringLiteral(", "));
}

// BoxEntries is not alphabetical ("Arial CE" comes fifth), so the expected side needs the same
// sort as entries().
QString sorted(QStringList names)
{
    names.sort(Qt::CaseInsensitive);
    return names.join(QStringLiteral(", "));
}

// Font names as fontconfig hands them over: the same family from several foundries, a name that only
// fits without its foundry, one too long for the settings files and one outside code page 1250.
const QStringList PrinterFonts = {"C059 [UKWN]",        "C059 [urw]",        "DejaVu Sans",
                                  "Liberation Serif",   "liberation serif",  "Nimbus Sans [URW ]",
                                  "Nimbus Sans [urw]",  "Twenty Six Characters Long", "文泉驛微米黑",
                                  "Arial CE"};

// Order matters: families stand where they first appear in PrinterFonts, and "Times New Roman CE"
// follows at the end although no printer font has that name.
const QStringList BoxEntries = {"C059",        "DejaVu Sans", "Liberation Serif",
                                "Nimbus Sans", "Arial CE",    "Times New Roman CE"};

TEST(FontFamilies, ABoxListsEachFamilyOnceByItsOwnNameAndOnlyNamesThatStoreWhole)
{
    EXPECT_EQ(fontfamilies::choices(PrinterFonts).join(QStringLiteral(", ")), BoxEntries.join(QStringLiteral(", ")));
    EXPECT_TRUE(fontfamilies::choices(QStringList()).isEmpty()) << "no printer, no fonts";

    // Each offered name must survive encoding and decoding uncut. "Twenty Six Characters Long" has
    // 26 characters and is therefore missing from the list.
    for (const QString& name : BoxEntries) {
        Beallitas settings;
        settings.BetuTipus1 = name;
        EXPECT_EQ(decodeRecord<Beallitas>(encodeRecord(settings).constData()).BetuTipus1.trimmed(), name);
    }
}

TEST(FontFamilies, TheInstalledFamiliesCarryNoFoundryAndNoneRepeats)
{
    const PdfPrinterBackend backend;
    const QStringList families = backend.fonts(QString());
    ASSERT_FALSE(families.isEmpty());
    QSet<QString> seen;
    for (const QString& family : families) {
        EXPECT_FALSE(family.contains(u'[')) << family.toStdString();
        // Case folding makes "Liberation Serif" and "liberation serif" count as a repeat.
        EXPECT_FALSE(seen.contains(family.toCaseFolded())) << family.toStdString();
        seen.insert(family.toCaseFolded());
    }
}

// The boxes filled from the system's own fonts: every entry writes ő and ű in its own glyphs; the symbol
// and dingbat families and the aliases are not offered.
TEST(FontFamilies, TheBoxesOfferOnlyFamiliesThatWriteHungarian)
{
    const QStringList entries = fontfamilies::choices(PdfPrinterBackend().fonts(QString()));
    ASSERT_FALSE(entries.isEmpty());
    for (const char* unreadable : {"D050000L", "Standard Symbols PS", "Sans Serif", "Serif", "Monospace"})
        EXPECT_FALSE(entries.contains(QLatin1String(unreadable), Qt::CaseInsensitive)) << unreadable;
    for (const char* latin : {"DejaVu Sans", "Liberation Serif", "C059", "Arial CE", "Times New Roman CE"})
        EXPECT_TRUE(entries.contains(QLatin1String(latin))) << latin;
    for (const QString& family : entries) {
        // The " CE" names are offered without an installed family of that name, so the check of
        // the family name below would not hold for them.
        if (family.endsWith(QLatin1String(" CE")))
            continue;
        const QRawFont font = QRawFont::fromFont(QFont(family));
        // Qt silently substitutes another font for a missing family. Without this comparison the
        // glyph check could pass on the substitute.
        EXPECT_EQ(font.familyName(), family);
        EXPECT_TRUE(font.supportsCharacter(QChar(u'ő')) && font.supportsCharacter(QChar(u'Ű'))) << family.toStdString();
    }
}

TEST(FontFamilies, ACentralEuropeanNameStandsForItsBaseFamily)
{
    // Outer blanks go before the ending is looked for: " CE" becomes "CE", which no longer ends in
    // blank plus CE and stays. Cutting the ending first would leave an empty name. The ending
    // matches in either case.
    const std::pair<const char*, const char*> cases[] = {{"Times New Roman CE", "Times New Roman"},
                                                         {"  Arial CE  ", "Arial"},
                                                         {"Arial ce", "Arial"},
                                                         {"Liberation Serif", "Liberation Serif"},
                                                         {" CE", "CE"},
                                                         {"", ""}};
    for (const auto& [name, family] : cases)
        EXPECT_EQ(fontfamilies::family(QString::fromUtf8(name)).toStdString(), family) << name;
}

// Both windows fill their font boxes with the same entries, and a stored " CE" name shows as chosen.
TEST(FontFamilies, TheLabelAndSettingsFontBoxesListTheBoxEntries)
{
    test::SettingsFixture f;
    // Fonts and stored settings must be in place before the windows open, since the boxes are
    // checked right after opening.
    f.backend->setFonts(PrinterFonts);
    BetuTipusok labelFonts;
    labelFonts.BetuTipus[2] = QStringLiteral("Times New Roman CE");
    writeSettings(labelFonts);

    // The qualified call picks the base fixture's open(), which gives the main window; plain
    // f.open() below gives the settings dialog.
    const auto window = f.MainWindowFixture::open();
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(entries(window->comboBox(FrmLorvanta::indexed("ComboBetuTipus1", line))), sorted(BoxEntries)) << line;
    EXPECT_EQ(window->comboBox(FrmLorvanta::indexed("ComboBetuTipus1", 2))->currentText(),
              QStringLiteral("Times New Roman CE"));

    const auto dialog = f.open();
    for (const char* name : {"ComboBetuTipus1", "ComboBetuTipus2", "cmbTertiBetuTipus", "cmbBoritekNevBetutipus",
                             "cmbFeladovevenyBetuTipus", "cmbIratTertiBetuTipus", "cmbRcsekkNumBetuTipus",
                             "cmbRcsekkSzovegBetuTipus", "cmbVkodBetutipus"})
        EXPECT_EQ(entries(dialog->fontBox(QString::fromLatin1(name))), sorted(BoxEntries)) << name;
}

}  // namespace
