/*
 * Shows the modal about box: program title, version, three clickable links and a button for system
 * information. The constructor first builds the controls and then fills in their texts. The links
 * are plain labels, so an event filter on them turns mouse releases into clicks and colours the
 * link under the pointer, while the dialog's own mouse handling sets the colours back. Steps that
 * may fail, such as opening an address, run through continueOnFailure, and their result flags
 * start as false.
 */
#include "mainwindow/frmabout.h"

#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/shell.h"

namespace lorvanta {

namespace {

const QColor DarkBlue(0, 0, 128);
const QColor Blue(0, 0, 192);
const QColor Red(255, 0, 0);

// Serves both as the prefix added to an address and as the test whether one is there already.
const QString WebScheme = QStringLiteral("http");

QLabel* namedLabel(const char* name, const QString& text)
{
    // Created without a parent; the dialog becomes its owner once the label's layout is joined to
    // the window's.
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame* separatorLine(int index)
{
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("Line1(%1)").arg(index));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

const QString FrmAbout::WebAddress = QStringLiteral("www.lorvanta.example");
const QString FrmAbout::MailAddress = QStringLiteral("info@lorvanta.example");
const QString FrmAbout::SecondMailAddress = QStringLiteral("tamogatas@lorvanta.example");

FrmAbout::FrmAbout(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setModal(true);
    // Without tracking, move events come only while a button is held, and the links would not lose
    // their red when the pointer leaves them.
    setMouseTracking(true);
    buildWindow();
    // Must follow buildWindow(), as it writes into the labels created there.
    Form_Load();
}

QString FrmAbout::applicationTitle()
{
    return QStringLiteral("Lorvanta Program");
}

QString FrmAbout::versionText(int major, int minor, int revision)
{
    // The lowest marker is replaced first, so 2, 5 and 1 give "Verzió: 2.5.1".
    return QStringLiteral("Verzió: %1.%2.%3").arg(major).arg(minor).arg(revision);
}

void FrmAbout::buildWindow()
{
    // The English texts given here are only placeholders that Form_Load() replaces.
    m_lblTitle = namedLabel("lblTitle", QStringLiteral("Application Title"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    m_lblVersion = namedLabel("lblVersion", QStringLiteral("Version"));
    m_label5 = namedLabel("Label5", {});
    m_lblDescription = namedLabel("lblDescription", QStringLiteral("App Description"));

    m_label2 = namedLabel("Label2", WebAddress);
    m_label1 = namedLabel("Label1", MailAddress);
    m_label4 = namedLabel("Label4", SecondMailAddress);
    // The dark shade is only the starting colour of the mail links: the first move over the
    // window's free surface gives all three the lighter Blue, and DarkBlue is not set again.
    setLinkColour(m_label1, DarkBlue);
    setLinkColour(m_label4, DarkBlue);
    setLinkColour(m_label2, Blue);

    auto* links = new QGridLayout;
    // Copies the label pointers, so the three labels must exist by now. The loop's limit of 3 has
    // to follow the number of rows.
    const std::pair<const char*, QLabel*> rows[] = {{"Honlap:", m_label2}, {"E-mail:", m_label1}, {"E-mail:", m_label4}};
    for (int row = 0; row < 3; ++row) {
        QLabel* caption = namedLabel("", QString::fromUtf8(rows[row].first));
        caption->setObjectName(QStringLiteral("Label3(%1)").arg(row));
        links->addWidget(caption, row, 0);
        links->addWidget(rows[row].second, row, 1);
        // Tracking must be set on each label too, since the dialog's setting does not pass to its
        // children; otherwise hovering would not reach the filter.
        rows[row].second->setMouseTracking(true);
        rows[row].second->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so the dialog watches the label's events in eventFilter().
        rows[row].second->installEventFilter(this);
    }
    links->setColumnStretch(1, 1);

    QPushButton* ok = controls::namedButton(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // Enter presses this button.
    ok->setDefault(true);
    QPushButton* sysInfo = controls::namedButton(QStringLiteral("cmdSysInfo"), QStringLiteral("&System Info..."));
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(sysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(sysInfo);
    buttons->addStretch(1);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_lblTitle);
    texts->addWidget(m_lblVersion);
    texts->addWidget(m_label5);
    texts->addWidget(separatorLine(0));
    texts->addWidget(m_lblDescription);
    texts->addLayout(links);
    texts->addWidget(separatorLine(1));

    // The only layout set on the dialog itself. Adding the others to it makes the dialog the
    // parent of the widgets they hold.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);
}

void FrmAbout::Form_Load()
{
    // Each statement is wrapped on its own, so an exception in one cuts short only that one lambda
    // and not a whole block of texts.
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    step([&] { setWindowTitle(applicationTitle() + QStringLiteral(" Névjegy")); });
    step([&] {
        m_lblVersion->setText(versionText(LORVANTA_VERSION_MAJOR, LORVANTA_VERSION_MINOR, LORVANTA_VERSION_PATCH));
    });
    step([&] { m_lblTitle->setText(QStringLiteral("Lorvanta program ")); });
    step([&] {
        m_lblDescription->setText(QStringLiteral("Készítette: Lorvanta Szoftver"));
        m_lblDescription->setToolTip(QStringLiteral("Lorvanta Szoftver\nHonlap: %1\nE-mail: %2")
                                         .arg(WebAddress, MailAddress));
    });
    step([&] { m_label5->setText(QStringLiteral("Magyar postai nyomtatványok kitöltése és nyomtatása")); });
}

void FrmAbout::cmdOK_Click()
{
    accept();
}

// --- System information ----------------------------------------------------------------------------

void FrmAbout::StartSysInfo()
{
    // Stays false unless a path was found and startProgram() reported success, so an exception on
    // the way also counts as not started.
    bool started = false;
    continueOnFailure([&] {
        const QString path = sysInfoPath();
        started = !path.isEmpty() && shell().startProgram(path, {});
    });
    if (!started)
        m_dialogs.message(QStringLiteral("System Information Is Unavailable At This Time"), MsgButtons::Ok,
                          MsgIcon::None, applicationTitle());
}

// The program named by the registry, or the one in the folder it names; "" when neither is known.
QString FrmAbout::sysInfoPath()
{
    QString path;
    if (GetKeyValue(LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"),
                    path))
        return path;
    QString folder;
    if (!GetKeyValue(LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                     QStringLiteral("MSINFO"), folder))
        return {};
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    return QFileInfo(program).isFile() ? program : QString();
}

bool FrmAbout::GetKeyValue(quint32 /*rootKey*/, const QString& /*keyPath*/, const QString& /*valueName*/,
                           QString& value)
{
    value.clear();
    return false;
}

// --- Links -----------------------------------------------------------------------------------------

bool FrmAbout::OpenBrowser(const QString& address)
{
    const QString target =
        address.startsWith(WebScheme, Qt::CaseInsensitive) ? address : WebScheme + QStringLiteral("://") + address;
    bool opened = false;
    continueOnFailure([&] { opened = shell().openAddress(target); });
    return opened;
}

bool FrmAbout::OpenMail(const QString& address)
{
    bool opened = false;
    // The address is passed on as it is, so the caller must already have put "mailto:" before it.
    // The click handlers ignore the returned result.
    continueOnFailure([&] { opened = shell().openAddress(address); });
    return opened;
}

void FrmAbout::Label1_Click()
{
    OpenMail(QStringLiteral("mailto:") + MailAddress);
}

void FrmAbout::Label2_Click()
{
    OpenBrowser(WebAddress);
}

void FrmAbout::Label4_Click()
{
    OpenMail(QStringLiteral("mailto:") + SecondMailAddress);
}

// --- Hover colours ---------------------------------------------------------------------------------

void FrmAbout::setLinkColour(QLabel* link, const QColor& colour)
{
    // Changes a copy of the label's palette, so its other colours are kept. WindowText is the role
    // a label draws its text with.
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, colour);
    link->setPalette(palette);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* link = qobject_cast<QLabel*>(watched);
    // Other objects go to the base class, so the handling below can take the link to be one of the
    // three.
    if (link == nullptr || (link != m_label1 && link != m_label2 && link != m_label4))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        // The link stays red until the pointer crosses free surface; going straight to another
        // link or a button does not reset it.
        setLinkColour(link, Red);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The label that took the press also gets the release, even outside its bounds. Testing
        // the position therefore lets the user cancel a click by dragging off the link. Other
        // buttons do nothing, yet their release is consumed as well.
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
            if (link == m_label1)
                Label1_Click();
            else if (link == m_label2)
                Label2_Click();
            else
                Label4_Click();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Moving over the window's free surface turns every link blue.
void FrmAbout::mouseMoveEvent(QMouseEvent* event)
{
    // childAt() gives nullptr only between the controls. Over a caption or a button the colours
    // stay as they are.
    if (childAt(event->position().toPoint()) == nullptr) {
        for (QLabel* link : {m_label1, m_label2, m_label4})
            setLinkColour(link, Blue);
    }
    QDialog::mouseMoveEvent(event);
}

}  // namespace lorvanta
