// What the main window shows while prints are handed to the print service, and what a close does then.

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/dialogs.h"
#include "common/duringprint.h"
#include "common/printer/printer.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

constexpr int Permille = 1000;
constexpr int MarginPx = 12;
constexpr int WidestPx = 560;

QString kilobytes(qint64 bytes) { return QString::number((bytes + 1023) / 1024); }

QString handOverText(const HandOver& handOver)
{
    return QStringLiteral("A nyomtatás átadása a(z) „%1” nyomtatónak a nyomtatási szolgáltatáson (CUPS) keresztül: "
                          "%2 kB elment, %3 kB-ból.")
        .arg(handOver.printer, kilobytes(handOver.sent), kilobytes(handOver.total));
}

// Shown while a print waits for it, and while it goes on leaving after the wait.
bool inSight(const HandOver& handOver) { return handOver.waitedFor || !handOver.whole(); }

// What the close question says of one print: how far it is, and what closing does to it.
QString closeSentence(const HandOver& handOver, bool withdraw)
{
    const QString print = QStringLiteral("A(z) „%1” nyomtatóra küldött nyomtatás").arg(handOver.printer);
    const QString withdrawn =
        QStringLiteral("Ha most bezárja a programot, a nyomtatás elmarad: a program visszavonja.");
    if (!withdraw)
        return QStringLiteral("%1 teljes egészében elment a nyomtatási szolgáltatáshoz (CUPS), de az még nem erősítette "
                              "meg. Ha most bezárja a programot, a nyomtatás ettől még elkészülhet, de a program nem "
                              "tudja megmondani, mi lett vele.")
            .arg(print);
    if (handOver.whole())
        return QStringLiteral("%1 teljes egészében (%2 kB) elment a nyomtatási szolgáltatáshoz (CUPS). %3")
            .arg(print, kilobytes(handOver.total), withdrawn);
    return QStringLiteral("%1 még úton van a nyomtatási szolgáltatáshoz (CUPS): %2 kB ment el eddig, %3 kB-ból. %4")
        .arg(print, kilobytes(handOver.sent), kilobytes(handOver.total), withdrawn);
}

// The prints closing withdraws are paused while the question is open.
QString closeQuestionText(const QList<HandOver>& prints, const QList<HandOverChoice>& choices)
{
    QStringList sentences;
    for (qsizetype i = 0; i < prints.size(); ++i)
        sentences.append(closeSentence(prints.at(i), choices.at(i).withdraw));
    if (std::any_of(choices.cbegin(), choices.cend(), [](const HandOverChoice& choice) { return choice.withdraw; }))
        sentences.append(QStringLiteral("A küldés szünetel, amíg nem válaszol."));
    sentences.append(QStringLiteral("Bezárja most a programot?"));
    return sentences.join(u' ');
}

// The frame's text and bar for the `index`th print shown, made where there are fewer.
std::pair<QLabel*, QProgressBar*> handOverRow(QFrame& frame, int index)
{
    const QString suffix = index == 0 ? QString() : QStringLiteral("(%1)").arg(index);
    auto* text = frame.findChild<QLabel*>(QStringLiteral("HandOverText") + suffix);
    auto* bar = frame.findChild<QProgressBar*>(QStringLiteral("HandOverProgress") + suffix);
    if (!text) {
        text = new QLabel(&frame);
        text->setObjectName(QStringLiteral("HandOverText") + suffix);
        text->setWordWrap(true);
        frame.layout()->addWidget(text);
        bar = new QProgressBar(&frame);
        bar->setObjectName(QStringLiteral("HandOverProgress") + suffix);
        bar->setRange(0, Permille);
        bar->setFormat(QStringLiteral("%p%"));
        frame.layout()->addWidget(bar);
    }
    return {text, bar};
}

}  // namespace

