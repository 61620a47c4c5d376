// The hit list of the address lookup in the main window, and choosing a hit from it.

#include "database/addresslookup_hits.h"


#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "database/addresslookup.h"
#include "database/frmfelvet.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

constexpr int RaisedTopTwips = 5520;  // where a lookup shows the frame; it opens at 5880 before that
constexpr int RecordColumn = 7;

ListView* hits(FrmLorvanta& main)
{
    return main.listView(QStringLiteral("ListView2"));
}

QWidget* frame(FrmLorvanta& main)
{
    return main.control(QStringLiteral("frameCimKeres"));
}

}  // namespace

namespace hitlist {

void clear(FrmLorvanta& main)
{
    hits(main)->clear();
}

void add(FrmLorvanta& main, const std::vector<QStringList>& rows)
{
    hits(main)->addRows(QVector<QStringList>(rows.begin(), rows.end()));
}

void show(FrmLorvanta& main, bool raised)
{
    QWidget* box = frame(main);
    if (raised)
        box->move(box->x(), make::px(RaisedTopTwips));
    box->show();
    box->raise();
}

void hide(FrmLorvanta& main)
{
    frame(main)->hide();
}

}  // namespace hitlist

// A chosen hit fills the payer dialog, which is loaded hidden when it is not loaded. The frame stays,
// so another row can be chosen.
void FrmLorvanta::ListView2_ItemClick(int row)
{
    const int n = numbers::toInt32(numbers::val(listView(QStringLiteral("ListView2"))->text(row, RecordColumn)));
    auto set = [this](const char* box, const QString& text) {
        continueOnFailure([&] { frmFelvet().setText(QLatin1String(box), text); });
    };
    switch (kozos().KeresesMod) {
    case 1:
        if (const auto town = addresslookup::townRecord(n)) {
            kozos().AktTelepules = *town;
            set("txBefizetoCim1", town->Telepules.trimmed());
            set("txBefizetoIrsz", QString::number(town->Irszam));
        }
        break;
    case 2:
    case 3:
        if (const auto street = addresslookup::streetRecord(n)) {
            kozos().AktBudapest = *street;
            set("txBefizetoCim2", addresslookup::streetText(*street));
            set("txBefizetoCim1", QStringLiteral("Budapest"));
            set("txBefizetoIrsz", QString::number(street->Irszam));
        }
        break;
    default:
        break;
    }
}

void FrmLorvanta::ListView2_DblClick()
{
    hitlist::hide(*this);
}

void FrmLorvanta::cmdListaRejt_Click()
{
    hitlist::hide(*this);
}

}  // namespace lorvanta
