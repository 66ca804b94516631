/*
 * Tests how the program's shipped foods table renames the data folder's foods by key:
 * refreshFoodNames copies ALIMENTO and INGLES from the table under the given root for each key
 * both tables hold, and returns a Spanish notice or an empty string. Each case builds two
 * temporary foods tables, fills them through addFoods, and compares them before and after through
 * storedFoods and foundByName. The cases cover the notice's wording and plural, the NOMBRE tag, a
 * second run that writes nothing, tables held by another station, name columns narrower than the
 * names, a program without the table, and the same renaming reached through prepareTables.
 */
#include "shell/food_names_refresh.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/startup_tables.h"
#include "store/creators.h"
#include "store/table_creation.h"
#include "store/table_layouts.h"
#include "tests/support/datafolder.h"
#include "tests/support/files.h"
#include "tests/support/other_station.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/codepage.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::openTable;
using testing::OtherStation;
using testing::slurp;
using xbase::testing::TempDir;

struct Food {
    double key;
    std::string name, english;
    double grams;  // the weight of its unit: what must not change with the name
};

// Every food gets unit "pieza", its grams, the fixed 0.9 and nutrient 11 at half the grams, so
// folder and shipped records with different grams differ outside their names too. INGLES is
// written afterwards, and each food is committed on its own.
void addFoods(const std::string& dir, const std::vector<Food>& foods) {
    const auto table = openTable(dir, "VpIngreds.Dbf");
    for (const Food& food : foods) {
        testing::addFood(*table, food.key, food.name, "pieza", food.grams, 0.9,
                         {.values = {{11, food.grams / 2}}});
        table->putString("INGLES", food.english);
        table->commit();
    }
}

// Every food of dir's foods table by key: its names, and its record with the
// name fields blanked, which holds everything the refresh must leave alone.
struct Stored {
    // rest is the whole raw record with both name fields overwritten by spaces.
    std::string name, english, rest;
    bool operator==(const Stored&) const = default;
};

std::map<double, Stored> storedFoods(const std::string& dir) {
    const auto table = openTable(dir, "VpIngreds.Dbf");
    std::map<double, Stored> foods;
    for (table->goTop(); !table->eof(); table->skip()) {
        // The record's bytes are copied before blanking. Blanking replaces f.length bytes at
        // f.offset with as many spaces, so the record keeps its length and only a change outside
        // the names makes two rests differ.
        std::string rest(table->currentRecord().begin(), table->currentRecord().end());
        for (const char* field : {"ALIMENTO", "INGLES"}) {
            const xbase::FieldDescriptor& f = table->field(*table->fieldIndex(field));
            rest.replace(f.offset, f.length, f.length, ' ');
        }
        // Foods are keyed by CLAVE read as a number, which is why the tests look them up as 1, 2
        // and 3.
        foods[table->getNumber("CLAVE")] = {table->getText("ALIMENTO"), table->getText("INGLES"),
                                            rest};
    }
    return foods;
}

// The record the name tag finds for name, 0 when none.
uint32_t foundByName(const std::string& dir, const std::string& name) {
    const auto table = openTable(dir, "VpIngreds.Dbf");
    // The lookup converts the UTF-8 name to code page 1252 before seeking on the NOMBRE order, and
    // answers the current record number on a hit.
    table->setOrder("NOMBRE");
    return table->seek(xbase::Value::character(xbase::utf8ToCp1252(name))) ? table->recno() : 0;
}

// A data folder made by an earlier build, and the foods table this build
// ships: the two share keys 1 and 2 under other names; key 3 was a food
// only the folder knew, key 4 one only this build ships.
struct FoodNamesRefresh : ::testing::Test {
    // root must stay declared after shipped, because members are initialised in declaration order
    // and root reads shipped.path().
    TempDir folder, shipped;
    const QString root = QString::fromStdString(shipped.path());
    // problems collects across calls within one case, which is why the locked-record case clears
    // it before running again.
    QStringList problems;

    void SetUp() override {
        CREATE_VPINGREDS(folder.path());
        CREATE_VPINGREDS(shipped.path());
        addFoods(folder.path(), {{1, "Frijol de ojo negro, común", "Cowpeas, common", 100},
                                 {2, "Res, aguayón", "Beef, round", 85},
                                 {3, "Nopal", "Nopales", 40}});
        addFoods(
            shipped.path(),
            {{1, "Frijol de ojo negro, común, crudo", "Cowpeas, common, mature seeds, raw", 10},
             {2, "Res, aguayón, magra, asada", "Beef, round, lean, roasted", 5},
             {4, "Piña", "Pineapple, raw", 200}});
    }
    QString refresh() { return refreshFoodNames(folder.path(), problems, root); }
};

