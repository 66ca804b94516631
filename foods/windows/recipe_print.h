#pragma once

#include <QString>

#include "shell/report_header_variables.h"

class QWidget;

// The composition report of a stored recipe, as the recipe editor and the
// recipe list print it.
namespace vitaplena {

struct AppContext;

// Previews or prints the composition report of the recipe numbered number, with owner as the
// report's owner. reportName is "PantRecetas" from the editor, "RecetasBrowser" from the list.
void printRecipe(QWidget& owner, const AppContext& context, long number, bool preview,
                 const QString& reportName);

// The filter that keeps the recipe numbered number: its master row by
// "Campo01", the number's digits written straight after "==".
QString recipeReportFilter(long number);

// The report variables in the order they are set: the practice's six header
// variables, then "nReceta" (the recipe's number).
ReportVariables recipeReportVariables(const SettingsGlobals& settings, long number);

}  // namespace vitaplena
