#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xbase {
class Table;
}

namespace vitaplena {

// The settings record ("Vitaplena.DBF", first record) as the program reads
// it. The counters are not here: only the code that issues a number reads and
// writes a counter, under the record's lock.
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
    // Read only; empty when the table is of the older layout without them.
    std::string reg01;
    std::string reg02;

    bool operator==(const SettingsRecord&) const = default;
};

// One field the general-data window edits: its name in the table and the
// member that holds it (a text or a whole number).
struct SettingsField {
    const char* name;
    std::string SettingsRecord::*text = nullptr;
    int SettingsRecord::*number = nullptr;
};

// The fields the general-data window edits, in the order it writes them.
const std::vector<SettingsField>& settingsFields();

// The analyser and weighting choices of a new installation, texts empty.
SettingsRecord firstRunSettings();

// True while the record is still as the table's creator left it: no analyser
// and no port chosen yet.
bool neverSaved(const SettingsRecord& record);

// Opens the settings table of the data folder dir, shared and read-write;
// lock attempts wait up to a few seconds for a counter update to pass.
std::unique_ptr<xbase::Table> openSettingsTable(const std::string& dir);

// The one reader of the settings record: the first record (an empty table
// reads as a blank record). Makes record 1 current.
SettingsRecord readSettingsRecord(xbase::Table& table);

// Changes the first record and leaves every other field as it stands in the
// file: locks the record, reads it afresh, lets `write` put its fields,
// commits and unlocks, so a counter that another handle raised in the
// meantime survives. An empty table gets its record. Throws xbase::Error
// (LockFailed, nothing written, when the lock cannot be had).
void updateSettingsRecord(xbase::Table& table, const std::function<void(xbase::Table&)>& write);

// Stores the fields of settingsFields() through updateSettingsRecord.
void writeSettingsRecord(xbase::Table& table, const SettingsRecord& record);

}  // namespace vitaplena
