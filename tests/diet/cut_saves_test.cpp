#include "diet/cut_saves.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diet/recall_rows.h"
#include "foods/menu_load.h"
#include "foods/menu_save.h"
#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "foods/weekly_programme.h"
#include "store/creators.h"
#include "store/save_note.h"
#include "tests/diet/recall_test_folder.h"
#include "tests/foods/recipe_tables.h"

namespace vitaplena {
namespace {

using testing::kPatient;
using testing::mealRows;
using testing::recallLine;
using testing::ymd;

const xbase::Date kMay = ymd(2013, 5, 2);
const QStringList kMeals{QStringLiteral("Comida")};
const SaveStamp kSaved{ymd(2026, 3, 14), QStringLiteral("09:26:53")};

const QString kMenuTold = QStringLiteral(
    "El menú «Menu base uno» (número 1) no terminó de guardarse: sus totales se rehicieron con "
    "los platillos guardados. Revise sus platillos.");

// A line of a grid: key, quantity, the line's unit and the food's own unit.
BARRAYSERVER::Row line(BARRAYSERVER::Row row, double key, double quantity, const QString& unit,
                       const QString& ownUnit) {
    foodline::put(row, foodline::kCveIng, key);
    foodline::put(row, foodline::kCantidad, quantity);
    foodline::put(row, foodline::kUnidad, unit);
    foodline::put(row, foodline::kUnidadb, ownUnit);
    return row;
}

const QString kTaza = QStringLiteral("taza");
const QString kPieza = QStringLiteral("pieza");
const QString kPorcion = QStringLiteral("porción");

// A data folder of every table the redos read, with the recalls' foods
// (1 "Leche" by the "taza" of 240 g, 60 kcal per 100 g; 2 "Pan" by the
// "pieza" of 30 g, 250 kcal per 100 g), patient 7 "Pérez", and one meal
// time, "Comida".
class CutSaves : public testing::RecallFolderTest {
  protected:
    void SetUp() override {
        RecallFolderTest::SetUp();
        CREATE_MENUMASTER(dir.path());
        CREATE_MENUDETAIL(dir.path());
        CREATE_COMIDAS(dir.path());
        CREATE_VPSEMANA(dir.path());
        CREATE_VPSAMSEMANA(dir.path());
        context.dataFolder = dir.path();
    }

    std::unique_ptr<xbase::Table> open(const std::string& file) const {
        return testing::openTable(dir.path(), file);
    }

    // A save of what subject names cut short: its note left behind.
    void leaveNote(const SaveSubject& subject) const {
        SaveNote note(QString::fromStdString(dir.path()), subject);
    }
    static SaveSubject menuNote(uint32_t number, const char* name) {
        return itemNote(SaveKind::Menu, number, name);
    }
    static SaveSubject itemNote(SaveKind kind, uint32_t number, const char* name) {
        SaveSubject subject;
        subject.kind = kind;
        subject.number = number;
        subject.name = QString::fromUtf8(name);
        return subject;
    }
    static SaveSubject recallNote(xbase::Date date, int day) {
        SaveSubject subject;
        subject.kind = SaveKind::Recall;
        subject.patient = QString::number(kPatient);
        subject.date = date;
        subject.day = day;
        return subject;
    }

    size_t notesLeft() const { return takePendingNotes(QString::fromStdString(dir.path())).size(); }

    // Menu number named name: 1 "taza" of Leche and 2 "pieza" of Pan at
    // "Comida" (294 kcal), saved.
    void saveMenu(const char* name) {
        auto master = open(kMenuMasterFile);
        auto detail = open(kMenuDetailFile);
        auto foods = open(testing::kFoods);
        auto personal = open("Personal.DBF");
        auto settings = open("Vitaplena.DBF");
        DailyMenu menu = newMenu(kMeals).menu;
        menu.name = QString::fromUtf8(name);
        menu.meals[0][0] = line(menu.meals[0][0], 1, 1, kTaza, kTaza);
        menu.meals[0][1] = line(menu.meals[0][1], 2, 2, kPieza, kPieza);
        vitaplena::saveMenu({*master, *detail, *foods, *personal, *settings}, menu, kMeals, kSaved);
    }

    // A line added to menu number's "Comida" as a save cut short left it.
    void addMenuLine(uint32_t number, double key, double quantity, const char* unit,
                     const char* ownUnit) {
        auto detail = open(kMenuDetailFile);
        detail->append();
        detail->putNumber("NUMERO", number);
        detail->putNumber("COMIDA", 1);
        detail->putNumber("ORDEN", 3);
        detail->putNumber("CLAVE", key);
        detail->putNumber("CANTIDAD", quantity);
        detail->putString("UNIDAD", unit);
        detail->putString("UNIDADB", ownUnit);
        detail->commit();
    }

