/*
 * Checks redoMenu, which recomputes a stored menu's master rows from the detail lines already on
 * disk and stamps them with a new date and time. The fixture saves menu 1 through saveMenu.
 * cutShort then edits and adds detail lines directly while leaving the master rows stale, which is
 * the state a redo has to repair. Each test reads the master rows back per meal, and compares raw
 * folder bytes to show that the detail table, or every file, was left untouched. A redo returns
 * Done, Gone or Busy; a failed check throws MenuSaveError, and an oversized number throws
 * xbase::Error.
 */
#include "foods/menu_redo.h"

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <string>

#include "foods/food_line.h"
#include "foods/menu_load.h"
#include "tests/foods/menu_test_tables.h"
#include "tests/foods/recipe_tables.h"
#include "xbase/error.h"

namespace vitaplena {
namespace {

using testing::kG;
using testing::kPieza;
using testing::menuRow;

// kRedone is the stamp every redo is given, so a row a redo wrote can be told apart by date and
// time from one it skipped, which keeps kSaved.
const SaveStamp kSaved{*xbase::Date::fromYmd(2026, 3, 14), QStringLiteral("09:26:53")};
const SaveStamp kRedone{*xbase::Date::fromYmd(2026, 3, 16), QStringLiteral("07:15:00")};

// A master row as read back: name, diners, energy, protein, date and time.
struct Totals {
    std::string name;
    double diners = 0;
    double energy = 0;
    double protein = 0;
    std::string date;
    std::string time;
    // Defaulted equality lets EXPECT_EQ compare whole rows and whole maps of rows.
    bool operator==(const Totals&) const = default;
};

void PrintTo(const Totals& row, std::ostream* out) {
    *out << "{" << row.name << ", " << row.diners << ", " << row.energy << ", " << row.protein
         << ", " << row.date << ", " << row.time << "}";
}

struct MenuRedo : testing::MenuTablesTest {
    // Menu 1, stored by a save: breakfast 50 g of Verdura (50 kcal, 5 g
    // protein) and a Pollo (15 g protein); lunch 10 g of Aceite (90 kcal);
    // dinner empty.
    void SetUp() override {
        MenuTablesTest::SetUp();
        DailyMenu menu = newMenu(titles).menu;
        menu.name = QStringLiteral("Lunes ligero");
        menu.diners = 12;
        menu.meals[0][0] = menuRow(0, 1, 1, 10, 50, kG, kG);
        menu.meals[0][1] = menuRow(0, 1, 2, 11, 1, kPieza, kPieza);
        menu.meals[1][0] = menuRow(0, 2, 1, 12, 10, kG, kG);
        // The first menu saved into empty tables takes number 1, and every helper below hardcodes
        // that number.
        saveMenu(tables(), menu, titles, kSaved);
        ASSERT_EQ(menu.number, 1u);
    }

    // What a save cut short after its lines leaves: breakfast's Verdura now
    // 150 g, a dinner line of 30 g of Verdura, the master rows as they were.
    void cutShort() {
        // Seek searches the Principal order, keyed by menuLineKey(number, meal, position); line
        // (1, 1, 1) is breakfast's Verdura.
        detail->setOrder("Principal");
        ASSERT_TRUE(detail->seek(xbase::Value::character(menuLineKey(1, 1, 1))));
        // The record is locked for the write and every lock is dropped afterwards, so the redo
        // under test does not find the table held.
        ASSERT_TRUE(detail->lockRecord());
        detail->putNumber("CANTIDAD", 150);
        detail->commit();
        detail->unlockAll();
        // A new dinner line of 30 g of food 10 goes straight into the detail table, while dinner's
        // master row keeps the zero totals from the save.
        storeLine(1, 3, 1, 10, 30);
    }

