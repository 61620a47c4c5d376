/*
 * Checks the conversion between QString and the bytes of Windows code page 1250 in both
 * directions, with Hungarian letters, a round trip of byte values, characters the code page lacks
 * and zero bytes.
 */
#include <gtest/gtest.h>

#include "common/cp1250.h"

using namespace lorvanta;

TEST(Cp1250, HungarianLettersHaveTheirBytesAndComeBack)
{
    const QString text = QStringLiteral("Győr Ű ő ű Ő áéíóöúü ÁÉÍÓÖÚÜ");
    const QByteArray bytes = cp1250::encode(text);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x47\x79\xF5\x72", 4));
    // "Győr " takes five bytes, one per character, so index 5 is the Ű.
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(5)), 0xDB);
    EXPECT_EQ(cp1250::decode(bytes), text);
}

TEST(Cp1250, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray all;
    // Zero is left out because decoding drops it.
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(cp1250::encode(cp1250::decode(all)), all);
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(cp1250::encode(QStringLiteral("a€ж😀b")), QByteArray("a\x80??b"));
    EXPECT_FALSE(cp1250::representable(QStringLiteral("ж")));
    EXPECT_TRUE(cp1250::representable(QStringLiteral("Kőszeg")));
}

TEST(Cp1250, NulBytesReadAsNothing)
{
    EXPECT_EQ(cp1250::decode(QByteArray(10, '\0')), QString());
    EXPECT_EQ(cp1250::decode(QByteArray("ab\0\0", 4)), QStringLiteral("ab"));
}
