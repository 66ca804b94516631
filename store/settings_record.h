#pragma once

#include <memory>
#include <string>

namespace xbase {
class Table;
}

namespace vitaplena {

// The fields of the settings record ("Vitaplena.DBF", first record) that the
// general-data window edits. The counters and registration fields are not
// here: only the code that issues a number writes a counter.
struct SettingsRecord {
    std::string usuario;  // texts in UTF-8, trailing blanks removed
    std::string dir1;
    std::string dir2;
    std::string dir3;
    std::string tanita;
    std::string puerto;
    int velocidad = 0;
    int paridad = 0;
    int bitsDatos = 0;
    int stopBits = 0;
    int ponderacion = 1;  // never below 1: an empty field reads as option 1

    bool operator==(const SettingsRecord&) const = default;
};

// The analyser and weighting choices of a new installation, texts empty.
SettingsRecord firstRunSettings();

// True while the record is still as the table's creator left it: no analyser
// and no port chosen yet.
bool neverSaved(const SettingsRecord& record);

// Opens the settings table of the data folder dir, shared and read-write;
// lock attempts wait up to a few seconds for a counter update to pass.
std::unique_ptr<xbase::Table> openSettingsTable(const std::string& dir);

// Reads the edited fields of the first record; an empty table reads as a
// blank record.
SettingsRecord readSettingsRecord(xbase::Table& table);

// Stores the edited fields in the first record and leaves every other field
// as it stands in the file: locks the record, reads it afresh, writes the
// fields, commits and unlocks, so a counter that another handle raised in the
// meantime survives. An empty table gets its record. Throws xbase::Error
// (LockFailed when the lock cannot be had).
void writeSettingsRecord(xbase::Table& table, const SettingsRecord& record);

}  // namespace vitaplena
