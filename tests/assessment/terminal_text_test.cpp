/*
 * Checks how terminalText shows received bytes. Bytes 0 to 31 become their decimal code in
 * brackets, right-aligned in two characters. The blank and bytes up to 127 show as themselves, and
 * the higher bytes show as the characters listed, such as € for 0x80 and ñ for 0xF1. The
 * QByteArray overload joins the text of each byte in order.
 */
#include "assessment/terminal_text.h"

#include <gtest/gtest.h>

namespace vitaplena {
namespace {

// A received byte and what the terminal shows for it.
struct ShownByte {
    const char* name;
    unsigned char byte;
    const char* shown;  // UTF-8
};

void PrintTo(const ShownByte& c, std::ostream* out) {
    *out << c.name;
}

class TerminalByteTest : public ::testing::TestWithParam<ShownByte> {};

TEST_P(TerminalByteTest, ShowsTheByteAsTheTerminalDoes) {
    EXPECT_EQ(terminalText(GetParam().byte).toStdString(), GetParam().shown);
}

// Byte 31 is the last one shown in brackets and 32 the first shown as itself. 127 is passed
// through unchanged rather than bracketed.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TerminalByteTest,
    ::testing::Values(ShownByte{"Nul", 0, "[ 0]"}, ShownByte{"Stx", 2, "[ 2]"},
                      ShownByte{"Tab", 9, "[ 9]"}, ShownByte{"LineFeed", 10, "[10]"},
                      ShownByte{"CarriageReturn", 13, "[13]"}, ShownByte{"Escape", 27, "[27]"},
                      ShownByte{"UnitSeparator", 31, "[31]"}, ShownByte{"Blank", 32, " "},
                      ShownByte{"Digit", '7', "7"}, ShownByte{"Comma", ',', ","},
                      ShownByte{"Letter", 'A', "A"}, ShownByte{"Tilde", '~', "~"},
                      ShownByte{"Delete", 127, "\x7f"}, ShownByte{"Euro", 0x80, "€"},
                      ShownByte{"OpeningQuote", 0x93, "“"},
                      ShownByte{"NoBreakSpace", 0xA0, "\u00a0"}, ShownByte{"Degree", 0xB0, "°"},
                      ShownByte{"SmallNWithTilde", 0xF1, "ñ"},
                      ShownByte{"SmallYWithDiaeresis", 0xFF, "ÿ"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TerminalTextTest, ShowsBytesInArrivalOrder) {
    // The literal is split so that \x02 does not absorb the 1 that follows it as a hex digit. The
    // carriage return and line feed then show as [13][10].
    EXPECT_EQ(terminalText(QByteArray("\x02"
                                      "170,70.4\r\n",
                                      11))
                  .toStdString(),
              "[ 2]170,70.4[13][10]");
    EXPECT_EQ(terminalText(QByteArray()).toStdString(), "");
}

}  // namespace
}  // namespace vitaplena
