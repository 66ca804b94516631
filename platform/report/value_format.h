#pragma once

#include <QString>

#include "platform/report/report_definition.h"
#include "xbase/value.h"

namespace vitaplena::report {

// The printed text of a value: numbers with "." for decimals and, on request,
// "," between thousands; dates in Spanish by the format's pattern; logicals as
// "Sí" and "No"; texts and memos as they are, trailing blanks dropped.
QString formatValue(const xbase::Value& value, const ValueFormat& format);

}  // namespace vitaplena::report
