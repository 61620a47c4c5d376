// The cash-on-delivery card, front or back: one card from the fields of its tab, or a batch of cards
// for the selected payers, in both feeds.

#include <QStringList>

#include "amount/amountboxes.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"

namespace lorvanta {

namespace {

using namespace printframe;

// What a feed adds to the stored positions, in mm, each block its own constants.
struct CardFeed {
    bool allo;
    bool batch;
    int amountDx, amountDy;
    int markDx, rMarkDy, elMarkDy;
    int nameDx, nameDy;
    int wordsDx, wordsDy;
    int recipientDx, recipientDy;
    int backDx, backDy;
};

constexpr CardFeed AlloCard{true, false, 65, 0, 62, -1, 9, 67, -2, 63, -2, 64, -1, 64, -1};
constexpr CardFeed FekvoCard{false, false, 26, -3, 24, -2, 6, 26, -4, 25, -4, 25, -3, 26, -3};
constexpr CardFeed AlloBatch{true, true, 65, 0, 62, -1, 9, 67, -2, 63, -2, 64, -1, 64, -1};
constexpr CardFeed FekvoBatch{false, true, 26, -3, 24, -1, 7, 26, -4, 26, -4, 25, -3, 26, -3};

constexpr double MarkPoints = 24;
constexpr double BatchJoinLimitMm = wordlayout::SlipJoinLimitMm;
const QString FrontShownCaption = QStringLiteral("Hátoldala");

// What the batch takes from the screen, the same on every card.
struct CardScreen {
    bool front = true;
    bool rMark = false;
    bool elMark = false;
    QStringList recipient;

    explicit CardScreen(const FrmLorvanta& w)
        : front(w.text(QStringLiteral("cmdUtanvetOdalCsere")) == FrontShownCaption),
          rMark(w.value(QStringLiteral("chkUtanvetR")) == 1),
          elMark(w.value(QStringLiteral("chkUtanvetEL")) == 1),
          recipient{w.text(QStringLiteral("lbUNev")), w.text(QStringLiteral("lbUHelyseg")),
                    w.text(QStringLiteral("lbUCim")), w.text(QStringLiteral("lbUIrszam"))}
    {
    }
};

// One card's own texts.
struct CardTexts {
    QString amount;
    QStringList nameBlock;  // name, address line
    wordlayout::WordLines words;
    QStringList back;  // name, town, street, postcode
};

CardTexts screenCard(const FrmLorvanta& w)
{
    CardTexts card;
    card.amount = wordlayout::framedFigures(w.text(QStringLiteral("txUosszeg")));
    card.nameBlock = {w.text(QStringLiteral("txUNev")), w.text(QStringLiteral("txUCim"))};
    card.words = {w.text(QStringLiteral("lbosszegBetuvel1")), w.text(QStringLiteral("lbosszegBetuvel2"))};
    card.back = {w.text(QStringLiteral("lbUNevHatul")), w.text(QStringLiteral("lbUHelysegHatul")),
                 w.text(QStringLiteral("lbUCimHatul")), w.text(QStringLiteral("lbUIrszamHatul"))};
    return card;
}

// A foreign address keeps its street in Nev2, its postcode with the town in Helyseg and its country in
// Cim; the card shows it as the tab does.
QString addressLine(const NevekRekord& p)
{
    if (p.KulfCim != 0)
        return p.Nev2.trimmed() + QStringLiteral(", ") + p.Helyseg.trimmed() + QStringLiteral(", ") + p.Cim.trimmed();
    return p.Irszam.text() + u' ' + p.Helyseg.trimmed() + QStringLiteral(", ") + p.Cim.text();
}

QStringList backLines(const NevekRekord& p)
{
    if (p.KulfCim != 0)
        return {p.Nev.text(), p.Helyseg.trimmed() + QStringLiteral(", ") + p.Cim.trimmed(), p.Nev2.trimmed(),
                p.Irszam.text()};
    return {p.Nev.text(), p.Helyseg.text(), p.Cim.text(), p.Irszam.text()};
}

// The card of the payer in Kozos::AktNevek: the first amount in figures and, when not 0, in words
// measured in the slip's text font.
CardTexts recordCard(Printer& printer, const Beallitas& main)
{
    Kozos& k = kozos();
    const NevekRekord& payer = k.AktNevek;
    CardTexts card;
    k.AzazOsszeg = payer.Osszegek[1];
    if (k.AzazOsszeg != 0) {
        card.words = wordlayout::batchWordLines(printer, main.BetuTipus2, main.BetuMeret2, BatchJoinLimitMm);
        card.amount = wordlayout::framedFigures(QString::number(k.AzazOsszeg));
    }
    card.nameBlock = {payer.Nev.text(), addressLine(payer)};
    card.back = backLines(payer);
    return card;
}

class CardPrinter {
public:
    CardPrinter(Printer& printer, const CardFeed& feed, const CardScreen& screen)
        : m_printer(printer), m_feed(feed), m_screen(screen), m_s(kozos().UlapBeall), m_fonts(kozos().RcsekkBeall)
    {
    }

    void setUpPage()
    {
        m_printer.setScaleMode(Printer::ScaleMillimetres);
        if (m_feed.allo) {
            m_printer.setPaperSize(PaperCode::EnvelopeDL);
            m_printer.setOrientation(OrientationCode::Landscape);
        } else if (m_feed.batch) {
            m_printer.setPaperSize(PaperCode::EnvelopeDL);
            m_printer.setWidth(150);
            m_printer.setHeight(105);
        }
    }

