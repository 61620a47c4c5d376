// The picture browser: drive, folder and file lists, a preview of the clicked file with its printed
// size, and the last folder shown kept in browse.pat.

#include "print/envelopes/kep_browse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>

#include "common/apperror.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/programfolder.h"
#include "common/recordfile.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "print/envelopes/envelopepicture.h"

namespace lorvanta {

namespace {

constexpr int InvalidPicture = 481;
// 68 and 71 are thrown by Drive1_Change and each has its own text in browserErrorText; 481 has
// none there and would get the text for an unknown failure.
constexpr int DeviceUnavailable = 68;
constexpr int DiskNotReady = 71;
constexpr int EscapeKey = 27;

const QString PicturePattern = QStringLiteral("*.jpg;*.gif;*.bmp");
const QString AllFilesPattern = QStringLiteral("*.*");

// Drops the result of continueOnFailure, so a failed statement does not keep the steps after it
// from running. File1_Click needs that result and uses its own wrapper instead.
void step(const std::function<void()>& statement) { continueOnFailure(statement); }


QString withSeparator(const QString& folder)
{
    // A root already ends in the separator and must not get a second one: where it is a slash, "/"
    // stays "/" and "/kepek" becomes "/kepek/".
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

// The root of the mounted file system that holds the folder.
QString driveOf(const QString& folder)
{
    // A folder on no mounted file system gives an invalid storage; the system's root stands in for
    // it.
    const QStorageInfo storage(folder);
    return shownFolder(storage.isValid() ? storage.rootPath() : QDir::rootPath());
}

}  // namespace

// --- The window ------------------------------------------------------------------------------------

KepBrowse::KepBrowse(Dialogs& dialogs, QWidget* parent) : QDialog(parent), m_dialogs(dialogs)
{
    // The picture chosen so far is copied before any reaction can overwrite it. done() puts these
    // three values back unless Command2_Click has set m_accepted.
    const Kozos& shared = kozos();
    m_previousPath = shared.KepUtvonal;
    m_previousWidth = shared.KepSzeles;
    m_previousHeight = shared.KepMagas;
    // The controls must exist before they are connected, and their starting values are set while
    // nothing is connected yet, so building the window runs no reaction.
    buildWindow();
    connectReactions();
    Form_Load();
}

KepBrowse::~KepBrowse() = default;

// The member pointers do not own the controls: Qt deletes them with their parent. The object names
// must stay as they are, because control() finds a control by its name, also inside the search
// row.
void KepBrowse::buildWindow()
{
    setObjectName(QStringLiteral("kep_browse"));
    setWindowTitle(u("Kép keresés"));
    setModal(true);
    setFixedSize(make::px(9840), make::px(6420));

    m_drive = make::comboBox(this, QStringLiteral("Drive1"), 120, 120, 3300, 315);
    m_drive->setEditable(false);
    m_drive->addItems(driveRoots());
    m_dir = new FolderList(this);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    make::place(m_dir, 120, 540, 3300, 2460);
    m_file = new FileList(this);
    m_file->setObjectName(QStringLiteral("File1"));
    make::place(m_file, 120, 3120, 3300, 2700);

    m_allFiles = make::option(this, QStringLiteral("Option1(0)"), u("*.*   összes"), 3600, 120, 2700, 300);
    m_pictureFiles =
        make::option(this, QStringLiteral("Option1(1)"), u("*.jpg; *.gif; *.bmp -  kép fájl"), 3600, 420, 3600, 300);
    // Checked before connectReactions, so Option1_Click does not run here; the files are first
    // listed in Form_Activate.
    m_pictureFiles->setChecked(true);
    // The search row: the caption takes the room its text needs, the search box what is left.
    auto* searchRow = new QWidget(this);
    make::place(searchRow, 3600, 780, 6120, 330);
    auto* row = new QHBoxLayout(searchRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(make::label(searchRow, QStringLiteral("Label2"), u("Keresés szűkítése:"), 0, 0, 1500, 285));
    m_search = make::textBox(searchRow, QStringLiteral("Text1"), 0, 0, 1900, 315);
    row->addWidget(m_search, 1);
    m_preview = make::checkBox(searchRow, QStringLiteral("Check1"), QStringLiteral("Preview"), 0, 0, 1200, 315,
                               u("Képek előnézete. Lassítja a futást gyengébb gépeknél..."));
    row->addWidget(m_preview);
    m_preview->setChecked(true);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    make::place(m_image, 3600, 1260, PreviewSide, PreviewSide);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_root = make::button(this, QStringLiteral("Command1"), driveOf(programFolder()), 8040, 1260, 1680, 390,
                          u("Aktuális meghajtó gyökérkönyvtárba ugrás..."));
    m_ok = make::button(this, QStringLiteral("Command2"), u("&Rendben"), 8040, 4680, 1680, 435,
                        u("A kijelölt kép elfogadása."));
    m_ok->setEnabled(false);
    m_cancel = make::button(this, QStringLiteral("Command3"), u("&Mégsem"), 8040, 5220, 1680, 435);
    // A QDialog presses its default button on Enter. With both properties off, Enter in the search
    // box neither accepts the picture nor jumps to the root.
    for (QPushButton* button : {m_root, m_ok, m_cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_folder = make::label(this, QStringLiteral("Label1"), QString(), 120, 5940, 9600, 285);

    const QSignalBlocker blocker(m_drive);
    // findText gives -1 when the program's drive is not in the list; max turns that into 0, the
    // first entry.
    m_drive->setCurrentIndex(std::max(0, m_drive->findText(driveOf(programFolder()))));
    // A program folder that cannot be opened must not stop the window from being built;
    // Form_Activate sets the same path again.
    step([&] {
        const QSignalBlocker dirBlocker(m_dir);
        m_dir->setPath(programFolder());
    });
}

void KepBrowse::connectReactions()
{
    // Turns a member function into a slot that runs inside guardEvent. The slot takes no
    // parameters, so Qt drops what the signal carries, such as the new index or the checked state.
    const auto react = [this](void (KepBrowse::*reaction)()) {
        return [this, reaction] { guardEvent(nullptr, [&] { (this->*reaction)(); }); };
    };
    connect(m_drive, &QComboBox::currentIndexChanged, this, react(&KepBrowse::Drive1_Change));
    connect(m_dir, &FolderList::pathChanged, this, react(&KepBrowse::Dir1_Change));
    connect(m_dir, &QListWidget::itemClicked, this, react(&KepBrowse::Dir1_Click));
    connect(m_file, &FileList::fileClick, this, react(&KepBrowse::File1_Click));
    // Moving the choice toggles both option buttons, one off and one on. Reacting only to "on"
    // lists the folder once for each change.
    connect(m_allFiles, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guardEvent(nullptr, [&] { Option1_Click(0); });
    });
    connect(m_pictureFiles, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guardEvent(nullptr, [&] { Option1_Click(1); });
    });
    connect(m_search, &QLineEdit::textChanged, this, react(&KepBrowse::Text1_Change));
    connect(m_preview, &QCheckBox::toggled, this, react(&KepBrowse::Check1_Click));
    connect(m_root, &QPushButton::clicked, this, react(&KepBrowse::Command1_Click));
    connect(m_ok, &QPushButton::clicked, this, react(&KepBrowse::Command2_Click));
    connect(m_cancel, &QPushButton::clicked, this, react(&KepBrowse::Command3_Click));
}

QString KepBrowse::optionPattern() const { return m_pictureFiles->isChecked() ? PicturePattern : AllFilesPattern; }

// "level" gives "*level*.jpg" and an empty text "**.jpg". The option buttons play no part here;
// their pattern returns when listFolderFiles runs next.
QString KepBrowse::searchPattern(const QString& text) { return u'*' + text + QStringLiteral("*.jpg"); }

// --- Opening and closing ---------------------------------------------------------------------------

void KepBrowse::Form_Load()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The screen's own origin is added because it need not be 0. On a screen 1920 wide at x =
        // 0, a window 600 wide goes to (1920 - 600) / 2 = 660.
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

// Always starts in the program folder, whatever browse.pat holds.
void KepBrowse::Form_Activate()
{
    // Each part of the opening is a step of its own, so an unreadable browse.pat still leaves the
    // lists filled and the folder shown.
    step([&] { kozos().AktMappa = readSettings<MappaRekord>(); });
    step([&] {
        m_dir->setPath(programFolder());
        m_dir->refresh();
    });
    step([&] { listFolderFiles(); });
    step([&] { m_folder->setText(m_dir->path()); });
    step([&] { m_search->setFocus(); });
    // Comes last, so a preview drawn while the lists were being filled does not stay in the
    // window.
    step([&] { m_image->clear(); });
}

void KepBrowse::Form_Unload()
{
    RecordFile file(QString::fromLatin1(MappaRekord::FileName), MappaRekord::Length);
    MappaRekord& record = kozos().AktMappa;
    // The record is read again before one field is changed, so the write keeps its other fields as
    // stored. The reference makes AktMappa in Kozos hold the same values as the file.
    record = file.read<MappaRekord>(1);
    record.UtolsoMappa = m_folder->text().trimmed();
    file.write(1, record);
}

void KepBrowse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag keeps Form_Activate to
    // the first one.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Every way of closing stores the folder shown; all but "&Rendben" bring back the picture chosen before.
void KepBrowse::done(int result)
{
    // accept(), reject() and the close box all end here. The flag lets the folder be stored and
    // the old picture restored once only.
    if (!m_unloaded) {
        m_unloaded = true;
        guardEvent(nullptr, [&] { Form_Unload(); });
        if (!m_accepted) {
            Kozos& shared = kozos();
            shared.KepUtvonal = m_previousPath;
            shared.KepSzeles = m_previousWidth;
            shared.KepMagas = m_previousHeight;
        }
    }
    QDialog::done(result);
}

// The window's own keys only: Esc typed in one of its controls does nothing.
void KepBrowse::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // A key that a control leaves unhandled travels up to the dialog, so the focus tells where
        // Esc was typed. QDialog would close on Esc by itself, which is why the key never reaches
        // the base class.
        const QWidget* focused = focusWidget();
        if (!focused || focused == this)
            guardEvent(nullptr, [&] { Form_KeyDown(EscapeKey); });
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KepBrowse::Form_KeyDown(int keyCode)
{
    if (keyCode == EscapeKey)
        reject();
}

// --- Drive, folders and patterns -------------------------------------------------------------------

void KepBrowse::listFolderFiles()
{
    // Sets the options' pattern again, which also ends a filter set by Text1_Change, even though
    // the search box keeps its text.
    m_file->setPattern(optionPattern());
    listFilesOfFolder();
}

void KepBrowse::listFilesOfFolder()
{
    // The file list does not follow the folder list by itself; its path is copied here, so call
    // this after every change of m_dir that should show.
    m_file->setPath(m_dir->path());
    m_file->refresh();
}

// The list must not be empty: both callers check count() first. The focus moves to the file list,
// and a caller that wants it elsewhere takes it back afterwards.
void KepBrowse::selectFirstFile()
{
    m_file->setFocus();
    m_file->setListIndex(0);
    File1_Click();
}

void KepBrowse::Drive1_Change()
{
    try {
        const QString root = m_drive->currentText();
        const QStorageInfo volume(root);
        // The checks run before anything is changed, so a drive that fails one of them leaves the
        // folder list, the folder label and the root button as they were.
        if (!QFileInfo(root).isDir())
            throw AppError(DeviceUnavailable);
        if (!volume.isReady())
            throw AppError(DiskNotReady);
        if (!QFileInfo(root).isReadable())
            throw AppError(DeviceUnavailable);
        m_dir->setPath(root);
        m_folder->setText(m_dir->path());
        m_root->setText(shownFolder(root));
    } catch (...) {
        // currentFailure() describes the exception being handled, so it has to be called inside
        // this catch block.
        HibaUzenet(currentFailure());
    }
}

void KepBrowse::Dir1_Change()
{
    step([&] {
        listFolderFiles();
        m_folder->setText(m_dir->path());
    });
    if (m_file->count() == 0)
        return;
    // Opening a folder is enough to change the envelope picture: its first file goes through
    // File1_Click, which writes KepUtvonal.
    step([&] { selectFirstFile(); });
}

void KepBrowse::Dir1_Click()
{
    Dir1_Change();
    // selectFirstFile has moved the focus to the file list; it returns to the folders so the user
    // can go on there with the keyboard.
    if (m_file->count() > 0)
        step([&] { m_dir->setFocus(); });
}

void KepBrowse::Command1_Click()
{
    // With no drive in the combo box, the root of the folder now shown is used.
    const QString root = m_drive->currentText().isEmpty() ? driveOf(m_dir->path()) : m_drive->currentText();
    step([&] { m_root->setText(root); });
    step([&] {
        m_dir->setPath(root);
        m_dir->refresh();
    });
    step([&] { listFolderFiles(); });
    step([&] { m_folder->setText(m_file->path()); });
}

void KepBrowse::Option1_Click(int)
{
    // The index is not needed, since optionPattern() asks the option buttons themselves.
    listFolderFiles();
    m_folder->setText(m_file->path());
}

// Only JPEG files whose names contain the text; a single match is chosen at once.
void KepBrowse::Text1_Change()
{
    m_file->setPattern(searchPattern(m_search->text()));
    m_file->refresh();
    if (m_file->count() != 1)
        return;
    selectFirstFile();
    // selectFirstFile took the focus; without this line the next letters typed would go to the
    // file list instead of the search box.
    m_search->setFocus();
}

// Switching the preview neither loads nor clears a picture; File1_Click reads the check box at the
// next choice of a file.
void KepBrowse::Check1_Click() { m_file->setFocus(); }

// --- Choosing a file -------------------------------------------------------------------------------

QString KepBrowse::selectedFilePath() const
{
    // The index is negative when no file is selected, and the path is then empty.
    const int index = m_file->listIndex();
    if (index < 0)
        return {};
    return withSeparator(m_file->path()) + m_file->fileName(index);
}

// "&Rendben" doubles as the status line: its caption says why it is disabled.
void KepBrowse::showVerdict(bool picture)
{
    m_ok->setEnabled(picture);
    m_ok->setText(picture ? u("&Rendben") : u("Nem kép fájl..."));
}

// The file becomes the envelope picture at once; with the preview off only its name's ending says
// whether it is a picture.
void KepBrowse::File1_Click()
{
    bool failed = false;
    // Works like step() but remembers that something failed, so the verdict at the end covers
    // every statement run through it.
    const auto checked = [&](const std::function<void()>& statement) {
        if (!continueOnFailure(statement))
            failed = true;
    };
    checked([&] {
        // Disabled while the file is being loaded, so it cannot be accepted before the verdict is
        // known.
        m_ok->setEnabled(false);
        m_ok->setText(u("Kis Türelem..."));
    });
    QString path;
    checked([&] {
        path = selectedFilePath();
        kozos().KepUtvonal = path;
    });
    if (m_preview->isChecked()) {
        checked([&] { KepBetoltes2(); });
        // An unreadable picture leaves an empty preview, and the verdict then disables the button.
        if (failed)
            step([&] { m_image->clear(); });
        step([&] { showVerdict(!failed); });
        return;
    }
    // Three characters are compared, in capitals: "level.jpg" gives "JPG" and passes, "level.jpeg"
    // gives "PEG" and does not.
    const QString ending = path.right(3).toUpper();
    const bool picture = ending == QLatin1String("JPG") || ending == QLatin1String("GIF")
                         || ending == QLatin1String("BMP");
    step([&] { showVerdict(picture && !failed); });
}

void KepBrowse::KepBetoltes2()
{
    // Works out the path itself instead of relying on File1_Click, because the method is public
    // and can be called alone.
    const QString path = selectedFilePath();
    kozos().KepUtvonal = path;
    if (path.isEmpty())
        return;
    m_image->clear();
    m_image->setScaledContents(false);
    QImage picture;
    QImageReader reader(path);
    // File1_Click catches this failure and turns it into the "Nem kép fájl..." verdict; no message
    // box appears.
    if (!reader.read(&picture))
        throw AppError(InvalidPicture, u("Érvénytelen kép"));
    m_image->setPixmap(QPixmap::fromImage(picture));

    // The natural size goes in as HIMETRIC, hundredths of a millimetre, while the side of the
    // preview square is in twips. The result holds both the size on screen and the printed size.
    const PictureFit fit = fitPicture(naturalSizeHimetric(picture), PreviewSide);
    m_image->setScaledContents(fit.stretched);
    m_image->resize(px(fit.width), px(fit.height));
    // Reached only after the file was decoded, so these sizes always come from a picture that
    // could be read.
    kozos().KepSzeles = fit.printedWidth;
    kozos().KepMagas = fit.printedHeight;
}

void KepBrowse::Command2_Click()
{
    // Must come before accept(), which runs done() at once; done() would otherwise restore the
    // previous picture.
    m_accepted = true;
    accept();
}

void KepBrowse::Command3_Click() { reject(); }

// --- Messages --------------------------------------------------------------------------------------

QString browserErrorText(const AppError& error)
{
    QStringList lines;
    // Drive1_Change throws 68 and 71 itself; other numbers can come from the calls it makes, and
    // those without a case here get the default text.
    switch (error.number()) {
    case 5:
        lines = {u("                Illegális funkció hívás !"), u(" Valószinüleg a dátum, vagy az idő formátum"),
                 u("  nem megfelelő."), u(" Helyesen a dátum: éééé.hh.nn"), u(" Helyesen az idő: óó:pp"), u(" "),
                 u("Az idő, a vezérlőpult 'Nemzetközi' ikonnal"), u(" állítható be.")};
        break;
    case 7: lines = {u("A program futtatásához kevés a memória !")}; break;
    case 13: lines = {u("           Típus hiba !")}; break;
    case 17: lines = {u("A program futtatása nem folytatható.")}; break;
    case 53: lines = {u("A file nem található !")}; break;
    case 55: lines = {u("A fájl már megnyitott !")}; break;
    case 68: lines = {u("A kívánt eszköz nem elérhető.")}; break;
    case 71: lines = {u("Az 'A' floppy lemezegység nem elérhető.")}; break;
    case 76: lines = {u("A kijelölt elérési út nem található.")}; break;
    default: lines = {u("Ismeretlen hiba.")}; break;
    }
    QString text;
    // The last line gets a line end too, so the error number starts on a line of its own. For 68
    // the text is the device line, then the line with the number 68, then the description.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    text += QStringLiteral("VB. Hibakód :     %1\r\n").arg(error.number());
    text += u("A hiba fajtálya:  ") + error.description();
    return text;
}

void KepBrowse::HibaUzenet(const AppError& error)
{
    // Number 0 stands for no failure, so no box is shown.
    if (error.number() == 0)
        return;
    m_dialogs.message(browserErrorText(error), MsgButtons::Ok, MsgIcon::None, QStringLiteral("! H I B A ! "));
}

}  // namespace lorvanta
