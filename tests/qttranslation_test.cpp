// Qt's own dialogs speak Hungarian once the program installed Qt's translation.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/qttranslation.h"
#include "testsupport.h"

namespace lorvanta::test {
namespace {

// The search takes in nested and hidden buttons alike. Buttons without a text, such as those
// showing just an icon, are left out, and the & of a shortcut stays in, so callers must write it
// too: "&Nyomtatás", not "Nyomtatás".
QStringList buttonTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}

// Empty labels stay in the list, which does no harm because callers ask only whether a given
// caption is contained.
QStringList labelTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// Every text a window shows or holds ready: its title, captions, tooltips, tabs and list entries, hidden
// controls included.
QStringList allTexts(const QWidget* window)
{
    QStringList texts{window->windowTitle()};
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        texts.append(control->toolTip());
        // The first class that matches decides what a control gives. QAbstractButton comes from
        // Qt's common base, so check boxes, radio buttons and tool buttons are read here as well
        // as push buttons.
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            texts.append(button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            texts.append(label->text());
        else if (const auto* frame = qobject_cast<const QGroupBox*>(control))
            texts.append(frame->title());
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(control))
            for (int tab = 0; tab < tabs->count(); ++tab)
                texts.append(tabs->tabText(tab));
        else if (const auto* box = qobject_cast<const QComboBox*>(control))
            for (int item = 0; item < box->count(); ++item)
                texts.append(box->itemText(item));
    }
    // A null QString equals an empty one, so this drops both kinds. A list that comes back empty
    // therefore means the window had no text at all.
    texts.removeAll(QString());
    return texts;
}

// The English that Qt's Hungarian catalogue leaves in the printer dialog and its properties.
const char* const PrinterDialogEnglish[] = {
    "Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding", "Advanced",
    "There are conflicts in some options. Please fix them.", "Specify pages or ranges separated by commas."};

// Matching by prefix also catches a caption with something after it: "Pages:" fails on "Pages".
// The comparison is case-sensitive.
void expectNoEnglish(const QStringList& texts)
{
    for (const char* english : PrinterDialogEnglish) {
        for (const QString& text : texts)
            EXPECT_FALSE(text.startsWith(QLatin1String(english))) << text.toStdString();
    }
}

class QtTranslation : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, and dereferences qApp, so the application
    // object must exist by then. The translation holds for the whole application, so the tests
    // need no setup of their own.
    static void SetUpTestSuite() { ASSERT_TRUE(installQtTranslation(*qApp)); }
};

TEST_F(QtTranslation, ThePrinterDialogSpeaksHungarian)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Nyomtatás"));
    const QStringList buttons = buttonTexts(&dialog);
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("&Nyomtatás"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("Mégse"))) << buttons.join(u'|').toStdString();
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("&Tulajdonságok"))) << buttons.join(u'|').toStdString();
    // contains() compares whole strings, so the caption with and without its shortcut mark has to
    // be listed separately.
    for (const char* english : {"Print", "&Print", "Cancel", "Properties"})
        EXPECT_FALSE(buttons.contains(QLatin1String(english))) << english;
}

// The printer dialog and its properties dialog, read back from their widgets in the locale the test runs
// in (ctest runs this suite in hu_HU.UTF-8 and C.UTF-8).
TEST_F(QtTranslation, ThePrinterDialogAndItsPropertiesLeaveNoEnglish)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.show();
    // Lets the events that show() queued run before the texts are read.
    QApplication::processEvents();
    const QStringList texts = allTexts(&dialog);
    expectNoEnglish(texts);
    // The absence of English would also hold for blank captions, so the Hungarian ones are asked
    // for by name.
    for (const char* hungarian : {"Oldalak", "Kétoldalas nyomtatás", "Ki", "Kötés a hosszabb oldalon",
                                  "Kötés a rövidebb oldalon"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(hungarian))) << hungarian;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& text) { return text.startsWith(QString::fromUtf8("Oldalak vagy")); }));

    // The button is found by its object name, which stays the same whatever language its caption
    // is in.
    auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    // This has to come before the click: click() does nothing on a disabled button, and
    // propertyTexts would stay empty.
    REQUIRE_HERE(properties->isEnabled() ? "" : "no printer with a properties dialog");
    QStringList propertyTexts;
    // Queued before the click, because click() does not return while the modal properties dialog
    // runs its own event loop. The timer fires inside that loop, copies the texts and closes the
    // dialog, which lets click() return. The comparison with &dialog keeps the printer dialog
    // itself from being read and closed instead.
    QTimer::singleShot(0, [&] {
        if (QWidget* opened = QApplication::activeModalWidget(); opened && opened != &dialog) {
            propertyTexts = allTexts(opened);
            opened->close();
        }
    });
    properties->click();
    ASSERT_FALSE(propertyTexts.isEmpty());
    expectNoEnglish(propertyTexts);
}

