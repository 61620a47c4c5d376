// The envelope tab's options: the envelope size, the three print switches, and the envelope
// picture's size, place and saving.

#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <optional>

#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/recordfile.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/formpicturefiles.h"
#include "mainwindow/frmlorvanta.h"
#include "common/programfolder.h"
#include "print/envelopes/envelopepicture.h"
#include "print/envelopes/kep_browse.h"

namespace lorvanta {

namespace {

// Runs the envelope tab: it sets the envelope size, shows or hides the parts to print, and loads,
// scales, drags and saves the envelope picture. A size option picks a row of the table below,
// which gives the sample's outline and the group of stored positions copied into the shared Kozos
// object. The picture's path and printed size also live in Kozos, while its place and preview size
// are handled through EnvelopePicture. Dragging runs from press through move to release and shares
// the grab point in m_pictureDrag. connectEnvelopeReactions must run first, as it ties the
// controls to these methods.
struct EnvelopeSize {
    const char* option;
    const char* sampleCaption;
    int outlineWidth;  // twips, 10 twips per mm of the envelope
    int outlineHeight;
    const char* widthText;
    const char* heightText;
    int group;  // of boritek.dat's Meretek
};

// The row order is fixed by the callers: OpB1_Click, OpB2_Click and OpB3_Click pass 0, 1 and 2.
// The last field is one higher than the row, so row 0 uses Meretek[1].
constexpr EnvelopeSize EnvelopeSizes[] = {
    {"OpB1", "C6 Normál boríték", 1620, 1140, "162 mm", "114 mm", 1},
    {"OpB2", "C5 boríték", 2290, 1620, "229 mm", "162 mm", 2},
    {"OpB3", "C5/6 csekk boríték", 2290, 1140, "229 mm", "114 mm", 3},
};

// The pointer over the picture: the custom moving cursor from the program folder, else the
// platform's own moving cursor.
QCursor moveCursor()
{
    QFile file(programFile(QString::fromLatin1(moveCursorFileName)));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // The format is named because the bytes come without a file name to tell it from.
        const QImage image = QImage::fromData(bytes, "CUR");
        // The hot spot stands where a cursor file's directory keeps it.
        if (!image.isNull() && bytes.size() >= 14) {
            // Little-endian 16-bit words: bytes 0x10 0x01 give 16 + 256 = 272. The cast to quint8
            // stops a byte above 127 from turning negative. The first directory entry starts at
            // byte 6 and keeps the hot spot at its offsets 4 and 6, hence 10 and 12 and the
            // minimum of 14 bytes.
            const auto word = [&](int at) { return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8; };
            return QCursor(QPixmap::fromImage(image), word(10), word(12));
        }
    }
    return QCursor(Qt::SizeAllCursor);
}

// Hands the picture's pointer events to the main window in twips within the picture.
class PictureMouse : public QObject {
public:
    // The picture is the parent, so Qt deletes this filter together with it and nobody else has to
    // hold the pointer.
    PictureMouse(FrmLorvanta& window, QWidget* picture) : QObject(picture), m_window(window)
    {
        // Without tracking, Qt sends move events only while a button is held, and the moving
        // cursor and overhang warning would not follow a plain hover.
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt gives the position in pixels from the picture's own corner; the handlers and the drag
        // arithmetic work in twips.
        const auto twips = [](const QMouseEvent* mouse) {
            return QPointF(mouse->position() * make::TwipsPerPixel);
        };
        guardEvent(&m_window.printer(), [&] {
            switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const QPointF at = twips(static_cast<QMouseEvent*>(event));
                m_window.Image3_MouseDown(float(at.x()), float(at.y()));
                break;
            }
            case QEvent::MouseMove: {
                const QPointF at = twips(static_cast<QMouseEvent*>(event));
                m_window.Image3_MouseMove(float(at.x()), float(at.y()));
                break;
            }
            case QEvent::MouseButtonRelease:
                m_window.Image3_MouseUp();
                break;
            default:
                break;
            }
        });
        // The event is only observed: returning false lets the picture widget handle it as usual.
        return false;
    }

