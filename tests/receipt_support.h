/*
 * Sets up the input for tests of printed receipts: settings records whose positions can be told
 * apart, three payers, and a main window opened over them. The fixture lets a test alter the
 * settings, writes settings and payers to their files and then opens the window, so all the window
 * is to load must be written by then. A test picks rows by payer name and compares the recorded
 * items through expectItems.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/kozos.h"
#include "common/listview.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "mainwindow/frmlorvanta.h"
#include "mainwindow_support.h"
#include "printtest_support.h"
#include "slipsettings.h"

namespace lorvanta::test {

// Rounds to float precision and widens again, so that an expected value carries the same rounding
// as one that went through a float: 0.1 becomes 0.10000000149, while 0.5 stays as it is.
inline double single(double value) { return double(float(value)); }

// Return-receipt positions that are easy to tell apart; the printer at position 1 is chosen.
inline TertiBeallitas returnReceiptSettings()
{
    TertiBeallitas s;
    s.Cimzett_y = mm(10);
    s.Cimzett_x = mm(30);
    s.Ugyfazonosito_y = mm(20);
    s.Ugyfazonosito_x = mm(40);
    s.UgyfSajatJel_y = mm(25);
    s.UgyfSajatJel_x = mm(45);
    s.KuldemAzonosito_y = mm(15);
    s.KuldemAzonosito_x = mm(60);
    s.Visszakuld_y = mm(35);
    s.Visszakuld_x = mm(32);
    // The blanks around the name are deliberate input: ReceiptItem expects plain "Arial" by
    // default, so they must be gone by the time the font is used.
    s.BetuTipus = QStringLiteral(" Arial ");
    s.BetuMeret = 10;
    s.VisszakuldNev = QStringLiteral("Saját Kft.");
    s.VisszakuldCim1 = QStringLiteral("Pécs");
    s.VisszakuldCim2 = QStringLiteral("Király u. 3.");
    s.VisszakuldIrsz = QStringLiteral("7621");
    s.Pipa_y = mm(5);
    s.PipaPri_x = mm(2);
    s.PipaSk_x = mm(8);
    s.PipaUv_x = mm(14);
    s.FelKelte_y = mm(12.5);
    s.KulVisszaSorem = 8;
    s.KulAzon_y = mm(18);
    s.KulAzon_x = mm(22);
    s.KulVissza_y = mm(53);
    s.KulVissza_x = mm(4.25);
    // The positions from here on are float fields. Halves and quarters have an exact binary form,
    // so these values pick up no rounding in the record.
    s.KulPri_x = 3.5f;
    s.KulLevPriCsom_y = 30.25f;
    s.KulAjanlottEsSK_x = 9.5f;
    s.KulAjanlott_y = 36.5f;
    s.KulSK_y = 42.75f;
    s.KCsomag_x = 15.5f;
    s.KCimzett_y = 11.5f;
    s.KCimzett_x = 33.25f;
    return s;
}

inline IratBeallitas documentReceiptSettings()
{
    IratBeallitas s;
    s.Cimzett_y = mm(10);
    s.Cimzett_x = mm(5);
    s.Felado_y = mm(40);
    s.Felado_x = mm(6.5);
    s.Iratszam_y = mm(70);
    s.Iratszam_x = mm(7);
    s.Iratfajta_y = mm(76);
    s.Iratfajta_x = mm(8);
    s.Iratmelleklet_y = mm(82);
    s.Iratmelleklet_x = mm(9);
    s.Iratotthagy_y = mm(88);
    s.Iratotthagy_x = mm(10);
    s.Iratposta_y = mm(94);
    s.Iratposta_x = mm(11);
    s.IratkuldAzon_y = mm(100);
    s.IratkuldAzon_x = mm(12.25);
    s.BetuTipus = QStringLiteral("Arial");
    s.BetuMeret = 10;
    s.VkodBetutipus = QStringLiteral("Courier New");
    s.VkodMeret = 20;
    return s;
}

inline Beallitas receiptMainSettings()
{
    Beallitas s;
    // With the default-printer flag off, the index on the next line decides which printer is used.
    s.AlapNyomtato = 0;
    s.NyomtatoIndex = 1;
    return s;
}

// Has to stay in step with NyomtatoIndex above: position 1, counted from 0, is the second printer.
inline const QString ChosenPrinter = QStringLiteral("Teszt nyomtató 2");

// One payer as its two records, which the fixture hands over in a single appendPayer call so that
// they stay paired.
struct ReceiptPayer {
    NevekRekord nevek;
    Kozl3sorRekord kozl3sor;
};

// Three payers: two domestic, one foreign.
inline std::vector<ReceiptPayer> receiptPayers()
{
    std::vector<ReceiptPayer> payers(3);
    // Fills the text fields but not KulfCim, which keeps its zero value unless it is set
    // separately. The literals go through fromUtf8 because of their accented letters.
    const auto set = [](ReceiptPayer& p, const char* name, const char* nev2, const char* town, const char* street,
                        const char* postcode, const char* identifier, const char* item, const char* ownRef,
                        const char* number, const char* kind, const char* enclosure) {
        p.nevek.Nev = QString::fromUtf8(name);
        p.nevek.Nev2 = QString::fromUtf8(nev2);
        p.nevek.Helyseg = QString::fromUtf8(town);
        p.nevek.Cim = QString::fromUtf8(street);
        p.nevek.Irszam = QString::fromUtf8(postcode);
        p.nevek.BefizAzonosito = QString::fromUtf8(identifier);
        p.kozl3sor.KuldemenyAzonosito = QString::fromUtf8(item);
        p.kozl3sor.UgyfelSajatJelzese = QString::fromUtf8(ownRef);
        p.kozl3sor.IratSzama = QString::fromUtf8(number);
        p.kozl3sor.IratFajtaja = QString::fromUtf8(kind);
        p.kozl3sor.IratMelleklet = QString::fromUtf8(enclosure);
    };
    set(payers[0], "Kiss Anna", "", "Győr", "Fő utca 1.", "9021", "AZ-1", "RL111", "SAJ-1", " IR/1 ", "Határozat",
        "1 db");
    set(payers[1], "Nagy Béla", "", "Budapest", "Ó utca 2.", "1011", "AZ-2", "RL222", "SAJ-2", "IR/2", "Végzés", "");
    set(payers[2], "Müller Hans", "Hauptstraße 5", "80331 München", "Németország", " ", "AZ-3", "RL333", "SAJ-3",
        "IR/3", "Értesítés", "2 db");
    // A foreign address is laid out differently: Nev2 holds the street, Helyseg the postcode and
    // town, Cim the country, and Irszam is blank. The flag has to go with that layout.
    payers[2].nevek.KulfCim = FlagYes;
    return payers;
}

// The main window over the receipt settings and payers, with the calls of its loading cleared.
struct ReceiptFixture : OpenWindowFixture {
    using Change = std::function<void(Beallitas&, TertiBeallitas&, IratBeallitas&)>;

    // An empty change leaves the default settings as they are. The callback gets all three records
    // before any of them is written, so one test can alter several together.
    explicit ReceiptFixture(const Change& change = {}, const std::vector<ReceiptPayer>& payers = receiptPayers())
    {
        Beallitas main = receiptMainSettings();
        TertiBeallitas terti = returnReceiptSettings();
        IratBeallitas irat = documentReceiptSettings();
        if (change)
            change(main, terti, irat);
        writeSettings(main);
        writeSettings(terti);
        writeSettings(irat);
        for (const ReceiptPayer& p : payers)
            appendPayer(p.nevek, p.kozl3sor);
        openCleared();
    }

    // Sorted by name, last first: Nagy Béla (2), Müller Hans (3), Kiss Anna (1).
    void sortByNameDescending()
    {
        list().setAscending(false);
        list().setSortKey(0);
        list().setSorted(true);
    }

    // Gives the row in the current order, counted from 0, or -1 if no row has the name; the first
    // match wins. After sorting, rows no longer follow record numbers, so tests look rows up by
    // name.
    int rowOf(const QString& name)
    {
        for (int row = 0; row < list().count(); ++row) {
            if (list().text(row, 0) == name)
                return row;
        }
        return -1;
    }

    // Adds to whatever is selected already. Each name must be in the list, since the row is passed
    // on without a check for -1.
    void select(const QStringList& names)
    {
        for (const QString& name : names)
            list().setSelected(rowOf(name), true);
    }
};

// A printed item of the receipts: Arial 10 unless given, never bold.
struct ReceiptItem {
    QString text;
    double x;
    double y;
    QString font = QStringLiteral("Arial");
    double points = 10;
};

// Fills in the regular weight and passes the items on in the order given to the general
// expectItems.
inline void expectItems(const QVector<RecordedItem>& items, const std::vector<ReceiptItem>& expected)
{
    std::vector<ExpectedItem> full;
    for (const ReceiptItem& item : expected)
        full.push_back({item.text, item.x, item.y, item.font, item.points});
    expectItems(items, full, Weight::Regular);
}

}  // namespace lorvanta::test
