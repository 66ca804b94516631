/*
 * Tests redoRecipe, which works a stored recipe's master values and its copy in the personal foods
 * table out again from the lines as stored, without touching the lines. It also tests
 * recipesInRedoOrder, which orders recipe numbers so that a recipe whose lines count another
 * recipe's copy comes after that recipe. The fixture saves a recipe through saveRecipe and then
 * cutShort appends a line without recounting, which leaves the master values stale. Snapshots of
 * the folder's bytes show whether anything was written. Results are Done, Gone, Busy or a thrown
 * RecipeSaveError.
 */
#include "foods/recipe_redo.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "foods/recipe_lines.h"
#include "tests/foods/recipe_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::recipeRow;

// Serves as both the line's unit and the food's own unit, so grams need no unit weight.
const QString kGrams = QStringLiteral("g");

// Line orden of recipe number, counting food key.
void storeRecipeLine(xbase::Table& lines, double number, double orden, double key) {
    lines.append();
    lines.putNumber("RIRECETA", number);
    lines.putNumber("RIORDEN", orden);
    lines.putNumber("RICVEING", key);
    lines.putNumber("RICANTIDAD", 1);
    lines.commit();
    // Releases the append's lock so the next append and the function under test can lock freely.
    lines.unlockAll();
}

struct RecipeRedo : testing::RecipeTablesTest {
    // A recipe saved: 400 g of Verdura in 2 portions, so 200 kcal, 40 mg
    // vitamin C and 100 mg calcium per portion of 200 g before any cooking.
    // Returns its number: 20001 for the first.
    uint32_t saveVegetables(const QString& cocinado) {
        RecipeDraft recipe;
        recipe.name = QStringLiteral("Verduras al vapor");
        recipe.portions = 2;
        recipe.cocinado = cocinado;
        recipe.lines = blankRecipeLines();
        // One line: 400 g of food 10 (Verdura), counted alone by this save.
        recipe.lines[0] = recipeRow(1, 10, 400, kGrams, kGrams, 1);
        saveRecipe(tables(), recipe);
        return recipe.number;
    }

    // What a save cut short after its lines leaves: a second line of 20 g of
    // Aceite (180 kcal) beside the values of the first alone.
    void cutShort(uint32_t number = 20001) { storeLine(number, 2, 12, 20, "g"); }

    void goToKey(xbase::Table& table, const char* tag, double number) {
        table.setOrder(tag);
        ASSERT_TRUE(table.seek(xbase::Value::numeric(number))) << tag << " " << number;
    }

    void removeRow(const std::string& file, const char* tag, double number) {
        // A second handle on the file acts as another station, so the deletion happens outside the
        // fixture's own handles.
        const auto other = another(file);
        goToKey(*other, tag, number);
        ASSERT_TRUE(other->lockRecord());
        other->deleteRecord();
        other->commit();
    }

    bool mirrored(double number) {
        // When found, personal is left on the copy, which the tests then read directly.
        personal->setOrder("CLAVE");
        return personal->seek(xbase::Value::numeric(number));
    }

    // Returns a fixed marker when the redo succeeds, so a startsWith check against a refusal
    // message fails.
    QString refusal(uint32_t number) {
        try {
            redoRecipe(tables(), number);
        } catch (const RecipeSaveError& error) {
            return error.message();
        }
        return QStringLiteral("(redone)");
    }
};

// Both cases count both lines. Energy is (400 + 180) / 2 = 290 and grams (400 + 20) / 2 = 210.
// Campo11 is 290 × 100 / 210 ≈ 138.1, stored as 138. Cooking lowers vitamin C from 40 to 10 and
// calcium from 100 to 97, while energy is unchanged.
TEST_F(RecipeRedo, TheValuesAndTheCopyAreComputedFromTheStoredLines) {
    const struct {
        const char* cocinado;
        double vitaminC;
        double calcium;
    } cases[] = {{"Crudo", 40, 100}, {"Cocinado", 10, 97}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cocinado);
        const uint32_t number = saveVegetables(QString::fromUtf8(c.cocinado));
        cutShort(number);
        // The lines file is snapshotted so it can be checked afterwards to be byte for byte the
        // same.
        const std::string linesBefore = testing::folderBytes(dir.path())["VpRecetasIng.Dbf"];

        EXPECT_EQ(redoRecipe(tables(), number), RedoOutcome::Done);

        goToKey(*master, "NUMERO", number);
        EXPECT_EQ(master->getText("Campo03"), "Verduras al vapor");
        EXPECT_EQ(master->getNumber("Campo07"), 2);
        EXPECT_EQ(master->getText("Campo22"), c.cocinado);
        EXPECT_EQ(master->getNumber("Campo23"), 290);  // (400 + 180) / 2 kcal
        EXPECT_EQ(master->getNumber("Campo41"), c.vitaminC);
        EXPECT_EQ(master->getNumber("Campo46"), c.calcium);
        EXPECT_EQ(master->getNumber("Campo71"), 210);  // (400 + 20) / 2 g
        goToKey(*personal, "CLAVE", number);
        EXPECT_EQ(personal->getNumber("Campo10"), 210);
        EXPECT_EQ(personal->getNumber("Campo11"), 138);  // 290 kcal in 210 g
        EXPECT_EQ(testing::folderBytes(dir.path())["VpRecetasIng.Dbf"], linesBefore)
            << "the lines stay as stored";
    }
}

