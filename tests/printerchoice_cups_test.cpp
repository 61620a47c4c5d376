// The printer a print goes to is the one the window names: the default as `lp` finds it, and a choice that Set.dat
// cannot keep told, with the window back on the printer the prints use. On a private cupsd.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/controls.h"
#include "common/programfolder.h"
#include "cupswindow_support.h"
#include "privatecups_support.h"

#include <unistd.h>

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

const QString NoDefault = QStringLiteral("Nincs alapértelmezett nyomtató");

// The system-wide lpoptions: `line` as the whole file, or none for "".
void writeSystemOptions(const QString& path, const QByteArray& line)
{
    QFile::remove(path);
    if (!line.isEmpty())
        writeFile(path, line + '\n');
}

// The queue among `queues` whose job count grew by one while `print` ran ("" where none did, or several).
QString queueThatGotAJob(const PrivateCups& cups, const QStringList& queues, const std::function<void()>& print)
{
    QList<qsizetype> before;
    for (const QString& queue : queues)
        before.append(cups.jobs(queue).size());
    print();
    QStringList grown;
    for (qsizetype i = 0; i < queues.size(); ++i) {
        if (cups.jobs(queues.at(i)).size() == before.at(i) + 1)
            grown.append(queues.at(i));
    }
    return grown.size() == 1 ? grown.constFirst() : grown.join(u'+');
}

}  // namespace

// The server's default is HPL. Whatever the user's and the system-wide lpoptions hold (a Dest line for a queue, a
// Default line) and whatever the environment names, the box names the printer `lp` without -d prints on, and a slip on
// "Windows alapértelmezett nyomtató használata" goes there.
TEST(PrinterChoiceCups, TheDefaultPrinterIsTheOneLpPrintsOn)
{
    const Watchdog bound(std::chrono::seconds(240), "the default printer as lp finds it");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString hpl = queueName("HPL");
    const QString other = queueName("Masik");
    ASSERT_TRUE(cups.addQueue(hpl) && cups.addQueue(other) && cups.makeDefault(hpl));
    QTemporaryDir serverRoot;
    ASSERT_TRUE(serverRoot.isValid());
    const EnvironmentSetting systemWide("CUPS_SERVERROOT", QFile::encodeName(serverRoot.path()));
    const QString systemFile = serverRoot.filePath(QStringLiteral("lpoptions"));
    const QByteArray h = hpl.toUtf8();
    const QByteArray o = other.toUtf8();
    QTemporaryDir scratch;
    const QString document = scratch.filePath(QStringLiteral("lap.txt"));
    writeFile(document, "Egy lap\n");

    const struct {
        const char* what;
        QByteArray user;  // the user's lpoptions
        QByteArray system;  // the system-wide lpoptions
        QByteArray printerVariable;  // PRINTER
        QByteArray lpdest;  // LPDEST
        QString expected;
    } cases[] = {
        {"a Dest line in the user's file", "Dest " + h + " media=A4", "", "", "", hpl},
        {"a Dest line in the system-wide file", "", "Dest " + h + " media=A4", "", "", hpl},
        {"a Dest line for the other queue in both", "Dest " + o + " media=A4", "Dest " + o + " media=A4", "", "", hpl},
        {"the user's Default", "Default " + o, "Default " + h, "", "", other},
        {"the system-wide Default", "Dest " + h + " media=A4", "Default " + o, "", "", other},
        {"PRINTER over the user's Default", "Default " + h, "", o, "", other},
        {"PRINTER=lp names none", "", "", "lp", "", hpl},
        {"LPDEST over PRINTER", "", "", h, o, other},
        // CUPS's names ignore case: the box names the printer as CUPS lists it.
        {"LPDEST in small letters", "", "", "", o.toLower(), other},
        {"the user's Default in small letters", "Default " + o.toLower(), "", "", "", other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSystemOptions(systemFile, c.system);
        const UserOptions user(c.user);
        ASSERT_TRUE(user.ready());
        const EnvironmentSetting printer("PRINTER", c.printerVariable);
        const EnvironmentSetting lpdest("LPDEST", c.lpdest);
        const QString lpPrintedOn =
            queueThatGotAJob(cups, {hpl, other}, [&] { EXPECT_TRUE(cups.lp({document})); });
        EXPECT_EQ(lpPrintedOn, c.expected);

        CupsWindowWith<ScriptedDialogs> w{QString()};
        w.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        const QComboBox* box = w.window->comboBox(QStringLiteral("Combo2"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == c.expected; }, 10000))
            << box->currentText().toStdString() << " of " << controls::listTexts(box).join(u',').toStdString();
        EXPECT_TRUE(controls::listTexts(box).contains(c.expected)) << controls::listTexts(box).join(u',').toStdString();
        EXPECT_TRUE(w.window->option(QStringLiteral("opPrinter(1)"))->isChecked());
        EXPECT_EQ(queueThatGotAJob(cups, {hpl, other}, [&] { w.printSingleSlip(); }), lpPrintedOn);
        EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
    }
}

