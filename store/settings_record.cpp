#include "store/settings_record.h"

#include <algorithm>

#include "store/shared_open.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char* const kSettingsTable = "Vitaplena.DBF";

std::string readRegistration(const xbase::Table& table, const char* field) {
    const bool hasBoth = table.fieldIndex("Reg01") && table.fieldIndex("Reg02");
    return hasBoth ? table.getText(field) : std::string();
}

// Writes record 1 under its lock, read afresh from the file once locked.
void writeFirstRecord(xbase::Table& table, const std::function<void(xbase::Table&)>& write) {
    table.goTo(1);
    const xbase::RecordLock lock(table, 1);
    write(table);
    table.commit();
}

// A table emptied by hand gets its record: append leaves it locked and current.
void writeNewRecord(xbase::Table& table, const std::function<void(xbase::Table&)>& write) {
    table.append();
    try {
        write(table);
        table.commit();
    } catch (...) {
        table.unlockAll();
        throw;
    }
    table.unlockAll();
}

}  // namespace

const std::vector<SettingsField>& settingsFields() {
    static const std::vector<SettingsField> fields = {
        {"Tanita", &SettingsRecord::tanita},
        {"PUERTO", &SettingsRecord::puerto},
        {"VELOCIDAD", nullptr, &SettingsRecord::velocidad},
        {"BITSDATOS", nullptr, &SettingsRecord::bitsDatos},
        {"STOPBITS", nullptr, &SettingsRecord::stopBits},
        {"PARIDAD", nullptr, &SettingsRecord::paridad},
        {"Ponderacn", nullptr, &SettingsRecord::ponderacion},
        {"USUARIO", &SettingsRecord::usuario},
        {"Dir1", &SettingsRecord::dir1},
        {"Dir2", &SettingsRecord::dir2},
        {"Dir3", &SettingsRecord::dir3},
    };
    return fields;
}

SettingsRecord firstRunSettings() {
    SettingsRecord record;
    record.tanita = "Tanita TBF-300";
    record.puerto = "Com1";
    record.velocidad = 2400;
    record.bitsDatos = 7;
    record.stopBits = 2;
    record.paridad = 2;
    record.ponderacion = 1;
    return record;
}

bool neverSaved(const SettingsRecord& record) {
    return record.tanita.empty() && record.puerto.empty();
}

std::unique_ptr<xbase::Table> openSettingsTable(const std::string& dir) {
    return openSharedTable(dir, kSettingsTable);
}

SettingsRecord readSettingsRecord(xbase::Table& table) {
    table.goTo(1);
    SettingsRecord record;
    for (const SettingsField& field : settingsFields()) {
        if (field.text != nullptr)
            record.*field.text = table.getText(field.name);
        else
            record.*field.number = static_cast<int>(table.getNumber(field.name));
    }
    record.ponderacion = std::max(record.ponderacion, 1);
    record.reg01 = readRegistration(table, "Reg01");
    record.reg02 = readRegistration(table, "Reg02");
    return record;
}

void updateSettingsRecord(xbase::Table& table, const std::function<void(xbase::Table&)>& write) {
    if (table.recCount() == 0)
        writeNewRecord(table, write);
    else
        writeFirstRecord(table, write);
}

void writeSettingsRecord(xbase::Table& table, const SettingsRecord& record) {
    updateSettingsRecord(table, [&record](xbase::Table& t) {
        for (const SettingsField& field : settingsFields()) {
            if (field.text != nullptr)
                t.putString(field.name, record.*field.text);
            else
                t.putNumber(field.name, record.*field.number);
        }
    });
}

}  // namespace vitaplena
