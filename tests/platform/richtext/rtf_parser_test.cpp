#include "platform/richtext/rtf_parser.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/platform/richtext/qstring_printer.h"

namespace vitaplena::rtf {
namespace {

struct TextCase {
    const char* name;
    const char* rtf;
    QString expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ReadsTheTextOfEachConstruct) {
    EXPECT_EQ(parseRtf(QString::fromUtf8(GetParam().rtf)).plainText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Constructs, RtfText,
    ::testing::Values(
        TextCase{"one_paragraph", R"({\rtf1 Hola\par})", "Hola"},
        TextCase{"two_paragraphs", R"({\rtf1 a\par b\par})", "a\nb"},
        TextCase{"last_paragraph_without_par", R"({\rtf1 a\par b})", "a\nb"},
        TextCase{"empty_paragraph_between", R"({\rtf1 a\par\par b\par})", "a\n\nb"},
        TextCase{"line_break", R"({\rtf1 a\line b\par})", "a\nb"},
        TextCase{"tab", R"({\rtf1 a\tab b})", "a\tb"},
        TextCase{"escaped_specials", R"({\rtf1 \\\{\}})", "\\{}"},
        TextCase{"hex_escape_1252", R"({\rtf1 Ni\'f1o \'bfqu\'e9? \'80})", "Niño ¿qué? €"},
        TextCase{"hex_escape_upper_case", R"({\rtf1 \'D1})", "Ñ"},
        TextCase{"unicode_with_fallback", R"({\rtf1\uc1 \u241?o})", "ño"},
        TextCase{"unicode_two_byte_fallback", R"({\rtf1\uc2 \u8364\'80\'80x})", "€x"},
        TextCase{"unicode_without_fallback", R"({\rtf1\uc0 \u8364 x})", "€x"},
        TextCase{"unicode_negative", R"({\rtf1 \u-3913?})", QString(QChar(0xF0B7))},
        TextCase{"unicode_surrogate_pair", R"({\rtf1 \u-10179?\u-8704?})",
                 QString::fromUtf8("\xF0\x9F\x98\x80")},
        TextCase{"fallback_ends_with_group", R"({\rtf1\uc3 {\u65 a}bc})", "Abc"},
        TextCase{"uc_is_scoped_by_group", R"({\rtf1 {\uc0 \u65 x}\u66 yz})", "AxBz"},
        TextCase{"unknown_words_ignored", R"({\rtf1\foo\bar123 x\zzz-5 y})", "xy"},
        TextCase{"starred_destination_skipped", R"({\rtf1 {\*\unknown secret {\b nested}}ok})",
                 "ok"},
        TextCase{"tables_are_no_text",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
                 R"({\stylesheet{\s0 Normal;}}{\info{\title T}}x})",
                 "x"},
        TextCase{"bullet_marker_is_no_text",
                 R"({\rtf1 {\pntext\f1\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}item\par})", "item"},
        TextCase{"picture_skipped", R"({\rtf1 a{\pict\wmetafile8 0a0b0c}b})", "ab"},
        TextCase{"field_result_kept",
                 R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt enlace}}})", "enlace"},
        TextCase{"symbol_words", R"({\rtf1 \emdash\lquote a\rquote\ldblquote\rdblquote\bullet})",
                 "—‘a’“”•"},
        TextCase{"non_breaking_space_and_hyphens", R"({\rtf1 a\~b\-c\_d})", "a\u00A0bc\u2011d"},
        TextCase{"binary_data_skipped", R"({\rtf1 \bin5 {}{}x y})", " y"},
        TextCase{"source_line_ends_ignored", "{\\rtf1 a\r\nb}", "ab"},
        TextCase{"escaped_line_end_is_par", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"text_after_document_ignored", R"({\rtf1 a}trailing)", "a"}),
    [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Malformed, RtfText,
    ::testing::Values(TextCase{"unclosed_groups", R"({\rtf1 {{{ a)", " a"},
                      TextCase{"too_many_closing_braces", R"({\rtf1 a}}}})", "a"},
                      TextCase{"closing_brace_first", R"(}}{\rtf1 a})", "a"},
                      TextCase{"cut_hex_escape", R"({\rtf1 a\')", "a"},
                      TextCase{"half_hex_escape", R"({\rtf1 a\'4)", "a"},
                      TextCase{"bad_hex_escape", R"({\rtf1 a\'zz b)", "azz b"},
                      TextCase{"lone_backslash_at_end", "{\\rtf1 a\\", "a"},
                      TextCase{"huge_font_size", R"({\rtf1 \fs99999999999999999999 a})", "a"},
                      TextCase{"huge_unicode_value", R"({\rtf1 \u99999999999 ab})", "b"},
                      TextCase{"huge_unicode_skip", R"({\rtf1 {\uc99999 \u65 abc}d})", "Ad"},
                      TextCase{"negative_colour_and_font", R"({\rtf1 \cf-5\f-3 x})", "x"},
                      TextCase{"binary_longer_than_input", R"({\rtf1 \bin99999999 x})", ""},
                      TextCase{"negative_binary", R"({\rtf1 \bin-5 x})", "x"},
                      TextCase{"hyphen_without_digits", R"({\rtf1 \fs- x})", "- x"},
                      TextCase{"unclosed_font_table", R"({\rtf1{\fonttbl{\f0 Arial)", ""},
                      TextCase{"unclosed_numbering", R"({\rtf1{\*\pn\pnlvlblt)", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RtfParser, DeepNestingIsReadWithoutExhaustingTheStack) {
    const QString open(200000, '{'), close(200000, '}');
    EXPECT_EQ(parseRtf("{\\rtf1 " + open + "x" + close + "y}").plainText(), "xy");
    EXPECT_EQ(parseRtf("{\\rtf1 " + open + "x").plainText(), "x");
}

TEST(RtfParser, EndlessControlWordsAndNumbersAreConsumed) {
    EXPECT_EQ(parseRtf("{\\rtf1 \\" + QString(100000, 'a') + " x}").plainText(), "x");
    EXPECT_EQ(parseRtf("{\\rtf1 \\fs" + QString(100000, '9') + " x}").plainText(), "x");
}

TEST(RtfParser, RandomRtfLikeInputNeverBreaksTheReader) {
    const QString alphabet = "{}\\\\\\'*abfqpnu0123456789- ;\r\n\xe9";
    std::mt19937 random(20261214);
    for (int round = 0; round < 2000; ++round) {
        QString input = "{\\rtf1 ";
        const int length = static_cast<int>(random() % 200);
        for (int i = 0; i < length; ++i)
            input += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        const Document doc = parseRtf(input);
        EXPECT_LE(doc.plainText().size(), input.size());
    }
}

TEST(RtfParser, CharacterFormatsToggleAndGroupsRestoreThem) {
    const Document doc =
        parseRtf(R"({\rtf1 a\b b\b0 c\i d\i0\ul e\ulnone f\uldb g\ul0 h{\b\i\ul i}j\b k\plain l})");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    QString flags;
    for (const rtf::Run& r : doc.paragraphs[0].runs)
        for (const QChar c : r.text)
            flags += QString(c) + (r.format.bold ? "B" : "") + (r.format.italic ? "I" : "") +
                     (r.format.underline ? "U" : "") + " ";
    EXPECT_EQ(flags, "a bB c dI eU f gU h iBIU j kB l ");
}

TEST(RtfParser, FontsSizesAndColoursComeFromTheirTables) {
    const Document doc = parseRtf(
        R"({\rtf1\ansi\deff1{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman{\*\panose 0}Times New Roman;}})"
        R"({\colortbl ;\red255\green0\blue0;\red0\green128\blue255;})"
        R"(a\f0\fs20\cf1 b\cf2\fs36 c\plain d})");
    EXPECT_EQ(doc.fonts, (std::map<int, QString>{{0, "Arial"}, {1, "Times New Roman"}}));
    ASSERT_EQ(doc.colours.size(), 3u);
    EXPECT_TRUE(doc.colours[0].automatic);
    EXPECT_FALSE(doc.colours[1].automatic);
    EXPECT_EQ(doc.colours[1].red, 255);
    EXPECT_EQ(doc.colours[2].blue, 255);
    const auto& runs = doc.paragraphs.at(0).runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].format.font, 1);  // \deff
    EXPECT_EQ(runs[0].format.halfPoints, 24);
    EXPECT_EQ((std::tuple{runs[1].format.font, runs[1].format.halfPoints, runs[1].format.colour}),
              (std::tuple{0, 20, 1}));
    EXPECT_EQ((std::tuple{runs[2].format.halfPoints, runs[2].format.colour}), (std::tuple{36, 2}));
    EXPECT_EQ((std::tuple{runs[3].format.font, runs[3].format.halfPoints, runs[3].format.colour}),
              (std::tuple{1, 24, 0}));
}

TEST(RtfParser, FontTableWithoutInnerGroups) {
    const Document doc = parseRtf(R"({\rtf1{\fonttbl\f0\fswiss Arial;\f3\fnil Courier New;}x})");
    EXPECT_EQ(doc.fonts, (std::map<int, QString>{{0, "Arial"}, {3, "Courier New"}}));
}

struct ParagraphCase {
    const char* name;
    const char* rtf;
    std::vector<ParagraphFormat> expected;
};

void PrintTo(const ParagraphCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfParagraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(RtfParagraphs, TakeAlignmentAndListKind) {
    const Document doc = parseRtf(GetParam().rtf);
    ASSERT_EQ(doc.paragraphs.size(), GetParam().expected.size());
    for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
        EXPECT_EQ(doc.paragraphs[i].format.alignment, GetParam().expected[i].alignment) << i;
        EXPECT_EQ(doc.paragraphs[i].format.list, GetParam().expected[i].list) << i;
    }
}

using A = Alignment;
using L = ListKind;

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfParagraphs,
    ::testing::Values(
        ParagraphCase{"alignments",
                      R"({\rtf1\pard\ql a\par\pard\qc b\par\qr c\par\qj d\par\pard e\par})",
                      {{A::Left}, {A::Center}, {A::Right}, {A::Justify}, {A::Left}}},
        ParagraphCase{"alignment_holds_until_pard",
                      R"({\rtf1\qc a\par b\par\pard c\par})",
                      {{A::Center}, {A::Center}, {A::Left}}},
        ParagraphCase{"last_alignment_of_paragraph_wins", R"({\rtf1\qc a\qr b\par})", {{A::Right}}},
        ParagraphCase{"rich_edit_1_bullets",
                      R"({\rtf1\pard\li360\fi-360{\*\pn\pnlvlblt\pnf1\pnindent360{\pntxtb\'b7}})"
                      R"(\plain\f2\fs20{\pntext\f1\'b7\tab}uno\par{\pntext\f1\'b7\tab}dos\par)"
                      R"(\pard tres\par})",
                      {{A::Left, L::Bullet}, {A::Left, L::Bullet}, {A::Left, L::None}}},
        ParagraphCase{"rich_edit_2_bullets",
                      R"({\rtf1{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}})"
                      R"(\fi-360\li360\qc uno\par})",
                      {{A::Center, L::Bullet}}},
        ParagraphCase{"unstarred_numbering_group",
                      R"({\rtf1{\pn\pnlvlblt\pnf1{\pntxtb\'b7}}uno\par})",
                      {{A::Left, L::Bullet}}},
        ParagraphCase{"numbered",
                      R"({\rtf1{\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec)"
                      R"({\pntxta.}}uno\par{\pntext\f0 2.\tab}dos\par})",
                      {{A::Left, L::Decimal}, {A::Left, L::Decimal}}},
        ParagraphCase{"lettered_and_roman",
                      R"({\rtf1{\*\pn\pnlvlbody\pnlcltr}a\par\pard{\*\pn\pnlvlbody\pnucrm}b\par})",
                      {{A::Left, L::LowerAlpha}, {A::Left, L::UpperRoman}}},
        ParagraphCase{"continuation_level_is_no_list",
                      R"({\rtf1{\*\pn\pnlvlcont}a\par})",
                      {{A::Left, L::None}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vitaplena::rtf