void FrmLorvanta::showHandOvers(const QList<HandOver>& handOvers)
{
    m_handOvers = handOvers;
    if (m_closeQuestion) {
        // The question shows each print as it is now; what it says closing does stays as it was asked.
        for (HandOver& asked : m_closeQuestion->prints) {
            for (const HandOver& now : handOvers) {
                if (now.id == asked.id)
                    asked = now;
            }
        }
        if (m_closeQuestion->box)
            m_closeQuestion->box->setText(closeQuestionText(m_closeQuestion->prints, m_closeQuestion->choices));
    }
    QList<HandOver> shown;
    std::copy_if(handOvers.cbegin(), handOvers.cend(), std::back_inserter(shown), inSight);
    if (shown.isEmpty()) {
        if (m_handOverFrame)
            m_handOverFrame->hide();
        return;
    }
    if (!m_handOverFrame) {
        m_handOverFrame = new QFrame(this);
        m_handOverFrame->setObjectName(QStringLiteral("HandOverFrame"));
        m_handOverFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        m_handOverFrame->setAutoFillBackground(true);
        new QVBoxLayout(m_handOverFrame);
    }
    for (int i = 0; i < std::max<int>(int(shown.size()), int(m_handOverFrame->findChildren<QLabel*>().size())); ++i) {
        const auto [text, bar] = handOverRow(*m_handOverFrame, i);
        text->setVisible(i < shown.size());
        bar->setVisible(i < shown.size());
        if (i >= shown.size())
            continue;
        const HandOver& handOver = shown.at(i);
        text->setText(handOverText(handOver));
        bar->setValue(int(Permille * handOver.sent / std::max<qint64>(handOver.total, 1)));
    }
    // Over the bottom of the window, in its middle.
    const int frameWidth = std::min(width() - 2 * MarginPx, WidestPx);
    m_handOverFrame->layout()->activate();
    const int frameHeight = m_handOverFrame->heightForWidth(frameWidth) > 0 ? m_handOverFrame->heightForWidth(frameWidth)
                                                                            : m_handOverFrame->sizeHint().height();
    m_handOverFrame->setGeometry((width() - frameWidth) / 2, height() - frameHeight - MarginPx, frameWidth, frameHeight);
    m_handOverFrame->raise();
    m_handOverFrame->show();
}

bool FrmLorvanta::handOversInSight() const { return std::any_of(m_handOvers.cbegin(), m_handOvers.cend(), inSight); }

void FrmLorvanta::askToCloseDuringHandOver()
{
    if (m_closeQuestion || m_closeChosen)
        return;  // the question is open, or answered, already
    CloseQuestion question;
    for (const HandOver& handOver : m_handOvers) {
        if (!inSight(handOver))
            continue;
        question.prints.append(handOver);
        // Closing withdraws a print not gone whole yet, and lets go of one that has: what it says stays its word.
        question.choices.append({handOver.id, !handOver.whole()});
    }
    if (question.prints.isEmpty())
        return;
    const QString text = closeQuestionText(question.prints, question.choices);
    m_closeQuestion = std::move(question);
    // The prints pause and the program's own work waits for the answer, which may come before ask() returns.
    m_printer.holdHandOver(true);
    std::shared_ptr<OpenQuestion> box =
        m_dialogs.ask(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Bezárás"), MsgDefault::Second,
                      [this](MsgAnswer answer) { closeQuestionAnswered(answer); });
    if (m_closeQuestion)
        m_closeQuestion->box = std::move(box);
}

void FrmLorvanta::closeQuestionAnswered(MsgAnswer answer)
{
    const CloseQuestion question = std::move(*m_closeQuestion);
    m_closeQuestion.reset();
    if (answer == MsgAnswer::Yes) {
        m_closeChosen = true;
        m_printer.abandonHandOvers(question.choices);
        // Closed once no print holds the program's work any more, before anything else of the program starts.
        duringprint::firstAfter(this, [this] { close(); });
    }
    m_printer.holdHandOver(false);
}

void FrmLorvanta::withdrawChosenPrints()
{
    if (!m_closeChosen || std::exchange(m_withdrawalsTold, true))
        return;
    for (const PrintNotice& notice : m_printer.withdrawAbandoned())
        m_dialogs.message(notice.text, MsgButtons::Ok, MsgIcon::Exclamation, printfailure::NoticeTitle);
}

}  // namespace lorvanta
