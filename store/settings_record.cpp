#include "store/settings_record.h"

#include <algorithm>

#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char* const kSettingsTable = "Vitaplena.DBF";
constexpr int kLockWaitMs = 5000;

std::string trimRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int readInt(const xbase::Table& table, const char* field) {
    return static_cast<int>(table.getNumber(field));
}

// Makes record 1 current under this handle's lock, read from the file after
// the lock was taken.
void lockFirstRecord(xbase::Table& table) {
    if (table.recCount() == 0) {
        table.append();
        return;
    }
    table.goTo(1);
    if (!table.lockRecord(1))
        throw xbase::Error(xbase::ErrorCode::LockFailed, "save settings",
                           table.alias() + ": the settings record is locked by another user");
    table.goTo(1);
}

void putFields(xbase::Table& table, const SettingsRecord& record) {
    table.putString("Tanita", record.tanita);
    table.putString("PUERTO", record.puerto);
    table.putNumber("VELOCIDAD", record.velocidad);
    table.putNumber("BITSDATOS", record.bitsDatos);
    table.putNumber("STOPBITS", record.stopBits);
    table.putNumber("PARIDAD", record.paridad);
    table.putNumber("Ponderacn", record.ponderacion);
    table.putString("USUARIO", record.usuario);
    table.putString("Dir1", record.dir1);
    table.putString("Dir2", record.dir2);
    table.putString("Dir3", record.dir3);
}

}  // namespace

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
    xbase::OpenOptions options;
    options.lockTimeoutMs = kLockWaitMs;
    return xbase::Table::open(xbase::resolvePath(dir, kSettingsTable), options);
}

SettingsRecord readSettingsRecord(xbase::Table& table) {
    table.goTo(1);
    SettingsRecord record;
    record.tanita = trimRight(table.getString("Tanita"));
    record.puerto = trimRight(table.getString("PUERTO"));
    record.velocidad = readInt(table, "VELOCIDAD");
    record.bitsDatos = readInt(table, "BITSDATOS");
    record.stopBits = readInt(table, "STOPBITS");
    record.paridad = readInt(table, "PARIDAD");
    record.ponderacion = std::max(readInt(table, "Ponderacn"), 1);
    record.usuario = trimRight(table.getString("USUARIO"));
    record.dir1 = trimRight(table.getString("Dir1"));
    record.dir2 = trimRight(table.getString("Dir2"));
    record.dir3 = trimRight(table.getString("Dir3"));
    return record;
}

void writeSettingsRecord(xbase::Table& table, const SettingsRecord& record) {
    lockFirstRecord(table);
    try {
        putFields(table, record);
        table.commit();
    } catch (...) {
        table.unlockAll();
        throw;
    }
    table.unlockAll();
}

}  // namespace vitaplena
