#include "store/maintenance.h"

#include <functional>
#include <memory>

#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using TableWork = std::function<void(xbase::Table&)>;

TableResult runExclusive(const std::string& dir, const std::string& file, const TableWork& work) {
    if (!xbase::pathExists(dir, file)) return {file, TableOutcome::Missing, {}};
    try {
        const auto table =
            xbase::Table::open(xbase::resolvePath(dir, file), xbase::OpenOptions::exclusiveUse());
        work(*table);
        table->close();
        return {file, TableOutcome::Done, {}};
    } catch (const xbase::Error& error) {
        const bool inUse =
            error.code() == xbase::ErrorCode::InUse || error.code() == xbase::ErrorCode::LockFailed;
        return {file, inUse ? TableOutcome::InUse : TableOutcome::Failed, error.description()};
    }
}

MaintenanceReport runEach(const std::string& dir, const std::vector<std::string>& files,
                          const TableWork& work, const TableStep& step) {
    MaintenanceReport report;
    for (size_t i = 0; i < files.size(); ++i) {
        if (step) step(files[i], i);
        report.tables.push_back(runExclusive(dir, files[i], work));
    }
    return report;
}

std::string listOf(const std::vector<std::string>& files) {
    std::string list;
    for (const std::string& file : files)
        list += "\n    " + file;
    return list;
}

std::string failuresOf(const MaintenanceReport& report) {
    std::string list;
    for (const TableResult& table : report.tables)
        if (table.outcome == TableOutcome::Failed)
            list += "\n    " + table.file + ": " + table.detail;
    return list;
}

}  // namespace

bool MaintenanceReport::allDone() const {
    for (const TableResult& table : tables)
        if (table.outcome != TableOutcome::Done) return false;
    return true;
}

std::vector<std::string> MaintenanceReport::files(TableOutcome outcome) const {
    std::vector<std::string> found;
    for (const TableResult& table : tables)
        if (table.outcome == outcome) found.push_back(table.file);
    return found;
}

const std::vector<std::string>& COMPACTARTABLES() {
    static const std::vector<std::string> files = {
        "Pacientes.DBF",   "Consulta1.DBF",  "Consulta2.DBF",  "Consulta3.DBF",  "Consulta4.DBF",
        "Consulta5.DBF",   "Consulta6.DBF",  "Consulta7.DBF",  "Consulta8.DBF",  "Consulta9.DBF",
        "Consulta10.DBF",  "Consulta11.DBF", "ConsultaR1.DBF", "ConsultaR2.DBF", "Recordatorio.DBF",
        "RecordatDet.DBF", "Recomienda.Dbf",
    };
    return files;
}

const std::vector<std::string>& REGENERAINDICESTABLES() {
    static const std::vector<std::string> files = {
        "Pacientes.DBF",    "Consulta1.DBF",  "Consulta2.DBF",    "Consulta3.DBF",
        "Consulta4.DBF",    "Consulta5.DBF",  "Consulta6.DBF",    "Consulta7.DBF",
        "Consulta8.DBF",    "Consulta9.DBF",  "Consulta10.DBF",   "Consulta11.DBF",
        "ConsultaR1.DBF",   "ConsultaR2.DBF", "Recordatorio.DBF", "RecordatDet.DBF",
        "GrasaPliegue.DBF", "GrasaIdeal.DBF", "IDR.DBF",          "Recomienda.Dbf",
        "IMCNinos.Dbf",
    };
    return files;
}

MaintenanceReport COMPACTAR(const std::string& dir, const std::vector<std::string>& files,
                            const TableStep& step) {
    return runEach(
        dir, files, [](xbase::Table& table) { table.pack(); }, step);
}

MaintenanceReport REGENERAINDICES(const std::string& dir, const std::vector<std::string>& files,
                                  const TableStep& step) {
    return runEach(
        dir, files, [](xbase::Table& table) { table.reindex(); }, step);
}

std::string maintenanceMessage(const MaintenanceReport& report, std::string_view doneText) {
    if (report.allDone()) return std::string(doneText);
    std::string text;
    if (const auto inUse = report.files(TableOutcome::InUse); !inUse.empty())
        text += "Estas tablas están en uso en otra ventana o en otro equipo y no se tocaron:" +
                listOf(inUse) +
                "\nCierre las ventanas o programas que las usan y vuelva a intentarlo.\n";
    if (const auto missing = report.files(TableOutcome::Missing); !missing.empty())
        text += "Estas tablas no se encontraron en la carpeta de datos:" + listOf(missing) + "\n";
    if (const std::string failed = failuresOf(report); !failed.empty())
        text += "Estas tablas no se pudieron procesar:" + failed + "\n";
    return text;
}

}  // namespace vitaplena
