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
#include "tests/support/files.h"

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

    // A note of a save on another station, written by hand: its lines after
    // the heading.
    void writeNote(const std::string& file, const std::string& lines) const {
        testing::spit(dir.file(file), "Vitaplena: guardado sin terminar\n" + lines);
    }

    // Whether a file under a note's name, temporary or not, is left.
    bool anyNoteFile() const {
        for (const auto& [file, bytes] : testing::folderBytes(dir.path()))
            if (QString::fromStdString(file).startsWith(QStringLiteral("Guardando_"))) return true;
        return false;
    }

    std::string errorLog() const { return testing::slurp(dir.file("Errores.log")); }

    // A weekly programme named "Semana uno", saved, and the note of a re-save
    // of it cut short, naming it noted; the programme's number.
    uint32_t leaveWeekNote(const char* noted) {
        auto weeks = open(kWeeksFile);
        auto days = open(kWeekDaysFile);
        auto settings = open("Vitaplena.DBF");
        const uint32_t week =
            saveWeek({*weeks, *days, *settings}, 0, QStringLiteral("Semana uno"), blankWeek());
        leaveNote(itemNote(SaveKind::Week, week, noted));
        return week;
    }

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

    const uint32_t week = leaveWeekNote("Semana uno");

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

std::string itemLines(const char* kind, const char* number) {
    return std::string("tipo=") + kind + "\nnumero=" + number +
           "\nnombre=Nunca\npaciente=\nfecha=\ndia=0\nnuevo=0\n";
}

// A note naming what no save writes would stop the start or tell the user
// at every start: it is removed with a line in the error log, and the other
// notes are taken as ever.
TEST_F(CutSaves, NotesNamingWhatNoSaveWritesAreRemovedAndLoggedAndTheOthersTaken) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu base uno"));
    writeNote("Guardando_otra_5_1.nota", itemLines("menu", "1234567"));
    // Two recipes: the order of their redos is sought among their lines.
    writeNote("Guardando_otra_5_2.nota", itemLines("receta", "12345678"));
    writeNote("Guardando_otra_5_3.nota", itemLines("receta", "20077"));
    writeNote("Guardando_otra_5_4.nota", itemLines("semana", "123456"));
    writeNote("Guardando_otra_5_5.nota",
              "tipo=recordatorio\nnumero=0\nnombre=\npaciente=1234567\nfecha=20130502\ndia=1\n");
    writeNote("Guardando_otra_5_6.nota.tmp", itemLines("menu", "1"));

    EXPECT_EQ(finishCutSaves(context), kMenuTold);

    EXPECT_FALSE(anyNoteFile());
    const std::string log = errorLog();
    for (const char* removed :
         {"«Guardando_otra_5_1.nota»", "«Guardando_otra_5_2.nota»", "«Guardando_otra_5_4.nota»",
          "«Guardando_otra_5_5.nota»", "«Guardando_otra_5_6.nota.tmp»"})
        EXPECT_NE(log.find(std::string("Se quitó ") + removed), std::string::npos) << removed;
    EXPECT_EQ(log.find("Guardando_otra_5_3.nota"), std::string::npos)
        << "a save again of a recipe gone since is quiet";
    EXPECT_EQ(menuEnergy(1, 0), 144 + 150 + 75);
    EXPECT_EQ(finishCutSaves(context), QString());
}

// A new item whose save was cut before it was listed left nothing to finish:
// the user is asked to enter it again, by the name the note gives it.
TEST_F(CutSaves, ANewItemCutBeforeItWasListedIsToldByItsNotesName) {
    showPatient();
    for (SaveSubject subject : {itemNote(SaveKind::Menu, 9, "Menu martes"),
                                itemNote(SaveKind::Recipe, 20077, "Pan dulce"),
                                itemNote(SaveKind::Week, 5, "Semana dos"), recallNote(kMay, 2)}) {
        subject.newItem = true;
        leaveNote(subject);
    }

    QStringList told = finishCutSaves(context).split(QStringLiteral("\n\n"));

    QStringList expected{
        QStringLiteral("El menú «Menu martes» no llegó a guardarse; vuelva a capturarlo."),
        QStringLiteral("La receta «Pan dulce» no llegó a guardarse; vuelva a capturarla."),
        QStringLiteral(
            "El programa semanal «Semana dos» no llegó a guardarse; vuelva a capturarlo."),
        QStringLiteral("El recordatorio «Recordatorio Día 2» del 02/05/2013 de Pérez (expediente "
                       "7) no llegó a guardarse; vuelva a capturarlo.")};
    told.sort();
    expected.sort();
    EXPECT_EQ(told, expected);
    EXPECT_EQ(notesLeft(), 0u);
    EXPECT_EQ(finishCutSaves(context), QString());
}

// A save again cut before it wrote the item's new name: the user finds the
// item by the name its list shows.
TEST_F(CutSaves, AStoredItemIsNamedAsItsListShowsIt) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu con otro nombre"));
    const uint32_t week = leaveWeekNote("Semana con otro nombre");

    const QString told = finishCutSaves(context);

    EXPECT_TRUE(told.startsWith(kMenuTold)) << told.toStdString();
    EXPECT_TRUE(
        told.contains(QStringLiteral("El programa semanal «Semana uno» (número %1)").arg(week)))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("otro nombre"))) << told.toStdString();
}

// An engine error that every start would meet again is told once: the note
// goes with it.
TEST_F(CutSaves, ARedoThatWouldFailAtEveryStartIsToldOnceAndItsNoteDropped) {
    saveMenu("Menu base uno");
    addMenuLine(1, 2, 1, "pieza", "pieza");
    leaveNote(menuNote(1, "Menu base uno"));
    // The lines' index damaged after the start's check passed it.
    std::string index = testing::slurp(dir.file("MenuDetail.cdx"));
    std::fill(index.begin(), index.begin() + 512, '\xff');
    testing::spit(dir.file("MenuDetail.cdx"), index);

    const QString told = finishCutSaves(context);

    EXPECT_TRUE(told.startsWith(QStringLiteral(
        "El menú «Menu base uno» (número 1) no terminó de guardarse, y sus totales no se "
        "pudieron rehacer (")))
        << told.toStdString();
    EXPECT_TRUE(
        told.endsWith(QStringLiteral("). Ábralo en Menús, corrija sus platillos y guárdelo.")))
        << told.toStdString();
    EXPECT_EQ(notesLeft(), 0u);
    EXPECT_EQ(finishCutSaves(context), QString());
}

}  // namespace
}  // namespace vitaplena
