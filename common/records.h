#pragma once

#include <QByteArray>
#include <QtEndian>

#include <array>
#include <bit>
#include <concepts>
#include <cstring>
#include <type_traits>

#include "common/apperror.h"
#include "common/fixedpoint.h"
#include "common/fixedtext.h"

// The records of the data and settings files. Every record is packed field by field in declared
// order, little-endian, without gaps; each type's visit() lists its fields in that order and serves
// both encoding and decoding.
//
// Encodings named in the field comments:
//   int16 / int32   signed little-endian integers
//   mm              Fixed: millimetres times 10,000 in 8 bytes
//   mm+20           as mm, stored 20 mm larger than the settings dialog shows and accepts
//   float mm        32-bit IEEE float, millimetres
//   Flag            int16, -1 yes, 0 no
//   Tick            int16, a check box's value: 1 ticked, 0 not ticked
//   text n          FixedText<n>, code page 1250, blank-padded

namespace lorvanta {

using Flag = qint16;
using Tick = qint16;

inline constexpr Flag FlagYes = -1;
inline constexpr Flag FlagNo = 0;
constexpr Flag toFlag(bool yes) { return yes ? FlagYes : FlagNo; }
constexpr Tick toTick(bool ticked) { return ticked ? 1 : 0; }

// Bytes of a record that nothing uses; written back exactly as they were read.
template <int N>
struct Reserved {
    std::array<char, N> bytes{};
    friend bool operator==(const Reserved&, const Reserved&) = default;
};

// A fixed-size array indexed First..Last, as the files' field tables number it.
// An index outside the range fails with error 9.
template <typename T, int First, int Last>
class IndexedArray {
public:
    static_assert(First <= Last);
    static constexpr int FirstIndex = First;
    static constexpr int LastIndex = Last;
    static constexpr int Size = Last - First + 1;

    constexpr T& operator[](int index) { return m_items[slot(index)]; }
    constexpr const T& operator[](int index) const { return m_items[slot(index)]; }

    constexpr auto begin() { return m_items.begin(); }
    constexpr auto end() { return m_items.end(); }
    constexpr auto begin() const { return m_items.begin(); }
    constexpr auto end() const { return m_items.end(); }

    friend bool operator==(const IndexedArray&, const IndexedArray&) = default;

private:
    static constexpr size_t slot(int index)
    {
        if (index < First || index > Last)
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        return size_t(index - First);
    }

    std::array<T, Size> m_items{};
};

// ---------------------------------------------------------------------------------------------
// Field codec

namespace recordcodec {

template <typename T>
concept Visitable = requires(T& t) { T::visit(t, [](auto&) {}); };

template <typename T>
struct IsIndexedArray : std::false_type {};
template <typename T, int F, int L>
struct IsIndexedArray<IndexedArray<T, F, L>> : std::true_type {};

template <typename T>
struct IsFixedText : std::false_type {};
template <int N>
struct IsFixedText<FixedText<N>> : std::true_type {};

template <typename T>
struct IsReserved : std::false_type {};
template <int N>
struct IsReserved<Reserved<N>> : std::true_type {};

template <typename T>
inline constexpr bool IsInteger = std::is_same_v<T, qint16> || std::is_same_v<T, qint32>;

// Adds up the width of every field.
struct WidthCounter {
    int width = 0;

    template <typename T>
    constexpr void operator()(const T& field)
    {
        if constexpr (IsFixedText<T>::value)
            width += T::Width;
        else if constexpr (IsReserved<T>::value)
            width += int(field.bytes.size());
        else if constexpr (IsIndexedArray<T>::value) {
            for (const auto& item : field)
                (*this)(item);
        } else if constexpr (std::is_same_v<T, Fixed>)
            width += 8;
        else if constexpr (IsInteger<T> || std::is_same_v<T, float>)
            width += int(sizeof(T));
        else
            T::visit(field, *this);
    }
};

// Writes fields one after another into a buffer.
struct Writer {
    char* out;

    template <typename T>
    void operator()(const T& field)
    {
        if constexpr (IsFixedText<T>::value)
            put(field.bytes().data(), T::Width);
        else if constexpr (IsReserved<T>::value)
            put(field.bytes.data(), int(field.bytes.size()));
        else if constexpr (IsIndexedArray<T>::value) {
            for (const auto& item : field)
                (*this)(item);
        } else if constexpr (std::is_same_v<T, Fixed>)
            putLittleEndian(field.raw);
        else if constexpr (std::is_same_v<T, float>)
            putLittleEndian(std::bit_cast<quint32>(field));
        else if constexpr (IsInteger<T>)
            putLittleEndian(field);
        else
            T::visit(field, *this);
    }

