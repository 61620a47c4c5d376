// The yellow-slip batch: one slip per payer of the list, from the payers' records, in both feeds.

#include <QStringList>

#include "amount/amountboxes.h"
#include "common/dialogs.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/slips/slipfeed.h"

namespace lorvanta {

namespace {

using namespace printframe;

// The batch's "Fekvő" slip puts the name 1 mm lower than the single slip.
constexpr SlipFeed FekvoBatchFeed = [] {
    // Copies the single slip's feed at compile time and changes one field, so any other change to
    // FekvoSlipFeed reaches the batch as well.
    SlipFeed feed = FekvoSlipFeed;
    feed.nameDy = 3;
    return feed;
}();

// AfterImport alone does not select every row; the feed and the automatic printing setting must
// agree as well.
enum class BatchRows { Selected, AfterImport };

// What every slip of the batch shares: the texts on the yellow-slip tab and the settings kept at the
// start.
struct BatchTexts {
    // There is no second notice or title here, because that line differs from payer to payer and
    // comes from the payer's notes. The third ones are read from the window fields numbered 2.
    QString notice1, notice3, title1, title3;
    bool identifierAsTitle;
    QString deadlinePrefix;
    bool deadlineFromRecord;

    BatchTexts(const FrmLorvanta& w, const Beallitas& settings)
        : notice1(w.text(QStringLiteral("Kozlemeny1"))),
          notice3(w.text(QStringLiteral("Kozlemeny2"))),
          title1(w.text(QStringLiteral("txtJogcim1"))),
          title3(w.text(QStringLiteral("txtJogcim2"))),
          identifierAsTitle(w.value(QStringLiteral("chkBefAzonMasolasa")) == 1),
          deadlinePrefix(settings.FizHatSzoveg.trimmed()),
          deadlineFromRecord(settings.FizHatBeolvas == FlagYes)
    {
    }
};

// Prints one slip for each printPayer call from the payer and the notes in Kozos. Each slip sets
// up the page again, works out the word lines and then prints the items in a fixed order,
// switching between two fonts. The settings are held by reference and must stay in place for the
// whole batch, while the window's texts are copied once at the start.
class SlipBatch {
public:
    SlipBatch(FrmLorvanta& w, Printer& printer, const SlipFeed& feed, const Beallitas& settings)
        : m_w(w), m_printer(printer), m_feed(feed), m_s(settings), m_texts(w, settings),
          m_on(printSwitches(settings)),
          m_x0(feed.allo ? pageOffset(AlloSlipOffsetAcross, settings.Vkorrekcio) : 0),
          m_y0(feed.allo ? AlloSlipOffsetDown : 0)
    {
    }

    // The slip of the payer in Kozos; false when its amount cannot be printed.
    bool printPayer(qint32 record, SkippedPayers& skipped)
    {
        // Both the payer and its notes must already be in Kozos; the record number is used only to
        // list a skipped payer.
        const NevekRekord& payer = kozos().AktNevek;
        const qint32 amount = payer.Osszegek[1];
        if (!batchAmountPrintable(amount)) {
            skipped.amountOutOfRange(record, payer.Nev.trimmed(), amount);
            return false;
        }
        // Must come before the set-up below, which works out the word lines through a call that is
        // given no amount.
        kozos().AzazOsszeg = amount;
        const wordlayout::WordLines words = m_feed.allo ? setUpAllo(amount) : setUpFekvo(amount);
        printItems(payer, kozos().AktKozl3sor.Kozlem3sor.trimmed(), amount, words);
        return true;
    }

private:
    // Adds the slip's place on the sheet to the stored position and the constant. Without allo
    // both offsets are 0, so only the stored position and the constant count.
    double x(Fixed stored, int constant = 0) const { return position(stored, constant, m_x0); }
    double y(Fixed stored, int constant = 0) const { return position(stored, constant, m_y0); }

    void figuresFont() { setFont(m_printer, m_s.BetuTipus1, m_s.BetuMeret1); }
    void textFont() { setFont(m_printer, m_s.BetuTipus2, m_s.BetuMeret2); }

