/*
 * Builds the program's numbered errors and the Hungarian sentences that tell the user what became
 * of a print. A print that cannot go out becomes an AppError, returned and not thrown here, so
 * raising it is left to the caller. A job already handed over becomes a plain QString notice,
 * because it may still print and the user mainly has to know whether printing again is right. Both
 * kinds are put together from small helpers that quote names, add the system's reason and name the
 * job in the grammatical case the sentence needs. Nothing here keeps state.
 */
#include "common/apperror.h"

namespace lorvanta {

// An empty description is replaced by the standard one, so AppError(61) gets "A lemez megtelt."
// and what() reads "61: A lemez megtelt.". The members are initialised in the order the class
// declares them: m_what is built from m_description and must stay declared after it. The UTF-8
// bytes are kept as a member because what() hands out a pointer into them, valid as long as the
// error lives.
AppError::AppError(int number, QString description)
    : m_number(number),
      m_description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toUtf8())
{
}

// Each constant of ErrorNumber has its case here; a new one without a case would get the general
// text of the default branch.
QString AppError::standardDescription(int number)
{
    switch (number) {
    case ErrorNumber::InvalidCall: return QStringLiteral("Érvénytelen eljáráshívás vagy argumentum");
    case ErrorNumber::Overflow: return QStringLiteral("Túlcsordulás");
    case ErrorNumber::SubscriptOutOfRange: return QStringLiteral("Az index kívül esik a tartományon");
    case ErrorNumber::TypeMismatch: return QStringLiteral("Típuseltérés");
    case ErrorNumber::BadFileName: return QStringLiteral("Hibás fájlnév vagy fájlszám");
    case ErrorNumber::FileNotFound: return QStringLiteral("A fájl nem található");
    case ErrorNumber::DeviceIo: return QStringLiteral("Eszköz I/O-hiba");
    case ErrorNumber::DiskFull: return QStringLiteral("A lemez megtelt.");
    case ErrorNumber::BadRecordNumber: return QStringLiteral("Hibás rekordszám");
    case ErrorNumber::PermissionDenied: return QStringLiteral("Hozzáférés megtagadva");
    case ErrorNumber::PathFileAccess: return QStringLiteral("Elérési út vagy fájl hozzáférési hiba");
    case ErrorNumber::PathNotFound: return QStringLiteral("Az elérési út nem található");
    case ErrorNumber::InvalidPropertyValue: return QStringLiteral("Érvénytelen tulajdonságérték");
    case ErrorNumber::PrinterError: return QStringLiteral("Nyomtatóhiba");
    case ErrorNumber::DialogCancelled: return QStringLiteral("A Mégse gomb lett kiválasztva.");
    // Reached by a number outside ErrorNumber, so an AppError made without a description still has
    // something to show.
    default: return QStringLiteral("Alkalmazás által definiált vagy objektum által definiált hiba");
    }
}

