/*
 * Tests the summary grid of a recall page and the page's setup. RESUMEN builds the five meal rows,
 * the total and the "% IDR" row from the meal lines. GETINFO fills the shares from the patient's
 * requirement and from an intake row read from IDR.DBF. The fixture replaces IDR.DBF with a small
 * table before the model opens, then sets the patient to a 25-year-old woman with a 2000 kcal
 * requirement. Further tests check that an unweighable unit blanks its meal and the totals, and
 * that new pages and the three page makers are set up correctly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "diet/recall_rows.h"
#include "foods/nutrient_summary.h"
#include "foods/nutrient_vector.h"
#include "tests/diet/recall_test_folder.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

using testing::mealRows;
using testing::recallLine;

class RecallSummary : public testing::RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        // The model is released while IDR.DBF is removed and recreated, and is opened again
        // afterwards on the new file.
        model_.reset();
        std::filesystem::remove(xbase::resolvePath(dir.path(), "IDR.DBF"));
        // The table holds only two rows, both with SEXO "M", for ages 30 and 70, each with VITA
        // 700.
        xbase::Table::create(dir.file("IDR.DBF"), {{"SEXO", 'C', 1, 0},
                                                   {"EDAD", 'N', 5, 1},
                                                   {"ESPECIAL", 'C', 1, 0},
                                                   {"VITA", 'N', 7, 1}});
        auto idr = testing::openTable(dir.path(), "IDR.DBF");
        for (const double age : {30.0, 70.0}) {
            idr->append();
            idr->putString("SEXO", "M");
            idr->putNumber("EDAD", age);
            idr->putNumber("VITA", 700);
            idr->commit();
        }
        idr->close();
        openModel();
        showPatient();
        model_->facts().LESMUJER = true;
        model_->facts().NEDAD = 25;
        model_->facts().NGET = 2000;
    }

    // Row 6 of the summary is the "% IDR" row.
    const BARRAYSERVER::Row& shares() { return recall(1).summary().at(6); }
};

TEST_F(RecallSummary, GETINFOComparesTheDayWithTheRequirementAndTheExactIntakeRow) {
    SectionContext context = model_->sectionContext();
    recall(1).setMeal(1, mealRows({recallLine(1, 1, "taza")}));
    recall(1).RESUMEN(context);
    recall(1).GETINFO(context);
    EXPECT_EQ(recall(1).summary().at(5)[1].toDouble(), 144);
    // A cup of milk is 144 kcal over a requirement of 2000, or 7.2%, shown as "7%". Milk adds no
    // vitamin A, hence 0% of 700 in column 27.
    EXPECT_EQ(shares()[1].toString(), QStringLiteral("7%"));
    EXPECT_EQ(shares()[27].toString(), QStringLiteral("0%"));
    // A band the table lacks finds no row, not the next one.
    model_->facts().NEDAD = 40;
    recall(1).GETINFO(context);
    EXPECT_EQ(shares()[27].toString(), QStringLiteral("N/A"));
    EXPECT_FALSE(recall(1).bases().intakes.has_value());
}

TEST_F(RecallSummary, TheIntakeTableIsReadOnceForTheSectionsLife) {
    SectionContext context = model_->sectionContext();
    // The first GETINFO reads the table and caches its row in the section's bases.
    recall(1).GETINFO(context);
    ASSERT_TRUE(recall(1).bases().intakes.has_value());
    {
        auto idr = testing::Station::open(dir.path(), "IDR.DBF");
        idr->goTop();
        idr->lockRecord();
        idr->putNumber("VITA", 1);
        idr->commit();
        idr->unlockAll();
    }
    recall(1).GETINFO(context);
    // The changed VITA is never read back, since the cached row from the first call is reused.
    EXPECT_EQ(recall(1).bases().intakes->value(Intake::VITA), 700);
}

// Each meal holds a sound line of its own energy; the failing one also
// holds bread weighed by the "lata", a unit without a weight.
const double kMealEnergy[] = {144, 75, 150, 130, 288};

// A failing value of 0 adds no extra line. Otherwise that meal also gets a piece of bread in the
// given unit: "pieza" weighs 75 kcal, while "lata" has no weight.
void fillMeals(RecallSection& recall, int failing, const char* unit) {
    const BARRAYSERVER::Row sound[] = {recallLine(1, 1, "taza"), recallLine(2, 1, "pieza"),
                                       recallLine(2, 2, "pieza"), recallLine(4, 1, "cucharada"),
                                       recallLine(1, 2, "taza")};
    for (int meal = 1; meal <= kRecallMeals; ++meal) {
        std::vector<BARRAYSERVER::Row> lines{sound[meal - 1]};
        if (meal == failing) lines.push_back(recallLine(2, 1, QString::fromLatin1(unit)));
        recall.setMeal(meal, mealRows(lines));
    }
}

// Column 1 of a summary row holds its energy.
double energy(const BARRAYSERVER::Row& row) {
    return row.at(1).toDouble();
}

TEST_F(RecallSummary, AMealThatCannotBeWeighedShowsItsTitleAloneAndSpoilsOnlyTheTotals) {
    SectionContext context = model_->sectionContext();
    for (const int failing : {1, 3, 5}) {
        SCOPED_TRACE(failing);
        fillMeals(recall(1), 0, "pieza");
        // A first successful summary fills every row with figures, so the failing run can be shown
        // to clear them.
        ASSERT_FALSE(recall(1).RESUMEN(context));  // figures a failure must not leave behind
        fillMeals(recall(1), failing, "lata");

        const std::optional<UnitWeightError> failure = recall(1).RESUMEN(context);

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->meal(), recallMealName(failing));
        EXPECT_EQ(failure->food(), QStringLiteral("Pan"));
        EXPECT_EQ(failure->unit(), QStringLiteral("lata"));
        const std::vector<BARRAYSERVER::Row>& rows = recall(1).summary();
        ASSERT_EQ(rows.size(), 7u);
        for (int meal = 1; meal <= kRecallMeals; ++meal) {
            // The failing meal's row shows only its title. Every other meal keeps its own energy.
            if (meal == failing)
                EXPECT_EQ(rows[meal - 1], emptySummaryRow(recallMealName(meal)));
            else
                EXPECT_EQ(energy(rows[meal - 1]), kMealEnergy[meal - 1]) << meal;
        }
        EXPECT_EQ(rows[5], emptySummaryRow(QStringLiteral("Total")));
        EXPECT_EQ(rows[6], emptySummaryRow(QStringLiteral("% IDR")));
        // GETINFO run after a failure finds no total to divide, so the share row stays blank.
        recall(1).GETINFO(context);  // the shares are taken again from no total
        EXPECT_EQ(shares(), emptySummaryRow(QStringLiteral("% IDR")));

        fillMeals(recall(1), failing, "pieza");
        EXPECT_FALSE(recall(1).RESUMEN(context));
        EXPECT_EQ(energy(recall(1).summary()[failing - 1]), kMealEnergy[failing - 1] + 75);
        // 787 plus the extra 75 kcal piece of bread is 862. Over 2000 that is 43.1%, shown as
        // "43%".
        EXPECT_EQ(energy(recall(1).summary()[5]), 862);
        EXPECT_EQ(shares()[1].toString(), QStringLiteral("43%"));
    }
}

TEST_F(RecallSummary, OfSeveralMealsThatCannotBeWeighedTheFirstIsTheFailure) {
    SectionContext context = model_->sectionContext();
    // Milk by the piece fails in meal 2, and the caldo by the piece fails in meal 4. Meal 2 comes
    // first, so it is the one reported.
    recall(1).setMeal(2, mealRows({recallLine(1, 1, "pieza")}));
    recall(1).setMeal(4, mealRows({recallLine(5, 1, "pieza")}));
    const std::optional<UnitWeightError> failure = recall(1).RESUMEN(context);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->meal(), QStringLiteral("Refrigerio Matutino"));
    EXPECT_EQ(failure->food(), QStringLiteral("Leche"));
    // Meal 4 is blanked too, though it is not the failure reported. Breakfast, left empty, sums to
    // 0.
    EXPECT_EQ(recall(1).summary()[3], emptySummaryRow(QStringLiteral("Refrigerio Vespertino")));
    EXPECT_EQ(energy(recall(1).summary()[0]), 0);
}

TEST_F(RecallSummary, ANewRecallStartsWithTwentyBlankLinesPerMealAndAZeroSummary) {
    model_->newConsultation("RECORDATORIO2");
    RecallSection& day2 = recall(2);
    EXPECT_EQ(day2.page().DFECHA, testing::kRecallToday);
    EXPECT_TRUE(day2.page().DFECHAF.empty());
    for (int meal = 1; meal <= 5; ++meal) {
        ASSERT_EQ(day2.meal(meal).size(), 20u);
        // The last padding line is a blank line dated today at position 20.
        EXPECT_EQ(day2.meal(meal)[19], blankRecallLine(testing::kRecallToday, 20));
    }
    ASSERT_EQ(day2.summary().size(), 7u);
    EXPECT_EQ(day2.summary()[5][1].toDouble(), 0);
    EXPECT_EQ(day2.verifyCaption(), QStringLiteral("Recordatorio Día 2"));
}

TEST(RecallSectionMakers, MakeTheThreeRecallPagesInTheirOrders) {
    AppContext app;
    const std::vector<RecallSectionMaker> makers = recallSectionMakers(app);
    ASSERT_EQ(makers.size(), 3u);
    const char* captions[] = {"Recordatorio Día 1", "Recordatorio Día 2",
                              "Recordatorio Fin de Semana"};
    for (int day = 1; day <= 3; ++day) {
        const RecallSectionMaker& maker = makers[day - 1];
        EXPECT_EQ(maker.page.tabName, "RECORDATORIO" + std::to_string(day));
        EXPECT_EQ(maker.page.caption, QString::fromUtf8(captions[day - 1]));
        // Day 1 gets tab order 10, and the weekend page gets 12. Reset and save orders follow the
        // same way, from 8 to 10, while open and start orders are fixed for all three pages.
        EXPECT_EQ(maker.page.tabOrder, 9 + day);
        EXPECT_TRUE(maker.page.dated);
        const std::unique_ptr<DatedSection> section = maker.section();
        EXPECT_EQ(section->pageName(), maker.page.tabName);
        EXPECT_EQ(section->orders().open, 8);
        EXPECT_EQ(section->orders().start, 10);
        EXPECT_EQ(section->orders().reset, 7 + day);
        EXPECT_EQ(section->orders().save, 7 + day);
    }
}

}  // namespace
}  // namespace vitaplena
