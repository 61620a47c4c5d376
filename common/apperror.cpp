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

}  // namespace lorvanta
