#pragma once

#include <QString>

#include "platform/richtext/rtf_model.h"

namespace vitaplena::rtf {

// Reads the RTF that a rich-edit control writes: paragraphs and their alignment, bold, italic,
// underline, fonts, sizes, colours, bulleted and numbered paragraphs, tabs, line breaks,
// Windows-1252 and Unicode characters. Unknown control words are ignored and unknown
// destinations skipped whole. Any input is accepted: unbalanced braces, cut escapes and huge
// numbers give what can be read, in time linear in the input and memory bounded by it.
Document parseRtf(const QString& rtf);

}  // namespace vitaplena::rtf
