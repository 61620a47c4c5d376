// The single pink money order, front or back, from the fields of its tab, in both feeds.

#include <QStringList>

#include "common/dialogs.h"
#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/slips/moneyorderfront.h"

namespace lorvanta {

namespace moneyorder {

using namespace printframe;

// Prints in a fixed order, since the font and the print position carry over from one item to the
// next. The switches 0 to 3 govern the figures, the words, the sender's name and the sender's
// address; the addressee is printed whatever they say.
void printFront(Printer& printer, const FrontFeed& feed, const RcsekkBeallitas& s, const PrintSwitches& on,
                const FrontTexts& texts, std::optional<qint16> addresseePoints)
{
    setFont(printer, s.BetuTipus1, s.BetuMeret1);
    if (on[0]) {
        // The amount appears three times: at x1 and x2 on the first row, then at x2 on the second.
        // The first is placed without advancing so that the next one can follow behind it on the
        // same row.
        placeTextNoAdvance(printer, position(s.Osszeg_x1, feed.figuresDx), position(s.Osszeg_y1, feed.figuresDy),
                           texts.figures);
        placeBehind(printer, position(s.Osszeg_x2, feed.figuresDx), texts.figures);
        placeTextNoAdvance(printer, position(s.Osszeg_x2, feed.figuresDx), position(s.Osszeg_y2, feed.figuresDy),
                           texts.figures);
    }
    setFont(printer, s.BetuTipus2, s.BetuMeret2);
    if (on[1]) {
        // Each copy has two lines, both measured from the one stored height of that copy. With
        // AlloFront the first copy adds 5 and 11 mm and the second 3 and 9, so the lines are 6 mm
        // apart in both; with FekvoFront they are 7 mm apart.
        const double copy1 = position(s.CsSzoveg_x1, feed.wordsCopy1Dx);
        const double copy2 = position(s.CsSzoveg_x2, feed.wordsCopy2Dx);
        placeText(printer, copy1, position(s.CsSzoveg_y1, feed.wordsCopy1LineADy), texts.words.line1);
        placeText(printer, copy1, position(s.CsSzoveg_y1, feed.wordsCopy1LineBDy), texts.words.line2);
        placeText(printer, copy2, position(s.CsSzoveg_y2, feed.wordsCopy2LineADy), texts.words.line1);
        placeText(printer, copy2, position(s.CsSzoveg_y2, feed.wordsCopy2LineBDy), texts.words.line2);
    }
    // Without the name a blank holds its line where the print position stands.
    if (on[2])
        placeText(printer, position(s.Felado_x, feed.senderNameDx), position(s.Felado_y, feed.senderNameDy),
                  texts.senderName);
    else
        printer.print(QStringLiteral(" "));
    // The address has no stored height: it goes on the line after whatever was printed last, so
    // the name or its blank must come first. With FekvoFront it starts 5 mm right of the name,
    // with AlloFront in the same column.
    if (on[3])
        placeOnNextLine(printer, position(s.Felado_x, feed.senderAddressDx), texts.senderAddress);

    const Party& to = texts.addressee;
    // Without a given size the addressee keeps the size of the text font set above.
    const auto addresseeSize = [&] {
        if (addresseePoints)
            printer.setFontSize(*addresseePoints);
    };
    for (const auto& [copyX, dx, blockY, postcodeY] :
         {std::tuple{s.Cim_x1, feed.addresseeCopy1Dx, s.Cim_y, s.Irsz_y},
          std::tuple{s.Cim_x2, feed.addresseeCopy2Dx, s.Cim2_y, s.Irsz2_y}}) {
        // Each copy has its own column and heights. The postcode is placed by its own stored
        // height and not as a fourth line of the block, so the two can be adjusted separately.
        const double left = position(copyX, dx);
        addresseeSize();
        placeBlock(printer, left, position(blockY, feed.addresseeDy), {to.name, to.town, to.street});
        addresseeSize();
        placeText(printer, left, position(postcodeY, feed.addresseeDy), to.postcode);
    }
}

OrderSetup readOrderSetup(PrintJob& job, const QString& mainSettingsName)
{
    const Beallitas& settings = readMainSettings(job.files, mainSettingsName);
    choosePrinter(job.printer, settings, DefaultTracking::Without);
    // The switches are copied out here, as the main settings are not used again once the files are
    // closed.
    const PrintSwitches on = printSwitches(settings);
    job.files.closeAll();
    // The reference is bound to the copy in Kozos and not to the record just read, so it stays
    // valid after the return. Reading these settings again would change what the caller sees
    // through it.
    const RcsekkBeallitas& s = kozos().RcsekkBeall =
        job.files.open(QString::fromLatin1(RcsekkBeallitas::FileName), RcsekkBeallitas::Length)
            .read<RcsekkBeallitas>(1);
    return {on, s};
}

}  // namespace moneyorder

namespace {

using namespace printframe;
using namespace moneyorder;

// The constants a feed adds to the stored positions of the back, in mm.
struct BackFeed {
    // Both constants are added to the same stored sender column. The postcode therefore starts 5
    // mm right of the sender lines in both feeds: 9 - 4 with allo, 1 - (-4) without.
    int senderDx, senderDy, postcodeDx;
    int noticeDx, noticeDy;
};

constexpr BackFeed AlloBack{4, -4, 9, 4, -2};
constexpr BackFeed FekvoBack{-4, -6, 1, -4, -4};

QString trimmedText(const FrmLorvanta& w, const QString& name) { return w.text(name).trimmed(); }

FrontTexts frontFromScreen(const FrmLorvanta& w)
{
    FrontTexts texts;
    texts.figures = wordlayout::framedFigures(w.text(QStringLiteral("RtxOsszeg")));
    texts.words = wordlayout::framedByLines(w.text(QStringLiteral("RtxtSzoveg21")), w.text(QStringLiteral("RtxtSzoveg11")));
    texts.senderName = trimmedText(w, FrmLorvanta::indexed("RtxNev", 0));
    texts.senderAddress = trimmedText(w, QStringLiteral("RtxCim"));
    // Party is filled by position as name, town, street, postcode; all four are strings, so a swap
    // would compile unnoticed.
    texts.addressee = {trimmedText(w, QStringLiteral("RlbNev")), trimmedText(w, QStringLiteral("RlbHelys")),
                       trimmedText(w, QStringLiteral("RlbCim")), trimmedText(w, QStringLiteral("RlbIrsz"))};
    return texts;
}

// Sender block (name, town, street, an empty line, the postcode further right), then four notice
// lines; the switches do not apply.
void printBack(Printer& printer, const BackFeed& feed, const RcsekkBeallitas& s, const FrmLorvanta& w)
{
    setFont(printer, s.BetuTipus2, s.BetuMeret2);
    const double senderX = position(s.FeladoHatoldal_x, feed.senderDx);
    placeBlock(printer, senderX, position(s.FeladoHatoldal_y, feed.senderDy),
               {trimmedText(w, QStringLiteral("txtNevHatul")), trimmedText(w, QStringLiteral("txtHelysHatul")),
                trimmedText(w, QStringLiteral("txtCimHatul"))});
    // Printing an empty string uses up the line after the street. The postcode goes on the line
    // after that, so without this call it would move up by one.
    printer.print(QString());
    placeOnNextLine(printer, position(s.FeladoHatoldal_x, feed.postcodeDx), trimmedText(w, QStringLiteral("txtIrszHatul")));
    QStringList notices;
    for (int line = 0; line < 4; ++line)
        notices.append(trimmedText(w, FrmLorvanta::indexed("RcsekkKozlemenyHatul", line)));
    placeBlock(printer, position(s.KozlemHatoldal_x, feed.noticeDx), position(s.KozlemHatoldal_y, feed.noticeDy),
               notices);
}

// With allo both sides get the same sheet. Without it only the back sets an orientation, and the
// front keeps the one the printer already has.
void setUpPage(Printer& printer, bool allo, bool front)
{
    printer.setScaleMode(Printer::ScaleMillimetres);
    if (allo) {
        printer.setOrientation(OrientationCode::Landscape);
        printer.setPaperSize(PaperCode::EnvelopeDL);
    } else if (!front) {
        printer.setOrientation(OrientationCode::Portrait);
    }
}

// A failure cancels the document and says so.
void printMoneyOrder(FrmLorvanta& w, bool allo)
{
    runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        // The button names the side it would switch to, so the caption for the back means that the
        // front is on show. Any other caption prints the back.
        const bool front = w.text(QStringLiteral("cmdOldalCsere")) == FrontShownCaption;
        std::optional<FrontTexts> texts;
        if (front)
            texts = frontFromScreen(w);
        // This chooses the printer, so it must come before setUpPage, whose sheet and scale are
        // meant for the chosen one.
        const auto [on, s] = readOrderSetup(job, MainSettingsLower);
        setUpPage(job.printer, allo, front);
        if (front) {
            // The texts were filled under the same front condition, so they hold a value here. No
            // addressee size is passed, which leaves the addressee in the text font's own size.
            printFront(job.printer, allo ? AlloFront : FekvoFront, s, on, *texts);
        } else {
            setFont(job.printer, s.BetuTipus1, s.BetuMeret1);
            printBack(job.printer, allo ? AlloBack : FekvoBack, s, w);
        }
        endDocument(job.printer, job.files);
    });
}

}  // namespace

void FrmLorvanta::PrintAlloRCsekk() { printMoneyOrder(*this, true); }

void FrmLorvanta::PrintFekvoRCsekk() { printMoneyOrder(*this, false); }

}  // namespace lorvanta
