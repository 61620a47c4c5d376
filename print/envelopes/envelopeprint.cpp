// The envelope: addressee block, picture and sender block at the positions of the chosen size, in
// both feeds; the single envelope from the fields of the envelope tab.

#include "print/envelopes/envelopeprint.h"

#include <QLabel>
#include <QPixmap>

#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"

namespace lorvanta {

namespace envelopeprint {

namespace {

// The offsets are indexed by size, in the order C6, C5, C5/6. In this feed a C6 moves by 66 mm in
// x and 20 mm in y, a C5 stays where its settings put it, and a C5/6 moves by 15 and 25.
constexpr FeedRules AlloRules{Feed::Allo, OrientationCode::Landscape, true, {66, 0, 15}, {20, 0, 25}, 12};
constexpr FeedRules FekvoRules{Feed::Fekvo, OrientationCode::Portrait, false, {0, 0, 0}, {0, 0, 0}, 8};

constexpr int PostcodePoints = 14;
constexpr int SizeC6 = 0;

// The position in this list is the size index used for the offsets in FeedRules and, plus one, for
// the group in Meretek, so the order must not change.
const char* const SizeOptions[] = {"OpB1", "OpB2", "OpB3"};

// Every position goes to the printer as a single-precision number.
double at(int mm) { return double(float(mm)); }

// Prints the blocks of one envelope. It holds only references, so the printer, rules, options and
// layout must outlive it. Settings and the picture go through set(), where a refused value is
// skipped; text goes straight to the printer, so a failure there ends the whole routine.
class EnvelopeWriter {
public:
    EnvelopeWriter(Printer& printer, const FeedRules& rules, const TabOptions& options, const SizeLayout& layout)
        : m_printer(printer), m_rules(rules), m_options(options), m_layout(layout)
    {
    }

    // "Álló" sets the size before the name, "Fekvő" the name before the size.
    void setFont(qint16 points)
    {
        // The order decides which font name survives a refused size, because the fallback sets the
        // name to "Times New Roman". With the size first, the layout's own name is set afterwards
        // and replaces the fallback; with the name first, the fallback stays.
        const auto name = [&] { m_printer.setFontName(m_layout.fontName); };
        const auto size = [&] { m_printer.setFontSize(points); };
        if (m_rules.feed == Feed::Allo) {
            set(size);
            set(name);
        } else {
            set(name);
            set(size);
        }
    }

    // The name lines and the town are always one empty line apart.
    void printAddressee(const AddresseeLines& lines)
    {
        // The base position comes from the shared values that takeSize fills. When no size is
        // selected they keep what they held before, and the offset is 0.
        const int x = kozos().CimzettX + m_layout.dx;
        set([&] { m_printer.setCurrentX(at(x)); });
        set([&] { m_printer.setCurrentY(at(kozos().CimzettY + m_layout.dy)); });
        // Y is set once for the block and then left to advance with the printed lines; X is set
        // again before each line so that all of them start at the same margin.
        line(m_options.addresseeBold[0], lines.name);
        moveTo(x);
        // An empty second name still prints as an empty line and so makes the gap before the town
        // by itself. Only a filled one needs the extra empty line that follows.
        line(m_options.addresseeBold[1], lines.name2);
        if (!lines.name2.isEmpty())
            m_printer.print(QString());
        moveTo(x);
        line(m_options.addresseeBold[2], lines.town);
        set([&] { m_printer.setFontUnderline(false); });
        moveTo(x);
        line(m_options.addresseeBold[3], lines.street);
        m_printer.print(QString());
        set([&] { m_printer.setFontSize(PostcodePoints); });
        moveTo(x);
        // The size set after the postcode, 12 or 8 points by feed, applies to the empty line below
        // and, when the sender is off, to the four empty lines of printEnvelope.
        line(m_options.addresseeBold[4], lines.postcode);
        set([&] { m_printer.setFontSize(m_rules.sizeAfterPostcode); });
        m_printer.print(QString());
    }

