#include "built_tables.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace refgen {
namespace {

// Every value goes as its size on a line of its own and then its bytes, so that memos with
// line breaks and tabs come back whole.
void put(std::ostream& out, const std::string& text) {
    out << text.size() << '\n' << text << '\n';
}

void put(std::ostream& out, std::size_t number) {
    out << number << '\n';
}

std::size_t getNumber(std::istream& in) {
    std::size_t number = 0;
    if (!(in >> number) || in.get() != '\n') throw std::runtime_error("built tables cut short");
    return number;
}

std::string getText(std::istream& in) {
    std::string text(getNumber(in), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())) || in.get() != '\n')
        throw std::runtime_error("built tables cut short");
    return text;
}

void putTable(std::ostream& out, const ShippedTable& t) {
    put(out, t.fileName);
    put(out, t.fields.size());
    for (const FieldDef& f : t.fields) {
        put(out, f.name);
        put(out, std::string(1, f.type));
        put(out, static_cast<std::size_t>(f.length));
        put(out, static_cast<std::size_t>(f.decimals));
    }
    put(out, t.tags.size());
    for (const auto& [name, key] : t.tags) {
        put(out, name);
        put(out, key);
    }
    put(out, t.rows.size());
    for (const auto& row : t.rows)
        for (const std::string& v : row)
            put(out, v);
}

ShippedTable getTable(std::istream& in) {
    ShippedTable t;
    t.fileName = getText(in);
    t.fields.resize(getNumber(in));
    for (FieldDef& f : t.fields) {
        f.name = getText(in);
        f.type = getText(in).at(0);
        f.length = static_cast<int>(getNumber(in));
        f.decimals = static_cast<int>(getNumber(in));
    }
    t.tags.resize(getNumber(in));
    for (auto& [name, key] : t.tags) {
        name = getText(in);
        key = getText(in);
    }
    t.rows.resize(getNumber(in));
    for (auto& row : t.rows) {
        row.resize(t.fields.size());
        for (std::string& v : row)
            v = getText(in);
    }
    return t;
}

}  // namespace

void writeBuiltTables(const std::vector<ShippedTable>& tables, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    put(out, tables.size());
    for (const ShippedTable& t : tables)
        putTable(out, t);
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<ShippedTable> readBuiltTables(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no built tables at " + path);
    std::vector<ShippedTable> tables(getNumber(in));
    for (ShippedTable& t : tables)
        t = getTable(in);
    return tables;
}

std::string preparedDataFolder() {
    const char* folder = std::getenv("VITAPLENA_REFGEN_DATA");
    return folder ? folder : "";
}

const std::vector<ShippedTable>& builtTables() {
    static const std::vector<ShippedTable> tables = [] {
        const std::string prepared = preparedDataFolder();
        if (prepared.empty()) return buildReferenceTables(VITAPLENA_REFDATA);
        return readBuiltTables(prepared + "/" + kBuiltTablesFile);
    }();
    return tables;
}

}  // namespace refgen
