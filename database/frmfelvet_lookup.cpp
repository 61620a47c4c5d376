// Enter in the payer dialog's town, street and postcode boxes looks the address up.

#include "common/kozos.h"
#include "database/addresslookup.h"
#include "database/addresslookup_hits.h"
#include "database/frmfelvet.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

constexpr int EnterKey = 13;

const QString TownBox = QStringLiteral("txBefizetoCim1");
const QString StreetBox = QStringLiteral("txBefizetoCim2");
const QString PostcodeBox = QStringLiteral("txBefizetoIrsz");

template <class Hit>
std::vector<QStringList> rowsOf(const std::vector<Hit>& hits)
{
    std::vector<QStringList> rows;
    rows.reserve(hits.size());
    for (const Hit& hit : hits)
        rows.push_back(addresslookup::hitRow(hit));
    return rows;
}

}  // namespace

// A foreign address is not looked up: its boxes hold another country's parts.
void FrmFelvet::txBefizetoCim1_KeyPress(int key)
{
    if (key == EnterKey && !isForeignAddress())
        lookUpTown();
}

void FrmFelvet::txBefizetoCim2_KeyPress(int key)
{
    if (key == EnterKey && !isForeignAddress())
        lookUpStreet();
}

void FrmFelvet::txBefizetoIrsz_KeyPress(int key)
{
    if (key == EnterKey && !isForeignAddress())
        lookUpPostcode();
}

// A lookup that finds nothing leaves the typed address as it was: the shipped tables are small, so "not
// found" does not mean "wrong".
void FrmFelvet::lookUpTown()
{
    kozos().KeresesMod = 0;
    hitlist::clear(m_main);
    const auto hits = addresslookup::townsNamed(text(TownBox));
    hitlist::add(m_main, rowsOf(hits));
    if (hits.size() > 1) {
        hitlist::show(m_main, true);
        kozos().KeresesMod = 1;
        return;
    }
    if (hits.size() == 1) {
        setText(TownBox, hits.back().town.Telepules.trimmed());
        setText(PostcodeBox, QString::number(hits.back().town.Irszam));
    }
    hitlist::hide(m_main);
}

void FrmFelvet::lookUpStreet()
{
    kozos().KeresesMod = 0;
    hitlist::clear(m_main);
    hitlist::hide(m_main);
    const auto hits = addresslookup::streetsNamed(text(StreetBox));
    if (hits.empty())
        return;
    setText(PostcodeBox, QString());
    setText(TownBox, QStringLiteral("Budapest"));
    hitlist::add(m_main, rowsOf(hits));
    if (hits.size() > 1) {
        hitlist::show(m_main, true);
        kozos().KeresesMod = 2;
    } else {
        setText(StreetBox, addresslookup::streetText(hits.back().street));
        setText(PostcodeBox, QString::number(hits.back().street.Irszam));
    }
}

// Four digits: a town postcode, or the Budapest streets of a postcode beginning with "1". Any other
// text looks nothing up and changes nothing.
void FrmFelvet::lookUpPostcode()
{
    kozos().KeresesMod = 0;
    const QString typed = text(PostcodeBox);
    if (!addresslookup::isPostcode(typed))
        return;
    const int postcode = typed.toInt();
    hitlist::clear(m_main);
    hitlist::hide(m_main);

    if (!typed.startsWith(u'1')) {
        const auto hits = addresslookup::townsWithPostcode(postcode);
        if (hits.empty())
            return;
        setText(TownBox, QString());
        hitlist::add(m_main, rowsOf(hits));
        if (hits.size() > 1) {
            hitlist::show(m_main, false);
            kozos().KeresesMod = 1;
        } else {
            setText(TownBox, hits.back().town.Telepules.trimmed());
        }
        return;
    }

    const auto hits = addresslookup::streetsWithPostcode(postcode);
    if (hits.empty())
        return;
    setText(TownBox, QStringLiteral("Budapest"));
    hitlist::add(m_main, rowsOf(hits));
    if (hits.size() > 1) {
        hitlist::show(m_main, true);
        kozos().KeresesMod = 3;
    } else {
        setText(StreetBox, addresslookup::streetText(hits.back().street));
    }
}

}  // namespace lorvanta
