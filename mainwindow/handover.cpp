// What the main window shows while a print is handed to the print service, and what a close does then.

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/dialogs.h"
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

QString closeQuestion(const HandOver& handOver)
{
    const QString print = QStringLiteral("A(z) „%1” nyomtatóra küldött nyomtatás").arg(handOver.printer);
    if (handOver.sent >= handOver.total)
        return QStringLiteral("%1 teljes egészében elment a nyomtatási szolgáltatáshoz (CUPS), de az még nem erősítette "
                              "meg. Ha most bezárja a programot, a nyomtatás ettől még elkészülhet, de a program nem "
                              "tudja megmondani, mi lett vele. Bezárja most a programot?")
            .arg(print);
    return QStringLiteral("%1 még úton van a nyomtatási szolgáltatáshoz (CUPS): %2 kB ment el eddig, %3 kB-ból. Ha most "
                          "bezárja a programot, a nyomtatás elmarad: a program visszavonja. Bezárja most a programot?")
        .arg(print, kilobytes(handOver.sent), kilobytes(handOver.total));
}

}  // namespace

void FrmLorvanta::showHandOver(const HandOver& handOver)
{
    m_handOver = handOver;
    if (!handOver.ongoing) {
        if (m_handOverFrame)
            m_handOverFrame->hide();
        // Closed once the print has returned.
        if (m_closeChosen)
            QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    if (!m_handOverFrame) {
        m_handOverFrame = new QFrame(this);
        m_handOverFrame->setObjectName(QStringLiteral("HandOverFrame"));
        m_handOverFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        m_handOverFrame->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(m_handOverFrame);
        auto* text = new QLabel(m_handOverFrame);
        text->setObjectName(QStringLiteral("HandOverText"));
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* bar = new QProgressBar(m_handOverFrame);
        bar->setObjectName(QStringLiteral("HandOverProgress"));
        bar->setRange(0, Permille);
        bar->setFormat(QStringLiteral("%p%"));
        layout->addWidget(bar);
    }
    m_handOverFrame->findChild<QLabel*>(QStringLiteral("HandOverText"))->setText(handOverText(handOver));
    m_handOverFrame->findChild<QProgressBar*>(QStringLiteral("HandOverProgress"))
        ->setValue(int(Permille * handOver.sent / std::max<qint64>(handOver.total, 1)));
    // Over the bottom of the window, in its middle.
    const int frameWidth = std::min(width() - 2 * MarginPx, WidestPx);
    const int frameHeight = m_handOverFrame->heightForWidth(frameWidth) > 0 ? m_handOverFrame->heightForWidth(frameWidth)
                                                                            : m_handOverFrame->sizeHint().height();
    m_handOverFrame->setGeometry((width() - frameWidth) / 2, height() - frameHeight - MarginPx, frameWidth, frameHeight);
    m_handOverFrame->raise();
    m_handOverFrame->show();
}

void FrmLorvanta::askToCloseDuringHandOver()
{
    if (m_askingToClose || m_closeChosen)
        return;  // the question is open, or answered, already
    m_askingToClose = true;
    const MsgAnswer answer =
        m_dialogs.message(closeQuestion(m_handOver), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Bezárás"),
                          false, MsgDefault::Second);
    m_askingToClose = false;
    if (answer != MsgAnswer::Yes)
        return;
    m_closeChosen = true;
    m_printer.abandonHandOver();
    if (!m_handOver.ongoing)  // handed over while the user read the question
        QTimer::singleShot(0, this, [this] { close(); });
}

}  // namespace lorvanta
