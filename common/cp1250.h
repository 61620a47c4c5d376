#pragma once

#include <QByteArray>
#include <QString>

namespace lorvanta::cp1250 {

// Windows code page 1250 (Central European). A character without a byte in the code page becomes '?'.
QByteArray encode(const QString& text);
char encodeChar(QChar c);

// Every byte becomes one character; NUL bytes are dropped, so an all-zero field reads as empty text.
QString decode(const char* bytes, int length);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

// True when every character of the text has a byte in the code page.
bool representable(const QString& text);

}  // namespace lorvanta::cp1250
