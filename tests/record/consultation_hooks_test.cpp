/*
 * Builds a consultation section over Consulta6.DBF from a hand-written description and checks what
 * each hook and row option of that description does. SetUp adds page hooks and then hands the
 * section to the model. Every step hook and page hook appends to log_ whether the page's
 * LMODIFICADO flag was set at that moment, so the tests can read both the order of steps and where
 * the flag gets cleared. The tests drive initialise, store, SELECCIONA, wantsSave and SELECCION,
 * and read the stored record back through recordOf.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "record/consultation_section.h"
#include "record/field_positions.h"
#include "tests/record/section_test_folder.h"

namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::SectionFolderTest;
using testing::ymd;

const std::string kEnergy = "Consulta6.DBF";

// A section over "Consulta6.DBF" (14 fields) that uses every hook of the
// rule, logging each step with the modified flag it found.
class SectionHooksTest : public SectionFolderTest {
  protected:
    void SetUp() override {
        SectionFolderTest::SetUp();
        // Each row tries one option. ACDESCANSO converts text to a decimal, FACTORACT saves
        // through its own function, GEB comes back whole, GEA has no fresh value, GEYL is not
        // loaded, GESYO needs 15 fields where the table has 14, and GET sets freshAfterClear.
        SectionDescription description{
            "ENERGIA",
            kEnergy,
            QStringLiteral("Energía"),
            {.open = 6, .start = 6, .reset = 3, .save = 6},
            {{"Fecha", 'D', 8, 0}, {"GastoEneT", 'N', 5, 0}},
            [](const xbase::Table& t) {
                return BARRAYSERVER::Row{dateAt(t, 2), t.getNumber("GET")};
            },
            {{.field = "ACDESCANSO",
              .property = QStringLiteral("NDESCANSO"),
              .conversion = Conversion::Decimal,
              .fresh = 0.0},
             {.field = "FACTORACT",
              .property = QStringLiteral("NFACTORACT"),
              .fresh = 0.0,
              .saved =
                  [](const DatedPageValues& page) {
                      // When LMENOR is set, FACTORACT is stored from CBDIAGNOSTICO instead of
                      // NFACTORACT; the second test sets both and expects 3, the CBDIAGNOSTICO
                      // value.
                      return page.value(QStringLiteral("LMENOR")).toBool()
                                 ? page.value(QStringLiteral("CBDIAGNOSTICO"))
                                 : page.value(QStringLiteral("NFACTORACT"));
                  }},
             {.field = "GEB",
              .property = QStringLiteral("NGEB"),
              .conversion = Conversion::DecimalLoadedWhole,
              .fresh = 0.0},
             {.field = "GEA", .property = QStringLiteral("NGEA")},
             {.field = "GEYL",
              .property = QStringLiteral("NGEMBARAZO"),
              .conversion = Conversion::Decimal,
              .fresh = 0.0,
              .loaded = false},
             {.field = "GESYO",
              .property = QStringLiteral("NGSOBREPESO"),
              .fresh = 0.0,
              .leastFields = 15},
             {.field = "GET",
              .property = QStringLiteral("NGET"),
              .fresh = 0.0,
              .freshAfterClear = true}},
            {.initialisedBeforeClear = logStep("initialised before"),
             .initialisedAfterClear = logStep("initialised after"),
             .loadedBeforeClear = logStep("loaded before"),
             .loadedAfterClear = logStep("loaded after"),
             .furtherCondition =
                 [](const DatedPageValues& page) {
                     // A modified page still counts as nothing to save while NGET is 0, which the
                     // third test checks.
                     return page.value(QStringLiteral("NGET")).toDouble() != 0;
                 },
             .takeFacts =
                 [](SectionContext& context, xbase::Table& table) {
                     // Copies GET into the model's facts; the last test shows that the newest
                     // record's value is the one that stays there.
                     context.facts.NGET = table.getNumber("GET");
                 }}};
        auto owned = std::make_unique<ConsultationSection>(std::move(description));
        owned->setPageHooks({[this] { log_.push_back("page initialised " + flag()); },
                             [this] { log_.push_back("page loaded " + flag()); }});
        // Taken before the move below, which leaves owned empty; moving the unique_ptr does not
        // move the section, so energy_ still points at it.
        energy_ = owned.get();
        model_->addSection(std::move(owned));
    }

    // Returns a step that logs its name with the flag of the page passed to it; name is captured
    // by value because the step outlives this call.
    PageStep logStep(std::string name) {
        return [this, name](SectionContext&, DatedPageValues& page) {
            log_.push_back(name + (page.LMODIFICADO ? " modified" : " clean"));
        };
    }
    // Reads the flag from the section's own page, for the page hooks, which get no page argument.
    std::string flag() const { return energy_->page().LMODIFICADO ? "modified" : "clean"; }

    // Reads a field of patient 7's record dated kSectionsToday; the eof check catches a store that
    // wrote nothing.
    double stored(const char* field) const {
        const auto table = recordOf(kEnergy, 7, kSectionsToday);
        EXPECT_FALSE(table->eof());
        return table->getNumber(field);
    }

    ConsultationSection* energy_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(SectionHooksTest, TheInitialiserRunsItsStepsAroundTheFlagAndKeepsWhatHasNoNewValue) {
    SectionContext context = contextFor(7);
    DatedPageValues& page = energy_->page();
    page.set(QStringLiteral("NGEA"), 1800.0);
    page.set(QStringLiteral("NGET"), 2500.0);
    // Set before initialise, so the log shows the before step seeing the flag and the after step
    // not seeing it.
    page.LMODIFICADO = true;
    log_.clear();
    energy_->initialise(context);

    // The initialiser clears the flag between its two steps and runs the page hook last.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"initialised before modified", "initialised after clean",
                                        "page initialised clean"}));
    // NGEA has no fresh value, so initialise keeps 1800, while NGET is reset to its fresh 0.
    EXPECT_EQ(page.value(QStringLiteral("NGEA")), QVariant(1800.0));
    EXPECT_EQ(page.value(QStringLiteral("NGET")), QVariant(0.0));
}

TEST_F(SectionHooksTest, RowsSaveAndLoadAsTheirDescriptionsSay) {
    SectionContext context = contextFor(7);
    energy_->initialise(context);
    DatedPageValues& page = energy_->page();
    page.set(QStringLiteral("NDESCANSO"), QStringLiteral("8.25"));
    page.set(QStringLiteral("LMENOR"), true);
    page.set(QStringLiteral("CBDIAGNOSTICO"), 3);
    page.set(QStringLiteral("NFACTORACT"), 1.55);
    page.set(QStringLiteral("NGEB"), 1234.6);
    page.set(QStringLiteral("NGEMBARAZO"), 300.0);
    page.set(QStringLiteral("NGSOBREPESO"), 150.0);
    page.set(QStringLiteral("NGET"), 2500.0);
    energy_->store(context, true);

    // Text 8.25 is stored as 8.25, FACTORACT takes CBDIAGNOSTICO's 3 because LMENOR is set, and
    // GEB's 1234.6 is stored as 1235.
    EXPECT_EQ(stored("ACDESCANSO"), 8.25);
    EXPECT_EQ(stored("FACTORACT"), 3);
    EXPECT_EQ(stored("GEB"), 1235);
    EXPECT_EQ(stored("GEYL"), 300);
    EXPECT_EQ(stored("GESYO"), 0);  // the table has too few fields for it

    // Changed after the store, so the load below shows that GEYL, marked not loaded, leaves
    // NGEMBARAZO as the user left it.
    page.set(QStringLiteral("NGEMBARAZO"), 99.0);
    page.LMODIFICADO = true;
    log_.clear();
    ASSERT_EQ(energy_->SELECCIONA(context, kSectionsToday).outcome, SelectOutcome::Loaded);
    EXPECT_EQ(page.value(QStringLiteral("NFACTORACT")), QVariant(3.0));
    // GEB loads as the int 1235, not as a double.
    EXPECT_EQ(page.value(QStringLiteral("NGEB")), QVariant(1235));
    EXPECT_EQ(page.value(QStringLiteral("NGEMBARAZO")), QVariant(99.0));  // never loaded
    EXPECT_EQ(page.value(QStringLiteral("NGSOBREPESO")), QVariant(0.0));  // its new value
    // On a load the page hook runs while the flag is still set and before the after step, unlike
    // initialise, where it runs after the clear.
    EXPECT_EQ(log_, (std::vector<std::string>{"loaded before modified", "page loaded modified",
                                              "loaded after clean"}));
}

TEST_F(SectionHooksTest, TheFurtherConditionKeepsAModifiedDatedPageFromTheSave) {
    SectionContext context = contextFor(7);
    energy_->initialise(context);
    energy_->page().LMODIFICADO = true;
    // The page is modified, but NGET is still 0 after initialise, so the further condition keeps
    // it out of the save.
    EXPECT_FALSE(energy_->wantsSave());
    energy_->page().set(QStringLiteral("NGET"), 2100.0);
    EXPECT_TRUE(energy_->wantsSave());
}

TEST_F(SectionHooksTest, OpeningThePatientTakesTheWindowFactsOfTheNewestRecord) {
    // Stored oldest first; the facts must follow the newer record, GET 2100.
    storeRecord(kEnergy, 7, ymd(2010, 1, 5), [](xbase::Table& t) { t.putNumber("GET", 1900); });
    storeRecord(kEnergy, 7, ymd(2010, 6, 5), [](xbase::Table& t) { t.putNumber("GET", 2100); });
    SectionContext context = contextFor(7);
    energy_->SELECCION(context);
    EXPECT_EQ(model_->facts().NGET, 2100);
    EXPECT_EQ(energy_->history().rows().size(), 2u);
}

}  // namespace
}  // namespace vitaplena
