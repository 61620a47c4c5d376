#include "common/apperror.h"

namespace lorvanta {

AppError::AppError(int number, QString description)
    : m_number(number),
      m_description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toUtf8())
{
}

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
    default: return QStringLiteral("Alkalmazás által definiált vagy objektum által definiált hiba");
    }
}

namespace printfailure {

namespace {

QString quoted(const QString& name) { return QStringLiteral("„%1”").arg(name); }

QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, reason);
}

AppError printerError(const QString& description) { return AppError(ErrorNumber::PrinterError, description); }

}  // namespace

AppError notInstalled(const QString& printer)
{
    return printerError(QStringLiteral("A(z) %1 nyomtató nincs telepítve.").arg(quoted(printer)));
}

AppError listedPrinterNotInstalled(int position)
{
    if (position < 0)
        return printerError(QStringLiteral("A kijelölt nyomtató nincs telepítve."));
    return printerError(
        QStringLiteral("A kijelölt nyomtató (a nyomtatólista %1. sora) nincs telepítve.").arg(position + 1));
}

AppError noPrinterInstalled() { return printerError(QStringLiteral("Nincs telepített nyomtató.")); }

AppError noDefaultPrinter()
{
    return printerError(QStringLiteral("Nincs alapértelmezett nyomtató beállítva, és több nyomtató is telepítve "
                                       "van. Válassza ki, melyik nyomtatón nyomtasson (Kijelölt nyomtató "
                                       "használata)."));
}

AppError notAcceptingJobs(const QString& printer, const QString& reason)
{
    return printerError(withReason(
        QStringLiteral("A(z) %1 nyomtató nem fogad nyomtatást: a nyomtatási sora le van zárva.").arg(quoted(printer)),
        reason));
}

AppError serviceUnreachable(const QString& printer, const QString& reason)
{
    const QString text = printer.isEmpty()
        ? QStringLiteral("A nyomtatási szolgáltatás (CUPS) nem érhető el, ezért nem lehet nyomtatni.")
        : QStringLiteral("A nyomtatási szolgáltatás (CUPS) nem érhető el, ezért a(z) %1 nyomtatóra nem lehet "
                         "nyomtatni.")
              .arg(quoted(printer));
    return printerError(withReason(text, reason));
}

AppError refused(const QString& printer, const QString& reason)
{
    return printerError(
        withReason(QStringLiteral("A(z) %1 nyomtató nem fogadta el a nyomtatást.").arg(quoted(printer)), reason));
}

AppError documentIncomplete(const QString& printer, const QString& folder, const QString& cause)
{
    return printerError(QStringLiteral("%1 A(z) %2 nyomtatóra szánt dokumentum nem írható ki teljesen ide: %3. "
                                       "Semmi sem ment el a nyomtatóra.")
                            .arg(cause, quoted(printer), folder));
}

AppError notAnswering(const QString& printer, std::chrono::milliseconds waited)
{
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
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

AppError driverUnreadable(const QString& printer, const QString& reason)
{
    return printerError(withReason(QStringLiteral("A(z) %1 nyomtató leírása (PPD) nem olvasható, ezért nem "
                                                  "tudható, hová kerülne a nyomtatvány: a nyomtatás elmaradt.")
                                       .arg(quoted(printer)),
                                   reason));
}

AppError paperMissing(const QString& printer, const QString& paper)
{
    return AppError(ErrorNumber::InvalidPropertyValue,
                    QStringLiteral("A(z) %1 nyomtató nem nyomtat %2 méretű papírra: a nyomtató leírása (PPD) nem "
                                   "ismeri ezt a papírméretet. Válasszon olyan nyomtatót, amelyik ismeri.")
                        .arg(quoted(printer), paper));
}

AppError classMembersDiffer(const QString& printerClass)
{
    return printerError(QStringLiteral("A(z) %1 nyomtatócsoport nyomtatói nem ugyanott kezdik a nyomtatható "
                                       "területet (vagy nem ugyanarra a papírra nyomtatnak), így a nyomtatvány "
                                       "attól függően kerülne máshová, melyik nyomtató kapja. Válassza ki a "
                                       "csoport egyik nyomtatóját.")
                            .arg(quoted(printerClass)));
}

AppError noSheetHolds(const QString& printer, double acrossMm, double downMm)
{
    return printerError(QStringLiteral("A(z) %1 nyomtató nem nyomtat %2 × %3 mm-es lapra, és nincs olyan papírja "
                                       "sem, amelyre ez a lap ráfér (legalább %2 mm széles). Válasszon másik "
                                       "nyomtatót.")
                            .arg(quoted(printer), QString::number(acrossMm, 'f', 0), QString::number(downMm, 'f', 0)));
}

QString stoppedPrinterNotice(const QString& printer)
{
    return QStringLiteral("A(z) %1 nyomtató le van állítva. A nyomtatás a nyomtató sorában vár, és akkor készül "
                          "el, amikor a nyomtatót újra elindítják.")
        .arg(quoted(printer));
}

QString printerNotAnsweringNotice(const QString& printer)
{
    return QStringLiteral("A(z) %1 nyomtató nem válaszol: ki van kapcsolva, nincs csatlakoztatva, vagy nem érhető el. "
                          "A nyomtatás a nyomtató sorában vár, és magától elkészül, amikor a nyomtató újra elérhető, "
                          "ezért ne nyomtassa ki újra.")
        .arg(quoted(printer));
}

}  // namespace printfailure

}  // namespace lorvanta