// With the copy deleted elsewhere, the redo appends it again under the recipe's own number as key,
// with the portion as its unit.
TEST_F(RecipeRedo, ACopyThePersonalFoodsLostIsMadeAgainUnderTheRecipesKey) {
    ASSERT_EQ(saveVegetables(QStringLiteral("Crudo")), 20001u);
    cutShort();
    removeRow("Personal.DBF", "CLAVE", 20001);
    ASSERT_FALSE(mirrored(20001));

    EXPECT_EQ(redoRecipe(tables(), 20001), RedoOutcome::Done);

    ASSERT_TRUE(mirrored(20001));
    EXPECT_EQ(personal->getText("Campo03"), "Verduras al vapor");
    EXPECT_EQ(personal->getText("Campo06"), "porción");
    EXPECT_EQ(personal->getNumber("Campo10"), 210);
    EXPECT_EQ(personal->getNumber("Campo11"), 138);
}

// The second redo is checked against the whole folder's bytes after the first, so any rewrite of a
// table would show.
TEST_F(RecipeRedo, ASecondRedoChangesNothing) {
    saveVegetables(QStringLiteral("Cocinado"));
    cutShort();
    removeRow("Personal.DBF", "CLAVE", 20001);
    ASSERT_EQ(redoRecipe(tables(), 20001), RedoOutcome::Done);
    const auto once = testing::folderBytes(dir.path());

    EXPECT_EQ(redoRecipe(tables(), 20001), RedoOutcome::Done);

    EXPECT_TRUE(testing::folderBytes(dir.path()) == once);
}

// Twenty extra lines of 2 g are stored at orden 2 to 21, but only orden 2 to 20 are counted. Grams
// per portion are therefore (400 + 19 × 2) / 2 = 219.
TEST_F(RecipeRedo, OnlyTheFirstTwentyLinesCount) {
    saveVegetables(QStringLiteral("Crudo"));
    for (int orden = 2; orden <= 21; ++orden)
        storeLine(20001, orden, 10, 2, "g");

    EXPECT_EQ(redoRecipe(tables(), 20001), RedoOutcome::Done);

    goToKey(*master, "NUMERO", 20001);
    EXPECT_EQ(master->getNumber("Campo71"), (400 + 19 * 2) / 2);
}

// 20001 loses its master row and 20077 never had one. Both report Gone, and neither the copy nor
// the lines are recreated.
TEST_F(RecipeRedo, ARecipeNoLongerListedIsGoneAndNothingIsCreated) {
    saveVegetables(QStringLiteral("Crudo"));
    cutShort();
    removeRow("VpRecetasMast.Dbf", "NUMERO", 20001);
    removeRow("Personal.DBF", "CLAVE", 20001);
    for (uint32_t number : {20001u, 20077u}) {
        SCOPED_TRACE(number);
        const auto before = testing::folderBytes(dir.path());

        EXPECT_EQ(redoRecipe(tables(), number), RedoOutcome::Gone);

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
    }
}

// Each case locks one record through another handle: the master row, the copy's row, or the first
// line in natural order. The redo reports Busy, writes nothing, and must release whatever it
// locked.
TEST_F(RecipeRedo, ALockHeldElsewhereLeavesTheRecipeBusyWithNothingWritten) {
    const struct {
        const char* what;
        const char* file;
        const char* tag;
        double key;
    } cases[] = {
        {"the master row", "VpRecetasMast.Dbf", "NUMERO", 20001},
        {"the copy's row", "Personal.DBF", "CLAVE", 20001},
        {"a line", "VpRecetasIng.Dbf", nullptr, 0},
    };
    saveVegetables(QStringLiteral("Crudo"));
    cutShort();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto other = another(c.file);
        if (c.tag != nullptr)
            goToKey(*other, c.tag, c.key);
        else
            other->goTop();
        ASSERT_TRUE(other->lockRecord());
        const auto before = testing::folderBytes(dir.path());

        EXPECT_EQ(redoRecipe(tables(), 20001), RedoOutcome::Busy);

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        other->unlockAll();
        // lockFile succeeds only if no lock taken by the redo is left on the lines.
        EXPECT_TRUE(another("VpRecetasIng.Dbf")->lockFile()) << "the lines are still locked";
    }
}