private:
    // Held by reference, so the window must outlive the filter.
    FrmLorvanta& m_window;
};

}  // namespace

void FrmLorvanta::connectEnvelopeReactions()
{
    // Same order as EnvelopeSizes, since one index picks both the option button and its reaction.
    void (FrmLorvanta::*const sizeReactions[])() = {&FrmLorvanta::OpB1_Click, &FrmLorvanta::OpB2_Click,
                                                    &FrmLorvanta::OpB3_Click};
    for (int size = 0; size < 3; ++size) {
        const auto reaction = sizeReactions[size];
        connect(option(QLatin1String(EnvelopeSizes[size].option)), &QRadioButton::toggled, this,
                guarded(&m_printer, [this, reaction](bool on) {
                    // Choosing a size toggles two buttons, the old one off and the new one on;
                    // only the new one may run its reaction.
                    if (on)
                        (this->*reaction)();
                }));
    }
    connect(checkBox(QStringLiteral("chkKepPrint")), &QCheckBox::toggled, this,
            guarded(&m_printer, [this](bool) { chkKepPrint_Click(); }));
    connect(control<QScrollBar>(QStringLiteral("HScroll1")), &QScrollBar::valueChanged, this,
            guarded(&m_printer, [this](int) { HScroll1_Change(); }));
    connect(checkBox(QStringLiteral("chkCimzett")), &QCheckBox::toggled, this,
            guarded(&m_printer, [this](bool) { chkCimzett_Click(); }));
    connect(checkBox(QStringLiteral("chkFelado")), &QCheckBox::toggled, this,
            guarded(&m_printer, [this](bool) { chkFelado_Click(); }));
    connect(button(QStringLiteral("cmdKepek")), &QPushButton::clicked, this,
            guarded(&m_printer, [this] { cmdKepek_Click(); }));
    connect(button(QStringLiteral("cmdKepMentese")), &QPushButton::clicked, this,
            guarded(&m_printer, [this] { cmdKepMentese_Click(); }));
    // Not stored here, because the picture owns it as a child object.
    new PictureMouse(*this, control(QStringLiteral("Image3")));
}

// --- Envelope size ---------------------------------------------------------------------------------

void FrmLorvanta::chooseEnvelopeSize(int size)
{
    // The size is used unchecked as a row index and must be 0 to 2.
    const EnvelopeSize& row = EnvelopeSizes[size];
    setText(indexed("Label3", 4), QString::fromUtf8(row.sampleCaption));
    QWidget* outline = control(QStringLiteral("BoritekMinta"));
    outline->resize(make::px(row.outlineWidth), make::px(row.outlineHeight));
    setText(QStringLiteral("lbBoritekSzeles"), QLatin1String(row.widthText));
    setText(QStringLiteral("lbBoritekMagas"), QLatin1String(row.heightText));
    Kozos& shared = kozos();
    // Read again from file, which replaces the record in memory. The four positions of the chosen
    // group then become the current ones, before the position display is refreshed.
    shared.BoritekBeall = readSettings<BoritekBeallitas>();
    const BoritekMeret& positions = shared.BoritekBeall.Meretek[row.group];
    shared.FeladoX = positions.FeladoX;
    shared.FeladoY = positions.FeladoY;
    shared.CimzettY = positions.CimzettY;
    shared.CimzettX = positions.CimzettX;
    EnvelopePicture(*this).showPosition();
}

void FrmLorvanta::OpB1_Click()
{
    chooseEnvelopeSize(0);
    // The other two sizes leave this option as it is.
    control(QStringLiteral("OpOrientacioFekvo"))->setEnabled(true);
}

void FrmLorvanta::OpB2_Click() { chooseEnvelopeSize(1); }
void FrmLorvanta::OpB3_Click() { chooseEnvelopeSize(2); }

// --- Print switches --------------------------------------------------------------------------------

