/*
 * Generates payer records from a number alone, so the same number gives the same payer on every
 * run. realPayer() multiplies the number by a fixed step, takes the remainder by the count of
 * possible combinations, and splits the result into indexes for the word tables through pick().
 * name() does this for names in three forms, while town, postcode and street are worked out
 * separately. The table sizes enter all these sums, so adding or removing a word changes most of
 * the generated payers.
 */
#pragma once

// Payers shaped like a real payer file: every name different, Hungarian accents and digraphs at the
// start, inside and at the end of names, a few hundred towns with postcodes of their own and thousands
// of different street addresses.

#include <QString>

#include <iterator>
#include <numeric>

namespace lorvanta::bench {

struct RealPayer {
    QString name;
    QString postcode;
    QString town;
    QString street;
};

namespace realpayers {

inline const char* const Surnames[] = {
    "Nagy", "Kovács", "Tóth", "Szabó", "Horváth", "Varga", "Kiss", "Molnár", "Németh", "Farkas", "Balogh",
    "Papp", "Takács", "Juhász", "Lakatos", "Mészáros", "Oláh", "Simon", "Rácz", "Fekete", "Szilágyi", "Török",
    "Fehér", "Balázs", "Gál", "Szűcs", "Kocsis", "Orsós", "Pintér", "Fodor", "Szalai", "Sipos", "Magyar",
    "Lukács", "Gulyás", "Bíró", "Király", "Katona", "László", "Jakab", "Bogdán", "Sándor", "Boros", "Fazekas",
    "Kelemen", "Antal", "Orosz", "Somogyi", "Fülöp", "Veres", "Budai", "Vincze", "Hegedűs", "Deák", "Bálint",
    "Illés", "Pál", "Vass", "Szőke", "Fábián", "Vörös", "Lengyel", "Bognár", "Bodnár", "Jónás", "Hajdú",
    "Halász", "Máté", "Székely", "Gáspár", "Kozma", "Pásztor", "Bakos", "Dudás", "Major", "Virág", "Hegyi",
    "Orbán", "Ördög", "Ősz", "Ágoston", "Ébner", "Ürge", "Úri", "Ónodi", "Ács", "Csonka", "Cseh", "Gyöngyösi",
    "Zsoldos", "Nyitrai", "Tyukodi", "Lyka", "Dzsida", "Csikós", "Győri", "Zöld", "Dányi", "Szőllősi",
    "Gyüre", "Őri", "Öri", "Érdi", "Üveges", "Zsigmond", "Kántor", "Szentgyörgyi", "Pető", "Bartók", "Kőrösi",
};

inline const char* const GivenNames[] = {
    "Ádám", "Ágnes", "Ákos", "Álmos", "Anna", "Andrea", "András", "Antal", "Árpád", "Attila", "Balázs",
    "Barbara", "Béla", "Bence", "Bernadett", "Csaba", "Csilla", "Dániel", "Dávid", "Dezső", "Dóra", "Edit",
    "Emese", "Endre", "Erika", "Erzsébet", "Éva", "Ferenc", "Flóra", "Gábor", "Gergő", "Gizella", "Gyula",
    "Győző", "Gyöngyi", "Hajnalka", "Henrietta", "Ibolya", "Ildikó", "Imre", "Írisz", "István", "Jenő",
    "Jolán", "József", "Judit", "Júlia", "Kálmán", "Károly", "Katalin", "Klára", "Kornél", "Krisztián",
    "Lajos", "László", "Levente", "Lili", "Lőrinc", "Márk", "Márta", "Mária", "Mihály", "Miklós", "Nándor",
    "Noémi", "Nóra", "Norbert", "Ödön", "Olga", "Orsolya", "Örs", "Ottó", "Pál", "Péter", "Piroska", "Réka",
    "Rózsa", "Sándor", "Szabolcs", "Szilvia", "Tamás", "Teréz", "Tibor", "Tünde", "Ünige", "Valéria",
    "Vilmos", "Zoltán", "Zsófia", "Zsolt", "Zsuzsanna", "Ágota", "Etelka", "Özséb", "Ernő",
};

inline const char* const TownStems[] = {
    "győr", "szeged", "pécs", "debrecen", "miskolc", "kecskemét", "nyíregyháza", "szombathely", "eger",
    "sopron", "veszprém", "zalaegerszeg", "kaposvár", "szolnok", "tatabánya", "érd", "hódmezővásárhely",
    "békéscsaba", "salgótarján", "szekszárd", "gödöllő", "cegléd", "baja", "vác", "dunaújváros",
    "esztergom", "pápa", "gyöngyös", "ózd", "jászberény", "orosháza", "siófok", "keszthely", "hatvan",
    "mohács", "tiszaújváros", "sárospatak", "őrbottyán", "üllő", "ócsa", "ács", "ágfalva", "écs", "öttevény",
    "csorna", "dzsidafalva", "nyárád", "tyukod", "lyukóbánya", "zsámbék", "szentendre", "kőszeg", "ugod",
    "füzesabony", "gyula", "makó", "kalocsa", "tokaj", "zirc", "pásztó",
};

inline const char* const TownPrefixes[] = {"", "Alsó", "Felső", "Nagy", "Kis", "Tisza", "Duna"};

inline const char* const StreetNames[] = {
    "Petőfi Sándor", "Kossuth Lajos", "Ady Endre", "Dózsa György", "Rákóczi Ferenc", "Széchenyi István",
    "Hunyadi János", "Jókai Mór", "Béke", "Fő", "Kert", "Rózsa", "Szőlő", "Ősz", "Arany János", "Bajcsy-Zsilinszky",
    "Deák Ferenc", "Táncsics Mihály", "Vörösmarty", "Kölcsey Ferenc", "Bartók Béla", "Zrínyi Miklós", "Mátyás király",
    "Szent István", "Árpád", "Erkel Ferenc", "Liszt Ferenc", "Móricz Zsigmond", "Határ", "Malom", "Iskola",
    "Templom", "Vasút", "Gyár", "Ifjúság", "Tavasz", "Nyár", "Tél", "Ág", "Öreghegy", "Üveggyár", "Úttörő",
    "Csalogány", "Gyöngyvirág", "Nyárfa", "Zsálya", "Dzsungel", "Tölgyfa", "Hársfa", "Ibolya", "Liliom",
    "Orgona", "Pipacs", "Mező", "Akácfa", "Jácint", "Hóvirág", "Szegfű", "Kökény", "Lőtér",
};

inline const char* const StreetKinds[] = {"utca", "út", "tér", "köz", "sor", "dűlő", "körút", "lakótelep"};

// The index wraps round at the end of the table, so callers may pass a combined code without
// reducing it first. The tables must be stored as UTF-8.
template <typename T, size_t N>
QString pick(const T (&list)[N], size_t index)
{
    return QString::fromUtf8(list[index % N]);
}

constexpr size_t S = std::size(Surnames);
constexpr size_t G = std::size(GivenNames);
// Distinct steps through each form's names: primes that divide none of the counts.
constexpr size_t StepA = 7'919, StepB = 104'729, StepC = 15'485'863;
// With no common factor, index * step % count visits every code once before repeating, which keeps
// names distinct within a form. A change to the name tables that breaks this stops the build here.
static_assert(std::gcd(StepA, S * G) == 1 && std::gcd(StepB, S * G * G) == 1 && std::gcd(StepC, S * S * G) == 1);

// The three forms of a name, each a different number of words or a "-né" word, so no two forms meet:
// "Surname Given" for the first S * G payers, then by turns "Surname Given Given" and "Surnamené Surname Given".
inline QString name(size_t index)
{
    if (index < S * G) {
        // The code is a two-digit number in mixed base: the remainder by S picks the surname, the
        // quotient the given name. With 110 surnames and 95 given names, index 1 gives code 7919,
        // which splits into surname 109 and given name 71.
        const size_t code = (index * StepA) % (S * G);
        return pick(Surnames, code % S) + u' ' + pick(GivenNames, code / S);
    }
    const size_t rest = index - S * G;
    // Even and odd turns share the counter rest / 2, so each form steps through its own codes
    // without skipping: rest 0 and 1 both use code 0, rest 2 and 3 both use counter 1.
    if (rest % 2 == 0) {
        const size_t code = ((rest / 2) * StepB) % (S * G * G);
        return pick(Surnames, code % S) + u' ' + pick(GivenNames, code / S % G) + u' '
               + pick(GivenNames, code / S / G);
    }
    // This relies on a 64-bit size_t: the product passes 32 bits once rest / 2 reaches 278, and a
    // wrapped product would no longer keep the codes distinct.
    const size_t code = ((rest / 2) * StepC) % (S * S * G);
    return pick(Surnames, code % S) + QStringLiteral("né ") + pick(Surnames, code / S % S) + u' '
           + pick(GivenNames, code / S / S);
}

}  // namespace realpayers

// Payer `number` (from 1); names differ for the first ~1,000,000 numbers.
inline RealPayer realPayer(int number)
{
    using namespace realpayers;
    RealPayer payer;
    // Numbers start at 1; 0 would wrap round to the largest size_t.
    payer.name = name(size_t(number - 1));

    // 60 stems and 7 prefixes make 420 towns, and 131 shares no factor with 420, so 420
    // consecutive numbers cover them all. Number 1 gives town 131: prefix 2, stem 11, postcode
    // 5847.
    const size_t town = (size_t(number) * 131) % (std::size(TownStems) * std::size(TownPrefixes));
    const QString prefix = pick(TownPrefixes, town / std::size(TownStems));
    const QString stem = pick(TownStems, town);
    // Stems are stored in lower case to follow a prefix; one standing alone gets its capital here.
    payer.town = prefix.isEmpty() ? stem.left(1).toUpper() + stem.mid(1) : prefix + stem;
    payer.postcode = QString::number(1000 + (town * 37) % 9000);

    // The street repeats every 480 numbers and the house number every 199. These share no factor,
    // so the pair first repeats after 95,520 payers. Number 1 gives street 97, which is name 37
    // with kind 1, and house 32.
    const size_t street = (size_t(number) * 2'017) % (std::size(StreetNames) * std::size(StreetKinds));
    payer.street = pick(StreetNames, street) + u' ' + pick(StreetKinds, street / std::size(StreetNames)) + u' '
                   + QString::number(1 + (number * 31) % 199) + u'.';
    // Every fifth payer gets a longer address, with floor 1 to 9 and door 1 to 23: number 45 ends
    // in " 1. em. 23."
    if (number % 5 == 0)
        payer.street += QStringLiteral(" %1. em. %2.").arg(1 + number % 9).arg(1 + number % 23);
    return payer;
}

}  // namespace lorvanta::bench