    // The energy menu number's master row of meal holds.
    std::optional<double> menuEnergy(uint32_t number, int meal) const {
        auto master = open(kMenuMasterFile);
        master->setOrder("Principal");
        if (!master->seek(xbase::Value::character(menuKey(number, meal)))) return std::nullopt;
        return master->getNumber("Campo05");
    }

    // A recipe of 1 portion with lines, saved; returns its number.
    uint32_t saveRecipe(const char* name, const std::vector<BARRAYSERVER::Row>& rows) {
        auto master = open("VpRecetasMast.Dbf");
        auto lines = open("VpRecetasIng.Dbf");
        auto personal = open("Personal.DBF");
        auto foods = open(testing::kFoods);
        auto settings = open("Vitaplena.DBF");
        RecipeDraft recipe{
            0, 0, QString::fromUtf8(name), 1, QStringLiteral("Crudo"), blankRecipeLines()};
        for (size_t i = 0; i < rows.size(); ++i)
            recipe.lines[i] = rows[i];
        vitaplena::saveRecipe({*master, *lines, *personal, *foods, *settings}, recipe);
        return recipe.number;
    }

    double recipeEnergy(uint32_t number) const {
        auto master = open("VpRecetasMast.Dbf");
        master->setOrder("NUMERO");
        EXPECT_TRUE(master->seek(xbase::Value::numeric(number))) << number;
        return master->getNumber("Campo23");
    }

    AppContext context;
};

TEST_F(CutSaves, EachItemCutShortIsRedoneFromItsStoredLinesAndNamedOnce) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu base uno"));

    showPatient();
    fill(1, kMay, {{1, mealRows({recallLine(1, 1, "taza")})}});
    ASSERT_EQ(save().outcome, SaveOutcome::Saved);
    {
        auto lines = open("RecordatDet.DBF");
        lines->append();
        lines->putNumber("NUMERO", kPatient);
        lines->putDate("FECHA", kMay);
        lines->putNumber("DIA", 1);
        lines->putNumber("COMIDA", 1);
        lines->putNumber("ORDEN", 2);
        lines->putNumber("CLAVE", 2);
        lines->putNumber("CANTIDAD", 1);
        lines->putString("UNIDAD", "pieza");
        lines->putString("UNIDADB", "pieza");
        lines->commit();
    }
    leaveNote(recallNote(kMay, 1));

    auto weeks = open(kWeeksFile);
    auto days = open(kWeekDaysFile);
    auto settings = open("Vitaplena.DBF");
    const uint32_t week =
        saveWeek({*weeks, *days, *settings}, 0, QStringLiteral("Semana uno"), blankWeek());
    leaveNote(itemNote(SaveKind::Week, week, "Semana uno"));

    const QString told = finishCutSaves(context);

    // One paragraph each.
    QStringList paragraphs = told.split(QStringLiteral("\n\n"));
    QStringList expected{
        kMenuTold,
        QStringLiteral(
            "El recordatorio «Recordatorio Día 1» del 02/05/2013 de Pérez (expediente 7) "
            "no terminó de guardarse: sus totales se rehicieron con los alimentos "
            "guardados. Revise sus alimentos."),
        QStringLiteral("El programa semanal «Semana uno» (número %1) no terminó de guardarse. "
                       "Revise los menús de sus días.")
            .arg(week)};
    paragraphs.sort();
    expected.sort();
    EXPECT_EQ(paragraphs, expected) << told.toStdString();
    EXPECT_EQ(menuEnergy(1, 1), 144 + 150 + 75);
    EXPECT_EQ(menuEnergy(1, 0), 144 + 150 + 75);
    auto records = open("Recordatorio.DBF");
    records->setOrder("Principal");
    ASSERT_TRUE(records->seek(xbase::Value::character(recallKey(kPatient, kMay, 1, 0))));
    EXPECT_EQ(storedVector(*records).slot(1), 144 + 75);
    EXPECT_EQ(notesLeft(), 0u);
}

TEST_F(CutSaves, ASecondStartChangesNothingMore) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu base uno"));
    ASSERT_EQ(finishCutSaves(context), kMenuTold);
    const auto once = testing::folderBytes(dir.path());

    EXPECT_EQ(finishCutSaves(context), QString());

    EXPECT_TRUE(testing::folderBytes(dir.path()) == once);
}

