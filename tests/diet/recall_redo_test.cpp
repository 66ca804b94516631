/*
 * Recomputes a saved day-1 recall's stored meal rows and day total from its stored lines through
 * redoRecall. Most tests first damage the saved folder as an interrupted save would, by adding
 * lines and deleting a meal row, then call redo and compare byte snapshots of the folder from
 * folderBytes. Outcomes covered are Done, Gone when the day-total row (meal 0) for patient, date
 * and day cannot be found, Busy when another handle holds a row lock, and a thrown RecordError;
 * each path but Done must leave every table byte-for-byte unchanged and no row locked.
 */
#include "diet/recall_redo.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "diet/recall_rows.h"
#include "record/record_error.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/foods/recipe_tables.h"

namespace vitaplena {
namespace {

using testing::kPatient;
using testing::mealRows;
using testing::recallLine;
using testing::ymd;

const xbase::Date kRecallDay = ymd(2013, 5, 2);

class RecallRedo : public testing::RecallFolderTest {
  protected:
    // A day-1 recall of May saved: breakfast 1 "taza" of Leche (144 kcal,
    // 211 ml) and 2 "pieza" of Pan (150 kcal), lunch 1 "pieza" of Pan (75
    // kcal); then this test's own handles on its tables.
    void SetUp() override {
        RecallFolderTest::SetUp();
        showPatient();
        fill(1, kRecallDay,
             {{1, mealRows({recallLine(1, 1, "taza"), recallLine(2, 2, "pieza")})},
              {3, mealRows({recallLine(2, 1, "pieza")})}});
        ASSERT_EQ(save().outcome, SaveOutcome::Saved);
        records = station("Recordatorio.DBF");
        lines = station("RecordatDet.DBF");
        foods = station(testing::kFoods);
        personal = station("Personal.DBF");
    }

    // redo works through the fixture's own handles, while checks open fresh ones through station.
    RecallTables tables() { return {*records, *lines, *foods, *personal}; }
    // Patient kPatient, the recall date and day 1: the recall SetUp saved.
    RedoOutcome redo() { return redoRecall(tables(), int(kPatient), kRecallDay, 1); }

    // A line of meal at order, as a save cut short left it.
    void storeLine(int meal, int order, double key, double quantity, const char* unit,
                   const char* ownUnit) {
        // The line is committed alone, with no meal row or day total updated, which is the state
        // redo must repair.
        auto table = station("RecordatDet.DBF");
        table->append();
        table->putNumber("NUMERO", kPatient);
        table->putDate("FECHA", kRecallDay);
        table->putNumber("DIA", 1);
        table->putNumber("COMIDA", meal);
        table->putNumber("ORDEN", order);
        table->putNumber("CLAVE", key);
        table->putNumber("CANTIDAD", quantity);
        table->putString("UNIDAD", unit);
        table->putString("UNIDADB", ownUnit);
        table->commit();
    }

    // What a save cut short after its lines leaves: a third breakfast line of
    // 1 "pieza" of Pan (75 kcal), and a line of the mid-morning snack whose
    // row went missing.
    void cutShort() {
        // Key 2, one pieza, adds 75 kcal to breakfast.
        storeLine(1, 3, 2, 1, "pieza", "pieza");
        // Meal 2's row is deleted before its line is added, so that line belongs to a meal without
        // a row.
        removeRow(2);
        storeLine(2, 1, 2, 1, "pieza", "pieza");
    }

    void removeRow(int meal) {
        auto table = station("Recordatorio.DBF");
        ASSERT_TRUE(table->seek(xbase::Value::character(recallKey(kPatient, kRecallDay, 1, meal))));
        ASSERT_TRUE(table->lockRecord());
        table->deleteRecord();
        table->commit();
    }

    std::optional<NutrientVector> storedRow(int meal) const {
        auto table = station("Recordatorio.DBF");
        if (!table->seek(xbase::Value::character(recallKey(kPatient, kRecallDay, 1, meal))))
            return std::nullopt;
        return storedVector(*table);
    }

    // A normal return gives a sentinel that starts with none of the expected messages, so a
    // missing refusal fails the startsWith check.
    QString refusal() {
        try {
            redo();
        } catch (const RecordError& error) {
            return error.message();
        }
        return QStringLiteral("(redone)");
    }

