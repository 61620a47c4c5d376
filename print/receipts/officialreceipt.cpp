// The official-document return receipt: single from the fields of its tab, or one page per
// selected payer, in both feeds. Every routine skips failing statements.

#include <optional>

#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"
#include "print/receipts/receiptprint.h"

namespace lorvanta {

using namespace printframe;
using namespace receipts;

namespace {

// What a feed adds to the stored positions, in mm; the sender block and the barcode add their own.
struct DocumentFeed {
    bool allo;
    int dx, dy;
    bool dlPaper;  // PaperSize 27 is set
};

// The sender block has no stored position of its own: it starts 15 mm above the document number.
// With Iratszam_y at 40 and a dy of -3 it starts at 40 - 15 - 3 = 22.
constexpr int SenderDy = -15;
// The barcode hangs on the item identifier's stored position, 5 mm further right and 5 mm lower.
constexpr int BarcodeDx = 5;
constexpr int BarcodeDy = 5;

constexpr DocumentFeed SingleAllo{true, 55, 0, true};
// Differs from BatchFekvo only in leaving the paper size alone, so here the page gets its measures
// just from the width and height in setUpPage.
constexpr DocumentFeed SingleFekvo{false, 20, -3, false};
constexpr DocumentFeed BatchAllo{true, 55, 0, true};
constexpr DocumentFeed BatchFekvo{false, 20, -3, true};

// The texts of one receipt, each trimmed; a block left out is empty.
struct DocumentReceipt {
    QStringList addressee;  // name, town, street, postcode
    // No value means the tab's switch is off and print skips the block; a block of empty texts
    // would still go through the placing steps.
    std::optional<QStringList> returnAddress;
    std::optional<QStringList> sender;
    std::optional<QString> barcode;
    QString number, kind, enclosure;
    QString notice, postOffice, itemId;
};

QString trimmedText(const FrmLorvanta& w, const QString& name) { return w.text(name).trimmed(); }
QString trimmedText(const FrmLorvanta& w, const char* name) { return trimmedText(w, QString::fromLatin1(name)); }
bool ticked(const FrmLorvanta& w, const QString& name) { return w.value(name) == 1; }

// The switches and texts of the tab that every receipt of a batch shares.
struct DocumentTab {
    bool returnAddress, sender, barcode;
    QString notice, postOffice, itemId;

    explicit DocumentTab(const FrmLorvanta& w)
        : returnAddress(ticked(w, FrmLorvanta::indexed("chkVisszaCimPrint", 0))),
          sender(ticked(w, FrmLorvanta::indexed("chkVisszaCimPrint", 1))),
          barcode(ticked(w, QStringLiteral("chkVkod"))),
          notice(trimmedText(w, "txtIratErtesites")),
          postOffice(trimmedText(w, "txtIratFelvPosta")),
          itemId(trimmedText(w, "txtIratKuldAzonosito"))
    {
    }
};

// The caller builds the value before the switch is looked at, so the controls or records behind a
// block are read even when the block is left out.
template <typename T>
std::optional<T> when(bool on, T value)
{
    return on ? std::optional<T>(std::move(value)) : std::nullopt;
}

// The braces fill DocumentReceipt by position, so their order must follow its members. Most
// neighbours are plain strings, and a swapped pair would still compile. The same holds for
// fromRecords.
DocumentReceipt fromScreen(const FrmLorvanta& w)
{
    const DocumentTab tab(w);
    return {{trimmedText(w, "txtIratCimzettNev"), trimmedText(w, "txtIratCimzettHelyseg"),
             trimmedText(w, "txtIratCimzettUtca"), trimmedText(w, "txtIratCimzettIrszam")},
            when(tab.returnAddress, QStringList{trimmedText(w, "lbIratFeladoNev"), trimmedText(w, "lbIratFeladoCim1"),
                                                trimmedText(w, "lbIratFeladoCim2")}),
            when(tab.sender, QStringList{trimmedText(w, FrmLorvanta::indexed("txtIratFelado", 0)),
                                         trimmedText(w, FrmLorvanta::indexed("txtIratFelado", 1)),
                                         trimmedText(w, FrmLorvanta::indexed("txtIratFelado", 2))}),
            when(tab.barcode, trimmedText(w, "lbVkod")),
            trimmedText(w, "txtIratSzama"),
            trimmedText(w, "txtIratFajtaja"),
            trimmedText(w, "txtIratMelleklet"),
            tab.notice,
            tab.postOffice,
            tab.itemId};
}

// The payer's own data from the records, the return address and sender from SetTerti.dat.
DocumentReceipt fromRecords(const DocumentTab& tab, const NevekRekord& payer, const Kozl3sorRekord& notes,
                            const TertiBeallitas& own)
{
    // One record field serves twice: as the printed document number and, when the switch is on, as
    // the barcode text. A single receipt takes its barcode from lbVkod instead.
    const QString number = notes.IratSzama.trimmed();
    // The return address has four lines with the postcode last, while the sender block joins
    // postcode and first address line: "1234" and "Fo u. 1" give "1234 Fo u. 1".
    return {documentReceiptAddressee(payer),
            when(tab.returnAddress, QStringList{own.VisszakuldNev.trimmed(), own.VisszakuldCim1.trimmed(),
                                                own.VisszakuldCim2.trimmed(), own.VisszakuldIrsz.trimmed()}),
            when(tab.sender, QStringList{own.VisszakuldNev.trimmed(),
                                         own.VisszakuldIrsz.trimmed() + u' ' + own.VisszakuldCim1.trimmed(),
                                         own.VisszakuldCim2.trimmed()}),
            when(tab.barcode, number),
            number,
            notes.IratFajtaja.trimmed(),
            notes.IratMelleklet.trimmed(),
            tab.notice,
            tab.postOffice,
            tab.itemId};
}

// Keeps references to the job, feed and settings, which must outlive it, but copies the font names
// and sizes when it is built. The settings record therefore has to be read before construction: a
// later read would change the positions and leave the old fonts.
class DocumentForm {
public:
    DocumentForm(PrintJob& job, const DocumentFeed& feed, const IratBeallitas& s)
        : m_job(job), m_feed(feed), m_s(s), m_textFont(s.BetuTipus.trimmed()), m_textSize(s.BetuMeret),
          m_barcodeFont(s.VkodBetutipus.trimmed()), m_barcodeSize(s.VkodMeret)
    {
    }

