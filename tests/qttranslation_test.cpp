// Qt's own dialogs speak Hungarian once the program installed Qt's translation.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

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
