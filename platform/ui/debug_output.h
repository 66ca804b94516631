#pragma once

#include <QString>

namespace vitaplena::ui {

// Writes one line of `text` to the program's debug output (Qt's debug
// messages), which a developer follows while the program runs and which
// QT_LOGGING_RULES can silence; the user never sees it.
void OUTPUTDEBUGSTR(const QString& text);

}  // namespace vitaplena::ui