    // Runs once for a single receipt and again before each payer's page in a batch. Separate steps
    // keep one refused setting from holding back those after it.
    void setUpPage()
    {
        Printer& p = m_job.printer;
        m_job.step([&] { p.setScaleMode(Printer::ScaleMillimetres); });
        m_job.step([&] { p.setFontName(m_textFont); });
        m_job.step([&] { p.setFontBold(false); });
        if (m_feed.dlPaper)
            m_job.step([&] { p.setPaperSize(PaperCode::EnvelopeDL); });
        m_job.step([&] { p.setFontSize(m_textSize); });
        m_job.step([&] { p.setOrientation(m_feed.allo ? OrientationCode::Landscape : OrientationCode::Portrait); });
        if (!m_feed.allo) {
            m_job.step([&] { p.setWidth(105); });
            m_job.step([&] { p.setHeight(165); });
        }
    }

    // Places the items by absolute position, so their order matters only around the barcode's font
    // change. setUpPage must come first, because the coordinates count in the scale mode it sets.
    void print(const DocumentReceipt& r)
    {
        placeBlock(m_job, x(m_s.Cimzett_x), y(m_s.Cimzett_y), r.addressee);
        if (r.returnAddress)
            placeBlock(m_job, x(m_s.Felado_x), y(m_s.Felado_y), *r.returnAddress);
        if (r.sender)
            placeBlock(m_job, x(m_s.Iratszam_x), y(m_s.Iratszam_y, SenderDy), *r.sender);
        if (r.barcode)
            printBarcode(*r.barcode);
        // Puts the text font back after the barcode; without it the fields below would print in
        // the barcode font.
        setFont(m_job, m_textFont, m_textSize);
        place(m_job, x(m_s.Iratszam_x), y(m_s.Iratszam_y), r.number);
        place(m_job, x(m_s.Iratfajta_x), y(m_s.Iratfajta_y), r.kind);
        place(m_job, x(m_s.Iratmelleklet_x), y(m_s.Iratmelleklet_y), r.enclosure);
        place(m_job, x(m_s.Iratotthagy_x), y(m_s.Iratotthagy_y), r.notice);
        place(m_job, x(m_s.Iratposta_x), y(m_s.Iratposta_y), r.postOffice);
        place(m_job, x(m_s.IratkuldAzon_x), y(m_s.IratkuldAzon_y), r.itemId);
    }

private:
    // With a stored 12, a constant of 5 and a dx of 55 the result is 72.
    double x(Fixed stored, int constant = 0) const { return position(stored, constant, qint16(m_feed.dx)); }
    double y(Fixed stored, int constant = 0) const { return position(stored, constant, qint16(m_feed.dy)); }

