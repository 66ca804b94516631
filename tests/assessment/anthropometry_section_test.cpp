/*
 * Tests the EVANTROPOMETRICA consultation section against a real Consulta1.DBF in a test data
 * folder. SetUp adds the section and writes patient 7's row to Pacientes.DBF. Tests then go
 * through contextFor, initialise, set, store, SELECCIONA or SELECCION and save, and read the table
 * back with recordOf or datesOf. kStored pairs each page property with its column, the number
 * stored and the value loaded; segments() adds the rows only the newer layout holds.
 * OlderAnthropometryTable repeats the round trip on a table cut to its first 26 fields.
 */
#include "assessment/anthropometry_section.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <filesystem>
#include <string>
#include <vector>

#include "assessment/anthropometry_carry_on.h"
#include "controls/valor.h"
#include "store/table_layouts.h"
#include "tests/assessment/anthropometry_test_folder.h"
#include "tests/record/section_test_folder.h"

// The anthropometric evaluation stored in and loaded from a real
// "Consulta1.DBF": every field, the older 26-field layout, what a new
// evaluation holds, what a load gives the window, and what a save refuses.
namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::SectionFolderTest;
using testing::ymd;

const std::string kTable = "Consulta1.DBF";
const xbase::Date kMarch3 = ymd(2011, 3, 3);
constexpr int kPatient = 7;

// The fixture's helpers reach the section's page by property name, so every test goes through the
// same page the window uses.
class AnthropometrySectionTest : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        addSection();
        storePatient();
    }
    void addSection() { model_->addSection(makeEVANTROPOMETRICA()); }
    // The patient the saves show has its row, as a saved patient has.
    void storePatient() const {
        // The row is committed and its locks released before any save opens the folder's tables.
        auto pacientes = testing::Station::open(dir.path(), "Pacientes.DBF");
        pacientes->append();
        pacientes->putNumber("NUMERO", kPatient);
        pacientes->commit();
        pacientes->unlockAll();
    }
    ConsultationSection& evaluation() { return section("EVANTROPOMETRICA"); }
    DatedPageValues& page() { return evaluation().page(); }
    void set(const char* property, const QVariant& value) {
        page().set(QString::fromLatin1(property), value);
    }
    QVariant valueOf(const char* property) { return page().value(QString::fromLatin1(property)); }
    // The segmental rows, each given 1.5 × its place among them.
    std::vector<std::pair<const SectionRow*, double>> segments() {
        std::vector<std::pair<const SectionRow*, double>> found;
        for (const SectionRow& row : evaluation().rows()) {
            if (row.leastFields == 27) found.emplace_back(&row, 1.5 * double(found.size() + 1));
        }
        return found;
    }
    // Impedance segments use DecimalLoadedWhole: stored as typed, loaded as a whole number.
    static bool isImpedance(const SectionRow& row) {
        return row.conversion == Conversion::DecimalLoadedWhole;
    }
    SaveResult save() {
        // The save needs the patient number of the row storePatient wrote. The callback answers
        // true to every question the save asks.
        model_->record().NNUMPAC = kPatient;
        model_->record().LALTA = false;
        return model_->PBGUARDAR([](const QString&, const QString&) { return true; });
    }
};

// One value of the page, what its field stores and what comes back.
struct StoredCase {
    const char* property;
    QVariant typed;
    const char* field;
    double stored;
    QVariant loaded;
};

