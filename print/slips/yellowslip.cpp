// The single yellow payment slip, from the fields of its tab, in both feeds.

#include <QStringList>

#include "amount/amountboxes.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/slips/slipfeed.h"

namespace lorvanta {

namespace {

using namespace printframe;

// The fields of the yellow-slip tab, as they stand when the slip prints.
struct SlipFields {
    // Copies of the texts, so the drawing methods work from one snapshot and never go back to the
    // window's controls.
    QString name, town, street, postcode;
    QString amount, words21, words11;
    QString notice1, thirdNoticeLine, notice3;
    QString title1, title3, deadline;
    QString identifier;
    bool identifierAsTitle = false;

    // The fields are found by control name at run time. Only a tick value of exactly 1 turns
    // identifierAsTitle on; 0 or 2 leaves it off.
    explicit SlipFields(const FrmLorvanta& w)
        : name(w.text(QStringLiteral("txNev"))),
          town(w.text(QStringLiteral("txCim1"))),
          street(w.text(QStringLiteral("txCim2"))),
          postcode(w.text(QStringLiteral("txIrszam"))),
          amount(w.text(QStringLiteral("txOsszeg"))),
          words21(w.text(QStringLiteral("txtSzoveg21"))),
          words11(w.text(QStringLiteral("txtSzoveg11"))),
          notice1(w.text(QStringLiteral("Kozlemeny1"))),
          thirdNoticeLine(w.text(QStringLiteral("txtKozl3sor(0)"))),
          notice3(w.text(QStringLiteral("Kozlemeny2"))),
          title1(w.text(QStringLiteral("txtJogcim1"))),
          title3(w.text(QStringLiteral("txtJogcim2"))),
          deadline(w.text(QStringLiteral("txtFizHatIdo"))),
          identifier(w.text(QStringLiteral("txBefizAzonosito"))),
          identifierAsTitle(w.value(QStringLiteral("chkBefAzonMasolasa")) == 1)
    {
    }
};

// Draws one slip on a printer that is already chosen. It keeps references to the feed, settings
// and fields, so all of them must outlive it, as the locals of printYellowSlip do. setUpPage has
// to run before printItems, because the positions are meant in the scale it sets.
class SlipPrinter {
public:
    // The page offset is worked out once here and then goes into each position through x and y. In
    // Fekvő both offsets are 0, so the stored positions count from the page's own corner.
    SlipPrinter(PrintJob& job, const SlipFeed& feed, const Beallitas& settings, const SlipFields& fields)
        : m_printer(job.printer), m_feed(feed), m_s(settings), m_f(fields), m_on(printSwitches(settings)),
          m_x0(feed.allo ? pageOffset(AlloSlipOffsetAcross, settings.Vkorrekcio) : 0),
          m_y0(feed.allo ? AlloSlipOffsetDown : 0)
    {
    }

    void setUpPage()
    {
        m_printer.setScaleMode(Printer::ScaleMillimetres);
        if (m_feed.allo) {
            m_printer.setOrientation(OrientationCode::Landscape);
        } else {
            // The size given in printYellowSlip came before choosePrinter; this one comes after it
            // and so reaches the printer that was chosen.
            m_printer.setOrientation(OrientationCode::Portrait);
            m_printer.setHeight(105);
            m_printer.setWidth(210);
        }
    }

    void printItems()
    {
        // A font stays in force until the next one is set, so the order of these calls decides the
        // typeface of each item. An item moved across a font line prints in the other font.
        figuresFont();
        if (m_on[0])
            printAmount();
        textFont();
        if (m_on[4])
            printNotice();
        if (m_on[1])
            printWords();
        figuresFont();
        // The figures font is set again above because the notice and the words switched to the
        // text font.
        if (m_on[7])
            placeText(m_printer, x(m_s.BefizAzon_x, m_feed.identifierDx), y(m_s.BefizAzon_y), m_f.identifier);
        textFont();
        if (m_on[5])
            printPaymentTitle();
        // Both address copies are called without a switch here; printAddress tests switches 2 and
        // 3 itself, for the name and for the address lines.
        printAddress(m_s.Cim_x1);
        printAddress(m_s.Cim_x2);
    }

private:
    // Adds the stored position, the feed's constant and the page offset. With a stored 20,
    // amountDx 10 and an Álló offset of 78 the amount starts at 108 mm; in Fekvő the same 20 stays
    // 20.
    double x(Fixed stored, int constant = 0) const { return position(stored, constant, m_x0); }
    double y(Fixed stored, int constant = 0) const { return position(stored, constant, m_y0); }

    void figuresFont() { setFont(m_printer, m_s.BetuTipus1, m_s.BetuMeret1); }
    void textFont() { setFont(m_printer, m_s.BetuTipus2, m_s.BetuMeret2); }

