/*
 * Runs each consultation section through a full cycle. It initialises the section, types every row
 * and stores it for patient 7 on kSectionsToday, then reads the table back as another station
 * would. After that it initialises again and loads the record with SELECCIONA. Each RoundTripCase
 * gives a value for every row, plus the stored field values where storing changes them and the
 * loaded values where loading changes them; rows not in loaded must come back as typed. Values and
 * QVariant types are both compared, so a conversion that turns a double into an int is caught.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QVariantMap>
#include <map>
#include <string>

#include "record/consultation_section.h"
#include "tests/record/section_test_folder.h"

namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::SectionFolderTest;

// A field as another station reads it, by its type.
QVariant storedValue(const xbase::Table& table, const char* name) {
    // Dispatches on the DBF field type: N as a number, L as logical, D as its dtos text, and
    // anything else as text; fieldIndex is dereferenced, so name must be a field of the table.
    const xbase::FieldDescriptor& field = table.field(*table.fieldIndex(name));
    if (field.type == 'N') return table.getNumber(name);
    if (field.type == 'L') return table.getLogical(name);
    if (field.type == 'D') return QString::fromStdString(table.getDate(name).dtos());
    return QString::fromStdString(table.getText(name));
}

// Every row of one section typed, what the table then holds where it
// differs from the typed value, and what loading gives back where it differs.
struct RoundTripCase {
    std::string page;
    // Property to typed value; it must cover every row of the section, or the test fails naming
    // the untested row.
    QVariantMap typed;
    // Field name to the value storedValue must return; fields not listed are not checked.
    std::map<std::string, QVariant> stored;
    // Property to its value after loading, listed only where it differs from typed.
    QVariantMap loaded;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.page;
}

class SectionRoundTripTest : public SectionFolderTest,
                             public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SectionRoundTripTest, StartsEmptyAndStoresAndLoadsEveryRowWithItsConversion) {
    const RoundTripCase& c = GetParam();
    SectionContext context = contextFor(7);
    ConsultationSection& section = this->section(c.page.c_str());
    DatedPageValues& page = section.page();

    section.initialise(context);
    EXPECT_EQ(page.DFECHA, kSectionsToday);
    EXPECT_TRUE(page.DFECHAF.empty());
    EXPECT_FALSE(page.LMODIFICADO);
    for (const SectionRow& row : section.rows()) {
        // Every row of these sections must have a fresh value for the checks that follow.
        ASSERT_TRUE(row.fresh) << row.field;
        EXPECT_EQ(page.value(row.property), *row.fresh) << row.field;
        EXPECT_EQ(page.value(row.property).typeId(), row.fresh->typeId()) << row.field;
        // A row added to a section without a typed value in its case fails here.
        ASSERT_TRUE(c.typed.contains(row.property)) << "untested row " << row.field;
    }

    for (auto it = c.typed.begin(); it != c.typed.end(); ++it)
        page.set(it.key(), it.value());
    section.store(context, true);

    const auto stored = recordOf(section.tableName(), 7, kSectionsToday);
    ASSERT_FALSE(stored->eof());
    for (const auto& [field, value] : c.stored)
        EXPECT_EQ(storedValue(*stored, field.c_str()), value) << field;

    // Initialised again before the load so each row is back at its fresh value and only a real
    // load can bring the typed values back.
    section.initialise(context);
    ASSERT_EQ(section.SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(page.DFECHA, kSectionsToday);
    EXPECT_EQ(page.DFECHAF, kSectionsToday);
    EXPECT_FALSE(page.LMODIFICADO);
    for (const SectionRow& row : section.rows()) {
        // Rows not listed under loaded are expected to load exactly as typed.
        const QVariant expected = c.loaded.value(row.property, c.typed.value(row.property));
        EXPECT_EQ(page.value(row.property), expected) << row.field;
        EXPECT_EQ(page.value(row.property).typeId(), expected.typeId()) << row.field;
    }
}

// RGBAPETACT typed as text 3 is stored as 3.0 and loads as the int 3. RGBDISFRUTA 2.7 is stored as
// 2.0 and loads as 2, with the fraction dropped. CQHORAS loses its trailing blanks once stored,
// and a \n line break is stored and loaded as \r\n.
RoundTripCase habits() {
    return {"HABITOS",
            {{"RGBAPETACT", QStringLiteral("3")},
             {"RGBDISFRUTA", 2.7},
             {"CBDESAYUNO", true},
             {"CBCMATUTINA", false},
             {"CBCOMIDA", true},
             {"CBCVESPERTINA", true},
             {"CBCENA", true},
             {"LUGARDES", 1.0},
             {"LUGARCM", 2.0},
             {"LUGARCOM", 3.0},
             {"LUGARCV", 4.0},
             {"LUGARCENA", 5.0},
             {"RGBMISMAHORA", 1},
             {"RGBSALTARSE", 2},
             {"RGBENTRECOM", 1},
             {"CQHORAS", QStringLiteral("10:00 y 18:00  ")},
             {"CTIPOALIMENTOS", QStringLiteral("Frutas\nVerduras")},
             {"LHAMBRE", true},
             {"LANTOJO", false},
             {"LANSIEDAD", true},
             {"LMIEDO", true},
             {"LALEGRIA", true},
             {"LDISCIPLINA", true}},
            {{"APETITOACT", 3.0},
             {"DISFRCOMER", 2.0},
             {"QUEHORA", QStringLiteral("10:00 y 18:00")},
             {"TIPOALIM", QStringLiteral("Frutas\r\nVerduras")}},
            {{"RGBAPETACT", 3},
             {"RGBDISFRUTA", 2},
             {"CQHORAS", QStringLiteral("10:00 y 18:00")},
             {"CTIPOALIMENTOS", QStringLiteral("Frutas\r\nVerduras")}}};
}

// Ticks alternate starting from true over the 22 properties, so CMASTICACION (1st) and CPOLIURIA
// (21st) are true and CSALIVACION (2nd) and CNINGUNA (22nd) are false, which the four stored
// values check.
RoundTripCase symptoms() {
    RoundTripCase c{"HABITOS2", {{"CINTOLERANCIA", QStringLiteral("Lactosa")}}, {}, {}};
    bool ticked = true;
    for (const char* property :
         {"CMASTICACION", "CSALIVACION",  "CDEGLUCION", "CSABOR",     "CNAUSEA",  "CASCO",
          "CVOMITO",      "CMAREOS",      "CREFLUJO",   "CGASTRITIS", "CCOLITIS", "CESTRENIMIENTO",
          "CDIARREA",     "CFLATULENCIA", "CALERGIAS",  "CGLUCOSA",   "CGLUTEN",  "COINTOLERANCIAS",
          "CPOLIFAGIA",   "CPOLIDIPSIA",  "CPOLIURIA",  "CNINGUNA"}) {
        c.typed.insert(QString::fromLatin1(property), ticked);
        ticked = !ticked;
    }
    c.stored = {
        {"MASTICACIO", true}, {"SALIVACION", false}, {"NINGUNA", false}, {"POLIURIA", true}};
    return c;
}

// Biochemistry stores every number as typed, decimals included, and loads nothing different.
RoundTripCase biochemistry() {
    return {"BIOQUIMICA",
            {{"NGLUCOSA", 95.0},
             {"NCOLESTEROL", 180.0},
             {"NLDL", 100.0},
             {"NHDL", 45.0},
             {"NTRIGLICERIDOS", 150.0},
             {"NHEMOGLOBINA", 13.5},
             {"NALBUMINA", 4.2},
             {"COTROS", QStringLiteral("Ferritina baja")}},
            {{"HEMOGLOBIN", 13.5}, {"ALBUMINA", 4.2}, {"OTROS", QStringLiteral("Ferritina baja")}},
            {}};
}

// NCICLO 28.7 is stored and loaded as 28.0, NSANGRADO typed as text 5 becomes 5.0, DFUM is stored
// in dtos text form, and the menarche text is stored unchanged.
RoundTripCase gynaecology() {
    return {"GINECOLOGICOS",
            {{"CMENARQUIA", QStringLiteral("12 años")},
             {"DFUM", QDate(2011, 2, 20)},
             {"NCICLO", 28.7},
             {"NSANGRADO", QStringLiteral("5")},
             {"NEMBARAZOS", 2.0},
             {"LEMBARAZO", true},
             {"CANTICONCEPTIVO", QStringLiteral("Ninguno")},
             {"LLACTANCIA", true},
             {"LMENOPAUSIA", true},
             {"NANOMENO", QStringLiteral("2005")}},
            {{"CICLO", 28.0},
             {"SANGRADO", 5.0},
             {"FUM", QStringLiteral("20110220")},
             {"MENARQUIA", QStringLiteral("12 años")}},
            {{"NCICLO", 28.0}, {"NSANGRADO", 5.0}}};
}

// Ticks alternate starting from false over the 12 properties, so LDDIABETES1 and LDRENAL are true;
// the \n of CDIAGNOSTICO comes back as \r\n.
RoundTripCase diagnosis() {
    RoundTripCase c{"DIAGNOSTICO",
                    {{"CDIAGNOSTICO", QStringLiteral("Control\nmensual")}},
                    {{"DIAGNOSTIC", QStringLiteral("Control\r\nmensual")}},
                    {{"CDIAGNOSTICO", QStringLiteral("Control\r\nmensual")}}};
    bool ticked = false;
    for (const char* property : {"LDOBESIDAD", "LDDIABETES1", "LDDIABETES2", "LDCARDIOVASCULAR",
                                 "LDCOLESTEROL", "LDTRIGLICERIDO", "LDARTERIAL", "LDGOTA",
                                 "LDALCOHOL", "LDCANCER", "LDCIRROSIS", "LDRENAL"}) {
        c.typed.insert(QString::fromLatin1(property), ticked);
        ticked = !ticked;
    }
    return c;
}

// Each case is named by its page.
INSTANTIATE_TEST_SUITE_P(EverySection, SectionRoundTripTest,
                         ::testing::Values(habits(), symptoms(), biochemistry(), gynaecology(),
                                           diagnosis()),
                         [](const auto& p) { return p.param.page; });

}  // namespace
}  // namespace vitaplena
