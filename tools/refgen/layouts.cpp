/*
 * Describes each shipped reference table as a file name, its fields and its index tags. Three
 * layouts are copied from the program's own table creators. The others are written out here with
 * the character and numeric field helpers. They use repeated blocks of LMS fields followed by one
 * field per percentile. fieldIndex finds a field's position by name in any of these tables.
 */
#include "layouts.h"

#include <stdexcept>

#include "store/table_layouts.h"

namespace refgen {

const char* const kIntakeIndexKey = "SEXO +Str( EDAD , 5, 1) + ESPECIAL";
const std::vector<int> kGrowthPercentiles = {3, 5, 10, 25, 50, 75, 90, 95, 97};
const std::vector<int> kBmiPercentiles = {3, 5, 10, 25, 50, 75, 85, 90, 95, 97};

// A linear search that returns the first field with exactly this name; when there is none it
// throws std::out_of_range naming the file and the field.
std::size_t fieldIndex(const ShippedTable& table, const std::string& name) {
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        if (table.fields[i].name == name) return i;
    }
    throw std::out_of_range(table.fileName + " has no field " + name);
}

namespace {

// A character field of the given length; 'C' and 'N' are the xBase type letters for character and
// numeric.
FieldDef chr(const std::string& name, int length) {
    return {name, 'C', length, 0};
}
// A numeric field; decimals defaults to 0 for whole numbers.
FieldDef num(const std::string& name, int length, int decimals = 0) {
    return {name, 'N', length, decimals};
}

// Appends one numeric field per percentile: prefix followed by "P" and the percentile.
void addPercentiles(std::vector<FieldDef>& fields, const std::string& prefix,
                    const std::vector<int>& percentiles, int length, int decimals) {
    // For prefix "H_" and kBmiPercentiles this adds H_P3, H_P5 and so on up to H_P97, ten fields
    // in the list's order.
    for (int p : percentiles)
        fields.push_back(num(prefix + "P" + std::to_string(p), length, decimals));
}

// The layout and tags of a shipped table that the program can also create, taken from the
// creator's layout so the two never drift apart; fileName is the name the program opens.
ShippedTable fromStore(const std::string& fileName, const vitaplena::TableLayout& layout) {
    // Only the file name, the fields and the tags are filled; the fourth member starts empty.
    ShippedTable t{fileName, {}, {}, {}};
    for (const xbase::FieldSpec& f : layout.fields)
        t.fields.push_back({f.name, f.type, f.length, f.decimals});
    for (const vitaplena::TagLayout& tag : layout.tags)
        t.tags.emplace_back(tag.name, tag.keyText);
    return t;
}

// L, M and S of the LMS curve that the following percentiles come from.
void addLms(std::vector<FieldDef>& fields, const std::string& prefix) {
    // L, M and S get the same width but different decimals (6, 5 and 7).
    fields.push_back(num(prefix + "L", 10, 6));
    fields.push_back(num(prefix + "M", 10, 5));
    fields.push_back(num(prefix + "S", 10, 7));
}

}  // namespace

ShippedTable foodsLayout() {
    return fromStore("VpIngreds.Dbf", vitaplena::layouts::vpIngreds());
}

ShippedTable recommendationsLayout() {
    return fromStore("Recomienda.DBF", vitaplena::layouts::recomienda());
}

ShippedTable equivalentsLayout() {
    return fromStore("Equivalentes.Dbf", vitaplena::layouts::equivalentes());
}

ShippedTable analyserLayout() {
    // Only serial-port settings, with no index tag.
    return {"VpTanita.dbf",
            {chr("MODELO", 20), num("BAUDS", 5), num("BYTESIZE", 1), num("STOPBITS", 1),
             chr("PARITY", 1)},
            {},
            {}};
}

