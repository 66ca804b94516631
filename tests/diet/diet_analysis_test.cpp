/*
 * Checks the diet analysis, which turns a patient's stored recalls for one date into consumption
 * per food group, recommended equivalents and energy shares. The groups table gives ten analysed
 * rows. Each row names the day-total field it reads and says how its recommendation comes from the
 * guide. analyseDiet weighs the date's recalls by an option and takes recommendations from the
 * guide stored for that patient and date. The analyse helper always pairs the analysis with
 * storedGuide for the same patient and date, so every case writes recalls and guides first and
 * analyses afterwards.
 */
#include "diet/diet_analysis.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "diet/analysis_rows.h"
#include "diet/stored_guide.h"
#include "record/fact_copies.h"
#include "tests/diet/report_test_folder.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

using testing::kOtherPatient;
using testing::kPatient;
using testing::kReportDay;

// Field numbers of the day-total row the analysis reads.
constexpr int kEnergyField = 5;
constexpr int kProteinField = 7;
constexpr int kVegetablesField = 50;

class DietAnalysisTest : public testing::ReportFolderTest {
  protected:
    // The guide is the one stored for the same patient and date as the recalls. A date with no
    // stored guide therefore gives an analysis whose guide is not marked stored and whose
    // recommendations are all zero.
    DietAnalysis analyse(int option, xbase::Date date = kReportDay) {
        return analyseDiet(MRECORDAT(*model_), kPatient, date, option, rows_,
                           storedGuide(model_->tables(), kPatient, date));
    }
};

TEST_F(DietAnalysisTest, TheShippedGroupsGiveTenRowsNumberedByRecord) {
    const int groups[] = {1, 2, 3, 5, 6, 10, 13, 14, 18, 19};
    // CONSUMO is the field number of the day-total row that each analysed row reads. Row 0 reads
    // field 50, the vegetables field, and row 8 reads field 5, the energy field; the weighting
    // case below relies on both.
    const int consumed[] = {50, 44, 42, 49, 41, 47, 45, 39, 5, 43};
    for (size_t n = 0; n < kAnalysisRows; ++n) {
        EXPECT_EQ(rows_.AANALISISVACIO[n].GRUPO, groups[n]) << n;
        EXPECT_EQ(rows_.AANALISISBASE[n].CONSUMO, consumed[n]) << n;
        EXPECT_EQ(rows_.AANALISISVACIO[n].NUMEQUIV, 0) << n;
    }
    EXPECT_EQ(rows_.AANALISISVACIO[0].IMPRESION, QStringLiteral("Verduras"));
    EXPECT_EQ(rows_.AANALISISVACIO[0].GUIATXT, QStringLiteral("Verd."));
    // These are the three kinds of map. Row 4 sums guide rows 6 to 9, row 8 takes the guide's
    // total energy, and row 9 always recommends the fixed number 2.
    EXPECT_EQ(rows_.AANALISISBASE[4].map, GroupMap(GuideRowsSum{{6, 7, 8, 9}}));
    EXPECT_EQ(rows_.AANALISISBASE[8].map, GroupMap(GuideTotalEnergy{}));
    EXPECT_EQ(rows_.AANALISISBASE[9].map, GroupMap(2.0));
}

TEST_F(DietAnalysisTest, AGroupsTableWithoutTenAnalysedRowsIsRefusedNamingTheFile) {
    model_.reset();
    {
        auto table = xbase::Table::open(xbase::resolvePath(dir.path(), "Equivalentes.Dbf"),
                                        xbase::OpenOptions::exclusiveUse());
        // Zeroing CONSUMO in the first record leaves nine rows with a consumption field, one short
        // of the ten the reader requires.
        table->goTo(1);
        table->putNumber("CONSUMO", 0);
        table->commit();
        table->close();
    }
    try {
        readAnalysisRows(dir.path());
        // This line is reached only if readAnalysisRows returns instead of throwing.
        ADD_FAILURE() << "accepted";
    } catch (const FoodGroupsFault& fault) {
        EXPECT_TRUE(fault.message().contains(QStringLiteral("\"Equivalentes.Dbf\"")));
        EXPECT_TRUE(fault.message().contains(QStringLiteral("10 grupos con consumo y tiene 9")));
    }
}

TEST(GroupMapTest, EachKindGivesItsRecommendation) {
    GuideEquivalents guide{};
    // Guide row k holds k equivalents. A sum over rows 6 to 9 then gives 6+7+8+9 = 30, and the
    // energy kind returns the first total, 1850.
    for (size_t n = 0; n < guide.size(); ++n)
        guide[n] = static_cast<double>(n + 1);
    const GuideTotals totals{1850, 15, 25, 60};
    EXPECT_EQ(recommendedEquivalents(GuideRowsSum{{1}}, guide, totals), 1);
    EXPECT_EQ(recommendedEquivalents(GuideRowsSum{{6, 7, 8, 9}}, guide, totals), 30);
    EXPECT_EQ(recommendedEquivalents(GuideTotalEnergy{}, guide, totals), 1850);
    EXPECT_EQ(recommendedEquivalents(2.0, guide, totals), 2);
}

