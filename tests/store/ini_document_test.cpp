#include "store/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vitaplena {
namespace {

struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class IniDocumentRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniDocumentRead, FindsValuesByTheProfileRules) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniDocument::parse(c.text).value(c.section, c.key), c.expected);
}

// \xE1 and \xC1 are á and Á in Windows-1252.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentRead,
    ::testing::Values(
        ReadCase{"plain", "[s]\nk=v\n", "s", "k", "v"},
        ReadCase{"section_any_case", "[Datos]\nk=v\n", "DATOS", "k", "v"},
        ReadCase{"key_any_case", "[s]\nClave=v\n", "s", "cLAVE", "v"},
        ReadCase{"accented_any_case", "[s]\nA\xE1=v\n", "S", "a\xC1", "v"},
        ReadCase{"blanks_around_names_and_value", "  [ s ]  \n  k  =  v w  \n", "s", "k", "v w"},
        ReadCase{"double_quotes_removed", "[s]\nk=\" v \"\n", "s", "k", " v "},
        ReadCase{"single_quotes_removed", "[s]\nk='v'\n", "s", "k", "v"},
        ReadCase{"unmatched_quote_kept", "[s]\nk=\"v\n", "s", "k", "\"v"},
        ReadCase{"empty_value", "[s]\nk=\n", "s", "k", ""},
        ReadCase{"equals_in_value", "[s]\nk=a=b\n", "s", "k", "a=b"},
        ReadCase{"missing_key", "[s]\nk=v\n", "s", "x", std::nullopt},
        ReadCase{"missing_section", "[s]\nk=v\n", "t", "k", std::nullopt},
        ReadCase{"key_of_other_section", "[s]\nk=v\n[t]\nj=w\n", "t", "k", std::nullopt},
        ReadCase{"comment_is_no_key", "[s]\n;k=v\n", "s", "k", std::nullopt},
        ReadCase{"key_before_any_section", "k=v\n[s]\n", "s", "k", std::nullopt},
        ReadCase{"first_duplicate_key_wins", "[s]\nk=1\nk=2\n", "s", "k", "1"},
        ReadCase{"duplicate_section_is_searched", "[s]\na=1\n[t]\n[S]\nk=2\n", "s", "k", "2"},
        ReadCase{"crlf_lines", "[s]\r\nk=v\r\n", "s", "k", "v"},
        ReadCase{"no_final_newline", "[s]\nk=v", "s", "k", "v"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(IniDocument, KeysComeInFileOrderEachOnce) {
    const auto doc = IniDocument::parse("[s]\nb=1\n;c=0\na=2\nB=3\nc=4\n[t]\nz=9\n");
    EXPECT_EQ(doc.keys("S"), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(IniDocument, ChangingAValueKeepsCommentsBlankLinesAndOrder) {
    auto doc = IniDocument::parse("; header\n\n[s]\n; about k\nk = old\nz=1\n\n[t]\nx=2\n");
    EXPECT_TRUE(doc.setValue("S", "K", "new"));
    EXPECT_EQ(doc.text(), "; header\n\n[s]\n; about k\nk=new\nz=1\n\n[t]\nx=2\n");
}

TEST(IniDocument, NewKeyGoesAfterTheLastKeyOfItsSection) {
    auto doc = IniDocument::parse("[s]\na=1\n; note\n\n[t]\nx=2\n");
    doc.setValue("s", "b", "2");
    EXPECT_EQ(doc.text(), "[s]\na=1\nb=2\n; note\n\n[t]\nx=2\n");
}

TEST(IniDocument, NewSectionGoesAtTheEndAfterABlankLine) {
    auto doc = IniDocument::parse("[s]\na=1\n");
    doc.setValue("t", "b", "2");
    EXPECT_EQ(doc.text(), "[s]\na=1\n\n[t]\nb=2\n");
}

TEST(IniDocument, KeepsWindowsLineEndings) {
    auto doc = IniDocument::parse("[s]\r\na=1\r\n");
    doc.setValue("s", "b", "2");
    EXPECT_EQ(doc.text(), "[s]\r\na=1\r\nb=2\r\n");
}

TEST(IniDocument, SettingTheSameValueChangesNothing) {
    auto doc = IniDocument::parse("[s]\nk=v\n");
    EXPECT_FALSE(doc.setValue("s", "k", "v"));
}

TEST(IniDocument, RemovingAKeyRemovesEveryDuplicate) {
    auto doc = IniDocument::parse("[s]\nk=1\na=2\nK=3\n[S]\nk=4\n");
    EXPECT_TRUE(doc.removeKey("s", "k"));
    EXPECT_EQ(doc.value("s", "k"), std::nullopt);
    EXPECT_EQ(doc.text(), "[s]\na=2\n[S]\n");
}

TEST(IniDocument, RemovingASectionRemovesEveryBlockOfThatName) {
    auto doc = IniDocument::parse("[s]\nk=1\n[t]\nx=2\n[S]\nk=4\n");
    EXPECT_TRUE(doc.removeSection("s"));
    EXPECT_EQ(doc.text(), "[t]\nx=2\n");
    EXPECT_TRUE(doc.keys("s").empty());
}

TEST(IniDocument, RemovingWhatIsMissingChangesNothing) {
    auto doc = IniDocument::parse("[s]\nk=1\n");
    EXPECT_FALSE(doc.removeKey("s", "x"));
    EXPECT_FALSE(doc.removeKey("t", "k"));
    EXPECT_FALSE(doc.removeSection("t"));
}

}  // namespace
}  // namespace vitaplena