// Each of the program's own texts stands in only where Qt's catalogue has none.
TEST_F(QtTranslation, TheProgramsTextsFillOnlyWhatQtsCatalogueLeavesOut)
{
    // This translator is loaded but not installed, so it answers from Qt's catalogue alone, while
    // QCoreApplication::translate below asks the installed ones. A text that Qt's catalogue comes
    // to translate itself makes the first expectation fail.
    QTranslator qt;
    ASSERT_TRUE(qt.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    for (const QtText& text : missingQtTexts()) {
        EXPECT_TRUE(qt.translate(text.context, text.english).isEmpty()) << text.english;
        EXPECT_EQ(QCoreApplication::translate(text.context, text.english), QString::fromUtf8(text.hungarian));
    }
}

// The file dialog's columns: a folder's and a file's type, the size and a whole date, all Hungarian.
// A file of the folder whose modification time is `time`.
void writeFileAt(const QString& path, const QDateTime& time)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // The three bytes must reach the disk before the time is set. Left in QFile's buffer, they
    // would be written on closing and move the modification time to now.
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A Hungarian file dialog showing `folder`, its rows loaded.
struct ShownFolder {
    explicit ShownFolder(const QString& folder, int rows) : dialog(nullptr, QString(), folder)
    {
        speakHungarian(dialog);
        dialog.show();
        view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        // The file system model lists a folder in the background, so its rows appear only while
        // events are processed. The count must match exactly within five seconds, otherwise loaded
        // stays false; it also stays false when there is no view. Tests check view and loaded
        // before using the rest.
        if (view)
            loaded = QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == rows; }, 5000);
    }

    // Rows are looked up by the text of their first column, so the sort order does not matter. An
    // unknown name gives an invalid index, and view must not be null.
    QModelIndex index(const QString& name, int column) const
    {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            if (model->index(row, 0, view->rootIndex()).data().toString() == name)
                return model->index(row, column, view->rootIndex());
        }
        return {};
    }

    // The cell as the view's delegate paints it `width` pixels wide, on a canvas `canvasWidth` wide.
    QImage paintedCell(const QModelIndex& cell, int width, int canvasWidth) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        // A focus frame follows the cell's width, so it would make two paintings of different
        // widths differ even where the text is whole.
        option.state &= ~QStyle::State_HasFocus;
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.textElideMode = view->textElideMode();
        // Only the height is the view's own; the cell is moved to the canvas's corner and given
        // the width to be tried.
        option.rect = QRect(0, 0, width, view->visualRect(cell).height());
        QImage canvas(canvasWidth, option.rect.height(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, which would spoil the comparison of two canvases.
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        view->itemDelegateForIndex(cell)->paint(&painter, option, cell);
        return canvas;
    }

    // Whether the cell shows its text whole `width` pixels wide: it looks as it does with room to spare.
    bool shownWhole(const QModelIndex& cell, int width) const
    {
        // Images are equal only if their sizes are too, so both cells are painted on the same
        // canvas: for a width of 120, one cell 120 wide and one 420 wide, each on 420 pixels. A
        // shortened text ends differently and the pictures part. This relies on the cell's content
        // being placed from its left edge.
        const int roomToSpare = width + 300;
        return paintedCell(cell, width, roomToSpare) == paintedCell(cell, roomToSpare, roomToSpare);
    }

    QFileDialog dialog;
    // Belongs to the dialog and is valid only as long as it.
    QTreeView* view = nullptr;
    bool loaded = false;
};

constexpr int DateColumn = 3;

TEST_F(QtTranslation, TheFileDialogsColumnsAreHungarian)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("alma")));
    writeFileAt(folder.filePath(QStringLiteral("lista.csv")), QDateTime(QDate(2026, 3, 7), QTime(9, 5)));

    const ShownFolder shown(folder.path(), 2);
    ASSERT_NE(shown.view, nullptr);
    ASSERT_TRUE(shown.loaded);
    const QAbstractItemModel* model = shown.view->model();
    QStringList rows;
    for (int row = 0; row < 2; ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells.append(model->index(row, column, shown.view->rootIndex()).data().toString());
        rows.append(cells.join(u'|'));
    }
    // Sorting makes the comparison independent of the order in which the dialog lists folders and
    // files.
    rows.sort();
    // The folder's time is whenever the test made it, so its expected text is formatted from the
    // time read back. The file's time is fixed, so its text is spelled out, down to the hour
    // without a leading zero. The folder's size cell is empty, hence the two bars after "alma".
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    EXPECT_EQ(rows, QStringList({QStringLiteral("alma||Mappa|") + hungarian.toString(QFileInfo(folder.filePath(
                                     QStringLiteral("alma"))).lastModified(), QLocale::ShortFormat),
                                 QString::fromUtf8("lista.csv|3 bájt|CSV fájl|2026. 03. 07. 9:05")}));
}

