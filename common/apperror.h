#pragma once

#include <QString>

#include <chrono>
#include <exception>

namespace lorvanta {

// Error numbers the program reacts to (the classic runtime's numbering, kept because messages show them).
namespace ErrorNumber {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileName = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIo = 57;
inline constexpr int DiskFull = 61;
inline constexpr int BadRecordNumber = 63;  // below 1, or past where the operation allows
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int PrinterError = 482;
inline constexpr int DialogCancelled = 32755;
}  // namespace ErrorNumber

// The one failure type: a number and a Hungarian description.
class AppError : public std::exception {
public:
    explicit AppError(int number, QString description = {});

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// Why a print cannot go out, as the user is told it: always naming the printer (or the folder), the
// cause in Hungarian, the system's own reason after it in brackets where there is one.
namespace printfailure {
AppError notInstalled(const QString& printer);
// A stored position of the printer list that no printer has now (counted from 0).
AppError listedPrinterNotInstalled(int position);
AppError noPrinterInstalled();
// Several printers and none of them the system's default.
AppError noDefaultPrinter();
AppError notAcceptingJobs(const QString& printer, const QString& reason);
// The print service cannot be reached; `printer` may be "" when no printer is known.
AppError serviceUnreachable(const QString& printer, const QString& reason);
// The print service was reached, but the encrypted connection (TLS) to it could not be made.
AppError encryptionFailed(const QString& printer, const QString& reason);
AppError refused(const QString& printer, const QString& reason);
// The document's file in `folder` was not written whole; `cause` says why.
AppError documentIncomplete(const QString& printer, const QString& folder, const QString& cause);
inline const QString DiskFullCause = QStringLiteral("A lemez megtelt.");
// The document did not reach the print service whole (the connection broke, the file could not be read); CUPS
// confirmed its job cancelled.
AppError documentCutOff(const QString& printer, const QString& reason);
// The print service stayed silent for `waited`; `printer` may be "" when no printer is known.
AppError notAnswering(const QString& printer, std::chrono::milliseconds waited);
// The connection to the print service broke before it answered, for the system's `reason`; `printer` may be "".
AppError connectionBroken(const QString& printer, const QString& reason);
// The print service gave a description of the printer's driver that cannot be read: nothing is printed from
// a guessed corner.
AppError driverUnreadable(const QString& printer, const QString& reason);
// The printer's driver has no such paper ("C5 (162 × 229 mm)"): 380. `driverless`: the printer described its papers
// itself (no driver was set up for it).
AppError paperMissing(const QString& printer, const QString& paper, bool driverless = false);
// A queue that hands its jobs to a print server's queue (`server`, `serverQueue`) without a driver of its own:
// what kept that server from describing its printer's driver, with the server's or the system's own reason.
enum class PrintServerTrouble {
    Unreachable,  // no connection to the server can be made
    EncryptionFailed,  // the server was reached, but the encrypted connection (TLS) to it could not be made
    Silent,  // the server stayed silent for `waited`
    Broken,  // the connection to it broke
    NoSuchQueue,  // the server has no such queue
    Undescribed,  // it refused, or gave a description that cannot be read
};
AppError printServerFailed(const QString& printer, const QString& server, const QString& serverQueue,
                           PrintServerTrouble trouble, const QString& reason,
                           std::chrono::milliseconds waited = std::chrono::milliseconds(0));
// The printers of a class would lay the page out differently.
AppError classMembersDiffer(const QString& printerClass);
// No sheet of the printer takes, or holds, a page of that size (millimetres across and down).
AppError noSheetHolds(const QString& printer, double acrossMm, double downMm);

// Told after a job was accepted by a printer that is stopped: the job waits in its queue.
QString stoppedPrinterNotice(const QString& printer);
// Told once of a job whose printer does not answer (switched off, unplugged, out of reach): it waits in the queue.
QString printerNotAnsweringNotice(const QString& printer);
// A job the print service stayed silent about for `waited` (0: the connection broke) once its whole document went:
// it may still print.
QString jobMayStillPrintNotice(const QString& printer, int job, std::chrono::milliseconds waited);
// A job whose document was cut off on its way and whose cancel CUPS did not confirm: it may still print.
QString jobCancelUnconfirmedNotice(const QString& printer, int job);
// The job's document still leaves for CUPS, but nothing of it has moved for `waited`: the program goes on sending it.
QString jobStillLeavingNotice(const QString& printer, int job, std::chrono::milliseconds waited);
// CUPS no longer keeps the job (a server without job history forgets each job as it completes), which says nothing of
// whether it printed: to be looked at before printing it again; `queueRemoved` where CUPS no longer lists its queue
// either.
QString jobForgottenNotice(const QString& printer, int job, bool queueRemoved);
// Why a job the user chose to withdraw at a close was not withdrawn: it had printed, CUPS no longer keeps it, or CUPS
// did not confirm the cancel (the program tries once more as it ends).
enum class NotWithdrawn { Printed, Forgotten, Unconfirmed };
QString jobNotWithdrawnNotice(const QString& printer, int job, NotWithdrawn why);
// How such a job ended: printed, or cancelled by the program.
QString jobPrintedNotice(const QString& printer, int job);
QString jobWithdrawnNotice(const QString& printer, int job);
// A job CUPS no longer keeps, whose document never left the program whole.
QString jobDocumentNeverWholeNotice(const QString& printer, int job);
// A job CUPS, a filter or the printer ended without printing it, with their reason.
QString jobNotPrintedNotice(const QString& printer, int job, const QString& reason);
// Who withdrew a job other than the program, as CUPS says it.
enum class Withdrawer {
    Someone,  // a user, or an operator, from the printer's queue
    Operator,
    AtThePrinter,
};
QString jobWithdrawnByOthersNotice(const QString& printer, int job, Withdrawer by);
// A job someone held in its queue while the program followed it: it waits until it is released.
QString jobHeldNotice(const QString& printer, int job);
// A job CUPS stopped (a filter failed): it waits in the queue, stopped, with the reason.
QString jobStoppedNotice(const QString& printer, int job, const QString& reason);
// A job that waits because its queue stopped (a filter failed, the printer reported an error), with the reason.
QString queueStoppedNotice(const QString& printer, int job, const QString& reason);
// The print service stayed silent for `waited` when asked for its printers: which are installed, and which is the
// default, is not known for now.
QString printersUnknownNotice(std::chrono::milliseconds waited);
// The same where a list of fonts (`what`) cannot be filled: the fonts are the installed printers'.
QString fontsUnknownNotice(const QString& what);
// The same while the printers are still being asked for, within the time limit.
QString fontsBeingAskedNotice(const QString& what);
inline const QString NoticeTitle = QStringLiteral("Nyomtatás");
}  // namespace printfailure

}  // namespace lorvanta
