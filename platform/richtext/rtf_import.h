#pragma once

#include "platform/richtext/rtf_model.h"

class QTextDocument;

namespace vitaplena::rtf {

// Replaces the document's contents with the memo's paragraphs. Every paragraph gets its
// alignment and every run its family (when the font table names it), size, weight, slant,
// underline and colour (none for the automatic colour), so what shows does not depend on the
// document's defaults. Neighbouring paragraphs of the same list kind share one QTextList.
void buildDocument(const Document& memo, QTextDocument& doc);

}  // namespace vitaplena::rtf