    void put(const char* bytes, int count)
    {
        std::memcpy(out, bytes, size_t(count));
        out += count;
    }

    template <typename I>
    void putLittleEndian(I value)
    {
        qToLittleEndian(value, out);
        out += sizeof(I);
    }
};

// Reads fields one after another from a buffer: the exact reverse of Writer.
struct Reader {
    const char* in;

    template <typename T>
    void operator()(T& field)
    {
        if constexpr (IsFixedText<T>::value)
            take(field.bytes().data(), T::Width);
        else if constexpr (IsReserved<T>::value)
            take(field.bytes.data(), int(field.bytes.size()));
        else if constexpr (IsIndexedArray<T>::value) {
            for (auto& item : field)
                (*this)(item);
        } else if constexpr (std::is_same_v<T, Fixed>)
            field.raw = takeLittleEndian<qint64>();
        else if constexpr (std::is_same_v<T, float>)
            field = std::bit_cast<float>(takeLittleEndian<quint32>());
        else if constexpr (IsInteger<T>)
            field = takeLittleEndian<T>();
        else
            T::visit(field, *this);
    }

    void take(char* bytes, int count)
    {
        std::memcpy(bytes, in, size_t(count));
        in += count;
    }

    template <typename I>
    I takeLittleEndian()
    {
        const I value = qFromLittleEndian<I>(in);
        in += sizeof(I);
        return value;
    }
};

}  // namespace recordcodec

template <typename T>
concept Record = recordcodec::Visitable<T> && requires {
    { T::Length } -> std::convertible_to<int>;
};

// The number of bytes the fields of T take on disk.
template <recordcodec::Visitable T>
constexpr int encodedWidth()
{
    T record{};
    recordcodec::WidthCounter counter;
    T::visit(record, counter);
    return counter.width;
}

template <Record T>
void encodeRecordInto(const T& record, char* out)
{
    recordcodec::Writer writer{out};
    T::visit(record, writer);
}

template <Record T>
QByteArray encodeRecord(const T& record)
{
    QByteArray bytes(T::Length, Qt::Uninitialized);
    encodeRecordInto(record, bytes.data());
    return bytes;
}

// Decodes T::Length bytes.
template <Record T>
T decodeRecord(const char* bytes)
{
    T record;
    recordcodec::Reader reader{bytes};
    T::visit(record, reader);
    return record;
}

// ---------------------------------------------------------------------------------------------
// Payer database

// nevek1.dat: one payer per record. With KulfCim set (any value but 0) the address is foreign:
// Nev2 = street line, Helyseg = postcode and town, Cim = country, Irszam blank.
struct NevekRekord {
    static constexpr int Length = 271;
    static constexpr char FileName[] = "nevek1.dat";

    FixedText<36> Nev;
    FixedText<36> Nev2;
    FixedText<40> Helyseg;
    FixedText<45> Cim;
    FixedText<6> Irszam;
    IndexedArray<qint32, 1, 12> Osszegek;  // int32 forints; a slot is used when 1..9,999,998
    FixedText<30> BefizAzonosito;
    FixedText<28> FizHatarido;
    Flag KulfCim = 0;  // -1 foreign address, 0 domestic

    // An amount slot is used when it holds 1..9,999,998; 0 is a free slot, anything else neither.
    static constexpr qint32 LargestAmount = 9'999'998;
    static constexpr bool isUsedAmount(qint32 amount) { return amount >= 1 && amount <= LargestAmount; }

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Nev); v(r.Nev2); v(r.Helyseg); v(r.Cim); v(r.Irszam); v(r.Osszegek); v(r.BefizAzonosito);
        v(r.FizHatarido); v(r.KulfCim);
    }
    friend bool operator==(const NevekRekord&, const NevekRekord&) = default;
};

// kozl3sor.dat: record n belongs to record n of nevek1.dat.
struct Kozl3sorRekord {
    static constexpr int Length = 135;
    static constexpr char FileName[] = "kozl3sor.dat";

    FixedText<20> Kozlem3sor;
    FixedText<20> IratFajtaja;
    FixedText<20> IratSzama;
    FixedText<20> IratMelleklet;
    FixedText<25> UgyfelSajatJelzese;
    FixedText<30> KuldemenyAzonosito;

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Kozlem3sor); v(r.IratFajtaja); v(r.IratSzama); v(r.IratMelleklet); v(r.UgyfelSajatJelzese);
        v(r.KuldemenyAzonosito);
    }
    friend bool operator==(const Kozl3sorRekord&, const Kozl3sorRekord&) = default;
};

