// The money-order batch: one pink money order per selected payer, from the payers' records.

#include <QStringList>

#include "common/dialogs.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/slips/moneyorderfront.h"

namespace lorvanta {

namespace {

using namespace printframe;
using namespace moneyorder;

// The back of the "Álló" batch: every sender line 4 mm right of the stored position.
constexpr int BackSenderDx = 4;
constexpr int BackSenderDy = -4;
constexpr int BackNoticeDx = 4;
constexpr int BackNoticeDy = -2;

// Fills Party by position, so the order name, town, street, postcode has to be kept.
Party partyOf(const NevekRekord& payer)
{
    return {payer.Nev.trimmed(), payer.Helyseg.trimmed(), streetLine(payer), payer.Irszam.trimmed()};
}

Party constantParty(const RcsekkBeallitas& s)
{
    return {s.AllandoNev.trimmed(), s.AllandoHelyseg.trimmed(), s.AllandoCim.trimmed(), s.AllandoIrszam.trimmed()};
}

// The postcode as stored, a blank, the town, a comma and the street.
QString addressLine(const QString& storedPostcode, const Party& party)
{
    // There is no blank after the comma: "1234", Szeged and Fő utca 1 give "1234 Szeged,Fő utca
    // 1". The party's own postcode is trimmed, which is why the stored one is passed separately.
    return storedPostcode + u' ' + party.town + u',' + party.street;
}

// Reads the window's choices once when built, then prints one order for each printPayer call from
// the record in Kozos. The printer, the feed and the settings are held by reference and must
// outlive the object. The payer is either the sender or the addressee; the other side comes from
// the constant party or from the window.
class MoneyOrderBatch {
public:
    MoneyOrderBatch(const FrmLorvanta& w, Printer& printer, const FrontFeed& feed, const RcsekkBeallitas& settings,
                    const PrintSwitches& on)
        : m_printer(printer), m_feed(feed), m_s(settings), m_on(on),
          m_payerIsSender(w.selected(FrmLorvanta::indexed("opAllando", 0))),
          m_front(!feed.allo || w.text(QStringLiteral("cmdOldalCsere")) == FrontShownCaption),
          m_shownAddressee{w.text(QStringLiteral("RlbNev")).trimmed(), w.text(QStringLiteral("RlbHelys")).trimmed(),
                           w.text(QStringLiteral("RlbCim")).trimmed(), w.text(QStringLiteral("RlbIrsz")).trimmed()}
    {
        for (int line = 0; line < 4; ++line)
            m_backNotices.append(w.text(FrmLorvanta::indexed("RcsekkKozlemenyHatul", line)).trimmed());
    }

    bool front() const { return m_front; }