void FrmLorvanta::chkCimzett_Click()
{
    control(QStringLiteral("frameCimzett"))->setVisible(value(QStringLiteral("chkCimzett")) == 1);
}

// The free text under the sender stays.
void FrmLorvanta::chkFelado_Click()
{
    // Hiding does not clear the fields, so the sender's text is back when the box is ticked again.
    const bool shown = value(QStringLiteral("chkFelado")) == 1;
    for (const char* name : {"txtBoritekFeladoNev", "txtBoritekFeladoCim1", "txtBoritekFeladoCim2",
                             "txtBoritekFeladoIrSzam", "chkFKFNev", "chkFKFCim1", "chkFKFCim2", "chkFKFIrsz"})
        control(QLatin1String(name))->setVisible(shown);
}

void FrmLorvanta::chkKepPrint_Click()
{
    // The picture and its frame of controls appear and disappear together.
    const bool shown = value(QStringLiteral("chkKepPrint")) == 1;
    control(QStringLiteral("Image3"))->setVisible(shown);
    control(QStringLiteral("Frame5"))->setVisible(shown);
}

// --- Picture ---------------------------------------------------------------------------------------

// The slider gives the preview's longer side S in twips; a picture larger than S in either natural
// dimension is fitted into S x S keeping its proportions, a smaller one keeps its natural size.
void FrmLorvanta::HScroll1_Change()
{
    QScrollBar* slider = control<QScrollBar>(QStringLiteral("HScroll1"));
    // A copy of the value at the start. Setting the maximum below can move the slider, and the
    // last check compares against this copy.
    const double side = slider->value();
    EnvelopePicture image(*this);
    // Set before the path is looked at, so with no picture chosen the preview is still S x S.
    image.setWidth(side);
    image.setHeight(side);

    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    Kozos& shared = kozos();
    // Strips padding of spaces and NUL characters from the stored path, so that a field holding
    // only padding counts as empty.
    const QString path = shared.KepUtvonal.trimmed().remove(QChar(0));
    if (path.isEmpty())
        return;

    QImage picture;
    step([&] {
        image.clearPicture();
        // Stretching stays off until the fit below finds the picture larger than S.
        image.setStretch(false);
        QImageReader reader(path);
        if (!reader.read(&picture))
            throw AppError(ErrorNumber::FileNotFound);
        image.setPicture(picture);
    });
    // With no picture read, the natural size is 0 x 0 and the remaining steps work with that.
    const QSizeF natural = picture.isNull() ? QSizeF(0, 0) : naturalSizeHimetric(picture);
    // Printed size at natural dimensions; it is replaced below when the picture has to be shrunk.
    shared.KepMagas = printedCentimetres(natural.height());
    shared.KepSzeles = printedCentimetres(natural.width());
    image.setHeight(side);
    image.setWidth(side);
    step([&] {
        // A maximum below the value moves the value; the reaction then runs again for it below.
        const QSignalBlocker blocker(slider);
        const double longer = natural.height() > natural.width() ? natural.height() : natural.width();
        // The maximum stays one below the longer side, but not under the slider's minimum: a
        // natural size of 5000 x 3000 gives 4999.
        slider->setMaximum(std::max(slider->minimum(), int(std::lround(longer)) - 1));
    });

    // A natural size of 5000 x 3000 with S = 2500 becomes 2500 x 1500, and the printed size
    // shrinks with it.
    const PictureFit fit = fitPicture(natural, side);
    if (fit.stretched) {
        image.setStretch(true);
        image.setWidth(fit.width);
        image.setHeight(fit.height);
        shared.KepSzeles = fit.printedWidth;
        shared.KepMagas = fit.printedHeight;
    }

    const QString cm = QStringLiteral(" cm");
    // Image3_MouseMove reads the height label back as a number, so the text has to begin with the
    // figure and use the displayed decimal point.
    setText(QStringLiteral("lbSzeles"), numbers::oneDecimalFormat(shared.KepSzeles.toDouble()) + cm);
    setText(QStringLiteral("lbMagas"), numbers::oneDecimalFormat(shared.KepMagas.toDouble()) + cm);

    // Runs once more for the moved value. The same picture gives the same maximum, which the value
    // now respects, so the repetition ends there.
    if (slider->value() != int(side))
        HScroll1_Change();
}