TEST_F(CutSaves, ARecipeWhoseCopyAnotherCountsIsRedoneFirst) {
    // "Pan con leche": 300 g, 294 kcal; "Desayuno doble" counts one portion
    // of its copy.
    const uint32_t bread =
        saveRecipe("Pan con leche", {line(blankRecipeLine(1), 1, 1, kTaza, kTaza),
                                     line(blankRecipeLine(2), 2, 2, kPieza, kPieza)});
    const uint32_t breakfast =
        saveRecipe("Desayuno doble", {line(blankRecipeLine(1), bread, 1, kPorcion, kPorcion)});
    ASSERT_EQ(recipeEnergy(breakfast), 294);
    // Cut short: a third line of 1 "pieza" of Pan (330 g, 369 kcal).
    {
        auto lines = open("VpRecetasIng.Dbf");
        lines->append();
        lines->putNumber("RIRECETA", bread);
        lines->putNumber("RIORDEN", 3);
        lines->putNumber("RICVEING", 2);
        lines->putNumber("RICANTIDAD", 1);
        lines->putString("RIUNIDAD", "pieza");
        lines->putString("UNIDADB", "pieza");
        lines->commit();
    }
    // The recipe that counts the other's copy was noted first.
    leaveNote(itemNote(SaveKind::Recipe, breakfast, "Desayuno doble"));
    leaveNote(itemNote(SaveKind::Recipe, bread, "Pan con leche"));

    const QString told = finishCutSaves(context);

    EXPECT_TRUE(told.startsWith(
        QStringLiteral(
            "La receta «Pan con leche» (número %1) no terminó de guardarse: sus valores por "
            "porción "
            "y su copia en el Catálogo Personal de Ingredientes se rehicieron con los ingredientes "
            "guardados. Revise sus ingredientes.\n\nLa receta «Desayuno doble»")
            .arg(bread)))
        << told.toStdString();
    EXPECT_EQ(recipeEnergy(bread), 369);
    // 330 g of a copy of 112 kcal per 100 g.
    EXPECT_NEAR(recipeEnergy(breakfast), 369.6, 0.5);
    EXPECT_EQ(notesLeft(), 0u);
}

TEST_F(CutSaves, AnItemNoLongerStoredIsPassedOverQuietlyAndNothingIsCreated) {
    leaveNote(menuNote(9, "Nunca guardado"));
    leaveNote(itemNote(SaveKind::Recipe, 20077, "Nunca guardada"));
    leaveNote(recallNote(kMay, 2));
    leaveNote(itemNote(SaveKind::Week, 5, "Nunca guardada"));
    auto before = testing::folderBytes(dir.path());

    EXPECT_EQ(finishCutSaves(context), QString());

    EXPECT_EQ(notesLeft(), 0u);
    // The notes went; every other file is as it was, and none is new.
    for (const auto& [file, bytes] : testing::folderBytes(dir.path()))
        EXPECT_EQ(before[file], bytes) << file;
}

TEST_F(CutSaves, AFailingCheckIsToldAndWritesNothing) {
    saveMenu("Menu base uno");
    addMenuLine(1, 1, 1, "pieza", "taza");
    leaveNote(menuNote(1, "Menu base uno"));
    auto before = testing::folderBytes(dir.path());

    const QString told = finishCutSaves(context);

    EXPECT_TRUE(told.startsWith(QStringLiteral(
        "El menú «Menu base uno» (número 1) no terminó de guardarse, y sus totales no se "
        "pudieron rehacer con los platillos guardados, así que quedaron como estaban. Ábralo en "
        "Menús, corrija sus platillos y guárdelo.\nNo se puede determinar el peso con la unidad "
        "indicada PIEZA")))
        << told.toStdString();
    EXPECT_EQ(menuEnergy(1, 0), 294);
    EXPECT_EQ(testing::folderBytes(dir.path())["MenuMaster.DBF"], before["MenuMaster.DBF"]);
    EXPECT_EQ(notesLeft(), 0u) << "a failing check would fail again at every start";
}

TEST_F(CutSaves, ANoteOfASaveStillRunningIsLeftAlone) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    {
        const SaveNote running(QString::fromStdString(dir.path()), menuNote(1, "Menu base uno"));

        EXPECT_EQ(finishCutSaves(context), QString());

        EXPECT_EQ(menuEnergy(1, 0), 294);
    }
    EXPECT_EQ(finishCutSaves(context), kMenuTold) << "once that save is cut short";
}

TEST_F(CutSaves, AMenuWhoseTablesAreHeldElsewhereWaitsForALaterStart) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu base uno"));
    {
        auto other = open(kMenuMasterFile);
        other->goTop();
        ASSERT_TRUE(other->lockRecord());

        EXPECT_EQ(finishCutSaves(context), QString());

        EXPECT_EQ(menuEnergy(1, 0), 294);
        EXPECT_EQ(notesLeft(), 1u);
    }
    EXPECT_EQ(finishCutSaves(context), kMenuTold);
}

TEST_F(CutSaves, AnItemOfATableTheStartCouldNotReadWaitsForItsRestore) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu base uno"));
    context.failedTables = {"MENUMASTER.DBF"};

    EXPECT_EQ(finishCutSaves(context),
              QStringLiteral("El menú «Menu base uno» (número 1) no terminó de guardarse; sus "
                             "totales se rehacen al iniciar el programa cuando se puedan leer sus "
                             "tablas."));

    EXPECT_EQ(menuEnergy(1, 0), 294);
    EXPECT_EQ(notesLeft(), 1u);
    context.failedTables.clear();
    EXPECT_EQ(finishCutSaves(context), kMenuTold);
}

}  // namespace
}  // namespace vitaplena