    // The money order of the payer in Kozos; false when its amount cannot be printed.
    bool printPayer(qint32 record, SkippedPayers& skipped)
    {
        // The caller must have loaded this payer into Kozos already; the record number serves only
        // to list a skipped payer.
        const NevekRekord& payer = kozos().AktNevek;
        // The back carries no amount, so it is printed before the amount is checked, even for a
        // payer whose front would be skipped.
        if (!m_front) {
            printBack(payer);
            return true;
        }
        const qint32 amount = payer.Osszegek[1];
        if (!batchAmountPrintable(amount)) {
            skipped.amountOutOfRange(record, payer.Nev.trimmed(), amount);
            return false;
        }
        // Has to be set before batchWordLines runs, which is passed no amount.
        kozos().AzazOsszeg = amount;
        // printMoneyOrderBatch sets the millimetre scale only for allo. Otherwise it is set here
        // for each payer, before the word lines are fitted to a limit in millimetres and before
        // anything is placed.
        if (!m_feed.allo)
            m_printer.setScaleMode(Printer::ScaleMillimetres);
        FrontTexts texts;
        texts.words =
            wordlayout::batchWordLines(m_printer, m_s.BetuTipus2, m_s.BetuMeret2, wordlayout::SlipJoinLimitMm);
        texts.figures = wordlayout::framedFigures(QString::number(amount));
        // If the payer is the sender, the addressee is the one shown in the window. If not, the
        // constant party sends and the payer becomes the addressee.
        const Party sender = m_payerIsSender ? partyOf(payer) : constantParty(m_s);
        texts.senderName = sender.name;
        texts.senderAddress =
            addressLine(m_payerIsSender ? payer.Irszam.text() : m_s.AllandoIrszam.text(), sender);
        texts.addressee = m_payerIsSender ? m_shownAddressee : partyOf(payer);
        // The last argument sets the addressee's size: with allo the size of the figures font,
        // otherwise that of the text font, which printFront has already set. The typeface stays
        // that of the text font either way.
        printFront(m_printer, m_feed, m_s, m_on, texts, m_feed.allo ? m_s.BetuMeret1 : m_s.BetuMeret2);
        return true;
    }

private:
    // The sender block (name, town, street, an empty line, postcode), then the four notice lines.
    void printBack(const NevekRekord& payer)
    {
        setFont(m_printer, m_s.BetuTipus2, m_s.BetuMeret2);
        const Party sender = m_payerIsSender ? partyOf(payer) : constantParty(m_s);
        // The empty string keeps a free line between street and postcode. The postcode stays in
        // the sender's column here, not 5 mm further right as on the single order.
        placeBlock(m_printer, position(m_s.FeladoHatoldal_x, BackSenderDx), position(m_s.FeladoHatoldal_y, BackSenderDy),
                   {sender.name, sender.town, sender.street, QString(), sender.postcode});
        placeBlock(m_printer, position(m_s.KozlemHatoldal_x, BackNoticeDx),
                   position(m_s.KozlemHatoldal_y, BackNoticeDy), m_backNotices);
    }

    Printer& m_printer;
    const FrontFeed& m_feed;
    const RcsekkBeallitas& m_s;
    const PrintSwitches m_on;
    const bool m_payerIsSender;
    // True for every feed without allo, whatever the side button shows. The back is thus printed
    // only with allo, and its constants exist for that feed alone.
    const bool m_front;
    const Party m_shownAddressee;
    QStringList m_backNotices;
};

void printMoneyOrderBatch(FrmLorvanta& w, const FrontFeed& feed)
{
    // Declared outside the print routine so that the list of skipped payers is still there for the
    // report after it ends.
    SkippedPayers skipped;
    const bool done = runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        // An upright A4 sheet in twips, on the printer current at this moment.
        job.printer.setHeight(16790);
        // At 1440 twips to the inch, 11910 is about 210 mm and the height above about 296 mm.
        job.printer.setWidth(11910);
        // The printer is chosen here and can be changed in the dialog that follows, so the
        // envelope, orientation and scale are set only after both.
        const auto [on, s] = readOrderSetup(job, MainSettingsUpper);
        job.dialogs.showPrinterCancelError(job.printer);
        const PayerFiles payers = openPayerFiles(job.files);
        const QList<qint32> numbers = batchRecordNumbers(*w.listView(QStringLiteral("ListView1")));
        // Checked before the loop, so a batch that does not pass stops before its first order is
        // printed.
        requireBatchRoom(numbers, payers);
        MoneyOrderBatch batch(w, job.printer, feed, s, on);
        if (feed.allo) {
            job.printer.setOrientation(OrientationCode::Landscape);
            job.printer.setPaperSize(PaperCode::EnvelopeDL);
            job.printer.setScaleMode(Printer::ScaleMillimetres);
        }
        forEachReadablePayer(job.printer, payers, numbers, batch.front(), skipped,
                             [&](qint32 record) { return batch.printPayer(record, skipped); });
        endDocument(job.printer, job.files);
    });
    // Skipped payers are reported only after a batch that ran to its end.
    if (done)
        skipped.report(w.dialogs());
}

}  // namespace

void FrmLorvanta::PrintCsAlloRcsekk() { printMoneyOrderBatch(*this, AlloFront); }

void FrmLorvanta::PrintCsFekvoRcsekk() { printMoneyOrderBatch(*this, FekvoFront); }

}  // namespace lorvanta