// Jogcimek.dat, Jogcimek2.dat, Kozlem.dat: one text per record.
struct SzovegRekord {
    static constexpr int Length = 25;

    FixedText<25> Szoveg;

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Szoveg);
    }
    friend bool operator==(const SzovegRekord&, const SzovegRekord&) = default;
};

// Telepulesek.dat, read only.
struct TelepulesRekord {
    static constexpr int Length = 42;
    static constexpr char FileName[] = "Telepulesek.dat";

    FixedText<20> Telepules;
    FixedText<20> Megjegyzes;
    qint16 Irszam = 0;

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Telepules); v(r.Megjegyzes); v(r.Irszam);
    }
    friend bool operator==(const TelepulesRekord&, const TelepulesRekord&) = default;
};

// Budapest.dat, read only: one street or street section per record.
struct BudapestRekord {
    static constexpr int Length = 62;
    static constexpr char FileName[] = "Budapest.dat";

    qint16 Irszam = 0;
    FixedText<25> Utca;
    FixedText<10> Kozterulet;
    FixedText<15> Varosresz;
    qint16 HszTol = 0;  // 0 all numbers, -1 odd, -2 even, -3 the rest, else the first number
    qint16 HszIg = 0;   // 0 to the end of the street, else the last number
    FixedText<6> Kerulet;

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Irszam); v(r.Utca); v(r.Kozterulet); v(r.Varosresz); v(r.HszTol); v(r.HszIg); v(r.Kerulet);
    }
    friend bool operator==(const BudapestRekord&, const BudapestRekord&) = default;
};

// One line of the CSV export: every column ends with ";", the line with CR LF.
struct CsvExportSor {
    static constexpr int Length = 331;

    FixedText<31> Nev;                 // first 30 characters + ";"
    FixedText<31> Nev2;                // first 30 + ";"
    FixedText<31> BefizAzonosito;      // 30 + ";"
    FixedText<21> Helyseg;             // first 20 + ";"
    FixedText<5> Irszam;               // first 4 + ";"
    FixedText<46> Cim;                 // 45 + ";"
    FixedText<10> Osszeg;              // Osszegek(1) digits, ";", blanks
    FixedText<21> Kozlem3sor;          // 20 + ";"
    FixedText<28> FizHatarido;         // first 27 + ";"
    FixedText<21> IratSzama;           // 20 + ";"
    FixedText<21> IratFajtaja;         // 20 + ";"
    FixedText<21> IratMelleklet;       // 20 + ";"
    FixedText<21> UgyfelSajatJelzese;  // first 20 + ";"
    FixedText<21> KuldemenyAzonosito;  // first 20 + ";"
    FixedText<2> SorVege;              // CR LF

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Nev); v(r.Nev2); v(r.BefizAzonosito); v(r.Helyseg); v(r.Irszam); v(r.Cim); v(r.Osszeg);
        v(r.Kozlem3sor); v(r.FizHatarido); v(r.IratSzama); v(r.IratFajtaja); v(r.IratMelleklet);
        v(r.UgyfelSajatJelzese); v(r.KuldemenyAzonosito); v(r.SorVege);
    }
    friend bool operator==(const CsvExportSor&, const CsvExportSor&) = default;
};

// ---------------------------------------------------------------------------------------------
// Settings: each file holds one record, record 1.

// Set.dat: the yellow slip's layout, the printer choice, the automatic import and the main
// window's remembered options.
struct Beallitas {
    static constexpr int Length = 548;
    static constexpr char FileName[] = "Set.dat";

