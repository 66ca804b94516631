#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "foods/menu_reports.h"
#include "shell/report_header_variables.h"

class QWidget;

// The prints of a stored daily menu, chosen on the menu window's "Reportes"
// page: its nutrient contributions meal by meal, or its dishes.
namespace vitaplena {

struct AppContext;
namespace report {
class RPREPORT;
}

// The caption the menu prints hand the report writer.
inline const QString kMenuPrintCaption = QStringLiteral("Vitaplena KD");

// The nutrient contributions (print number 1) need the width of landscape
// paper; every other print is portrait.
bool menuReportLandscape(const MenuReportChoice& row);

// The report variables in the order they are set: "Usuario", "Direccion",
// "Telefonos", "Email" (the practice's settings) and "NumMenu" (the menu's
// number).
ReportVariables menuReportVariables(const SettingsGlobals& settings, long menuNumber);

// Sets report up for the menu numbered menuNumber: paper 1 (letter), the
// orientation of row, the tables the definition names, the variables, then
// the same values as update expressions. Throws xbase::Error when a table
// cannot be opened. REQUIRES: report.ISVALID().
void prepareMenuReport(report::RPREPORT& report, const MenuReportChoice& row,
                       const SettingsGlobals& settings, long menuNumber);

// The name row's print of the menu named name goes by on date: "Menú" for the
// nutrient contributions, "Platillos del Menú" for the dishes, then the menu's
// name and the date as dd-MM-yyyy.
QString menuPrintName(const MenuReportChoice& row, const QString& name, QDate date);

// Previews (preview true) or prints row's report for the stored menu
// numbered menuNumber and named name, with owner as the report's owner, the
// definition read from the data folder; the print goes by menuPrintName on
// today. A definition that cannot be read, or a fault while printing, is told
// in a box over owner and nothing prints.
void printMenu(QWidget& owner, const AppContext& context, const MenuReportChoice& row,
               long menuNumber, const QString& name, bool preview);

// What the menu window hands its print of the menu it shows.
struct ShownMenu {
    bool modified = false;         // LMODIFICADO
    std::function<bool()> save;    // PBGUARDAR: true when the menu was stored
    std::function<long()> number;  // NNUMMENU as it stands after the save
    QString name;                  // CMENU
};

// The menu window's print, in its order: a modified menu is saved first and a
// save that fails prints nothing (the save told why); a menu that still has
// no number is told menuNotSavedMessage and nothing prints; otherwise
// printMenu.
void printShownMenu(QWidget& owner, const AppContext& context, const MenuReportChoice& row,
                    const ShownMenu& menu, bool preview);

// Told when the menu shown was never stored: there is nothing to print.
QString menuNotSavedMessage();

}  // namespace vitaplena
