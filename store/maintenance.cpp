/*
 * Runs one table operation, pack or reindex, over a list of files in a data folder, one file at a
 * time. runEach calls the optional step callback before each turn, then runExclusive opens the
 * table exclusively, applies the work and closes it. Each turn's outcome is recorded in a
 * MaintenanceReport, which allDone and files read back. A failed or held table does not stop the
 * pass.
 */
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
    // A file that does not exist is reported Missing without any open attempt and carries no
    // error.
    if (!xbase::pathExists(dir, file)) return {file, TableOutcome::Missing, {}};
    try {
        const auto table =
            xbase::Table::open(xbase::resolvePath(dir, file), xbase::OpenOptions::exclusiveUse());
        work(*table);
        table->close();
        return {file, TableOutcome::Done, {}};
    } catch (const xbase::Error& error) {
        // Both InUse and LockFailed count as held by someone else, and the error itself is
        // dropped. Any other xbase::Error is kept in the result. Exceptions of other types are not
        // caught and leave runEach, losing the report built so far.
        const bool inUse =
            error.code() == xbase::ErrorCode::InUse || error.code() == xbase::ErrorCode::LockFailed;
        if (inUse) return {file, TableOutcome::InUse, {}};
        return {file, TableOutcome::Failed, error};
    }
}

MaintenanceReport runEach(const std::string& dir, const std::vector<std::string>& files,
                          const TableWork& work, const TableStep& step) {
    MaintenanceReport report;
    for (size_t i = 0; i < files.size(); ++i) {
        // The step callback runs before the table's turn, with its index in files counted from 0.
        if (step) step(files[i], i);
        report.tables.push_back(runExclusive(dir, files[i], work));
    }
    return report;
}

}  // namespace

// A report with no tables counts as all done.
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

// The list is packed in this order.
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
    // The work lambda captures nothing; runEach applies it to each opened table.
    return runEach(
        dir, files, [](xbase::Table& table) { table.pack(); }, step);
}

MaintenanceReport REGENERAINDICES(const std::string& dir, const std::vector<std::string>& files,
                                  const TableStep& step) {
    return runEach(
        dir, files, [](xbase::Table& table) { table.reindex(); }, step);
}

}  // namespace vitaplena
