#include "platform/richtext/rtf_parser.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/richtext/rtf_charset.h"
#include "platform/richtext/rtf_control_words.h"

namespace vitaplena::rtf {
namespace {

// Deeper groups are read with the state of the deepest kept one, so memory stays bounded.
constexpr size_t kMaxDepth = 1000;
constexpr int kMaxNameLength = 32;

enum class Destination { Text, FontTable, ColourTable, Numbering, Skip };

struct State {
    Destination destination = Destination::Text;
    CharFormat chars;
    ParagraphFormat paragraph;
    int unicodeSkip = 1;
    bool numberingRoot = false;  // the group that opened a \pn destination
    bool numberingBullet = false;
    bool numberingBody = false;
    ListKind numberingStyle = ListKind::Decimal;
};

struct ControlWord {
    std::string name;
    bool hasParam = false;
    int param = 0;
};

class Parser {
  public:
    explicit Parser(const QString& rtf) : in_(rtf) { states_.emplace_back(); }

    Document run() {
        while (pos_ < in_.size() && !done_)
            step(in_[pos_++]);
        if (!runs_.empty()) endParagraph();
        return std::move(doc_);
    }

  private:
    State& state() { return states_.back(); }

    void step(QChar c) {
        switch (c.unicode()) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
            case 0:
                break;
            default:
                character(c);
        }
    }

    void openGroup() {
        skipping_ = 0;
        star_ = false;
        if (states_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        State child = state();
        child.numberingRoot = false;
        if (child.destination == Destination::Numbering) child.destination = Destination::Skip;
        states_.push_back(child);
    }

    void closeGroup() {
        skipping_ = 0;
        star_ = false;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (states_.size() <= 1) return;  // a brace too many
        const State closed = states_.back();
        states_.pop_back();
        if (closed.numberingRoot) state().paragraph.list = numberingResult(closed);
        if (closed.destination == Destination::FontTable) commitFontName();
        if (states_.size() == 1) done_ = true;  // the end of the document's group
    }

    static ListKind numberingResult(const State& s) {
        if (s.numberingBullet) return ListKind::Bullet;
        if (s.numberingBody) return s.numberingStyle;
        return ListKind::None;
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;
        const QChar c = in_[pos_];
        if (isAsciiLetter(c)) return controlWord(readWord());
        ++pos_;
        if (c == '\'') return hexEscape();
        controlSymbol(c);
    }

    static bool isAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(QChar c) { return c >= '0' && c <= '9'; }

    ControlWord readWord() {
        ControlWord w;
        while (pos_ < in_.size() && isAsciiLetter(in_[pos_])) {
            if (w.name.size() < kMaxNameLength) w.name += static_cast<char>(in_[pos_].unicode());
            ++pos_;
        }
        readParam(w);
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        return w;
    }

    // Digits beyond the range of int saturate; every digit is still consumed.
    void readParam(ControlWord& w) {
        const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
        if (negative) ++pos_;
        std::int64_t value = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            w.hasParam = true;
            value = std::min<std::int64_t>(value * 10 + (in_[pos_].unicode() - '0'), 1LL << 32);
            ++pos_;
        }
        value = negative ? -value : value;
        w.param = static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }

    static int hexValue(QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    }

    // A cut escape (fewer than two hex digits) stands for nothing.
    void hexEscape() {
        int value = 0, digits = 0;
        for (; digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0; ++digits)
            value = value * 16 + hexValue(in_[pos_++]);
        star_ = false;
        if (digits < 2 || consumeSkip()) return;
        put(fromCp1252(static_cast<unsigned char>(value)));
    }

    void controlSymbol(QChar c) {
        star_ = c == '*';
        if (star_ || consumeSkip()) return;
        switch (c.unicode()) {
            case '\\':
            case '{':
            case '}':
                return put(c);
            case '~':
                return textOnly(QChar(0x00A0));
            case '_':
                return textOnly(QChar(0x2011));
            case '\r':
            case '\n':
                if (state().destination == Destination::Text) endParagraph();
                return;
            default:
                return;  // \- optional hyphen, \| \: and the unknown
        }
    }

