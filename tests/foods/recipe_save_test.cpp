/*
 * Tests saveRecipe. It writes a RecipeDraft into three tables: the master table, a mirror row in
 * the personal foods table keyed by the recipe number, and the lines table. A new draft first
 * draws its number from the counter in the settings table. The master holds per-portion values and
 * the mirror holds per-100 g values, both worked out from lines weighed through the foods tables.
 * A saved draft is updated in place, its lines are renumbered, and zero quantities delete lines.
 * Each refusal, whether for bad input, a missing row, a lock held elsewhere or an exhausted
 * counter, comes as a RecipeSaveError whose message the tests check. Folder byte snapshots show
 * that nothing was written.
 */
#include "foods/recipe_save.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foods/food_line.h"
#include "tests/foods/recipe_tables.h"
#include "tests/support/other_station.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::OtherStation;
using testing::recipeRow;
using testing::RecipeTablesTest;

const QString kG = QStringLiteral("g");
const QString kPieza = QStringLiteral("pieza");

// 400 g of Verdura in 2 portions: 200 kcal, 20 g protein, 40 mg vitamin C and
// 100 mg calcium per portion of 200 g.
RecipeDraft vegetableRecipe(const QString& cocinado) {
    RecipeDraft recipe;
    recipe.name = QStringLiteral("Verduras al vapor");
    recipe.portions = 2;
    recipe.cocinado = cocinado;
    recipe.lines = blankRecipeLines();
    recipe.lines[0] = recipeRow(1, 10, 400, kG, kG, 1);
    return recipe;
}

// A recipe line as another station stored it.
struct StoredLine {
    double orden;
    double key;
    double quantity;
    const char* unit;
};

struct RecipeSave : RecipeTablesTest {
    // Recipe 20001 of one raw portion as another station stored it, then
    // loaded as the editor loads it.
    RecipeDraft storedAndLoaded(const std::string& name, const std::vector<StoredLine>& stored) {
        const uint32_t recno = storeMaster(20001, name, 1, "Crudo");
        for (const StoredLine& line : stored)
            storeLine(20001, line.orden, line.key, line.quantity, line.unit);
        return {20001,
                recno,
                QString::fromStdString(name),
                1,
                QStringLiteral("Crudo"),
                loadRecipe(*master, recno, *lines, {}).lines};
    }
    // The fields of the row of table whose key field holds number.
    void goToKey(xbase::Table& table, const char* tag, double number) {
        table.setOrder(tag);
        ASSERT_TRUE(table.seek(xbase::Value::numeric(number))) << tag << " " << number;
    }
    // The stored lines of recipe number as (RIORDEN, RICVEING, RICANTIDAD).
    std::vector<std::vector<double>> storedLines(double number) {
        std::vector<std::vector<double>> found;
        lines->setOrder("RECETA");
        for (lines->goTop(); !lines->eof(); lines->skip())
            if (lines->getNumber("RIRECETA") == number)
                found.push_back({lines->getNumber("RIORDEN"), lines->getNumber("RICVEING"),
                                 lines->getNumber("RICANTIDAD")});
        return found;
    }
    // Saves and reports the refusal's message, empty when the save went through.
    QString refusal(RecipeDraft& recipe) {
        try {
            saveRecipe(tables(), recipe);
        } catch (const RecipeSaveError& error) {
            return error.message();
        }
        return {};
    }
};

