#include "record/record_tables.h"

#include <QString>
#include <stdexcept>

#include "platform/ui/engine_error_text.h"
#include "record/record_error.h"
#include "store/respaldo.h"
#include "store/shared_open.h"
#include "store/shipped_tables.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

const std::string kRecomienda = "Recomienda.Dbf";

std::unique_ptr<xbase::Table> openOne(const std::string& dir, const std::string& name,
                                      const xbase::OpenOptions& options) {
    auto table = xbase::Table::open(xbase::resolvePath(dir, name), openingOptions(name, options));
    if (xbase::sameTableName(name, kRecomienda))
        table->setOrder("CORTO");
    else if (table->tagCount() > 0)
        table->setOrder(size_t{1});
    table->goTop();
    return table;
}

// The engine's own text is English: the user reads its Spanish sentence, naming
// the table (or its memo or index) once and in the program's spelling, and the
// way back when only a copy mends the table or its file is gone: the program's
// own, put back at the next start, for a table it ships and the backup leaves
// out.
RecordError cannotOpen(const std::string& dir, const std::string& name, const xbase::Error& error) {
    return RecordError(
        QStringLiteral("EXPEDIENTE"),
        QStringLiteral("No se puede abrir el expediente: %1").arg(ui::errorSentence(error, name)) +
            ui::mendAdviceAfter(error, xbase::resolvePath(dir, name), menderOf(name),
                                lastBackup(dir)));
}

}  // namespace

std::vector<std::string> recordTableNames(const std::string& foods) {
    return {"Vitaplena.DBF",
            "Pacientes.DBF",
            "Consulta1.DBF",
            "Consulta2.DBF",
            "Consulta3.DBF",
            "Consulta4.DBF",
            "Consulta5.DBF",
            "Consulta6.DBF",
            "Consulta7.DBF",
            "Consulta8.DBF",
            "Consulta9.DBF",
            "Consulta10.DBF",
            "Consulta11.DBF",
            "ConsultaR1.DBF",
            "ConsultaR2.DBF",
            "ConsultaR3.DBF",
            "Recordatorio.DBF",
            "RecordatDet.DBF",
            foods,
            "Personal.DBF",
            "IDR.DBF",
            kRecomienda,
            "GrasaIdeal.DBF",
            "GrasaPliegue.DBF",
            "IMCNinos.Dbf",
            "EnergiaNinos.Dbf",
            "NinosRef1.Dbf",
            "NinosRef2.Dbf"};
}

RecordTables::RecordTables(const std::string& dir, const std::string& foods,
                           const xbase::OpenOptions& options) {
    for (const std::string& name : recordTableNames(foods)) {
        try {
            entries_.push_back({name, openOne(dir, name, options)});
        } catch (const xbase::Error& error) {
            entries_.clear();
            throw cannotOpen(dir, name, error);
        }
    }
    open_ = true;
}

RecordTables::~RecordTables() {
    try {
        close();
    } catch (const xbase::Error&) {
        // A destructor cannot report: the tables' own destructors close what is left.
    }
}

RecordTables::Entry* RecordTables::find(std::string_view fileName) {
    for (Entry& entry : entries_)
        if (xbase::sameTableName(entry.name, fileName)) return &entry;
    return nullptr;
}

xbase::Table& RecordTables::table(std::string_view fileName) {
    Entry* entry = find(fileName);
    if (entry == nullptr || !entry->table)
        throw std::out_of_range("not a table of the record window: " + std::string(fileName));
    return *entry->table;
}

xbase::Table& RecordTables::dated(const ConsultationTable& descriptor) {
    return table(descriptor.fileName);
}

void RecordTables::close() {
    if (!open_) return;
    open_ = false;
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    for (Entry& entry : entries)
        entry.table->close();
}

}  // namespace vitaplena