    // The picture that the tab shows, scaled to its printed size.
    void paintPicture()
    {
        const Kozos& shared = kozos();
        // The raw value is multiplied by ten before the conversion, so a stored 5.25 becomes 52.5
        // on the millimetre scale that setUpPage selects.
        const double width = Fixed::fromRaw(shared.KepSzeles.raw * 10).toDouble();
        const double height = Fixed::fromRaw(shared.KepMagas.raw * 10).toDouble();
        set([&] {
            m_printer.paintPicture(m_options.image, at(shared.Xpoz + m_layout.dx), at(shared.Ypoz + m_layout.dy),
                                   width, height);
        });
    }

    // The free text keeps the bold state of the postcode.
    void printSender(const SenderLines& lines)
    {
        const int x = kozos().FeladoX + m_layout.dx;
        set([&] { m_printer.setCurrentX(at(x)); });
        set([&] { m_printer.setCurrentY(at(kozos().FeladoY + m_layout.dy)); });
        // Unlike the addressee block, the sender has no empty lines between its parts and keeps
        // one font size throughout.
        line(m_options.senderBold[0], lines.name);
        moveTo(x);
        line(m_options.senderBold[1], lines.line2);
        moveTo(x);
        line(m_options.senderBold[2], lines.line3);
        moveTo(x);
        line(m_options.senderBold[3], lines.postcode);
        moveTo(x);
        m_printer.print(m_options.freeText);
    }

    void printEmptyLines(int count)
    {
        for (int i = 0; i < count; ++i)
            m_printer.print(QString());
    }

private:
    void set(const std::function<void()>& setting) { tolerate(m_printer, setting); }
    void moveTo(int x) { set([&] { m_printer.setCurrentX(at(x)); }); }

    // Bold is set for every line, on or off, so that a bold line does not carry over into the next
    // one.
    void line(bool bold, const QString& text)
    {
        set([&] { m_printer.setFontBold(bold); });
        m_printer.print(text);
    }

