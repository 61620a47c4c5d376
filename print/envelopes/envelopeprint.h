#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <functional>

#include "common/records.h"

namespace lorvanta {

class Dialogs;
class FrmLorvanta;
class Printer;

namespace printframe {
class PrintFiles;
}

// One envelope model for the single and the batch routines of both feeds.
namespace envelopeprint {

enum class Feed { Allo, Fekvo };

// What a feed changes: orientation, paper, the offsets of each size and the size after the postcode.
struct FeedRules {
    Feed feed;
    int orientation;
    bool paperForEverySize;  // else C5 paper for C6 only
    std::array<int, 3> dx;   // mm, by size C6, C5, C5/6
    std::array<int, 3> dy;
    int sizeAfterPostcode;   // points
};
const FeedRules& feedRules(Feed feed);

// The envelope tab as it stands when the print starts.
struct TabOptions {
    int size = -1;  // 0 C6, 1 C5, 2 C5/6; -1 none selected
    bool addressee = true;
    bool picture = false;
    bool sender = true;
    std::array<bool, 5> addresseeBold{};  // name, name line 2, town, street, postcode
    std::array<bool, 4> senderBold{};     // name, line 2, line 3, postcode
    QString freeText;
    QImage image;  // what Image3 shows
};
TabOptions readTabOptions(const FrmLorvanta& window);

struct AddresseeLines {
    QString name, name2, town, street, postcode;
};
struct SenderLines {
    QString name, line2, line3, postcode;
};
AddresseeLines addresseeOnTab(const FrmLorvanta& window);
SenderLines senderOnTab(const FrmLorvanta& window);
AddresseeLines addresseeOf(const NevekRekord& payer);
SenderLines senderOf(const BoritekBeallitas& settings);

// The font and offsets of the chosen size; empty and 0 when no size is selected.
struct SizeLayout {
    QString fontName;
    qint16 addresseeSize = 0;
    qint16 senderSize = 0;
    int dx = 0;
    int dy = 0;
};

// Runs one printer setting; a value the printer refuses (380) sets the font name to
// "Times New Roman" and only this setting is skipped.
void tolerate(Printer& printer, const std::function<void()>& setting);

// Printer choice from Set.dat: AlapNyomtato 0 makes the printer at NyomtatoIndex current (no such
// printer fails with 482); otherwise the current printer stays. The file is closed again.
void choosePrinter(Printer& printer, printframe::PrintFiles& files);

// Millimetre scale, upright letters, the feed's orientation.
void setUpPage(Printer& printer, const FeedRules& rules);

// The size's group of boritek.dat into FeladoX, FeladoY, CimzettY, CimzettX; its font and sizes.
SizeLayout takeSize(const BoritekBeallitas& settings, const FeedRules& rules, int size);
// The paper of the size in the feed: C5 envelope paper, in "Fekvő" for C6 only.
void setPaper(Printer& printer, const FeedRules& rules, int size);

// Addressee block, picture and sender block (or four empty lines) of one envelope.
void printEnvelope(Printer& printer, const FeedRules& rules, const TabOptions& options, const SizeLayout& layout,
                   const AddresseeLines& addressee, const SenderLines& sender);

// The envelope routines' failure path around a whole routine: any failure but a refused setting
// shows the description and number ("!  H I B A  ! "), cancels the document and closes the files.
void runEnvelopeRoutine(Printer& printer, Dialogs& dialogs, const std::function<void(printframe::PrintFiles&)>& routine);

}  // namespace envelopeprint

}  // namespace lorvanta