    // Scans every master record, keeps those of the given menu and keys them by the meal in
    // Campo04, where 0 holds the whole day; a repeated meal number overwrites the earlier entry.
    std::map<int, Totals> masterRows(uint32_t number) {
        std::map<int, Totals> rows;
        for (master->goTop(); !master->eof(); master->skip()) {
            if (master->getNumber("Campo01") != number) continue;
            rows[int(master->getNumber("Campo04"))] = {
                master->getText("Campo02"),      master->getNumber("Campo03"),
                master->getNumber("Campo05"),    master->getNumber("Campo07"),
                master->getDate("Fecha").dtos(), master->getText("Hora")};
        }
        return rows;
    }

    // Deletes one master row by its menuKey and leaves that meal's detail lines in place, giving a
    // menu whose rows are incomplete.
    void removeMaster(uint32_t number, int meal) {
        master->setOrder("Principal");
        ASSERT_TRUE(master->seek(xbase::Value::character(menuKey(number, meal))));
        ASSERT_TRUE(master->lockRecord());
        master->deleteRecord();
        master->commit();
        master->unlockAll();
    }

    RedoOutcome redo(const QStringList& meals) { return redoMenu(tables(), 1, meals, kRedone); }

    // Returns the MenuSaveError text, or a marker that no expected message starts with, so a redo
    // that wrongly succeeds fails the startsWith check.
    QString refusal() {
        try {
            redo(titles);
        } catch (const MenuSaveError& error) {
            return error.message();
        }
        return QStringLiteral("(redone)");
    }
};

// Expected row after a redo: name and diners from the save, and the kRedone stamp with its date in
// YYYYMMDD form.
Totals row(double energy, double protein) {
    return {"Lunes ligero", 12, energy, protein, "20260316", "07:15:00"};
}

TEST_F(MenuRedo, EveryMealAndTheDayAreComputedFromTheStoredLinesUnderAFreshStamp) {
    cutShort();
    // The dinner row went too: a redo appends it, as a save would.
    removeMaster(1, 3);
    // Captured after cutShort, so the later comparison shows the redo only reads lines.
    const std::string linesBefore = testing::folderBytes(dir.path())["MenuDetail.DBF"];
    const size_t order = master->order();

    EXPECT_EQ(redo(titles), RedoOutcome::Done);

    EXPECT_EQ(master->order(), order) << "the master is back in its own order";

    // Breakfast is 150 g of Verdura (150 kcal, 15 g) plus the Pollo's 15 g, giving 150/30. Lunch's
    // Aceite gives 90/0 and dinner's 30 g gives 30/3. The day sums to 270 kcal and 33 g.
    const std::map<int, Totals> expected = {
        {0, row(270, 33)}, {1, row(150, 30)}, {2, row(90, 0)}, {3, row(30, 3)}};
    EXPECT_EQ(masterRows(1), expected);
    EXPECT_EQ(testing::folderBytes(dir.path())["MenuDetail.DBF"], linesBefore)
        << "the lines stay as stored";
}

TEST_F(MenuRedo, ASecondRedoChangesNothing) {
    cutShort();
    ASSERT_EQ(redo(titles), RedoOutcome::Done);
    const auto once = testing::folderBytes(dir.path());

    // The stamp and lines are unchanged, so a second redo must leave every file byte-identical.
    EXPECT_EQ(redo(titles), RedoOutcome::Done);

    EXPECT_TRUE(testing::folderBytes(dir.path()) == once);
}

TEST_F(MenuRedo, MealsPastTodaysMealsAreNeitherCountedNorWritten) {
    cutShort();

    // With only two titles the day is 150 + 90 = 240 kcal and 30 g, and dinner's row keeps the
    // save's zeros and original stamp.
    EXPECT_EQ(redo(titles.mid(0, 2)), RedoOutcome::Done);

    const std::map<int, Totals> rows = masterRows(1);
    EXPECT_EQ(rows.at(0), row(240, 30));
    EXPECT_EQ(rows.at(3), (Totals{"Lunes ligero", 12, 0, 0, "20260314", "09:26:53"}));
}

TEST_F(MenuRedo, AMenuNeverListedIsGoneAndNothingIsWritten) {
    const struct {
        const char* what;
        uint32_t number;
    } cases[] = {{"no row at all", 7}, {"meal rows and lines without the day's row", 1}};
    // Done once before the loop; menu 7 is unaffected, and menu 1 then has meal rows and lines but
    // no day row.
    removeMaster(1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = testing::folderBytes(dir.path());

        EXPECT_EQ(redoMenu(tables(), c.number, titles, kRedone), RedoOutcome::Gone);

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
    }
}

// A number no menu's key holds is refused as the engine refuses a value too
// wide, with nothing written.
TEST_F(MenuRedo, ANumberTooWideForTheKeyIsRefusedWithNothingWritten) {
    const auto before = testing::folderBytes(dir.path());

    for (const uint32_t number : {1234567u, 4294967295u}) {
        SCOPED_TRACE(number);
        try {
            redoMenu(tables(), number, titles, kRedone);
            ADD_FAILURE() << "no error";
        } catch (const xbase::Error& error) {
            EXPECT_EQ(error.code(), xbase::ErrorCode::Overflow);
        }
    }

    EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
}

TEST_F(MenuRedo, ATableHeldElsewhereLeavesTheMenuBusyWithNothingWritten) {
    cutShort();
    for (const char* file : {"MenuMaster.DBF", "MenuDetail.DBF"}) {
        SCOPED_TRACE(file);
        // A second handle on the same file holds a record lock, as another user of the table
        // would.
        const auto other = another(file);
        other->goTop();
        ASSERT_TRUE(other->lockRecord());
        const auto before = testing::folderBytes(dir.path());

        EXPECT_EQ(redo(titles), RedoOutcome::Busy);

        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        other->unlockAll();
        // Whole-file locks succeed on both tables only if the refused redo released every lock it
        // took.
        for (const char* held : {"MenuMaster.DBF", "MenuDetail.DBF"})
            EXPECT_TRUE(another(held)->lockFile()) << held << " is still locked";
    }
}

TEST_F(MenuRedo, AFailingCheckWritesNothingAndSaysWhyInTheSavesWords) {
    const struct {
        const char* what;
        double key;
        double quantity;
        const char* unit;
        const char* message;
    } cases[] = {
        {"a unit without a weight", 11, 1, "lata",
         "No se puede determinar el peso con la unidad indicada LATA"},
        {"a meal's energy too wide", 12, 12, "Kg",
         "El menú no se guardó: en \"Cena\", Energía (kcal) da 108000"},
    };
    // Traced: 10 g of Aceite gives 90 kcal, so 12 Kg gives 12000 × 9 = 108000 kcal in dinner,
    // which the SetUp left empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        detail->append();
        detail->putNumber("NUMERO", 1);
        detail->putNumber("COMIDA", 3);
        detail->putNumber("ORDEN", 2);
        detail->putNumber("CLAVE", c.key);
        detail->putNumber("CANTIDAD", c.quantity);
        detail->putString("UNIDAD", c.unit);
        // The base unit follows the food: pieces for the Pollo (key 11), grams for the Aceite (key
        // 12).
        detail->putString("UNIDADB", c.key == 11 ? "pieza" : "g");
        detail->commit();
        // The record number is kept so the line can be deleted after the check, leaving the next
        // case a dinner with no lines.
        const uint32_t recno = detail->recno();
        detail->unlockAll();
        const auto before = testing::folderBytes(dir.path());

        const QString message = refusal();

        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_TRUE(testing::folderBytes(dir.path()) == before) << "a table changed";
        for (const char* held : {"MenuMaster.DBF", "MenuDetail.DBF"})
            EXPECT_TRUE(another(held)->lockFile()) << held << " is still locked";
        detail->goTo(recno);
        ASSERT_TRUE(detail->lockRecord());
        detail->deleteRecord();
        detail->commit();
        detail->unlockAll();
    }
}

}  // namespace
}  // namespace vitaplena
