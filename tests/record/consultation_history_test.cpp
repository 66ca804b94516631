/*
 * Checks the one history row that a consultation section builds from a stored record, for five
 * sections. Each HistoryCase gives a section page, a fill step that writes fields into the record
 * the way another station would, and the exact row expected. HistoryRowTest stores that record for
 * patient 7 and an empty one for patient 8 on the same day. It then calls SELECCION for patient 7
 * and compares the row column by column, by value and by QVariant type. The instantiations cover
 * labels looked up from numeric codes, labels joined from ticked logical fields, plain numbers,
 * and padded text with dates and a status chosen from several flags.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <string>

#include "record/consultation_section.h"
#include "tests/record/section_test_folder.h"

namespace vitaplena {
namespace {

using testing::SectionFolderTest;
using testing::ymd;

// The same day held two ways: kDay is what the record is stored under, and kShownDay is the QDate
// that the first column of every expected row must equal, in value and in type.
const xbase::Date kDay = ymd(2011, 3, 3);
const QDate kShownDay(2011, 3, 3);

// A record of one section as another station stores it, and the history row
// the patient's opening shows for it.
struct HistoryCase {
    // Used as the test name suffix, so every name below uses only letters, digits and underscores,
    // as gtest requires.
    std::string name;
    // Page name passed to section() to pick the section under test.
    const char* page;
    // Cases that give {} here leave the fill empty, and their rows show what an untouched record
    // converts to.
    std::function<void(xbase::Table&)> fill;
    // The full expected row, starting with the date; its size must also equal the number of
    // history fields of the section.
    BARRAYSERVER::Row row;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const HistoryCase& c, std::ostream* out) {
    *out << c.name;
}

class HistoryRowTest : public SectionFolderTest,
                       public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(HistoryRowTest, ShowsTheStoredRecordConverted) {
    const HistoryCase& c = GetParam();
    ConsultationSection& section = this->section(c.page);
    // Patient 8's empty record on the same day must stay out, so the row count of 1 below shows
    // that the history is filtered by patient.
    storeRecord(section.tableName(), 7, kDay, c.fill);
    storeRecord(section.tableName(), 8, kDay);  // the next patient's stays out
    SectionContext context = contextFor(7);
    section.SELECCION(context);

    ASSERT_EQ(section.history().rows().size(), 1u);
    const BARRAYSERVER::Row& shown = section.history().rows().front();
    ASSERT_EQ(shown.size(), c.row.size());
    // Ties the row to the section's history fields, so a column added to one and not the other
    // fails here.
    ASSERT_EQ(static_cast<size_t>(shown.size()), section.history().fields().size());
    for (qsizetype column = 0; column < shown.size(); ++column) {
        EXPECT_EQ(shown[column], c.row[column]) << "column " << column;
        // The type check fixes whether each column holds a double, a QString or a QDate, not just
        // what it compares equal to.
        EXPECT_EQ(shown[column].typeId(), c.row[column].typeId()) << "column " << column;
    }
}

// Copies the names into a vector because the array behind an initializer_list ends with the full
// expression that created it, while the returned function runs later inside the test.
std::function<void(xbase::Table&)> ticks(std::initializer_list<const char*> fields) {
    std::vector<std::string> names(fields.begin(), fields.end());
    return [names](xbase::Table& t) {
        for (const std::string& name : names)
            t.putLogical(name, true);
    };
}

// Same as ticks, for numeric fields with their values, copied into owning strings for the same
// lifetime reason.
std::function<void(xbase::Table&)> numbers(
    std::initializer_list<std::pair<const char*, double>> v) {
    std::vector<std::pair<std::string, double>> values(v.begin(), v.end());
    return [values](xbase::Table& t) {
        for (const auto& [name, value] : values)
            t.putNumber(name, value);
    };
}

// Builds the expected text from UTF-8, so accented labels match and the column is typed QString.
QVariant text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Habits rows hold the date, an appetite label and three place labels, from DESAYUNOL, COMIDAL and
// CENAL. The cases map APETITOACT 1, 2 and 3 to Bueno, Moderado and Pobre, and 0 or 9 to empty
// text. Places 1 to 5 map to Casa, Trabajo, Escuela, Restaurante and Otro, and 0 or 7 to N/A.
// LUNCHL has no column, so its 2 leaves no trace.
INSTANTIATE_TEST_SUITE_P(
    Habits, HistoryRowTest,
    ::testing::Values(
        HistoryCase{"appetite_0_and_places_0",
                    "HABITOS",
                    {},
                    {kShownDay, text(""), text("N/A"), text("N/A"), text("N/A")}},
        HistoryCase{
            "appetite_good_and_three_places",
            "HABITOS",
            numbers(
                {{"APETITOACT", 1}, {"DESAYUNOL", 1}, {"LUNCHL", 2}, {"COMIDAL", 4}, {"CENAL", 5}}),
            {kShownDay, text("Bueno"), text("Casa"), text("Restaurante"), text("Otro")}},
        HistoryCase{"appetite_moderate_and_places_out_of_the_list",
                    "HABITOS",
                    numbers({{"APETITOACT", 2}, {"DESAYUNOL", 7}, {"COMIDAL", 2}, {"CENAL", 3}}),
                    {kShownDay, text("Moderado"), text("N/A"), text("Trabajo"), text("Escuela")}},
        HistoryCase{"appetite_poor",
                    "HABITOS",
                    numbers({{"APETITOACT", 3}}),
                    {kShownDay, text("Pobre"), text("N/A"), text("N/A"), text("N/A")}},
        HistoryCase{"appetite_unknown_code",
                    "HABITOS",
                    numbers({{"APETITOACT", 9}}),
                    {kShownDay, text(""), text("N/A"), text("N/A"), text("N/A")}}),
    [](const auto& p) { return p.param.name; });

// Symptoms rows join the labels of the ticked fields in the section's own order, not the order
// passed to ticks, as the third case shows with POLIURIA given first and shown last. Each label is
// followed by a blank except Ninguna, and nothing ticked gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Symptoms, HistoryRowTest,
    ::testing::Values(
        HistoryCase{"none_ticked", "HABITOS2", {}, {kShownDay, text("")}},
        HistoryCase{"chewing_and_none",
                    "HABITOS2",
                    ticks({"MASTICACIO", "NINGUNA"}),
                    {kShownDay, text("Masticación Ninguna")}},
        HistoryCase{"field_order_with_trailing_blank",
                    "HABITOS2",
                    ticks({"POLIURIA", "SABOR", "GLUCOSA"}),
                    {kShownDay, text("Percepción del Sabor Intolerancia a la Lactosa Poliuria ")}},
        HistoryCase{
            "every_other_symptom",
            "HABITOS2",
            ticks({"SALIVACION", "DEGLUCION", "NAUSEA", "ASCO", "VOMITO", "MAREOS", "REFLUJO",
                   "GASTRITIS", "COLITIS", "ESTRNIMIEN", "DIARREA", "FLATULEN", "ALERGIAS",
                   "GLUTEN", "OINTOLERAN", "POLIFAGIA", "POLIDIPSIA"}),
            {kShownDay, text("Salivación Deglución Náusea Asco Vómito Mareos Reflujo Gastritis "
                             "Colitis Estreñimiento Diarrea Flatulencia Alergias alimentarias "
                             "Intolerancia al Gluten Otras Intolerancias Polifagia Polidipsia ")}}),
    [](const auto& p) { return p.param.name; });

// Biochemistry rows carry the seven numbers after the date as doubles, with their decimals kept.
INSTANTIATE_TEST_SUITE_P(Biochemistry, HistoryRowTest,
                         ::testing::Values(HistoryCase{
                             "seven_values",
                             "BIOQUIMICA",
                             numbers({{"GLUCOSA", 95},
                                      {"COLESTEROL", 180},
                                      {"LDL", 100},
                                      {"HDL", 45},
                                      {"TRIGLICER", 150},
                                      {"HEMOGLOBIN", 13.5},
                                      {"ALBUMINA", 4.2}}),
                             {kShownDay, 95.0, 180.0, 100.0, 45.0, 150.0, 13.5, 4.2}}),
                         [](const auto& p) { return p.param.name; });

// Gynaecology rows hold the menarche text, the FUM date and one status. Embarazada wins over
// Lactancia, Lactancia wins over Menopausia, and Normal shows when no flag is set; an unset FUM
// shows as a null QDate.
INSTANTIATE_TEST_SUITE_P(
    Gynaecology, HistoryRowTest,
    ::testing::Values(
        HistoryCase{"pregnant_and_lactating",
                    "GINECOLOGICOS",
                    [](xbase::Table& record) {
                        // The text comes back padded with blanks to 16 characters, the same width
                        // as the all-blank column of the other cases.
                        record.putString("MENARQUIA", "12 años");
                        record.putDate("FUM", ymd(2010, 7, 1));
                        record.putLogical("EMBARAZOAC", true);
                        record.putLogical("LACTANCIA", true);
                    },
                    {kShownDay, text("12 años         "), QDate(2010, 7, 1), text("Embarazada")}},
        HistoryCase{"lactating",
                    "GINECOLOGICOS",
                    ticks({"LACTANCIA", "MENOPAUSIA"}),
                    {kShownDay, text("                "), QDate(), text("Lactancia")}},
        HistoryCase{"menopause",
                    "GINECOLOGICOS",
                    ticks({"MENOPAUSIA"}),
                    {kShownDay, text("                "), QDate(), text("Menopausia")}},
        HistoryCase{"normal",
                    "GINECOLOGICOS",
                    {},
                    {kShownDay, text("                "), QDate(), text("Normal")}}),
    [](const auto& p) { return p.param.name; });

// Diagnosis rows join ticked labels the way symptoms rows do; Insuficiencia Renal ends its text
// with no trailing blank, while every other label carries one.
INSTANTIATE_TEST_SUITE_P(
    Diagnosis, HistoryRowTest,
    ::testing::Values(
        HistoryCase{"none", "DIAGNOSTICO", {}, {kShownDay, text("")}},
        HistoryCase{"obesity_and_renal_failure",
                    "DIAGNOSTICO",
                    ticks({"DGOBESIDAD", "DGRENAL"}),
                    {kShownDay, text("Obesidad Insuficiencia Renal")}},
        HistoryCase{
            "every_other_one",
            "DIAGNOSTICO",
            ticks({"DGDIABETE1", "DGDIABETE2", "DGCARDIOV", "DGCOLESTER", "DGTRIGLICE",
                   "DGARTERIAL", "DGGOTA", "DGALCOHOL", "DGCANCER", "DGCIRROSIS"}),
            {kShownDay, text("Diabetes 1 Diabetes 2 Enf. Cardiovasculares Hipercolesterolemia "
                             "Hipertrigliceridemia Hipertensión Gota Alcoholismo Cáncer "
                             "Cirrosis ")}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace vitaplena
