// A text box of the program's dialogs takes, typed key by key, no more characters than the text field it
// is saved into keeps: nothing typed is cut later without a word.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "settings/setupfields.h"
#include "settings_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

template <class Rec>
void expectBoxesTakeTheirFieldWidths(FrmSetup& dialog, const setup::BoxFields<Rec>& fields, int& checked)
{
    for (const setup::BoxField<Rec>& field : fields) {
        QLineEdit* edit = dialog.box(field.box);
        if (!edit || field.textWidth == 0)
            continue;  // a number, or a font box
        SCOPED_TRACE(field.box.toStdString());
        edit->clear();
        QTest::keyClicks(edit, QString(field.textWidth + 5, u'x'));
        EXPECT_EQ(edit->text().size(), field.textWidth);
        ++checked;
    }
}

}  // namespace

TEST(FieldWidths, TheSettingsDialogsTextBoxesTakeNoMoreThanTheirFields)
{
    SettingsFixture f;
    auto dialog = f.open();
    dialog->show();
    int checked = 0;
    expectBoxesTakeTheirFieldWidths(*dialog, setup::csekkFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::tertiFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::feladovevenyFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::boritekSenderFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::iratFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::rcsekkLayoutFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::rcsekkPartyFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::ulapFields(), checked);
    expectBoxesTakeTheirFieldWidths(*dialog, setup::ulapBankFields(), checked);
    EXPECT_GE(checked, 20);  // the sender, return, bank and payment-deadline texts
}
