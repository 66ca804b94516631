#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/consultation_tables.h"
#include "store/shared_open.h"
#include "xbase/table.h"

// The tables the record window holds open for its whole life: the settings
// record, the patients, the dated patient tables, the foods and the reference
// tables its pages read.
namespace vitaplena {

// The 28 file names in the order they are opened; foods is the foods table's
// file name (the application's CBDINGREDS).
std::vector<std::string> recordTableNames(const std::string& foods);

class RecordTables {
  public:
    // Opens the 28 tables of the data folder dir in recordTableNames order,
    // each found whatever its letter case and opened with options.
    // "Recomienda.Dbf" is set to its order CORTO, every other table to its
    // first tag; each stands on its first record.
    // Throws RecordError naming the first table that cannot be opened, with
    // every table opened before it closed again.
    RecordTables(const std::string& dir, const std::string& foods,
                 const xbase::OpenOptions& options = sharedTableOptions());
    ~RecordTables();
    RecordTables(const RecordTables&) = delete;
    RecordTables& operator=(const RecordTables&) = delete;

    // The table of that file name, matched in any letter case (".DBF"
    // optional). Throws std::out_of_range for a name not among the 28, and
    // for every name once the tables are closed.
    xbase::Table& table(std::string_view fileName);
    // The dated table a descriptor names. Throws as table does.
    xbase::Table& dated(const ConsultationTable& descriptor);

    xbase::Table& pacientes() { return table("Pacientes.DBF"); }
    xbase::Table& settings() { return table("Vitaplena.DBF"); }

    // Closes the 28 tables in the order they were opened; closing again does
    // nothing. Throws xbase::Error when pending changes cannot be written.
    void close();
    bool isOpen() const { return open_; }

  private:
    struct Entry {
        std::string name;
        std::unique_ptr<xbase::Table> table;
    };
    Entry* find(std::string_view fileName);

    std::vector<Entry> entries_;
    bool open_ = false;
};

}  // namespace vitaplena
