// The envelope size options and the envelope picture's size on the envelope tab.

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>

#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/recordfile.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"
#include "print/envelopes/envelopepicture.h"

namespace lorvanta {

namespace {

struct EnvelopeSize {
    const char* option;
    const char* sampleCaption;
    int outlineWidth;  // twips, 10 twips per mm of the envelope
    int outlineHeight;
    const char* widthText;
    const char* heightText;
    int group;  // of boritek.dat's Meretek
};

constexpr EnvelopeSize EnvelopeSizes[] = {
    {"OpB1", "C6 Normál boríték", 1620, 1140, "162 mm", "114 mm", 1},
    {"OpB2", "C5 boríték", 2290, 1620, "229 mm", "162 mm", 2},
    {"OpB3", "C5/6 csekk boríték", 2290, 1140, "229 mm", "114 mm", 3},
};

// Twips of the preview per centimetre of print.
constexpr double PreviewTwipsPerCm = 543.0;

Fixed centimetres(double previewTwips)
{
    return Fixed::fromRaw(std::llround(previewTwips / PreviewTwipsPerCm * Fixed::Scale));
}

}  // namespace

void FrmLorvanta::connectEnvelopeReactions()
{
    void (FrmLorvanta::*const sizeReactions[])() = {&FrmLorvanta::OpB1_Click, &FrmLorvanta::OpB2_Click,
                                                    &FrmLorvanta::OpB3_Click};
    for (int size = 0; size < 3; ++size) {
        const auto reaction = sizeReactions[size];
        connect(option(QLatin1String(EnvelopeSizes[size].option)), &QRadioButton::toggled, this,
                guarded(&m_printer, [this, reaction](bool on) {
                    if (on)
                        (this->*reaction)();
                }));
    }
    connect(checkBox(QStringLiteral("chkKepPrint")), &QCheckBox::toggled, this,
            guarded(&m_printer, [this](bool) { chkKepPrint_Click(); }));
    connect(control<QScrollBar>(QStringLiteral("HScroll1")), &QScrollBar::valueChanged, this,
            guarded(&m_printer, [this](int) { HScroll1_Change(); }));
}

// --- Envelope size ---------------------------------------------------------------------------------

void FrmLorvanta::chooseEnvelopeSize(int size)
{
    const EnvelopeSize& row = EnvelopeSizes[size];
    setText(indexed("Label3", 4), QString::fromUtf8(row.sampleCaption));
    QWidget* outline = control(QStringLiteral("BoritekMinta"));
    outline->resize(make::px(row.outlineWidth), make::px(row.outlineHeight));
    setText(QStringLiteral("lbBoritekSzeles"), QLatin1String(row.widthText));
    setText(QStringLiteral("lbBoritekMagas"), QLatin1String(row.heightText));
    Kozos& shared = kozos();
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
    control(QStringLiteral("OpOrientacioFekvo"))->setEnabled(true);
}

void FrmLorvanta::OpB2_Click() { chooseEnvelopeSize(1); }
void FrmLorvanta::OpB3_Click() { chooseEnvelopeSize(2); }

// --- Picture ---------------------------------------------------------------------------------------

void FrmLorvanta::chkKepPrint_Click()
{
    const bool shown = value(QStringLiteral("chkKepPrint")) == 1;
    control(QStringLiteral("Image3"))->setVisible(shown);
    control(QStringLiteral("Frame5"))->setVisible(shown);
}

// The slider gives the preview's longer side S in twips; a picture larger than S in either natural
// dimension is fitted into S x S keeping its proportions, a smaller one keeps its natural size.
void FrmLorvanta::HScroll1_Change()
{
    QScrollBar* slider = control<QScrollBar>(QStringLiteral("HScroll1"));
    const double side = slider->value();
    EnvelopePicture image(*this);
    image.setWidth(side);
    image.setHeight(side);

    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    Kozos& shared = kozos();
    const QString path = shared.KepUtvonal.trimmed().remove(QChar(0));
    if (path.isEmpty())
        return;

    QImage picture;
    step([&] {
        image.clearPicture();
        image.setStretch(false);
        QImageReader reader(path);
        if (!reader.read(&picture))
            throw AppError(ErrorNumber::FileNotFound);
        image.setPicture(picture);
    });
    const QSizeF natural = picture.isNull() ? QSizeF(0, 0) : naturalSizeHimetric(picture);
    const double naturalHeight = natural.height();
    const double naturalWidth = natural.width();
    shared.KepMagas = centimetres(naturalHeight);
    shared.KepSzeles = centimetres(naturalWidth);
    image.setHeight(side);
    image.setWidth(side);
    step([&] {
        // A maximum below the value moves the value; the reaction then runs again for it below.
        const QSignalBlocker blocker(slider);
        const double longer = naturalHeight > naturalWidth ? naturalHeight : naturalWidth;
        slider->setMaximum(std::max(slider->minimum(), int(std::lround(longer)) - 1));
    });

    // A side longer than S is stretched to S and the other follows in proportion; should the other
    // then exceed S, it is brought back to S and the first follows instead.
    struct Side {
        double natural;
        void (EnvelopePicture::*set)(double);
        Fixed* printed;
    };
    const auto fit = [&](const Side& along, const Side& across) {
        if (along.natural <= side)
            return;
        const auto setSide = [&](const Side& which, double twips) {
            (image.*which.set)(twips);
            *which.printed = centimetres(twips);
        };
        image.setStretch(true);
        setSide(along, side);
        const double other = side / (along.natural / 100.0) * (across.natural / 100.0);
        setSide(across, other);
        if (other > side) {
            setSide(across, side);
            setSide(along, side / 100.0 * (side / (other / 100.0)));
        }
    };
    const Side height{naturalHeight, &EnvelopePicture::setHeight, &shared.KepMagas};
    const Side width{naturalWidth, &EnvelopePicture::setWidth, &shared.KepSzeles};
    fit(height, width);
    fit(width, height);

    const QString cm = QStringLiteral(" cm");
    setText(QStringLiteral("lbSzeles"), numbers::oneDecimalFormat(shared.KepSzeles.toDouble()) + cm);
    setText(QStringLiteral("lbMagas"), numbers::oneDecimalFormat(shared.KepMagas.toDouble()) + cm);

    if (slider->value() != int(side))
        HScroll1_Change();
}

}  // namespace lorvanta
