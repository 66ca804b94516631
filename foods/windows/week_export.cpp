#include "foods/windows/week_export.h"

#include <QDir>
#include <exception>

#include "foods/weekly_programme.h"
#include "platform/report/rpreport.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/message_box.h"
#include "shell/shell_folder.h"
#include "store/app_context.h"
#include "store/windows/closed_tables.h"
#include "xbase/error.h"

namespace vitaplena {

ReportVariables weekExportVariables(const SettingsGlobals& settings, uint32_t number) {
    ReportVariables variables = reportHeaderVariables(settings);
    variables.emplace_back(QStringLiteral("nSemana"), static_cast<double>(number));
    return variables;
}

QString weekExportPath(const QString& name) {
    return QDir(GETSHELLFOLDER(CSIDL_PERSONAL)).filePath(weekExportFileName(name));
}

QString exportWeek(QWidget& owner, const AppContext& context, uint32_t number,
                   const QString& name) {
    report::RPREPORT report(&owner, QStringLiteral("ExpSemanal.RPT"),
                            QString::fromStdString(context.dataFolder));
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return {};
    }
    const QString path = weekExportPath(name);
    QString written;
    try {
        report.CONNECT2SOURCE();
        const ReportVariables variables = weekExportVariables(context.settings, number);
        for (const auto& [variable, value] : variables)
            report.SETVARIABLEVALUE(variable, value);
        for (const auto& [variable, value] : variables)
            report.SETVARUPDATEEXPRESSION(variable, value);
        report.SETLANDSCAPE(true);
        // The number's digits alone: no typed text reaches the filter.
        report.FILTEREXPRESSION(QStringLiteral("VpSemana.Semana==%1").arg(number));
        // Spreadsheets take a ".csv" without the mark for their own code page.
        report.PRINTEXPORT(
            QStringLiteral("Vitaplena KD"),
            QStringLiteral("Exportando el Programa ") + weekExportFileName(name).chopped(4),
            report::RP_ASCII, path, report::TextStart::ByteOrderMark);
        written = path;
    } catch (const xbase::Error& error) {
        ui::messageBox(&owner,
                       QStringLiteral("No se pudo exportar el programa a %1: %2")
                               .arg(path, ui::failureText(error)) +
                           tableAdviceAfter(context.dataFolder, error),
                       ui::kProgramCaption, QMessageBox::Warning);
    } catch (const std::exception& error) {
        ui::messageBox(&owner, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    report.CLOSE();
    if (!written.isEmpty()) ui::messageBox(&owner, weekExportedMessage(written));
    return written;
}

QString weekExportedMessage(const QString& path) {
    return QStringLiteral("Se exportó el programa a %1.").arg(QDir::toNativeSeparators(path));
}

QString weekNotExportedMessage(const QString& why) {
    return QStringLiteral("No se pudo exportar el programa.\n") + why;
}

}  // namespace vitaplena
