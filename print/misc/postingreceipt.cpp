// The posting receipt, one receipt from the fields of its tab, in both feeds.

#include <QStringList>

#include <array>
#include <functional>

#include "amount/amountboxes.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"

namespace lorvanta {

namespace {

using namespace printframe;

// What a feed adds to the stored positions, in mm.
struct ReceiptFeed {
    // Decides more than the offsets: the page set-up, whether refused values are tolerated, the
    // printer tracking and the kind of failure message.
    bool allo;
    int across;           // every text and mark
    // Replaces the across shift for the fourth sender line rather than adding to it: at 22 instead
    // of 32 that line starts 10 mm left of the three above.
    int senderLine4Across;
    // Added to the stored y, so a negative value moves the block up: -7 turns a stored 40 into 33.
    int blockDown;        // addressee and sender blocks
    int amountDown;       // declared value and cash-on-delivery amount
    int markDown;
};

constexpr ReceiptFeed AlloFeed{true, 32, 22, -7, -5, -6};
constexpr ReceiptFeed FekvoFeed{false, 0, 0, -1, 0, 0};

constexpr double SenderLine4Gap = 3;

// A service box and the stored place of its "X".
struct ServiceMark {
    const char* box;
    // Member pointers, so the table names fields and the numbers come from the settings record
    // loaded when the marks print. Several boxes share one row field and differ only in x.
    Fixed FvevenyBeallitas::*y;
    Fixed FvevenyBeallitas::*x;
};

using F = FvevenyBeallitas;
// ReceiptFields::ticked runs parallel to this table, and valueDeclared() reads index 4 for
// chkErtek, so inserting or reordering entries means changing that index too.
constexpr std::array<ServiceMark, 10> ServiceMarks{{
    {"chkAjanlott", &F::XAjanlott_y, &F::XAjanlott_x},
    {"chkCsomag", &F::XAjanlott_y, &F::XCsomagi_x},
    {"chkTerti", &F::XAjanlott_y, &F::XTerti_x},
    {"chkHivIrat", &F::XAjanlott_y, &F::XHivatalosIrat_x},
    {"chkErtek", &F::XErtek_y, &F::XErtek_x},
    {"chkCimzKezebe", &F::XAjanlott_y, &F::XCimzettKezebe_x},
    {"chkSK", &F::XK1_y, &F::XK1_x},
    {"chkPRI", &F::XK1_y, &F::XK2_x},
    {"chkPL", &F::XK1_y, &F::XK3_x},
    {"chkLEGI", &F::XK1_y, &F::XK4_x},
}};

// The fields of the posting-receipt tab as they stand when the receipt prints, trimmed.
struct ReceiptFields {
    QStringList addressee;
    QStringList sender;
    QString declaredValue;
    QString cashOnDelivery;
    std::array<bool, ServiceMarks.size()> ticked{};

    explicit ReceiptFields(const FrmLorvanta& w)
    {
        const auto field = [&](const char* name) { return w.text(QLatin1String(name)).trimmed(); };
        addressee = {field("txNev3"), field("txCim3_1"), field("txCim3_2")};
        sender = {field("lbSajatNev"), field("lbSajatCim1"), field("lbSajatCim2"), field("lbSajatCim3")};
        declaredValue = wordlayout::amountFigures(field("txErtek"));
        cashOnDelivery = wordlayout::amountFigures(field("txUtanvet"));
        for (size_t i = 0; i < ServiceMarks.size(); ++i)
            ticked[i] = w.value(QLatin1String(ServiceMarks[i].box)) == 1;
    }

    bool valueDeclared() const { return ticked[4]; }
};

// Prints a single receipt. The feed and fields are held by reference and must outlive the object;
// the settings are held by value, so they stay usable after the files are closed.
class ReceiptPrinter {
public:
    ReceiptPrinter(Printer& printer, const ReceiptFeed& feed, const ReceiptFields& fields)
        : m_printer(printer), m_feed(feed), m_f(fields)
    {
    }

    // The printer is chosen before the page is set up, so that font, paper and scale go to the
    // selected device. The main settings file is closed before the receipt settings are opened;
    // the latter stay open until the marks are done.
    void print(PrintFiles& files)
    {
        const Beallitas& main = readMainSettings(files, MainSettingsLower);
        run([&] {
            choosePrinter(m_printer, main, m_feed.allo ? DefaultTracking::Without : DefaultTracking::With);
        });
        files.closeAll();
        m_s = files.open(QString::fromLatin1(F::FileName), F::Length).read<F>(1);
        kozos().FvevenyBeall = m_s;
        setUpPage();
        printTexts();
        // The marks have a size of their own, set only after the last text; moving this up would
        // change the texts as well.
        run([&] { m_printer.setFontSize(m_s.BetuMeret2); });
        printMarks();
        files.closeAll();
        m_printer.endDoc();
    }

private:
    // One printer statement. In "Álló" a value the printer refuses as invalid falls back to another
    // font and only that statement is passed over.
    void run(const std::function<void()>& statement)
    {
        if (m_feed.allo)
            fallBackOnInvalidValue(m_printer, statement);
        else
            statement();
    }