    void print(const CardTexts& card)
    {
        if (m_screen.front)
            printFront(card);
        else
            printBack(card);
    }

private:
    void figuresFont() { setFont(m_printer, m_fonts.BetuTipus1, m_fonts.BetuMeret1); }
    void textFont() { setFont(m_printer, m_fonts.BetuTipus2, m_fonts.BetuMeret2); }

    void printFront(const CardTexts& card)
    {
        figuresFont();
        const double amountX = position(m_s.Osszeg_x, m_feed.amountDx);
        placeText(m_printer, amountX, position(m_s.Osszeg_y1, m_feed.amountDy), card.amount);
        placeText(m_printer, amountX, position(m_s.Osszeg_y2, m_feed.amountDy), card.amount);
        if (m_screen.rMark)
            printMark(m_feed.rMarkDy);
        if (m_screen.elMark)
            printMark(m_feed.elMarkDy);
        textFont();
        placeBlock(m_printer, position(m_s.Felado_x, m_feed.nameDx), position(m_s.Felado_y, m_feed.nameDy),
                   card.nameBlock);
        placeBlock(m_printer, position(m_s.CsSzoveg_x, m_feed.wordsDx), position(m_s.CsSzoveg_y, m_feed.wordsDy),
                   {card.words.line1, card.words.line2});
        placeBlock(m_printer, position(m_s.Cim_x, m_feed.recipientDx), position(m_s.Cim_y, m_feed.recipientDy),
                   m_screen.recipient);
    }

    void printMark(int dy)
    {
        m_printer.setFontSize(MarkPoints);
        placeText(m_printer, position(m_s.RX_x, m_feed.markDx), position(m_s.RX_y, dy), QStringLiteral("X"));
    }

    void printBack(const CardTexts& card)
    {
        textFont();
        placeBlock(m_printer, position(m_s.KuldCim_x, m_feed.backDx), position(m_s.KuldCim_y, m_feed.backDy),
                   card.back);
    }

    Printer& m_printer;
    const CardFeed& m_feed;
    const CardScreen& m_screen;
    const UlapBeallitas& m_s;
    const RcsekkBeallitas& m_fonts;
};

// SetRcsekk.dat and SetUlap.dat into Kozos; both stay open to the end of the routine.
void readCardSettings(PrintFiles& files)
{
    Kozos& k = kozos();
    k.RcsekkBeall = files.open(QString::fromLatin1(RcsekkBeallitas::FileName), RcsekkBeallitas::Length)
                        .read<RcsekkBeallitas>(1);
    k.UlapBeall = files.open(QString::fromLatin1(UlapBeallitas::FileName), UlapBeallitas::Length)
                      .read<UlapBeallitas>(1);
}

// The amount box lays its words out again on the printer the card goes to, so the words printed say
// the amount printed. Words that cannot be laid out (a text font the printer refuses, a settings
// file that cannot be read) fail the card before anything is drawn, as they fail its batch.
void layOutWordsForPrinting(FrmLorvanta& w) { w.txUosszeg_Change(); }

void printSingleCard(FrmLorvanta& w, const CardFeed& feed)
{
    runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        if (w.text(QStringLiteral("txNev")).trimmed().isEmpty()) {
            refuseWithoutPayer(w, job, PageSetUp::Keep);
            return;
        }
        choosePrinter(job.printer, readMainSettings(job.files, MainSettingsLower), DefaultTracking::Without);
        readCardSettings(job.files);
        const CardScreen screen(w);
        if (screen.front)
            layOutWordsForPrinting(w);
        CardPrinter card(job.printer, feed, screen);
        card.setUpPage();
        card.print(screenCard(w));
        endDocument(job.printer, job.files);
    });
}

// A payer whose amount the words cannot say is left out, as in the other batches; the back carries no
// amount.
void printCardBatch(FrmLorvanta& w, const CardFeed& feed)
{
    SkippedPayers skipped;
    const bool printed = runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        job.files.closeAll();
        const Beallitas main = readMainSettings(job.files, MainSettingsLower);
        choosePrinter(job.printer, main, DefaultTracking::Without);
        job.files.closeAll();
        readCardSettings(job.files);
        const CardScreen screen(w);
        CardPrinter card(job.printer, feed, screen);
        card.setUpPage();
        PayerFiles payers;
        payers.nevek = &job.files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
        const QList<qint32> numbers = batchRecordNumbers(*w.listView(QStringLiteral("ListView1")));
        forEachReadablePayer(job.printer, payers, numbers, false, skipped, [&](qint32 record) {
            const NevekRekord& payer = kozos().AktNevek;
            if (screen.front && !batchAmountPrintable(payer.Osszegek[1])) {
                skipped.amountOutOfRange(record, payer.Nev.trimmed(), payer.Osszegek[1]);
                return false;
            }
            card.print(recordCard(job.printer, main));
            return true;
        });
        endDocument(job.printer, job.files);
    });
    if (printed)
        skipped.report(w.dialogs());
}

}  // namespace

void FrmLorvanta::PrintAlloULap() { printSingleCard(*this, AlloCard); }

void FrmLorvanta::PrintFekvoULap() { printSingleCard(*this, FekvoCard); }

void FrmLorvanta::PrintCsAlloUlap() { printCardBatch(*this, AlloBatch); }

void FrmLorvanta::PrintCsFekvoUlap() { printCardBatch(*this, FekvoBatch); }

}  // namespace lorvanta
