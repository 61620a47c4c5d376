#include "common/fontfamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>

#include "common/cp1250.h"
#include "common/printer/printer.h"
#include "common/records.h"

namespace lorvanta::fontfamilies {

namespace {

// The narrowest field a font name is stored in.
using StoredFontName = decltype(Beallitas::BetuTipus1);

// The stored defaults of the settings; they print in their base families' metric twins.
const QStringList ProgramFonts = {QStringLiteral("Arial CE"), QStringLiteral("Times New Roman CE")};

QString withoutFoundry(const QString& family)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    return QString(family).remove(foundry).trimmed();
}

// A family of its own (not an alias such as "Sans Serif" standing for another) that writes Hungarian:
// Latin, with ő and ű and their capitals among its own glyphs. Symbol and dingbat families do not.
bool writesHungarian(const QString& family)
{
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin))
        return false;
    const QRawFont font = QRawFont::fromFont(QFont(family), QFontDatabase::Latin);
    if (!font.isValid() || font.familyName().compare(family, Qt::CaseInsensitive) != 0)
        return false;
    for (const char16_t letter : {u'ő', u'ű', u'Ő', u'Ű'}) {
        if (!font.supportsCharacter(QChar(letter)))
            return false;
    }
    return true;
}

bool storable(const QString& name)
{
    return !name.isEmpty() && cp1250::representable(name) && StoredFontName::fits(name);
}

// Keeps the first of the names that differ only in letter case.
QStringList unique(const QStringList& names)
{
    QStringList kept;
    QSet<QString> seen;
    for (const QString& name : names)
        if (!seen.contains(name.toCaseFolded())) {
            seen.insert(name.toCaseFolded());
            kept.append(name);
        }
    return kept;
}

}  // namespace

QStringList withoutFoundries(const QStringList& families)
{
    QStringList names;
    names.reserve(families.size());
    for (const QString& family : families)
        names.append(withoutFoundry(family));
    names.removeAll(QString());
    return unique(names);
}

QStringList installed()
{
    QStringList families = withoutFoundries(QFontDatabase::families());
    families.removeIf(
        [](const QString& family) { return QFontDatabase::isPrivateFamily(family) || !writesHungarian(family); });
    return families;
}

QStringList choices(const QStringList& printerFonts)
{
    if (printerFonts.isEmpty())
        return {};
    QStringList names = withoutFoundries(printerFonts + ProgramFonts);
    names.removeIf([](const QString& name) { return !storable(name); });
    return names;
}

QStringList choices(const Printer& printer)
{
    QStringList fonts;
    const int count = printer.fontCount();
    fonts.reserve(count);
    for (int i = 0; i < count; ++i)
        fonts.append(printer.fonts(i));
    return choices(fonts);
}

QString family(const QString& fontName)
{
    static const QString suffix = QStringLiteral(" CE");
    const QString name = fontName.trimmed();
    if (name.endsWith(suffix, Qt::CaseInsensitive) && name.size() > suffix.size())
        return name.left(name.size() - suffix.size()).trimmed();
    return name;
}

}  // namespace lorvanta::fontfamilies
