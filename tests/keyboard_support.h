#pragma once

#include <QTest>
#include <QWidget>

namespace lorvanta::test {

// Types the text key by key into the widget, as a keyboard does: each character a press and a release
// carrying its text, the key code of its capital where Qt has one (accented letters included).
inline void typeKeys(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t capital = ch.toUpper().unicode();
        const auto key = capital < 0x100 ? Qt::Key(capital) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(ch), Qt::NoModifier);
    }
}

}  // namespace lorvanta::test