// The copy is deleted first, so the final check shows the refused redo did not recreate it. One
// case sets the portions to 0. The other adds a line in "lata" while the food's own unit is
// "pieza", which gives no weight. Both messages match the ones saveRecipe gives.
TEST_F(RecipeRedo, AFailingCheckWritesNothingAndSaysWhyInTheSavesWords) {
    const struct {
        const char* what;
        double portions;
        double key;
        const char* unit;
        const char* ownUnit;
        const char* message;
    } cases[] = {
        {"no portions", 0, 10, "g", "g", "El número de Porciones debe ser mayor a 0"},
        {"a unit without a weight", 2, 11, "lata", "pieza",
         "No se puede determinar el peso con la unidad indicada LATA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const uint32_t number = saveVegetables(QStringLiteral("Crudo"));
        removeRow("Personal.DBF", "CLAVE", number);
        storeLine(number, 2, c.key, 1, c.unit);
        // The food's own unit as the editor stores it beside the line's.
        ASSERT_TRUE(lines->lockRecord());
        lines->putString("UNIDADB", c.ownUnit);
        lines->commit();
        lines->unlockAll();
        goToKey(*master, "NUMERO", number);
        ASSERT_TRUE(master->lockRecord());
        master->putNumber("Campo07", c.portions);
        master->commit();
        master->unlockAll();
        const auto before = testing::folderBytes(dir.path());

        const QString message = refusal(number);

        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        EXPECT_FALSE(mirrored(number)) << "no copy was made";
    }
}

// Each recipe gets a line of food 10 and a line counting the given key. A recipe counting another
// recipe in the list moves after it. When neither counts the other, when the counted number is not
// in the list, or when each counts the other, the given order is kept.
TEST(RecipeRedoOrder, ARecipeIsRedoneAfterTheRecipesWhoseCopiesItCounts) {
    const struct {
        const char* what;
        std::vector<std::pair<uint32_t, double>> uses;  // (recipe, key it counts)
        std::vector<uint32_t> given;
        std::vector<uint32_t> ordered;
    } cases[] = {
        {"one counts the other", {{20002, 20001}}, {20002, 20001}, {20001, 20002}},
        {"already in order", {{20002, 20001}}, {20001, 20002}, {20001, 20002}},
        {"a chain", {{20003, 20002}, {20002, 20001}}, {20003, 20002, 20001}, {20001, 20002, 20003}},
        {"neither counts the other", {{20001, 10}, {20002, 12}}, {20002, 20001}, {20002, 20001}},
        {"a recipe not among them", {{20002, 20009}}, {20002, 20001}, {20002, 20001}},
        {"each counts the other", {{20001, 20002}, {20002, 20001}}, {20002, 20001}, {20002, 20001}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        xbase::testing::TempDir folder;
        CREATE_VPRECETASING(folder.path());
        const auto recipeLines = testing::openTable(folder.path(), "VpRecetasIng.Dbf");
        for (const auto& [recipe, key] : c.uses) {
            storeRecipeLine(*recipeLines, recipe, 1, 10);
            storeRecipeLine(*recipeLines, recipe, 2, key);
        }
        // Natural order is set first, so the check below proves the call puts the lines' order
        // back.
        recipeLines->setOrder(size_t{0});

        EXPECT_EQ(recipesInRedoOrder(*recipeLines, c.given), c.ordered);

        EXPECT_EQ(recipeLines->order(), 0u) << "the lines are back in their own order";
    }
}

// A number no recipe's key holds is refused as the engine refuses a value
// too wide, whatever recipe is ordered beside it.
TEST(RecipeRedoOrder, ANumberTooWideForTheKeyIsRefused) {
    xbase::testing::TempDir folder;
    CREATE_VPRECETASING(folder.path());
    const auto recipeLines = testing::openTable(folder.path(), "VpRecetasIng.Dbf");
    storeRecipeLine(*recipeLines, 20001, 1, 10);
    for (const std::vector<uint32_t>& given :
         {std::vector<uint32_t>{20001, 12345678}, std::vector<uint32_t>{12345678, 20001}}) {
        try {
            recipesInRedoOrder(*recipeLines, given);
            ADD_FAILURE() << "no error";
        } catch (const xbase::Error& error) {
            EXPECT_EQ(error.code(), xbase::ErrorCode::Overflow);
        }
    }
}

}  // namespace
}  // namespace vitaplena