// Which recalls a date of the weighting cases has.
enum class Recalls { Day1, Day1Day2, Day1Weekend, All, Day2Only };

struct WeightingCase {
    int option;
    Recalls recalls;
    double energy;  // day 1 1400, day 2 2100, weekend 2800 kcal
};

// Each Recalls value, cast to int, is a day offset from kReportDay (Day1 0, Day1Day2 1,
// Day1Weekend 2, All 3, Day2Only 4), so each set of recalls sits on a date of its own.
xbase::Date dateOf(Recalls recalls) {
    return kReportDay.addDays(static_cast<int>(recalls));
}

TEST_F(DietAnalysisTest, TheRecallsOfTheDateAreWeightedByEveryOption) {
    // The expected energies follow from recalls of 1400, 2100 and 2800 kcal. Option 2 gives
    // (1400+2100)/2 = 1750 for days 1 and 2, and 2100/2 = 1050 for day 2 alone. Option 3 gives
    // 2100, the mean of all three. Option 4 with all three gives (5×1750 + 2×2800)/7 = 2050.
    // Option 5 with day 1 and the weekend gives (5×1400 + 2×2800)/7 = 1800. Options 0 and 6 give
    // 1400, the same as option 1.
    const WeightingCase cases[] = {
        {1, Recalls::All, 1400},         {2, Recalls::Day1Day2, 1750},
        {2, Recalls::Day1Weekend, 1400}, {2, Recalls::Day2Only, 1050},
        {3, Recalls::All, 2100},         {3, Recalls::Day1Day2, 1750},
        {3, Recalls::Day1Weekend, 1400}, {4, Recalls::All, 2050},
        {4, Recalls::Day1Day2, 1750},    {4, Recalls::Day1Weekend, 1400},
        {5, Recalls::All, 1800},         {5, Recalls::Day1Day2, 1400},
        {5, Recalls::Day1Weekend, 1800}, {0, Recalls::All, 1400},
        {6, Recalls::All, 1400},         {1, Recalls::Day1, 1400},
    };
    // Each day eats one vegetable equivalent per 700 kcal.
    const std::map<int, std::vector<int>> days{{static_cast<int>(Recalls::Day1), {1}},
                                               {static_cast<int>(Recalls::Day1Day2), {1, 2}},
                                               {static_cast<int>(Recalls::Day1Weekend), {1, 3}},
                                               {static_cast<int>(Recalls::All), {1, 2, 3}},
                                               {static_cast<int>(Recalls::Day2Only), {2}}};
    for (const auto& [recalls, stored] : days) {
        for (const int day : stored) {
            // Recall d stores 700·(d+1) kcal and d+1 vegetable equivalents: recall 1 has 1400 kcal
            // and 2 equivalents, recall 2 has 2100 and 3, recall 3 has 2800 and 4.
            const double energy = 700.0 * (day + 1);
            putRecallTotal(kPatient, dateOf(static_cast<Recalls>(recalls)), day,
                           {{kEnergyField, energy}, {kVegetablesField, day + 1.0}});
        }
    }
    // Another patient's recall and another date's take no part.
    putRecallTotal(kOtherPatient, dateOf(Recalls::Day1), 2, {{kEnergyField, 9000}});
    putRecallTotal(kPatient, kReportDay.addDays(-1), 2, {{kEnergyField, 9000}});
    for (const WeightingCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "option " << c.option << " recalls " << static_cast<int>(c.recalls));
        const DietAnalysis analysis = analyse(c.option, dateOf(c.recalls));
        EXPECT_NEAR(analysis.totals[kEnergy], c.energy, 1e-9);
        EXPECT_NEAR(analysis.AANALISIS[8].CONSUMO, c.energy, 1e-9);
        // Vegetables are weighted the same way as energy, so their consumption is always the
        // energy divided by 700.
        EXPECT_NEAR(analysis.AANALISIS[0].CONSUMO, c.energy / 700, 1e-9);
    }
}