    qint16 Tartalek = 0;       // int16, kept as read
    qint16 NyomtatoIndex = 0;  // int16, position in the installed printers, from 0
    Fixed Osszeg_x1;           // mm
    Fixed Osszeg_x2;           // mm
    Fixed Osszeg_y;            // mm
    Fixed Kozlemeny_x;         // mm
    Fixed Kozlemeny_y;         // mm
    Fixed CsSzoveg_x1;         // mm
    Fixed CsSzoveg_x2;         // mm
    Fixed CsSzoveg_y1;         // mm
    Fixed CsSzoveg_y2;         // mm
    Fixed Jogcim_y;            // mm
    Fixed Jogcim_x;            // mm
    Fixed Cim_x1;              // mm
    Fixed Cim_x2;              // mm
    Fixed Cim_y;               // mm
    Fixed Irsz_y;              // mm
    FixedText<25> BetuTipus1;  // text 25, font of the figures
    FixedText<25> BetuTipus2;  // text 25, font of the texts
    qint16 BetuMeret1 = 0;     // int16, points
    qint16 BetuMeret2 = 0;     // int16, points
    Tick FekvoTajolas = 0;
    // Print switches (Flag): 0 amount, 1 words, 2 name, 3 address, 4 notice, 5 payment title,
    // 6 copy of KilepeskorMentes, 7 payer identifier.
    IndexedArray<Flag, 0, 7> Nyomtatando;
    Flag KilepeskorMentes = 0;
    Fixed BefizAzon_x;  // mm
    Fixed BefizAzon_y;  // mm
    Tick KepNyomtatas = 0;
    FixedText<25> TertiPosta;  // text 25
    Flag AllandoCimzett = 0;
    Flag AllandoFelado = 0;
    Flag BefizAzonMasolasa = 0;
    Tick AutBeolvas = 0;
    Flag AutFelulir = 0;
    FixedText<255> AutMappa;  // text 255
    Tick AutoPrint = 0;
    FixedText<15> FizHatSzoveg;  // text 15
    Flag FizHatBeolvas = 0;
    Flag AlapNyomtato = 0;
    qint16 Vkorrekcio = 0;  // int16, whole mm, may be negative
    Tick VisszaCimNyomtatas = 0;
    Tick FeladoNyomtatas = 0;
    qint16 FeladoAzonos = 0;     // int16
    FixedText<5> IratErtesites;  // text 5
    Tick ListaSorrend = 0;
    Tick PrintDel = 0;
    qint16 BoritekTipus = 0;  // int16: 1 C6, 2 C5, 3 C5/6
    qint16 UtolsoFul = 0;     // int16: main tab 0..7

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Tartalek); v(r.NyomtatoIndex); v(r.Osszeg_x1); v(r.Osszeg_x2); v(r.Osszeg_y); v(r.Kozlemeny_x);
        v(r.Kozlemeny_y); v(r.CsSzoveg_x1); v(r.CsSzoveg_x2); v(r.CsSzoveg_y1); v(r.CsSzoveg_y2);
        v(r.Jogcim_y); v(r.Jogcim_x); v(r.Cim_x1); v(r.Cim_x2); v(r.Cim_y); v(r.Irsz_y); v(r.BetuTipus1);
        v(r.BetuTipus2); v(r.BetuMeret1); v(r.BetuMeret2); v(r.FekvoTajolas); v(r.Nyomtatando);
        v(r.KilepeskorMentes); v(r.BefizAzon_x); v(r.BefizAzon_y); v(r.KepNyomtatas); v(r.TertiPosta);
        v(r.AllandoCimzett); v(r.AllandoFelado); v(r.BefizAzonMasolasa); v(r.AutBeolvas); v(r.AutFelulir);
        v(r.AutMappa); v(r.AutoPrint); v(r.FizHatSzoveg); v(r.FizHatBeolvas); v(r.AlapNyomtato);
        v(r.Vkorrekcio); v(r.VisszaCimNyomtatas); v(r.FeladoNyomtatas); v(r.FeladoAzonos);
        v(r.IratErtesites); v(r.ListaSorrend); v(r.PrintDel); v(r.BoritekTipus); v(r.UtolsoFul);
    }
    friend bool operator==(const Beallitas&, const Beallitas&) = default;
};

// SetRcsekk.dat: the pink money order; also the constant party, the cash-on-delivery card's fonts
// and bank details.
struct RcsekkBeallitas {
    static constexpr int Length = 394;
    static constexpr char FileName[] = "SetRcsekk.dat";

