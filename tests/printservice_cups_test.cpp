// A slow or silent print service never hides the window or misstates the printers: the program started, the
// default printer chosen and the settings dialog opened while a private cupsd is paused or its answers are held,
// and a print while every answer trickles in slowly.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "common/controls.h"
#include "common/printer/cupsconnection.h"
#include "cupsproxy_support.h"
#include "cupswindow_support.h"
#include "privatecups_support.h"
#include "settings/frmsetup.h"
#include "window_support.h"

using namespace lorvanta;
using namespace lorvanta::test;
using namespace std::chrono_literals;

namespace {

const QString AskingForPrinters = QStringLiteral("Nyomtatók lekérdezése…");
const QString ServiceNotAnswering = QStringLiteral("A nyomtatási szolgáltatás (CUPS) nem válaszol");
const QStringList FalseAbsences = {QStringLiteral("Nincs telepített nyomtató"), QStringLiteral("Nincs alapértelmezett nyomtató"),
                                   QStringLiteral("A kijelölt nyomtató nincs telepítve")};

// How long the program takes to show its main window, and then its settings dialog, from an empty program folder
// whose settings choose the system's default printer; `whileShown` runs with the window shown.
struct StartTimes {
    qint64 windowMs = -1;
    qint64 settingsMs = -1;
    QStringList settingsTold;  // what the settings dialog told
    QString boxAsSettingsShowed;  // what the printer box read as the settings dialog showed
};
StartTimes startProgram(const std::function<void(FrmLorvanta&, ScriptedDialogs&)>& whileShown = {})
{
    TempProgramFolder folder;
    resetKozos();
    Beallitas settings = slipSettings();
    settings.AlapNyomtato = -1;
    writeSettings(settings);
    StartTimes times;
    QElapsedTimer took;
    took.start();
    Printer printer(std::make_shared<PdfPrinterBackend>());
    ScriptedDialogs dialogs;
    FrmLorvanta window(printer, dialogs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return times;
    times.windowMs = took.elapsed();
    if (whileShown)
        whileShown(window, dialogs);
    const qsizetype toldBefore = dialogs.messages().size();
    took.restart();
    whenModalShows([&](QWidget* modal) {
        times.settingsMs = took.elapsed();
        times.boxAsSettingsShowed = window.comboBox(QStringLiteral("Combo2"))->currentText();
        QTest::qWait(200);  // its messages come once it shows
        modal->close();
    });
    window.menuItem(QStringLiteral("mnuSetup"))->trigger();
    for (qsizetype i = toldBefore; i < dialogs.messages().size(); ++i)
        times.settingsTold.append(dialogs.messages().at(i).text);
    return times;
}

// Every text the printer box showed while `until` did not hold, looking every 20 ms for at most `timeoutMs`.
QStringList boxTextsUntil(const QComboBox* box, const std::function<bool()>& until, int timeoutMs)
{
    QStringList seen{box->currentText()};
    QElapsedTimer waited;
    waited.start();
    while (!until() && waited.elapsed() < timeoutMs) {
        QTest::qWait(20);
        if (seen.constLast() != box->currentText())
            seen.append(box->currentText());
    }
    return seen;
}

}  // namespace

// The program started while CUPS does not answer (paused, or every answer held): the window shows at once, its
// printer box says that the printers are being asked for, then that the print service does not answer, never that
// no printer is installed; CUPS is asked once meanwhile. The settings dialog opens at once and tells, once, that its
// font lists are empty. Once CUPS answers again, the box lists the printers without the user doing anything.
TEST(PrintServiceCups, TheProgramStartsAtOnceWhileCupsDoesNotAnswerAndListsThePrintersOnceItDoes)
{
    const Watchdog bound(std::chrono::seconds(120), "starts while CUPS does not answer");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Indulas");
    ASSERT_TRUE(cups.addQueue(queue) && cups.makeDefault(queue));
    CupsProxy proxy(cups.socket());
    ASSERT_TRUE(proxy.ready());
    const TalkingTo throughTheProxy(proxy.socket());
    // The same start with CUPS answering, on this machine as loaded as it is now.
    const StartTimes answering = startProgram([&](FrmLorvanta& window, ScriptedDialogs&) {
        const QComboBox* box = window.comboBox(QStringLiteral("Combo2"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == queue; }, 10000));
    });
    ASSERT_GE(answering.windowMs, 0);
    ASSERT_GE(answering.settingsMs, 0);
    EXPECT_TRUE(answering.settingsTold.isEmpty());
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "cupsd paused" : "every answer held");
        if (paused)
            ASSERT_TRUE(cups.pause());
        else
            proxy.holdEverything();
        const int connectionsBefore = proxy.connections();
        const StartTimes silent = startProgram([&](FrmLorvanta& window, ScriptedDialogs& dialogs) {
            const QComboBox* box = window.comboBox(QStringLiteral("Combo2"));
            EXPECT_EQ(box->currentText(), AskingForPrinters);
            const QStringList seen = boxTextsUntil(box, [&] { return box->currentText() == ServiceNotAnswering; },
                                                   int(cups::AnswerLimit.count()) + 2000);
            EXPECT_EQ(box->currentText(), ServiceNotAnswering) << seen.join(u'|').toStdString();
            for (const QString& absence : FalseAbsences)
                EXPECT_FALSE(seen.contains(absence)) << seen.join(u'|').toStdString();
            EXPECT_EQ(proxy.connections() - connectionsBefore, 1);
            EXPECT_TRUE(dialogs.messages().isEmpty());
        });
        EXPECT_LT(silent.windowMs, answering.windowMs + 1000);
        EXPECT_GE(silent.settingsMs, 0);
        EXPECT_LT(silent.settingsMs, answering.settingsMs + 1000);
        // The settings dialog tells, once, that its font lists are empty.
        EXPECT_EQ(silent.settingsTold, QStringList{printfailure::fontsUnknownNotice(QStringLiteral("a betűtípusok listája"))});
        if (paused)
            cups.resume();
        else
            proxy.passEverything();
    }

    // Once CUPS answers again, a window started while it did not lists the printer and shows the default.
    ASSERT_TRUE(cups.pause());
    startProgram([&](FrmLorvanta& window, ScriptedDialogs& dialogs) {
        const QComboBox* box = window.comboBox(QStringLiteral("Combo2"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == ServiceNotAnswering; }, 10000));
        cups.resume();
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->count() == 1 && box->currentText() == queue; }, 40000))
            << box->currentText().toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty());
    });
}