    // Example: a stored 10.5 with a shift of 32 gives 42.5 mm.
    double x(Fixed stored, int constant) const { return position(stored, constant); }

    void setUpPage()
    {
        run([&] { m_printer.setScaleMode(Printer::ScaleMillimetres); });
        run([&] { m_printer.setFontName(m_s.BetuTipus.trimmed()); });
        run([&] { m_printer.setFontBold(false); });
        if (m_feed.allo) {
            run([&] { m_printer.setPaperSize(PaperCode::EnvelopeDL); });
            run([&] { m_printer.setFontSize(m_s.BetuMeret); });
            run([&] { m_printer.setOrientation(OrientationCode::Landscape); });
        } else {
            run([&] { m_printer.setFontSize(m_s.BetuMeret); });
            run([&] { m_printer.setWidth(165); });
            run([&] { m_printer.setHeight(120); });
        }
    }

    void printTexts()
    {
        const int dx = m_feed.across;
        printBlock(x(m_s.Cimzett_x, dx), position(m_s.Cimzett_y, m_feed.blockDown), m_f.addressee);
        const double senderX = x(m_s.Felado_x, dx);
        // Only the first three sender lines form the block; the fourth follows separately because
        // it has its own x and an extra gap.
        printBlock(senderX, position(m_s.Felado_y, m_feed.blockDown), m_f.sender.mid(0, 3));
        run([&] { m_printer.setCurrentY(m_printer.currentY() + SenderLine4Gap); });
        printLine(x(m_s.Felado_x, m_feed.senderLine4Across), m_f.sender[3]);
        // A declared value goes on the receipt only with its service box ticked.
        if (m_f.valueDeclared())
            printAt(x(m_s.Ertek_x, dx), position(m_s.Ertek_y, m_feed.amountDown), m_f.declaredValue);
        // Unlike the declared value, this amount is printed whatever boxes are ticked.
        printAt(x(m_s.Utanvet_x, dx), position(m_s.Utanvet_y, m_feed.amountDown), m_f.cashOnDelivery);
    }

    void printMarks()
    {
        for (size_t i = 0; i < ServiceMarks.size(); ++i) {
            if (m_f.ticked[i]) {
                const ServiceMark& mark = ServiceMarks[i];
                printAt(x(m_s.*mark.x, m_feed.across), position(m_s.*mark.y, m_feed.markDown), QStringLiteral("X"));
            }
        }
    }

    void printBlock(double left, double top, const QStringList& lines)
    {
        run([&] { m_printer.setCurrentY(top); });
        for (const QString& line : lines)
            printLine(left, line);
    }

    void printAt(double left, double top, const QString& text)
    {
        run([&] { m_printer.setCurrentY(top); });
        printLine(left, text);
    }

    // Sets only x; y is what the last setCurrentY or printed line left, which is how the lines of
    // a block fall below one another. Position and text are separate statements, so in "Álló" a
    // refused x still lets the text print.
    void printLine(double left, const QString& text)
    {
        run([&] { m_printer.setCurrentX(left); });
        run([&] { m_printer.print(text); });
    }

    Printer& m_printer;
    const ReceiptFeed& m_feed;
    const ReceiptFields& m_f;
    FvevenyBeallitas m_s;
};

void printPostingReceipt(FrmLorvanta& w, const ReceiptFeed& feed)
{
    // Declared outside the guarded action so that the cleanup below can still close the files when
    // printing fails halfway.
    PrintFiles files;
    const CancelMessage message = feed.allo ? CancelMessage::Description : CancelMessage::ErrorNumber;
    cancelPrintJobOnFailure(
        w.printer(), w.dialogs(), message,
        [&] {
            const ReceiptFields fields(w);
            ReceiptPrinter(w.printer(), feed, fields).print(files);
        },
        [&] { files.closeAll(); });
}

}  // namespace

void FrmLorvanta::PrintAlloFelado() { printPostingReceipt(*this, AlloFeed); }

void FrmLorvanta::PrintFekvoFelado() { printPostingReceipt(*this, FekvoFeed); }

}  // namespace lorvanta
