#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "amount/amountboxes.h"
#include "common/records.h"
#include "print/printframe.h"

namespace lorvanta {

class Printer;

// The front of the pink money order, shared by the single form and the batch.
namespace moneyorder {

// The constants a feed adds to the stored positions of the front, in mm.
struct FrontFeed {
    bool allo;
    int figuresDx, figuresDy;
    int wordsCopy1Dx, wordsCopy2Dx;
    int wordsCopy1LineADy, wordsCopy1LineBDy, wordsCopy2LineADy, wordsCopy2LineBDy;
    int senderNameDx, senderNameDy, senderAddressDx;
    int addresseeCopy1Dx, addresseeCopy2Dx, addresseeDy;
};

inline constexpr FrontFeed AlloFront{true, 10, 3, 8, 7, 5, 11, 3, 9, 5, 3, 5, 4, 7, 0};
inline constexpr FrontFeed FekvoFront{false, 0, 0, 0, 0, 3, 10, 1, 8, 0, 1, 5, 0, 0, -3};

// The caption of the side button while the front is shown.
inline const QString FrontShownCaption = QStringLiteral("Csekk Hátoldala");

struct Party {
    QString name, town, street, postcode;
};

struct FrontTexts {
    QString figures;  // framed with "***"
    wordlayout::WordLines words;
    QString senderName;
    QString senderAddress;
    Party addressee;
};

// Rows of the front in their order: the figures font for the three amounts, then the text font. With
// an addressee size, that size is set again before each addressee block and each postcode.
void printFront(Printer& printer, const FrontFeed& feed, const RcsekkBeallitas& settings,
                const printframe::PrintSwitches& on, const FrontTexts& texts,
                std::optional<qint16> addresseePoints = std::nullopt);

struct OrderSetup {
    printframe::PrintSwitches on;
    const RcsekkBeallitas& settings;
};

// The main settings (under this spelling) choose the printer and give the print switches; once the
// files are closed, SetRcsekk.dat is read into Kozos and stays open.
OrderSetup readOrderSetup(printframe::PrintJob& job, const QString& mainSettingsName);

}  // namespace moneyorder

}  // namespace lorvanta
