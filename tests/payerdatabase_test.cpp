/*
 * Checks how payers are deleted, appended, rewritten and read when each payer is one fixed-length
 * record in nevek1.dat and one at the same position in kozl3sor.dat. Each test builds a Database,
 * which fills both files in a temporary folder, then calls the payer functions and compares the
 * files afterwards. The functions get no payer as an argument: append and rewrite take it from
 * kozos(), and read puts it there, so a test sets AktNevek and AktKozl3sor before it stores
 * anything. Payer numbers start at 1.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "common/kozos.h"
#include "common/recordfile.h"
#include "database/payerdatabase.h"
#include "testsupport.h"

using namespace lorvanta;
using lorvanta::test::fileBytes;
using lorvanta::test::writeFile;

namespace {

// Builds the whole record from the name alone, so a test can rebuild the expected record later.
// The amount follows the name's length: "Anna" gives 1004, "Csaba" 1005.
NevekRekord payer(const QString& name)
{
    NevekRekord r;
    r.Nev = name;
    r.Helyseg = QStringLiteral("Győr");
    r.Osszegek[1] = 1000 + int(name.size());
    return r;
}

// Both fields carry the name, so a notes record that ends up beside another payer no longer equals
// notes(name) of that payer.
Kozl3sorRekord notes(const QString& name)
{
    Kozl3sorRekord r;
    r.Kozlem3sor = QStringLiteral("közl. ") + name;
    r.KuldemenyAzonosito = QStringLiteral("RL") + name;
    return r;
}

// A database of the given payers, written straight into both files.
struct Database {
    test::TempProgramFolder folder;

    // Encodes both files from the same list in the same order, which puts them in step from the
    // start. An empty list still creates both files, with no records in them.
    explicit Database(const QStringList& names)
    {
        QByteArray nevek;
        QByteArray kozl;
        for (const QString& name : names) {
            nevek += encodeRecord(payer(name));
            kozl += encodeRecord(notes(name));
        }
        writeFile(nevekPath(), nevek);
        writeFile(kozlPath(), kozl);
        resetKozos();
    }

    QString nevekPath() const { return folder.file(QStringLiteral("nevek1.dat")); }
    QString kozlPath() const { return folder.file(QStringLiteral("kozl3sor.dat")); }
    // Lists plain files only, so a directory that a test puts in the way is not counted.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    // Each payer's name, checked against its own kozl3sor.dat record.
    QStringList names() const
    {
        const QByteArray kozl = fileBytes(kozlPath());
        QStringList out;
        const std::vector<NevekRekord> all = readAllNevek();
        // The exact size also shows a surplus or partial notes record: three payers need exactly
        // three times the record length.
        EXPECT_EQ(kozl.size(), qsizetype(all.size()) * Kozl3sorRekord::Length) << "both files in step";
        for (size_t i = 0; i < all.size(); ++i) {
            const QString name = all[i].Nev.trimmed();
            const auto own = decodeRecord<Kozl3sorRekord>(kozl.constData() + qsizetype(i) * Kozl3sorRekord::Length);
            EXPECT_EQ(own, notes(name)) << "payer " << i + 1 << " keeps its own notes";
            out << name;
        }
        return out;
    }
};

const QStringList abc = {QStringLiteral("Anna"), QStringLiteral("Béla"), QStringLiteral("Csaba")};
// In name order, as QDir lists files by default; the comparisons with files() depend on it.
const QStringList databaseFiles = {QStringLiteral("kozl3sor.dat"), QStringLiteral("nevek1.dat")};

}  // namespace

TEST(PayerDatabase, DeletingAPayerMovesTheOthersUpInBothFiles)
{
    const struct {
        const char* what;
        QStringList before;
        int deleted;
        QStringList after;
    } cases[] = {
        {"first of three", abc, 1, {QStringLiteral("Béla"), QStringLiteral("Csaba")}},
        {"middle", abc, 2, {QStringLiteral("Anna"), QStringLiteral("Csaba")}},
        {"last", abc, 3, {QStringLiteral("Anna"), QStringLiteral("Béla")}},
        {"the only payer", {QStringLiteral("Anna")}, 1, {}},
    };
    for (const auto& c : cases) {
        Database db(c.before);
        deletePayer(c.deleted);
        EXPECT_EQ(db.names(), c.after) << c.what;
        EXPECT_EQ(db.files(), databaseFiles) << c.what << ": no temporary file remains";
        // The current payer afterwards is the last of the old list, whichever was deleted. After
        // deleting number 3 of Anna, Béla and Csaba it is still Csaba, who is no longer in the
        // files.
        EXPECT_EQ(kozos().AktNevek, payer(c.before.last())) << c.what;
        EXPECT_EQ(kozos().AktKozl3sor, notes(c.before.last())) << c.what;
    }
}

TEST(PayerDatabase, DeletionWritesExactlyTheCopiedRecords)
{
    const struct {
        const char* what;
        std::function<void(Database&)> damage;
    } cases[] = {
        {"stale temporary files of an interrupted run",
         [](Database& db) {
             // Filler under the names of the temporary files. If a deletion appended to it or
             // overwrote just its beginning, the rest would turn up in the database and names()
             // would fail.
             writeFile(db.folder.file(QStringLiteral("nevx.dat")), QByteArray(10 * 271, 'N'));
             writeFile(db.folder.file(QStringLiteral("xxkoz.dat")), QByteArray(10 * 135, 'K'));
         }},
        {"kozl3sor.dat longer than nevek1.dat",
         [](Database& db) {
             // The file closes when the lambda returns, so the added record is on disk before
             // deletePayer runs. Dezső has no payer in nevek1.dat, so these notes must not survive
             // the deletion.
             QFile f(db.kozlPath());
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(encodeRecord(notes(QStringLiteral("Dezső"))));
         }},
        {"partial record behind nevek1.dat", [](Database& db) {
             QFile f(db.nevekPath());
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray(58, 'x'));
         }},
    };
    for (const auto& c : cases) {
        Database db(abc);
        c.damage(db);
        deletePayer(2);
        EXPECT_EQ(db.names(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Csaba")})) << c.what;
        EXPECT_EQ(db.files(), databaseFiles) << c.what;
    }

    // kozl3sor.dat shorter than nevek1.dat: the missing records read as zeros and are written as zeros.
    Database db(abc);
    writeFile(db.kozlPath(), encodeRecord(notes(QStringLiteral("Anna"))));
    deletePayer(1);
    // Anna's notes, the only ones present, go with payer 1. Béla and Csaba remain without notes,
    // hence two zero records.
    EXPECT_EQ(fileBytes(db.kozlPath()), QByteArray(2 * Kozl3sorRekord::Length, '\0'));
    EXPECT_EQ(readAllNevek().size(), 2u);
}

TEST(PayerDatabase, RefusedOrFailedDeletionChangesNothing)
{
    const struct {
        const char* what;
        int deleted;
        QString blockingDirectory;  // a directory where a temporary file has to go
        int error;
    } cases[] = {
        {"record 0", 0, {}, ErrorNumber::BadRecordNumber},
        {"negative record", -1, {}, ErrorNumber::BadRecordNumber},
        {"beyond the count", 4, {}, ErrorNumber::BadRecordNumber},
        {"nevx.dat cannot be written", 2, QStringLiteral("nevx.dat"), ErrorNumber::PathFileAccess},
        {"xxkoz.dat cannot be written", 2, QStringLiteral("xxkoz.dat"), ErrorNumber::PathFileAccess},
    };
    for (const auto& c : cases) {
        Database db(abc);
        // A directory of the same name keeps the temporary file from being opened for writing.
        // Whatever the deletion had already written by then must be gone too, which the files()
        // check below shows.
        if (!c.blockingDirectory.isEmpty())
            QDir(db.folder.path()).mkdir(c.blockingDirectory);
        const QByteArray nevekBefore = fileBytes(db.nevekPath());
        const QByteArray kozlBefore = fileBytes(db.kozlPath());
        try {
            deletePayer(c.deleted);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
            EXPECT_FALSE(e.description().isEmpty()) << c.what;
        }
        EXPECT_EQ(fileBytes(db.nevekPath()), nevekBefore) << c.what;
        EXPECT_EQ(fileBytes(db.kozlPath()), kozlBefore) << c.what;
        EXPECT_EQ(db.files(), databaseFiles) << c.what << ": no temporary file remains";
    }

    Database empty(QStringList{});
    // With no payers even number 1 is beyond the count, and both empty files must stay.
    EXPECT_THROW(deletePayer(1), AppError);
    EXPECT_EQ(empty.files(), databaseFiles);
}

TEST(PayerDatabase, AddReadAndRewriteKeepBothFilesInStep)
{
    Database db({QStringLiteral("Anna")});

    kozos().AktNevek = payer(QStringLiteral("Béla"));
    kozos().AktKozl3sor = notes(QStringLiteral("Béla"));
    EXPECT_EQ(appendPayer(), 2);
    EXPECT_EQ(payerCount(), 2);

    kozos().AktNevek = payer(QStringLiteral("Bálint"));
    kozos().AktKozl3sor = notes(QStringLiteral("Bálint"));
    rewritePayer(2);
    EXPECT_EQ(db.names(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bálint")}));

    readPayer(1);
    EXPECT_EQ(kozos().AktNevek, payer(QStringLiteral("Anna")));
    EXPECT_EQ(kozos().AktKozl3sor, notes(QStringLiteral("Anna")));
    // Reading one past the last payer is no error but gives blank records, whereas number 0
    // throws. Rewriting is stricter: with two payers both 0 and 3 are refused.
    readPayer(3);
    EXPECT_EQ(kozos().AktNevek, NevekRekord{});
    EXPECT_EQ(kozos().AktKozl3sor, Kozl3sorRekord{});

    const QByteArray nevekBefore = fileBytes(db.nevekPath());
    for (int n : {0, 3})
        EXPECT_THROW(rewritePayer(n), AppError) << n;
    EXPECT_THROW(readPayer(0), AppError);
    EXPECT_EQ(fileBytes(db.nevekPath()), nevekBefore);
}

TEST(PayerDatabase, ANewPayerLandsUnderTheNumberOfNevek1EvenWhenKozl3sorIsShort)
{
    Database db(abc);
    writeFile(db.kozlPath(), encodeRecord(notes(QStringLiteral("Anna"))));

    kozos().AktNevek = payer(QStringLiteral("Dóra"));
    kozos().AktKozl3sor = notes(QStringLiteral("Dóra"));
    // The number comes from the three records of nevek1.dat, not from the single one in
    // kozl3sor.dat.
    EXPECT_EQ(appendPayer(), 4);

    const QByteArray kozl = fileBytes(db.kozlPath());
    ASSERT_EQ(kozl.size(), 4 * Kozl3sorRekord::Length);
    // Records 2 and 3, skipped over to reach position 4, must be zeros; otherwise Dóra's notes
    // would lie at position 2, beside Béla.
    EXPECT_EQ(kozl.mid(Kozl3sorRekord::Length, 2 * Kozl3sorRekord::Length),
              QByteArray(2 * Kozl3sorRekord::Length, '\0'));
    readPayer(4);
    EXPECT_EQ(kozos().AktKozl3sor, notes(QStringLiteral("Dóra")));
}