// --- Placing the picture -------------------------------------------------------------------------

void FrmLorvanta::Image3_MouseDown(float x, float y)
{
    m_pictureDrag.dragging = true;
    // The grab point is counted from the picture's corner, not from the envelope's.
    m_pictureDrag.grabX = numbers::toInt16(x);
    m_pictureDrag.grabY = numbers::toInt16(y);
}

void FrmLorvanta::Image3_MouseUp() { m_pictureDrag.dragging = false; }

// The picture may leave the envelope area in any direction. The overhang warning compares the
// printed height with the top position shown before this movement.
void FrmLorvanta::Image3_MouseMove(float x, float y)
{
    QLabel* picture = label(QStringLiteral("Image3"));
    picture->setCursor(moveCursor());
    EnvelopePicture image(*this);
    if (m_pictureDrag.dragging) {
        // The picture follows by the pointer's distance from the grab point: grabbed at 100 and
        // now at 130, it moves 30 to the right. The pointer is then at 100 again within the
        // picture, so the grab point needs no update during the drag.
        image.setLeft(image.left() + x - m_pictureDrag.grabX);
        image.setTop(image.top() + y - m_pictureDrag.grabY);
    }
    const QChar decimalPoint = numbers::displayedDecimalPoint();
    // The height label is in centimetres and the position label in millimetres, hence the factor
    // 10. A height of 5.2 cm at position 70 ends at 122 mm, which overhangs an envelope 114 mm
    // high.
    const double bottom = numbers::val(text(QStringLiteral("lbMagas")), decimalPoint) * 10
                          + numbers::val(text(QStringLiteral("lbYpoz")), decimalPoint);
    QLabel* warning = label(QStringLiteral("lbFigyelem"));
    if (bottom > image.envelopeHeightMm()) {
        warning->setVisible(true);
        warning->setText(QString::fromUtf8("A kép alja lelóg a borítákról!"));
    } else {
        warning->setVisible(false);
    }
    // Last, because the warning above needs the position label as it was before this movement.
    image.showPosition();
}

void FrmLorvanta::cmdKepek_Click()
{
    KepBrowse browser(m_dialogs, this);
    browser.exec();
    // Refreshed however the dialog was closed, since its result is not looked at.
    EnvelopePicture(*this).showPosition();
}

// The place and preview size in twips and the path; a path longer than its field is not cut but
// refused.
void FrmLorvanta::cmdKepMentese_Click()
{
    // A reference to the shared record, so saving also updates the copy in memory.
    KepBeallitas& record = kozos().KepBeall;
    const QString path = kozos().KepUtvonal.trimmed().remove(QChar(0));
    // Checked before anything is assigned, so a refused path leaves both the record and the file
    // as they were. The limit comes from the field's own type and follows it if its length
    // changes.
    if (!pathFitsField<decltype(record.Utvonal)>(m_dialogs, path, QString::fromUtf8("A kép elérési útja"),
                                                  QString::fromUtf8("A kép adatai nem lettek elmentve.")))
        return;
    const EnvelopePicture image(*this);
    // Converts to the record's fixed-point type, rounding to the nearest step of 1/Scale instead
    // of cutting off.
    const auto twips = [](double value) { return Fixed::fromRaw(std::llround(value * Fixed::Scale)); };
    RecordFile file(QString::fromLatin1(KepBeallitas::FileName), KepBeallitas::Length);
    record.Bal = numbers::toInt16(image.left());
    record.Felso = numbers::toInt16(image.top());
    record.Utvonal = path;
    record.Magassag = twips(image.height());
    record.Szelesseg = twips(image.width());
    // Always record 1, so each save replaces the one before.
    file.write(1, record);
}

}  // namespace lorvanta