    Fixed Osszeg_x1;               // mm
    Fixed Osszeg_x2;               // mm
    Fixed Osszeg_y1;               // mm
    Fixed Osszeg_y2;               // mm
    Fixed CsSzoveg_x1;             // mm
    Fixed CsSzoveg_x2;             // mm
    Fixed CsSzoveg_y1;             // mm
    Fixed CsSzoveg_y2;             // mm
    Fixed Felado_y;                // mm
    Fixed Felado_x;                // mm
    Fixed Cim_x1;                  // mm
    Fixed Cim_x2;                  // mm
    Fixed Cim_y;                   // mm
    Fixed Irsz_y;                  // mm
    Fixed FeladoHatoldal_y;        // mm
    Fixed FeladoHatoldal_x;        // mm
    Fixed KozlemHatoldal_y;        // mm
    Fixed KozlemHatoldal_x;        // mm
    FixedText<25> BetuTipus1;      // text 25
    FixedText<25> BetuTipus2;      // text 25
    qint16 BetuMeret1 = 0;         // int16, points
    qint16 BetuMeret2 = 0;         // int16, points
    FixedText<40> AllandoNev;      // text 40
    FixedText<40> AllandoHelyseg;  // text 40
    FixedText<40> AllandoCim;      // text 40
    FixedText<4> AllandoIrszam;    // text 4
    Flag CimMegadas = 0;           // -1 by address, 0 by bank account
    FixedText<30> BankNum;         // text 30
    FixedText<20> BankNeve;        // text 20
    FixedText<4> BankIrsz;         // text 4
    Fixed Cim2_y;                  // mm
    Fixed Irsz2_y;                 // mm

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Osszeg_x1); v(r.Osszeg_x2); v(r.Osszeg_y1); v(r.Osszeg_y2); v(r.CsSzoveg_x1); v(r.CsSzoveg_x2);
        v(r.CsSzoveg_y1); v(r.CsSzoveg_y2); v(r.Felado_y); v(r.Felado_x); v(r.Cim_x1); v(r.Cim_x2);
        v(r.Cim_y); v(r.Irsz_y); v(r.FeladoHatoldal_y); v(r.FeladoHatoldal_x); v(r.KozlemHatoldal_y);
        v(r.KozlemHatoldal_x); v(r.BetuTipus1); v(r.BetuTipus2); v(r.BetuMeret1); v(r.BetuMeret2);
        v(r.AllandoNev); v(r.AllandoHelyseg); v(r.AllandoCim); v(r.AllandoIrszam); v(r.CimMegadas);
        v(r.BankNum); v(r.BankNeve); v(r.BankIrsz); v(r.Cim2_y); v(r.Irsz2_y);
    }
    friend bool operator==(const RcsekkBeallitas&, const RcsekkBeallitas&) = default;
};

// SetUlap.dat: the cash-on-delivery card, thirteen mm fields.
struct UlapBeallitas {
    static constexpr int Length = 104;
    static constexpr char FileName[] = "SetUlap.dat";

    Fixed Osszeg_x;    // mm
    Fixed Osszeg_y1;   // mm
    Fixed Osszeg_y2;   // mm
    Fixed Felado_x;    // mm
    Fixed Felado_y;    // mm
    Fixed CsSzoveg_x;  // mm
    Fixed CsSzoveg_y;  // mm
    Fixed Cim_x;       // mm
    Fixed Cim_y;       // mm
    Fixed KuldCim_x;   // mm
    Fixed KuldCim_y;   // mm
    Fixed RX_x;        // mm
    Fixed RX_y;        // mm

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Osszeg_x); v(r.Osszeg_y1); v(r.Osszeg_y2); v(r.Felado_x); v(r.Felado_y); v(r.CsSzoveg_x);
        v(r.CsSzoveg_y); v(r.Cim_x); v(r.Cim_y); v(r.KuldCim_x); v(r.KuldCim_y); v(r.RX_x); v(r.RX_y);
    }
    friend bool operator==(const UlapBeallitas&, const UlapBeallitas&) = default;
};

// SetTerti.dat: the domestic and foreign return receipt and the return address.
struct TertiBeallitas {
    static constexpr int Length = 345;
    static constexpr char FileName[] = "SetTerti.dat";