TEST_F(FoodNamesRefresh, NamesOfTheKeysBothHoldBecomeTheProgramsAndNothingElseChanges) {
    const std::map<double, Stored> before = storedFoods(folder.path());

    // The notice counts 2: keys 1 and 2 differ in name; key 3 is absent from the shipped table and
    // key 4 from the folder.
    EXPECT_EQ(refresh(),
              QStringLiteral("Al iniciar se pusieron al día los nombres de 2 alimentos de la tabla "
                             "VpIngreds.Dbf con los que trae esta versión del programa; sus claves "
                             "y sus valores nutrimentales no cambiaron."));

    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    const std::map<double, Stored> after = storedFoods(folder.path());
    // Key 4 is not added, so the folder still holds exactly keys 1, 2 and 3.
    ASSERT_EQ(after.size(), 3u) << "no food is added or removed";
    EXPECT_EQ(after.at(1).name, "Frijol de ojo negro, común, crudo");
    EXPECT_EQ(after.at(1).english, "Cowpeas, common, mature seeds, raw");
    EXPECT_EQ(after.at(2).name, "Res, aguayón, magra, asada");
    EXPECT_EQ(after.at(2).english, "Beef, round, lean, roasted");
    EXPECT_EQ(after.at(3), before.at(3)) << "a food only the folder knows keeps its names";
    // The shipped grams (10 and 5) differ from the folder's (100 and 85), so equal rests show that
    // only the two name fields were copied.
    for (const double key : {1.0, 2.0})
        EXPECT_EQ(after.at(key).rest, before.at(key).rest)
            << "food " << key << " keeps its unit, weights and nutrients";
}

TEST_F(FoodNamesRefresh, NameTagFindsTheNewNamesAndNoLongerTheOld) {
    refresh();
    EXPECT_EQ(foundByName(folder.path(), "Res, aguayón, magra, asada"), 2u);
    // The old name of key 2, still findable before the refresh, no longer seeks to any record.
    EXPECT_EQ(foundByName(folder.path(), "Res, aguayón "), 0u);
    EXPECT_EQ(foundByName(folder.path(), "Nopal"), 3u);
    const auto table = openTable(folder.path(), "VpIngreds.Dbf");
    EXPECT_EQ(table->verifyIndexes(), std::vector<std::string>{});
    // No free index pages is what the message below takes as the sign of a rebuilt index.
    EXPECT_EQ(table->indexPages().free, 0u) << "a table no other station holds is reindexed";
}

TEST_F(FoodNamesRefresh, FolderWithTheProgramsNamesIsNotWrittenNorTold) {
    refresh();
    const std::string dbf = slurp(xbase::resolvePath(folder.path(), "VpIngreds.Dbf"));
    const std::string cdx = slurp(xbase::resolvePath(folder.path(), "VpIngreds.cdx"));

    // After the first run the names already match, so the second returns no notice and leaves both
    // the table and its index byte for byte as they were.
    EXPECT_EQ(refresh(), QString());

    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(slurp(xbase::resolvePath(folder.path(), "VpIngreds.Dbf")), dbf);
    EXPECT_EQ(slurp(xbase::resolvePath(folder.path(), "VpIngreds.cdx")), cdx);
}

TEST_F(FoodNamesRefresh, OneFoodRenamedIsToldInTheSingular) {
    {
        // Record 2 is given the shipped names beforehand, which leaves only key 1 to rename. The
        // record has to be locked before it is written.
        const auto table = openTable(folder.path(), "VpIngreds.Dbf");
        table->goTo(2);
        ASSERT_TRUE(table->lockRecord());
        table->putString("ALIMENTO", "Res, aguayón, magra, asada");
        table->putString("INGLES", "Beef, round, lean, roasted");
        table->commit();
    }
    EXPECT_TRUE(refresh().contains(QStringLiteral("se pusieron al día el nombre de 1 alimento ")));
}

TEST_F(FoodNamesRefresh, TableOpenOnAnotherStationIsRenamedUnderItsFileLock) {
    // The station keeps the table open for the whole case, yet the renaming still succeeds and the
    // index stays consistent.
    const OtherStation station(xbase::resolvePath(folder.path(), "VpIngreds.Dbf"));

    EXPECT_FALSE(refresh().isEmpty());

    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(storedFoods(folder.path()).at(1).name, "Frijol de ojo negro, común, crudo");
    EXPECT_EQ(foundByName(folder.path(), "Frijol de ojo negro, común, crudo"), 1u);
    EXPECT_EQ(openTable(folder.path(), "VpIngreds.Dbf")->verifyIndexes(),
              std::vector<std::string>{});
}

