// Envelopes for the selected payers: the addressee from each payer's record, the sender from
// boritek.dat, everything else from the envelope tab as the batch starts; one page per envelope.

#include <QString>

#include "common/apperror.h"
#include "common/dialogs.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/envelopes/envelopeprint.h"
#include "print/printframe.h"

namespace lorvanta {

namespace {

using namespace envelopeprint;
using printframe::PrintFiles;

const QString UnreadableTitle = QStringLiteral("Figyelem!");

QString unreadableText(qint32 number)
{
    return QString::fromUtf8("A(z) %1. számú címzett adatai nem olvashatók,\r\nennek a borítéknak a nyomtatása "
                             "kimarad.")
        .arg(number);
}

BoritekBeallitas readEnvelopeSettings(RecordFile& file)
{
    kozos().BoritekBeall = file.read<BoritekBeallitas>(1);
    return kozos().BoritekBeall;
}

RecordFile& openEnvelopeSettings(PrintFiles& files)
{
    return files.open(QString::fromLatin1(BoritekBeallitas::FileName), BoritekBeallitas::Length);
}

// The payer under the record number into AktNevek. A number that names no record, or a record that
// cannot be read, is reported and skipped rather than printed with another payer's data.
bool readPayer(FrmLorvanta& window, RecordFile& payers, qint32 number)
{
    try {
        if (number < 1 || number > payers.count())
            throw AppError(ErrorNumber::BadRecordNumber);
        kozos().AktNevek = payers.read<NevekRekord>(number);
        return true;
    } catch (const AppError&) {
        window.dialogs().message(unreadableText(number), MsgButtons::Ok, MsgIcon::Exclamation, UnreadableTitle);
        return false;
    }
}

// "Álló" keeps boritek.dat open and takes the size again for every envelope; "Fekvő" takes it once,
// before the payer file is opened.
void printEnvelopeBatch(FrmLorvanta& window, Feed feed)
{
    const FeedRules& rules = feedRules(feed);
    Printer& printer = window.printer();
    runEnvelopeRoutine(printer, window.dialogs(), [&](PrintFiles& files) {
        const TabOptions options = readTabOptions(window);
        envelopeprint::choosePrinter(printer, files);

        RecordFile* envelopeSettings = nullptr;
        SizeLayout layout;
        SenderLines sender;
        if (feed == Feed::Fekvo) {
            if (options.size >= 0) {
                const BoritekBeallitas settings = readEnvelopeSettings(openEnvelopeSettings(files));
                layout = takeSize(settings, rules, options.size);
                sender = senderOf(settings);
                files.closeAll();
                setPaper(printer, rules, options.size);
            } else {
                sender = senderOf(kozos().BoritekBeall);
            }
        } else {
            envelopeSettings = &openEnvelopeSettings(files);
            sender = senderOf(readEnvelopeSettings(*envelopeSettings));
        }

        RecordFile& payers = files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
        const QList<qint32> numbers = printframe::batchRecordNumbers(*window.listView(QStringLiteral("ListView1")));
        for (const qint32 number : numbers) {
            if (!readPayer(window, payers, number))
                continue;
            setUpPage(printer, rules);
            if (envelopeSettings && options.size >= 0) {
                const BoritekBeallitas settings = readEnvelopeSettings(*envelopeSettings);
                layout = takeSize(settings, rules, options.size);
                sender = senderOf(settings);
                setPaper(printer, rules, options.size);
            }
            printEnvelope(printer, rules, options, layout, addresseeOf(kozos().AktNevek), sender);
            printer.newPage();
        }
        printframe::endDocument(printer, files);
    });
}

}  // namespace

void FrmLorvanta::PrintCsAlloBoritek() { printEnvelopeBatch(*this, Feed::Allo); }

void FrmLorvanta::PrintCsFekvoBoritek() { printEnvelopeBatch(*this, Feed::Fekvo); }

}  // namespace lorvanta
