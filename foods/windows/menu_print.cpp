/*
 * Prepares and runs a stored menu's reports through the report writer. menuPrintName and
 * menuReportLandscape choose by the report's number, and menuReportVariables gathers the header
 * values. prepareMenuReport applies paper, orientation, source tables and variables, in that
 * order. printMenu reads the definition from the data folder, prepares it, then previews or
 * prints, and closes the report on every path; printShownMenu saves a modified menu first and
 * turns away one without a number.
 */
#include "foods/windows/menu_print.h"

#include <QMessageBox>
#include <exception>

#include "platform/report/document_name.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/message_box.h"
#include "shell/rpreport2.h"
#include "store/app_context.h"

namespace vitaplena {
namespace {

constexpr int kLetterPaper = 1;

}  // namespace

QString menuPrintName(const MenuReportChoice& row, const QString& name, QDate date) {
    // Only number 1 names the nutrient contributions; any other number, e.g. 2, gives "Platillos
    // del Menú".
    const QString report =
        row.number == 1 ? QStringLiteral("Menú") : QStringLiteral("Platillos del Menú");
    return report::documentName(report, name, date);
}

bool menuReportLandscape(const MenuReportChoice& row) {
    return row.number == 1;
}

ReportVariables menuReportVariables(const SettingsGlobals& settings, long menuNumber) {
    // NumMenu is handed over as a double, e.g. menu 17 becomes 17.0.
    return {{QStringLiteral("Usuario"), settings.CNOMUSUARIO},
            {QStringLiteral("Direccion"), settings.CDIRREPORTE1},
            {QStringLiteral("Telefonos"), settings.CDIRREPORTE2},
            {QStringLiteral("Email"), settings.CDIRREPORTE3},
            {QStringLiteral("NumMenu"), static_cast<double>(menuNumber)}};
}

void prepareMenuReport(report::RPREPORT& report, const MenuReportChoice& row,
                       const SettingsGlobals& settings, long menuNumber) {
    report.SETPAPERSIZE(kLetterPaper);
    report.SETLANDSCAPE(menuReportLandscape(row));
    // Done before the variables are set; this is the step that opens the definition's tables and
    // can throw.
    report.CONNECT2SOURCE();
    const ReportVariables variables = menuReportVariables(settings, menuNumber);
    for (const auto& [name, value] : variables)
        report.SETVARIABLEVALUE(name, value);
    // A second pass sets the same pairs again as update expressions, only after every value is in
    // place.
    for (const auto& [name, value] : variables)
        report.SETVARUPDATEEXPRESSION(name, value);
}

void printMenu(QWidget& owner, const AppContext& context, const MenuReportChoice& row,
               long menuNumber, const QString& name, bool preview) {
    const QString folder = QString::fromStdString(context.dataFolder);
    // The data folder is passed both as the second and the third argument.
    RPREPORT2 report(&owner, row.file, folder, folder);
    // A definition that cannot be read must not leave the user waiting for a
    // print that never comes.
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    // Any std::exception from preparing or printing is told in a box over owner; CLOSE still runs
    // afterwards.
    try {
        prepareMenuReport(report, row, context.settings, menuNumber);
        const QString printName = menuPrintName(row, name, QDate::currentDate());
        const QString job = QStringLiteral("Menús.PRN");
        const QString status = QStringLiteral("Imprimiendo");
        if (preview)
            report.PRINTPREVIEW(printName, job, kMenuPrintCaption, status);
        else
            report.PRINT(printName, job, kMenuPrintCaption, status);
    } catch (const std::exception& error) {
        ui::messageBox(&owner, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    report.CLOSE();
}

void printShownMenu(QWidget& owner, const AppContext& context, const MenuReportChoice& row,
                    const ShownMenu& menu, bool preview) {
    // A save that fails returns at once with no message of its own; the save is the one that tells
    // why.
    if (menu.modified && !menu.save()) return;
    const long number = menu.number();
    // Number 0 means the menu was never stored. messageBox returns nothing, so its call is
    // returned directly.
    if (number == 0) return ui::messageBox(&owner, menuNotSavedMessage());
    printMenu(owner, context, row, number, menu.name, preview);
}

QString menuNotSavedMessage() {
    return QStringLiteral(
        "El menú aún no se ha guardado: escriba su nombre y sus platillos y guárdelo con "
        "«Guardar» antes de imprimirlo.");
}

}  // namespace vitaplena