    wordlayout::WordLines words()
    {
        return wordlayout::batchWordLines(m_printer, m_s.BetuTipus2, m_s.BetuMeret2, wordlayout::SlipJoinLimitMm);
    }

    // No amount: no figures and two empty word lines.
    wordlayout::WordLines setUpAllo(qint32 amount)
    {
        m_printer.setOrientation(OrientationCode::Landscape);
        m_printer.setScaleMode(Printer::ScaleMillimetres);
        // Returns before the figures font is set. Nothing is printed in the wrong font, because
        // printItems then leaves out the figures and sets the text font before its next item.
        if (amount == 0)
            return {};
        const wordlayout::WordLines lines = words();
        // The word lines are worked out with the text font, so the figures font is chosen only
        // after them, ready for the amount that printItems prints first.
        figuresFont();
        return lines;
    }

    wordlayout::WordLines setUpFekvo(qint32 amount)
    {
        const wordlayout::WordLines lines = words();
        // The amount is also shown in the window, payer by payer, which is why the batch needs a
        // window it can change.
        m_w.setText(QStringLiteral("lbOsszeg"), QString::number(amount));
        m_printer.setScaleMode(Printer::ScaleMillimetres);
        m_printer.setOrientation(OrientationCode::Portrait);
        m_printer.setHeight(105);
        m_printer.setWidth(210);
        figuresFont();
        return lines;
    }

    void printItems(const NevekRekord& payer, const QString& thirdNoticeLine, qint32 amount,
                    const wordlayout::WordLines& words)
    {
        // A zero amount is left out with allo but printed as a framed 0 otherwise. The figures
        // font is still in force from the set-up.
        if (m_on[0] && (amount != 0 || !m_feed.allo))
            printAmount(amount);
        textFont();
        // The payer's own line stands between the two shared ones, and the same line is used again
        // as the second title below.
        if (m_on[4])
            placeBlock(m_printer, x(m_s.Kozlemeny_x, m_feed.noticeDx), y(m_s.Kozlemeny_y, m_feed.noticeDy),
                       {m_texts.notice1, thirdNoticeLine, m_texts.notice3});
        if (m_on[1])
            printWords(words);
        // Only the identifier uses the figures font at this point. The text font has to be set
        // again after it, outside the condition, or the titles and addresses would come out in the
        // wrong one.
        figuresFont();
        const QString identifier = payer.BefizAzonosito.trimmed();
        if (m_on[7])
            placeText(m_printer, x(m_s.BefizAzon_x, m_feed.identifierDx), y(m_s.BefizAzon_y), identifier);
        textFont();
        // The third line is the payer's identifier when the tab asks for it, otherwise the shared
        // text. The deadline is last, so when it is empty no other line moves.
        if (m_on[5])
            placeBlock(m_printer, x(m_s.Jogcim_x, m_feed.titleDx), y(m_s.Jogcim_y),
                       {m_texts.title1, thirdNoticeLine, m_texts.identifierAsTitle ? identifier : m_texts.title3,
                        deadline(payer)});
        // The two copies differ only in their column; every height is shared.
        printAddress(payer, m_s.Cim_x1);
        printAddress(payer, m_s.Cim_x2);
    }

    // Both copies on one line.
    void printAmount(qint32 amount)
    {
        const QString figures = wordlayout::framedFigures(QString::number(amount));
        // Placed without advancing, so that the second copy can follow on the same row and needs
        // no height of its own.
        placeTextNoAdvance(m_printer, x(m_s.Osszeg_x1, m_feed.amountDx), y(m_s.Osszeg_y, m_feed.amountDy), figures);
        placeBehind(m_printer, x(m_s.Osszeg_x2, m_feed.amountDx), figures);
    }

    void printWords(const wordlayout::WordLines& words)
    {
        // Here y1 and y2 are the heights of the first and second line, shared by both copies. The
        // money order's settings use the same names for the heights of its two copies, so the two
        // must not be mixed up.
        for (const auto& [copyX, dx] : {std::pair{m_s.CsSzoveg_x1, m_feed.wordsStubDx},
                                        std::pair{m_s.CsSzoveg_x2, m_feed.wordsMainDx}}) {
            placeText(m_printer, x(copyX, dx), y(m_s.CsSzoveg_y1, m_feed.wordLine1Dy), words.line1);
            placeText(m_printer, x(copyX, dx), y(m_s.CsSzoveg_y2, m_feed.wordLine2Dy), words.line2);
        }
    }