// With CUPS paused after it had answered, choosing "Windows alapértelmezett nyomtató használata" takes effect at once,
// shows the default CUPS named last, and then says, once, that the print service does not answer; the box never says
// that there is no default.
TEST(PrintServiceCups, TheDefaultPrinterChosenWhileCupsIsPausedIsToldOnceAndNeverSaidMissing)
{
    const Watchdog bound(std::chrono::seconds(60), "the default printer chosen while CUPS is paused");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Alapertelmezett");
    ASSERT_TRUE(cups.addQueue(queueName("Masik")) && cups.addQueue(queue) && cups.makeDefault(queue));
    CupsWindowWith<ScriptedDialogs> w(queue);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    QTest::qWait(500);  // the start-up's ask answered
    const QComboBox* box = w.window->comboBox(QStringLiteral("Combo2"));
    ASSERT_EQ(box->currentText(), queue);
    ASSERT_TRUE(cups.pause());
    QElapsedTimer took;
    took.start();
    w.window->setSelected(QStringLiteral("opPrinter(1)"), true);
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(box->currentText(), queue);
    const QStringList seen = boxTextsUntil(box, [&] { return !w.dialogs.messages().isEmpty(); },
                                           int(cups::AnswerLimit.count()) + 2000);
    ASSERT_EQ(w.messageTexts(), QStringList{printfailure::printersUnknownNotice(cups::AnswerLimit)})
        << seen.join(u'|').toStdString();
    EXPECT_EQ(w.dialogs.messages().constFirst().icon, MsgIcon::Exclamation);
    EXPECT_EQ(box->currentText(), ServiceNotAnswering);
    QTest::qWait(1000);
    EXPECT_EQ(w.dialogs.messages().size(), 1);
    for (const QString& absence : FalseAbsences)
        EXPECT_FALSE(seen.contains(absence)) << seen.join(u'|').toStdString();
    cups.resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == queue; }, 40000)) << box->currentText().toStdString();
}

