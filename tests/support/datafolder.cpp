#include "tests/support/datafolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "store/creators.h"
#include "store/table_creation.h"
#include "tools/dbfutil/verify.h"
#include "xbase/file_resolver.h"

namespace vitaplena::testing {
namespace {

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::unique_ptr<xbase::Table> openTable(const std::string& dir, const std::string& file) {
    return xbase::Table::open(xbase::resolvePath(dir, file));
}

void shipIntakeTable(const std::string& dir) {
    xbase::Table::create(dir + "/IDR.DBF",
                         {{"SEXO", 'C', 1, 0}, {"EDAD", 'N', 5, 1}, {"ESPECIAL", 'C', 10, 0}});
    const auto table = openTable(dir, "IDR.DBF");
    for (const char* sex : {"M", "H"}) {
        table->append();
        table->putString("SEXO", sex);
        table->putNumber("EDAD", 30);
        table->commit();
    }
    table->close();
}

void shipRecommendations(const std::string& dir, int count) {
    CREATE_RECOMIENDA(dir);
    const auto table = openTable(dir, "Recomienda.DBF");
    for (int key = 1; key <= count; ++key) {
        table->append();
        table->putNumber("CLAVE", key);
        table->putString("CORTO", "Recomendación " + std::to_string(key));
        table->commit();
    }
    table->close();
}

void createOlderLayout(const std::string& dir, const TableLayout& layout, size_t fieldCount) {
    TableLayout older = layout;
    older.fields.resize(fieldCount);
    createTable(dir, older);
}

void addFood(xbase::Table& table, double key, const std::string& name, const std::string& unit,
             double unitWeight, double edibleFraction, const FoodComposition& composition) {
    table.append();
    table.put(1, xbase::Value::numeric(key));
    table.putString(table.field(2).name, name);
    table.put(3, xbase::Value::ofLogical(composition.AGUA));
    table.putString(table.field(5).name, unit);
    table.put(6, xbase::Value::numeric(unitWeight));
    table.put(7, xbase::Value::numeric(edibleFraction));
    table.put(11, xbase::Value::numeric(composition.HUMEDAD));
    for (const auto& [position, value] : composition.values)
        table.put(static_cast<size_t>(position - 1), xbase::Value::numeric(value));
    table.commit();
}

void appendConsultation(xbase::Table& table, int patient, xbase::Date date) {
    table.append();
    table.putNumber("NUMERO", patient);
    table.putDate("FECHA", date);
    table.commit();
}

std::vector<std::string> findingsOfEveryTable(const std::string& dir) {
    std::vector<std::string> findings;
    for (const std::string& file : tablesOf(dir))
        for (const std::string& finding : dbfutil::verifyTable(xbase::resolvePath(dir, file)))
            findings.push_back(file + ": " + finding);
    return findings;
}

std::vector<std::string> tablesOf(const std::string& dir) {
    std::vector<std::string> tables;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = upper(entry.path().filename().string());
        if (name.size() > 4 && name.ends_with(".DBF")) tables.push_back(name);
    }
    std::sort(tables.begin(), tables.end());
    return tables;
}

}  // namespace vitaplena::testing