    QString deadline(const NevekRekord& payer) const
    {
        // If the record's deadline is blank, the prefix is still printed, followed by a single
        // blank.
        return m_texts.deadlineFromRecord ? m_texts.deadlinePrefix + u' ' + payer.FizHatarido.trimmed() : QString();
    }

    // Without the name a blank holds its line where the print position stands.
    void printAddress(const NevekRekord& payer, Fixed copyX)
    {
        const double left = x(copyX, m_feed.addressDx);
        if (m_on[2])
            placeText(m_printer, left, y(m_s.Cim_y, m_feed.nameDy), payer.Nev.trimmed());
        else
            m_printer.print(QStringLiteral(" "));
        // One switch covers the town, the street and the postcode. Town and street follow the name
        // or its blank line by line, so they depend on the branch above, while the postcode has
        // its own stored height.
        if (m_on[3]) {
            placeOnNextLine(m_printer, left, payer.Helyseg.trimmed().toUpper());
            placeOnNextLine(m_printer, left, streetLine(payer));
            placeText(m_printer, left, y(m_s.Irsz_y), payer.Irszam.text());
        }
    }

    FrmLorvanta& m_w;
    Printer& m_printer;
    const SlipFeed& m_feed;
    const Beallitas& m_s;
    const BatchTexts m_texts;
    const PrintSwitches m_on;
    const qint16 m_x0;
    const qint16 m_y0;
};

// "Álló": the printer dialog, and after an import with automatic printing on every row of the list.
void printSlipBatch(FrmLorvanta& w, const SlipFeed& feed, BatchRows rows)
{
    SkippedPayers skipped;
    const FailureStyle style = feed.allo ? FailureStyle::CancelWithErrorNumber : FailureStyle::CancelWithErrorNumber;
    const bool done = runPrintRoutine(w.printer(), w.dialogs(), style, [&](PrintJob& job) {
        // An upright A4 sheet in twips, on the printer current at this moment.
        job.printer.setHeight(16790);
        job.printer.setWidth(11910);
        const Beallitas& settings = readMainSettings(job.files, MainSettingsUpper);
        // Building the batch only reads the window and the settings and prints nothing, so it can
        // come before the printer is chosen.
        SlipBatch batch(w, job.printer, feed, settings);
        choosePrinter(job.printer, settings, DefaultTracking::Without);
        if (feed.allo)
            job.dialogs.showPrinterCancelError(job.printer);
        const PayerFiles payers = openPayerFiles(job.files);
        // All three conditions are needed: after an import with AutoPrint at 0, only the selected
        // rows are printed.
        const bool everyRow = feed.allo && rows == BatchRows::AfterImport && settings.AutoPrint != 0;
        const QList<qint32> numbers = batchRecordNumbers(*w.listView(QStringLiteral("ListView1")), everyRow);
        // Stands before the loop so that a batch that fails the check prints no slip at all.
        requireBatchRoom(numbers, payers);
        forEachReadablePayer(job.printer, payers, numbers, true, skipped,
                             [&](qint32 record) { return batch.printPayer(record, skipped); });
        endDocument(job.printer, job.files);
    });
    // As the list of skipped payers may be incomplete after a failure, it is shown only when the
    // routine succeeded.
    if (done)
        skipped.report(w.dialogs());
}

}  // namespace

void FrmLorvanta::PrintCsAlloCsekk() { printSlipBatch(*this, AlloSlipFeed, BatchRows::Selected); }

// Differs from the plain allo batch only in the row mode, which lets automatic printing take the
// whole list.
void FrmLorvanta::PrintCsAlloCsekkAfterImport() { printSlipBatch(*this, AlloSlipFeed, BatchRows::AfterImport); }

void FrmLorvanta::PrintCsFekvoCsekk() { printSlipBatch(*this, FekvoBatchFeed, BatchRows::Selected); }

}  // namespace lorvanta