// Every answer of CUPS trickles in at 3,000 bytes a second, never silent for the limit: the printer's driver (23 KB)
// takes longer than the limit to arrive, and the print goes through.
TEST(PrintServiceCups, AnswersThatTrickleInSlowlyAreTakenAndThePrintGoesThrough)
{
    const Watchdog bound(std::chrono::seconds(120), "a print on answers that trickle in");
    const QString ppd = QString::fromLatin1(HpLaserPdfPpd);
    REQUIRE_HERE(QFile::exists(ppd) ? "" : "no PPD (cups-filters)");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Csordogalo");
    ASSERT_TRUE(cups.addDriverQueue(queue, ppd, QDir::temp().filePath(queue + QStringLiteral(".pdf")),
                                    {QStringLiteral("-o"), QStringLiteral("job-hold-until-default=indefinite")}));
    constexpr int BytesASecond = 3000;
    ASSERT_GT(QFileInfo(ppd).size(), cups::AnswerLimit.count() * BytesASecond / 1000 * 3 / 2);
    CupsProxy proxy(cups.socket());
    ASSERT_TRUE(proxy.ready());
    const TalkingTo throughTheProxy(proxy.socket());
    CupsWindowWith<ScriptedDialogs> w(queue);
    proxy.trickleAnswers(BytesASecond);
    w.dialogs.queuePrinterOk(queue);
    QElapsedTimer took;
    took.start();
    w.printSingleSlip();
    EXPECT_GT(took.elapsed(), cups::AnswerLimit.count());
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(cups.jobs(queue).size(), 1);
}