    Fixed Cimzett_y;               // mm
    Fixed Cimzett_x;               // mm+20
    Fixed Ugyfazonosito_y;         // mm
    Fixed Ugyfazonosito_x;         // mm+20
    Fixed UgyfSajatJel_y;          // mm
    Fixed UgyfSajatJel_x;          // mm+20
    Fixed KuldemAzonosito_y;       // mm
    Fixed KuldemAzonosito_x;       // mm+20
    Fixed Visszakuld_y;            // mm
    Fixed Visszakuld_x;            // mm+20
    FixedText<25> BetuTipus;       // text 25
    qint16 BetuMeret = 0;          // int16, points
    FixedText<40> VisszakuldNev;   // text 40
    FixedText<40> VisszakuldCim1;  // text 40
    FixedText<40> VisszakuldCim2;  // text 40
    FixedText<10> VisszakuldIrsz;  // text 10
    Fixed Pipa_y;                  // mm
    Fixed PipaPri_x;               // mm
    Fixed PipaSk_x;                // mm
    Fixed PipaUv_x;                // mm
    Fixed FelKelte_y;              // mm
    float KulVisszaSorem = 0;      // float mm
    Fixed KulAzon_y;               // mm
    Fixed KulAzon_x;               // mm
    Fixed KulVissza_y;             // mm
    Fixed KulVissza_x;             // mm
    float KulPri_x = 0;            // float mm
    float KulLevPriCsom_y = 0;     // float mm
    float KulAjanlottEsSK_x = 0;   // float mm
    float KulAjanlott_y = 0;       // float mm
    float KulSK_y = 0;             // float mm
    float KCsomag_x = 0;           // float mm
    float KCimzett_y = 0;          // float mm
    float KCimzett_x = 0;          // float mm

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Cimzett_y); v(r.Cimzett_x); v(r.Ugyfazonosito_y); v(r.Ugyfazonosito_x); v(r.UgyfSajatJel_y);
        v(r.UgyfSajatJel_x); v(r.KuldemAzonosito_y); v(r.KuldemAzonosito_x); v(r.Visszakuld_y);
        v(r.Visszakuld_x); v(r.BetuTipus); v(r.BetuMeret); v(r.VisszakuldNev); v(r.VisszakuldCim1);
        v(r.VisszakuldCim2); v(r.VisszakuldIrsz); v(r.Pipa_y); v(r.PipaPri_x); v(r.PipaSk_x);
        v(r.PipaUv_x); v(r.FelKelte_y); v(r.KulVisszaSorem); v(r.KulAzon_y); v(r.KulAzon_x);
        v(r.KulVissza_y); v(r.KulVissza_x); v(r.KulPri_x); v(r.KulLevPriCsom_y); v(r.KulAjanlottEsSK_x);
        v(r.KulAjanlott_y); v(r.KulSK_y); v(r.KCsomag_x); v(r.KCimzett_y); v(r.KCimzett_x);
    }
    friend bool operator==(const TertiBeallitas&, const TertiBeallitas&) = default;
};

// SetIrat2.dat: the official-document return receipt.
struct IratBeallitas {
    static constexpr int Length = 182;
    static constexpr char FileName[] = "SetIrat2.dat";

    Fixed Cimzett_y;              // mm
    Fixed Cimzett_x;              // mm
    Fixed Felado_y;               // mm
    Fixed Felado_x;               // mm
    Fixed Iratszam_y;             // mm
    Fixed Iratszam_x;             // mm
    Fixed Iratfajta_y;            // mm
    Fixed Iratfajta_x;            // mm
    Fixed Iratmelleklet_y;        // mm
    Fixed Iratmelleklet_x;        // mm
    Fixed Iratotthagy_y;          // mm
    Fixed Iratotthagy_x;          // mm
    Fixed Iratposta_y;            // mm
    Fixed Iratposta_x;            // mm
    Fixed IratkuldAzon_y;         // mm
    Fixed IratkuldAzon_x;         // mm
    FixedText<25> BetuTipus;      // text 25
    qint16 BetuMeret = 0;         // int16, points
    FixedText<25> VkodBetutipus;  // text 25, barcode font
    qint16 VkodMeret = 0;         // int16, points

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Cimzett_y); v(r.Cimzett_x); v(r.Felado_y); v(r.Felado_x); v(r.Iratszam_y); v(r.Iratszam_x);
        v(r.Iratfajta_y); v(r.Iratfajta_x); v(r.Iratmelleklet_y); v(r.Iratmelleklet_x); v(r.Iratotthagy_y);
        v(r.Iratotthagy_x); v(r.Iratposta_y); v(r.Iratposta_x); v(r.IratkuldAzon_y); v(r.IratkuldAzon_x);
        v(r.BetuTipus); v(r.BetuMeret); v(r.VkodBetutipus); v(r.VkodMeret);
    }
    friend bool operator==(const IratBeallitas&, const IratBeallitas&) = default;
};

// SetFveveny.dat: the posting receipt and its sender. Every X is stored as mm+20.
struct FvevenyBeallitas {
    static constexpr int Length = 410;
    static constexpr char FileName[] = "SetFveveny.dat";

