#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include "common/apperror.h"
#include "common/failurestyle.h"
#include "common/records.h"
#include "settings/setupconvert.h"

// Which box of the settings dialog shows which field of a settings record, how it shows it and how
// the box's text goes back into the field. One table per save button; loading uses the same tables.
namespace lorvanta::setup {

template <class Rec>
struct BoxField {
    QString box;
    std::function<QString(const Rec&)> show;
    std::function<void(Rec&, const QString&)> store;  // throws AppError when the text cannot be stored
    int textWidth = 0;  // a text field: how many characters it keeps (its box takes no more); 0 otherwise
};

template <class Rec>
using BoxFields = std::vector<BoxField<Rec>>;

// A box whose text cannot be stored: which box, what it held and why.
class BoxInputError : public AppError {
public:
    BoxInputError(const QString& box, const QString& text, const AppError& cause)
        : AppError(cause.number(), cause.description()), m_box(box), m_text(text)
    {
    }
    const QString& box() const { return m_box; }
    const QString& text() const { return m_text; }

private:
    QString m_box;
    QString m_text;
};

// Access to the dialog's boxes by name (text boxes and the edit text of font boxes).
struct BoxTexts {
    std::function<QString(const QString&)> text;
    std::function<void(const QString&, const QString&)> setText;
};

// Millimetres shown as a number, stored from the number at the start of the text.
template <class Rec>
BoxField<Rec> mm(const char* box, Fixed Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return showMm(r.*field); },
            [field](Rec& r, const QString& text) { r.*field = lenientMm(text); }};
}

// Millimetres stored 20 mm larger than shown.
template <class Rec>
BoxField<Rec> mmPlus20(const char* box, Fixed Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return showMm(r.*field - Fixed::fromWhole(20)); },
            [field](Rec& r, const QString& text) { r.*field = lenientMm(text, Fixed::fromWhole(20)); }};
}

// Millimetres whose whole text must be a number.
template <class Rec>
BoxField<Rec> strictMmField(const char* box, Fixed Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return showMm(r.*field); },
            [field](Rec& r, const QString& text) { r.*field = strictMm(text); }};
}

template <class Rec>
BoxField<Rec> floatMm(const char* box, float Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return showFloat(r.*field); },
            [field](Rec& r, const QString& text) { r.*field = lenientFloat(text); }};
}

template <class Rec>
BoxField<Rec> whole(const char* box, qint16 Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return showWhole(r.*field); },
            [field](Rec& r, const QString& text) { r.*field = lenientWhole(text); }};
}

// A text field shown with its trailing blanks.
template <class Rec, int N>
BoxField<Rec> text(const char* box, FixedText<N> Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return (r.*field).text(); },
            [field](Rec& r, const QString& value) { r.*field = value; }, N};
}

// A text field shown without the blanks at both ends.
template <class Rec, int N>
BoxField<Rec> trimmed(const char* box, FixedText<N> Rec::*field)
{
    return {QString::fromLatin1(box), [field](const Rec& r) { return (r.*field).trimmed(); },
            [field](Rec& r, const QString& value) { r.*field = value; }, N};
}

// Each box is a step of its own: a value that cannot be shown (a corrupt file's value overflows when
// converted) leaves that box as it was and the others are still filled.
template <class Rec>
void showFields(const BoxFields<Rec>& fields, const Rec& record, const BoxTexts& boxes)
{
    for (const BoxField<Rec>& field : fields)
        continueOnFailure([&] { boxes.setText(field.box, field.show(record)); });
}

// Stores every box but the skipped ones into the record; the first box that fails throws
// BoxInputError and leaves the rest of the record as it was.
template <class Rec>
void storeFields(const BoxFields<Rec>& fields, Rec& record, const BoxTexts& boxes,
                 const std::vector<QString>& skip = {})
{
    for (const BoxField<Rec>& field : fields) {
        if (std::find(skip.begin(), skip.end(), field.box) != skip.end())
            continue;
        const QString text = boxes.text(field.box);
        try {
            field.store(record, text);
        } catch (const AppError& error) {
            throw BoxInputError(field.box, text, error);
        }
    }
}

// The boxes of each save, in the order the save sets them.
const BoxFields<Beallitas>& csekkFields();
const BoxFields<TertiBeallitas>& tertiFields();
const BoxFields<FvevenyBeallitas>& feladovevenyFields();
const BoxFields<BoritekBeallitas>& boritekSenderFields();
const BoxFields<IratBeallitas>& iratFields();
const BoxFields<RcsekkBeallitas>& rcsekkLayoutFields();
const BoxFields<RcsekkBeallitas>& rcsekkPartyFields();
const BoxFields<UlapBeallitas>& ulapFields();
const BoxFields<RcsekkBeallitas>& ulapBankFields();

// The envelope size group's four boxes Text1(0) to Text1(3): FeladoX, FeladoY, CimzettY, CimzettX.
qint16& envelopePosition(BoritekMeret& group, int box);

// A built-in value: the box and the text it receives (a whole number or a font name).
struct Default {
    const char* box;
    const char* value;
};

const std::vector<Default>& csekkDefaults();
const std::vector<Default>& tertiDefaults();
const std::vector<Default>& feladovevenyDefaults();
const std::vector<Default>& iratDefaults();
const std::vector<Default>& rcsekkDefaults();
const std::vector<Default>& ulapDefaults();

// Puts the built-in values into their boxes; with a record, also into the record's fields.
template <class Rec>
void applyDefaults(const std::vector<Default>& defaults, const BoxFields<Rec>& fields, Rec* record,
                   const BoxTexts& boxes)
{
    for (const Default& value : defaults) {
        const QString box = QString::fromLatin1(value.box);
        boxes.setText(box, QString::fromUtf8(value.value));
        if (!record)
            continue;
        for (const BoxField<Rec>& field : fields) {
            if (field.box == box)
                field.store(*record, QString::fromUtf8(value.value));
        }
    }
}

// Fields a restore neither resets nor stores: they keep the record's value.
const std::vector<QString>& feladovevenyKeptBoxes();
const std::vector<QString>& iratKeptBoxes();

}  // namespace lorvanta::setup
