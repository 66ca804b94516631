/*
 * Checks conversions between UTF-8 and the cp1252 code page, and cp1252 case mapping of single
 * characters.
 */
#include "xbase/codepage.h"

#include <gtest/gtest.h>

namespace xbase {
namespace {

TEST(Codepage, SpanishLettersRoundTrip) {
    const std::string utf8 = "Pequeña porción, café, ¿qué? €";
    const std::string cp = utf8ToCp1252(utf8);
    EXPECT_EQ(cp,
              "Peque\xF1"
              "a porci\xF3n, caf\xE9, \xBFqu\xE9? \x80");
    EXPECT_EQ(cp1252ToUtf8(cp), utf8);
}

// A multi-byte character outside the code page becomes a single '?', and so does a lone byte that
// starts no UTF-8 sequence.
TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("a\xE4\xB8\xAD"
                           "b"),
              "a?b");
    EXPECT_EQ(utf8ToCp1252("\xFF"), "?");
}

TEST(Codepage, CaseMappingCoversAccentedLetters) {
    EXPECT_EQ(cp1252Upper('\xF1'), '\xD1');  // ñ Ñ
    EXPECT_EQ(cp1252Lower('\xC1'), '\xE1');  // Á á
    EXPECT_EQ(cp1252Upper('\xF7'), '\xF7');  // ÷ has no case
    EXPECT_EQ(cp1252Upper('1'), '1');
}

}  // namespace
}  // namespace xbase
