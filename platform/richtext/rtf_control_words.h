#pragma once

#include <string>
#include <unordered_map>

namespace vitaplena::rtf {

// The control words the reader acts on.
enum class Word {
    Par,
    Line,
    Tab,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Font,
    FontSize,
    Colour,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Unicode,
    UnicodeSkip,
    DefaultFont,
    Binary,
    Red,
    Green,
    Blue,
    FontTable,
    ColourTable,
    Numbering,
    NumberingBullet,
    NumberingBody,
    NumberingDecimal,
    NumberingLowerAlpha,
    NumberingUpperAlpha,
    NumberingLowerRoman,
    NumberingUpperRoman,
    SkipDestination,
};

// Word by name; destinations whose contents are no text of the memo map to SkipDestination.
const std::unordered_map<std::string, Word>& controlWords();
// Control words that stand for one character, with that character.
const std::unordered_map<std::string, char16_t>& symbolWords();

}  // namespace vitaplena::rtf
