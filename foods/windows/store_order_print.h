#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "foods/meal_times.h"
#include "foods/shopping_list.h"
#include "shell/report_header_variables.h"

class QWidget;

// The store order of a weekly programme: the shopping list of its seven
// days' menus for the diners of each meal, in kilograms or litres to buy.
namespace vitaplena {

struct AppContext;
namespace report {
class RPREPORT;
}

inline const QString kStoreOrderFile = QStringLiteral("SemanaCompras.rpt");

// The report variables in the order they are set: "Usuario", "Direccion",
// "Telefonos", "Email" (the practice's settings) and "NumSemana" (the
// programme's number).
ReportVariables storeOrderVariables(const SettingsGlobals& settings, long number);

// The weekly list of programme number in context's data folder for diners,
// stamped now.
ShoppingListRequest weeklyListRequest(const AppContext& context, long number,
                                      const std::vector<MenuMeal>& diners, const ListStamp& now);

// Sets report up for programme number: letter paper, portrait, the title,
// then rebuild (the list must be built before the report opens its tables),
// the tables, the variables and the same values as update expressions.
// Returns false, with no table opened, when rebuild returns false. Throws
// xbase::Error when a table cannot be opened. REQUIRES: report.ISVALID().
bool prepareStoreOrder(report::RPREPORT& report, const SettingsGlobals& settings, long number,
                       const std::function<bool()>& rebuild);

// Told when the list of the programme named name cannot be built.
QString storeOrderUnavailableMessage(const QString& name);

// "Orden de Almacén - <name> - <date as dd-MM-yyyy>".
QString storeOrderPrintName(const QString& name, QDate date);

// Rebuilds the weekly shopping list of programme number (its seven days'
// menus), each line scaled by the diners of its meal, then previews or prints
// "SemanaCompras.rpt" with owner as the report's owner; the print goes by
// storeOrderPrintName of the programme's name on today. A list that cannot be
// built (its tables in use at another station) is told in Spanish and
// nothing prints.
void printStoreOrder(QWidget& owner, AppContext& context, long number, const QString& name,
                     const std::vector<MenuMeal>& diners, bool preview);

}  // namespace vitaplena
