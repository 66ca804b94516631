#include "platform/richtext/rtf_import.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace vitaplena::rtf {
namespace {

Qt::Alignment alignmentOf(Alignment a) {
    switch (a) {
        case Alignment::Center:
            return Qt::AlignHCenter;
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Justify:
            return Qt::AlignJustify;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QTextListFormat::Style listStyleOf(ListKind kind) {
    switch (kind) {
        case ListKind::Decimal:
            return QTextListFormat::ListDecimal;
        case ListKind::LowerAlpha:
            return QTextListFormat::ListLowerAlpha;
        case ListKind::UpperAlpha:
            return QTextListFormat::ListUpperAlpha;
        case ListKind::LowerRoman:
            return QTextListFormat::ListLowerRoman;
        case ListKind::UpperRoman:
            return QTextListFormat::ListUpperRoman;
        default:
            return QTextListFormat::ListDisc;
    }
}

QTextCharFormat charFormatOf(const CharFormat& f, const Document& memo) {
    QTextCharFormat format;
    const auto font = memo.fonts.find(f.font);
    if (font != memo.fonts.end()) format.setFontFamilies({font->second});
    format.setFontPointSize(f.halfPoints / 2.0);
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    if (f.colour >= 0 && static_cast<size_t>(f.colour) < memo.colours.size()) {
        const Colour& c = memo.colours[static_cast<size_t>(f.colour)];
        if (!c.automatic) format.setForeground(QColor(c.red, c.green, c.blue));
    }
    return format;
}

class Builder {
  public:
    Builder(const Document& memo, QTextDocument& doc) : memo_(memo), cursor_(&doc) {}

    void paragraph(const Paragraph& p, bool first) {
        QTextBlockFormat block;
        block.setAlignment(alignmentOf(p.format.alignment));
        const QTextCharFormat mark =
            charFormatOf(p.runs.empty() ? CharFormat() : p.runs.front().format, memo_);
        if (first) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(mark);
        } else {
            cursor_.insertBlock(block, mark);
        }
        joinList(p.format.list);
        for (const Run& run : p.runs)
            cursor_.insertText(run.text, charFormatOf(run.format, memo_));
    }

  private:
    void joinList(ListKind kind) {
        if (kind == ListKind::None) {
            list_ = nullptr;
        } else if (list_ && kind == listKind_) {
            list_->add(cursor_.block());
        } else {
            list_ = cursor_.createList(listStyleOf(kind));
            listKind_ = kind;
        }
    }

    const Document& memo_;
    QTextCursor cursor_;
    QTextList* list_ = nullptr;
    ListKind listKind_ = ListKind::None;
};

}  // namespace

void buildDocument(const Document& memo, QTextDocument& doc) {
    doc.clear();
    Builder builder(memo, doc);
    for (size_t i = 0; i < memo.paragraphs.size(); ++i)
        builder.paragraph(memo.paragraphs[i], i == 0);
}

}  // namespace vitaplena::rtf
