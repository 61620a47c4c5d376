// The pictures of the yellow slip, the return receipts, the posting receipt and the envelope, with the
// boxes the tabs lay their fields over. All places are in twips inside the picture.

#include "mainwindow/formlayout.h"

#include "common/utf8.h"

namespace lorvanta {

namespace {

// The control name has to match the field's object name letter for letter, index included, since
// the tabs find a field's place by it. A box without a caption either continues the line above it,
// as txtSzoveg12 does below txtSzoveg22, or has its words in a printed box beside it, as lbX(8)
// has on the foreign receipt.
FormBox box(const char* control, int left, int top, int width, int height, const char* caption = "")
{
    return {QLatin1String(control), QRect(left, top, width, height), u(caption)};
}

// A printed box that no field covers.
FormBox printed(int left, int top, int width, int height, const char* caption)
{
    // The empty control name keeps the entry out of the lookup by object name, so it adds to the
    // picture but places no field.
    return box("", left, top, width, height, caption);
}

// Left part: the payer's stub with the copies; right part: the order itself.
FormPicture yellowSlip()
{
    // The stub's boxes run from 120 to 3840 and the order's from 4020 to 12120, which leaves the
    // same margin of 120 on the right (12240 - 12120) as on the left. Lines that belong together
    // touch: Kozlemeny1 starts at 3360 and is 315 high, so the next line starts at 3675 and the
    // last at 3975.
    return {QString(), QStringLiteral("Picture1"), QSize(12240, 5580), QColor(255, 232, 128),
            u("Készpénz-átutalási megbízás"),
            {
                box("lbOsszeg", 120, 510, 2250, 300, "Összeg (Ft)"),
                box("txtSzoveg22", 120, 1020, 3720, 300, "Forint, azaz"),
                box("txtSzoveg12", 120, 1320, 3720, 300),
                printed(120, 1830, 3720, 300, "Címzett neve"),
                box("Text1(1)", 120, 2340, 3720, 300, "Befizető neve"),
                box("Text1(3)", 120, 2850, 750, 300, "Ir.szám"),
                box("Text1(0)", 960, 2850, 2880, 300, "Helység"),
                box("Text1(2)", 120, 3360, 3720, 300, "Utca, házszám"),
                printed(120, 3930, 3720, 1440, "Postai bélyegző"),

                box("txOsszeg", 4020, 510, 2250, 315, "Összeg (Ft)"),
                box("txBefizAzonosito", 6450, 510, 2700, 300, "Befizető azonosító"),
                printed(9330, 510, 2790, 300, "Címzett számlaszáma"),
                box("txtSzoveg21", 4020, 1020, 8100, 300, "Forint, azaz"),
                box("txtSzoveg11", 4020, 1320, 8100, 300),
                printed(4020, 1830, 8100, 300, "Címzett neve"),
                box("txNev", 4020, 2340, 4950, 300, "Befizető neve"),
                box("txIrszam", 4020, 2850, 900, 300, "Ir.szám"),
                box("txCim1", 5040, 2850, 3000, 300, "Helység"),
                box("txCim2", 8160, 2850, 3960, 300, "Utca, házszám"),
                box("Kozlemeny1", 4020, 3360, 4950, 315, "Közlemény"),
                box("txtKozl3sor(1)", 4020, 3675, 4950, 300),
                box("Kozlemeny2", 4020, 3975, 4950, 300),
                box("txtJogcim1", 9090, 3360, 3030, 315, "Jogcím"),
                box("txtKozl3sor(0)", 9090, 3675, 3030, 300),
                box("txtJogcim2", 9090, 3975, 3030, 315),
                box("txtFizHatIdo", 9090, 4290, 3030, 300),
            }};
}

// lbX(6) to lbX(8) end at 1275 (990 + 285). buildTab1 puts the matching tick boxes at the same
// left edges from 1290 down with its own numbers, so a column moved here has to be moved there
// too.
FormPicture domesticReturnReceipt()
{
    // The tab looks this entry up by its file name, not by Picture3. The foreign form is laid over
    // the same picture box, and the equal size of 9555 x 4800 lets one box fit either.
    return {QStringLiteral("Terti.jpg"), QStringLiteral("Picture3"), QSize(9555, 4800), QColor(255, 248, 232),
            u("Tértivevény"),
            {
                box("txKudemenyAzonosito", 1080, 330, 3705, 300, "Küldemény azonosító"),
                box("txUgyfelAzonosito", 240, 1350, 2250, 300, "Ügyfél azonosító"),
                box("txUgyfelSajatJelzese", 240, 1950, 2250, 300, "Ügyfél saját jelzése"),
                box("txNev2", 2670, 1350, 3045, 300, "Címzett"),
                box("txCim2_1", 2670, 1650, 3045, 300),
                box("txCim2_2", 2670, 1950, 3045, 300),
                box("lbX(6)", 7410, 990, 255, 285, "Elsőbb."),
                box("lbX(7)", 8010, 990, 255, 285, "S.kézbe"),
                box("lbX(8)", 8610, 990, 255, 285, "Utánvét"),
                printed(6060, 1950, 3270, 1140, "Átvevő aláírása"),
                box("txtTertiPosta", 240, 2640, 2250, 300, "Felvevő posta"),
                box("txtTertiDatum", 240, 3240, 2250, 300, "Dátum"),
                box("lbSajatNev2", 3690, 3480, 4845, 300, "Visszaküldési cím"),
                box("lbSajatCim2_1", 3690, 3810, 4845, 300),
                box("lbSajatCim2_2", 3690, 4140, 4845, 300),
            }};
}

// The service rows below the addressee: tick square left, its "X" square right of it.
FormPicture foreignReturnReceipt()
{
    // No picture box is named, since this form shares that of the domestic one. txNev2 and lbX(6)
    // to lbX(8), among others, stand in both tables at different places, whereas lbX(9), lbX(10)
    // and lbSajatIrsz have a place here alone.
    return {QStringLiteral("KTerti.jpg"), QString(), QSize(9555, 4800), QColor(236, 243, 255),
            u("Tértivevény (külföldi)"),
            {
                box("txKudemenyAzonosito", 840, 780, 3705, 300, "Küldemény azonosító"),
                printed(5160, 780, 3990, 1470, "Postai bélyegző"),
                box("txNev2", 840, 1350, 3705, 300, "Címzett"),
                box("txCim2_1", 840, 1650, 3705, 300),
                box("txCim2_2", 840, 1950, 3705, 300),
                box("lbX(9)", 840, 2430, 255, 285, "Levél"),
                box("lbX(6)", 2400, 2430, 255, 285, "Elsőbbségi"),
                box("lbX(10)", 3960, 2430, 255, 285, "Csomag"),
                box("lbX(8)", 840, 2760, 255, 285),
                printed(1170, 2760, 1800, 285, "Utánvét"),
                box("lbX(7)", 870, 3060, 255, 285),
                printed(1170, 3060, 1800, 285, "Saját kézbe"),
                box("lbSajatNev2", 4950, 2900, 3650, 300, "Feladó neve"),
                box("lbSajatCim2_1", 4950, 3420, 3650, 300, "Címe"),
                box("lbSajatCim2_2", 4950, 3900, 3650, 300),
                box("lbSajatIrsz", 4950, 4380, 1500, 300, "Irányítószám"),
            }};
}

// First service row: the tick squares themselves; second row: the "X" squares.
FormPicture postingReceipt()
{
    // Both service rows use the same six columns, 1500 twips apart from 180 to 7680. The second
    // row lists the X labels; their tick boxes have no entry, because buildTab2 derives each place
    // from its label. The order of lbX(0) to lbX(5) has to agree with the services listed there.
    return {QString(), QStringLiteral("Picture4"), QSize(9300, 5400), QColor(234, 246, 230), u("Feladóvevény"),
            {
                box("txNev3", 180, 600, 4950, 300, "Címzett neve"),
                box("txCim3_1", 180, 1110, 4950, 300, "Címe"),
                box("txCim3_2", 180, 1440, 4950, 300),
                box("txUtanvet", 5550, 600, 2400, 300, "Utánvét összege"),
                box("txErtek", 5550, 1110, 2400, 330, "Értéknyilvánítás"),
                box("chkAjanlott", 180, 2040, 240, 240, "Ajánlott"),
                box("chkTerti", 1680, 2040, 240, 240, "Tértivevény"),
                box("chkErtek", 3180, 2040, 240, 240, "Értéknyilvánított"),
                box("chkHivIrat", 4680, 2040, 240, 240, "Hivatalos irat"),
                box("chkCsomag", 6180, 2040, 240, 240, "Csomag"),
                box("chkCimzKezebe", 7680, 2040, 240, 240, "Címzett kezébe"),
                box("lbX(0)", 180, 2730, 255, 285, "Saját kézbe"),
                box("lbX(1)", 1680, 2730, 255, 285, "Elsőbbségi"),
                box("lbX(2)", 3180, 2730, 255, 285, "Postai lezárás"),
                box("lbX(3)", 4680, 2730, 255, 285, "e-értesítés"),
                box("lbX(4)", 6180, 2730, 255, 285, "Nem levélszekrénybe"),
                box("lbX(5)", 7680, 2730, 255, 285, "Kétszeri kézbesítés"),
                box("lbSajatNev", 180, 3540, 4950, 300, "Feladó neve"),
                box("lbSajatCim1", 180, 4050, 4950, 300, "Feladó címe"),
                box("lbSajatCim2", 180, 4350, 4950, 300),
                box("lbSajatCim3", 180, 4650, 4950, 300),
                printed(5550, 3540, 1650, 300, "Díj"),
                printed(5550, 4050, 3570, 900, "Felvevő posta bélyegzője"),
            }};
}

// A C6 envelope (162 x 114 mm) for the feed previews.
FormPicture envelope()
{
    // The scale is about 52.6 twips to the millimetre both ways (8520 / 162 and 6000 / 114), a
    // little under the 56.7 of true size, so the proportions hold.
    return {QString(), QStringLiteral("BoritekKep"), QSize(8520, 6000), QColor(250, 250, 247), u("C6 boríték"),
            {
                printed(480, 420, 3600, 1200, "Feladó"),
                printed(7140, 360, 1080, 1260, "Bélyeg"),
                printed(3960, 3300, 4200, 2100, "Címzett"),
            }};
}

}  // namespace

// Each call builds the list anew and returns it by value, so whoever hands out a pointer or
// reference to one picture has to keep the list alive.
QVector<FormPicture> slipReceiptPictures()
{
    // Control names repeat between pictures, lbX(6) on both return receipts for one, so a box is
    // identified by its picture and its control name together.
    return {yellowSlip(), domesticReturnReceipt(), foreignReturnReceipt(), postingReceipt(), envelope()};
}

}  // namespace lorvanta