// Every date shows whole, whatever the hour; the column is no wider than the widest date needs.
TEST_F(QtTranslation, EveryDateShowsWholeInItsColumn)
{
    // The times must differ by at least a minute, since the file names are made from them: equal
    // names would leave fewer rows than expected. Hours of one and of two digits are both present.
    const QDateTime times[] = {
        {QDate(2026, 12, 13), QTime(0, 5)},   {QDate(2026, 12, 13), QTime(9, 59)},
        {QDate(2026, 12, 13), QTime(10, 0)},  {QDate(2026, 12, 31), QTime(23, 59)},
        {QDate(2028, 2, 29), QTime(20, 58)},  {QDate(2000, 11, 28), QTime(18, 48)},
    };
    QTemporaryDir folder;
    for (const QDateTime& time : times)
        writeFileAt(folder.filePath(time.toString(QStringLiteral("yyyyMMdd-HHmm.csv"))), time);

    const ShownFolder shown(folder.path(), int(std::size(times)));
    ASSERT_NE(shown.view, nullptr);
    ASSERT_TRUE(shown.loaded);
    // The width the dialog itself gave the column, which is what the test judges.
    const int width = shown.view->header()->sectionSize(DateColumn);
    QModelIndex widest;
    for (const QDateTime& time : times) {
        const QModelIndex cell = shown.index(time.toString(QStringLiteral("yyyyMMdd-HHmm.csv")), DateColumn);
        ASSERT_TRUE(cell.isValid()) << time.toString().toStdString();
        const QString text = cell.data().toString();
        EXPECT_TRUE(shown.shownWhole(cell, width)) << text.toStdString() << " in " << width << " px";
        // The widest text is measured in the view's own font, since digits and hours of different
        // length change the width.
        if (!widest.isValid() || shown.view->fontMetrics().horizontalAdvance(text)
                                     > shown.view->fontMetrics().horizontalAdvance(widest.data().toString()))
            widest = cell;
    }
    // The upper bound: with one pixel less, the widest date must no longer fit.
    EXPECT_FALSE(shown.shownWhole(widest, width - 1)) << widest.data().toString().toStdString();
}

struct FileDialogCase {
    QFileDialog::AcceptMode mode;
    const char* title;
    const char* acceptButton;
};

TEST_F(QtTranslation, TheOpenAndSaveDialogsSpeakHungarian)
{
    const FileDialogCase cases[] = {{QFileDialog::AcceptOpen, "Megnyitás", "&Megnyitás"},
                                    {QFileDialog::AcceptSave, "Mentés másként", "Menté&s"}};
    for (const FileDialogCase& c : cases) {
        SCOPED_TRACE(c.title);
        QFileDialog dialog;
        // A native dialog would have no Qt child widgets to read the captions from.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(c.mode);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        const QStringList labels = labelTexts(&dialog);
        for (const char* caption : {"Keresés itt:", "Fájl &neve:", "Fájlok típusa:"})
            EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption << ": " << labels.join(u'|').toStdString();
        const QStringList buttons = buttonTexts(&dialog);
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(c.acceptButton))) << buttons.join(u'|').toStdString();
        EXPECT_TRUE(buttons.contains(QString::fromUtf8("Mégse"))) << buttons.join(u'|').toStdString();
    }
}

TEST_F(QtTranslation, TheOverwriteQuestionSpeaksHungarian)
{
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("lista.csv")));
    // The file only has to exist, even empty, for the dialog to ask before replacing it.
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(existing.fileName());
    dialog.show();

    QString question;
    QStringList answers;
    // As with the properties dialog, the timer must be waiting before the blocking call. Rejecting
    // the box declines the replacement and lets accept return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question = box->text();
            answers = buttonTexts(box);
            box->reject();
        }
    });
    // accept is protected in QFileDialog, so it is called by name. Within one thread the call is
    // direct and returns after the question was answered, so the results can be checked right
    // away; had no question appeared, the text would be empty and the check would fail.
    QMetaObject::invokeMethod(&dialog, "accept");
    EXPECT_EQ(question, QString::fromUtf8("lista.csv már létezik.\nSzeretné lecserélni?"));
    EXPECT_TRUE(answers.contains(QString::fromUtf8("&Igen"))) << answers.join(u'|').toStdString();
    EXPECT_TRUE(answers.contains(QString::fromUtf8("&Nem"))) << answers.join(u'|').toStdString();
}

}  // namespace
}  // namespace lorvanta::test
