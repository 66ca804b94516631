#include "platform/ui/quoted_text.h"

namespace vitaplena::ui {

QString quotedText(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.size() <= kQuotedLength) return text;
    // A character outside the basic plane takes two places: never half of one.
    const int cut = text[kQuotedLength - 1].isHighSurrogate() ? kQuotedLength - 1 : kQuotedLength;
    // A cut that falls after a word leaves no blank before the ellipsis.
    return text.left(cut).trimmed() + QChar(0x2026);
}

}  // namespace vitaplena::ui
