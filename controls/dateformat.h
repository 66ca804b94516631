#pragma once

#include <QString>

#include "xbase/date.h"

namespace vitaplena {

// The program shows dates day first with the century.
inline const QString kDateFormat = QStringLiteral("dd/mm/yyyy");

// A date as text in the given format ("dd", "mm", "yyyy" or "yy" and any
// separators); the empty date gives the format with blanks for the digits.
QString DToC(xbase::Date date, const QString& format = kDateFormat);

// Text in the given format as a date; blank, incomplete or impossible dates
// give the empty date. A two-digit year falls in 1900-1999 from 50 on and
// in 2000-2049 below.
xbase::Date CToD(const QString& text, const QString& format = kDateFormat);

}  // namespace vitaplena