    void textOnly(QChar c) {
        if (state().destination == Destination::Text) appendText(c);
    }

    // While the fallback of a \u character is read, each character or control counts as one.
    bool consumeSkip() {
        if (skipping_ <= 0) return false;
        --skipping_;
        return true;
    }

    void character(QChar c) {
        star_ = false;
        if (!consumeSkip()) put(c);
    }

    void put(QChar c) {
        switch (state().destination) {
            case Destination::Text:
                if (c.unicode() >= 0x20 || c == '\t') appendText(c);
                return;
            case Destination::FontTable:
                if (c == ';') return commitFontName();
                fontName_ += c;
                return;
            case Destination::ColourTable:
                if (c == ';') commitColour();
                return;
            default:
                return;
        }
    }

    void controlWord(const ControlWord& w) {
        const bool starred = star_;
        star_ = false;
        const auto known = controlWords().find(w.name);
        if (starred && (known == controlWords().end() || known->second != Word::Numbering)) {
            state().destination = Destination::Skip;
            return;
        }
        if (known != controlWords().end() && known->second == Word::Binary) return skipBinary(w);
        if (consumeSkip()) return;
        if (known == controlWords().end()) return symbolWord(w.name);
        dispatch(known->second, w);
    }

    void symbolWord(const std::string& name) {
        const auto found = symbolWords().find(name);
        if (found != symbolWords().end()) textOnly(QChar(found->second));
    }

    void skipBinary(const ControlWord& w) {
        if (w.hasParam && w.param > 0) pos_ += std::min<qsizetype>(w.param, in_.size() - pos_);
    }

    void dispatch(Word word, const ControlWord& w) {
        switch (state().destination) {
            case Destination::Text:
                return textWord(word, w);
            case Destination::FontTable:
                return fontTableWord(word, w);
            case Destination::ColourTable:
                return colourTableWord(word, w);
            case Destination::Numbering:
                return numberingWord(word);
            case Destination::Skip:
                return;
        }
    }

    void fontTableWord(Word word, const ControlWord& w) {
        if (word == Word::Unicode) return unicodeCharacter(w.param);
        if (word != Word::Font) return;
        commitFontName();
        fontNumber_ = w.param;
    }

    void commitFontName() {
        const QString name = fontName_.trimmed();
        if (!name.isEmpty()) doc_.fonts.emplace(fontNumber_, name);
        fontName_.clear();
    }

    void colourTableWord(Word word, const ControlWord& w) {
        const int value = std::clamp(w.param, 0, 255);
        if (word == Word::Red) colour_.red = value;
        if (word == Word::Green) colour_.green = value;
        if (word == Word::Blue) colour_.blue = value;
        if (word == Word::Red || word == Word::Green || word == Word::Blue)
            colour_.automatic = false;
    }

    void commitColour() {
        doc_.colours.push_back(colour_);
        colour_ = Colour();
    }

    void numberingWord(Word word) {
        State& s = state();
        switch (word) {
            case Word::NumberingBullet:
                s.numberingBullet = true;
                return;
            case Word::NumberingBody:
                s.numberingBody = true;
                return;
            case Word::NumberingDecimal:
                s.numberingStyle = ListKind::Decimal;
                return;
            case Word::NumberingLowerAlpha:
                s.numberingStyle = ListKind::LowerAlpha;
                return;
            case Word::NumberingUpperAlpha:
                s.numberingStyle = ListKind::UpperAlpha;
                return;
            case Word::NumberingLowerRoman:
                s.numberingStyle = ListKind::LowerRoman;
                return;
            case Word::NumberingUpperRoman:
                s.numberingStyle = ListKind::UpperRoman;
                return;
            default:
                return;
        }
    }

