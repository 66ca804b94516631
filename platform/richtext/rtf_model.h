#pragma once

#include <QString>

#include <map>
#include <vector>

namespace vitaplena::rtf {

// A memo as read from RTF, before it becomes a QTextDocument: what the codec's subset can say.

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;         // number in the font table
    int halfPoints = 24;  // \fs: font size in half points
    int colour = 0;       // index in the colour table; 0 is usually "automatic"
    bool operator==(const CharFormat&) const = default;
};

enum class Alignment { Left, Center, Right, Justify };
enum class ListKind { None, Bullet, Decimal, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    ListKind list = ListKind::None;
};

struct Run {
    QString text;  // U+2028 stands for a line break inside the paragraph
    CharFormat format;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<Run> runs;
};

// An entry of the colour table; an entry with no components is the automatic colour.
struct Colour {
    bool automatic = true;
    int red = 0, green = 0, blue = 0;
};

struct Document {
    std::map<int, QString> fonts;
    std::vector<Colour> colours;
    std::vector<Paragraph> paragraphs;

    // The text without formatting: paragraphs and line breaks end in '\n' except the last.
    QString plainText() const;
};

}  // namespace vitaplena::rtf
