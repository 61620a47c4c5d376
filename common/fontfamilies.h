#pragma once

#include <QString>
#include <QStringList>

namespace lorvanta {

class Printer;

namespace fontfamilies {

// The installed font families that write Hungarian text (Latin with ő and ű), each once by the name a
// user knows: fontconfig's foundry variants ("C059 [urw]", "C059 [UKWN]") fold into "C059"; private,
// symbol and dingbat families and the aliases ("Sans Serif") are left out.
QStringList installed();

// The same rule over a list of family names, in their order.
QStringList withoutFoundries(const QStringList& families);

// The entries of a font box: the printer's fonts in the printer's order, then the program's own
// " CE" names, each once; nothing when the printer lists no fonts. A name the settings files cannot
// store whole (longer than their font fields, or with letters outside code page 1250) is left out, so
// that a chosen font always comes back as itself.
QStringList choices(const QStringList& printerFonts);
QStringList choices(const Printer& printer);

// The family a font name stands for on screen and on paper: "Times New Roman CE" is "Times New Roman".
QString family(const QString& fontName);

}  // namespace fontfamilies

}  // namespace lorvanta
