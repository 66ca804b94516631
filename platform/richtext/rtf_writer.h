#pragma once

#include <QString>

class QTextDocument;

namespace vitaplena::rtf {

// The document as a rich-edit control would keep it: a font table, a colour table, then one
// \pard ... \par per paragraph with its alignment and, for list paragraphs, the \pntext and
// {\*\pn} groups. Characters are 7-bit ASCII in the result: Windows-1252 ones as \'xx, the
// others as \uN with a '?' for readers that do not know \u.
QString writeRtf(const QTextDocument& doc);

}  // namespace vitaplena::rtf