namespace printfailure {

namespace {

// Hungarian quotation marks set the name apart from the sentence, so a name with spaces or its own
// punctuation stays readable.
QString quoted(const QString& name) { return QStringLiteral("„%1”").arg(name); }

// The reason comes from the system and may be in another language, so it stands in brackets behind
// the finished Hungarian text, after its full stop. With an empty reason the text is returned
// unchanged, with no empty brackets.
QString withReason(const QString& text, const QString& reason)
{
    // Both values go into one arg() call, which fills the markers in a single pass: a "%1" inside
    // the text or the reason is kept as it is. Chained calls would replace it.
    return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}

// Gives the print failures below their common number, 482; paperMissing() is the exception and
// builds its AppError itself.
AppError printerError(const QString& description) { return AppError(ErrorNumber::PrinterError, description); }

// "<cause>, so nothing can be printed", naming the printer where one is known.
QString soCannotPrint(const QString& cause, const QString& printer)
{
    // The cause opens the sentence and must come capitalised and without a full stop, since ",
    // ezért" follows it directly. An empty printer selects the wording without a name, which
    // avoids a pair of empty quotation marks.
    return printer.isEmpty() ? QStringLiteral("%1, ezért nem lehet nyomtatni.").arg(cause)
                             : QStringLiteral("%1, ezért a(z) %2 nyomtatóra nem lehet nyomtatni.").arg(cause, quoted(printer));
}

}  // namespace

// The article is written "a(z)" here and in the other messages because Hungarian chooses between
// "a" and "az" by the sound that follows, and the printer's name is known only at run time.
AppError notInstalled(const QString& printer)
{
    return printerError(QStringLiteral("A(z) %1 nyomtató nincs telepítve.").arg(quoted(printer)));
}

// For a choice stored as a position in the list, where there is no name left to show.
AppError listedPrinterNotInstalled(int position)
{
    // A negative position is no row of the list, so the message leaves the row out.
    if (position < 0)
        return printerError(QStringLiteral("A kijelölt nyomtató nincs telepítve."));
    // Positions count from 0 but the user counts rows from 1: position 0 is reported as "1. sora".
    return printerError(
        QStringLiteral("A kijelölt nyomtató (a nyomtatólista %1. sora) nincs telepítve.").arg(position + 1));
}

AppError noPrinterInstalled() { return printerError(QStringLiteral("Nincs telepített nyomtató.")); }

// Differs from noPrinterInstalled() in that the user can solve it at once, so the text points to
// the setting that picks a printer.
AppError noDefaultPrinter()
{
    return printerError(QStringLiteral("Nincs alapértelmezett nyomtató beállítva, és több nyomtató is telepítve "
                                       "van. Válassza ki, melyik nyomtatón nyomtasson (Kijelölt nyomtató "
                                       "használata)."));
}

// A closed queue takes no new job at all; a stopped printer still accepts jobs and gets
// stoppedPrinterNotice() instead of an error.
AppError notAcceptingJobs(const QString& printer, const QString& reason)
{
    return printerError(withReason(
        QStringLiteral("A(z) %1 nyomtató nem fogad nyomtatást: a nyomtatási sora le van zárva.").arg(quoted(printer)),
        reason));
}

// Goes through soCannotPrint(), so an empty printer is allowed here and in encryptionFailed(); the
// messages that quote the name directly need a real one.
AppError serviceUnreachable(const QString& printer, const QString& reason)
{
    return printerError(
        withReason(soCannotPrint(QStringLiteral("A nyomtatási szolgáltatás (CUPS) nem érhető el"), printer), reason));
}

AppError encryptionFailed(const QString& printer, const QString& reason)
{
    return printerError(withReason(
        soCannotPrint(QStringLiteral("A titkosított kapcsolat (TLS) a nyomtatási szolgáltatással (CUPS) nem jött létre"),
                      printer),
        reason));
}

// The printer's queue was there but turned this print down; the reason in brackets is the only
// part that says why.
AppError refused(const QString& printer, const QString& reason)
{
    return printerError(
        withReason(QStringLiteral("A(z) %1 nyomtató nem fogadta el a nyomtatást.").arg(quoted(printer)), reason));
}

// The cause stands first as a sentence of its own and has to bring its capital and full stop, as
// DiskFullCause does. The closing sentence states that nothing went to the printer, so this error
// fits only before any of the document is sent.
AppError documentIncomplete(const QString& printer, const QString& folder, const QString& cause)
{
    return printerError(QStringLiteral("%1 A(z) %2 nyomtatóra szánt dokumentum nem írható ki teljesen ide: %3. "
                                       "Semmi sem ment el a nyomtatóra.")
                            .arg(cause, quoted(printer), folder));
}

// Tells the user to try again, which is right only once the job is known to be cancelled;
// otherwise the page could come out twice. A cancel that was not confirmed belongs to
// jobCancelUnconfirmedNotice().
AppError documentCutOff(const QString& printer, const QString& reason)
{
    return printerError(withReason(QStringLiteral("A(z) %1 nyomtatóra szánt dokumentum nem jutott el egészen a "
                                                  "nyomtatási szolgáltatáshoz (CUPS), ezért a nyomtatás elmaradt. "
                                                  "Próbálja újra.")
                                       .arg(quoted(printer)),
                                   reason));
}

AppError notAnswering(const QString& printer, std::chrono::milliseconds waited)
{
    // duration_cast cuts off the fraction: 2500 ms is reported as 2 seconds, and anything under
    // 1000 ms as 0. The other messages that name a waiting time convert it the same way.
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
    // Without a printer the text speaks of printing in general; with one it says that this print
    // was not made. The seconds are filled in first, and being digits they cannot bring in a new
    // marker ahead of the name.
    const QString text = printer.isEmpty()
        ? QStringLiteral("A nyomtatási szolgáltatás (CUPS) %1 másodperc alatt sem válaszolt, ezért most nem lehet "
                         "nyomtatni. Próbálja újra később.")
              .arg(seconds)
        : QStringLiteral("A nyomtatási szolgáltatás (CUPS) %1 másodperc alatt sem válaszolt a(z) %2 nyomtatóról, "
                         "ezért a nyomtatás elmaradt. Próbálja újra később.")
              .arg(seconds)
              .arg(quoted(printer));
    return printerError(text);
}

// Unlike serviceUnreachable(), the connection existed and was lost before the answer, so trying
// again at once is worth suggesting; notAnswering() advises waiting until later.
AppError connectionBroken(const QString& printer, const QString& reason)
{
    const QString text = printer.isEmpty()
        ? QStringLiteral("A kapcsolat a nyomtatási szolgáltatással (CUPS) megszakadt, mielőtt válaszolt volna, ezért "
                         "most nem lehet nyomtatni. Próbálja újra.")
        : QStringLiteral("A kapcsolat a nyomtatási szolgáltatással (CUPS) megszakadt, mielőtt válaszolt volna a(z) %1 "
                         "nyomtatóról, ezért a nyomtatás elmaradt. Próbálja újra.")
              .arg(quoted(printer));
    return printerError(withReason(text, reason));
}

// The print is given up because the description decides where the form lands on the sheet; without
// it the position would be a guess.
AppError driverUnreadable(const QString& printer, const QString& reason)
{
    return printerError(withReason(QStringLiteral("A(z) %1 nyomtató leírása (PPD) nem olvasható, ezért nem "
                                                  "tudható, hová kerülne a nyomtatvány: a nyomtatás elmaradt.")
                                       .arg(quoted(printer)),
                                   reason));
}

// Uses 380 and not the 482 of the other print failures, so code that looks at number() can tell a
// paper the printer lacks from other trouble. The paper's name is inserted as given, without
// quotation marks.
AppError paperMissing(const QString& printer, const QString& paper, bool driverless)
{
    // A driverless printer has no PPD to blame, so the explanation refers to the printer's own
    // list of papers instead.
    const QString why = driverless ? QStringLiteral("a nyomtató nem sorolja fel ezt a papírméretet azok között, "
                                                    "amelyekre nyomtatni tud")
                                   : QStringLiteral("a nyomtató leírása (PPD) nem ismeri ezt a papírméretet");
    return AppError(ErrorNumber::InvalidPropertyValue,
                    QStringLiteral("A(z) %1 nyomtató nem nyomtat %2 méretű papírra: %3. Válasszon olyan nyomtatót, "
                                   "amelyik ismeri.")
                        .arg(quoted(printer), paper, why));
}

// The local queue has no driver of its own, so the layout depends on the server's description of
// its printer. Both queue names and the server appear in the text, since the fault may lie at
// either end.
AppError printServerFailed(const QString& printer, const QString& server, const QString& serverQueue,
                           PrintServerTrouble trouble, const QString& reason, std::chrono::milliseconds waited)
{
    // Holds the middle of the sentence: each branch that sets it starts with "de" and ends with
    // "ezért", so that the common ending "nem tudható…" can follow. A new branch has to keep this
    // form.
    QString what;
    switch (trouble) {
    case PrintServerTrouble::Unreachable: what = QStringLiteral("de a nyomtatószerver nem érhető el, ezért"); break;
    case PrintServerTrouble::EncryptionFailed:
        what = QStringLiteral("de a titkosított kapcsolat (TLS) a nyomtatószerverrel nem jött létre, ezért");
        break;
    case PrintServerTrouble::Silent:
        // The only branch that uses the waiting time; for the other troubles the default of 0 is
        // never shown.
        what = QStringLiteral("de a nyomtatószerver %1 másodperc alatt sem válaszolt, ezért")
                   .arg(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
        break;
    case PrintServerTrouble::Broken: what = QStringLiteral("de a kapcsolat a nyomtatószerverrel megszakadt, ezért"); break;
    case PrintServerTrouble::NoSuchQueue:
        // Returns its own complete sentence, because the server did answer: the queue does not
        // exist there, and the common ending about an unknown position would not fit.
        return printerError(withReason(QStringLiteral("A(z) %1 nyomtató a(z) %2 nyomtatószerver %3 nyomtatójára küldi a "
                                                      "nyomtatást, de a nyomtatószerveren nincs ilyen nyomtató: a "
                                                      "nyomtatás elmaradt.")
                                           .arg(quoted(printer), quoted(server), quoted(serverQueue)),
                                       reason));
    case PrintServerTrouble::Undescribed:
        what = QStringLiteral("de a nyomtatószerver nem adta meg annak a nyomtatónak a leírását, ezért");
        break;
    }
    return printerError(withReason(QStringLiteral("A(z) %1 nyomtató a(z) %2 nyomtatószerver %3 nyomtatójára küldi a "
                                                  "nyomtatást, %4 nem tudható, hová kerülne a nyomtatvány: a nyomtatás "
                                                  "elmaradt.")
                                       .arg(quoted(printer), quoted(server), quoted(serverQueue), what),
                                   reason));
}

// Which printer of a class gets the job is decided after the page is laid out, so one layout
// cannot suit members with different margins. Choosing a single member removes the doubt, which is
// why the text suggests it.
AppError classMembersDiffer(const QString& printerClass)
{
    return printerError(QStringLiteral("A(z) %1 nyomtatócsoport nyomtatói nem ugyanott kezdik a nyomtatható "
                                       "területet (vagy nem ugyanarra a papírra nyomtatnak), így a nyomtatvány "
                                       "attól függően kerülne máshová, melyik nyomtató kapja. Válassza ki a "
                                       "csoport egyik nyomtatóját.")
                            .arg(quoted(printerClass)));
}

// Sizes are shown as whole millimetres, rounded and not cut off: 228.6 becomes "229". The width's
// marker %2 occurs twice in the text and arg() fills both, so the stated minimum width always
// matches the sheet's.
AppError noSheetHolds(const QString& printer, double acrossMm, double downMm)
{
    return printerError(QStringLiteral("A(z) %1 nyomtató nem nyomtat %2 × %3 mm-es lapra, és nincs olyan papírja "
                                       "sem, amelyre ez a lap ráfér (legalább %2 mm széles). Válasszon másik "
                                       "nyomtatót.")
                            .arg(quoted(printer), QString::number(acrossMm, 'f', 0), QString::number(downMm, 'f', 0)));
}

// A notice and not an error, because the job was accepted: it stays in the queue and prints once
// the printer is started again.
QString stoppedPrinterNotice(const QString& printer)
{
    return QStringLiteral("A(z) %1 nyomtató le van állítva. A nyomtatás a nyomtató sorában vár, és akkor készül "
                          "el, amikor a nyomtatót újra elindítják.")
        .arg(quoted(printer));
}

// Ends by asking the user not to print again, since the waiting job comes out by itself when the
// printer is back and a second one would double it.
QString printerNotAnsweringNotice(const QString& printer)
{
    return QStringLiteral("A(z) %1 nyomtató nem válaszol: ki van kapcsolva, nincs csatlakoztatva, vagy nem érhető el. "
                          "A nyomtatás a nyomtató sorában vár, és magától elkészül, amikor a nyomtató újra elérhető, "
                          "ezért ne nyomtassa ki újra.")
        .arg(quoted(printer));
}

namespace {

// "a(z) „NAME” nyomtatóra küldött nyomtatás (a(z) 12. számú nyomtatási feladat)", as the notices name a job.
QString sentJob(const QString& printer, int job)
{
    // Starts in lower case for use inside a sentence; capitalised() fits it to the beginning of
    // one. The case endings go on the nouns and never on the printer's name, so any name fits
    // unchanged.
    return QStringLiteral("a(z) %1 nyomtatóra küldött nyomtatás (a(z) %2. számú nyomtatási feladat)")
        .arg(quoted(printer))
        .arg(job);
}

// The same, as what is known of it ("…nyomtatásról (… feladatról)"), and as what is done to it ("…nyomtatást (…
// feladatot)").
QString sentJobAbout(const QString& printer, int job)
{
    return QStringLiteral("a(z) %1 nyomtatóra küldött nyomtatásról (a(z) %2. számú nyomtatási feladatról)")
        .arg(quoted(printer))
        .arg(job);
}

// Object form, for sentences in which the job is what gets withdrawn, as in
// jobNotWithdrawnNotice().
QString sentJobAccusative(const QString& printer, int job)
{
    return QStringLiteral("a(z) %1 nyomtatóra küldött nyomtatást (a(z) %2. számú nyomtatási feladatot)")
        .arg(quoted(printer))
        .arg(job);
}

// Changes just the first character, "a(z)" to "A(z)", so the printer's name keeps its own
// spelling. An empty text stays empty.
QString capitalised(const QString& text) { return text.left(1).toUpper() + text.mid(1); }

}  // namespace

// Promises that the program asks again and that the list fills by itself, so it suits only a
// caller that goes on asking.
QString printersUnknownNotice(std::chrono::milliseconds waited)
{
    return QStringLiteral("A nyomtatási szolgáltatás (CUPS) %1 másodperc alatt sem válaszolt, ezért most nem tudni, "
                          "milyen nyomtatók vannak telepítve, és melyik az alapértelmezett. A program újra megkérdezi, "
                          "és a nyomtatók listája megtelik, amint a szolgáltatás válaszol.")
        .arg(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
}

// `what` becomes the subject of "üres" in the middle of a sentence, so it must be a lower-case
// phrase with its article. The text also assures the user that the configured fonts are kept
// although the list is empty.
QString fontsUnknownNotice(const QString& what)
{
    return QStringLiteral("A nyomtatási szolgáltatás (CUPS) nem válaszolt, ezért most nem tudni, milyen nyomtatók "
                          "vannak telepítve: %1 üres. A beállított betűtípusok megmaradnak; a listát akkor lehet "
                          "kitölteni, ha az ablakot a szolgáltatás válasza után nyitja meg újra.")
        .arg(what);
}

// The question is still open here, not failed, so the text gives no fault and names the sign to
// wait for: the printer list of the main window being filled.
QString fontsBeingAskedNotice(const QString& what)
{
    return QStringLiteral("A program még most kérdezi a nyomtatási szolgáltatástól (CUPS), milyen nyomtatók vannak "
                          "telepítve, ezért %1 egyelőre üres. A beállított betűtípusok megmaradnak; a listát akkor lehet "
                          "kitölteni, ha az ablakot azután nyitja meg újra, hogy a főablak nyomtatólistája megtelt.")
        .arg(what);
}

// The whole document had gone out, so neither success nor failure can be claimed, and the user is
// sent to look at the printer before printing again.
QString jobMayStillPrintNotice(const QString& printer, int job, std::chrono::milliseconds waited)
{
    // A waited time of 0 stands for a broken connection, where a number of seconds would mean
    // nothing.
    const QString silent = waited.count() > 0
        ? QStringLiteral("%1 másodperc alatt sem válaszolt")
              .arg(std::chrono::duration_cast<std::chrono::seconds>(waited).count())
        : QStringLiteral("nem válaszolt (megszakadt a kapcsolat)");
    return QStringLiteral("A nyomtatási szolgáltatás (CUPS) %1, miután %2 teljesen elment hozzá, ezért nem tudni, "
                          "elkészül-e. Lehet, hogy még kinyomtatja: mielőtt újra kinyomtatná, nézze meg a nyomtatón "
                          "vagy a nyomtató sorában. Ha kiderül, mi lett vele, a program szól.")
        .arg(silent, sentJob(printer, job));
}

// Here the document is still on its way, whereas jobMayStillPrintNotice() is for one that has gone
// out whole. The job opens the sentence, hence capitalised().
QString jobStillLeavingNotice(const QString& printer, int job, std::chrono::milliseconds waited)
{
    return QStringLiteral("%1 még úton van a nyomtatási szolgáltatáshoz (CUPS), de %2 másodperce nem halad, ezért nem "
                          "tudni, elkészül-e. A program tovább küldi; lehet, hogy kinyomtatja: mielőtt újra kinyomtatná, "
                          "nézze meg a nyomtatón vagy a nyomtató sorában. Ha kiderül, mi lett vele, a program szól.")
        .arg(capitalised(sentJob(printer, job)))
        .arg(std::chrono::duration_cast<std::chrono::seconds>(waited).count());
}

// A forgotten job may have printed or not, so the text commits to neither. The second marker takes
// an extra clause when the queue is gone too, and an empty string otherwise, which closes the gap
// without a trace.
QString jobForgottenNotice(const QString& printer, int job, bool queueRemoved)
{
    return QStringLiteral("A nyomtatási szolgáltatás (CUPS) már nem tud %1%2, ezért a program nem tudja megmondani, "
                          "hogy elkészült-e. Mielőtt újra kinyomtatná, nézze meg a nyomtatón vagy a kinyomtatott lapok "
                          "között.")
        .arg(sentJobAbout(printer, job),
             queueRemoved ? QStringLiteral(", és a(z) %1 nyomtatót sem ismeri: eltávolították").arg(quoted(printer))
                          : QString());
}

QString jobNotWithdrawnNotice(const QString& printer, int job, NotWithdrawn why)
{
    // Continues the sentence after a colon, so each branch begins in lower case and brings its own
    // full stop. The advice differs by case: a printed job must not be repeated, the other two
    // have to be looked up first.
    QString whyNot;
    switch (why) {
    case NotWithdrawn::Printed: whyNot = QStringLiteral("az már elkészült. Ne nyomtassa ki újra."); break;
    case NotWithdrawn::Forgotten:
        whyNot = QStringLiteral("a nyomtatási szolgáltatás (CUPS) már nem tud róla, ezért nem tudni, hogy elkészült-e. "
                                "Mielőtt újra kinyomtatná, nézze meg a nyomtatón vagy a kinyomtatott lapok között.");
        break;
    case NotWithdrawn::Unconfirmed:
        // The outcome depends on whether the document had arrived: an incomplete one is ended by
        // the service itself, a complete one can still print. The 15 minutes are called the
        // default because the server's settings can change them.
        whyNot = QStringLiteral("a nyomtatási szolgáltatás (CUPS) nem erősítette meg, hogy visszavonta. A program a "
                                "bezárásakor még egyszer megpróbálja. Ha az sem sikerül, és a dokumentuma nem érkezett "
                                "meg egészen, a szolgáltatás maga szakítja meg (alapbeállítás szerint 15 perc múlva); ha "
                                "megérkezett, kinyomtathatja. Mielőtt újra kinyomtatná, nézze meg a nyomtatón vagy a "
                                "nyomtató sorában.");
        break;
    }
    return QStringLiteral("A program nem tudta visszavonni %1: %2").arg(sentJobAccusative(printer, job), whyNot);
}

// For a cut-off document whose cancel is still open: the program keeps trying while it runs, and
// the text warns that the job could print after all.
QString jobCancelUnconfirmedNotice(const QString& printer, int job)
{
    return QStringLiteral("%1 nem jutott el egészen a nyomtatási szolgáltatáshoz (CUPS), és a szolgáltatás nem "
                          "erősítette meg, hogy visszavonta. A program, amíg fut, próbálja visszavonni, és szól, ha "
                          "kiderül, mi lett vele; ha a program bezárásáig sem sikerül, a szolgáltatás maga szakítja meg, "
                          "mivel a dokumentuma nem érkezett meg (alapbeállítás szerint 15 perc múlva). Mielőtt újra "
                          "kinyomtatná, nézze meg a nyomtató sorában: lehet, hogy mégis kinyomtatja.")
        .arg(capitalised(sentJob(printer, job)));
}

QString jobPrintedNotice(const QString& printer, int job)
{
    return QStringLiteral("%1 elkészült: ne nyomtassa ki újra.").arg(capitalised(sentJob(printer, job)));
}

// The withdrawal is certain here, so this notice may say that printing again is fine; the
// unconfirmed cases must not use it.
QString jobWithdrawnNotice(const QString& printer, int job)
{
    return QStringLiteral("%1 nem készült el: a program visszavonta. Most újra kinyomtathatja.")
        .arg(capitalised(sentJob(printer, job)));
}

// A document that never arrived whole cannot have printed, so unlike jobForgottenNotice() this can
// state the outcome and allow a new print.
QString jobDocumentNeverWholeNotice(const QString& printer, int job)
{
    return QStringLiteral("%1 nem készült el: a dokumentuma nem jutott el egészen a nyomtatási szolgáltatáshoz (CUPS). "
                          "Most újra kinyomtathatja.")
        .arg(capitalised(sentJob(printer, job)));
}

// The job is over and no longer waits, so the user may print again once the cause is dealt with;
// jobStoppedNotice() is for one that still sits in the queue.
QString jobNotPrintedNotice(const QString& printer, int job, const QString& reason)
{
    return withReason(QStringLiteral("%1 nem készült el: a nyomtatási szolgáltatás (CUPS) vagy a nyomtató "
                                     "leállította. Ha a hiba okát elhárította, nyomtassa ki újra.")
                          .arg(capitalised(sentJob(printer, job))),
                      reason);
}

QString jobWithdrawnByOthersNotice(const QString& printer, int job, Withdrawer by)
{
    // Each value of Withdrawer sets the clause that follows the colon; a new value needs its own
    // branch, or the sentence would name nobody.
    QString who;
    switch (by) {
    case Withdrawer::Someone: who = QStringLiteral("visszavonták a nyomtató sorából"); break;
    case Withdrawer::Operator: who = QStringLiteral("a nyomtatási rendszer kezelője visszavonta"); break;
    case Withdrawer::AtThePrinter: who = QStringLiteral("a nyomtatón visszavonták"); break;
    }
    return QStringLiteral("%1 nem készült el: %2. Ha mégis kell, nyomtassa ki újra.")
        .arg(capitalised(sentJob(printer, job)), who);
}

// A held job prints as soon as it is released, so printing again would give two copies.
QString jobHeldNotice(const QString& printer, int job)
{
    return QStringLiteral("%1 visszatartva vár a nyomtató sorában: addig nem készül el, amíg el nem engedik. Ne "
                          "nyomtassa ki újra.")
        .arg(capitalised(sentJob(printer, job)));
}

// The stopped job can be restarted from the queue, so the user is told to delete it before
// printing again, or else to have it restarted there.
QString jobStoppedNotice(const QString& printer, int job, const QString& reason)
{
    return withReason(QStringLiteral("%1 nem készült el: a nyomtatási szolgáltatás (CUPS) megállította, és a nyomtató "
                                     "sorában vár. Mielőtt újra kinyomtatná, törölje a nyomtató sorából; vagy ha a hiba "
                                     "okát elhárították, indítsák újra onnan.")
                          .arg(capitalised(sentJob(printer, job))),
                      reason);
}

// Here the queue stopped and not the job: it prints when the printer is restarted, so the advice
// is the reverse of jobStoppedNotice(), not to print again.
QString queueStoppedNotice(const QString& printer, int job, const QString& reason)
{
    return withReason(QStringLiteral("A(z) %1 nyomtató leállt, ezért %2 a nyomtató sorában vár. Akkor készül el, "
                                     "amikor a hiba okát elhárították, és a nyomtatót újra elindították: ne nyomtassa "
                                     "ki újra.")
                          .arg(quoted(printer), sentJob(printer, job)),
                      reason);
}

}  // namespace printfailure

}  // namespace lorvanta