    Fixed Felado_y;             // mm
    Fixed Felado_x;             // mm+20
    Fixed Ertek_y;              // mm
    Fixed Ertek_x;              // mm+20
    Fixed Cimzett_y;            // mm
    Fixed Cimzett_x;            // mm+20
    FixedText<25> BetuTipus;    // text 25
    qint16 BetuMeret = 0;       // int16, points
    FixedText<40> FeladoNev;    // text 40
    FixedText<40> FeladoCim1;   // text 40
    FixedText<40> FeladoCim2;   // text 40
    Fixed XAjanlott_y;          // mm
    Fixed XAjanlott_x;          // mm+20
    Fixed XTerti_x;             // mm+20
    Fixed XErtek_x;             // mm+20
    Fixed XHivatalosIrat_x;     // mm+20
    Fixed XCimzettKezebe_x;     // mm+20
    Fixed XCsomagi_x;           // mm+20
    Fixed XErtek_y;             // mm
    Fixed XK1_y;                // mm
    Fixed XK1_x;                // mm+20
    Fixed XK2_x;                // mm+20
    Fixed XK3_x;                // mm+20
    Fixed XK4_x;                // mm+20
    Fixed XK5_x;                // mm+20
    Fixed XK6_x;                // mm+20
    Fixed Utanvet_x;            // mm+20
    Fixed Utanvet_y;            // mm
    Fixed Utanvetszoveg1_x;     // mm+20
    Fixed Utanvetszoveg1_y;     // mm
    Fixed Utanvetszoveg2_x;     // mm+20
    Fixed Utanvetszoveg2_y;     // mm
    qint16 BetuMeret2 = 0;      // int16, points of the "X" marks
    FixedText<45> FeladoCim3;   // text 45

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Felado_y); v(r.Felado_x); v(r.Ertek_y); v(r.Ertek_x); v(r.Cimzett_y); v(r.Cimzett_x);
        v(r.BetuTipus); v(r.BetuMeret); v(r.FeladoNev); v(r.FeladoCim1); v(r.FeladoCim2);
        v(r.XAjanlott_y); v(r.XAjanlott_x); v(r.XTerti_x); v(r.XErtek_x); v(r.XHivatalosIrat_x);
        v(r.XCimzettKezebe_x); v(r.XCsomagi_x); v(r.XErtek_y); v(r.XK1_y); v(r.XK1_x); v(r.XK2_x);
        v(r.XK3_x); v(r.XK4_x); v(r.XK5_x); v(r.XK6_x); v(r.Utanvet_x); v(r.Utanvet_y);
        v(r.Utanvetszoveg1_x); v(r.Utanvetszoveg1_y); v(r.Utanvetszoveg2_x); v(r.Utanvetszoveg2_y);
        v(r.BetuMeret2); v(r.FeladoCim3);
    }
    friend bool operator==(const FvevenyBeallitas&, const FvevenyBeallitas&) = default;
};

// One envelope size's positions, int16 whole millimetres, in this order.
struct BoritekMeret {
    qint16 FeladoX = 0;
    qint16 FeladoY = 0;
    qint16 CimzettY = 0;
    qint16 CimzettX = 0;

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.FeladoX); v(r.FeladoY); v(r.CimzettY); v(r.CimzettX);
    }
    friend bool operator==(const BoritekMeret&, const BoritekMeret&) = default;
};

// boritek.dat: the envelopes of the three sizes and their sender.
struct BoritekBeallitas {
    static constexpr int Length = 195;
    static constexpr char FileName[] = "boritek.dat";

    IndexedArray<BoritekMeret, 1, 3> Meretek;  // 1 C6, 2 C5, 3 C5/6
    FixedText<40> FeladoNev;                   // text 40
    FixedText<40> FeladoCim1;                  // text 40
    FixedText<40> FeladoCim2;                  // text 40
    FixedText<4> FeladoIrSzam;                 // text 4
    IndexedArray<Flag, 0, 3> FeladoFelkover;   // name, line 2, line 3, postcode
    IndexedArray<Flag, 0, 4> CimzettFelkover;  // name, address 1, address 2, postcode, name line 2
    FixedText<25> BetuTipus;                   // text 25
    qint16 CimzettBetuMeret = 0;               // int16, points
    qint16 FeladoBetuMeret = 0;                // int16, points

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Meretek); v(r.FeladoNev); v(r.FeladoCim1); v(r.FeladoCim2); v(r.FeladoIrSzam);
        v(r.FeladoFelkover); v(r.CimzettFelkover); v(r.BetuTipus); v(r.CimzettBetuMeret);
        v(r.FeladoBetuMeret);
    }
    friend bool operator==(const BoritekBeallitas&, const BoritekBeallitas&) = default;
};

// FjSet.dat: the posting list.
struct FjBeallitas {
    static constexpr int Length = 104;
    static constexpr char FileName[] = "FjSet.dat";

    qint16 NevBal = 0;               // int16, whole mm
    qint16 NevFelso = 0;             // int16, whole mm
    FixedText<100> ExcelUtvonal;     // text 100

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.NevBal); v(r.NevFelso); v(r.ExcelUtvonal);
    }
    friend bool operator==(const FjBeallitas&, const FjBeallitas&) = default;
};

// Betutip.dat: the font of each of the five label lines.
struct BetuTipusok {
    static constexpr int Length = 150;
    static constexpr char FileName[] = "Betutip.dat";

