// CSV import and export, deleting the database, the automatic import and the amounts dialog.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

#include "common/dialogs.h"
#include "common/duringprint.h"
#include "common/failuremessage.h"
#include "common/failurestyle.h"
#include "common/filereplacement.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/shell.h"
#include "common/utf8.h"
#include "database/csvexport.h"
#include "database/csvimport.h"
#include "database/frmautbeolvas.h"
#include "database/frmosszegek.h"
#include "database/payerdatabase.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

const QString CsvFilter = QStringLiteral("*.csv");
const QString HelpPage = QStringLiteral("Csekk_adat_Import.htm");
const QString ImportTitle = u("Adatbázis importálása");
const QString DeleteTitle = u("Adatbázis törlése");
const QString ErrorTitle = QStringLiteral("Hiba");
const QString HelpTitle = u("Segítség az importáláshoz");

QString importFinishedMessage()
{
    return u("Az adatbázis importálása befejeződött.\r\n\r\n"
             "Ha a listamezőben az adatbázis nem megfelelő,\r\n"
             "törölje az adatbázist és ellenőrízze a ''csv'' fájlt,\r\n"
             "majd indítsa el újra az importálást.");
}

QString deleteQuestion()
{
    return u("Biztos benne hogy TÖRLI \r\na teljes adatbázist?\r\n\r\nMehet a TÖRLÉS?");
}

QString rowsWithoutAmountMessage(int count)
{
    return u("A beolvasott adatokból %1 rekord nem tartalmaz összeget, így nem nyomtatható automatikusan csekk!"
             "\r\nEllenőrízd a ''csv'' fájl helyességét.")
        .arg(count);
}

QString printingOffMessage()
{
    return u("Az automatikus nyomtatás beállítás \r\nablakában az automatikus nyomtatás \r\nnincs kipipálva!");
}

// A watched file is known by its path, size and time, so a new file of the same name counts as new.
QString importKey(const QFileInfo& file)
{
    return QStringLiteral("%1|%2|%3")
        .arg(file.absoluteFilePath())
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

// A watched file is set aside under its name and this suffix while it is imported; the watcher
// ignores such names. A number keeps an earlier file set aside from being replaced.
const QString SetAsideSuffix = QStringLiteral(".beolvasas");

QString setAsideName(const QString& csv)
{
    QString name = csv + SetAsideSuffix;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = QStringLiteral("%1.%2%3").arg(csv).arg(n).arg(SetAsideSuffix);
    return name;
}

// A file set aside whose import did not happen goes back under its own name; while it stays as it
// is, it is not taken again.
bool putBack(const QString& setAside, const QString& csv, QStringList& skipped)
{
    if (!QFile::rename(setAside, csv))
        return false;
    skipped.append(importKey(QFileInfo(csv)));
    return true;
}

QString whereTheFileStays(bool putBack, const QString& csv, const QString& setAside)
{
    return putBack ? u("A fájl a figyelt mappában marad; amíg nem változik, a program nem olvassa be újra:\r\n") + csv
                   : u("A fájl ezen a néven a figyelt mappában marad, a program nem olvassa be újra:\r\n") + setAside;
}

void tellRefusedWatchedFile(Dialogs& dialogs, const AppError& refusal, const QString& afterwards = {})
{
    QString text = u("A figyelt mappában lévő fájlt a program nem olvassa be.\r\n\r\n") + refusal.description();
    if (!afterwards.isEmpty())
        text += QStringLiteral("\r\n\r\n") + afterwards;
    dialogs.message(text, MsgButtons::Ok, MsgIcon::Exclamation, ImportTitle);
}

void reachedWatchedImportStep(WatchedImportStep step)
{
    if (watchedImportStepReached)
        watchedImportStepReached(step);
}

// The hourglass while the import runs.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

}  // namespace

