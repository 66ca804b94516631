/*
 * Builds the foods table from the USDA SR24 extract and the hand-kept files beside it. Sources
 * loads them all once. foodNames first makes every Spanish name and throws with a list of faults
 * if any name needs mending. Each extract row then becomes one table row with its edible share,
 * household measure, nutrients and equivalents group. Rows follow the extract's order, and each
 * food's key is its position counted from 1.
 */
#include "foods_table.h"

#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "field_text.h"
#include "food_groups.h"
#include "household_measures.h"
#include "layouts.h"
#include "name_checks.h"
#include "name_shortening.h"
#include "row_builder.h"
#include "spanish_checks.h"
#include "spanish_names.h"
#include "tsv.h"

namespace refgen {

namespace {

// Foods-table field and the extract's column that fills it directly (per 100 g).
const std::vector<std::pair<std::string, std::string>> kNutrientColumns = {
    {"E_KCAL100G", "Energy"},
    {"HUMEDAD", "Water"},
    {"PROTEINA_G", "Protein"},
    {"LIPS_TOT", "Fat"},
    {"AG_SAT", "Saturated"},
    {"AG_MONO", "Monounsaturated"},
    {"AG_POLI", "Polyunsaturated"},
    {"COLESTEROL", "Cholesterol"},
    {"H_CARB_G", "Carbs"},
    {"AZUCAR_G", "Sugars"},
    {"FIBRA_G", "Fiber"},
    {"ALMIDON_G", "Starch"},
    {"VA_UI", "Vitamin A"},
    {"VB1_MG", "B1 (Thiamine)"},
    {"VB2_MG", "B2 (Riboflavin)"},
    {"VB6_MG", "B6 (Pyridoxine)"},
    {"VB12_MCG", "B12 (Cyanocobalamin)"},
    {"VC_MG", "Vitamin C"},
    {"AFOLICO_MC", "Folate"},
    {"APANTO", "B5 (Pantothenic Acid)"},
    {"NIACINA_MG", "B3 (Niacin)"},
    {"VE", "Vitamin E"},
    {"CA_MG", "Calcium"},
    {"COBRE", "Copper"},
    {"HIERRO", "Iron"},
    {"POTASIO", "Potassium"},
    {"MAGNESIO", "Magnesium"},
    {"MANGANESO", "Manganese"},
    {"SODIO", "Sodium"},
    {"FOSFORO", "Phosphorus"},
    {"SELENIO", "Selenium"},
    {"ZINC", "Zinc"},
    {"ETANOL", "Alcohol"},
};

// Every equivalents field is zeroed for each food before its own group's field is set, so a food
// carries equivalents in at most one of them.
const std::vector<std::string> kEquivalentFields = {
    "EAZUCARES", "EAZGRASA", "ECARNE", "ECEREAL",  "EETANOL", "EFRUTAS",
    "EGRASAS",   "EGR_PROT", "ELECHE", "ELECHEAZ", "ELEGUM",  "EVERDURAS"};

bool contains(const std::string& text, const char* part) {
    // The search runs on the lower-cased text, so parts must be given in lower case.
    return lower(text).find(part) != std::string::npos;
}

// A drink whose moisture counts as liquid: beverages, fluid milks and juices ready to drink.
bool isDrink(const std::string& ndb, const std::string& english) {
    // Any dry form rules a food out first, even a juice concentrate or a milk powder.
    for (const char* dry : {"powder", "dry", "mix", "concentrate", "instant", "dehydrated"}) {
        if (contains(english, dry)) return false;
    }
    // Keys beginning "14" count as drinks outright. Keys beginning "01" count only when the name
    // starts with "milk," and is neither canned nor condensed.
    if (ndb.rfind("14", 0) == 0) return true;
    if (ndb.rfind("01", 0) == 0 && lower(english).rfind("milk,", 0) == 0) {
        return !contains(english, "canned") && !contains(english, "condensed");
    }
    // Otherwise any name that holds "juice" counts, except "juice pack".
    return contains(english, "juice") && !contains(english, "juice pack");
}

std::map<std::string, double> readRefuse(const std::string& path) {
    const Tsv refuse(path);
    std::map<std::string, double> result;
    for (std::size_t r = 0; r < refuse.size(); ++r) {
        const double percent = refuse.number(r, "DESPERDICIO");
        // A refuse of 100 % would leave no edible share, and the gross weights divide by that
        // share.
        if (percent < 0 || percent >= 100) throw std::runtime_error(path + ": refuse out of range");
        // A repeated NDB keeps the percentage of the later line.
        result[refuse.text(r, "NDB")] = percent;
    }
    return result;
}

struct Sources {
    // Each source file is read once here and shared by the naming pass and the row pass.
    explicit Sources(const std::string& dir)
        : extract(dir + "/sr24_foods.tsv"),
          refuse(readRefuse(dir + "/refuse.tsv")),
          namer(dir + "/glosario.tsv", dir + "/nombres.tsv"),
          kept(KeptEnglish::fromFile(dir + "/ingles_aceptado.tsv")),
          grouper(dir + "/reglas_grupos.tsv"),
          measures(dir + "/sr24_measures.tsv", dir + "/unidades.tsv") {}
    Tsv extract;
    std::map<std::string, double> refuse;
    SpanishNamer namer;
    KeptEnglish kept;
    FoodGrouper grouper;
    HouseholdMeasures measures;
};

void setMeasure(RowBuilder& row, const std::optional<HouseholdMeasure>& m, double edible) {
    if (!m) {
        // Without a household measure the food is given per 100 g, and the gross weight grows with
        // the refuse: at edible 0.8, P_BRUTO_G is 125.
        row.number("CANTIDAD", 100).text("U_INDIV", kGrams).number("PU_INDIV", 1);
        row.number("P_NETO_G", 100).number("P_BRUTO_G", 100 / edible);
        return;
    }
    // The program reads a quantity in grams as grams as purchased.
    const double amount = m->unit == kGrams ? m->amount / edible : m->amount;
    row.number("CANTIDAD", amount).text("U_INDIV", m->unit);
    // PU_INDIV is gross grams per unit. For example, 2 pieces weighing 50 g at edible 0.5 give 50
    // / 2 / 0.5 = 50. For a measure in grams, 100 g at edible 0.5 gives CANTIDAD 200 and PU_INDIV
    // 1.
    row.number("PU_INDIV", m->grams / amount / edible);
    row.number("P_NETO_G", m->grams).number("P_BRUTO_G", m->grams / edible);
}

void setNutrients(RowBuilder& row, const Tsv& x, std::size_t r) {
    for (const auto& [field, column] : kNutrientColumns)
        row.number(field, x.number(r, column));
    // Retinol activity equivalents: retinol plus provitamin A carotenoids.
    row.number("VA_RETIN",
               x.number(r, "Retinol") + x.number(r, "Beta-carotene") / 12.0 +
                   (x.number(r, "Alpha-carotene") + x.number(r, "Beta-cryptoxanthin")) / 24.0);
}

void setGroup(RowBuilder& row, const FoodGroup& group, const Tsv& x, std::size_t r) {
    row.text("EQUIV", group.name);
    for (const std::string& field : kEquivalentFields)
        row.number(field, 0);
    // A group with no grams per equivalent, which is Libre, gets no nutrient and no equivalents.
    if (group.gramsPerEquivalent == 0) {
        row.text("ELEMENTO", "").number("CANTPROD", 0).number("CANT_1EQ", 0);
        row.number("NUMEQ_100G", 0);
        return;
    }
    std::string column;
    // Finds the extract column that feeds the group's nutrient field.
    for (const auto& [field, source] : kNutrientColumns) {
        if (field == group.nutrientField) column = source;
    }
    const double content = x.number(r, column);
    // Equivalents per 100 g: for example, 21 g of protein at 7 g per equivalent gives 3.
    const double equivalents = content / group.gramsPerEquivalent;
    row.text("ELEMENTO", std::to_string(group.nutrientPosition)).number("CANTPROD", content);
    row.number("CANT_1EQ", group.gramsPerEquivalent).number("NUMEQ_100G", equivalents);
    row.number(group.equivalentsField, equivalents);
}

// The foods whose names keep English of their USDA names that Spanish does not take, English
// order, a misreading or an abbreviation the closed table does not hold, one line each, so that
// each gets a glossary word or a hand-written name.
std::vector<std::string> spanishFaults(const std::vector<std::string>& names, const Tsv& x,
                                       const KeptEnglish& kept) {
    std::vector<std::string> faults;
    for (std::size_t r = 0; r < x.size(); ++r) {
        // say adds one line per kind of fault for this food, listing each item found, and adds
        // nothing when the list is empty.
        const auto say = [&](const char* what, const std::vector<std::string>& found) {
            if (found.empty()) return;
            std::string line = std::string(what) + ":";
            for (const std::string& item : found)
                line += " «" + item + "»";
            faults.push_back(line + ": " + x.text(r, "ndb") + " " + names[r]);
        };
        say("English", kept.untranslated(names[r], x.text(r, "name")));
        say("abbreviation outside the table", abbreviationsOutsideTable(names[r]));
        say("English order or a misreading", misreadPhrases(names[r]));
    }
    return faults;
}

// Every food's name, shortened to 70 characters; throws std::runtime_error listing the foods
// whose names lose what they are, read apart from their family or are not all Spanish.
std::vector<std::string> foodNames(const Sources& s) {
    // A family holds foods whose USDA names differ: two foods of one name (a jar of 113 g and
    // one of 170 g) are told apart by hand.
    std::vector<std::string> families;
    std::vector<std::string> groups;
    std::map<std::string, std::set<std::string>> familyNames;
    std::map<std::string, std::size_t> groupSizes;
    for (std::size_t r = 0; r < s.extract.size(); ++r) {
        const std::string& english = s.extract.text(r, "name");
        // The first pass counts how many distinct English names share each family and how many
        // foods share each former group. A family or a group only matters once it has more than
        // one member.
        families.push_back(familyOf(english));
        familyNames[families.back()].insert(english);
        groups.push_back(formerGroupOf(english, s.namer.cutTranslation(english, 70)));
        ++groupSizes[groups.back()];
    }
    std::vector<NamedFood> named;
    std::vector<FinishedName> finished;
    for (std::size_t r = 0; r < s.extract.size(); ++r) {
        const std::string& ndb = s.extract.text(r, "ndb");
        const std::string& english = s.extract.text(r, "name");
        // A family that holds only one English name, or a group of a single food, is passed as an
        // empty string.
        const std::string family = familyNames[families[r]].size() > 1 ? families[r] : "";
        const std::string group = groupSizes[groups[r]] > 1 ? groups[r] : "";
        named.push_back(
            {ndb, s.namer.parts(ndb, english), family, s.namer.hasHandName(ndb), group});
        finished.push_back({ndb, english, "", family, group});
    }
    // Names are shortened over the whole list at once. The results line up with the extract rows
    // by index, which the loop below relies on.
    const std::vector<std::string> names = shortenedNames(named, 70);
    const std::vector<std::string> siblings = siblingGroups(named);
    for (std::size_t r = 0; r < names.size(); ++r) {
        finished[r].name = names[r];
        finished[r].siblings = siblings[r];
    }
    std::vector<std::string> found = nameFaults(finished);
    for (std::string& fault : spanishFaults(names, s.extract, s.kept))
        found.push_back(std::move(fault));
    std::string faults;
    for (const std::string& fault : found)
        faults += fault + "\n";
    // All faults are gathered before the throw, so one run lists every name to mend.
    if (!faults.empty()) throw std::runtime_error("food names to mend:\n" + faults);
    return names;
}

}  // namespace

ShippedTable buildFoodsTable(const std::string& sourceDir) {
    const Sources s(sourceDir + "/foods");
    ShippedTable table = foodsLayout();
    const auto& x = s.extract;
    const std::vector<std::string> names = foodNames(s);
    for (std::size_t r = 0; r < x.size(); ++r) {
        const std::string& ndb = x.text(r, "ndb");
        const std::string& english = x.text(r, "name");
        const auto refuse = s.refuse.find(ndb);
        // Foods without a refuse line are wholly edible; a refuse of 25 gives edible 0.75.
        const double edible = 1.0 - (refuse == s.refuse.end() ? 0.0 : refuse->second / 100.0);
        RowBuilder row(table);
        // CLAVE is the row's position from 1, so keys follow the extract's order.
        row.text("INSTITUCIO", "USDA ARS").number("CLAVE", static_cast<double>(r + 1));
        row.text("ALIMENTO", names[r]);
        row.text("AGUA", isDrink(ndb, english) ? "T" : "F").number("POR_COMES", edible);
        setMeasure(row, s.measures.chosen(ndb), edible);
        setNutrients(row, x, r);
        const Composition c{x.number(r, "Energy"), x.number(r, "Protein"), x.number(r, "Fat"),
                            x.number(r, "Carbs"),  x.number(r, "Sugars"),  x.number(r, "Alcohol")};
        setGroup(row, foodGroup(s.grouper.groupOf(ndb, english, c)), x, r);
        row.number("ASPARTAME", 0).text("CAPTURA", "20110901").text("FUENTE", "USDA SR24");
        row.text("REF", "NDB " + ndb).text("INGLES", shortenedName(nameParts(english), 80));
        table.rows.push_back(row.row());
    }
    // With keys counted from 1, this keeps the largest key at 19999.
    if (table.rows.size() >= 20000) throw std::runtime_error("food keys must stay below 20000");
    return table;
}

}  // namespace refgen
