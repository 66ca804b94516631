#pragma once

#include <QDate>
#include <QString>

#include "shell/report_header_variables.h"

class QWidget;

// The composition report of a stored recipe, as the recipe editor and the
// recipe list print it.
namespace vitaplena {

struct AppContext;

// Previews or prints the composition report of the recipe numbered number and
// named recipeName, with owner as the report's owner. The print goes by
// recipePrintName(recipeName, today). A failure is told in a message, with
// what brings back a table gone from the data folder.
void printRecipe(QWidget& owner, const AppContext& context, long number, const QString& recipeName,
                 bool preview);

// "Receta - <name> - <date as dd-MM-yyyy>".
QString recipePrintName(const QString& name, QDate date);

// The filter that keeps the recipe numbered number: its master row by
// "Campo01", the number's digits written straight after "==".
QString recipeReportFilter(long number);

// The report variables in the order they are set: the practice's six header
// variables, then "nReceta" (the recipe's number).
ReportVariables recipeReportVariables(const SettingsGlobals& settings, long number);

}  // namespace vitaplena