// HOME unset: `lp` reads the user's lpoptions in the home the password database gives the user, and so does the
// program. HOME set but empty: `lp` reads them in "/.cups", not in that home, and so does the program. Both run where the
// password database gives the user a home of the test's own (a mount namespace with an /etc/passwd of its own), whose
// lpoptions name as the default the queue that is not the server's.
TEST(PrinterChoiceCups, WithoutHomeTheUsersLpoptionsAreReadInTheHomeOfThePasswordDatabase)
{
    const Watchdog bound(std::chrono::seconds(120), "the default printer without HOME");
    REQUIRE_HERE(::getuid() == 0 && QFile::exists(QStringLiteral("/usr/bin/unshare"))
                     ? ""
                     : "a password database of the test's own needs root and unshare");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString hpl = queueName("HPL");
    const QString other = queueName("Masik");
    ASSERT_TRUE(cups.addQueue(hpl) && cups.addQueue(other) && cups.makeDefault(hpl));
    QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("otthon"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.cups")));
    writeFile(home + QStringLiteral("/.cups/lpoptions"), "Default " + other.toUtf8() + '\n');
    // The password database as it is, but this user's home.
    QByteArrayList users = fileBytes(QStringLiteral("/etc/passwd")).split('\n');
    for (QByteArray& user : users) {
        QByteArrayList fields = user.split(':');
        if (fields.size() == 7 && fields.at(2).toUInt() == ::getuid()) {
            fields[5] = QFile::encodeName(home);
            user = fields.join(':');
        }
    }
    const QString passwd = scratch.filePath(QStringLiteral("passwd"));
    writeFile(passwd, users.join('\n'));
    const QString document = scratch.filePath(QStringLiteral("lap.txt"));
    writeFile(document, "Egy lap\n");
    const EnvironmentSetting noServerRoot("CUPS_SERVERROOT", QFile::encodeName(scratch.path()));

    const struct {
        const char* what;
        bool homeSetEmpty;
        QString expected;  // where "/.cups/lpoptions" names no default
    } cases[] = {
        {"HOME unset", false, other},
        {"HOME set but empty", true, hpl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString named;
        const QString lpPrintedOn = queueThatGotAJob(cups, {hpl, other}, [&] {
            QProcess both;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("HOME"));
            if (c.homeSetEmpty)
                environment.insert(QStringLiteral("HOME"), QString());
            environment.remove(QStringLiteral("PRINTER"));
            environment.remove(QStringLiteral("LPDEST"));
            environment.insert(QStringLiteral("CUPS_SERVER"), cups.socket());
            both.setProcessEnvironment(environment);
            both.start(QStringLiteral("/usr/bin/unshare"),
                       {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                        QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                        QStringLiteral("mount --bind \"$1\" /etc/passwd && lp \"$2\" >/dev/null && \"$3\""),
                        QStringLiteral("sh"), passwd, document, QStringLiteral(LORVANTA_DEFAULT_DESTINATION_TOOL)});
            ASSERT_TRUE(both.waitForFinished(30000));
            EXPECT_EQ(both.exitCode(), 0) << both.readAllStandardError().toStdString();
            named = QString::fromLocal8Bit(both.readAllStandardOutput()).trimmed();
        });
        EXPECT_EQ(named, lpPrintedOn);
        if (!QFile::exists(QStringLiteral("/.cups/lpoptions"))) {
            EXPECT_EQ(lpPrintedOn, c.expected);
        }
    }
}

// Set.dat cannot be written (read-only, as in a program folder of another user's). The user's choices in the box and
// of the option buttons are told and not taken: the window goes back to what Set.dat keeps. The chosen printer moving
// in the list as a printer sorting first is added is told once, however often the list is asked; the prints go where
// the window says, in this run and in the next, which starts from what Set.dat keeps. Set.dat stays as it was.
TEST(PrinterChoiceCups, AChoiceSetDatCannotKeepIsToldAndNoPrintGoesElsewhere)
{
    const Watchdog bound(std::chrono::seconds(180), "a printer choice Set.dat cannot keep");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString ma = queueName("MA");
    const QString mb = queueName("MB");
    const QString md = queueName("MD");
    ASSERT_TRUE(cups.addQueue(mb) && cups.addQueue(md) && cups.makeDefault(md));
    CupsWindowWith<ScriptedDialogs> w(mb);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    QComboBox* box = w.window->comboBox(QStringLiteral("Combo2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controls::listTexts(box) == QStringList{mb, md} && box->currentText() == mb; }, 10000));
    const QString setDat = programFile(QStringLiteral("Set.dat"));
    const QByteArray stored = fileBytes(setDat);
    ASSERT_TRUE(QFile::setPermissions(setDat, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString kept = QStringLiteral("A nyomtató választását a program nem tudta menteni a beállítások közé "
                                        "(Hozzáférés megtagadva (%1)), ezért a korábbi választás marad érvényben: az "
                                        "ablak azt mutatja, és a program arra nyomtat.")
                             .arg(setDat);
    const auto toldSince = [&](qsizetype before) { return w.messageTexts().mid(before); };
    const QStringList everyQueue = {ma, mb, md};
    const auto printsOn = [&](const QString& queue) {
        const qsizetype before = w.dialogs.messages().size();
        EXPECT_EQ(queueThatGotAJob(cups, everyQueue, [&] { w.printSingleSlip(); }), queue);
        EXPECT_EQ(toldSince(before), QStringList()) << toldSince(before).join(u'|').toStdString();
    };

    // MD picked in the box.
    qsizetype before = w.dialogs.messages().size();
    box->setCurrentIndex(1);
    EXPECT_EQ(toldSince(before), QStringList{kept});
    EXPECT_EQ(box->currentText(), mb);
    EXPECT_EQ(box->currentIndex(), 0);
    printsOn(mb);

    // The system's default printer (MD) chosen.
    before = w.dialogs.messages().size();
    QTest::mouseClick(w.window->option(QStringLiteral("opPrinter(1)")), Qt::LeftButton);
    EXPECT_EQ(toldSince(before), QStringList{kept});
    EXPECT_TRUE(w.window->option(QStringLiteral("opPrinter(0)"))->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->currentText(), mb);
    printsOn(mb);

    // MA sorts first: MB moves to the second place, which Set.dat cannot keep.
    ASSERT_TRUE(cups.addQueue(ma));
    before = w.dialogs.messages().size();
    for (int ask = 0; ask < 3; ++ask) {
        w.printer->refreshPrinters();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controls::listTexts(box) == everyQueue; }, 10000));
        QTest::qWait(200);
    }
    EXPECT_EQ(box->currentText(), mb);
    EXPECT_EQ(toldSince(before),
              QStringList{QStringLiteral("A(z) „%1” nyomtató új helyét a nyomtatók listájában a program nem tudta menteni "
                                         "(Hozzáférés megtagadva (%2)): most is erre a nyomtatóra nyomtat, a következő "
                                         "indításkor azonban a lista 1. helyén álló nyomtatót választja.")
                              .arg(mb, setDat)});
    printsOn(mb);
    printsOn(mb);
    EXPECT_EQ(fileBytes(setDat), stored);

    // Started again: the first place, as Set.dat keeps it, is MA's now.
    w.window.reset();
    w.printer.reset();
    w.backend = std::make_shared<PdfPrinterBackend>();
    w.open();
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
    w.window->setText(QStringLiteral("txOsszeg"), QStringLiteral("2345"));
    box = w.window->comboBox(QStringLiteral("Combo2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controls::listTexts(box) == everyQueue && box->currentText() == ma; }, 10000))
        << box->currentText().toStdString();
    printsOn(ma);
    EXPECT_EQ(fileBytes(setDat), stored);
}
