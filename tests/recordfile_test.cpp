/*
 * Checks how fixed-length records are read, written, appended, deleted and replaced, using real
 * files in a temporary program folder. A test usually lays down raw bytes, acts through the record
 * routines and then compares the file byte by byte, so damage outside the touched record shows up
 * too. Record numbers start at 1, and a tail shorter than one record does not count as a record.
 * Later tests cover the file's name itself: its letter case, links, and entries that are not
 * files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/filereplacement.h"
#include "common/recordfile.h"
#include "testsupport.h"

using namespace lorvanta;
using lorvanta::test::fileBytes;
using lorvanta::test::writeFile;

namespace {

// Accented literals in the tests are UTF-8 in the source; encoding the record turns them into the
// one-byte characters of the file.
SzovegRekord text(const char* s)
{
    SzovegRekord r;
    r.Szoveg = QString::fromUtf8(s);
    return r;
}

// The 25 bytes this text takes up in a file: textBytes("a") is the letter followed by 24 blanks.
QByteArray textBytes(const char* s)
{
    return encodeRecord(text(s));
}

// A Unix socket bound at `path` (left there once closed, as a dead server leaves it).
// The file made anew with that one record, in place of the old in one rename.
void rewriteWhole(const QString& fileName, const Beallitas& record)
{
    // The single pair in the list is file 0, which receives the record before commit() puts it in
    // place.
    FileReplacement rewrite({{fileName, QStringLiteral("setx.dat")}});
    rewrite.file(0).append(encodeRecord(record));
    rewrite.commit();
}

// Closing the descriptor does not remove the directory entry, so the name stays taken after the
// return. The path has to fit in sun_path; qstrncpy cuts a longer one and still ends it with a
// NUL. A failed socket() skips the bind and gives false.
bool bindSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

// Returns 0 if the action ends without an error, so a test expecting a number also fails when
// nothing is thrown. Exceptions other than AppError pass through to the test framework.
int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(RecordFile, MissingFileIsCreatedEmptyAndItsRecordReadsAsZeros)
{
    test::TempProgramFolder folder;
    // Reading is enough to create the file, but it stays at 0 bytes: the zeros come from the
    // missing record, not from anything stored.
    const Beallitas settings = readSettings<Beallitas>();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Set.dat"))));
    EXPECT_EQ(fileBytes(folder.file(QStringLiteral("Set.dat"))).size(), 0);
    EXPECT_EQ(recordCount(QStringLiteral("Set.dat"), Beallitas::Length), 0);
    EXPECT_EQ(encodeRecord(settings), QByteArray(Beallitas::Length, '\0'));
    EXPECT_EQ(settings.BetuTipus1.trimmed(), QString());

    Beallitas changed = settings;
    changed.NyomtatoIndex = 2;
    writeSettings(changed);
    const QByteArray written = fileBytes(folder.file(QStringLiteral("Set.dat")));
    ASSERT_EQ(written.size(), 548);
    QByteArray expected(548, '\0');
    // NyomtatoIndex is a two-byte field at offset 2, low byte first, so the value 2 changes this
    // one byte out of 548.
    expected[2] = 2;
    EXPECT_EQ(written, expected) << "text fields nobody assigned stay zero bytes";
}

TEST(RecordFile, AFieldNobodyAssignsIsWrittenBackAsItWasRead)
{
    test::TempProgramFolder folder;
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, and
    // neighbouring bytes differ. The values wrap: i = 36 gives 255 and i = 37 gives 6. The text
    // fields thus hold bytes that a decode and re-encode of the text could easily alter.
    QByteArray stored(548, '\0');
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = char(i * 7 + 3);
    writeFile(folder.file(QStringLiteral("Set.dat")), stored);

    Beallitas settings = readSettings<Beallitas>();
    settings.AlapNyomtato = FlagYes;  // offset 525
    settings.FizHatSzoveg = QStringLiteral("Fiz.hat.:");  // offset 508, 15 bytes
    writeSettings(settings);

    // Just the two assigned fields may differ from the stored bytes: the nine characters of the
    // text with six blanks up to its 15 bytes, and the flag, whose value -1 is FF FF.
    QByteArray expected = stored;
    expected.replace(508, 15, QByteArray("Fiz.hat.:      "));
    expected.replace(525, 2, QByteArray("\xFF\xFF", 2));
    EXPECT_EQ(fileBytes(folder.file(QStringLiteral("Set.dat"))).toHex(' '), expected.toHex(' '));
}

TEST(RecordFile, AppendingWritesBehindTheLastWholeRecord)
{
    // The append offset is the number of whole records times 25. In the last case the file has 25
    // + 7 = 32 bytes, which is one whole record, so the new one starts at 25, overwrites the seven
    // stray bytes and ends the file at 50.
    const struct {
        const char* what;
        QByteArray before;
        int count;
        qint64 appendOffset;
    } cases[] = {
        {"empty file", {}, 0, 0},
        {"three records", textBytes("a") + textBytes("b") + textBytes("c"), 3, 3 * 25},
        {"trailing partial record", textBytes("a") + QByteArray("partial"), 1, 25},
    };
    for (const auto& c : cases) {
        test::TempProgramFolder folder;
        const QString path = folder.file(QStringLiteral("Kozlem.dat"));
        writeFile(path, c.before);
        RecordFile file(QStringLiteral("Kozlem.dat"), SzovegRekord::Length);
        EXPECT_EQ(file.count(), c.count) << c.what;
        // append returns the number of the new record, which is the old count plus one.
        EXPECT_EQ(file.append(text("új")), c.count + 1) << c.what;
        const QByteArray after = fileBytes(path);
        EXPECT_EQ(after.size(), c.appendOffset + 25) << c.what;
        // The records in front of the append offset must be left as they were; the partial tail
        // lies behind it and is not compared.
        EXPECT_EQ(after.left(c.appendOffset), c.before.left(c.appendOffset)) << c.what;
        EXPECT_EQ(after.mid(c.appendOffset), textBytes("új")) << c.what;
    }
}

TEST(RecordFile, TrailingBytesShorterThanARecordAreNeverRead)
{
    test::TempProgramFolder folder;
    NevekRekord first;
    first.Nev = QStringLiteral("Első");
    NevekRekord second;
    second.Nev = QStringLiteral("Második");
    // Two records of 271 bytes make 542, and 58 more bring the file to 600, well short of a third
    // record at 813.
    const QByteArray contents = encodeRecord(first) + encodeRecord(second) + QByteArray(58, 'x');
    ASSERT_EQ(contents.size(), 600);
    writeFile(folder.file(QStringLiteral("nevek1.dat")), contents);

    RecordFile file(QStringLiteral("nevek1.dat"), NevekRekord::Length);
    EXPECT_EQ(file.count(), 2);
    EXPECT_EQ(file.read<NevekRekord>(2), second);
    // Record 3 would start at byte 542, where bytes do exist. Reading it must not mix them into a
    // half-filled record.
    EXPECT_EQ(file.read<NevekRekord>(3), NevekRekord{}) << "the 58 trailing bytes read as zeros";
    EXPECT_EQ(file.readAllBytes(), contents.left(542));
    // Room for two records, because the failing call further down asks for two.
    QByteArray run(542, '\0');
    // The arguments are the first record number, the number of records and the buffer; record 2
    // covers bytes 271 to 541.
    file.readRecords(2, 1, run.data());
    EXPECT_EQ(run.left(271), contents.mid(271, 271));
    // Unlike read, which gives zeros past the end, readRecords fails if part of the requested run
    // is missing: here record 3.
    EXPECT_THROW(file.readRecords(2, 2, run.data()), AppError) << "the trailing bytes are no record";

    const std::vector<NevekRekord> all = readAllRecords<NevekRekord>(QStringLiteral("nevek1.dat"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Nev.trimmed(), QStringLiteral("Első"));
    EXPECT_EQ(all[1].Nev.trimmed(), QStringLiteral("Második"));
}

TEST(RecordFile, BadRecordNumbersFailWithoutTouchingTheFile)
{
    test::TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Kozlem.dat"));
    // Two whole records and three stray bytes, so the count is 2 and the next record that may be
    // written is 3.
    const QByteArray before = textBytes("egy") + textBytes("kettő") + QByteArray("xyz");
    writeFile(path, before);
    RecordFile file(QStringLiteral("Kozlem.dat"), SzovegRekord::Length);

    // Writing record 4 would leave a gap after record 2, so it is refused, as are numbers below 1.
    // The wrong type is caught by its length, 271 bytes against the 25 the file was opened with.
    // Deleting record 3 fails because the stray bytes are no record.
    const struct {
        const char* what;
        std::function<void()> action;
        int error;
    } cases[] = {
        {"read 0", [&] { file.read<SzovegRekord>(0); }, ErrorNumber::BadRecordNumber},
        {"read -1", [&] { file.read<SzovegRekord>(-1); }, ErrorNumber::BadRecordNumber},
        {"write 0", [&] { file.write(0, text("x")); }, ErrorNumber::BadRecordNumber},
        {"write -5", [&] { file.write(-5, text("x")); }, ErrorNumber::BadRecordNumber},
        {"write past count + 1", [&] { file.write(4, text("x")); }, ErrorNumber::BadRecordNumber},
        {"wrong record type", [&] { file.write(1, NevekRekord{}); }, ErrorNumber::InvalidCall},
        {"delete 0", [] { deleteRecord(QStringLiteral("Kozlem.dat"), QStringLiteral("nevx.dat"), 25, 0); },
         ErrorNumber::BadRecordNumber},
        {"delete past count", [] { deleteRecord(QStringLiteral("Kozlem.dat"), QStringLiteral("nevx.dat"), 25, 3); },
         ErrorNumber::BadRecordNumber},
        {"record number in a new file", [] { readRecord<SzovegRekord>(QStringLiteral("Jogcimek.dat"), 0); },
         ErrorNumber::BadRecordNumber},
    };
    // The bytes are compared after each case, so a call that fails only after writing something is
    // caught and tied to its label.
    for (const auto& c : cases) {
        EXPECT_EQ(errorNumberOf(c.action), c.error) << c.what;
        EXPECT_EQ(fileBytes(path), before) << c.what;
    }
    EXPECT_EQ(file.read<SzovegRekord>(3), SzovegRekord{}) << "beyond the end: zeros, no error";
    EXPECT_EQ(file.read<SzovegRekord>(1000), SzovegRekord{});
    // A refused delete must not leave its temporary file behind either.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("nevx.dat"))));
}

TEST(RecordFile, NamesMatchWithoutRegardToLetterCase)
{
    test::TempProgramFolder folder;
    Beallitas settings;
    settings.UtolsoFul = 5;
    // The file is stored in capitals while the calls below use two other spellings.
    writeFile(folder.file(QStringLiteral("SET.DAT")), encodeRecord(settings));

    EXPECT_EQ(readRecord<Beallitas>(QStringLiteral("set.dat"), 1).UtolsoFul, 5);
    settings.UtolsoFul = 6;
    writeSettings(settings);  // "Set.dat"
    // On a file system that tells letter case apart, a write under the literal name would have
    // made a second file beside the first.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("SET.DAT")});
    EXPECT_EQ(readRecord<Beallitas>(QStringLiteral("Set.dat"), 1).UtolsoFul, 6);
}

TEST(RecordFile, FileThatCannotBeOpenedFailsWithAFileError)
{
    test::TempProgramFolder folder;
    // A folder under the record file's name makes the open fail regardless of the user's file
    // permissions.
    QDir(folder.path()).mkdir(QStringLiteral("Set.dat"));
    const int error = errorNumberOf([] { readSettings<Beallitas>(); });
    EXPECT_TRUE(error == ErrorNumber::PathFileAccess || error == ErrorNumber::PermissionDenied) << error;
    // Here the parent folder "nincs" is missing, which has an error number of its own.
    EXPECT_EQ(errorNumberOf([&] { readRecord<Beallitas>(folder.file(QStringLiteral("nincs/Set.dat")), 1); }),
              ErrorNumber::PathNotFound);
}

// A record file's name taken, in any spelling, by a folder, a socket, a FIFO, or a link to a file that does not exist
// (in the program folder, or elsewhere): every routine's open under its own spelling, and a whole-file rewrite, fails
// with 75, naming the entry and what it is, and never makes a file beside it or where the link points (nor waits on a
// FIFO). Once a file holds the name again, it is read.
TEST(RecordFile, ANameTakenByWhatIsNoFileFailsNamingItAndMakesNoSecondFile)
{
    // Opening a FIFO can block until another process opens its other end, so without a time limit
    // a wrong open would hang the run instead of failing.
    const test::Watchdog bound(std::chrono::seconds(60), "record files whose name is taken");
    QTemporaryDir elsewhere;
    const QString missingElsewhere = QDir(elsewhere.path()).filePath(QStringLiteral("nincs.dat"));
    // Returns a function that makes the link. The target is captured by value because the returned
    // function outlives this call.
    const auto linkTo = [](const QString& target) {
        return [target](const QString& path) { return QFile::link(target, path); };
    };
    const auto plainly = [](const char* what) {
        return [what](const QString& entry) {
            return QStringLiteral("A fájl helyén %1 van (%2)").arg(QString::fromUtf8(what), entry);
        };
    };
    // The message for a broken link names both ends: the entry first, then the path it points to.
    const auto linkToNothing = [](const QString& target) {
        return [target](const QString& entry) {
            return QStringLiteral("A fájl helyén egy nem létező fájlra mutató hivatkozás van (%1 → %2)").arg(entry, target);
        };
    };
    struct Case {
        const char* entry;
        std::function<bool(const QString& path)> make;
        std::function<QString(const QString& entry)> expected;
        QString target;  // where a link points, which nothing may make
    };
    const QString missingBeside = QStringLiteral("nincs.dat");
    // The last case has no message function because its target is relative: the full path depends
    // on the temporary folder, which is made anew for each case in the loop.
    const Case cases[] = {
        {"Set.dat", [](const QString& path) { return QDir().mkdir(path); }, plainly("egy mappa"), {}},
        {"SET.DAT", [](const QString& path) { return bindSocket(path); }, plainly("egy hálózati csatlakozási pont (socket)"), {}},
        {"set.DAT", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         plainly("egy csővezeték"), {}},
        {"Set.dat", linkTo(missingElsewhere), linkToNothing(missingElsewhere), missingElsewhere},
        {"sET.dat", linkTo(missingBeside), {}, missingBeside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry + (c.target.isEmpty() ? std::string() : " -> " + c.target.toStdString()));
        test::TempProgramFolder folder;
        const QString entry = folder.file(QLatin1String(c.entry));
        ASSERT_TRUE(c.make(entry));
        // A relative target is resolved against the program folder, while an absolute one comes
        // back unchanged. For cases without a target the result goes unused, as they bring their
        // own message.
        const QString target = QDir(folder.path()).absoluteFilePath(c.target);
        const QString expected = c.expected ? c.expected(entry) : linkToNothing(target)(entry);
        const QStringList everything = {QLatin1String(c.entry)};
        // Two spellings times three routines make six attempts per entry. The read, the record
        // write and the whole-file rewrite must all give the same error and text.
        for (const QString& spelling : {QStringLiteral("Set.dat"), QStringLiteral("set.dat")}) {
            for (const auto& open : std::initializer_list<std::function<void()>>{
                     [&] { readRecord<Beallitas>(spelling, 1); }, [&] { writeRecord(spelling, 1, Beallitas{}); },
                     [&] { rewriteWhole(spelling, Beallitas{}); }}) {
                try {
                    open();
                    ADD_FAILURE() << "opened " << spelling.toStdString();
                } catch (const AppError& failure) {
                    EXPECT_EQ(failure.number(), ErrorNumber::PathFileAccess);
                    EXPECT_EQ(failure.description(), expected);
                }
            }
        }
        // Hidden and System are needed for a full listing: without System, Qt leaves out sockets,
        // FIFOs and broken links, and the entry itself would be missing.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  everything);
        // For the link that points here, a file in this folder would mean an open had followed the
        // link and created its target.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

        // QFile::remove deletes the socket, the FIFO or the link itself but fails on a folder,
        // which rmdir then takes away.
        ASSERT_TRUE(QFile::remove(entry) || QDir().rmdir(entry));
        Beallitas settings;
        settings.UtolsoFul = 3;
        writeFile(folder.file(QStringLiteral("Set.dat")), encodeRecord(settings));
        EXPECT_EQ(readRecord<Beallitas>(QStringLiteral("set.dat"), 1).UtolsoFul, 3);
    }
}

// A record file's name that is a link to a file, in the program folder or elsewhere, is that file: read, written and
// rewritten whole there, the link staying a link.
TEST(RecordFile, ALinkToAFileIsThatFile)
{
    QTemporaryDir elsewhere;
    test::TempProgramFolder folder;
    // The second target sits in the program folder, so there the link and the file it points to
    // are neighbours.
    for (const QString& target : {QDir(elsewhere.path()).filePath(QStringLiteral("beallitas.dat")),
                                  folder.file(QStringLiteral("beallitas.dat"))}) {
        SCOPED_TRACE(target.toStdString());
        Beallitas settings;
        settings.UtolsoFul = 3;
        writeFile(target, encodeRecord(settings));
        const QString link = folder.file(QStringLiteral("Set.dat"));
        // Clears the link of the previous round, since QFile::link does not replace an existing
        // entry. In the first round there is nothing to remove, and the result is ignored.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        EXPECT_EQ(readRecord<Beallitas>(QStringLiteral("set.dat"), 1).UtolsoFul, 3);
        settings.UtolsoFul = 4;
        writeRecord(QStringLiteral("SET.DAT"), 1, settings);
        // Reads the target directly, not through the link. The values 3, 4 and 5 tell the initial
        // file, the record write and the whole rewrite apart.
        EXPECT_EQ(decodeRecord<Beallitas>(fileBytes(target).constData()).UtolsoFul, 4);
        settings.UtolsoFul = 5;
        rewriteWhole(QStringLiteral("Set.dat"), settings);
        EXPECT_EQ(decodeRecord<Beallitas>(fileBytes(target).constData()).UtolsoFul, 5);
        // A rename onto the link's own name would have replaced the link with a plain file, so the
        // rewrite has to work on the target.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

TEST(RecordFile, DeletingARecordMovesTheOthersUpAndLeavesNoTemporaryFile)
{
    // In the last case the file has 52 bytes; deleting record 1 keeps the 25 bytes of record 2 and
    // drops the two stray ones. Deleting the sole record leaves an empty file, not a missing one.
    const struct {
        const char* what;
        QByteArray before;
        int deleted;
        QByteArray after;
    } cases[] = {
        {"first of three", textBytes("a") + textBytes("b") + textBytes("c"), 1, textBytes("b") + textBytes("c")},
        {"middle", textBytes("a") + textBytes("b") + textBytes("c"), 2, textBytes("a") + textBytes("c")},
        {"last", textBytes("a") + textBytes("b") + textBytes("c"), 3, textBytes("a") + textBytes("b")},
        {"only one", textBytes("a"), 1, {}},
        {"partial tail dropped", textBytes("a") + textBytes("b") + "zz", 1, textBytes("b")},
    };
    for (const auto& c : cases) {
        test::TempProgramFolder folder;
        writeFile(folder.file(QStringLiteral("Jogcimek.dat")), c.before);
        // Old contents under the temporary name must be discarded: if the delete added to them,
        // the 'S' bytes would end up in the result.
        writeFile(folder.file(QStringLiteral("nevx.dat")), QByteArray(100, 'S'));  // left by an earlier run
        deleteRecord(QStringLiteral("Jogcimek.dat"), QStringLiteral("nevx.dat"), SzovegRekord::Length, c.deleted);
        EXPECT_EQ(fileBytes(folder.file(QStringLiteral("Jogcimek.dat"))), c.after) << c.what;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("Jogcimek.dat")}) << c.what;
    }
}