// A height of 170.6 is stored and loaded as 170, so ESTATURA keeps only the whole part. An int
// frame of 2 comes back as the double 2.0.
const StoredCase kStored[] = {
    {"NTIPOCUERPO", 2, "COMPLEXION", 2, 2.0},
    {"NALTURA", 170.6, "ESTATURA", 170, 170.0},
    {"NPESO", 72.25, "PESO", 72.25, 72.25},
    {"NIMC", 24.8, "IMC", 24.8, 24.8},
    {"NCINTURA", 80.0, "CINTURA", 80, 80.0},
    {"NCADERA", 97.0, "CADERA", 97, 97.0},
    {"NBRAZO", 30.0, "BRAZO", 30, 30.0},
    {"NMUNECA", 15.0, "MUNECA", 15, 15.0},
    {"NGEB", 1376.0, "GEB", 1376, 1376.0},
    {"NIMPEDANCIA", 512.5, "IMPEDANCIA", 512.5, 512.5},
    {"NMGRASA", 20.1, "MASAGRASA", 20.1, 20.1},
    {"NMMAGRA", 52.15, "MASAMAGRA", 52.15, 52.15},
    {"NAGUA", 38.2, "AGUATOTAL", 38.2, 38.2},
    {"NBICIPITAL", 10.5, "PBICIPITAL", 10.5, 10.5},
    {"NTRICIPITAL", 15.0, "PTRICIPITA", 15, 15.0},
    {"NSUBESCAPULAR", 12.0, "PSUBESCAPU", 12, 12.0},
    {"NSUPRAILIACO", 8.5, "PSUPRAILIA", 8.5, 8.5},
    {"NSUMPLIEGUES", 46.0, "SUMAPLIEGS", 46, 46.0},
    {"NICC", 0.82, "ICC", 0.82, 0.82},
    {"NAMB", 50.942, "AREAMBRAZO", 50.942, 50.942},
    {"NPCTGRASACORP", 30.5, "PCTGRACORP", 30.5, 30.5},
    {"NEXCESOGRASA", 1.4, "GRASAEXESO", 1.4, 1.4},
};