    // In the barcode font; a font the printer refuses leaves the text font.
    void printBarcode(const QString& text)
    {
        // An identifier stored at (10, 60), in a feed with offsets 20 and -3, puts the barcode at
        // 10 + 5 + 20 = 35 and 60 + 5 - 3 = 62.
        Printer& p = m_job.printer;
        m_job.step([&] { p.setCurrentY(y(m_s.IratkuldAzon_y, BarcodeDy)); });
        m_job.step([&] { p.setCurrentX(x(m_s.IratkuldAzon_x, BarcodeDx)); });
        setFont(m_job, m_barcodeFont, m_barcodeSize);
        m_job.step([&] { p.print(text); });
    }

    PrintJob& m_job;
    const DocumentFeed& m_feed;
    const IratBeallitas& m_s;
    const QString m_textFont;
    const qint16 m_textSize;
    const QString m_barcodeFont;
    const qint16 m_barcodeSize;
};

void printSingle(FrmLorvanta& w, const DocumentFeed& feed)
{
    runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::SkipFailingStatements, [&](PrintJob& job) {
        job.step([&] { readMainSettings(job.files, MainSettingsLower); });
        job.step([&] { choosePrinter(job.printer, kozos().Beall, DefaultTracking::Without); });
        // Closing drops only the open files; Beall keeps its data in kozos().
        job.files.closeAll();
        job.step([&] { readSettingsInto(job.files, kozos().IratBeall); });
        DocumentForm form(job, feed, kozos().IratBeall);
        form.setUpPage();
        form.print(fromScreen(w));
        job.step([&] { endDocument(job.printer, job.files); });
    });
}

// With the remove-printed switch on, the selected rows leave the view (not the database) before
// the first receipt prints.
void removePrintedRows(FrmLorvanta& w, PrintJob& job)
{
    // The record numbers must be gathered before this runs, because they come from the selected
    // rows that vanish here.
    job.step([&] { w.listView(QStringLiteral("ListView1"))->removeSelectedRows(); });
    job.step([&] { w.setText(QStringLiteral("lbKijelolve"), QString()); });
}

void printBatch(FrmLorvanta& w, const DocumentFeed& feed)
{
    // Lives outside the routine so that the left-out numbers can be reported after the document
    // has ended.
    QStringList unread;
    runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::SkipFailingStatements, [&](PrintJob& job) {
        job.step([&] { readMainSettings(job.files, MainSettingsLower); });
        job.step([&] { choosePrinter(job.printer, kozos().Beall, DefaultTracking::Without); });
        const bool removePrinted = kozos().Beall.PrintDel > 0;
        job.files.closeAll();
        job.step([&] { readSettingsInto(job.files, kozos().TertiBeall); });
        job.step([&] { readSettingsInto(job.files, kozos().IratBeall); });
        PayerFiles payers;
        // If opening fails, both pointers stay null and the loop below returns the gathered
        // numbers as unread instead of printing them.
        job.step([&] { payers = openPayerFiles(job.files); });
        QStringList numbers;
        job.step([&] { numbers = batchRecordTexts(*w.listView(QStringLiteral("ListView1"))); });
        if (removePrinted)
            removePrintedRows(w, job);
        DocumentForm form(job, feed, kozos().IratBeall);
        // AktNevek and AktKozl3sor already hold the payer when this callback runs. DocumentTab is
        // built anew for each payer, so the switches and shared texts are read from the tab per
        // page.
        unread = forEachReadablePayer(job, payers, numbers, [&] {
            form.setUpPage();
            form.print(fromRecords(DocumentTab(w), kozos().AktNevek, kozos().AktKozl3sor, kozos().TertiBeall));
        });
        job.step([&] { endDocument(job.printer, job.files); });
    });
    reportUnreadRecords(w.dialogs(), unread);
}

}  // namespace

void FrmLorvanta::PrintAlloIrat() { printSingle(*this, SingleAllo); }

void FrmLorvanta::PrintFekvoIrat() { printSingle(*this, SingleFekvo); }

void FrmLorvanta::PrintCsAlloIrat() { printBatch(*this, BatchAllo); }

void FrmLorvanta::PrintCsFekvoIrat() { printBatch(*this, BatchFekvo); }

}  // namespace lorvanta
