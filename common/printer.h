#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace lorvanta {

class PrinterBackend;

// The program's printer object: the current printer, its page set-up and font, the print position,
// and the document being printed. Positions and widths are millimetres from the top-left corner of
// the printable area once ScaleMode is 6. Every refusal throws AppError (380 invalid value,
// 482 printer error); the document is left as it was.
class Printer {
public:
    explicit Printer(std::shared_ptr<PrinterBackend> backend);
    ~Printer();

    // The installed printers, in the one stable order that Combo2 and NyomtatoIndex use.
    QStringList printers() const;
    QString defaultPrinter() const;
    // Make the default printer the one the printer dialog chose (for the rest of the run).
    void setDefaultPrinter(const QString& name);

    QString deviceName() const;
    void setCurrentPrinter(int index);  // Printers(index); fails with 380 when out of range
    void setCurrentPrinter(const QString& name);
    bool trackDefault() const;
    void setTrackDefault(bool on);

    int scaleMode() const;
    void setScaleMode(int mode);
    int paperSize() const;  // 9 A4, 27 DL, 28 C5
    void setPaperSize(int size);
    int orientation() const;  // 1 portrait, 2 landscape
    void setOrientation(int orientation);
    double width() const;  // page size as set; see the back end for how values are read
    void setWidth(double value);
    double height() const;
    void setHeight(double value);

    QString fontName() const;
    void setFontName(const QString& name);  // "… CE" names map to their base family
    double fontSize() const;
    void setFontSize(double points);  // <= 0 fails with 380
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontItalic() const;
    void setFontItalic(bool on);
    bool fontUnderline() const;
    void setFontUnderline(bool on);
    int fontCount() const;
    QString fonts(int index) const;

    double currentX() const;
    void setCurrentX(double mm);
    double currentY() const;
    void setCurrentY(double mm);

    // Print with line advance: X := 0, Y += line height of the current font.
    void print(const QString& text);
    // Print without line advance: X moves behind the text.
    void printNoAdvance(const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QStringLiteral("X")) const;
    void paintPicture(const QImage& picture, double x, double y, double width, double height);

    void newPage();
    void endDoc();
    void killDoc();
    bool documentOpen() const;

    PrinterBackend& backend() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

}  // namespace lorvanta