    IndexedArray<FixedText<30>, 0, 4> BetuTipus;  // text 30 each

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.BetuTipus);
    }
    friend bool operator==(const BetuTipusok&, const BetuTipusok&) = default;
};

// Betumeret.dat: the font size of each of the five label lines.
struct BetuMeretek {
    static constexpr int Length = 10;
    static constexpr char FileName[] = "Betumeret.dat";

    IndexedArray<qint16, 0, 4> BetuMeret;  // int16 points each

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.BetuMeret);
    }
    friend bool operator==(const BetuMeretek&, const BetuMeretek&) = default;
};

// Kepment.dat: the envelope picture, its place and size on the preview.
struct KepBeallitas {
    static constexpr int Length = 283;
    static constexpr char FileName[] = "Kepment.dat";

    FixedText<255> Utvonal;  // text 255, the picture's path
    Reserved<4> Tartalek1;
    Reserved<4> Tartalek2;
    qint16 Bal = 0;    // int16, twips
    qint16 Felso = 0;  // int16, twips
    Fixed Szelesseg;   // Fixed, twips
    Fixed Magassag;    // Fixed, twips

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Utvonal); v(r.Tartalek1); v(r.Tartalek2); v(r.Bal); v(r.Felso); v(r.Szelesseg); v(r.Magassag);
    }
    friend bool operator==(const KepBeallitas&, const KepBeallitas&) = default;
};

// browse.pat: the picture browser's last folder.
struct MappaRekord {
    static constexpr int Length = 516;
    static constexpr char FileName[] = "browse.pat";

    FixedText<500> UtolsoMappa;  // text 500
    Reserved<8> Tartalek1;
    Reserved<8> Tartalek2;

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.UtolsoMappa); v(r.Tartalek1); v(r.Tartalek2);
    }
    friend bool operator==(const MappaRekord&, const MappaRekord&) = default;
};

// CimkeSetup.dat: the A4 label sheet.
struct CimkeBeallitas {
    static constexpr int Length = 40;
    static constexpr char FileName[] = "CimkeSetup.dat";

    Fixed Magas;                    // mm
    Fixed Szeles;                   // mm
    Fixed FelsoMargo;               // mm
    Fixed BalMargo;                 // mm
    qint16 Oszlop = 0;              // int16, 0: no grid stored yet
    qint16 Sor = 0;                 // int16
    qint32 KinyomottCimkeNum = 0;   // int32, labels printed so far

    template <typename R, typename V>
    static constexpr void visit(R& r, V&& v)
    {
        v(r.Magas); v(r.Szeles); v(r.FelsoMargo); v(r.BalMargo); v(r.Oszlop); v(r.Sor); v(r.KinyomottCimkeNum);
    }
    friend bool operator==(const CimkeBeallitas&, const CimkeBeallitas&) = default;
};

static_assert(encodedWidth<NevekRekord>() == NevekRekord::Length);
static_assert(encodedWidth<Kozl3sorRekord>() == Kozl3sorRekord::Length);
static_assert(encodedWidth<SzovegRekord>() == SzovegRekord::Length);
static_assert(encodedWidth<TelepulesRekord>() == TelepulesRekord::Length);
static_assert(encodedWidth<BudapestRekord>() == BudapestRekord::Length);
static_assert(encodedWidth<CsvExportSor>() == CsvExportSor::Length);
static_assert(encodedWidth<Beallitas>() == Beallitas::Length);
static_assert(encodedWidth<RcsekkBeallitas>() == RcsekkBeallitas::Length);
static_assert(encodedWidth<UlapBeallitas>() == UlapBeallitas::Length);
static_assert(encodedWidth<TertiBeallitas>() == TertiBeallitas::Length);
static_assert(encodedWidth<IratBeallitas>() == IratBeallitas::Length);
static_assert(encodedWidth<FvevenyBeallitas>() == FvevenyBeallitas::Length);
static_assert(encodedWidth<BoritekBeallitas>() == BoritekBeallitas::Length);
static_assert(encodedWidth<FjBeallitas>() == FjBeallitas::Length);
static_assert(encodedWidth<BetuTipusok>() == BetuTipusok::Length);
static_assert(encodedWidth<BetuMeretek>() == BetuMeretek::Length);
static_assert(encodedWidth<KepBeallitas>() == KepBeallitas::Length);
static_assert(encodedWidth<MappaRekord>() == MappaRekord::Length);
static_assert(encodedWidth<CimkeBeallitas>() == CimkeBeallitas::Length);

}  // namespace lorvanta
