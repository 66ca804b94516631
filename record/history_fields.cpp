/*
 * Declares the columns of each dated page's in-memory history table as ArrayFields of name, type
 * letter, length and decimals, with "Fecha" first. makeLists builds the page-to-list pairs once,
 * into a function-local static on historyFields' first call, and each lookup scans them by page
 * class name. The three recall pages share recallFields, and the guide and reports pages share
 * guideFields; each such page gets its own copy of the same columns.
 */
#include "record/history_fields.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace vitaplena {
namespace {

// A 'D' column of length 8; dated() puts it first, and recallFields adds it itself.
const ArrayField kFecha{QStringLiteral("Fecha"), 'D', 8, 0};

// Takes the list by value, so the insertion at the front works on the caller's temporary and the
// result is moved out.
std::vector<ArrayField> dated(std::vector<ArrayField> fields) {
    fields.insert(fields.begin(), kFecha);
    return fields;
}

ArrayField number(const char* name, int length, int decimals) {
    return {QString::fromUtf8(name), 'N', length, decimals};
}

ArrayField text(const char* name, int length) {
    return {QString::fromUtf8(name), 'C', length, 0};
}

// The 24-hour recall's totals, one list for each of the three recall pages.
std::vector<ArrayField> recallFields() {
    // Fecha and Energia, then six shares 3 wide, eighteen amounts 5 wide with one decimal and
    // twenty with sizes of their own: 46 columns in all.
    std::vector<ArrayField> fields{kFecha, number("Energia", 4, 0)};
    for (const char* share :
         {"PctProtein", "PctLipTot", "PctAGSat", "PctAGMono", "PctAGPoli", "PctHC"})
        fields.push_back(number(share, 3, 0));
    for (const char* amount :
         {"EAzucar", "ECarne", "ECereal", "EEtanol", "EFrutas", "EGrasas", "ELeche", "ELeguminos",
          "EVerduras", "Proteinas", "LipidosTot", "AGSaturado", "AGMonoinsa", "AGPolinsa",
          "Colesterol", "HCarbono", "Azucar", "Fibra"})
        fields.push_back(number(amount, 5, 1));
    // Each entry's pair is the length, then the decimals: VB1_MG is 6 wide with 2 decimals.
    const std::pair<const char*, std::pair<int, int>> rest[] = {
        {"Liquidos", {5, 0}}, {"VA_RETIN", {7, 0}},   {"VB1_MG", {6, 2}},   {"VB2_MG", {6, 2}},
        {"VB6_MG", {6, 2}},   {"VB12_MCG", {7, 2}},   {"VC_MG", {7, 1}},    {"AFOLICO_MC", {7, 1}},
        {"APANTO", {7, 2}},   {"NIACINA_MG", {7, 2}}, {"VE", {7, 2}},       {"CA_MG", {6, 0}},
        {"HIERRO", {7, 2}},   {"POTASIO", {6, 0}},    {"MAGNESIO", {6, 0}}, {"SODIO", {6, 0}},
        {"FOSFORO", {5, 0}},  {"SELENIO", {5, 0}},    {"ZINC", {6, 1}},     {"ETANOL", {5, 1}},
    };
    for (const auto& [name, size] : rest)
        fields.push_back(number(name, size.first, size.second));
    return fields;
}

// The energy and shares of a food guide, as the guide and reports pages list them.
std::vector<ArrayField> guideFields() {
    return dated({number("Kcal", 6, 1), number("Proteina", 4, 1), number("Lipidos", 4, 1),
                  number("HdeC", 6, 1)});
}

std::vector<std::pair<std::string_view, std::vector<ArrayField>>> makeLists() {
    return {
        // Each value with the decimals of the page's field that shows it.
        {"EVANTROPOMETRICA",
         dated({number("Estatura", 3, 0), number("Peso", 7, 2), number("IMC", 7, 1),
                number("Cintura", 3, 0), number("Cadera", 3, 0), number("Brazo", 3, 0),
                number("Muñeca", 3, 0), number("PBicipital", 7, 1), number("PTricipita", 7, 1),
                number("PSubescapu", 7, 1), number("PSuprailia", 7, 1),
                number("SumaPliegs", 7, 1)})},
        {"ACTFISICA",
         dated({number("Descanso", 5, 2), number("MuyLigera", 5, 2), number("Ligera", 5, 2),
                number("Moderada", 5, 2), number("Intensa", 5, 2), number("FactActiv", 5, 2),
                number("GastoEneB", 5, 0), number("GastoEneT", 5, 0)})},
        {"HABITOS",
         dated({text("Apetito", 8), text("Desayuno", 11), text("Comida", 11), text("Cena", 11)})},
        {"DIAGNOSTICO", dated({text("Diagnostico", 50)})},
        {"HABITOS2", dated({text("Problemas", 50)})},
        {"BIOQUIMICA", dated({number("GLUCOSA", 4, 0), number("COLESTEROL", 4, 0),
                              number("LDL", 4, 0), number("HDL", 4, 0), number("TRIGLICER", 4, 0),
                              number("HEMOGLOBIN", 4, 1), number("ALBUMINA", 4, 1)})},
        // The menarche is a text shown as it stands, though the column is a date's.
        {"GINECOLOGICOS", dated({{QStringLiteral("Menarquia"), 'D', 8, 0},
                                 {QStringLiteral("FUM"), 'D', 8, 0},
                                 text("Estado", 20)})},
        {"RECORDATORIO1", recallFields()},
        {"RECORDATORIO2", recallFields()},
        {"RECORDATORIO3", recallFields()},
        {"GUIAALIMENTARIA", guideFields()},
        {"RECOMENDACION", dated({text("Recomendac", 100)})},
        {"REPORTES", guideFields()},
    };
}

}  // namespace

const std::vector<ArrayField>& historyFields(std::string_view page) {
    // Built on the first call and kept for the program's lifetime; C++ makes this initialisation
    // run once even under concurrent first calls.
    static const auto lists = makeLists();
    for (const auto& [name, fields] : lists) {
        // The comparison is exact and case-sensitive, so "habitos" is not found.
        if (name == page) return fields;
    }
    throw std::out_of_range("no history for page " + std::string(page));
}

}  // namespace vitaplena