TEST_F(AnthropometrySectionTest, EveryFieldTravelsToTheTableAndBack) {
    SectionContext context = contextFor(kPatient);
    evaluation().initialise(context);
    for (const StoredCase& c : kStored)
        set(c.property, c.typed);
    for (const auto& [row, value] : segments())
        page().set(row->property, value);
    set("AIDEAL", QVariantList{21.0, 33.0});
    evaluation().store(context, true);

    const auto stored = recordOf(kTable, kPatient, kSectionsToday);
    ASSERT_FALSE(stored->eof());
    for (const StoredCase& c : kStored)
        EXPECT_DOUBLE_EQ(stored->getNumber(c.field), c.stored) << c.field;
    for (const auto& [row, value] : segments()) {
        EXPECT_DOUBLE_EQ(stored->getNumber(row->field), value) << row->field;
    }
    // PCTIDEALGR receives the upper bound of AIDEAL {21, 33}. PCTGRASA is left at 0.
    EXPECT_DOUBLE_EQ(stored->getNumber("PCTIDEALGR"), 33);
    EXPECT_DOUBLE_EQ(stored->getNumber("PCTGRASA"), 0) << "never written";

    set("AIDEAL", QVariantList{8.0, 20.0});
    // AIDEAL is changed to {8, 20} before loading; it still reads {8, 20} afterwards, which shows
    // the load leaves it alone.
    ASSERT_EQ(evaluation().SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    for (const StoredCase& c : kStored)
        EXPECT_EQ(valueOf(c.property), c.loaded) << c.property;
    for (const auto& [row, value] : segments()) {
        // An impedance segment holding 4.5 is expected back as 4.
        const QVariant expected = isImpedance(*row) ? QVariant(int(value)) : QVariant(value);
        EXPECT_EQ(page().value(row->property), expected) << row->field;
    }
    EXPECT_EQ(valueOf("AIDEAL"), QVariant(QVariantList{8.0, 20.0})) << "not loaded";
    EXPECT_FALSE(page().LMODIFICADO);
}

// Every measure and the facts are filled first, so the test can check that initialise empties
// them. NTIPOCUERPO keeps its 2, AIDEAL keeps its range, and the range text is cleared.
TEST_F(AnthropometrySectionTest, ANewEvaluationEmptiesTheMeasuresAndKeepsTheFrame) {
    SectionContext context = contextFor(kPatient);
    for (const StoredCase& c : kStored)
        set(c.property, c.typed);
    for (const auto& [row, value] : segments())
        page().set(row->property, value);
    set("AIDEAL", QVariantList{21.0, 33.0});
    set("CPCTIDEALGRASA", QStringLiteral("21-33%"));
    model_->facts().NGEB = 1376;
    model_->facts().NIMC = 24.8;
    model_->facts().NPESO = 72.25;
    page().LMODIFICADO = true;

    evaluation().initialise(context);

    for (const StoredCase& c : kStored) {
        const QVariant expected =
            c.property == std::string("NTIPOCUERPO") ? c.typed : QVariant(0.0);
        EXPECT_EQ(valueOf(c.property), expected) << c.property;
    }
    for (const auto& [row, value] : segments()) {
        EXPECT_EQ(VALORF(page().value(row->property)), 0.0) << row->field;
    }
    EXPECT_EQ(valueOf("AIDEAL"), QVariant(QVariantList{21.0, 33.0}));
    EXPECT_EQ(valueOf("CPCTIDEALGRASA"), QVariant(QString()));
    EXPECT_EQ(page().DFECHA, kSectionsToday);
    EXPECT_TRUE(page().DFECHAF.empty());
    EXPECT_FALSE(page().LMODIFICADO);
    EXPECT_EQ(model_->facts().NGEB, 0);
    EXPECT_EQ(model_->facts().NIMC, 0);
    EXPECT_EQ(model_->facts().NPESO, 0);
}

// These columns fill an earlier record with measures only, no body-fat figures.
void storeMeasures(xbase::Table& t) {
    t.putNumber("ESTATURA", 170);
    t.putNumber("PESO", 72);
    t.putNumber("IMC", 24.9);
    t.putNumber("CINTURA", 80);
    t.putNumber("CADERA", 97);
    t.putNumber("BRAZO", 30);
    t.putNumber("MUNECA", 15);
    t.putNumber("COMPLEXION", 2);
    t.putNumber("GEB", 1500);
    t.putNumber("PBICIPITAL", 10.5);
    t.putNumber("PTRICIPITA", 15);
    t.putNumber("PSUBESCAPU", 12);
    t.putNumber("PSUPRAILIA", 7.5);
    t.putNumber("SUMAPLIEGS", 45);
}

TEST_F(AnthropometrySectionTest, OpeningThePatientGivesTheWindowItsMeasures) {
    storeRecord(kTable, kPatient, kMarch3, storeMeasures);
    SectionContext context = contextFor(kPatient);
    // The habitual weight of 80 makes the loaded % 72 / 80 × 100 = 90.
    model_->record().NPESOHABITUAL = 80;
    evaluation().SELECCION(context);

    EXPECT_EQ(model_->facts().NGEB, 1500);
    EXPECT_EQ(model_->facts().NIMC, 24.9);
    EXPECT_EQ(model_->facts().NPESO, 72);
    EXPECT_EQ(valueOf("NPCTPESOHAB"), QVariant(90.0));
    EXPECT_FALSE(page().LMODIFICADO);
    // DFECHAF takes the loaded record's date; the load leaves the page unmodified.
    EXPECT_EQ(page().DFECHAF, kMarch3);

    ASSERT_EQ(evaluation().history().rows().size(), 1u);
    // The history row lists the date, height, weight, BMI, waist, hip, arm, wrist, the four folds
    // and their sum, in that order.
    const BARRAYSERVER::Row expected{
        QDate(2011, 3, 3), 170.0, 72.0, 24.9, 80.0, 97.0, 30.0, 15.0, 10.5, 15.0, 12.0, 7.5, 45.0};
    EXPECT_EQ(evaluation().history().rows().front(), expected);
}

// A percentage shown for an earlier habitual weight, or another patient's,
// does not stay beside a patient who has none.
TEST_F(AnthropometrySectionTest, WithoutAHabitualWeightThePercentageLoadsAsZero) {
    // The 95 set beforehand stands for a leftover figure. With no habitual weight the load must
    // reset it to 0 without marking the page modified.
    storeRecord(kTable, kPatient, kMarch3, storeMeasures);
    SectionContext context = contextFor(kPatient);
    set("NPCTPESOHAB", 95.0);
    evaluation().SELECCION(context);
    EXPECT_EQ(valueOf("NPCTPESOHAB").toDouble(), 0);
    EXPECT_FALSE(page().LMODIFICADO);
}

// Without a basal energy the evaluation is passed over, not refused. The save still reports Saved
// and names the section in its message, but appends nothing. With a basal energy of 1200 the save
// appends today's record.
TEST_F(AnthropometrySectionTest, AnEvaluationIsSavedOnlyWithABasalEnergy) {
    SectionContext context = contextFor(kPatient);
    evaluation().initialise(context);
    set("NPESO", 70.0);
    page().LMODIFICADO = true;
    EXPECT_FALSE(evaluation().wantsSave());
    EXPECT_TRUE(evaluation().passedOverReason(model_->record()).contains(QStringLiteral("GEB")));

    const SaveResult passedOver = save();
    EXPECT_EQ(passedOver.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(passedOver.message.contains(QStringLiteral("Evaluación Antropométrica")));
    EXPECT_TRUE(datesOf(kTable, kPatient).empty());

    set("NGEB", 1200.0);
    EXPECT_EQ(save().outcome, SaveOutcome::Saved);
    EXPECT_EQ(datesOf(kTable, kPatient), std::vector<xbase::Date>{kSectionsToday});
}

// What the patient and the page hold, and what the save says to write to
// have a basal energy.
struct MissingBasalCase {
    const char* name;
    bool born;
    double weight;
    double height;
    const char* wanted;
};

class MissingBasalEnergyTest : public AnthropometrySectionTest,
                               public ::testing::WithParamInterface<MissingBasalCase> {};

// The expected reason is the fixed sentence with the missing inputs slotted in.
TEST_P(MissingBasalEnergyTest, TheSaveNamesWhatTheBasalEnergyLacks) {
    const MissingBasalCase& c = GetParam();
    model_->record().DNACIMIENTO = c.born ? ymd(1980, 5, 20) : xbase::Date{};
    SectionContext context = contextFor(kPatient);
    evaluation().initialise(context);
    set("NPESO", c.weight);
    set("NALTURA", c.height);
    page().LMODIFICADO = true;
    ASSERT_FALSE(evaluation().wantsSave());
    EXPECT_EQ(evaluation().passedOverReason(model_->record()),
              QStringLiteral("falta el gasto energético basal (GEB); escriba %1 para calcularlo")
                  .arg(QString::fromUtf8(c.wanted)));

    const SaveResult passedOver = save();
    EXPECT_TRUE(passedOver.message.contains(QString::fromUtf8(c.wanted)))
        << passedOver.message.toStdString();
}

// A missing birth date is named first. Weight and height are named together even when only the
// height is 0, as in NoHeightWithABirthDate.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingBasalEnergyTest,
    ::testing::Values(
        MissingBasalCase{"MeasuredWithoutABirthDate", false, 28, 128,
                         "la fecha de nacimiento en Datos Personales"},
        MissingBasalCase{"NothingWithoutABirthDate", false, 0, 0,
                         "la fecha de nacimiento en Datos Personales, el peso y la estatura"},
        MissingBasalCase{"NoHeightWithABirthDate", true, 28, 0, "el peso y la estatura"}),
    [](const auto& p) { return std::string(p.param.name); });

struct RefusedCase {
    const char* name;
    const char* property;
    double value;
    const char* label;
};

class RefusedValue : public AnthropometrySectionTest,
                     public ::testing::WithParamInterface<RefusedCase> {};

// The basal energy is set so the out-of-range value is the only thing refusing the save. The page
// keeps what was typed.
TEST_P(RefusedValue, IsNamedAndNothingIsAppended) {
    SectionContext context = contextFor(kPatient);
    evaluation().initialise(context);
    set("NGEB", 1200.0);
    set(GetParam().property, GetParam().value);
    page().LMODIFICADO = true;

    const SaveResult result = save();
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(result.message.contains(QString::fromUtf8(GetParam().label)))
        << result.message.toStdString();
    EXPECT_TRUE(datesOf(kTable, kPatient).empty());
    EXPECT_EQ(valueOf(GetParam().property), QVariant(GetParam().value)) << "the page as typed";
}

INSTANTIATE_TEST_SUITE_P(
    AnthropometrySection, RefusedValue,
    ::testing::Values(RefusedCase{"NegativeWeight", "NPESO", -70, "Peso Actual (Kg)"},
                      RefusedCase{"FourDigitHeight", "NALTURA", 1000, "Estatura (cm)"},
                      RefusedCase{"NegativeTriceps", "NTRICIPITAL", -3, "Panículo Tricipital"}),
    [](const auto& test) { return std::string(test.param.name); });

// Of the two stored records, the 2011 one wins, so its 170 cm replaces the 2010 record's 168. The
// expected list is compared in its order. contextFor is called only to switch patients; another
// patient or patient 0 carries nothing.
TEST_F(AnthropometrySectionTest, TheNewestRecordCarriesItsMeasurements) {
    storeRecord(kTable, kPatient, ymd(2010, 5, 1),
                [](xbase::Table& t) { t.putNumber("ESTATURA", 168); });
    storeRecord(kTable, kPatient, kMarch3, storeMeasures);
    contextFor(kPatient);
    const std::vector<std::pair<QString, double>> expected = {
        {QStringLiteral("NALTURA"), 170},      {QStringLiteral("NBRAZO"), 30},
        {QStringLiteral("NCADERA"), 97},       {QStringLiteral("NCINTURA"), 80},
        {QStringLiteral("NMUNECA"), 15},       {QStringLiteral("NTIPOCUERPO"), 2},
        {QStringLiteral("NBICIPITAL"), 10.5},  {QStringLiteral("NTRICIPITAL"), 15},
        {QStringLiteral("NSUBESCAPULAR"), 12}, {QStringLiteral("NSUPRAILIACO"), 7.5},
        {QStringLiteral("NSUMPLIEGUES"), 45}};
    EXPECT_EQ(CARRYON(*model_), expected);

    contextFor(kPatient + 1);
    EXPECT_TRUE(CARRYON(*model_).empty());
    contextFor(0);
    EXPECT_TRUE(CARRYON(*model_).empty());
}

// "Consulta1.DBF" of the older layout: 26 fields, without the segments.
class OlderAnthropometryTable : public AnthropometrySectionTest {
  protected:
    // SectionFolderTest::SetUp is called directly. model_ is released so the table files can be
    // rebuilt before the model reopens, and no patient row is written.
    void SetUp() override {
        SectionFolderTest::SetUp();
        model_.reset();
        writeOlderLayout();
        openModel();
        addSection();
    }

    void writeOlderLayout() const {
        testing::removeTableFiles(dir.path(), "Consulta1");
        const TableLayout& layout = layouts::consulta1();
        // The first 26 fields of the current layout are the older layout. The assert checks that
        // the cut ends at GRASAEXESO.
        std::vector<xbase::FieldSpec> fields(layout.fields.begin(), layout.fields.begin() + 26);
        ASSERT_EQ(fields.back().name, "GRASAEXESO");
        const std::string path = dir.path() + "/" + kTable;
        xbase::Table::create(path, fields);
        auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
        // Only the layout's first tag is rebuilt, and the table is opened for exclusive use to
        // create it.
        const TagLayout& tag = layout.tags.front();
        table->createTag(tag.name, tag.keyText, tag.descending);
        table->close();
    }
};

TEST_F(OlderAnthropometryTable, StoresAndLoadsWithoutTheSegments) {
    SectionContext context = contextFor(kPatient);
    evaluation().initialise(context);
    for (const StoredCase& c : kStored)
        set(c.property, c.typed);
    for (const auto& [row, value] : segments())
        page().set(row->property, value);
    evaluation().store(context, true);

    const auto stored = recordOf(kTable, kPatient, kSectionsToday);
    ASSERT_FALSE(stored->eof());
    // The stored record has 26 fields, so the segmental values had nowhere to go.
    EXPECT_EQ(stored->fieldCount(), 26u);
    for (const StoredCase& c : kStored)
        EXPECT_DOUBLE_EQ(stored->getNumber(c.field), c.stored) << c.field;

    ASSERT_EQ(evaluation().SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    for (const StoredCase& c : kStored)
        EXPECT_EQ(valueOf(c.property), c.loaded) << c.property;
    // With no segment columns, every segment loads as 0.
    for (const auto& [row, value] : segments()) {
        EXPECT_EQ(VALORF(page().value(row->property)), 0.0) << row->field;
    }
}

}  // namespace
}  // namespace vitaplena
