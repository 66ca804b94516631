#pragma once

#include <QString>

namespace vitaplena::ui {

// The text of a memo as the programs that share the tables keep it: every
// line ended by CR LF, whether the edit gave LF alone or CR LF already.
QString memoText(QString text);

}  // namespace vitaplena::ui