void FrmLorvanta::connectDataExchangeReactions()
{
    const auto onMenu = [this](const char* name, void (FrmLorvanta::*handler)()) {
        connect(menuItem(QString::fromLatin1(name)), &QAction::triggered, this,
                guarded(&printer(), [this, handler] { (this->*handler)(); }));
    };
    onMenu("mnuAdatCsvbol", &FrmLorvanta::mnuAdatCsvbol_Click);
    onMenu("mnuAdatbazisTorles", &FrmLorvanta::mnuAdatbazisTorles_Click);
    onMenu("mnuMentCSVbe", &FrmLorvanta::mnuMentCSVbe_Click);
    onMenu("mnuImportHelp", &FrmLorvanta::mnuImportHelp_Click);
    onMenu("mnuAutoBeolvasas", &FrmLorvanta::mnuAutoBeolvasas_Click);
    // The import changes the payers and may print: it waits while a print is handed over.
    connect(timer(), &QTimer::timeout, this,
            duringprint::waits(this, guarded(&printer(), [this] { Timer1_Timer(); })));
    connect(button(QStringLiteral("cmdOsszegek")), &QPushButton::clicked, this,
            guarded(&printer(), [this] { cmdOsszegek_Click(); }));
}

// --- Menu import, export, deletion and help --------------------------------------------------------

// Appends the chosen file's lines to the database, or replaces the database with them when Set.dat
// says so. The database changes only when the whole file was read and written.
void FrmLorvanta::mnuAdatCsvbol_Click()
{
    const std::optional<QString> chosen = dialogs().showOpen(u("Megnyitás"), CsvFilter);
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    WaitCursor wait;
    continueOnFailure([&] { kozos().Beall = readSettings<Beallitas>(); });
    const bool replace = kozos().Beall.AutFelulir == FlagYes;
    std::optional<AppError> failure;
    CsvImportResult result;
    try {
        result = importCsvFile(*chosen, CsvForm::Menu, replace);
    } catch (...) {
        failure = currentFailure();
    }
    refillAfterImport(replace && !failure);
    wait.restore();
    if (failure) {
        showImportFailure(*failure, {});
        return;
    }
    tellUnreadableAmounts(result.unreadableAmountLines);
    dialogs().message(importFinishedMessage(), MsgButtons::Ok, MsgIcon::Information, ImportTitle);
}

void FrmLorvanta::mnuMentCSVbe_Click()
{
    const std::optional<QString> chosen = dialogs().showSave(u("Mentés másként"), CsvFilter);
    if (!chosen || chosen->trimmed().isEmpty() || chosen->trimmed() == CsvFilter)
        return;
    try {
        exportCsvFile(QFileInfo(*chosen).absoluteFilePath());
    } catch (...) {
        showFailure(dialogs(), u("Az adatbázis mentése nem sikerült, a fájl nem változott."), currentFailure());
    }
}

void FrmLorvanta::mnuAdatbazisTorles_Click()
{
    if (dialogs().message(deleteQuestion(), MsgButtons::YesNo, MsgIcon::Question, DeleteTitle, false,
                          MsgDefault::Second)  // Enter alone deletes nothing
        == MsgAnswer::No)
        return;
    std::optional<AppError> failure;
    try {
        emptyPayerDatabase();
    } catch (...) {
        failure = currentFailure();
    }
    continueOnFailure([&] { clearPayerSelection(); });
    continueOnFailure([&] { Beolvas(); });
    if (failure)
        dialogs().message(u("Az adatbázist nem sikerült törölni:\r\n") + failure->description(), MsgButtons::Ok,
                          MsgIcon::Critical, DeleteTitle);
}

// A page that cannot be shown is told, never left at nothing visible.
void FrmLorvanta::mnuImportHelp_Click()
{
    const QString page = QDir(programFolder()).filePath(HelpPage);
    if (!QFileInfo::exists(page)) {
        dialogs().message(u("Az importálás súgóoldala nem található:\r\n") + QDir::toNativeSeparators(page),
                          MsgButtons::Ok, MsgIcon::Exclamation, HelpTitle);
        return;
    }
    bool opened = false;
    continueOnFailure([&] { opened = shell().openDocument(page); });
    if (!opened)
        dialogs().message(u("Az importálás súgóoldala nem nyitható meg: a gépen nincs olyan program, amely "
                            "weboldalt tud megjeleníteni.\r\nA súgóoldal helye:\r\n")
                              + QDir::toNativeSeparators(page),
                          MsgButtons::Ok, MsgIcon::Exclamation, HelpTitle);
}

// --- Automatic import --------------------------------------------------------------------------------

void FrmLorvanta::mnuAutoBeolvasas_Click()
{
    FrmAutBeolvas dialog(*timer(), dialogs(), this);
    dialog.exec();
}