    void textWord(Word word, const ControlWord& w) {
        State& s = state();
        const bool on = !w.hasParam || w.param != 0;
        switch (word) {
            case Word::Par:
                return endParagraph();
            case Word::Line:
                return appendText(QChar::LineSeparator);
            case Word::Tab:
                return appendText(QChar('\t'));
            case Word::Pard:
                s.paragraph = ParagraphFormat();
                return;
            case Word::Plain:
                s.chars = CharFormat();
                s.chars.font = defaultFont_;
                return;
            case Word::Bold:
                s.chars.bold = on;
                return;
            case Word::Italic:
                s.chars.italic = on;
                return;
            case Word::Underline:
                s.chars.underline = on;
                return;
            case Word::UnderlineNone:
                s.chars.underline = false;
                return;
            case Word::Font:
                s.chars.font = w.param;
                return;
            case Word::FontSize:
                if (w.param > 0) s.chars.halfPoints = std::min(w.param, 3276);
                return;
            case Word::Colour:
                s.chars.colour = std::max(w.param, 0);
                return;
            case Word::AlignLeft:
                s.paragraph.alignment = Alignment::Left;
                return;
            case Word::AlignCenter:
                s.paragraph.alignment = Alignment::Center;
                return;
            case Word::AlignRight:
                s.paragraph.alignment = Alignment::Right;
                return;
            case Word::AlignJustify:
                s.paragraph.alignment = Alignment::Justify;
                return;
            default:
                return otherTextWord(word, w);
        }
    }

    void otherTextWord(Word word, const ControlWord& w) {
        State& s = state();
        switch (word) {
            case Word::Unicode:
                return unicodeCharacter(w.param);
            case Word::UnicodeSkip:
                s.unicodeSkip = std::clamp(w.param, 0, 16);
                return;
            case Word::DefaultFont:
                defaultFont_ = w.param;
                s.chars.font = w.param;
                return;
            case Word::FontTable:
                fontNumber_ = 0;
                fontName_.clear();
                s.destination = Destination::FontTable;
                return;
            case Word::ColourTable:
                s.destination = Destination::ColourTable;
                return;
            case Word::Numbering:
                s.destination = Destination::Numbering;
                s.numberingRoot = true;
                return;
            case Word::SkipDestination:
                s.destination = Destination::Skip;
                return;
            default:
                return;
        }
    }

    // \u takes a signed 16-bit value; the fallback characters that follow are dropped.
    void unicodeCharacter(int value) {
        if (value < 0) value += 65536;
        if (value > 0 && value <= 0xFFFF) put(QChar(static_cast<char16_t>(value)));
        skipping_ = state().unicodeSkip;
    }

    void appendText(QChar c) {
        const CharFormat& format = state().chars;
        if (runs_.empty() || !(runs_.back().format == format)) runs_.push_back({QString(), format});
        runs_.back().text += c;
    }

    void endParagraph() {
        doc_.paragraphs.push_back({state().paragraph, std::move(runs_)});
        runs_.clear();
    }

    const QString& in_;
    qsizetype pos_ = 0;
    bool done_ = false;
    bool star_ = false;
    int skipping_ = 0;
    size_t overflow_ = 0;
    std::vector<State> states_;
    std::vector<Run> runs_;
    Document doc_;
    int defaultFont_ = 0;
    int fontNumber_ = 0;
    QString fontName_;
    Colour colour_;
};

}  // namespace

Document parseRtf(const QString& rtf) {
    return Parser(rtf).run();
}

QString Document::plainText() const {
    QStringList lines;
    for (const Paragraph& p : paragraphs) {
        QString line;
        for (const Run& r : p.runs)
            line += r.text;
        lines << line.replace(QChar::LineSeparator, QChar('\n'));
    }
    return lines.join('\n');
}

}  // namespace vitaplena::rtf
