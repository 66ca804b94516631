#pragma once

#include <cctype>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

// Names for the cases of parameterised tests, so that a test's name reads the
// same on every run and `ctest -R` finds it: GoogleTest takes only letters,
// digits and underscores.
namespace vitaplena::testing {

// The text as a case name: Spanish accented letters lose their accents, the
// signs of formulas, masks and keystrokes become words ("5+3=" gives
// "5_plus_3_eq"), blanks at either end become "blank", and every other run of
// characters becomes one underscore. The empty text gives "empty".
inline std::string caseName(std::string_view text) {
    static const std::pair<std::string_view, std::string_view> spelled[] = {
        {"á", "a"},         {"é", "e"},           {"í", "i"},         {"ó", "o"},
        {"ú", "u"},         {"ü", "u"},           {"ñ", "n"},         {"Á", "A"},
        {"É", "E"},         {"Í", "I"},           {"Ó", "O"},         {"Ú", "U"},
        {"Ñ", "N"},         {"+", "_plus_"},      {"-", "_minus_"},   {"*", "_star_"},
        {"/", "_slash_"},   {"=", "_eq_"},        {"%", "_percent_"}, {"^", "_pow_"},
        {"(", "_open_"},    {")", "_close_"},     {"@", "_at_"},      {"'", "_quote_"},
        {"\"", "_dquote_"}, {"\r", "_cr_"},       {"\n", "_nl_"},     {"[", "_open_"},
        {"]", "_close_"},   {";", "_semicolon_"}, {"?", "_qmark_"},   {"<", "_lt_"},
        {">", "_gt_"},      {"|", "_bar_"},
    };
    std::string name;
    std::size_t from = 0, to = text.size();
    while (from < to && text[from] == ' ')
        ++from;
    while (to > from && text[to - 1] == ' ')
        --to;
    if (from > 0) name += "blank_";
    for (std::size_t i = from; i < to;) {
        bool done = false;
        for (const auto& [sign, word] : spelled) {
            if (text.substr(i).starts_with(sign)) {
                name += word;
                i += sign.size();
                done = true;
                break;
            }
        }
        if (done) continue;
        const unsigned char c = static_cast<unsigned char>(text[i++]);
        name += c < 0x80 && std::isalnum(c) ? static_cast<char>(c) : '_';
    }
    if (to < text.size()) name += "_blank";
    std::string out;
    for (const char c : name)
        if (c != '_' || (!out.empty() && out.back() != '_')) out += c;
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    if (out.empty()) return "empty";
    return out;
}

// A number as text to build a case name from, to fifteen digits: "2.5", "1e+15".
inline std::string numberText(double value) {
    std::ostringstream text;
    text << std::setprecision(15) << value;
    return text.str();
}

}  // namespace vitaplena::testing