// Every 5 seconds: imports the first settled CSV file of the watched folder, deletes it, refills the
// list and prints the slips or says why not. The timer is off for the whole tick, and stays off when
// the import is switched off or no folder is set (the dialog switches it on again).
// The file is set aside under a name the watcher ignores before the database changes, so a kill at
// any moment never imports it twice; the first tick of a run tells of files a kill left set aside.
void FrmLorvanta::Timer1_Timer()
{
    QTimer* ticker = timer();
    ticker->stop();
    kozos().Beall = readSettings<Beallitas>();
    const QString folder = kozos().Beall.AutMappa.trimmed();
    if (!m_setAsideFilesTold && !folder.isEmpty()) {
        m_setAsideFilesTold = true;
        continueOnFailure([&] { tellSetAsideFiles(folder); });
    }
    if (folder.isEmpty() || kozos().Beall.AutBeolvas == 0)
        return;
    if (interruptedReplacementPending()) {  // the files wait for the next start, which finishes the rewrite
        ticker->start();
        return;
    }
    const Tick autoPrint = kozos().Beall.AutoPrint;
    const bool replace = kozos().Beall.AutFelulir == FlagYes;

    QString csv;
    continueOnFailure([&] { csv = watchedFileToImport(folder); });
    if (csv.isEmpty()) {
        ticker->start();
        return;
    }
    const QString key = importKey(QFileInfo(csv));
    const QString setAside = setAsideName(csv);
    if (!QFile::rename(csv, setAside)) {
        m_skippedImports.append(key);
        showImportFailure(AppError(ErrorNumber::PathFileAccess, u("A fájlt nem sikerült átnevezni: ") + csv),
                          u("A program csak olyan fájlt olvas be, amelyet a beolvasás idejére félre tud tenni, "
                            "így egy fájl sosem kerül kétszer az adatbázisba. Amíg a fájl nem változik, a "
                            "program nem próbálja újra."));
        ticker->start();
        return;
    }
    reachedWatchedImportStep(WatchedImportStep::SetAside);
    CsvContent content;
    if (!readSetAsideFile(csv, setAside, content)) {
        ticker->start();
        return;
    }
    CsvImportResult result;
    try {
        result = importPayers(content, replace);
    } catch (...) {
        const AppError failure = currentFailure();
        // A rewrite that the next start finishes has imported the file: it stays set aside.
        const bool back = !interruptedReplacementPending() && putBack(setAside, csv, m_skippedImports);
        showImportFailure(failure, whereTheFileStays(back, csv, setAside));
        ticker->start();
        return;
    }
    reachedWatchedImportStep(WatchedImportStep::Imported);
    if (!QFile::remove(setAside)) {
        dialogs().message(u("A beolvasott fájlt nem sikerült törölni:\r\n%1\r\n\r\n"
                            "A program nem olvassa be újra; kérjük, törölje kézzel.")
                              .arg(setAside),
                          MsgButtons::Ok, MsgIcon::Exclamation, ErrorTitle);
    }
    refillAfterImport(replace);
    tellUnreadableAmounts(result.unreadableAmountLines);

    switch (afterAutoImport(autoPrint, result.withoutAmount)) {
    case AfterAutoImport::PrintSlips:
        continueOnFailure([&] { PrintCsAlloCsekkAfterImport(); });
        break;
    case AfterAutoImport::ReportRowsWithoutAmount:
        dialogs().message(rowsWithoutAmountMessage(result.withoutAmount), MsgButtons::Ok, MsgIcon::Information,
                          QStringLiteral("HIBA"));
        break;
    case AfterAutoImport::ReportPrintingOff:
        dialogs().message(printingOffMessage(), MsgButtons::Ok, MsgIcon::Information, u("Figyelem!"));
        break;
    }
    ticker->start();
}

// The set-aside name is made to last before the payers do: after a power cut the file never comes back
// under its own name. What is opened is checked and named as it was found.
bool FrmLorvanta::readSetAsideFile(const QString& csv, const QString& setAside, CsvContent& content)
{
    const QString watchedFolder = QFileInfo(setAside).absolutePath();
    if (!syncFolder(watchedFolder)) {
        const bool back = putBack(setAside, csv, m_skippedImports);
        showImportFailure(
            AppError(ErrorNumber::DeviceIo, u("A figyelt mappa változását nem sikerült lemezre írni: ") + watchedFolder),
            whereTheFileStays(back, csv, setAside));
        return false;
    }
    try {
        content = readCsvFile(setAside, CsvForm::Watched, csv);
        return true;
    } catch (...) {
        const AppError refusal = currentFailure();
        const bool back = putBack(setAside, csv, m_skippedImports);
        tellRefusedWatchedFile(dialogs(), refusal, back ? QString() : whereTheFileStays(back, csv, setAside));
        return false;
    }
}

