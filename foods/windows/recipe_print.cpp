/*
 * Prints or previews a stored recipe's composition report. printRecipe opens the CRPTRECETAS
 * definition from the data folder and narrows it to one master row with recipeReportFilter. It
 * then sets the header variables and nReceta from recipeReportVariables and names the job with
 * recipePrintName.
 */
#include "foods/windows/recipe_print.h"

#include <QMessageBox>
#include <exception>

#include "platform/report/document_name.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/message_box.h"
#include "shell/rpreport2.h"
#include "store/app_context.h"
#include "store/windows/closed_tables.h"

namespace vitaplena {

// For number 12 this gives "VpRecetasMast.Campo01==12"; a negative number keeps its minus sign.
QString recipeReportFilter(long number) {
    return QStringLiteral("VpRecetasMast.Campo01==") + QString::number(number);
}

ReportVariables recipeReportVariables(const SettingsGlobals& settings, long number) {
    ReportVariables variables = reportHeaderVariables(settings);
    variables.emplace_back(QStringLiteral("nReceta"), static_cast<double>(number));
    return variables;
}

QString recipePrintName(const QString& name, QDate date) {
    return report::documentName(QStringLiteral("Receta"), name, date);
}

void printRecipe(QWidget& owner, const AppContext& context, long number, const QString& recipeName,
                 bool preview) {
    const QString folder = QString::fromStdString(context.dataFolder);
    RPREPORT2 report(&owner, context.reports.CRPTRECETAS, folder, folder);
    // A definition that cannot be read must not leave the user waiting for a
    // print that never comes.
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    try {
        report.FILTEREXPRESSION(recipeReportFilter(number));
        report.CONNECT2SOURCE();
        const ReportVariables variables = recipeReportVariables(context.settings, number);
        // Each variable gets its value here and the same value as its update expression below,
        // both taken from one list in one order.
        for (const auto& [name, value] : variables)
            report.SETVARIABLEVALUE(name, value);
        for (const auto& [name, value] : variables)
            report.SETVARUPDATEEXPRESSION(name, value);
        report.SETLANDSCAPE(false);
        const QString printName = recipePrintName(recipeName, QDate::currentDate());
        const QString job = QStringLiteral("Receta.PRN");
        const QString status = QStringLiteral("Imprimiendo");
        if (preview)
            report.PRINTPREVIEW(printName, job, ui::kProgramCaption, status);
        else
            report.PRINT(printName, job, ui::kProgramCaption, status);
    } catch (const std::exception& error) {
        // A recipe table gone from the folder is told with what brings it back.
        ui::messageBox(&owner, ui::failureText(error) + tableAdviceAfter(context.dataFolder, error),
                       ui::kProgramCaption, QMessageBox::Warning);
    }
    // Also reached after a caught failure, so the report is closed whether or not the print ran;
    // the invalid-definition path closes it before returning.
    report.CLOSE();
}

}  // namespace vitaplena
