#pragma once

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace vitaplena::testing {

// Whether `piece`, found in the plain `text`, lies on one line when the text
// is laid out in `font` `width` pixels wide, wrapping at words as a label
// wraps it.
inline bool onOneLine(const QString& text, const QFont& font, const QString& piece, int width) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setTextWidth(width);
    document.size();  // lays the text out
    const int at = int(text.indexOf(piece));
    if (at < 0) return false;
    const QTextBlock block = document.findBlock(at);
    if (document.findBlock(at + int(piece.size()) - 1) != block) return false;
    const QTextLayout* layout = block.layout();
    const int first = at - block.position();
    const int last = first + int(piece.size()) - 1;
    const QTextLine line = layout->lineForTextPosition(first);
    return line.isValid() && line.lineNumber() == layout->lineForTextPosition(last).lineNumber();
}

}  // namespace vitaplena::testing