// Every name "*.csv" matches is taken, a hidden one (".adatok.csv") too. A file still being written
// changes its size between two ticks; it is taken only once its size stayed the same for a whole tick.
// A link, what is no regular file, or a file too large for a payer list is refused with a message,
// once while it stays as it is.
QString FrmLorvanta::watchedFileToImport(const QString& folder)
{
    const QDir dir(folder);
    const QFileInfoList files =
        dir.exists() ? dir.entryInfoList({CsvFilter},
                                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                         QDir::Name)
                     : QFileInfoList();
    for (const QFileInfo& file : files) {
        const QString key = importKey(file);
        if (m_skippedImports.contains(key))
            continue;
        if (const std::optional<AppError> refusal = csvFileRefusal(file.absoluteFilePath())) {
            m_skippedImports.append(key);
            tellRefusedWatchedFile(dialogs(), *refusal);
            continue;
        }
        const bool settled = file.absoluteFilePath() == m_watchedFile && file.size() == m_watchedSize;
        m_watchedFile = settled ? QString() : file.absoluteFilePath();
        m_watchedSize = settled ? -1 : file.size();
        return settled ? file.absoluteFilePath() : QString();
    }
    m_watchedFile.clear();
    m_watchedSize = -1;
    return {};
}

// The files a kill left set aside: their import may or may not have reached the database.
void FrmLorvanta::tellSetAsideFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + SetAsideSuffix},
                                                  QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    if (files.isEmpty())
        return;
    QStringList paths;
    for (const QFileInfo& file : files)
        paths.append(file.absoluteFilePath());
    dialogs().message(
        u("Egy automatikus importálás félbeszakadt (például a program váratlanul leállt). A beolvasás alatt "
          "álló fájlt a program félretette, és nem olvassa be újra:\r\n%1\r\n\r\n"
          "Ellenőrizze a címzettek listáját: ha a fájl címzettjei nem szerepelnek benne, nevezze át a fájlt "
          "újra \".csv\" végűre, és a program beolvassa; ha szerepelnek, törölje a fájlt.")
            .arg(paths.join(QStringLiteral("\r\n"))),
        MsgButtons::Ok, MsgIcon::Exclamation, ImportTitle);
}

// The amounts a CSV file gave as something else than a number are stored as 0; the user is told which.
void FrmLorvanta::tellUnreadableAmounts(const QList<int>& lines)
{
    if (lines.isEmpty())
        return;
    constexpr qsizetype Listed = 20;
    QStringList numbers;
    for (qsizetype i = 0; i < std::min(lines.size(), Listed); ++i)
        numbers.append(QString::number(lines[i]));
    QString listed = numbers.join(QStringLiteral(", "));
    if (lines.size() > Listed)
        listed += u(" és még %1 sor").arg(lines.size() - Listed);
    dialogs().message(u("Ezekben a sorokban az összeg nem szám, ezért a címzettek 0 Ft összeggel kerültek az "
                        "adatbázisba:\r\n%1\r\n\r\nEllenőrizze a ''csv'' fájl összeg oszlopát.")
                          .arg(listed),
                      MsgButtons::Ok, MsgIcon::Exclamation, ImportTitle);
}

void FrmLorvanta::showImportFailure(const AppError& error, const QString& afterwards)
{
    QString text = (interruptedReplacementPending() ? u("Az importálás nem fejeződött be.\r\n\r\n")
                                                    : u("Az importálás nem sikerült, az adatbázis nem változott.\r\n\r\n"))
        + error.description();
    if (!afterwards.isEmpty())
        text += QStringLiteral("\r\n\r\n") + afterwards;
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Critical, ImportTitle);
}

// A replaced database leaves no payer chosen, so nothing later writes over another payer.
void FrmLorvanta::refillAfterImport(bool replaced)
{
    if (replaced)
        continueOnFailure([&] { clearPayerSelection(); });
    continueOnFailure([&] { Beolvas(); });
}

// --- Amounts dialog ----------------------------------------------------------------------------------

void FrmLorvanta::cmdOsszegek_Click()
{
    FrmOsszegek dialog(*this, dialogs(), this);
    dialog.exec();
}

}  // namespace lorvanta
