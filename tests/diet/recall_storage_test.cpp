/*
 * Tests how recall pages are saved to and loaded from two tables. Recordatorio.DBF holds one
 * nutrient row per patient, date, day and meal, where meal 0 is the day's total. RecordatDet.DBF
 * holds one row per food line, with its meal, order, food key and quantity. The fixture's helpers
 * open both tables through station(), separately from the model, and read back what a save left.
 * Each test fills a page with fill(), saves it through the model, and then checks the stored rows
 * or the reloaded page. For refused saves, the tests check that both tables stay empty or
 * unchanged and that the page stays marked modified.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "diet/recall_rows.h"
#include "record/record_error.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/record/patient_deleted_elsewhere.h"
#include "tests/support/files.h"
#include "tests/support/food_edits.h"

namespace vitaplena {
namespace {

using testing::kPatient;
using testing::mealRows;
using testing::recallLine;
using testing::ymd;

const xbase::Date kMay = ymd(2013, 5, 2);
// What ends the message of a save refused before it wrote anything.
const QString kNothingSaved = QStringLiteral("\n\nNo se guardó ningún cambio.");
// Earlier than kMay, so a recall stored under it becomes the patient's oldest.
const xbase::Date kApril = ymd(2013, 4, 11);

// The helpers read through their own station, so they see only what the model has committed to the
// files.
class RecallStorage : public testing::RecallFolderTest {
  protected:
    // (meal, order, key, quantity) of the stored lines of (date, day), in tag order.
    std::vector<std::vector<double>> storedLines(xbase::Date date, int day) const {
        // Rows come back as doubles so a whole meal's lines can be compared with one vector
        // literal.
        auto lines = station("RecordatDet.DBF");
        std::vector<std::vector<double>> found;
        // The first 15 characters of the meal-0 key are used as a partial key. The loop re-checks
        // patient, date and day itself, so it stops at the first line of another recall and
        // returns empty when nothing matches.
        lines->seek(xbase::Value::character(recallKey(kPatient, date, day, 0).substr(0, 15)), true);
        for (; !lines->eof() && lines->getNumber("NUMERO") == kPatient &&
               lines->getDate("FECHA") == date && lines->getNumber("DIA") == day;
             lines->skip())
            found.push_back({lines->getNumber("COMIDA"), lines->getNumber("ORDEN"),
                             lines->getNumber("CLAVE"), lines->getNumber("CANTIDAD")});
        return found;
    }

    // The stored vector of (date, day, meal); nullopt when the row is missing.
    std::optional<NutrientVector> storedRow(xbase::Date date, int day, int meal) const {
        // Exact seek on the full key. A failed seek means the save never wrote that meal's row.
        auto records = station("Recordatorio.DBF");
        if (!records->seek(xbase::Value::character(recallKey(kPatient, date, day, meal))))
            return std::nullopt;
        return storedVector(*records);
    }

    // Counts every record from the top regardless of patient, so zero proves a refused save
    // appended nothing at all.
    size_t rowCount(const std::string& file) const {
        auto table = station(file);
        size_t count = 0;
        for (table->goTop(); !table->eof(); table->skip())
            ++count;
        return count;
    }

    // A day-1 recall of May with breakfast and lunch, saved.
    void saveMayRecall() {
        showPatient();
        fill(1, kMay,
             {{1, mealRows({recallLine(1, 1, "taza"), recallLine(2, 2, "pieza")})},
              {3, mealRows({recallLine(2, 1, "pieza")})}});
        ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    }
};

TEST_F(RecallStorage, ASavedRecallStoresItsSixRowsAndItsLines) {
    // Meals 2, 4 and 5 are empty, yet rows 0 to 5 must all exist: the save writes a row for every
    // meal plus the total.
    saveMayRecall();
    for (int meal = 0; meal <= 5; ++meal)
        EXPECT_TRUE(storedRow(kMay, 1, meal).has_value()) << meal;
    // Each entry is (meal, order, food key, quantity), in the order the line table's tag returns
    // them.
    const std::vector<std::vector<double>> expected = {{1, 1, 1, 1}, {1, 2, 2, 2}, {3, 1, 2, 1}};
    EXPECT_EQ(storedLines(kMay, 1), expected);
    // Breakfast energy sits in slot 1: 144 for the cup of milk plus 150 for two pieces of bread.
    // Lunch's single piece is 75, so each piece is 75.
    EXPECT_EQ(storedRow(kMay, 1, 1)->slot(1), 144 + 150);  // 240 g of milk, 60 g of bread
    EXPECT_EQ(storedRow(kMay, 1, 1)->slot(kLiquidsSlot), 211);
    EXPECT_EQ(storedRow(kMay, 1, 3)->slot(1), 75);
    // A successful save clears the modified flag and records the stored date in DFECHAF.
    EXPECT_FALSE(recall(1).page().LMODIFICADO);
    EXPECT_EQ(recall(1).page().DFECHAF, kMay);
    SectionContext context = model_->sectionContext();
    // isStored is true only for the exact page and date that were saved: April on day 1 and May on
    // day 2 both report false.
    EXPECT_TRUE(recall(1).isStored(context, kMay));
    EXPECT_FALSE(recall(1).isStored(context, kApril));
    EXPECT_FALSE(recall(2).isStored(context, kMay));
}

TEST_F(RecallStorage, TheDayTotalIsTheSumOfTheFiveMeals) {
    showPatient();
    fill(2, kMay,
         {{1, mealRows({recallLine(1, 1, "taza")})},
          {2, mealRows({recallLine(2, 1, "pieza")})},
          {3, mealRows({recallLine(1, 0.5, "litro"), recallLine(2, 3, "pieza")})},
          {5, mealRows({recallLine(2, 45, "g")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // Sums meals 1 to 5 slot by slot, to compare with the meal-0 row the save wrote.
    NutrientVector sum;
    for (int meal = 1; meal <= 5; ++meal)
        sum += *storedRow(kMay, 2, meal);
    const NutrientVector total = *storedRow(kMay, 2, 0);
    for (int slot = 1; slot <= kLiquidsSlot; ++slot)
        EXPECT_NEAR(total.slot(slot), sum.slot(slot), 1e-9) << slot;
    // 144 for a cup of milk, 75 for a piece of bread, 300 for half a litre of milk, 225 for three
    // pieces, and 113 for 45 g of bread. At 150 kcal per 60 g, 45 g gives 112.5, and the stored
    // row holds it as 113.
    EXPECT_EQ(total.slot(1), 144 + 75 + 300 + 225 + 113);
}

TEST_F(RecallStorage, AReloadRenumbersTheLinesPadsToTwentyAndASaveDeletesTheEmptiedPlaces) {
    showPatient();
    // The lines are placed at positions 1, 3 and 7, leaving gaps that the reload must close.
    fill(1, kMay,
         {{1, mealRows(
                  {recallLine(1, 1, "taza"), recallLine(2, 2, "pieza"), recallLine(2, 3, "pieza")},
                  {1, 3, 7})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    ASSERT_EQ(model_->SELECCIONA("RECORDATORIO1", kMay).outcome, SelectOutcome::Loaded);
    const std::vector<BARRAYSERVER::Row>& rows = recall(1).meal(1);
    // The reload pads each meal to 20 lines. Each line's position column is rewritten to its index
    // plus one.
    ASSERT_EQ(rows.size(), 20u);
    for (int place = 1; place <= 20; ++place)
        EXPECT_EQ(rows[place - 1][foodline::kPosicion - 1].toDouble(), place);
    EXPECT_EQ(rows[1][foodline::kCantidad - 1].toDouble(), 2);
    // The line first placed at 7 now sits third, keeping its quantity of 3 and its bread name.
    EXPECT_EQ(rows[2][foodline::kCantidad - 1].toDouble(), 3);
    EXPECT_EQ(rows[2][foodline::kTiempo - 1].toDouble(), 1);
    EXPECT_EQ(rows[2][foodline::kPlatillo - 1].toString(), QStringLiteral("Pan"));
    // The fourth place is padding: a blank line whose food key is 0.
    EXPECT_EQ(rows[3][foodline::kCveIng - 1].toDouble(), 0);
    // Day 2 was never filled, yet its breakfast also holds 20 lines.
    EXPECT_EQ(recall(2).meal(1).size(), 20u);

    // A reload leaves the page unmodified, and a save only writes a modified page. The flag is set
    // by hand to force the rewrite.
    recall(1).page().LMODIFICADO = true;
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // The second save stores places 1 to 3 and leaves no line under an emptied place, so exactly
    // three lines come back.
    const std::vector<std::vector<double>> expected = {{1, 1, 1, 1}, {1, 2, 2, 2}, {1, 3, 2, 3}};
    EXPECT_EQ(storedLines(kMay, 1), expected);
}

TEST_F(RecallStorage, ALineWhoseQuantityIsClearedIsDeleted) {
    saveMayRecall();
    std::vector<BARRAYSERVER::Row> breakfast = recall(1).meal(1);
    // Clearing the quantity, not the food, is what marks this line for deletion.
    breakfast[0][foodline::kCantidad - 1] = 0.0;
    recall(1).setMeal(1, breakfast);
    recall(1).page().LMODIFICADO = true;
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // The remaining breakfast line keeps its stored order 2. Lunch's line is untouched.
    const std::vector<std::vector<double>> expected = {{1, 2, 2, 2}, {3, 1, 2, 1}};
    EXPECT_EQ(storedLines(kMay, 1), expected);
}

// The pick-list only names the lists: a line is named from its food's row,
// and only a food gone from the tables leaves it "No Encontrado".
TEST_F(RecallStorage, ALineIsNamedFromItsFoodsRowAndAsNoEncontradoWithItsAmountsOnceThatIsGone) {
    saveMayRecall();
    // The cases run in order on the same saved recall, so the second reload also runs with milk
    // already missing from the pick-list.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* name;
    } cases[] = {
        {"the milk left out of the pick-list",
         [this] { app_.lists.AINGREDS.erase(app_.lists.AINGREDS.begin()); }, "Leche"},
        {"the milk deleted from the foods table",
         [this] { testing::removeFood(*testing::openTable(dir.path(), testing::kFoods), 1); },
         "No Encontrado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Each change is followed by a reload from the tables. The assertions below check what the
        // stored line alone supplies.
        ASSERT_EQ(model_->SELECCIONA("RECORDATORIO1", kMay).outcome, SelectOutcome::Loaded);
        const BARRAYSERVER::Row& milk = recall(1).meal(1)[0];
        EXPECT_EQ(milk[foodline::kPlatillo - 1].toString(), QString::fromUtf8(c.name));
        // Key, quantity, unit and net weight come from the stored line, so they survive the food's
        // disappearance. Only the name changes.
        EXPECT_EQ(milk[foodline::kCveIng - 1].toDouble(), 1);
        EXPECT_EQ(milk[foodline::kCantidad - 1].toDouble(), 1);
        EXPECT_EQ(milk[foodline::kUnidad - 1].toString(), QStringLiteral("taza"));
        EXPECT_DOUBLE_EQ(milk[foodline::kPesoNeto - 1].toDouble(), 240);  // as stored
        // Loading a line under "No Encontrado" does not mark the page modified.
        EXPECT_FALSE(recall(1).page().LMODIFICADO);
    }
}

// A recall stored before a later version of the program renamed its foods:
// its lines hold their foods' keys, so it opens with the new names, its
// lines, grams and summary as they were, and unchanged.
TEST_F(RecallStorage, AStoredRecallOpensWithItsFoodsNewNamesAndTheSameLinesAndSummary) {
    saveMayRecall();
    ASSERT_EQ(model_->SELECCIONA("RECORDATORIO1", kMay).outcome, SelectOutcome::Loaded);
    const std::vector<BARRAYSERVER::Row> breakfast = recall(1).meal(1), lunch = recall(1).meal(3);
    const std::vector<BARRAYSERVER::Row> summary = recall(1).summary();
    {
        // The table is opened inside a block so it is released before the page is reloaded.
        const auto foods = testing::openTable(dir.path(), testing::kFoods);
        testing::renameFood(*foods, 1, "Leche de vaca, entera, líquida");
        testing::renameFood(*foods, 2, "Pan blanco, de caja, tostado");
    }

    ASSERT_EQ(model_->SELECCIONA("RECORDATORIO1", kMay).outcome, SelectOutcome::Loaded);

    const auto name = [&](int meal, int line) {
        return recall(1).meal(meal)[line][foodline::kPlatillo - 1].toString();
    };
    EXPECT_EQ(name(1, 0), QStringLiteral("Leche de vaca, entera, líquida"));
    EXPECT_EQ(name(1, 1), QStringLiteral("Pan blanco, de caja, tostado"));
    EXPECT_EQ(name(3, 0), QStringLiteral("Pan blanco, de caja, tostado"));
    // Copies the reloaded rows and puts the old names back, so the comparison checks every other
    // column of each line.
    const auto unnamed = [&](int meal, const std::vector<BARRAYSERVER::Row>& before) {
        std::vector<BARRAYSERVER::Row> rows = recall(1).meal(meal);
        for (size_t k = 0; k < rows.size(); ++k)
            rows[k][foodline::kPlatillo - 1] = before[k][foodline::kPlatillo - 1];
        return rows;
    };
    EXPECT_EQ(unnamed(1, breakfast), breakfast) << "the same lines, quantities and grams";
    EXPECT_EQ(unnamed(3, lunch), lunch);
    // The summary is rebuilt from the stored figures, so renaming foods leaves it identical.
    EXPECT_EQ(recall(1).summary(), summary);
    EXPECT_FALSE(recall(1).page().LMODIFICADO);
}

TEST_F(RecallStorage, TheLoadedSummaryShowsTheStoredMealsTotalAndIntakeShares) {
    saveMayRecall();
    ASSERT_EQ(model_->SELECCIONA("RECORDATORIO1", kMay).outcome, SelectOutcome::Loaded);
    const std::vector<BARRAYSERVER::Row>& summary = recall(1).summary();
    // Seven rows: the five meals, then "Total" at index 5 and "% IDR" at index 6.
    ASSERT_EQ(summary.size(), 7u);
    EXPECT_EQ(summary[0][0].toString(), QStringLiteral("Desayuno"));
    EXPECT_EQ(summary[0][1].toDouble(), 294);
    EXPECT_EQ(summary[1][1].toDouble(), 0);
    EXPECT_EQ(summary[5][0].toString(), QStringLiteral("Total"));
    // 294 from breakfast plus 75 from lunch's piece of bread.
    EXPECT_EQ(summary[5][1].toDouble(), 369);
    EXPECT_EQ(summary[6][0].toString(), QStringLiteral("% IDR"));
    // The fixture sets no energy requirement. With NGET at 0, the energy share cannot be computed.
    EXPECT_EQ(summary[6][1].toString(), QStringLiteral("N/A"));  // no energy requirement yet
}

TEST_F(RecallStorage, TheHistoryListsOnlyTheDaysTotalRowsOldestFirst) {
    saveMayRecall();
    // Meal 3 is filled empty to clear May's lunch line, leaving April with one piece of bread, or
    // 75 kcal.
    fill(1, kApril, {{1, mealRows({recallLine(2, 1, "pieza")})}, {3, mealRows({})}});
    // Clearing DFECHAF makes the page count as never stored, so April is saved as a recall of its
    // own beside May's.
    recall(1).page().DFECHAF = {};
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    fill(2, kMay, {{1, mealRows({recallLine(1, 1, "taza")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // Only meal-0 rows count, one per stored date. April (75) comes before May (369) although it
    // was saved later.
    const std::vector<BARRAYSERVER::Row>& history = recall(1).history().rows();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0][0].toDate(), QDate(2013, 4, 11));
    EXPECT_EQ(history[0][1].toDouble(), 75);
    EXPECT_EQ(history[1][0].toDate(), QDate(2013, 5, 2));
    EXPECT_EQ(history[1][1].toDouble(), 369);
    // Each page lists only its own day: day 2 has the May recall, and the weekend page has none.
    ASSERT_EQ(recall(2).history().rows().size(), 1u);
    EXPECT_EQ(recall(3).history().rows().size(), 0u);
}

// One refused save: the meal filled, its lines, and a piece of text its message must contain.
struct RefusalCase {
    const char* what;
    int meal;
    std::vector<BARRAYSERVER::Row> lines;
    const char* says;
};

TEST_F(RecallStorage, ARefusedRecallStoresNothingAndStaysModified) {
    // Food 4 gives 10 kcal per gram (1000 g is exactly 10,000 kcal in a later test), so 1000.1 g
    // gives 10,001 kcal.
    const RefusalCase cases[] = {
        {"a unit without a weight",
         2,
         {recallLine(5, 1, "pieza")},
         "No se puede determinar el peso con la unidad indicada PIEZA Favor de substituírla por "
         "g, Kg, ml, litro o rebanada\nAlimento: Caldo (Refrigerio Matutino)"},
        {"a meal above 10,000 kcal",
         3,
         {recallLine(4, 1000.1, "g")},
         "La energía calculada en el Recordatorio 1 en Comida excede de 10,000 Kcal. Corríjalo"},
        {"a quantity of 10,000", 1, {recallLine(5, 10000, "g")}, "En Desayuno, renglón 1 (Caldo)"},
        {"a meal's cholesterol wider than its field",
         4,
         {recallLine(3, 2000, "g")},
         "En Refrigerio Vespertino, el colesterol (mg) suma 199980"},
    };
    showPatient();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the case's meal is filled. The reset at the end of the loop keeps earlier cases'
        // lines out of later saves.
        fill(1, kMay, {{c.meal, mealRows(c.lines)}});
        const SaveResult result = save();
        EXPECT_EQ(result.outcome, SaveOutcome::Refused);
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.says)))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(kNothingSaved)) << result.message.toStdString();
        // Both tables stay empty, because every check runs before anything is written.
        EXPECT_EQ(rowCount("Recordatorio.DBF"), 0u);
        EXPECT_EQ(rowCount("RecordatDet.DBF"), 0u);
        EXPECT_TRUE(recall(1).page().LMODIFICADO);
        // Empties the meal again so the next case starts with only its own lines.
        recall(1).setMeal(c.meal, mealRows({}));
    }
}

TEST_F(RecallStorage, EveryMealIsCheckedForEnergyBeforeAnyIsStored) {
    showPatient();
    // Lunch at 10,010 kcal and supper at 20,000 kcal both exceed the limit. Breakfast alone would
    // be valid.
    fill(1, kMay,
         {{1, mealRows({recallLine(2, 1, "pieza")})},
          {3, mealRows({recallLine(4, 1001, "g")})},
          {5, mealRows({recallLine(4, 2000, "g")})}});
    const SaveResult result = save();
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    // The message names Comida, the first meal over the limit. No row is stored even for the valid
    // breakfast.
    EXPECT_TRUE(result.message.contains(QStringLiteral("en Comida excede")));
    EXPECT_EQ(rowCount("Recordatorio.DBF"), 0u);
}

TEST_F(RecallStorage, AMealOfExactly10000KcalIsStored) {
    showPatient();
    fill(1, kMay, {{3, mealRows({recallLine(4, 1000, "g")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // The limit is inclusive: 1000 g of food 4 stores exactly 10,000 kcal.
    EXPECT_EQ(storedRow(kMay, 1, 3)->slot(1), 10000);
}

TEST_F(RecallStorage, OpeningThePatientLoadsTheOldestRecallOnTheDayOnePage) {
    saveMayRecall();
    fill(1, kApril, {{1, mealRows({recallLine(2, 1, "pieza")})}, {3, mealRows({})}});
    recall(1).page().DFECHAF = {};
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    // Reopening the patient reloads every page from the tables.
    ASSERT_TRUE(model_->selectPatient(kPatient));
    // Day 1 takes the oldest stored date, April, with its single bread line (food key 2).
    EXPECT_EQ(recall(1).page().DFECHA, kApril);
    EXPECT_EQ(recall(1).page().DFECHAF, kApril);
    EXPECT_FALSE(recall(1).page().LMODIFICADO);
    EXPECT_EQ(recall(1).meal(1)[0][foodline::kCveIng - 1].toDouble(), 2);
    EXPECT_EQ(recall(1).history().rows().size(), 2u);
    // Day 2 has nothing stored for it, so it starts at today's date with DFECHAF empty.
    EXPECT_EQ(recall(2).page().DFECHA, testing::kRecallToday);
    EXPECT_TRUE(recall(2).page().DFECHAF.empty());
}

TEST_F(RecallStorage, OpeningThePatientPassesOverRowsWithoutADayTotal) {
    saveMayRecall();
    // What a save of April cut short before its day's total leaves: a meal
    // row and a line.
    {
        auto records = station("Recordatorio.DBF");
        // Writes patient, April, day 1 and meal 1 into the first four fields, but no meal-0 row.
        // The unlock releases the record for the model's own station.
        records->append();
        records->putNumber("Campo01", kPatient);
        records->putDate("Campo02", kApril);
        records->putNumber("Campo03", 1);
        records->putNumber("Campo04", 1);
        records->commit();
        records->unlockAll();
        auto lines = station("RecordatDet.DBF");
        lines->append();
        lines->putNumber("NUMERO", kPatient);
        lines->putDate("FECHA", kApril);
        lines->putNumber("DIA", 1);
        lines->putNumber("COMIDA", 1);
        lines->putNumber("ORDEN", 1);
        lines->putNumber("CLAVE", 2);
        lines->putNumber("CANTIDAD", 2);
        lines->commit();
        lines->unlockAll();
    }
    ASSERT_TRUE(model_->selectPatient(kPatient));
    // April has no total row, so loading passes over it and falls back to May. The history also
    // lists May alone.
    EXPECT_EQ(recall(1).page().DFECHA, kMay);
    EXPECT_EQ(recall(1).page().DFECHAF, kMay);
    EXPECT_EQ(recall(1).meal(1)[0][foodline::kCveIng - 1].toDouble(), 1);
    EXPECT_EQ(recall(1).history().rows().size(), 1u);
}

TEST_F(RecallStorage, AnOldestDateWithoutADayOneRecallLoadsItsLinesAsANewRecall) {
    showPatient();
    // A weekend recall of April is the patient's oldest; April's day-1 lines were
    // stored without their rows by an older version.
    fill(3, kApril, {{1, mealRows({recallLine(1, 1, "taza")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    {
        auto lines = station("RecordatDet.DBF");
        // A lone day-1 line for meal 2: two pieces of bread at 30 g each, 60 g net.
        lines->append();
        lines->putNumber("NUMERO", kPatient);
        lines->putDate("FECHA", kApril);
        lines->putNumber("DIA", 1);
        lines->putNumber("COMIDA", 2);
        lines->putNumber("ORDEN", 1);
        lines->putNumber("CLAVE", 2);
        lines->putNumber("CANTIDAD", 2);
        lines->putString("UNIDAD", "pieza");
        lines->putString("UNIDADB", "pieza");
        lines->putNumber("PesoUnit", 30);
        lines->putNumber("PorComes", 1);
        lines->putNumber("PesoNeto", 60);
        lines->commit();
        lines->unlockAll();
    }
    ASSERT_TRUE(model_->selectPatient(kPatient));
    RecallSection& day1 = recall(1);
    // Day 1 shows April's stray line but keeps DFECHAF empty and its history empty, because no
    // day-1 row exists for that date.
    EXPECT_EQ(day1.page().DFECHA, kApril);
    EXPECT_TRUE(day1.page().DFECHAF.empty());
    EXPECT_FALSE(day1.page().LMODIFICADO);
    EXPECT_EQ(day1.meal(2)[0][foodline::kCveIng - 1].toDouble(), 2);
    EXPECT_TRUE(day1.history().rows().empty());

    day1.page().LMODIFICADO = true;
    // With DFECHAF empty, the save stores the page as new and needs no date-change question.
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);  // no question asked
    for (int meal = 0; meal <= 5; ++meal)
        EXPECT_TRUE(storedRow(kApril, 1, meal).has_value()) << meal;
    // The day total is the two pieces of bread: 2 × 75 = 150.
    EXPECT_EQ(storedRow(kApril, 1, 0)->slot(1), 150);
    EXPECT_EQ(day1.history().rows().size(), 1u);
}

TEST_F(RecallStorage, APatientWithoutRecallsGetsEmptyPages) {
    ASSERT_TRUE(model_->selectPatient(kPatient));
    for (int day = 1; day <= 3; ++day) {
        EXPECT_EQ(recall(day).page().DFECHA, testing::kRecallToday);
        EXPECT_TRUE(recall(day).history().rows().empty());
        // Even a page with no stored recall pads each meal to 20 lines.
        EXPECT_EQ(recall(day).meal(5).size(), 20u);
    }
}

TEST_F(RecallStorage, ARecallUnderANewDateAnsweredNoStoresNothing) {
    saveMayRecall();
    // The page was stored under May and now carries April, so saving it means storing under a new
    // date. The callback answers no to that question.
    recall(1).page().DFECHA = kApril;
    recall(1).page().LMODIFICADO = true;
    const SaveResult result =
        model_->PBGUARDAR([](const QString&, const QString&) { return false; });
    // Declining is not a refusal. The page simply stays modified and April gets neither rows nor
    // lines.
    EXPECT_NE(result.outcome, SaveOutcome::Refused);
    EXPECT_FALSE(storedRow(kApril, 1, 0).has_value());
    EXPECT_TRUE(storedLines(kApril, 1).empty());
    EXPECT_TRUE(recall(1).page().LMODIFICADO);
}

TEST_F(RecallStorage, ARowLockedByAnotherStationStoresNothing) {
    saveMayRecall();
    auto other = station("Recordatorio.DBF");
    // The record locked here is meal 4 of the May recall, which this edit does not change. Since
    // the save still refuses, it needs every row of the recall, not only those that changed.
    ASSERT_TRUE(other->seek(xbase::Value::character(recallKey(kPatient, kMay, 1, 4))));
    ASSERT_TRUE(other->lockRecord());
    std::vector<BARRAYSERVER::Row> breakfast = recall(1).meal(1);
    breakfast[0][foodline::kCantidad - 1] = 3.0;
    recall(1).setMeal(1, breakfast);
    recall(1).page().LMODIFICADO = true;
    const SaveResult result = save();
    EXPECT_EQ(result.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(result.message.contains(recordInUseMessage()));
    EXPECT_TRUE(result.message.endsWith(kNothingSaved)) << result.message.toStdString();
    // Breakfast's first line keeps its stored quantity 1 rather than the edited 3.
    EXPECT_EQ(storedLines(kMay, 1)[0][3], 1);
    EXPECT_TRUE(recall(1).page().LMODIFICADO);
}

// Another station deleted the patient while the recall was typed: neither
// "Guardar" nor the save a print makes first writes any file of the folder,
// and the recall stays modified.
TEST_F(RecallStorage, ARecallOfAPatientDeletedElsewhereIsToldAndWritesNothing) {
    showPatient();
    fill(1, kMay, {{1, mealRows({recallLine(1, 1, "taza")})}});
    ASSERT_NO_FATAL_FAILURE(
        testing::deleteAtAnotherStation(dir.path(), kPatient, testing::kRecallToday));
    testing::ageFolder(dir.path());
    // The folder snapshot is taken before both attempts, so either write would show as a
    // difference.
    const auto before = testing::folderState(dir.path());

    const SaveResult saved = save();
    const SaveResult printed =
        model_->savePage("RECORDATORIO1", testing::PatientFolderTest::neverAsked());

    EXPECT_EQ(saved.outcome, SaveOutcome::Refused);
    EXPECT_EQ(saved.message, patientDeletedMessage());
    EXPECT_EQ(printed.outcome, SaveOutcome::Refused);
    EXPECT_EQ(printed.message, patientDeletedPrintMessage());
    testing::expectFolderUntouched(dir.path(), before);
    EXPECT_TRUE(recall(1).page().LMODIFICADO);
}

TEST_F(RecallStorage, TheOnePageSaveReportsStoredDeclinedAndRefusedApart) {
    // No page has been touched yet, so savePage reports there is nothing to save.
    EXPECT_EQ(model_->savePage("RECORDATORIO1", {}).outcome, SaveOutcome::NothingToSave);
    fill(1, kMay, {{1, mealRows({recallLine(2, 1, "pieza")})}});
    // A filled page with no patient shown has no patient number to store under.
    EXPECT_EQ(model_->savePage("RECORDATORIO1", {}).outcome, SaveOutcome::Refused);  // no number
    showPatient();
    recall(1).page().DFECHA = {};
    const SaveResult undated = model_->savePage("RECORDATORIO1", {});
    EXPECT_EQ(undated.outcome, SaveOutcome::Refused);
    // The undated refusal message opens with the page caption, naming which recall was not saved.
    EXPECT_TRUE(undated.message.startsWith(QStringLiteral("Recordatorio Día 1 no se guardó")))
        << undated.message.toStdString();
    recall(1).page().DFECHA = kMay;
    // A first save of the page asks nothing, so the callback that must never be asked passes.
    EXPECT_EQ(model_->savePage("RECORDATORIO1", testing::PatientFolderTest::neverAsked()).outcome,
              SaveOutcome::Saved);
    EXPECT_TRUE(storedRow(kMay, 1, 0).has_value());

    recall(1).page().DFECHA = kApril;
    recall(1).page().LMODIFICADO = true;
    // Moving the stored page to April asks the date question. Answering no gives Declined, which
    // is distinct from Refused.
    EXPECT_EQ(
        model_->savePage("RECORDATORIO1", [](const QString&, const QString&) { return false; })
            .outcome,
        SaveOutcome::Declined);
    EXPECT_TRUE(recall(1).page().LMODIFICADO);
    EXPECT_FALSE(storedRow(kApril, 1, 0).has_value());

    // 1001 g of food 4 is 10,010 kcal, over the limit, so this page is refused and reports that
    // nothing was saved.
    recall(1).setMeal(1, mealRows({recallLine(4, 1001, "g")}));
    const SaveResult refused = model_->savePage("RECORDATORIO1", {});
    EXPECT_EQ(refused.outcome, SaveOutcome::Refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("excede de 10,000 Kcal")));
    EXPECT_TRUE(refused.message.endsWith(kNothingSaved)) << refused.message.toStdString();
}

}  // namespace
}  // namespace vitaplena
