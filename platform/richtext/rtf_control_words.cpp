#include "platform/richtext/rtf_control_words.h"

namespace vitaplena::rtf {

const std::unordered_map<std::string, Word>& controlWords() {
    static const std::unordered_map<std::string, Word> table = {
        {"par", Word::Par},
        {"line", Word::Line},
        {"tab", Word::Tab},
        {"pard", Word::Pard},
        {"plain", Word::Plain},
        {"b", Word::Bold},
        {"i", Word::Italic},
        {"ul", Word::Underline},
        {"uld", Word::Underline},
        {"uldb", Word::Underline},
        {"ulw", Word::Underline},
        {"ulth", Word::Underline},
        {"uldash", Word::Underline},
        {"ulwave", Word::Underline},
        {"ulnone", Word::UnderlineNone},
        {"f", Word::Font},
        {"fs", Word::FontSize},
        {"cf", Word::Colour},
        {"ql", Word::AlignLeft},
        {"qc", Word::AlignCenter},
        {"qr", Word::AlignRight},
        {"qj", Word::AlignJustify},
        {"u", Word::Unicode},
        {"uc", Word::UnicodeSkip},
        {"deff", Word::DefaultFont},
        {"bin", Word::Binary},
        {"red", Word::Red},
        {"green", Word::Green},
        {"blue", Word::Blue},
        {"fonttbl", Word::FontTable},
        {"colortbl", Word::ColourTable},
        {"pn", Word::Numbering},
        {"pnlvlblt", Word::NumberingBullet},
        {"pnlvlbody", Word::NumberingBody},
        {"pndec", Word::NumberingDecimal},
        {"pnlcltr", Word::NumberingLowerAlpha},
        {"pnucltr", Word::NumberingUpperAlpha},
        {"pnlcrm", Word::NumberingLowerRoman},
        {"pnucrm", Word::NumberingUpperRoman},
        // Destinations whose contents are no text of the memo.
        {"pntext", Word::SkipDestination},
        {"listtext", Word::SkipDestination},
        {"pntxta", Word::SkipDestination},
        {"pntxtb", Word::SkipDestination},
        {"stylesheet", Word::SkipDestination},
        {"info", Word::SkipDestination},
        {"pict", Word::SkipDestination},
        {"object", Word::SkipDestination},
        {"nonshppict", Word::SkipDestination},
        {"fldinst", Word::SkipDestination},
        {"header", Word::SkipDestination},
        {"headerl", Word::SkipDestination},
        {"headerr", Word::SkipDestination},
        {"headerf", Word::SkipDestination},
        {"footer", Word::SkipDestination},
        {"footerl", Word::SkipDestination},
        {"footerr", Word::SkipDestination},
        {"footerf", Word::SkipDestination},
        {"footnote", Word::SkipDestination},
        {"annotation", Word::SkipDestination},
        {"xe", Word::SkipDestination},
        {"tc", Word::SkipDestination},
        {"txe", Word::SkipDestination},
        {"rxe", Word::SkipDestination},
        {"filetbl", Word::SkipDestination},
        {"revtbl", Word::SkipDestination},
        {"listtable", Word::SkipDestination},
        {"listoverridetable", Word::SkipDestination},
    };
    return table;
}

const std::unordered_map<std::string, char16_t>& symbolWords() {
    static const std::unordered_map<std::string, char16_t> table = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", 0x2003},
        {"enspace", 0x2002},   {"qmspace", 0x2005},
    };
    return table;
}

}  // namespace vitaplena::rtf
