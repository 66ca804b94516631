#pragma once

#include <QString>

#include "platform/report/report_definition.h"

namespace vitaplena::report {

// Reads a definition from its text (FORMAT.md). Every expression is checked for
// syntax and known functions here; the names in it are checked when the report
// connects to its tables. Throws DefinitionError naming the line at fault.
Definition parseDefinition(const QString& text);

}  // namespace vitaplena::report
