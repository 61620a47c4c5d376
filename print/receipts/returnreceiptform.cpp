/*
 * Gathers the choices and texts of a return receipt from the window or from payer records, then
 * prints them at positions made of a stored setting plus the feed's constant. ReturnReceiptTab
 * holds what a whole batch shares, ReturnReceiptAddressee what changes with the payer. setUpPage
 * has to run before print, because all positions count on the millimetre scale and the font it
 * sets. print then takes the domestic or the foreign layout, and both draw through the same print
 * job.
 */
#include "print/receipts/returnreceiptform.h"

#include "common/printer/printer.h"
#include "common/printer/printerbackend.h"
#include "mainwindow/frmlorvanta.h"
#include "print/receipts/receiptprint.h"

namespace lorvanta::receipts {

using printframe::position;

namespace {

QString trimmedText(const FrmLorvanta& window, const char* name)
{
    return window.text(QString::fromLatin1(name)).trimmed();
}

// Only the value 1 counts as ticked; 0 and any third state of the box both give false.
bool ticked(const FrmLorvanta& window, const char* name) { return window.value(QString::fromLatin1(name)) == 1; }

// The return address as stored, trailing blanks included.
QStringList returnAddress(const TertiBeallitas& s)
{
    return {s.VisszakuldNev.text(), s.VisszakuldCim1.text(), s.VisszakuldCim2.text(), s.VisszakuldIrsz.text()};
}

// Line k (from 0) of the foreign return address: the first line's height in fixed point, the
// spacing added in floating point.
double stackedLine(Fixed first, int constant, float spacing, int k)
{
    // The sum is made in fixed point and only then turned into a double, so the stored height and
    // the constant add up without binary rounding.
    const double firstLine = (first + Fixed::fromWhole(constant)).toDouble();
    return double(float(firstLine + double(float(k) * spacing)));
}

}  // namespace

ReturnReceiptTab::ReturnReceiptTab(const FrmLorvanta& window)
    : domestic(window.selected(FrmLorvanta::indexed("opBelfold", 0))),
      postOffice(trimmedText(window, "txtTertiPosta")),
      date(trimmedText(window, "txtTertiDatum")),
      priority(ticked(window, "chkTPri")),
      ownHands(ticked(window, "chkTSk")),
      cashOrRegistered(ticked(window, "chkTUv")),
      letter(ticked(window, "chkLevel")),
      parcel(ticked(window, "chkKCsomag"))
{
}

ReturnReceiptAddressee ReturnReceiptAddressee::fromScreen(const FrmLorvanta& window)
{
    return {{trimmedText(window, "txNev2"), trimmedText(window, "txCim2_1"), trimmedText(window, "txCim2_2")},
            trimmedText(window, "txKudemenyAzonosito"),
            trimmedText(window, "txUgyfelAzonosito"),
            trimmedText(window, "txUgyfelSajatJelzese")};
}

// The texts come from two records, so both must belong to the same payer: the item number and own
// reference from the notes, the rest from the payer.
ReturnReceiptAddressee ReturnReceiptAddressee::fromRecords(const NevekRekord& payer, const Kozl3sorRekord& notes)
{
    return {returnReceiptAddressee(payer), notes.KuldemenyAzonosito.trimmed(), payer.BefizAzonosito.trimmed(),
            notes.UgyfelSajatJelzese.trimmed()};
}

void ReturnReceiptForm::setUpPage()
{
    Printer& p = m_job.printer;
    m_job.step([&] { p.setScaleMode(Printer::ScaleMillimetres); });
    m_job.step([&] { p.setFontName(m_s.BetuTipus.trimmed()); });
    m_job.step([&] { p.setFontBold(false); });
    // Both branches set the stored font size, but with allo it comes after the paper size and
    // before the orientation.
    if (m_feed.allo) {
        m_job.step([&] { p.setPaperSize(PaperCode::A4); });
        m_job.step([&] { p.setFontSize(m_s.BetuMeret); });
        m_job.step([&] { p.setOrientation(OrientationCode::Landscape); });
    } else {
        m_job.step([&] { p.setFontSize(m_s.BetuMeret); });
        m_job.step([&] { p.setWidth(165); });
        m_job.step([&] { p.setHeight(105); });
    }
}

void ReturnReceiptForm::print(const ReturnReceiptTab& tab, const ReturnReceiptAddressee& addressee)
{
    if (tab.domestic)
        printDomestic(tab, addressee);
    else
        printForeign(tab, addressee);
}

void ReturnReceiptForm::printDomestic(const ReturnReceiptTab& tab, const ReturnReceiptAddressee& a)
{
    const ReturnReceiptFeed& f = m_feed;
    // The post office, the date and the item number share this column, so moving KuldemAzonosito_x
    // moves all three.
    const double itemColumn = position(m_s.KuldemAzonosito_x, f.textDx);
    placeBlock(m_job, position(m_s.Cimzett_x, f.textDx), position(m_s.Cimzett_y, f.addresseeDy), a.lines);
    // The row is the addressee's stored one with its own constant: with allo 49 against 50, so the
    // post office stands 1 mm above the first address line.
    place(m_job, itemColumn, position(m_s.Cimzett_y, f.postOfficeDy), tab.postOffice);
    place(m_job, itemColumn, position(m_s.FelKelte_y, f.dateDy), tab.date);
    place(m_job, itemColumn, position(m_s.KuldemAzonosito_y, f.itemIdDy), a.itemId);
    place(m_job, position(m_s.Ugyfazonosito_x, f.textDx), position(m_s.Ugyfazonosito_y, f.customerIdDy),
          a.customerId);
    place(m_job, position(m_s.UgyfSajatJel_x, f.textDx), position(m_s.UgyfSajatJel_y, f.ownRefDy), a.ownRef);
    placeBlock(m_job, position(m_s.Visszakuld_x, f.textDx), position(m_s.Visszakuld_y, f.returnDy),
               returnAddress(m_s));
    // The three marks share one row and differ only in column. The letter and parcel choices are
    // not used on the domestic receipt.
    const double markRow = position(m_s.Pipa_y, f.markDy);
    mark(tab.priority, position(m_s.PipaPri_x, f.markDx), markRow);
    mark(tab.ownHands, position(m_s.PipaSk_x, f.markDx), markRow);
    mark(tab.cashOrRegistered, position(m_s.PipaUv_x, f.markDx), markRow);
}

void ReturnReceiptForm::printForeign(const ReturnReceiptTab& tab, const ReturnReceiptAddressee& a)
{
    const ReturnReceiptFeed& f = m_feed;
    placeBlock(m_job, floatPosition(m_s.KCimzett_x, f.foreignAddresseeDx),
               floatPosition(m_s.KCimzett_y, f.foreignAddresseeDy), a.lines);
    // Both batch feeds switch this off, which is why their two item constants are just 0.
    if (f.foreignItemId)
        place(m_job, position(m_s.KulAzon_x, f.foreignItemIdDx), position(m_s.KulAzon_y, f.foreignItemIdDy),
              a.itemId);
    const QStringList lines = returnAddress(m_s);
    // The lines are placed one by one because their spacing is a setting of its own. The height
    // depends on k alone, so an empty line keeps its gap and the lines below do not move up.
    for (int k = 0; k < lines.size(); ++k)
        place(m_job, position(m_s.KulVissza_x, f.foreignReturnDx),
              stackedLine(m_s.KulVissza_y, f.foreignReturnDy, m_s.KulVisszaSorem, k), lines[k]);
    const int dx = f.foreignMarkDx;
    const int dy = f.foreignMarkDy;
    // Priority, letter and parcel share this row; own hands, registered and letter share the
    // column below. The letter mark stands where the two cross, so changing either setting moves
    // it along with others.
    const double letterRow = floatPosition(m_s.KulLevPriCsom_y, dy);
    const double letterColumn = floatPosition(m_s.KulAjanlottEsSK_x, dx);
    mark(tab.priority, floatPosition(m_s.KulPri_x, dx), letterRow);
    mark(tab.ownHands, letterColumn, floatPosition(m_s.KulSK_y, dy));
    mark(tab.cashOrRegistered, letterColumn, floatPosition(m_s.KulAjanlott_y, dy));
    mark(tab.letter, letterColumn, letterRow);
    mark(tab.parcel, floatPosition(m_s.KCsomag_x, dx), letterRow);
}

void ReturnReceiptForm::mark(bool ticked, double x, double y)
{
    if (ticked)
        place(m_job, x, y, QStringLiteral("X"));
}

}  // namespace lorvanta::receipts
