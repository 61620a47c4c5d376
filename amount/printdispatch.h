#pragma once

#include <QString>

#include <optional>

namespace lorvanta {

class FrmLorvanta;

// Which print routine "&Nyomtatás" and "&Csoportos Nyomtatás" call, by tab and feed.
namespace dispatch {

enum class PrintButton { Single, Batch };
enum class Feed { Allo, Fekvo };

struct PrintRoutine {
    const char* name = nullptr;                // nullptr: the cell prints nothing
    void (FrmLorvanta::*routine)() = nullptr;  // nullptr while the routine is not built
};

// A tab outside 0..7 prints nothing.
PrintRoutine printRoutine(int tab, Feed feed, PrintButton button);

// The amount a single print of a form with an amount must hold: the box it is read from and the
// largest amount its words can say.
struct AmountRule {
    QString box;
    qint32 limit = 0;
    // Two-sided forms carry the amount on the front only: shown while this button has this caption.
    QString sideButton = {};
    QString frontCaption = {};
};
std::optional<AmountRule> amountRule(int tab);

// The amount a box's text stands for when it may be printed: whole forints from 1 to the limit,
// written in digits (blanks between them allowed, as the words are read past them). Empty
// otherwise: an empty, zero, negative, fractional, too large or non-numeric amount.
std::optional<qint32> printableAmount(const QString& text, qint32 limit);

QString amountRefusedText(qint32 limit);
inline const QString AmountRefusedTitle = QStringLiteral("Figyelem!");

}  // namespace dispatch

}  // namespace lorvanta
