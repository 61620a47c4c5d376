#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "common/kozos.h"
#include "common/listview.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "common/printer/recordingprinterbackend.h"
#include "common/scripteddialogs.h"
#include "mainwindow/frmlorvanta.h"
#include "testsupport.h"

namespace lorvanta::test {

// The application font scaled while the object lives, as a larger system font would set it.
struct ApplicationFont {
    QFont original = QApplication::font();
    explicit ApplicationFont(double scale)
    {
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(original); }
};

// The main window printing through a real back end (the PDF one on CUPS), with scripted or real dialogs:
// the fixture writes its files into `folder`, then open() makes the printer and the window.
template <typename Backend, typename WindowDialogs = ScriptedDialogs>
struct RealPrinterWindow {
    TempProgramFolder folder;
    WindowDialogs dialogs;
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    std::unique_ptr<Printer> printer;
    std::unique_ptr<FrmLorvanta> window;

    RealPrinterWindow() { resetKozos(); }
    ~RealPrinterWindow()
    {
        window.reset();
        resetKozos();
    }

    void open()
    {
        printer = std::make_unique<Printer>(backend);
        window = std::make_unique<FrmLorvanta>(*printer, dialogs);
    }
};

// A program folder of its own, a clean Kozos, scripted dialogs and a recording printer with three
// printers; open() creates the main window, which loads at once.
struct MainWindowFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    std::unique_ptr<Printer> printer;

    MainWindowFixture()
    {
        resetKozos();
        printer = std::make_unique<Printer>(backend);
    }

    std::unique_ptr<FrmLorvanta> open() { return std::make_unique<FrmLorvanta>(*printer, dialogs); }

    // Created and shown (the first show is the first activation).
    std::unique_ptr<FrmLorvanta> openShown()
    {
        auto window = open();
        window->show();
        return window;
    }

    QByteArray bytes(const QString& name) const { return fileBytes(folder.file(name)); }
    QByteArray bytes(const char* name) const { return bytes(QString::fromLatin1(name)); }

    bool exists(const QString& name) const { return QFile::exists(folder.file(name)); }

    // The one document sent to the printer (a failure when there is not exactly one).
    RecordedDocument onlySentDocument() const
    {
        const QVector<RecordedDocument> sent = backend->sentDocuments();
        EXPECT_EQ(sent.size(), 1);
        return sent.isEmpty() ? RecordedDocument{} : sent.first();
    }
};

// A cancelled print: nothing sent, every started document killed, none left open.
inline void expectCancelledPrint(const MainWindowFixture& f)
{
    EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
    for (const RecordedDocument& document : f.backend->documents())
        EXPECT_TRUE(document.killed);
    EXPECT_FALSE(f.printer->documentOpen());
}

inline QString errorNumberText(const AppError& error)
{
    return QStringLiteral("Hiba kódszáma: %1\r\n").arg(error.number()) + error.description() + QStringLiteral("\r\n");
}

inline QString errorNumberText(int number) { return errorNumberText(AppError(number)); }

// The one message shown: the error number's text under "! HIBA !", with this icon where given.
inline void expectErrorNumberMessage(const ScriptedDialogs& dialogs, const AppError& error,
                                     std::optional<MsgIcon> icon = std::nullopt)
{
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text.toStdString(), errorNumberText(error).toStdString());
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("! HIBA !"));
    if (icon) {
        EXPECT_EQ(dialogs.messages()[0].icon, *icon);
    }
}

inline void expectErrorNumberMessage(const ScriptedDialogs& dialogs, int number,
                                     std::optional<MsgIcon> icon = std::nullopt)
{
    expectErrorNumberMessage(dialogs, AppError(number), icon);
}

// The one message of a single form printed with no payer named.
inline void expectNoPayerMessage(const ScriptedDialogs& dialogs)
{
    ASSERT_EQ(dialogs.messages().size(), 1);
    const MessageCall& shown = dialogs.messages()[0];
    EXPECT_EQ(shown.text, QStringLiteral(" Nincs kijelölve ügyfél a listáról..."));
    EXPECT_EQ(shown.title, QStringLiteral("!  H I B A  ! "));
    EXPECT_EQ(shown.icon, MsgIcon::None);
    EXPECT_EQ(shown.buttons, MsgButtons::Ok);
}

// The main window opened once the set-up has written its files, with the calls of its loading cleared.
struct OpenWindowFixture : MainWindowFixture {
    std::unique_ptr<FrmLorvanta> window;

    ~OpenWindowFixture()
    {
        window.reset();
        resetKozos();
    }

    void openCleared()
    {
        window = open();
        clearCalls();
    }

    // Forgets the messages, dialogs and documents so far.
    void clearCalls()
    {
        dialogs.clearCalls();
        backend->clearDocuments();
    }

    FrmLorvanta& w() { return *window; }
    ListView& list() { return *window->listView(QStringLiteral("ListView1")); }
    QVector<RecordedDocument> sent() const { return backend->sentDocuments(); }
};

// The list row showing this record number (third column); -1 and a failure when there is none.
inline int rowOfRecord(const ListView& list, qint32 record)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.text(row, 2).trimmed() == QString::number(record))
            return row;
    }
    ADD_FAILURE() << "no row of record " << record;
    return -1;
}

// Exactly the rows of these records selected.
inline void selectOnlyRecords(ListView& list, const QList<qint32>& records)
{
    for (int row = 0; row < list.count(); ++row)
        list.setSelected(row, false);
    for (const qint32 record : records)
        list.setSelected(rowOfRecord(list, record), true);
}

// A payer as the tests write it: one names record and one notes record.
struct TestPayer {
    QString name = {};
    QString town = {};
    QString street = {};
    QString postcode = {};
    qint32 amount = 0;
    QString identifier = {};
    QString deadline = {};
    QString thirdNoticeLine = {};
    QString name2 = {};
    bool foreign = false;
};

inline NevekRekord payerRecord(const TestPayer& p)
{
    NevekRekord r;
    r.Nev = p.name;
    r.Nev2 = p.name2;
    r.Helyseg = p.town;
    r.Cim = p.street;
    r.Irszam = p.postcode;
    r.Osszegek[1] = p.amount;
    r.BefizAzonosito = p.identifier;
    r.FizHatarido = p.deadline;
    r.KulfCim = p.foreign ? FlagYes : FlagNo;
    return r;
}

inline void appendPayer(const NevekRekord& payer, const Kozl3sorRekord& notes)
{
    appendRecord(QString::fromLatin1(NevekRekord::FileName), payer);
    appendRecord(QString::fromLatin1(Kozl3sorRekord::FileName), notes);
}

inline void appendPayer(const TestPayer& p)
{
    Kozl3sorRekord notes;
    notes.Kozlem3sor = p.thirdNoticeLine;
    appendPayer(payerRecord(p), notes);
}

inline void writePayers(const std::vector<TestPayer>& payers)
{
    for (const TestPayer& payer : payers)
        appendPayer(payer);
}

}  // namespace lorvanta::test
