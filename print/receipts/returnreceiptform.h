#pragma once

// The domestic and foreign return receipt, laid out once for the single forms and the batches.

#include <QString>
#include <QStringList>

#include "common/records.h"
#include "print/printframe.h"

namespace lorvanta {

class FrmLorvanta;

namespace receipts {

// What a feed adds to the stored positions, in mm.
struct ReturnReceiptFeed {
    bool allo;
    // Domestic receipt: every text across; each item down; the service marks.
    int textDx;
    int addresseeDy, postOfficeDy, dateDy, itemIdDy, customerIdDy, ownRefDy, returnDy;
    int markDx, markDy;
    // Foreign receipt.
    int foreignAddresseeDx, foreignAddresseeDy;
    bool foreignItemId;
    int foreignItemIdDx, foreignItemIdDy;
    int foreignReturnDx, foreignReturnDy;
    int foreignMarkDx, foreignMarkDy;
};

inline constexpr ReturnReceiptFeed SingleAlloFeed{true, 108, 50, 49, 46, 47, 49, 49, 47, 127, 50,
                                                  108, 47, true, 108, 47, 138, 47, 138, 47};
inline constexpr ReturnReceiptFeed BatchAlloFeed{true, 108, 50, 49, 46, 47, 49, 49, 47, 127, 50,
                                                 108, 47, false, 0, 0, 138, 50, 138, 50};
inline constexpr ReturnReceiptFeed SingleFekvoFeed{false, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0,
                                                   20, 0, true, 25, 0, 25, 0, 16, 0};
inline constexpr ReturnReceiptFeed BatchFekvoFeed{false, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0,
                                                  20, 0, false, 0, 0, 25, 0, 16, 0};

// The choices of the return-receipt tab and the texts that are the same on every receipt of a batch.
struct ReturnReceiptTab {
    bool domestic = true;
    QString postOffice, date;
    bool priority = false, ownHands = false, cashOrRegistered = false, letter = false, parcel = false;

    explicit ReturnReceiptTab(const FrmLorvanta& window);
};

// One addressee's own texts.
struct ReturnReceiptAddressee {
    QStringList lines;  // three
    QString itemId, customerId, ownRef;

    static ReturnReceiptAddressee fromScreen(const FrmLorvanta& window);
    static ReturnReceiptAddressee fromRecords(const NevekRekord& payer, const Kozl3sorRekord& notes);
};

class ReturnReceiptForm {
public:
    ReturnReceiptForm(printframe::PrintJob& job, const ReturnReceiptFeed& feed, const TertiBeallitas& settings)
        : m_job(job), m_feed(feed), m_s(settings)
    {
    }

    // Millimetre scale, the receipt's one font, and the sheet of the feed.
    void setUpPage();
    void print(const ReturnReceiptTab& tab, const ReturnReceiptAddressee& addressee);

private:
    void printDomestic(const ReturnReceiptTab& tab, const ReturnReceiptAddressee& addressee);
    void printForeign(const ReturnReceiptTab& tab, const ReturnReceiptAddressee& addressee);
    void mark(bool ticked, double x, double y);

    printframe::PrintJob& m_job;
    const ReturnReceiptFeed& m_feed;
    const TertiBeallitas& m_s;
};

}  // namespace receipts

}  // namespace lorvanta