    Printer& m_printer;
    const FeedRules& m_rules;
    const TabOptions& m_options;
    const SizeLayout& m_layout;
};

QString trimmedText(const FrmLorvanta& window, const char* name)
{
    return window.text(QLatin1String(name)).trimmed();
}

// Only the value 1 counts as ticked here, while readTabOptions takes any value but 0 as on for the
// addressee and sender blocks.
bool ticked(const FrmLorvanta& window, const char* name) { return window.value(QLatin1String(name)) == 1; }

// The envelope size from the options, read once before printing.
int chosenSize(const FrmLorvanta& window)
{
    for (int size = 0; size < 3; ++size) {
        if (window.selected(QLatin1String(SizeOptions[size])))
            return size;
    }
    return -1;
}

}  // namespace

const FeedRules& feedRules(Feed feed) { return feed == Feed::Allo ? AlloRules : FekvoRules; }

TabOptions readTabOptions(const FrmLorvanta& window)
{
    TabOptions options;
    options.size = chosenSize(window);
    options.addressee = window.value(QStringLiteral("chkCimzett")) != 0;
    options.picture = ticked(window, "chkKepPrint");
    options.sender = window.value(QStringLiteral("chkFelado")) != 0;
    // The order must match the indices that printAddressee uses: name, second name, town, street,
    // postcode. A swapped entry would make the wrong line bold.
    const char* const addresseeTicks[] = {"chkFKCNev", "chkFKCNev2", "chkFKCCim1", "chkFKCCim2", "chkFKCIrsz"};
    for (size_t i = 0; i < options.addresseeBold.size(); ++i)
        options.addresseeBold[i] = ticked(window, addresseeTicks[i]);
    const char* const senderTicks[] = {"chkFKFNev", "chkFKFCim1", "chkFKFCim2", "chkFKFIrsz"};
    for (size_t i = 0; i < options.senderBold.size(); ++i)
        options.senderBold[i] = ticked(window, senderTicks[i]);
    options.freeText = trimmedText(window, "txtFelado5mezo");
    // The image is taken once with the other options, so a batch prints the same picture on each
    // envelope even if the label changes meanwhile.
    options.image = window.label(QStringLiteral("Image3"))->pixmap().toImage();
    return options;
}

AddresseeLines addresseeOnTab(const FrmLorvanta& window)
{
    // The values fill AddresseeLines by position: Cim1 becomes the town and Cim2 the street, the
    // same order in which addresseeOf passes Helyseg and Cim.
    return {trimmedText(window, "txtBoritekCimzettNev"), trimmedText(window, "txtBoritekCimzettNev2"),
            trimmedText(window, "txtBoritekCimzettCim1"), trimmedText(window, "txtBoritekCimzettCim2"),
            trimmedText(window, "txtBoritekCimzettIrSzam")};
}

SenderLines senderOnTab(const FrmLorvanta& window)
{
    return {trimmedText(window, "txtBoritekFeladoNev"), trimmedText(window, "txtBoritekFeladoCim1"),
            trimmedText(window, "txtBoritekFeladoCim2"), trimmedText(window, "txtBoritekFeladoIrSzam")};
}

AddresseeLines addresseeOf(const NevekRekord& payer)
{
    return {payer.Nev.trimmed(), payer.Nev2.trimmed(), payer.Helyseg.trimmed(), payer.Cim.trimmed(),
            payer.Irszam.trimmed()};
}

SenderLines senderOf(const BoritekBeallitas& settings)
{
    return {settings.FeladoNev.trimmed(), settings.FeladoCim1.trimmed(), settings.FeladoCim2.trimmed(),
            settings.FeladoIrSzam.trimmed()};
}

void tolerate(Printer& printer, const std::function<void()>& setting)
{
    fallBackOnInvalidValue(printer, setting);
}

void choosePrinter(Printer& printer, printframe::PrintFiles& files)
{
    const Beallitas& settings = printframe::readMainSettings(files, printframe::MainSettingsLower);
    printframe::choosePrinter(printer, settings, printframe::DefaultTracking::Without);
    // This closes every file in the set, not just the settings read here, so call choosePrinter
    // before opening files that are still needed. Both the single and the batch routine do so.
    files.closeAll();
}

void setUpPage(Printer& printer, const FeedRules& rules)
{
    // Each setting has its own tolerate call, so a refused one does not keep the others from being
    // applied.
    tolerate(printer, [&] { printer.setScaleMode(Printer::ScaleMillimetres); });
    tolerate(printer, [&] { printer.setFontItalic(false); });
    tolerate(printer, [&] { printer.setOrientation(rules.orientation); });
}

// Delivers its result in two places: the block positions go into the shared values, the font and
// offsets into the returned layout. It must therefore run before printEnvelope, which reads both.
// A negative size changes nothing shared and returns an empty layout.
SizeLayout takeSize(const BoritekBeallitas& settings, const FeedRules& rules, int size)
{
    SizeLayout layout;
    if (size < 0)
        return layout;
    Kozos& shared = kozos();
    // The groups in use start at element 1, so C6 (size 0) reads element 1 and C5/6 (size 2) reads
    // element 3.
    const BoritekMeret& positions = settings.Meretek[size + 1];
    shared.FeladoX = positions.FeladoX;
    shared.FeladoY = positions.FeladoY;
    shared.CimzettY = positions.CimzettY;
    shared.CimzettX = positions.CimzettX;
    layout.fontName = settings.BetuTipus.trimmed();
    layout.addresseeSize = settings.CimzettBetuMeret;
    layout.senderSize = settings.FeladoBetuMeret;
    layout.dx = rules.dx[size_t(size)];
    layout.dy = rules.dy[size_t(size)];
    return layout;
}

void setPaper(Printer& printer, const FeedRules& rules, int size)
{
    // In "Fekvő" a C5 or C5/6 envelope returns here, and the printer keeps the paper it already
    // has.
    if (size < 0 || !(rules.paperForEverySize || size == SizeC6))
        return;
    tolerate(printer, [&] { printer.setPaperSize(PaperCode::EnvelopeC5); });
}

// Without the sender its four lines are printed empty, so the page is printed all the same. A sender
// size the printer refuses leaves the sender at the addressee size.
void printEnvelope(Printer& printer, const FeedRules& rules, const TabOptions& options, const SizeLayout& layout,
                   const AddresseeLines& addressee, const SenderLines& sender)
{
    EnvelopeWriter writer(printer, rules, options, layout);
    writer.setFont(layout.addresseeSize);
    if (options.addressee)
        writer.printAddressee(addressee);
    if (options.picture)
        writer.paintPicture();
    if (!options.sender) {
        writer.printEmptyLines(4);
        return;
    }
    // The postcode left the font at the feed's 12 or 8 points. Going back to the addressee size
    // first gives a refused sender size something sensible to fall back on.
    writer.setFont(layout.addresseeSize);
    writer.setFont(layout.senderSize);
    writer.printSender(sender);
}

void runEnvelopeRoutine(Printer& printer, Dialogs& dialogs, const std::function<void(printframe::PrintFiles&)>& routine)
{
    // Declared outside the guarded call so that the routine and the failure path work on the same
    // set of files.
    printframe::PrintFiles files;
    cancelPrintJobOnFailure(printer, dialogs, CancelMessage::Description, [&] { routine(files); },
                            [&] { files.closeAll(); });
}

}  // namespace envelopeprint

namespace {

using namespace envelopeprint;

const QString NoAddresseeText = QStringLiteral("Nincs címzett...");
const QString NoAddresseeTitle = QStringLiteral("! H I B A ! ");

// Serves both feeds; they differ only in the FeedRules passed along. The tab is read first, then
// the printer is chosen and the page set up, then size and paper are taken, and printing comes
// last.
void printSingleEnvelope(FrmLorvanta& window, Feed feed)
{
    const FeedRules& rules = feedRules(feed);
    Printer& printer = window.printer();
    runEnvelopeRoutine(printer, window.dialogs(), [&](printframe::PrintFiles& files) {
        const TabOptions options = readTabOptions(window);
        const AddresseeLines addressee = addresseeOnTab(window);
        // Checked before the first printer call, so returning here leaves no started document
        // behind. The name is already trimmed, so one made of spaces counts as empty.
        if (window.value(QStringLiteral("chkCimzett")) == 1 && addressee.name.isEmpty()) {
            window.dialogs().message(NoAddresseeText, MsgButtons::Ok, MsgIcon::None, NoAddresseeTitle);
            return;
        }
        envelopeprint::choosePrinter(printer, files);
        setUpPage(printer, rules);
        SizeLayout layout;
        if (options.size >= 0) {
            const BoritekBeallitas settings =
                files.open(QString::fromLatin1(BoritekBeallitas::FileName), BoritekBeallitas::Length)
                    .read<BoritekBeallitas>(1);
            // The shared copy outlasts this routine: the "Fekvő" batch takes its sender from it
            // when no size is selected.
            kozos().BoritekBeall = settings;
            layout = takeSize(settings, rules, options.size);
            files.closeAll();
            setPaper(printer, rules, options.size);
        }
        printEnvelope(printer, rules, options, layout, addressee, senderOnTab(window));
        // A single envelope ends its document here, whereas the batch starts a new page after each
        // envelope and ends the document once after the last.
        printer.endDoc();
    });
}

}  // namespace

void FrmLorvanta::PrintAlloBoritek() { printSingleEnvelope(*this, Feed::Allo); }

void FrmLorvanta::PrintFekvoBoritek() { printSingleEnvelope(*this, Feed::Fekvo); }

}  // namespace lorvanta