// A first save draws 20001 and leaves the counter there. Food 11 weighs 150 g a piece, so 4 pieces
// plus 0.001 g of food 10 make 600.001 g, or 300 g per portion once stored. The mirror carries
// those 300 g in three fields with "porción" as its unit. Protein 30 per portion becomes 10 per
// 100 g.
TEST_F(RecipeSave, ANewRecipeTakesTheNextKeyInMasterMirrorAndLines) {
    RecipeDraft recipe;
    recipe.name = QStringLiteral("Pollo en salsa");
    recipe.portions = 2;
    recipe.cocinado = QStringLiteral("Crudo");
    recipe.lines = blankRecipeLines();
    recipe.lines[0] = recipeRow(1, 11, 4, kPieza, kPieza, 1);
    recipe.lines[1] = recipeRow(2, 10, 0.001, kG, kG, 2);

    saveRecipe(tables(), recipe);

    EXPECT_EQ(recipe.number, 20001u);
    EXPECT_EQ(counter(), 20001);
    goToKey(*master, "NUMERO", 20001);
    EXPECT_EQ(recipe.masterRecno, master->recno());
    EXPECT_EQ(master->getText("Campo03"), "Pollo en salsa");
    EXPECT_EQ(master->getNumber("Campo07"), 2);
    EXPECT_EQ(master->getText("Campo22"), "Crudo");
    EXPECT_EQ(master->getNumber("Campo25"), 30);   // protein per portion
    EXPECT_EQ(master->getNumber("Campo71"), 300);  // grams per portion
    EXPECT_FALSE(master->getLogical("Campo04"));
    goToKey(*personal, "CLAVE", 20001);
    EXPECT_EQ(personal->getText("Campo03"), "Pollo en salsa");
    EXPECT_EQ(personal->getNumber("Campo05"), 1);
    EXPECT_EQ(personal->getText("Campo06"), "porción");
    EXPECT_EQ(personal->getNumber("Campo08"), 1);
    for (const char* grams : {"Campo07", "Campo09", "Campo10"})
        EXPECT_EQ(personal->getNumber(grams), 300) << grams;
    EXPECT_EQ(personal->getNumber("Campo13"), 10);  // protein per 100 g
    EXPECT_FALSE(personal->getLogical("Campo04"));
    // The 0.001 g line is stored even though it adds nothing visible to the totals.
    EXPECT_EQ(storedLines(20001), (std::vector<std::vector<double>>{{1, 11, 4}, {2, 10, 0.001}}));
    // Both tables are left on order 2 after the save.
    EXPECT_EQ(master->order(), 2u);
    EXPECT_EQ(personal->order(), 2u);
}

// Only a cooked recipe loses vitamin C (40 to 10) and calcium (100 to 97). Energy is untouched.
// "Cocinado  " with trailing spaces still counts as cooked. Per 100 g of a 200 g portion the
// values halve: 10 becomes 5 and 97 becomes 48.5, stored as 49.
TEST_F(RecipeSave, CookingDestroysVitaminsAndMineralsOfACookedRecipeOnly) {
    struct Case {
        const char* cocinado;
        double vitaminC;
        double calcium;
        double vitaminCPer100g;
        double calciumPer100g;
    };
    const Case cases[] = {
        {"Cocinado", 10, 97, 5, 49},
        {"Crudo", 40, 100, 20, 50},
        {"Cocinado  ", 10, 97, 5, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cocinado);
        RecipeDraft recipe = vegetableRecipe(QString::fromUtf8(c.cocinado));
        saveRecipe(tables(), recipe);
        goToKey(*master, "NUMERO", recipe.number);
        EXPECT_EQ(master->getNumber("Campo23"), 200);  // energy unchanged
        EXPECT_EQ(master->getNumber("Campo41"), c.vitaminC);
        EXPECT_EQ(master->getNumber("Campo46"), c.calcium);
        goToKey(*personal, "CLAVE", recipe.number);
        EXPECT_EQ(personal->getNumber("Campo11"), 100);
        EXPECT_EQ(personal->getNumber("Campo29"), c.vitaminCPer100g);
        EXPECT_EQ(personal->getNumber("Campo34"), c.calciumPer100g);
    }
}

// The second save keeps number 20001 and the counter, and adds no rows to any table. Cutting the
// line to 200 g gives 100 g per portion.
TEST_F(RecipeSave, SavingAgainUpdatesTheSameRows) {
    RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
    saveRecipe(tables(), recipe);
    const uint32_t masters = master->recCount();
    const uint32_t mirrors = personal->recCount();
    const uint32_t lineCount = lines->recCount();

    recipe.name = QStringLiteral("Verduras");
    // Cell 4 of a row holds the line's quantity.
    recipe.lines[0][4] = 200.0;
    saveRecipe(tables(), recipe);

    EXPECT_EQ(recipe.number, 20001u);
    EXPECT_EQ(counter(), 20001);
    EXPECT_EQ(master->recCount(), masters);
    EXPECT_EQ(personal->recCount(), mirrors);
    EXPECT_EQ(lines->recCount(), lineCount);
    goToKey(*master, "NUMERO", 20001);
    EXPECT_EQ(master->getText("Campo03"), "Verduras");
    EXPECT_EQ(master->getNumber("Campo71"), 100);
    goToKey(*personal, "CLAVE", 20001);
    EXPECT_EQ(personal->getText("Campo03"), "Verduras");
    EXPECT_EQ(storedLines(20001), (std::vector<std::vector<double>>{{1, 10, 200}}));
}