    // Both copies on one line.
    void printAmount()
    {
        // The second copy is given no height of its own: it goes on the line where the first left
        // the print position, so the first must be placed without advancing.
        const QString figures = wordlayout::framedFigures(m_f.amount);
        placeTextNoAdvance(m_printer, x(m_s.Osszeg_x1, m_feed.amountDx), y(m_s.Osszeg_y, m_feed.amountDy), figures);
        placeBehind(m_printer, x(m_s.Osszeg_x2, m_feed.amountDx), figures);
    }

    void printNotice()
    {
        // The middle line alone is trimmed. The same text serves again as the second line of the
        // payment title.
        placeBlock(m_printer, x(m_s.Kozlemeny_x, m_feed.noticeDx), y(m_s.Kozlemeny_y, m_feed.noticeDy),
                   {m_f.notice1, m_f.thirdNoticeLine.trimmed(), m_f.notice3});
    }

    void printWords()
    {
        // The stub and the main part get the same two lines at the same two heights; they differ
        // in the stored column and its constant, 8 and 7 in Álló.
        const wordlayout::WordLines words = wordlayout::framedByLines(m_f.words21, m_f.words11);
        for (const auto& [copyX, dx] : {std::pair{m_s.CsSzoveg_x1, m_feed.wordsStubDx},
                                        std::pair{m_s.CsSzoveg_x2, m_feed.wordsMainDx}}) {
            placeText(m_printer, x(copyX, dx), y(m_s.CsSzoveg_y1, m_feed.wordLine1Dy), words.line1);
            placeText(m_printer, x(copyX, dx), y(m_s.CsSzoveg_y2, m_feed.wordLine2Dy), words.line2);
        }
    }

    void printPaymentTitle()
    {
        // Álló keeps the identifier's outer spaces and Fekvő drops them. It matters here only when
        // the identifier takes the place of the third title line.
        const QString identifier = m_feed.allo ? m_f.identifier : m_f.identifier.trimmed();
        placeBlock(m_printer, x(m_s.Jogcim_x, m_feed.titleDx), y(m_s.Jogcim_y),
                   {m_f.title1, m_f.thirdNoticeLine.trimmed(), m_f.identifierAsTitle ? identifier : m_f.title3,
                    m_f.deadline});
    }

    // Without the name a blank holds its line: in "Álló" at the name's height, in "Fekvő" where the
    // print position stands.
    void printAddress(Fixed copyX)
    {
        const double left = x(copyX, m_feed.addressDx);
        const double nameY = y(m_s.Cim_y, m_feed.nameDy);
        if (m_on[2]) {
            placeText(m_printer, left, nameY, m_f.name.trimmed());
        } else {
            if (m_feed.allo)
                m_printer.setCurrentY(nameY);
            m_printer.print(QStringLiteral(" "));
        }
        if (m_on[3]) {
            // Town and street take their height from whatever was printed just before, the name or
            // its blank, so that line must come first even when the name is switched off.
            placeOnNextLine(m_printer, left, m_f.town.trimmed().toUpper());
            placeOnNextLine(m_printer, left, m_f.street.trimmed());
            // The postcode has a stored height of its own and does not move with the lines above
            // it.
            placeText(m_printer, left, y(m_s.Irsz_y), m_f.postcode);
        }
    }

    Printer& m_printer;
    const SlipFeed& m_feed;
    const Beallitas& m_s;
    const SlipFields& m_f;
    const PrintSwitches m_on;
    const qint16 m_x0;
    const qint16 m_y0;
};

// Common path of both feeds: read the fields, refuse an empty payer, read the settings, choose the
// printer, draw, end the document. An exception on the way skips the remaining steps, endDocument
// among them.
void printYellowSlip(FrmLorvanta& w, const SlipFeed& feed)
{
    runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        if (!feed.allo) {
            // An upright A4 sheet in twips, on the printer current at this moment.
            job.printer.setHeight(16790);
            job.printer.setWidth(11910);
        }
        const SlipFields fields(w);
        // A name made of spaces alone counts as missing. The test stands before the settings are
        // read and the printer is chosen, so a refused slip draws nothing.
        if (fields.name.trimmed().isEmpty()) {
            refuseWithoutPayer(w, job, PageSetUp::Reset);
            return;
        }
        const Beallitas& settings = readMainSettings(job.files, MainSettingsLower);
        choosePrinter(job.printer, settings, DefaultTracking::With);
        SlipPrinter slip(job, feed, settings, fields);
        slip.setUpPage();
        slip.printItems();
        endDocument(job.printer, job.files);
    });
}

}  // namespace

// Landscape page with the page offset and a constant for most items.
void FrmLorvanta::PrintAlloCsekk() { printYellowSlip(*this, AlloSlipFeed); }

// Portrait page without an offset; the name's height is the one position with a constant, 2 mm.
void FrmLorvanta::PrintFekvoCsekk() { printYellowSlip(*this, FekvoSlipFeed); }

}  // namespace lorvanta
