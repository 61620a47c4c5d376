/*
 * Drives the FrmFjSetup dialog through its named controls and checks what it shows, what reaches
 * FjSet.dat and which messages appear. A dialog shows the settings that were in place when it was
 * constructed, so each test prepares the file first. Typed values stay in the controls until
 * cmdMent is clicked and its question is answered. stored() builds the record used both as
 * prepared input and, encoded, as the expected file content.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>

#include "settings/frmfjsetup.h"
#include "settings_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// The path is taken as given, blanks included, so a caller that expects saved content passes it
// trimmed.
FjBeallitas stored(qint16 left, qint16 top, const QString& path)
{
    FjBeallitas r;
    r.NevBal = left;
    r.NevFelso = top;
    r.ExcelUtvonal = path;
    return r;
}

}  // namespace

TEST(PostingListSettings, LoadsAndSavesMarginsAndPath)
{
    SettingsFixture f;
    FrmFjSetup empty(f.dialogs);
    EXPECT_EQ(shown(&empty, QStringLiteral("txtBal")), QStringLiteral("0"));  // design "65" replaced
    EXPECT_EQ(shown(&empty, QStringLiteral("txtExcelUtvonal")), QString());

    // The blanks before the path are in the stored record but must not appear in the box.
    writeSettings(stored(65, 70, QStringLiteral("  /usr/bin/localc")));
    FrmFjSetup dialog(f.dialogs);
    EXPECT_EQ(shown(&dialog, QStringLiteral("txtBal")), QStringLiteral("65"));
    EXPECT_EQ(shown(&dialog, QStringLiteral("txtFelso")), QStringLiteral("70"));
    EXPECT_EQ(shown(&dialog, QStringLiteral("txtExcelUtvonal")), QStringLiteral("/usr/bin/localc"));

    // The cases share one dialog and one file, so a refused case is compared with what the last
    // saved case left. 40000 is above 32767, the largest qint16, and the paths of 101 and 100
    // characters stand on either side of the length limit.
    const struct {
        const char* left;
        const char* top;
        QString path;
        bool saved;
    } cases[] = {
        {"12", " 30 ", QStringLiteral("  /opt/office/soffice  "), true},
        {"", "30", QStringLiteral("/x"), false},
        {"abc", "30", QStringLiteral("/x"), false},
        {"12", "40000", QStringLiteral("/x"), false},
        {"12", "30", QStringLiteral("/").repeated(101), false},  // longer than its field: refused, not cut
        {"-5", "0", QStringLiteral("/").repeated(100), true},
    };
    for (const auto& c : cases) {
        const QByteArray before = f.bytes("FjSet.dat");
        type(&dialog, QStringLiteral("txtBal"), QString::fromLatin1(c.left));
        type(&dialog, QStringLiteral("txtFelso"), QString::fromLatin1(c.top));
        type(&dialog, QStringLiteral("txtExcelUtvonal"), c.path);
        // Dropping the calls of the previous case makes messages()[0] the question of this click.
        f.dialogs.clearCalls();
        click(&dialog, QStringLiteral("cmdMent"));
        ASSERT_FALSE(f.dialogs.messages().isEmpty());
        // The question comes before the input is checked, so refused cases get it too. No answer
        // is queued, and the saved cases show that the save then goes ahead.
        EXPECT_EQ(f.dialogs.messages()[0].text, QStringLiteral("Biztos módosítod a beállításokat?\r\n\r\n"));
        if (c.saved) {
            // The whole file is compared. " 30 " has to be stored as 30 and the path without its
            // outer blanks.
            EXPECT_EQ(f.bytes("FjSet.dat"), encodeRecord(stored(qint16(QString::fromLatin1(c.left).trimmed().toInt()),
                                                                qint16(QString::fromLatin1(c.top).trimmed().toInt()),
                                                                c.path.trimmed())))
                << c.left;
            EXPECT_EQ(f.dialogs.messages().size(), 1);
        } else {
            EXPECT_EQ(f.bytes("FjSet.dat"), before) << c.left << " " << c.top;
            ASSERT_EQ(f.dialogs.messages().size(), 2);
            EXPECT_EQ(f.dialogs.messages()[1].icon, MsgIcon::Exclamation);
        }
    }

    // 99 would be accepted, so the unchanged bytes are due to the answer No alone. The file still
    // holds the last saved case, -5 and 0.
    const QByteArray before = f.bytes("FjSet.dat");
    type(&dialog, QStringLiteral("txtBal"), QStringLiteral("99"));
    f.dialogs.queueAnswer(MsgAnswer::No);
    click(&dialog, QStringLiteral("cmdMent"));
    EXPECT_EQ(f.bytes("FjSet.dat"), before);
}

TEST(PostingListSettings, BrowsingTakesAnExecutableOnly)
{
    SettingsFixture f;
    const QString program = f.folder.file(QStringLiteral("calc"));
    const QString document = f.folder.file(QStringLiteral("notes.txt"));
    // Both files get the same script text, which leaves the execute permission set below as the
    // difference between them.
    for (const QString& path : {program, document}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);

    FrmFjSetup dialog(f.dialogs);
    type(&dialog, QStringLiteral("txtExcelUtvonal"), QStringLiteral("/before"));
    f.dialogs.queueFileCancel();
    click(&dialog, QStringLiteral("cmdTalloz"));
    EXPECT_EQ(shown(&dialog, QStringLiteral("txtExcelUtvonal")), QStringLiteral("/before"));

    // The refused document brings one message. Nothing is cleared after the cancelled choice, so
    // the count of 1 also shows that cancelling was silent.
    f.dialogs.queueFile(document);
    click(&dialog, QStringLiteral("cmdTalloz"));
    EXPECT_EQ(shown(&dialog, QStringLiteral("txtExcelUtvonal")), QStringLiteral("/before"));
    EXPECT_EQ(f.dialogs.messages().size(), 1);

    f.dialogs.queueFile(program);
    click(&dialog, QStringLiteral("cmdTalloz"));
    EXPECT_EQ(shown(&dialog, QStringLiteral("txtExcelUtvonal")), program);
    EXPECT_EQ(f.bytes("FjSet.dat").size(), 0);  // nothing saved until "&Mentés"
}