// Started with no printer installed and "Kijelölt nyomtató használata" on, the box lists nothing and says the chosen
// printer is not installed. A printer added meanwhile is listed at CUPS's next answer (the user switching the
// choice), shown as the chosen one, and the print goes to it.
TEST(PrintServiceCups, APrinterInstalledWhileTheProgramRunsIsListedAtTheNextAnswerAndPrintedTo)
{
    const Watchdog bound(std::chrono::seconds(60), "a printer installed while the program runs");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    CupsWindowWith<ScriptedDialogs> w(0, true);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    const QComboBox* box = w.window->comboBox(QStringLiteral("Combo2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->currentText() == QStringLiteral("A kijelölt nyomtató nincs telepítve"); }, 10000))
        << box->currentText().toStdString();
    EXPECT_EQ(box->count(), 0);
    const QString queue = queueName("Uj");
    ASSERT_TRUE(cups.addQueue(queue));
    // The user's clicks: the system's default printer, then the chosen one again.
    QTest::mouseClick(w.window->option(QStringLiteral("opPrinter(1)")), Qt::LeftButton);
    QTest::mouseClick(w.window->option(QStringLiteral("opPrinter(0)")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->count() == 1 && box->currentText() == queue; }, 10000))
        << box->count() << " " << box->currentText().toStdString();
    EXPECT_TRUE(box->isEnabled());
    w.dialogs.queuePrinterOk(queue);
    w.window->tabs()->setCurrentIndex(SlipTab);
    QTest::mouseClick(w.window->button(QStringLiteral("cmdPrint")), Qt::LeftButton);
    EXPECT_TRUE(w.dialogs.messages().isEmpty()) << w.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(cups.jobs(queue).size(), 1);
}

// The settings dialog opened 2 s into a start while CUPS is paused, the printers still being asked for within the
// limit: it says that they are being asked for, not that CUPS did not answer.
TEST(PrintServiceCups, TheSettingsDialogOpenedWhileThePrintersAreBeingAskedForSaysSo)
{
    const Watchdog bound(std::chrono::seconds(60), "the settings dialog while the printers are asked for");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString queue = queueName("Kerdezett");
    ASSERT_TRUE(cups.addQueue(queue) && cups.makeDefault(queue));
    ASSERT_TRUE(cups.pause());
    const StartTimes started = startProgram([&](FrmLorvanta& window, ScriptedDialogs&) {
        QTest::qWait(2000);
        EXPECT_EQ(window.comboBox(QStringLiteral("Combo2"))->currentText(), AskingForPrinters);
    });
    cups.resume();
    const QString fonts = QStringLiteral("a betűtípusok listája");
    // As the box read then: on a machine so loaded that opening the dialog took past the limit, the service did not
    // answer by then.
    EXPECT_EQ(started.settingsTold, QStringList{started.boxAsSettingsShowed == AskingForPrinters
                                                    ? printfailure::fontsBeingAskedNotice(fonts)
                                                    : printfailure::fontsUnknownNotice(fonts)})
        << started.boxAsSettingsShowed.toStdString();
}

// Printers MB and MD installed, MD chosen. While the program runs, MA is added (its name sorts first), MD removed, ME
// added (MD renamed) and MD added again; the user's switch between the default and the chosen printer asks CUPS
// again. At each answer the box lists what CUPS names, in its order, and the chosen printer is MD wherever it
// stands: shown by its name where it is listed, "A kijelölt nyomtató nincs telepítve" while it is gone; every print
// goes to MD, or is refused naming it. Closed after MA was added and started again, the program still has MD
// chosen (its stored position moved with it) and prints to it; while MD is gone its last position stays stored.
TEST(PrintServiceCups, ThePrinterListFollowsCupsAndTheChosenPrinterItsName)
{
    const Watchdog bound(std::chrono::seconds(120), "printers added and removed while the program runs");
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    const QString ma = queueName("MA");
    const QString mb = queueName("MB");
    const QString md = queueName("MD");
    const QString me = queueName("ME");
    ASSERT_TRUE(cups.addQueue(mb) && cups.addQueue(md));
    CupsWindowWith<ScriptedDialogs> w(md);
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    const QComboBox* box = w.window->comboBox(QStringLiteral("Combo2"));
    const QString notInstalled = QStringLiteral("A kijelölt nyomtató nincs telepítve");
    // The box as CUPS's answer after the user's switch shows it.
    const auto askedAgainShows = [&](const QStringList& listed, const QString& shown) {
        QTest::mouseClick(w.window->option(QStringLiteral("opPrinter(1)")), Qt::LeftButton);
        QTest::mouseClick(w.window->option(QStringLiteral("opPrinter(0)")), Qt::LeftButton);
        const bool shows = QTest::qWaitFor([&] { return controls::listTexts(box) == listed && box->currentText() == shown; }, 10000);
        EXPECT_TRUE(shows) << controls::listTexts(box).join(u',').toStdString() << " showing " << box->currentText().toStdString();
        return shows;
    };
    // A single slip: on MD, or refused naming it; nothing anywhere else.
    const auto printsOnMd = [&](bool installed) {
        const qsizetype toldBefore = w.dialogs.messages().size();
        const qsizetype onMdBefore = installed ? cups.jobs(md).size() : 0;
        const int everywhereBefore = cups.jobCount();
        if (installed)
            w.dialogs.queuePrinterOk(md);
        w.printSingleSlip();
        const QStringList told = w.messageTexts().mid(toldBefore);
        if (installed) {
            EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
            EXPECT_EQ(cups.jobs(md).size(), onMdBefore + 1);
        } else {
            ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
            EXPECT_TRUE(told.constFirst().contains(printfailure::notInstalled(md).description())) << told.constFirst().toStdString();
        }
        EXPECT_EQ(cups.jobCount(), everywhereBefore + (installed ? 1 : 0));
    };
    const auto storedPosition = [] { return int(readSettings<Beallitas>().NyomtatoIndex); };

    ASSERT_TRUE(QTest::qWaitFor([&] { return controls::listTexts(box) == QStringList{mb, md} && box->currentText() == md; }, 10000));
    printsOnMd(true);

    ASSERT_TRUE(cups.addQueue(ma));
    ASSERT_TRUE(askedAgainShows({ma, mb, md}, md));
    EXPECT_EQ(storedPosition(), 2);
    printsOnMd(true);

    // Closed and started again on the same program folder.
    w.window.reset();
    w.printer.reset();
    w.backend = std::make_shared<PdfPrinterBackend>();
    w.open();
    w.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
    w.window->setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
    w.window->setText(QStringLiteral("txOsszeg"), QStringLiteral("2345"));
    box = w.window->comboBox(QStringLiteral("Combo2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controls::listTexts(box) == QStringList{ma, mb, md} && box->currentText() == md; }, 10000))
        << controls::listTexts(box).join(u',').toStdString() << " showing " << box->currentText().toStdString();
    printsOnMd(true);

    ASSERT_TRUE(cups.removeQueue(md));
    ASSERT_TRUE(askedAgainShows({ma, mb}, notInstalled));
    printsOnMd(false);
    EXPECT_EQ(storedPosition(), 2);

    ASSERT_TRUE(cups.addQueue(me));
    ASSERT_TRUE(askedAgainShows({ma, mb, me}, notInstalled));
    printsOnMd(false);
    EXPECT_EQ(storedPosition(), 2);

    ASSERT_TRUE(cups.addQueue(md));
    ASSERT_TRUE(askedAgainShows({ma, mb, md, me}, md));
    printsOnMd(true);
    EXPECT_EQ(storedPosition(), 2);
}
