// The forms of the label, official-receipt, money-order and cash-on-delivery tabs: their size, paper
// and the printed boxes the fields lie over. Every box leaves a caption line free above it.

#include "mainwindow/formlayout.h"

#include "common/utf8.h"

namespace lorvanta {

namespace {

// Makes one row of a form's table. The control name is the key FormSheet::at() compares character
// for character, so it must equal the field's name with its index, as in "txtIratFelado(0)"; an
// empty name marks a box no field lies over. The rectangle is measured from the form's top left
// corner, in the unit of the form's size.
FormBox box(const char* control, int left, int top, int width, int height, const char* caption)
{
    // Control names are plain ASCII, so QLatin1String is enough for them; captions hold accented
    // letters and go through u().
    return {QLatin1String(control), QRect(left, top, width, height), u(caption)};
}

// The first two strings are the names a form is asked for by: this one has no picture file and is
// found as "Picture5", while the two-sided forms' backs have only a file name.
FormPicture officialReceipt()
{
    // A row's box ends 210 or more above the next row, which is the room for the caption: 1140 +
    // 330 = 1470, and the next row starts at 1680. The second and third sender lines have empty
    // captions and follow at steps of 330, leaving only 30 between them.
    return {{}, QStringLiteral("Picture5"), QSize(9645, 5700), QColor(Qt::white),
            u("Tértivevény hivatalos irathoz"),
            {box("txtIratFelvPosta", 150, 540, 2700, 330, "Felvevő posta"),
             box("txtIratKuldAzonosito", 6000, 540, 3525, 330, "Küldeményazonosító"),
             box("txtIratCimzettNev", 150, 1140, 5700, 330, "Címzett neve"),
             box("lbVkod", 6000, 1140, 3075, 300, "Vonalkód"),
             box("txtIratCimzettHelyseg", 150, 1680, 3900, 330, "Helység"),
             box("txtIratCimzettIrszam", 4200, 1680, 1650, 330, "Irányítószám"),
             box("txtIratFajtaja", 6000, 1680, 3525, 330, "Irat fajtája"),
             box("txtIratCimzettUtca", 150, 2220, 5700, 330, "Utca, házszám"),
             box("txtIratSzama", 6000, 2220, 3525, 330, "Irat száma"),
             box("txtIratErtesites", 150, 2760, 5700, 330, "Értesítés"),
             box("txtIratMelleklet", 6000, 2760, 3525, 330, "Melléklet"),
             box("txtIratFelado(0)", 150, 3600, 4575, 300, "Feladó"),
             box("txtIratFelado(1)", 150, 3930, 4575, 300, ""),
             box("txtIratFelado(2)", 150, 4260, 4575, 300, ""),
             box("lbIratFeladoNev", 4950, 3600, 4575, 300, "Visszaküldési cím"),
             box("lbIratFeladoCim1", 4950, 3930, 4575, 300, ""),
             box("lbIratFeladoCim2", 4950, 4260, 4575, 300, ""),
             box("", 150, 4860, 4575, 690, "Átvevő aláírása"),
             box("", 4950, 4860, 4575, 690, "Kézbesítés dátuma")}};
}

// Money order: the sender's receipt on the left, the order itself on the right.
const QColor PinkPaper(255, 226, 234);

FormPicture moneyOrderFront()
{
    // The stamp box starts at 1950 to leave the corner to the button that turns the form over,
    // which buildTab6() puts at 150 with a width of 1680. The address boxes end at 4050 + 5700 =
    // 9750, which leaves the strip from 9930 to the two option buttons and the amount.
    return {QStringLiteral("RozsaszinCsekk.jpg"), QStringLiteral("Picture7"), QSize(12060, 5700), PinkPaper,
            u("Postautalvány"),
            {box("lbOsszeg2", 150, 660, 3450, 390, "Összeg (Ft)"),
             // The second copy's first line is the box ending in 12, its second line the one in 22.
             box("RtxtSzoveg12", 150, 1320, 3450, 300, "Összeg betűvel"),
             box("RtxtSzoveg22", 150, 1650, 3450, 300, ""),
             box("txtNev", 150, 2250, 3450, 300, "Címzett neve"),
             box("txtHelys", 150, 2760, 3450, 300, "Helység"),
             box("txtCim", 150, 3270, 3450, 300, "Utca, házszám"),
             box("txtIrsz", 150, 3780, 1350, 300, "Irányítószám"),
             box("", 1950, 4350, 1650, 1200, "Postai bélyegző"),
             box("RtxOsszeg", 4050, 660, 2400, 390, "Összeg forintban"),
             box("RtxtSzoveg21", 6600, 660, 5340, 300, "Összeg betűvel"),
             box("RtxtSzoveg11", 6600, 990, 5340, 300, ""),
             box("RlbNev", 4050, 1650, 5700, 300, "Címzett neve"),
             box("RlbHelys", 4050, 2190, 5700, 300, "Helység"),
             box("RlbCim", 4050, 2730, 5700, 300, "Utca, házszám"),
             box("RlbIrsz", 4050, 3270, 1500, 300, "Irányítószám"),
             box("RtxNev(0)", 4050, 4230, 5700, 300, "Név"),
             box("RtxCim", 4050, 4770, 5700, 300, "Cím"),
             box("RlbOsszeg", 9930, 4950, 2010, 390, "Összeg")}};
}

// Same size and paper as the front, because both sides share one picture box. The name and address
// rows keep the front's heights, 4230 and 4770, so one heading on the page serves both sides.
FormPicture moneyOrderBack()
{
    return {QStringLiteral("RCsekkHatul.jpg"), {}, QSize(12060, 5700), PinkPaper, u("Postautalvány – hátoldal"),
            {box("", 150, 900, 3540, 3600, "Postai feljegyzések"),
             box("RcsekkKozlemenyHatul(0)", 4050, 900, 7890, 330, "Közlemény"),
             box("RcsekkKozlemenyHatul(1)", 4050, 1290, 7890, 330, ""),
             box("RcsekkKozlemenyHatul(2)", 4050, 1680, 7890, 330, ""),
             box("RcsekkKozlemenyHatul(3)", 4050, 2070, 7890, 330, ""),
             box("", 4050, 2850, 7890, 690, "Kifizetési adatok"),
             box("txtNevHatul", 4050, 4230, 4500, 300, "Név"),
             box("txtHelysHatul", 8700, 4230, 3240, 300, "Helység"),
             box("txtCimHatul", 4050, 4770, 4500, 300, "Utca, házszám"),
             box("txtIrszHatul", 8700, 4770, 1350, 300, "Irányítószám")}};
}

const QColor CardPaper(255, 250, 235);

FormPicture cashOnDeliveryFront()
{
    // The two square boxes, 480 on a side, hold the X marks; buildTab7() puts each tick box 60 to
    // the right of its square, so moving a square means moving its tick box there too.
    return {QStringLiteral("UtanveteliLap.jpg"), QStringLiteral("Picture6"), QSize(8325, 5700), CardPaper,
            u("Utánvételi lap"),
            {box("txUosszeg", 150, 660, 1950, 330, "Utánvét összege"),
             box("lbUosszeg", 2250, 660, 2250, 360, "Összeg (Ft)"),
             box("lbUtXR", 4950, 600, 480, 480, "R"),
             box("lbUtXEL", 6300, 600, 480, 480, "ÉL"),
             box("lbosszegBetuvel1", 150, 1440, 8025, 270, "Összeg betűvel"),
             box("lbosszegBetuvel2", 150, 1740, 8025, 270, ""),
             box("lbUNev", 150, 2340, 8025, 300, "Kedvezményezett neve"),
             box("lbUHelyseg", 150, 2880, 4500, 300, "Helység"),
             box("lbUIrszam", 4800, 2880, 1500, 300, "Irányítószám"),
             box("lbUCim", 150, 3420, 8025, 300, "Utca, házszám vagy számlaszám"),
             box("txUNev", 150, 4020, 8025, 330, "Címzett neve"),
             box("txUCim", 150, 4590, 8025, 330, "Címzett címe")}};
}

FormPicture cashOnDeliveryBack()
{
    // The boxes end at 4320 at the lowest, which keeps them clear of the button and the check box
    // that lie on the picture from 5160 down on both sides.
    return {QStringLiteral("utanvetelihatulja.jpg"), {}, QSize(8325, 5700), CardPaper,
            u("Utánvételi lap – hátoldal"),
            {box("", 150, 900, 3600, 3300, "Feljegyzések"),
             box("", 6450, 900, 1725, 1200, "Bélyegző"),
             box("lbUNevHatul", 4050, 2400, 4125, 300, "Címzett neve"),
             box("lbUHelysegHatul", 4050, 2940, 4125, 300, "Helység"),
             box("lbUCimHatul", 4050, 3480, 4125, 300, "Utca, házszám"),
             box("lbUIrszamHatul", 4050, 4020, 1800, 300, "Irányítószám")}};
}

// An A4 sheet of 2 x 6 labels, portrait.
FormPicture labelSheet()
{
    // The size keeps A4's proportions at 20 units to the millimetre: 210 x 20 = 4200 and 297 x 20
    // = 5940.
    FormPicture sheet{{}, QStringLiteral("CimkeKep"), QSize(4200, 5940), QColor(Qt::white), u("A4 etikett ív"), {}};
    // Two columns with a gap of 30 fill the sheet between equal margins: 150 + 2 x 1935 + 30 =
    // 4050, which leaves 150 on the right.
    const int width = 1935;
    const int height = 860;
    // The sixth row starts at 450 + 5 x 890 = 4900 and ends at 5760, inside the sheet's 5940. A
    // higher label or another row needs these numbers worked out again.
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 2; ++column)
            sheet.boxes.append(box("", 150 + column * (width + 30), 450 + row * (height + 30), width, height, ""));
    }
    return sheet;
}

}  // namespace

// Builds the table afresh on each call and hands it over by value. Front and back are separate
// entries, joined only when a FormSheet is given both names.
QVector<FormPicture> labelMoneyOrderPictures()
{
    return {labelSheet(),         officialReceipt(),     moneyOrderFront(),
            moneyOrderBack(),     cashOnDeliveryFront(), cashOnDeliveryBack()};
}

}  // namespace lorvanta
