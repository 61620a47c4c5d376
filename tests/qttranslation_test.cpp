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
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/qttranslation.h"

namespace lorvanta::test {
namespace {

QStringList buttonTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}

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
    texts.removeAll(QString());
    return texts;
}

// The English that Qt's Hungarian catalogue leaves in the printer dialog and its properties.
const char* const PrinterDialogEnglish[] = {
    "Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding", "Advanced",
    "There are conflicts in some options. Please fix them.", "Specify pages or ranges separated by commas."};

void expectNoEnglish(const QStringList& texts)
{
    for (const char* english : PrinterDialogEnglish) {
        for (const QString& text : texts)
            EXPECT_FALSE(text.startsWith(QLatin1String(english))) << text.toStdString();
    }
}

class QtTranslation : public ::testing::Test {
protected:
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
    QApplication::processEvents();
    const QStringList texts = allTexts(&dialog);
    expectNoEnglish(texts);
    for (const char* hungarian : {"Oldalak", "Kétoldalas nyomtatás", "Ki", "Kötés a hosszabb oldalon",
                                  "Kötés a rövidebb oldalon"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(hungarian))) << hungarian;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const QString& text) { return text.startsWith(QString::fromUtf8("Oldalak vagy")); }));

    auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    if (!properties->isEnabled())
        GTEST_SKIP() << "the default printer has no properties dialog";
    QStringList propertyTexts;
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
    QTranslator qt;
    ASSERT_TRUE(qt.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    for (const QtText& text : missingQtTexts()) {
        EXPECT_TRUE(qt.translate(text.context, text.english).isEmpty()) << text.english;
        EXPECT_EQ(QCoreApplication::translate(text.context, text.english), QString::fromUtf8(text.hungarian));
    }
}

// The file dialog's columns: a folder's and a file's type, the size and a whole date, all Hungarian.
TEST_F(QtTranslation, TheFileDialogsColumnsAreHungarianAndTheDateFitsItsColumn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("alma")));
    QFile file(folder.filePath(QStringLiteral("lista.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();

    QFileDialog dialog(nullptr, QString(), folder.path());
    speakHungarian(dialog);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2; }, 5000));
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    const QString date = hungarian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat);
    QStringList rows;
    for (int row = 0; row < 2; ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells.append(model->index(row, column, view->rootIndex()).data().toString());
        rows.append(cells.join(u'|'));
    }
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("alma||Mappa|") + hungarian.toString(QFileInfo(folder.filePath(
                                     QStringLiteral("alma"))).lastModified(), QLocale::ShortFormat),
                                 QStringLiteral("lista.csv|3 bájt|CSV fájl|") + date}));
    const int dateColumn = 3;
    EXPECT_GE(view->header()->sectionSize(dateColumn), view->fontMetrics().horizontalAdvance(date) + 8);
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
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(existing.fileName());
    dialog.show();

    QString question;
    QStringList answers;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            question = box->text();
            answers = buttonTexts(box);
            box->reject();
        }
    });
    QMetaObject::invokeMethod(&dialog, "accept");
    EXPECT_EQ(question, QString::fromUtf8("lista.csv már létezik.\nSzeretné lecserélni?"));
    EXPECT_TRUE(answers.contains(QString::fromUtf8("&Igen"))) << answers.join(u'|').toStdString();
    EXPECT_TRUE(answers.contains(QString::fromUtf8("&Nem"))) << answers.join(u'|').toStdString();
}

}  // namespace
}  // namespace lorvanta::test