TEST_F(FoodNamesRefresh, RecordLockedOnAnotherStationLeavesTheTableAsItWasAndSaysSo) {
    const std::string path = xbase::resolvePath(folder.path(), "VpIngreds.Dbf");
    const std::string dbf = slurp(path);
    QString told;
    {
        // While this station is held, refresh returns no notice and reports exactly one problem.
        const OtherStation station(path, 3);
        told = refresh();
    }
    EXPECT_EQ(told, QString());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems.front(),
              QStringLiteral("No se pudieron poner al día los nombres de los alimentos de la tabla "
                             "VpIngreds.Dbf con los que trae esta versión del programa. Otra "
                             "estación está usando el archivo VpIngreds.Dbf y no se pudo bloquear. "
                             "Los nombres que faltaron siguen como estaban y nada más de la tabla "
                             "cambió; se intentará de nuevo en el próximo inicio."));
    // Equal bytes show that nothing, not even key 2's name, was written before the failure.
    EXPECT_EQ(slurp(path), dbf);

    problems.clear();
    // Once the station goes out of scope, the same folder renames normally.
    EXPECT_FALSE(refresh().isEmpty()) << "the next start renames them";
    EXPECT_TRUE(problems.isEmpty());
}

// The folder's foods table as another xBase tool copies it: its name columns
// 30 characters wide, narrower than the program's names of foods 1 and 2.
void makeNarrowFoodsTable(const std::string& dir) {
    // Only the two name columns shrink to 30 characters; every other field keeps the program's
    // layout.
    TableLayout narrow = layouts::vpIngreds();
    for (xbase::FieldSpec& field : narrow.fields)
        if (field.name == "ALIMENTO" || field.name == "INGLES") field.length = 30;
    createTable(dir, narrow);
}

TEST_F(FoodNamesRefresh, NarrowerNameColumnTakesTheProgramsNamesCutOnceAndIsNotRewrittenAgain) {
    TempDir narrow;
    makeNarrowFoodsTable(narrow.path());
    addFoods(narrow.path(), {{1, "Frijol de ojo negro, común", "Cowpeas, common", 100},
                             {2, "Res, aguayón, magra, asada", "Beef, round, lean, roasted", 85}});
    const std::string dbf = xbase::resolvePath(narrow.path(), "VpIngreds.Dbf");

    EXPECT_TRUE(refreshFoodNames(narrow.path(), problems, root)
                    .contains(QStringLiteral("el nombre de 1 alimento ")))
        << "food 2's names fit the columns and are already the program's";
    // The 33-character shipped name is cut to its first 30 characters, "Frijol de ojo negro,
    // común, cr". In the same way, "Cowpeas, common, mature seeds, raw" becomes "Cowpeas, common,
    // mature seeds,".
    EXPECT_EQ(storedFoods(narrow.path()).at(1).name, "Frijol de ojo negro, común, cr");
    EXPECT_EQ(storedFoods(narrow.path()).at(1).english, "Cowpeas, common, mature seeds,");
    const std::string written = slurp(dbf);

    // Two more starts must find the cut names equal to the program's. Otherwise every start would
    // rewrite the table and report it again.
    for (int start = 0; start < 2; ++start)
        EXPECT_EQ(refreshFoodNames(narrow.path(), problems, root), QString())
            << "the names cut to the columns are the program's";
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    EXPECT_EQ(slurp(dbf), written);
}

TEST_F(FoodNamesRefresh, ProgramThatShipsNoFoodsTableLeavesTheFolderAlone) {
    TempDir empty;
    // A root holding no foods table yields neither a notice nor a problem.
    EXPECT_EQ(refreshFoodNames(folder.path(), problems, QString::fromStdString(empty.path())),
              QString());
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(storedFoods(folder.path()).at(1).name, "Frijol de ojo negro, común");
}

TEST_F(FoodNamesRefresh, StartTellsTheRenamingWithTheRepairs) {
    testing::shipIntakeTable(folder.path());
    testing::shipRecommendations(folder.path(), 20);
    AppContext context;
    context.dataFolder = folder.path();
    QStringList failures;
    // The guard turns each step's exception into a line of failures instead of letting it end the
    // case.
    const StepGuard guard = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& error) {
            failures << QString::fromUtf8(error.what());
        }
    };

    const PreparedTables prepared = prepareTables(context, guard, root);

    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_TRUE(prepared.repairs.contains(
        QStringLiteral("se pusieron al día los nombres de 2 alimentos de la tabla VpIngreds.Dbf")))
        << prepared.repairs.toStdString();
    EXPECT_EQ(storedFoods(folder.path()).at(2).name, "Res, aguayón, magra, asada");
    // The second preparation reports no repairs, so the renaming is told only on the start that
    // did it.
    EXPECT_EQ(prepareTables(context, guard, root).repairs, QString()) << "told once";
}

}  // namespace
}  // namespace vitaplena