TEST_F(DietAnalysisTest, SharesOfEnergyAreRoundedOverAtLeastOneKcal) {
    struct Case {
        double energy;
        double protein;
        double PctProt;
    };
    // Protein counts 4 kcal per gram. 70 g is 280 kcal, or 15.14% of 1850, kept as 15.1. With no
    // energy the divisor is at least 1 kcal, so 2 g gives 8/1 = 800% and 0 g gives 0.
    const Case cases[] = {{1850, 70, 15.1}, {0, 0, 0}, {0, 2, 800}};
    int day = 0;
    for (const Case& c : cases) {
        // Each case gets its own date, 40 or more days after kReportDay, so its single recall is
        // the only one analysed.
        const xbase::Date date = kReportDay.addDays(40 + day++);
        putRecallTotal(kPatient, date, 1, {{kEnergyField, c.energy}, {kProteinField, c.protein}});
        const DietAnalysis analysis = analyse(1, date);
        EXPECT_DOUBLE_EQ(analysis.shares.PctProt, c.PctProt) << c.energy;
    }
}

TEST_F(DietAnalysisTest, RecommendationsComeFromTheGuideStoredForTheDate) {
    // Guide rows 6 to 9 hold 1+2+0.5+1 = 4.5, which analysed row 4 sums. Row 14's 4 is what
    // analysed row 7 recommends, and 1850 is the energy analysed row 8 takes.
    putGuide(kPatient, kReportDay, 1850, {{1, 3}, {6, 1}, {7, 2}, {8, 0.5}, {9, 1}, {14, 4}});
    // A guide of another patient and one from a week earlier must not be chosen; their row 1
    // values, 9 and 7, would show up in analysed row 0.
    putGuide(kOtherPatient, kReportDay, 2500, {{1, 9}});
    putGuide(kPatient, kReportDay.addDays(-7), 1200, {{1, 7}});
    const DietAnalysis stored = analyse(1);
    EXPECT_TRUE(stored.guide.stored);
    EXPECT_EQ(stored.AANALISIS[0].NUMEQUIV, 3);
    EXPECT_EQ(stored.AANALISIS[4].NUMEQUIV, 4.5);
    EXPECT_EQ(stored.AANALISIS[7].NUMEQUIV, 4);
    EXPECT_EQ(stored.AANALISIS[8].NUMEQUIV, 1850);
    EXPECT_EQ(stored.AANALISIS[9].NUMEQUIV, 2);
    EXPECT_EQ(stored.guide.GUIA1[0], 1850);

    // A day later there is no stored guide, so every recommendation and the guide's first total
    // fall to zero.
    const DietAnalysis none = analyse(1, kReportDay.addDays(1));
    EXPECT_FALSE(none.guide.stored);
    EXPECT_EQ(none.AANALISIS[0].NUMEQUIV, 0);
    EXPECT_EQ(none.AANALISIS[8].NUMEQUIV, 0);
    EXPECT_EQ(none.guide.GUIA1[0], 0);
}

TEST_F(DietAnalysisTest, TheVariablesGoInTheirOrderWithTheStoredGuidesEnergy) {
    putGuide(kPatient, kReportDay, 1850, {});
    // Day-total fields 12 and 34 come out as Colesterol and Sodio, and the recall's energy as
    // EnergiaC. EnergiaG is the stored guide's 1850.
    putRecallTotal(kPatient, kReportDay, 1, {{kEnergyField, 1600}, {12, 310}, {34, 2400}});
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Dra. Ana");
    // The first of the four answer strings becomes Disfruta, and cFecha is kReportDay written as
    // yyyymmdd.
    const auto variables = dietAnalysisVariables(
        settings, kPatient, kReportDay, 34, {QStringLiteral("Siempre"), {}, {}, {}}, analyse(1));
    const char* names[] = {"Usuario", "dgp",         "ssa",        "Direccion", "Telefonos",
                           "Email",   "NumPaciente", "cFecha",     "Edad",      "Disfruta",
                           "Apetito", "Cuando",      "Sintomas",   "EnergiaC",  "EnergiaG",
                           "PctProt", "PctLipidos",  "Colesterol", "PctHdeC",   "PctSaturados",
                           "Sodio",   "Fibra",       "PctMono",    "PctPoli"};
    ASSERT_EQ(variables.size(), std::size(names));
    for (size_t n = 0; n < variables.size(); ++n)
        EXPECT_EQ(variables[n].first, QString::fromLatin1(names[n]));
    EXPECT_EQ(variables[0].second.toString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(variables[7].second.toString(), QStringLiteral("20130506"));
    EXPECT_EQ(variables[9].second.toString(), QStringLiteral("Siempre"));
    EXPECT_EQ(variables[13].second.toDouble(), 1600);
    EXPECT_EQ(variables[14].second.toDouble(), 1850);
    EXPECT_EQ(variables[17].second.toDouble(), 310);
    EXPECT_EQ(variables[20].second.toDouble(), 2400);
}

}  // namespace
}  // namespace vitaplena
