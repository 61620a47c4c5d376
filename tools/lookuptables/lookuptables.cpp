// Builds the lookup tables Telepulesek.dat and Budapest.dat from their text sources.
//   lorvanta_lookuptables towns   <source.txt> <Telepulesek.dat>
//   lorvanta_lookuptables streets <source.txt> <Budapest.dat>
// A source line is ";"-separated UTF-8; lines starting with "#" and empty lines are skipped. A field
// that does not fit its record field or a number out of range stops the build with the line named.

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <stdexcept>

#include "common/records.h"

using namespace lorvanta;

namespace {

// Thrown by the field parsers below and caught in build(), which adds the source path and line
// number that the parsers don't know.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <int N>
FixedText<N> textField(const QString& text, const char* what)
{
    // Checked before the assignment, so text that is too long or has a character outside code page
    // 1250 is reported and never reaches the record.
    if (!FixedText<N>::fits(text) || !cp1250::representable(text))
        throw BadLine(QStringLiteral("%1 does not fit %2 characters: %3").arg(QLatin1String(what)).arg(N).arg(text).toStdString());
    FixedText<N> field;
    field = text;
    return field;
}

// Both bounds are inclusive, and callers must keep them within qint16, since the result is
// narrowed without a further check.
qint16 number(const QString& text, int low, int high, const char* what)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // ok must be tested as well as the range: toInt() gives 0 for empty or non-numeric text, and 0
    // lies inside a range such as 0..32767.
    if (!ok || value < low || value > high)
        throw BadLine(QStringLiteral("%1 out of %2..%3: %4").arg(QLatin1String(what)).arg(low).arg(high).arg(text).toStdString());
    return qint16(value);
}

QStringList fields(const QString& line, int count)
{
    // Empty parts are kept, so "a;;1000" gives three fields with an empty second one, while a
    // trailing ";" counts as one field more. There is no escape, so a field can't contain ";".
    const QStringList parts = line.split(u';');
    if (parts.size() != count)
        throw BadLine("expected " + std::to_string(count) + " fields");
    return parts;
}

QByteArray townRecord(const QString& line)
{
    const QStringList f = fields(line, 3);
    TelepulesRekord town;
    town.Telepules = textField<20>(f[0], "town");
    town.Megjegyzes = textField<20>(f[1], "note");
    town.Irszam = number(f[2], 1000, 9999, "postcode");
    return encodeRecord(town);
}

QByteArray streetRecord(const QString& line)
{
    const QStringList f = fields(line, 7);
    BudapestRekord street;
    street.Irszam = number(f[0], 1000, 1999, "Budapest postcode");
    street.Utca = textField<25>(f[1], "street");
    street.Kozterulet = textField<10>(f[2], "kind of public place");
    street.Varosresz = textField<15>(f[3], "part of the city");
    street.HszTol = number(f[4], -3, 32767, "first house number");
    street.HszIg = number(f[5], 0, 32767, "last house number");
    street.Kerulet = textField<6>(f[6], "district");
    return encodeRecord(street);
}

// Gathers all records in memory, in source order, and opens the target only after the last line
// has parsed, so a bad line leaves an existing table untouched.
int build(const QString& kind, const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(sourcePath));
        return 1;
    }
    QByteArray table;
    QTextStream in(&source);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before the skip test, so reported numbers match the source file, comments and
        // empty lines included.
        ++lineNumber;
        // Lines of blanks are skipped too, but "#" must be the very first character; after a space
        // it is parsed as data.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            // Any kind other than "towns" is read as streets; main() has already refused other
            // words.
            table += kind == QLatin1String("towns") ? townRecord(line) : streetRecord(line);
        } catch (const BadLine& bad) {
            std::fprintf(stderr, "%s:%d: %s\n", qPrintable(sourcePath), lineNumber, bad.what());
            return 1;
        }
    }
    QFile target(targetPath);
    // A short write counts as failure too.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(table) != table.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(targetPath));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The size is tested first, so args[1] exists when it is compared. Wrong usage exits with 2, a
    // failed build with 1.
    if (args.size() != 4 || (args[1] != QLatin1String("towns") && args[1] != QLatin1String("streets"))) {
        std::fprintf(stderr, "usage: %s towns|streets <source.txt> <table.dat>\n", argv[0]);
        return 2;
    }
    return build(args[1], args[2], args[3]);
}
