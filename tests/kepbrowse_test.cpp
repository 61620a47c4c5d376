/*
 * Exercises the picture browser window, first alone and then as opened from the envelope tab of
 * the main window. A fixture fills a temporary program folder with small pictures, a text file and
 * two subfolders; the tests drive the window's controls by name and read the outcome from the
 * shared kozos() record, the button states and the stored settings. kozos() outlives a test, so
 * the fixture resets it before and after, and a test puts its own values there only once the
 * fixture exists. Some tests change controls through their methods, while those built on
 * showForInput go through mouse and keyboard, where the order of focus, current row and selection
 * matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include "common/apperror.h"
#include "common/utf8.h"
#include "print/envelopes/envelopepicture.h"
#include "print/envelopes/kep_browse.h"
#include "listclick_support.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// Brings a path to the form the window displays and stores, cleaned and with the platform's
// separators. Compare folder paths from Dir1, Label1 or the settings with this form, not with the
// raw path of the temporary folder.
QString shown(const QString& folder) { return QDir::toNativeSeparators(QDir::cleanPath(folder)); }

// Pixels at 96 dots per inch: natural size in hundredths of a millimetre = pixels / 96 x 2540.
void writePicture(const QString& path, QSize pixels, const char* format)
{
    // The resolution has to be set by hand because the expected printed sizes depend on it. 3780
    // dots per metre x 0.0254 gives 96.012 dots per inch, not exactly 96, and the size test
    // calculates with that exact figure.
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    picture.setDotsPerMeterX(3780);  // 96 dpi
    picture.setDotsPerMeterY(3780);
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on
    // without the picture, so look at this failure first when several are reported.
    ASSERT_TRUE(picture.save(path, format)) << path.toStdString();
}

// Makes a file that no image reader accepts, for the cases where a chosen file turns out not to be
// a picture.
void writeText(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nem kép\n");
}

// A program folder with pictures of every kind, a text file, a folder with one picture and an
// empty folder.
struct BrowserFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;

    // The exact set of files matters: the tests count them, and rely on logo.gif being first by
    // name and on wide.jpg being the only JPEG with "ide" in its name. A file added here changes
    // those expectations.
    BrowserFixture()
    {
        resetKozos();
        writePicture(file("wide.jpg"), {3000, 2000}, "JPG");
        writePicture(file("small.bmp"), {100, 50}, "BMP");
        // Qt reads GIF but has no writer for it, so PNG data is saved under the .gif name. The
        // name is what gets the file into the list.
        writePicture(file("logo.gif"), {40, 40}, "PNG");
        writePicture(file("photo.JPG"), {60, 80}, "JPG");
        // The same picture as photo.JPG under the longer extension. The default pattern and the
        // search both leave it out, while the upper-case JPG is listed, which shows that case is
        // ignored but the extension is not stretched.
        writePicture(file("photo.jpeg"), {60, 80}, "JPG");
        writeText(file("notes.txt"));
        QDir(folder.path()).mkdir(QStringLiteral("sub"));
        QDir(folder.path()).mkdir(QStringLiteral("empty"));
        writePicture(file("sub/inner.jpg"), {10, 10}, "JPG");
    }
    // The body of a destructor runs before the members go, so the shared record is cleared while
    // the folder and the dialogs still exist.
    ~BrowserFixture() { resetKozos(); }

    QString file(const char* name) const { return folder.file(QString::fromUtf8(name)); }

    // Returns the names in row order, so a comparison with the result checks the sorting of the
    // list as well as its contents.
    static QStringList listed(const KepBrowse& browser)
    {
        QStringList names;
        const FileList* files = browser.control<FileList>(QStringLiteral("File1"));
        for (int i = 0; i < files->count(); ++i)
            names << files->fileName(i);
        return names;
    }

    // Chooses a file by making its row current, without a mouse event. Qt signals this only when
    // the current row really changes, so calling it for the row that is already current does
    // nothing. FourFiles has a click of its own that uses the mouse.
    static void click(KepBrowse& browser, const QString& name)
    {
        auto* files = browser.control<FileList>(QStringLiteral("File1"));
        const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        files->setCurrentItem(found.first());
    }
};

TEST(KepBrowse, OpensInTheProgramFolderWithPicturesListedAndNothingChosen)
{
    BrowserFixture f;
    MappaRekord stored;
    // A stored folder that differs from the program folder: the window must read it into AktMappa
    // and still open in the program folder.
    stored.UtolsoMappa = QStringLiteral("/valahol/mashol");
    // Distinct non-zero values, so that the comparison of the whole record after closing would
    // notice if these bytes were cleared or moved.
    stored.Tartalek2.bytes = {9, 8, 7, 6, 5, 4, 3, 2};
    writeSettings(stored);
    // Stands for an earlier choice; opening the window must leave it alone, which is checked once
    // the controls have been read.
    kozos().KepUtvonal = QStringLiteral("/régi/kép.jpg");

    KepBrowse browser(f.dialogs);
    browser.show();
    EXPECT_EQ(browser.objectName(), "kep_browse");
    EXPECT_TRUE(browser.isModal());
    EXPECT_EQ(browser.control<FolderList>(QStringLiteral("Dir1"))->path(), shown(f.folder.path()));
    EXPECT_EQ(browser.control<QLabel>(QStringLiteral("Label1"))->text(), shown(f.folder.path()));
    EXPECT_EQ(BrowserFixture::listed(browser),
              (QStringList{"logo.gif", "photo.JPG", "small.bmp", "wide.jpg"}));
    EXPECT_EQ(kozos().AktMappa.UtolsoMappa.trimmed(), QStringLiteral("/valahol/mashol"));
    const QPushButton* ok = browser.control<QPushButton>(QStringLiteral("Command2"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(ok->text(), u("&Rendben"));
    EXPECT_TRUE(browser.control<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_TRUE(browser.control<QRadioButton>(QStringLiteral("Option1(1)"))->isChecked());
    EXPECT_EQ(browser.control<QPushButton>(QStringLiteral("Command1"))->text(),
              browser.control<QComboBox>(QStringLiteral("Drive1"))->currentText());
    EXPECT_EQ(kozos().KepUtvonal, QStringLiteral("/régi/kép.jpg"));

    // Every file with "*.*   összes"; closing stores the folder shown, keeping the reserved bytes.
    browser.control<QRadioButton>(QStringLiteral("Option1(0)"))->setChecked(true);
    // The seven are browse.pat, logo.gif, notes.txt, photo.JPG, photo.jpeg, small.bmp and
    // wide.jpg; the two subfolders are not counted.
    EXPECT_EQ(BrowserFixture::listed(browser).size(), 7);  // browse.pat and notes.txt too
    browser.control<FolderList>(QStringLiteral("Dir1"))->setPath(f.file("empty"));
    browser.control<QPushButton>(QStringLiteral("Command3"))->click();
    stored.UtolsoMappa = shown(f.file("empty"));
    EXPECT_EQ(readSettings<MappaRekord>(), stored);

    // The empty folder was stored a moment ago, yet a second window starts in the program folder
    // again.
    KepBrowse again(f.dialogs);
    again.show();
    EXPECT_EQ(again.control<FolderList>(QStringLiteral("Dir1"))->path(), shown(f.folder.path()));
    again.close();
}

// A click chooses the file at once: its path, its printed size from the 4215-twip preview, and
// whether "&Rendben" may accept it.
TEST(KepBrowse, ClickingAFileChoosesItAndSizesItInThePreview)
{
    // One click and what must follow from it. With the preview off the name decides: photo.JPG is
    // accepted and photo.jpeg refused, though both hold JPEG data. With the preview on, notes.txt
    // is refused too. A refused file still becomes the chosen path; only the button stays
    // disabled.
    struct Case {
        const char* file;
        bool preview;
        bool picture;
        QSize previewPixels;  // of Image1; empty: not loaded
        double widthCm;
        double heightCm;
    };
    // wide.jpg is larger than the preview, so its width fills the 4215 twips and its height
    // follows in proportion: 4215 x 2000 / 3000 = 2810. At 15 twips a pixel that is 281 by 187
    // pixels, and the printed size is 7.7624 by 5.1750.
    const double wideHeight = 4215.0 * 2000 / 3000;
    // small.bmp keeps its natural size instead: 100 / 96.012 x 2540 / 543 gives about 4.8720 for
    // the width and half of that for the height, while the preview label remains the full 281 by
    // 281 square.
    const double dpi = 3780 * 0.0254;
    const Case cases[] = {
        {"wide.jpg", true, true, {281, qRound(wideHeight / 15)}, 4215 / 543.0, wideHeight / 543.0},
        {"small.bmp", true, true, {281, 281}, 100 / dpi * 2540 / 543, 50 / dpi * 2540 / 543},
        {"notes.txt", true, false, {}, 0, 0},
        {"photo.JPG", false, true, {}, 0, 0},
        {"photo.jpeg", false, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BrowserFixture f;
        KepBrowse browser(f.dialogs);
        browser.show();
        browser.control<QRadioButton>(QStringLiteral("Option1(0)"))->setChecked(true);
        browser.control<QCheckBox>(QStringLiteral("Check1"))->setChecked(c.preview);
        BrowserFixture::click(browser, QString::fromUtf8(c.file));

        EXPECT_EQ(kozos().KepUtvonal, f.file(c.file));
        const QPushButton* ok = browser.control<QPushButton>(QStringLiteral("Command2"));
        EXPECT_EQ(ok->isEnabled(), c.picture);
        EXPECT_EQ(ok->text(), c.picture ? u("&Rendben") : u("Nem kép fájl..."));
        const QLabel* preview = browser.control<QLabel>(QStringLiteral("Image1"));
        // A default QSize is -1 by -1 and counts as empty. Sizes are not compared for these cases,
        // and the window is closed by its destructor at the end of the turn.
        if (c.previewPixels.isEmpty()) {
            EXPECT_TRUE(preview->pixmap().isNull());
            continue;
        }
        EXPECT_EQ(preview->size(), c.previewPixels);
        EXPECT_NEAR(kozos().KepSzeles.toDouble(), c.widthCm, 1e-4);
        EXPECT_NEAR(kozos().KepMagas.toDouble(), c.heightCm, 1e-4);
        browser.close();
    }
}

TEST(KepBrowse, TheSearchListsJpegFilesAndChoosesASingleMatch)
{
    BrowserFixture f;
    KepBrowse browser(f.dialogs);
    browser.show();
    EXPECT_EQ(KepBrowse::searchPattern(QStringLiteral("abc")), QStringLiteral("*abc*.jpg"));
    auto* search = browser.control<QLineEdit>(QStringLiteral("Text1"));

    // Setting the text is enough to start the search. The pattern becomes *ide*.jpg, which only
    // wide.jpg matches, and a single match is chosen without a click.
    search->setText(QStringLiteral("ide"));
    EXPECT_EQ(BrowserFixture::listed(browser), QStringList{"wide.jpg"});
    EXPECT_EQ(kozos().KepUtvonal, f.file("wide.jpg"));
    EXPECT_TRUE(browser.control<QPushButton>(QStringLiteral("Command2"))->isEnabled());

    // The previous step chose wide.jpg; without clearing the path, the check below could not tell
    // a new choice from the old one.
    kozos().KepUtvonal.clear();
    search->setText(QString());  // two JPEG files: nothing is chosen; GIF and BMP stay hidden
    EXPECT_EQ(BrowserFixture::listed(browser), (QStringList{"photo.JPG", "wide.jpg"}));
    EXPECT_TRUE(kozos().KepUtvonal.isEmpty());
    browser.close();
}

TEST(KepBrowse, AFolderChangeChoosesItsFirstFile)
{
    BrowserFixture f;
    KepBrowse browser(f.dialogs);
    browser.show();
    auto* folders = browser.control<FolderList>(QStringLiteral("Dir1"));
    // Unlike a search with several matches, a change of folder chooses the first file however many
    // there are, and the path in kozos() changes with it.
    folders->setPath(f.file("sub"));
    EXPECT_EQ(BrowserFixture::listed(browser), QStringList{"inner.jpg"});
    EXPECT_EQ(browser.control<FileList>(QStringLiteral("File1"))->listIndex(), 0);
    EXPECT_EQ(kozos().KepUtvonal, f.file("sub/inner.jpg"));
    EXPECT_EQ(browser.control<QLabel>(QStringLiteral("Label1"))->text(), shown(f.file("sub")));

    // No matching file: nothing is chosen and the preview keeps its picture.
    folders->setPath(f.file("empty"));
    EXPECT_TRUE(BrowserFixture::listed(browser).isEmpty());
    EXPECT_EQ(kozos().KepUtvonal, f.file("sub/inner.jpg"));
    EXPECT_FALSE(browser.control<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());

    // The folder list shows the way down from the root and the subfolders; a double click opens one.
    folders->setPath(f.folder.path());
    const QList<QListWidgetItem*> sub = folders->findItems(QStringLiteral("sub"), Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    // Sends the signal directly, which tests only the reaction to it.
    // FolderListClicksActOnTheRowUnderThePointer covers the real mouse events.
    Q_EMIT folders->itemDoubleClicked(sub.first());
    EXPECT_EQ(folders->path(), shown(f.file("sub")));
    browser.close();
}

// Four files of one colour each in the folder "negy", a text file among them.
struct FourFiles : BrowserFixture {
    // Each picture has a colour of its own, so the colour seen in the preview tells which file was
    // loaded.
    struct File {
        const char* name;
        QColor colour;  // invalid: no picture
    };
    // Kept in the order the list sorts the names, so an index here is also the row: files[0] is
    // the one a folder change chooses. Names and colours must agree with what the constructor
    // writes.
    static inline const File files[] = {
        {"a_wide.jpg", Qt::red}, {"b_tall.jpg", Qt::green}, {"c_notes.txt", {}}, {"d_small.bmp", Qt::blue}};

    // As a member of the derived class the window is built after the base's folder and dialogs and
    // destroyed before them, and before the base destructor resets kozos().
    KepBrowse browser{dialogs};

    FourFiles()
    {
        QDir(folder.path()).mkdir(QStringLiteral("negy"));
        writeColoured("negy/a_wide.jpg", {600, 200}, Qt::red, "JPG");
        writeColoured("negy/b_tall.jpg", {40, 90}, Qt::green, "JPG");
        writeText(file("negy/c_notes.txt"));
        writeColoured("negy/d_small.bmp", {30, 20}, Qt::blue, "BMP");
        showForInput(browser);
        clickWidget(browser.control<QRadioButton>(QStringLiteral("Option1(0)")));  // the text file too
        // Comes last on purpose: the files must exist and the filter must already let every file
        // through when the folder change fills the list and chooses its first file.
        browser.control<FolderList>(QStringLiteral("Dir1"))->setPath(file("negy"));
    }

    void writeColoured(const char* name, QSize pixels, QColor colour, const char* format)
    {
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(file(name), format));
    }

    FileList& list() const { return *browser.control<FileList>(QStringLiteral("File1")); }
    QPushButton* ok() const { return browser.control<QPushButton>(QStringLiteral("Command2")); }

    // A missing file is recorded as a failure and gives -1. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    int rowOf(const char* name) const
    {
        const QList<QListWidgetItem*> found = list().findItems(QString::fromUtf8(name), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name;
        return found.isEmpty() ? -1 : list().row(found.first());
    }

    void click(const char* name) { clickRow(list(), rowOf(name)); }

    // The colour in the middle of the preview; invalid when it is empty.
    QColor previewColour() const
    {
        const QLabel* preview = browser.control<QLabel>(QStringLiteral("Image1"));
        if (preview->pixmap().isNull())
            return {};
        const QImage shown = preview->pixmap().toImage();
        return shown.pixelColor(shown.rect().center());
    }

    // Checks that everything that depends on the choice names the same file: the current row, the
    // path in kozos(), the state and text of the button, and the picture in the preview. A preview
    // left over from the file before fails here even if the path is right.
    void expectChosen(const File& chosen)
    {
        SCOPED_TRACE(chosen.name);
        EXPECT_EQ(list().listIndex(), rowOf(chosen.name));
        EXPECT_EQ(kozos().KepUtvonal, file("negy/") + QString::fromUtf8(chosen.name));
        const bool picture = chosen.colour.isValid();
        EXPECT_EQ(ok()->isEnabled(), picture);
        EXPECT_EQ(ok()->text(), picture ? u("&Rendben") : u("Nem kép fájl..."));
        const QColor shown = previewColour();
        // Stops before the colours are compared when a preview is missing or unexpected. For the
        // text file both sides are false and the comparison is skipped.
        ASSERT_EQ(shown.isValid(), picture);
        if (picture) {
            // JPEG compression is lossy and may shift a plain colour slightly, hence the margin of
            // 8 in each channel; red, green and blue stay far apart from each other.
            EXPECT_NEAR(shown.red(), chosen.colour.red(), 8);
            EXPECT_NEAR(shown.green(), chosen.colour.green(), 8);
            EXPECT_NEAR(shown.blue(), chosen.colour.blue(), 8);
        }
    }
};

// The mouse press makes the file current before it selects it: the click must act on the file under
// the pointer, never on the one selected before.
TEST(KepBrowse, AMouseClickPreviewsAndChoosesTheClickedFile)
{
    FourFiles f;
    ASSERT_EQ(f.list().count(), 4);
    f.expectChosen(FourFiles::files[0]);  // the folder change chose the first file

    // The order moves down and up, skips rows, and goes both from a picture to the text file and
    // away from it. It ends on row 1, which the checks after the loop start from.
    for (int i : {1, 2, 3, 0, 3, 1}) {
        f.click(FourFiles::files[i].name);
        f.expectChosen(FourFiles::files[i]);
    }

    // Beside the files: nothing changes. The keyboard moves to the next file and chooses it.
    clickBelowTheRows(f.list());
    f.expectChosen(FourFiles::files[1]);
    // From row 1 the key leads to row 2, the text file, so the button must become disabled and the
    // preview empty without any click.
    QTest::keyClick(&f.list(), Qt::Key_Down);
    f.expectChosen(FourFiles::files[2]);
}

// The "Preview" tick only gives the focus to the file list: the focus makes a file current without
// choosing it.
TEST(KepBrowse, ThePreviewTickChoosesNoFile)
{
    BrowserFixture f;
    kozos().KepUtvonal = QStringLiteral("/régi/kép.jpg");
    KepBrowse browser(f.dialogs);
    showForInput(browser);
    clickWidget(browser.control<QCheckBox>(QStringLiteral("Check1")));
    EXPECT_TRUE(browser.control<FileList>(QStringLiteral("File1"))->hasFocus());
    // The path set before the window opened is still there, and the button has neither been
    // enabled nor taken the text for a file that is not a picture. So the current row alone counts
    // as no choice.
    EXPECT_EQ(kozos().KepUtvonal, QStringLiteral("/régi/kép.jpg"));
    EXPECT_FALSE(browser.control<QPushButton>(QStringLiteral("Command2"))->isEnabled());
    EXPECT_EQ(browser.control<QPushButton>(QStringLiteral("Command2"))->text(), u("&Rendben"));
}

// "&Rendben" clicked with the mouse hands back the last file clicked, whatever was selected before.
TEST(KepBrowse, TheOkButtonHandsBackTheLastFileClicked)
{
    // Each sequence ends on a picture, as the button must be enabled to be clicked. They cover
    // moving down, moving up, and coming from the text file, where the button was disabled just
    // before.
    const std::vector<std::vector<const char*>> clicks = {
        {"b_tall.jpg", "d_small.bmp"},
        {"d_small.bmp", "b_tall.jpg"},
        {"c_notes.txt", "a_wide.jpg"},
        {"b_tall.jpg", "c_notes.txt", "d_small.bmp"},
    };
    for (const auto& sequence : clicks) {
        // A new fixture for every sequence, since accepting closes the window and leaves its
        // choice in kozos().
        FourFiles f;
        const QString last = f.file("negy/") + QString::fromUtf8(sequence.back());
        SCOPED_TRACE(last.toStdString());
        for (const char* name : sequence)
            f.click(name);
        ASSERT_TRUE(f.ok()->isEnabled());
        clickWidget(f.ok());
        EXPECT_FALSE(f.browser.isVisible());
        EXPECT_EQ(kozos().KepUtvonal, last);
    }

    // On a text file "Nem kép fájl..." cannot be clicked: the window stays open with the text file chosen.
    FourFiles f;
    f.click("c_notes.txt");
    clickWidget(f.ok());
    EXPECT_TRUE(f.browser.isVisible());
    EXPECT_EQ(kozos().KepUtvonal, f.file("negy/c_notes.txt"));
}

// A click in the folder list lists the files of the folder shown and chooses the first; a double click
// opens the folder under the pointer.
TEST(KepBrowse, FolderListClicksActOnTheRowUnderThePointer)
{
    BrowserFixture f;
    KepBrowse browser(f.dialogs);
    showForInput(browser);
    auto* folders = browser.control<FolderList>(QStringLiteral("Dir1"));
    // Looks for the full path kept in the row's user data rather than its visible text. If none
    // matches, the failure is recorded and row 0 returned, so the clicks that follow still have a
    // row to act on.
    const auto rowOf = [&](const QString& folder) {
        for (int row = 0; row < folders->count(); ++row)
            if (folders->item(row)->data(Qt::UserRole).toString() == shown(folder))
                return row;
        ADD_FAILURE() << "no row of " << folder.toStdString();
        return 0;
    };

    // Two single clicks on different subfolders leave the folder as it is. They list the program
    // folder's files again, so the file chosen is logo.gif, its first, and not inner.jpg from the
    // row clicked.
    clickRow(*folders, rowOf(f.file("empty")));
    clickRow(*folders, rowOf(f.file("sub")));
    EXPECT_EQ(folders->path(), shown(f.folder.path()));
    EXPECT_EQ(kozos().KepUtvonal, f.file("logo.gif"));
    EXPECT_TRUE(folders->hasFocus());

    doubleClickRow(*folders, rowOf(f.file("sub")));
    EXPECT_EQ(folders->path(), shown(f.file("sub")));
    EXPECT_EQ(BrowserFixture::listed(browser), QStringList{"inner.jpg"});
    EXPECT_EQ(kozos().KepUtvonal, f.file("sub/inner.jpg"));

    // The folders above the open one keep their rows, so a double click on the program folder's
    // row leads back out of "sub".
    doubleClickRow(*folders, rowOf(f.folder.path()));
    EXPECT_EQ(folders->path(), shown(f.folder.path()));
    EXPECT_EQ(browser.control<QLabel>(QStringLiteral("Label1"))->text(), shown(f.folder.path()));
}

// Only "&Rendben" keeps the file clicked; every other way of closing brings back the one before.
TEST(KepBrowse, OnlyTheOkButtonKeepsTheChosenPicture)
{
    struct Case {
        const char* what;
        // Performs one way of closing on the open window. For "Esc" the key handler is called
        // directly with key code 27.
        std::function<void(KepBrowse&)> close;
        bool kept;
    };
    const Case cases[] = {
        {"Rendben", [](KepBrowse& b) { b.control<QPushButton>(QStringLiteral("Command2"))->click(); }, true},
        {"Mégsem", [](KepBrowse& b) { b.control<QPushButton>(QStringLiteral("Command3"))->click(); }, false},
        {"close box", [](KepBrowse& b) { b.close(); }, false},
        {"Esc", [](KepBrowse& b) { b.Form_KeyDown(27); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowserFixture f;
        // The earlier choice consists of a path and a size, and cancelling must bring back both.
        // It is set after the fixture, whose constructor resets kozos(), and before the window
        // opens.
        kozos().KepUtvonal = QStringLiteral("/régi/kép.jpg");
        kozos().KepSzeles = Fixed::fromWhole(2);
        kozos().KepMagas = Fixed::fromWhole(1);
        KepBrowse browser(f.dialogs);
        browser.show();
        BrowserFixture::click(browser, QStringLiteral("wide.jpg"));
        c.close(browser);
        EXPECT_FALSE(browser.isVisible());
        EXPECT_EQ(kozos().KepUtvonal, c.kept ? f.file("wide.jpg") : QStringLiteral("/régi/kép.jpg"));
        // wide.jpg fills the width of the preview, so keeping it gives the size for 4215 twips;
        // otherwise the 2 set above returns.
        EXPECT_EQ(kozos().KepSzeles, c.kept ? printedCentimetres(4215) : Fixed::fromWhole(2));
        // The folder is stored whichever way the window closes, even when the choice of picture is
        // dropped.
        EXPECT_EQ(readSettings<MappaRekord>().UtolsoMappa.trimmed(), shown(f.folder.path()));
    }
}

TEST(KepBrowse, TheRootButtonAndADriveThatCannotBeReached)
{
    EXPECT_EQ(driveRoots().value(0), QStringLiteral("/"));

    BrowserFixture f;
    KepBrowse browser(f.dialogs);
    browser.show();
    auto* drives = browser.control<QComboBox>(QStringLiteral("Drive1"));
    // The button goes to the root of the drive selected in Drive1, so the folder and its label
    // must both equal the text of that box.
    browser.control<QPushButton>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(browser.control<FolderList>(QStringLiteral("Dir1"))->path(), drives->currentText());
    EXPECT_EQ(browser.control<QLabel>(QStringLiteral("Label1"))->text(), drives->currentText());

    // Leaves the root first, so that the checks after the error can tell a folder that was kept
    // from one reset to the root.
    browser.control<FolderList>(QStringLiteral("Dir1"))->setPath(f.folder.path());
    drives->addItem(QStringLiteral("/nincs-ilyen-meghajto"));
    // Selecting the new entry is what makes the window try the drive. The size of the message list
    // is asserted before its first element is read.
    drives->setCurrentIndex(drives->count() - 1);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const MessageCall& message = f.dialogs.messages()[0];
    EXPECT_EQ(message.title, u("! H I B A ! "));
    EXPECT_EQ(message.icon, MsgIcon::None);
    // Only the beginning is compared: the text after the last label is the error's own
    // description, which this test leaves open.
    EXPECT_TRUE(message.text.startsWith(u("A kívánt eszköz nem elérhető.\r\nVB. Hibakód :     68\r\n"
                                          "A hiba fajtálya:  ")));
    EXPECT_EQ(browser.control<FolderList>(QStringLiteral("Dir1"))->path(), shown(f.folder.path()));
    EXPECT_EQ(browser.control<QLabel>(QStringLiteral("Label1"))->text(), shown(f.folder.path()));
    browser.close();
}

TEST(KepBrowse, ErrorMessagesGiveTheLinesOfTheirKind)
{
    EXPECT_EQ(browserErrorText(AppError(71, QStringLiteral("Nincs lemez"))),
              u("Az 'A' floppy lemezegység nem elérhető.\r\nVB. Hibakód :     71\r\nA hiba fajtálya:  Nincs lemez"));
    EXPECT_EQ(browserErrorText(AppError(999, QStringLiteral("?"))),
              u("Ismeretlen hiba.\r\nVB. Hibakód :     999\r\nA hiba fajtálya:  ?"));
    // Nine line breaks make ten lines, against two breaks in each of the messages above: error 5
    // has a longer explanation of its own.
    EXPECT_EQ(browserErrorText(AppError(5)).count(QStringLiteral("\r\n")), 9);
}

// "Kép keresés" on the envelope tab: the browser, then the position labels at the chosen size's
// scale; the next activation loads the chosen picture into the envelope preview.
TEST(KepBrowse, TheEnvelopeTabOpensItAndShowsTheChosenPicture)
{
    MainWindowFixture f;
    writePicture(f.folder.file(QStringLiteral("wide.jpg")), {3000, 2000}, "JPG");
    KepBeallitas stored;
    stored.Bal = 880;
    stored.Felso = 3100;
    stored.Szelesseg = Fixed::fromWhole(1900);
    stored.Magassag = Fixed::fromWhole(1900);
    writeSettings(stored);
    auto window = f.openShown();
    window->tabs()->setCurrentIndex(3);
    window->setValue(QStringLiteral("chkKepPrint"), 1);
    window->setSelected(QStringLiteral("OpB2"), true);
    // Emptied so that the "100" expected later can only come from the return of the browser, not
    // from the loading of the settings.
    window->setText(QStringLiteral("lbYpoz"), QString());

    bool opened = false;
    // Has to be queued before the button is clicked, because that click does not return while the
    // modal browser is open; the timer fires inside the browser's own event loop. A failed ASSERT
    // leaves only the lambda, so "opened" tells the test whether the browser was really found.
    QTimer::singleShot(0, [&] {
        auto* browser = qobject_cast<KepBrowse*>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        opened = true;
        BrowserFixture::click(*browser, QStringLiteral("wide.jpg"));
        browser->control<QPushButton>(QStringLiteral("Command2"))->click();
    });
    window->button(QStringLiteral("cmdKepek"))->click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(window->text(QStringLiteral("lbYpoz")), "100");  // 3100 / 31
    EXPECT_EQ(kozos().KepUtvonal, f.folder.file(QStringLiteral("wide.jpg")));

    window->Form_Activate();
    EXPECT_FALSE(window->label(QStringLiteral("Image3"))->pixmap().isNull());
    // The stored 1900 decides the size in the envelope, not the 4215 twips that the browser's
    // preview gives the same picture; the scroll bar must agree with it.
    EXPECT_EQ(kozos().KepSzeles, printedCentimetres(1900));
    EXPECT_EQ(window->control<QScrollBar>(QStringLiteral("HScroll1"))->value(), 1900);
}

}  // namespace
}  // namespace lorvanta::test