ShippedTable intakeLayout() {
    // No tags: the program builds the index at start-up when it finds none, so the table ships
    // alone and a practice's own index is never replaced by ours.
    ShippedTable t{"IDR.DBF", {chr("SEXO", 1), num("EDAD", 5, 1), chr("ESPECIAL", 1)}, {}, {}};
    // The intake fields come after the three key fields, and GRUPO comes after all of them.
    const std::vector<FieldDef> intakes = {
        num("VITA", 7, 1),       num("TIAMINA", 5, 2),    num("RIBOFLAVIN", 5, 2),
        num("PIRIDOXINA", 5, 2), num("VITB12", 5, 2),     num("VITC", 6, 1),
        num("AFOLICO", 6, 1),    num("APANTOTENI", 5, 2), num("NIACINA", 5, 1),
        num("VITE", 5, 1),       num("CALCIO", 6, 1),     num("HIERRO", 6, 2),
        num("MAGNESIO", 6, 1),   num("FOSFORO", 6, 1),    num("SELENIO", 5, 1),
        num("ZINC", 5, 1),
    };
    t.fields.insert(t.fields.end(), intakes.begin(), intakes.end());
    t.fields.push_back(chr("GRUPO", 40));
    return t;
}

ShippedTable skinfoldFatLayout() {
    return {"GrasaPliegue.DBF",
            {chr("SEXO", 1), num("SUMA", 3), num("MENOS30", 5, 1), num("DE30A39", 5, 1),
             num("DE40A49", 5, 1), num("MAS50", 5, 1)},
            {{"PRINCIPAL", "SEXO+STR(SUMA,3)"}},
            {}};
}

ShippedTable idealFatLayout() {
    return {"GrasaIdeal.DBF",
            {chr("SEXO", 1), num("EDAD", 3), num("INFERIOR", 4, 1), num("SUPERIOR", 4, 1)},
            {{"PRINCIPAL", "SEXO+STR(EDAD,3)"}},
            {}};
}

ShippedTable childEnergyLayout() {
    ShippedTable t{"EnergiaNinos.Dbf", {num("MESES", 3)}, {{"MESES", "MESES"}}, {}};
    // Each sex adds PESO and then KCAL, KCALKG and MJ for levels 1 to 3, which is 10 fields per
    // sex and 21 fields with MESES.
    for (const char* sex : {"H_", "M_"}) {
        const std::string s = sex;
        t.fields.push_back(num(s + "PESO", 6, 2));
        for (const char* level : {"1", "2", "3"}) {
            t.fields.push_back(num(s + "KCAL" + level, 5));
            t.fields.push_back(num(s + "KCALKG" + level, 5, 1));
            t.fields.push_back(num(s + "MJ" + level, 6, 2));
        }
    }
    return t;
}

ShippedTable childBmiLayout() {
    ShippedTable t{"IMCNinos.Dbf", {num("MESES", 3)}, {{"MESES", "MESES"}}, {}};
    // MESES followed by ten boys' and ten girls' percentile fields gives 21 fields in all.
    addPercentiles(t.fields, "H_", kBmiPercentiles, 5, 2);
    addPercentiles(t.fields, "M_", kBmiPercentiles, 5, 2);
    return t;
}

ShippedTable childAgeLayout() {
    ShippedTable t{"NinosRef1.Dbf",
                   {chr("SEXO", 1), num("MESES", 3)},
                   {{"PRINCIPAL", "SEXO+STR(MESES,3)"}},
                   {}};
    // Each of weight, length and head circumference adds three LMS fields and nine percentiles, so
    // the table has 2 key fields plus 36 others.
    addLms(t.fields, "PESO_");
    addPercentiles(t.fields, "PESO_", kGrowthPercentiles, 6, 2);
    addLms(t.fields, "TALLA_");
    addPercentiles(t.fields, "TALLA_", kGrowthPercentiles, 6, 1);
    addLms(t.fields, "CC_");
    addPercentiles(t.fields, "CC_", kGrowthPercentiles, 5, 1);
    return t;
}

ShippedTable childHeightLayout() {
    // The table is keyed by height, with one block of LMS fields and percentiles per sex, 25
    // fields in all.
    ShippedTable t{"NinosRef2.Dbf", {num("TALLA", 3)}, {{"TALLA", "TALLA"}}, {}};
    addLms(t.fields, "H_");
    addPercentiles(t.fields, "H_", kGrowthPercentiles, 6, 2);
    addLms(t.fields, "M_");
    addPercentiles(t.fields, "M_", kGrowthPercentiles, 6, 2);
    return t;
}

}  // namespace refgen