    std::unique_ptr<xbase::Table> records;
    std::unique_ptr<xbase::Table> lines;
    std::unique_ptr<xbase::Table> foods;
    std::unique_ptr<xbase::Table> personal;
};

TEST_F(RecallRedo, TheStoredMealRowsAndTheDayTotalAreComputedFromTheStoredLines) {
    cutShort();
    const std::string linesBefore = testing::folderBytes(dir.path())["RecordatDet.DBF"];

    EXPECT_EQ(redo(), RedoOutcome::Done);

    // Saved Leche 144 plus two Pan 150 plus the cut-short Pan 75 gives 369; liquids stay at
    // Leche's 211 ml.
    EXPECT_EQ(storedRow(1)->slot(1), 144 + 150 + 75);
    EXPECT_EQ(storedRow(1)->slot(kLiquidsSlot), 211);
    EXPECT_FALSE(storedRow(2).has_value()) << "a missing meal row is not appended";
    EXPECT_EQ(storedRow(3)->slot(1), 75);
    // Meal 4 has no lines, yet its stored row exists and reads 0.
    EXPECT_EQ(storedRow(4)->slot(1), 0);
    // The total counts meal 2's line though its row is not restored: 369 + 75 lunch + 75 meal 2 =
    // 519.
    EXPECT_EQ(storedRow(0)->slot(1), 369 + 75 + 75) << "the day counts every meal's lines";
    EXPECT_EQ(storedRow(0)->slot(kLiquidsSlot), 211);
    EXPECT_EQ(testing::folderBytes(dir.path())["RecordatDet.DBF"], linesBefore)
        << "the lines stay as stored";
}

TEST_F(RecallRedo, ASecondRedoChangesNothing) {
    cutShort();
    ASSERT_EQ(redo(), RedoOutcome::Done);
    // Taken after the first redo, so the second must write identical bytes.
    const auto once = testing::folderBytes(dir.path());

    EXPECT_EQ(redo(), RedoOutcome::Done);

    EXPECT_TRUE(testing::folderBytes(dir.path()) == once);
}

TEST_F(RecallRedo, ARecallNeverListedIsGoneAndNothingIsWritten) {
    cutShort();
    // Without the day-total row even the saved recall is unknown; the next calls ask for a date
    // and a day never saved.
    removeRow(0);
    const auto before = testing::folderBytes(dir.path());

    EXPECT_EQ(redo(), RedoOutcome::Gone);
    EXPECT_EQ(redoRecall(tables(), int(kPatient), ymd(2013, 5, 3), 1), RedoOutcome::Gone);
    EXPECT_EQ(redoRecall(tables(), int(kPatient), kRecallDay, 2), RedoOutcome::Gone);

    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
}

TEST_F(RecallRedo, ARowHeldElsewhereLeavesTheRecallBusyWithNothingWritten) {
    cutShort();
    // Meal 0 is the day total, meal 3 a plain meal row; holding either elsewhere must stop redo
    // before any write.
    for (const int meal : {0, 3}) {
        SCOPED_TRACE(meal);
        auto other = station("Recordatorio.DBF");
        ASSERT_TRUE(other->seek(xbase::Value::character(recallKey(kPatient, kRecallDay, 1, meal))));
        ASSERT_TRUE(other->lockRecord());
        const auto before = testing::folderBytes(dir.path());

        EXPECT_EQ(redo(), RedoOutcome::Busy);

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        // Once the other handle unlocks, a file lock succeeds only if redo left no lock of its
        // own.
        other->unlockAll();
        EXPECT_TRUE(station("Recordatorio.DBF")->lockFile()) << "a row is still locked";
    }
}

TEST_F(RecallRedo, AFailingCheckWritesNothingAndSaysWhyInTheSavesWords) {
    // Each case is one stored line and the start of the message redo must throw for it, in the
    // save's wording.
    const struct {
        const char* what;
        int meal;
        double key;
        double quantity;
        const char* unit;
        const char* ownUnit;
        const char* message;
    } cases[] = {
        {"a unit without a weight", 5, 1, 1, "pieza", "taza",
         "No se puede determinar el peso con la unidad indicada PIEZA"},
        {"a meal above 10,000 kcal", 4, 4, 800, "cucharada", "cucharada",
         "La energía calculada en el Recordatorio 1 en Refrigerio Vespertino excede de 10,000 "
         "Kcal. Corríjalo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No cutShort here, so each case adds only its own line, at order 1, to the saved recall.
        storeLine(c.meal, 1, c.key, c.quantity, c.unit, c.ownUnit);
        const auto before = testing::folderBytes(dir.path());

        const QString message = refusal();

        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        EXPECT_TRUE(station("Recordatorio.DBF")->lockFile()) << "a row is still locked";
        // The case's line is deleted again so the next case starts from the saved recall alone.
        auto table = station("RecordatDet.DBF");
        ASSERT_TRUE(table->seek(
            xbase::Value::character(recallLineKey(kPatient, kRecallDay, 1, c.meal, 1))));
        ASSERT_TRUE(table->lockRecord());
        table->deleteRecord();
        table->commit();
    }
}

}  // namespace
}  // namespace vitaplena