// Stored orden 3, 7 and 9 become 1, 2 and 3, and the added row becomes 4. The draft's Orden2 cells
// are rewritten to match. In one portion the grams are 100 + 10 + 150 (one 150 g piece) + 5 = 265.
TEST_F(RecipeSave, LoadedLinesAreRenumberedToTheirRows) {
    RecipeDraft recipe =
        storedAndLoaded("Guiso", {{3, 10, 100, "g"}, {7, 12, 10, "g"}, {9, 11, 1, "pieza"}});
    recipe.lines[3] = recipeRow(4, 10, 5, kG, kG, 4);  // a row added below them

    saveRecipe(tables(), recipe);

    EXPECT_EQ(storedLines(20001), (std::vector<std::vector<double>>{
                                      {1, 10, 100}, {2, 12, 10}, {3, 11, 1}, {4, 10, 5}}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(foodline::at(recipe.lines[n - 1], foodline::kOrden2).toDouble(), n);
    goToKey(*master, "NUMERO", 20001);
    EXPECT_EQ(master->getNumber("Campo71"), 100 + 10 + 150 + 5);
}

// Zeroing the second row deletes its line. The remaining lines keep positions 1 and 3 by row, so
// the stored orden 4 becomes 3, and grams are 100 + 150 = 250.
TEST_F(RecipeSave, AQuantityOfZeroDeletesTheLineAndASecondSaveKeepsTheOthers) {
    RecipeDraft recipe =
        storedAndLoaded("Guiso", {{1, 10, 100, "g"}, {2, 12, 10, "g"}, {4, 11, 1, "pieza"}});
    recipe.lines[1][4] = 0.0;

    saveRecipe(tables(), recipe);
    EXPECT_EQ(storedLines(20001), (std::vector<std::vector<double>>{{1, 10, 100}, {3, 11, 1}}));
    goToKey(*master, "NUMERO", 20001);
    EXPECT_EQ(master->getNumber("Campo71"), 250);

    // The emptied row no longer names the line the third row now has.
    recipe.lines[1][4] = 0.0;
    saveRecipe(tables(), recipe);
    EXPECT_EQ(storedLines(20001), (std::vector<std::vector<double>>{{1, 10, 100}, {3, 11, 1}}));

    // A quantity given again stores the row anew.
    recipe.lines[1][4] = 20.0;
    saveRecipe(tables(), recipe);
    EXPECT_EQ(storedLines(20001),
              (std::vector<std::vector<double>>{{1, 10, 100}, {2, 12, 20}, {3, 11, 1}}));
}

TEST_F(RecipeSave, LinesBeyondTheTwentiethAreNeitherCountedNorChanged) {
    std::vector<StoredLine> twentyTwo;
    for (int orden = 1; orden <= 22; ++orden)
        twentyTwo.push_back({double(orden), 10, 10, "g"});
    RecipeDraft recipe = storedAndLoaded("Grande", twentyTwo);
    recipe.lines[0][4] = 20.0;

    saveRecipe(tables(), recipe);

    const std::vector<std::vector<double>> stored = storedLines(20001);
    ASSERT_EQ(stored.size(), 22u);
    EXPECT_EQ(stored[0], (std::vector<double>{1, 10, 20}));
    EXPECT_EQ(stored[20], (std::vector<double>{21, 10, 10}));
    EXPECT_EQ(stored[21], (std::vector<double>{22, 10, 10}));
    goToKey(*master, "NUMERO", 20001);
    EXPECT_EQ(master->getNumber("Campo71"), 20 + 19 * 10);
}

// A mirror deleted elsewhere is appended again, and the master gains no row. 200 kcal in 200 g
// gives Campo11 = 100.
TEST_F(RecipeSave, AMissingMirrorIsAppendedAgainUnderTheRecipesKey) {
    RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
    saveRecipe(tables(), recipe);
    {
        const auto other = another("Personal.DBF");
        other->setOrder("CLAVE");
        ASSERT_TRUE(other->seek(xbase::Value::numeric(20001)));
        ASSERT_TRUE(other->lockRecord());
        other->deleteRecord();
        other->commit();
    }
    const uint32_t masters = master->recCount();

    saveRecipe(tables(), recipe);

    EXPECT_EQ(master->recCount(), masters);
    goToKey(*personal, "CLAVE", 20001);
    EXPECT_EQ(personal->getText("Campo03"), "Verduras al vapor");
    EXPECT_EQ(personal->getNumber("Campo10"), 200);
    EXPECT_EQ(personal->getNumber("Campo11"), 100);
}

// The master row is deleted by recno through another handle. The save then stops with a message
// naming the table, before any table changes.
TEST_F(RecipeSave, AMissingMasterRowRefusesTheSaveAndWritesNothing) {
    RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
    saveRecipe(tables(), recipe);
    {
        const auto other = another("VpRecetasMast.Dbf");
        other->goTo(recipe.masterRecno);
        ASSERT_TRUE(other->lockRecord());
        other->deleteRecord();
        other->commit();
    }
    const auto before = testing::folderBytes(dir.path());
    recipe.name = QStringLiteral("Otro nombre");

    EXPECT_TRUE(refusal(recipe).contains(QStringLiteral("ya no está en VpRecetasMast.Dbf")));
    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
}

// A lock another station holds while the save waits for it.
struct HeldLock {
    const char* what;
    const char* file;
    bool newRecipe;
    const char* message;
};

// Each case holds one lock through another handle: the stored recipe's master row, its mirror row,
// the first line (which for a new recipe belongs to another recipe), or the settings record. A new
// draft's number stays 0 after the refusal. The lockFile checks then confirm the save let go of
// every lock it took.
TEST_F(RecipeSave, ALockHeldElsewhereRefusesTheSaveWithNothingWritten) {
    const HeldLock cases[] = {
        {"the master row", "VpRecetasMast.Dbf", false, "La tabla VpRecetasMast.Dbf está en uso"},
        {"the mirror row", "Personal.DBF", false, "La tabla Personal.DBF está en uso"},
        {"a line", "VpRecetasIng.Dbf", false, "La tabla VpRecetasIng.Dbf está en uso"},
        {"a line of another recipe", "VpRecetasIng.Dbf", true,
         "La tabla VpRecetasIng.Dbf está en uso"},
        {"the settings record", "Vitaplena.DBF", true,
         "Otra estación está tomando un número; intente de nuevo."},
    };
    RecipeDraft stored = vegetableRecipe(QStringLiteral("Crudo"));
    saveRecipe(tables(), stored);
    for (const HeldLock& c : cases) {
        SCOPED_TRACE(c.what);
        RecipeDraft recipe = c.newRecipe ? vegetableRecipe(QStringLiteral("Crudo")) : stored;
        recipe.name = QStringLiteral("Cambiada");
        const auto other = another(c.file);
        if (std::string(c.file) == "Personal.DBF") {
            other->setOrder("CLAVE");
            other->seek(xbase::Value::numeric(20001));
        } else if (std::string(c.file) == "VpRecetasMast.Dbf") {
            other->goTo(stored.masterRecno);
        }
        ASSERT_TRUE(other->lockRecord());
        const auto before = testing::folderBytes(dir.path());

        EXPECT_TRUE(refusal(recipe).startsWith(QString::fromUtf8(c.message)));

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        EXPECT_EQ(recipe.number, c.newRecipe ? 0u : 20001u);
        other->unlockAll();
        // Every lock the save took went with the refusal.
        for (const char* file : {"VpRecetasMast.Dbf", "Personal.DBF", "VpRecetasIng.Dbf"})
            EXPECT_TRUE(another(file)->lockFile()) << file;
    }
}

// The whole mirror file is locked, so the save draws 20001, appends a master row and is then
// refused. The master row is deleted again but still counts in recCount. The counter keeps 20001,
// so the next attempt draws 20002, and the successful save after that gets 20003.
TEST_F(RecipeSave, AppendsRefusedElsewhereKeepTheDrawnNumberUsed) {
    RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
    const auto mirrors = another("Personal.DBF");
    ASSERT_TRUE(mirrors->lockFile());
    const uint32_t masters = master->recCount();

    EXPECT_TRUE(refusal(recipe).startsWith(QStringLiteral("La tabla Personal.DBF está en uso")));

    EXPECT_EQ(counter(), 20001);
    EXPECT_EQ(recipe.number, 0u);
    // The master row appended first is taken back.
    EXPECT_EQ(master->recCount(), masters + 1);
    master->setOrder("NUMERO");
    EXPECT_FALSE(master->seek(xbase::Value::numeric(20001)));
    EXPECT_TRUE(storedLines(20001).empty());
    mirrors->unlockAll();

    const auto masterFile = another("VpRecetasMast.Dbf");
    ASSERT_TRUE(masterFile->lockFile());
    EXPECT_TRUE(
        refusal(recipe).startsWith(QStringLiteral("La tabla VpRecetasMast.Dbf está en uso")));
    EXPECT_EQ(counter(), 20002);
    masterFile->unlockAll();

    saveRecipe(tables(), recipe);
    EXPECT_EQ(recipe.number, 20003u);
}

struct BadRecipe {
    const char* what;
    std::function<void(RecipeDraft&)> spoil;
    const char* message;
};

// Each spoiled draft is tried both new and already saved. Either way it is refused with nothing
// written and its number unchanged. Half a portion is refused like none. A line whose food key 999
// has no row counts as no ingredient. Aceite yields 180 kcal for 20 g (9 kcal/g), so 24 Kg adds
// 216000 kcal; with the 400 g line that makes 108200 kcal per portion, too wide for the field.
TEST_F(RecipeSave, ARecipeThatCannotBeStoredChangesNoTable) {
    const BadRecipe cases[] = {
        {"no portions", [](RecipeDraft& r) { r.portions = 0; },
         "El número de Porciones debe ser mayor a 0"},
        {"less than one portion", [](RecipeDraft& r) { r.portions = 0.5; },
         "El número de Porciones debe ser mayor a 0"},
        {"no ingredient", [](RecipeDraft& r) { r.lines = blankRecipeLines(); },
         "Debe de anotar al menos un ingrediente"},
        {"only a food that is not found",
         [](RecipeDraft& r) { r.lines[0] = recipeRow(1, 999, 1, kG, kG, 1); },
         "Debe de anotar al menos un ingrediente"},
        {"a unit without a weight",
         [](RecipeDraft& r) {
             r.lines[1] = recipeRow(2, 11, 1, QStringLiteral("lata"), kPieza, 2);
         },
         "No se puede determinar el peso con la unidad indicada LATA"},
        {"energy too wide for its field",
         [](RecipeDraft& r) { r.lines[1] = recipeRow(2, 12, 24, QStringLiteral("Kg"), kG, 2); },
         "La receta no se guardó: Energía (kcal) por porción da 108200"},
        {"a quantity too wide for its line",
         [](RecipeDraft& r) { r.lines[1] = recipeRow(2, 10, -99999, kG, kG, 2); },
         "La receta no se guardó: la cantidad del ingrediente 2"},
    };
    for (const BadRecipe& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool stored : {false, true}) {
            RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
            if (stored) saveRecipe(tables(), recipe);
            const RecipeDraft kept = recipe;
            c.spoil(recipe);
            const auto before = testing::folderBytes(dir.path());

            // The streamed message runs only on failure, so this second save attempt happens only
            // when the check fails.
            EXPECT_TRUE(refusal(recipe).startsWith(QString::fromUtf8(c.message)))
                << refusal(recipe).toStdString();

            EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
            EXPECT_EQ(recipe.number, kept.number);
        }
    }
}

// Another process holds settings record 1, so no number is drawn and nothing is stored. Once that
// station is gone at the end of the scope, the same draft saves as 20001.
TEST_F(RecipeSave, ASettingsRecordLockedByAnotherProcessDrawsNoNumberAndStoresNothing) {
    RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
    const auto before = testing::folderBytes(dir.path());
    {
        const OtherStation station(settings->path(), 1);

        EXPECT_EQ(refusal(recipe),
                  QStringLiteral("Otra estación está tomando un número; intente de nuevo."));

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        EXPECT_EQ(recipe.number, 0u);
    }
    saveRecipe(tables(), recipe);
    EXPECT_EQ(recipe.number, 20001u);
}

// The counter already stands at kLastIngredientKey, so no key can be drawn and the save is refused
// before any table is touched.
TEST_F(RecipeSave, NoKeyIsLeftOnceTheCounterReachesItsLimit) {
    ASSERT_TRUE(settings->lockRecord(1));
    settings->putNumber("NUMINGRED", kLastIngredientKey);
    settings->commit();
    settings->unlockAll();
    RecipeDraft recipe = vegetableRecipe(QStringLiteral("Crudo"));
    const auto before = testing::folderBytes(dir.path());

    EXPECT_EQ(refusal(recipe),
              QStringLiteral("Ya no hay claves disponibles para ingredientes ni recetas."));

    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
    EXPECT_EQ(recipe.number, 0u);
}

}  // namespace
}  // namespace vitaplena
