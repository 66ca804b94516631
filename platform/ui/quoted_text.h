#pragma once

#include <QString>

namespace vitaplena::ui {

// The most characters a message quotes of what the user typed.
inline constexpr int kQuotedLength = 40;

// What a refusal quotes of a text the user typed: the text without the
// blanks at its ends, cut to kQuotedLength characters followed by "…" when
// longer; blanks the cut leaves at the end go, so no blank stands before
// "…". A box that quoted a 400-digit number whole would run off the screen
// and hide its "Aceptar".
QString quotedText(const QString& typed);

}  // namespace vitaplena::ui
