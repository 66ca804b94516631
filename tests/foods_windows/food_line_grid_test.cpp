/*
 * Drives a FoodLineGrid inside a real tab widget with keys and clicks. It checks how the grid
 * shows its owner's five columns and matches typed food names against the pick-list and the foods
 * tables. It also checks how the grid judges typed quantities and the grams they give, and how it
 * reports each refusal in a message box. The fixture fills the tables and the pick-list in a
 * temporary folder and hands the grid twenty blank rows, a rule that records each call in filled
 * and weighs the line, and a callback that counts modified. Tests type through typeInto and
 * pressEnter, so every edit passes through the grid's own editors, then read the cells back from
 * the grid's model.
 */
#include "foods/windows/food_line_grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "controls/combo_cell_editor.h"
#include "controls/grid_fit.h"
#include "controls/search_fold.h"
#include "foods/food_line.h"
#include "foods/windows/food_name_editor.h"
#include "platform/ui/engine_error_text.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_servers.h"
#include "tests/foods_windows/food_pick_list.h"
#include "tests/support/datafolder.h"
#include "tests/support/food_edits.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/unit_columns.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::MessageBoxWatcher;
using testing::smallPickList;

// Field positions in a recall line row, matching the eleven values blankRows writes: key,
// quantity, unit, base unit, then net weight and name at the end.
constexpr int kKey = 3, kQuantity = 4, kUnit = 5, kBaseUnit = 6, kNet = 9, kName = 10;

// The third field holds each row's number from 1, so a test can see that the grid leaves fields it
// does not fill as they were.
std::vector<BARRAYSERVER::Row> blankRows(int count) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back({QDate(2024, 5, 6), 0.0, double(n), 0.0, 0.0, QString(), QString(), 0.0, 0.0,
                        0.0, QString()});
    return rows;
}

// One call of the owner's rule.
struct Filled {
    // The cell whose edit made the grid call the rule.
    FoodLineCell cell;
    double key;       // the food handed in; 0 for none
    double quantity;  // the line's quantity as handed in
};

// A recall meal's grid in a tab of its own beside another tab, over the
// small pick-list and foods tables holding its foods, with a rule that takes
// the food's data and weighs the quantity in the food's own unit.
class FoodLineGridTest : public ::testing::Test {
  protected:
    // The grid's food lookups go through context, so the servers, the pick-list and the unit list
    // must all be in place before the grid is built.
    void SetUp() override {
        // Deleted rows are hidden as the program runs; TearDown restores what was set before the
        // test.
        xbase::Table::setHideDeleted(true);
        // A closed table's way back depends on what the folder holds.
        context.dataFolder = folder.path();
        CREATE_VPINGREDS(folder.path());
        CREATE_PERSONAL(folder.path());
        context.servers.OBDINGREDS = testing::openTable(folder.path(), "VpIngreds.Dbf");
        context.servers.OBDPERSONAL = testing::openTable(folder.path(), "Personal.DBF");
        // Each pick-list food is also saved as a row, since the grid takes a food's data from its
        // row, not from the list.
        for (const PickFood& food : smallPickList())
            addFoodRow(food);
        // The names list is built in the pick-list's own order, so the same index refers to the
        // same food in both.
        context.lists.AINGREDS = smallPickList();
        for (const PickFood& food : context.lists.AINGREDS)
            context.lists.ANOMBRESINGREDS.append(food.name);
        context.lists.AUNIDADES = {QStringLiteral("taza"), QStringLiteral("g"),
                                   QStringLiteral("Kg"), QStringLiteral("cucharada")};
        // Twenty blank rows, the recall meal's columns, the recording rule, and a callback that
        // only counts how often the owner is told of a change.
        FoodLineGridSetUp setUp{foodline::recallLineFields(), blankRows(20), recallColumns(),
                                rule(), [this] { ++modified; }};
        grid = new FoodLineGrid(context, std::move(setUp));
        // A second tab gives the tests somewhere to move focus, which ends the grid's edit.
        tabs.addTab(grid, QStringLiteral("Desayuno"));
        tabs.addTab(new QLineEdit, QStringLiteral("Resumen"));
        tabs.resize(760, 420);
        tabs.show();
        QApplication::setActiveWindow(&tabs);
        // Key events only reach a grid in the active window, so SetUp stops here if the window
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
        grid->setFocus();
    }

    void TearDown() override { xbase::Table::setHideDeleted(hiddenBefore); }

    // The food's row in its foods table, as a save of it leaves it.
    void addFoodRow(const PickFood& food) {
        // Keys from 20000 upward belong to the personal foods table, lower ones to the shipped
        // foods.
        xbase::Table& table =
            food.key >= 20000 ? *context.servers.OBDPERSONAL : *context.servers.OBDINGREDS;
        // Pick-list names may carry trailing blanks; the table row holds the name trimmed on the
        // right.
        testing::addFood(table, food.key, trimmedRight(food.name).toStdString(),
                         food.unit.toStdString(), food.unitWeight, food.edibleFraction);
        table.unlockAll();
    }

    static std::array<FoodLineColumn, 5> recallColumns() {
        return {{{QStringLiteral("Platillo o Ingrediente"), 300},
                 {QStringLiteral("Cantidad"), 60},
                 {QStringLiteral("Unidad"), 90},
                 {QStringLiteral("Unidad Base"), 90},
                 {QStringLiteral("Peso Neto (g)"), 90}}};
    }

    // Records each call before changing anything, so filled keeps the quantity as it was handed
    // in. With a food the rule copies its key, its unit into both unit fields, its unit weight and
    // its fraction. It then weighs the line as quantity times unit weight times fraction, taking 1
    // for a quantity of 0 or less. Two "ARROZ BLANCO COCIDO" at 158 g a cup weigh 316 g; a "POLLO
    // ASADO" on a fresh line of quantity 0 weighs 72 g.
    FoodLineRule rule() {
        return [this](FoodLineCells& line, FoodLineCell cell, const PickFood* food) {
            filled.push_back({cell, food ? food->key : 0, line.quantity});
            if (food) {
                line.key = food->key;
                line.unit = line.baseUnit = food->unit;
                line.unitWeight = food->unitWeight;
                line.edibleFraction = food->edibleFraction;
            }
            const double units = line.quantity > 0 ? line.quantity : 1;
            line.netWeight = units * line.unitWeight * line.edibleFraction;
        };
    }

    // Types text into a cell: the first key opens its editor.
    void typeInto(int row, int column, const QString& text) {
        // A message box closed leaves no window active on this platform.
        if (!tabs.isActiveWindow()) {
            tabs.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
            grid->setFocus();
        }
        grid->setCurrentIndex(grid->lines().index(row, column));
        // The first key goes to the grid, which opens the cell's editor; the rest go to whatever
        // widget then has focus.
        QTest::keyClicks(grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }
    // Enter in an editor: the grid ends the edit once the key is handled.
    static void pressEnter() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Lets the grid run the end of the edit it posts once the key is handled.
        QCoreApplication::processEvents();
    }
    // Puts a food on a line as a user would: typed and accepted.
    void enterFood(int row, const QString& name) {
        typeInto(row, kName, name);
        pressEnter();
    }

    template <typename Editor>
    Editor* editorOf(int row, int column) const {
        // Null when the cell has no open editor or its editor is of another type.
        return qobject_cast<Editor*>(grid->indexWidget(grid->lines().index(row, column)));
    }
    QVariant cell(int row, int column) const { return grid->lines().value(row, column); }

    // Two "POLLO ASADO" on the first line, what the grid told before
    // forgotten; the line's net weight.
    double enterTwoChickens() {
        enterFood(0, QStringLiteral("POLLO ASADO"));
        typeInto(0, kQuantity, QStringLiteral("2"));
        pressEnter();
        modified = 0;
        filled.clear();
        return cell(0, kNet).toDouble();
    }

    // Read at construction, before SetUp turns hiding on.
    const bool hiddenBefore = xbase::Table::hideDeleted();
    xbase::testing::TempDir folder;
    AppContext context;
    QTabWidget tabs;
    // Owned by tabs once added, so the fixture never deletes it.
    FoodLineGrid* grid = nullptr;
    std::vector<Filled> filled;
    int modified = 0;
};

// The visual order is name, quantity, unit, base unit, net weight; only the first three can be
// edited, and the key field stays hidden.
TEST_F(FoodLineGridTest, TheGridShowsItsOwnersFiveColumnsAndEditsTheFirstThree) {
    const QHeaderView& header = *grid->horizontalHeader();
    const int shown[] = {kName, kQuantity, kUnit, kBaseUnit, kNet};
    for (int visual = 0; visual < 5; ++visual) {
        const int field = shown[visual];
        SCOPED_TRACE(field);
        EXPECT_EQ(header.logicalIndex(visual), field);
        EXPECT_FALSE(grid->isColumnHidden(field));
        EXPECT_EQ(grid->columnWidth(field), recallColumns()[size_t(visual)].width);
        EXPECT_EQ(grid->lines().headerData(field, Qt::Horizontal).toString(),
                  recallColumns()[size_t(visual)].caption);
        EXPECT_EQ(grid->lines().isEditable(field), visual < 3);
    }
    EXPECT_EQ(*grid->columnAlignment(kQuantity) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(*grid->columnAlignment(kNet) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(grid->lines().rowCount(), 20);
    EXPECT_TRUE(grid->isColumnHidden(kKey));
}

TEST_F(FoodLineGridTest, TheUnitColumnsHoldTheWidestUnitOfTheList) {
    context.lists.AUNIDADES << QStringLiteral("cucharadita");
    // The list has just gained "cucharadita", so both unit columns must widen to it.
    testing::expectUnitColumnsHoldTheWidestUnit(*grid, kUnit, kBaseUnit);
}

// A grid too narrow for its columns narrows the food column, down to its
// caption, rather than scroll sideways; given its width back, the column
// takes its own width again.
TEST_F(FoodLineGridTest, TheFoodColumnGivesUpTheWidthTheGridLacks) {
    // The food column's own width must exceed its caption's, so there is room to narrow it.
    const int own = recallColumns()[0].width;
    const int least = grid->captionWidth(kName);
    ASSERT_LT(least, own);
    ASSERT_EQ(grid->columnWidth(kName), own);
    const int others = grid->horizontalHeader()->length() - own;
    // Room for the food column halfway between its caption and its own width.
    const int lacking = columnsRoom(*grid) - (others + (least + own) / 2);
    ASSERT_GT(lacking, 0);
    tabs.resize(tabs.width() - lacking, tabs.height());
    QApplication::processEvents();
    EXPECT_LT(grid->columnWidth(kName), own);
    EXPECT_GE(grid->columnWidth(kName), least);
    // A maximum of 0 means the grid does not scroll sideways.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    tabs.resize(tabs.width() + lacking, tabs.height());
    QApplication::processEvents();
    EXPECT_EQ(grid->columnWidth(kName), own);
}

// Five listed names contain "p". Adding "l" leaves the two plátanos, and "Á" keeps both because
// case and accents are ignored. "tano m" leaves one, and "x" leaves none and hides the popup.
TEST_F(FoodLineGridTest, TheFoodCellNarrowsThePickListAsTheUserTypes) {
    typeInto(0, kName, QStringLiteral("p"));
    auto* editor = editorOf<FoodNameEditor>(0, kName);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentText(), QStringLiteral("p"));
    EXPECT_EQ(editor->offered().size(), 5);
    const struct {
        const char* more;
        QStringList offered;
    } steps[] = {
        {"l", {QStringLiteral("Plátano"), QStringLiteral("PLATANO MACHO")}},
        {"Á", {QStringLiteral("Plátano"), QStringLiteral("PLATANO MACHO")}},
        {"tano m", {QStringLiteral("PLATANO MACHO")}},
        {"x", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.more);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(step.more));
        EXPECT_EQ(editor->offered(), step.offered);
        EXPECT_EQ(editor->completer()->popup()->isVisible(), !step.offered.isEmpty());
    }
    // The whole list stays behind the drop-down button.
    EXPECT_EQ(editor->count(), 8);
}

// The trailing blanks are dropped and key 104 is taken. On this blank line of quantity 0 the rule
// weighs one unit: 1 × 72 = 72 g. The rule runs once and the owner is told once.
TEST_F(FoodLineGridTest, AListedNameFillsTheLineByTheOwnersRuleAndTellsTheOwner) {
    enterFood(2, QStringLiteral("POLLO ASADO  "));
    EXPECT_EQ(cell(2, kName).toString(), QStringLiteral("POLLO ASADO"));
    EXPECT_EQ(cell(2, kKey).toDouble(), 104);
    EXPECT_EQ(cell(2, kUnit).toString().trimmed(), QStringLiteral("pieza"));
    EXPECT_EQ(cell(2, kBaseUnit).toString().trimmed(), QStringLiteral("pieza"));
    EXPECT_EQ(cell(2, kNet).toDouble(), 72);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled.front().cell, FoodLineCell::Food);
    EXPECT_EQ(filled.front().key, 104);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(cell(2, 2).toDouble(), 3);  // the owner's other fields stay as they were
}

// Enter in the editor while the completer is still open takes the name and must not leave the
// popup showing.
TEST_F(FoodLineGridTest, TheNarrowedListGoesWithTheEditor) {
    typeInto(1, kName, QStringLiteral("pollo asado"));
    auto* editor = editorOf<FoodNameEditor>(1, kName);
    ASSERT_NE(editor, nullptr);
    const QPointer<QAbstractItemView> popup = editor->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(editor, Qt::Key_Return);  // the editor's own Enter, the list still open
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(1, kKey).toDouble(), 104);
    EXPECT_TRUE(popup.isNull() || !popup->isVisible());
}

// "platano" matches only "Plátano" once case and accents are set aside, so it takes that spelling
// and its key 102.
TEST_F(FoodLineGridTest, ATextThatIsOneListedNameCaseAndAccentsAsideTakesThatName) {
    enterFood(0, QStringLiteral("platano"));
    EXPECT_EQ(cell(0, kName).toString(), QStringLiteral("Plátano"));
    EXPECT_EQ(cell(0, kKey).toDouble(), 102);
}

// Rice is on the line first, so the refused names can be checked against a line that already holds
// a food. No box may repeat, the rule is not called, the flag is not raised, and the edit ends.
TEST_F(FoodLineGridTest, ANameThatIsNoFoodIsRefusedOnceAndTheLineAndTheFlagStay) {
    enterFood(0, QStringLiteral("ARROZ BLANCO COCIDO"));
    modified = 0;
    filled.clear();
    MessageBoxWatcher boxes;
    for (const char* typed : {"piedra", "PIÑA"}) {  // "PIÑA": "PINA" or "Piña"?
        SCOPED_TRACE(typed);
        enterFood(0, QString::fromUtf8(typed));
        QTest::qWait(30);
    }
    EXPECT_EQ(boxes.texts(),
              QStringList({FoodLineGrid::notAFoodMessage(QStringLiteral("piedra")),
                           FoodLineGrid::severalFoodsMessage(QStringLiteral("PIÑA"))}));
    EXPECT_EQ(cell(0, kName).toString(), QStringLiteral("ARROZ BLANCO COCIDO"));
    EXPECT_EQ(cell(0, kKey).toDouble(), 101);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(filled.empty());
    EXPECT_FALSE(grid->editedCell().isValid());
}

// The pick-list holds "LECHE ENTERA" twice; the second completer entry is the personal food 20001,
// measured by the "vaso". Typing the name instead takes the first entry, key 106.
TEST_F(FoodLineGridTest, AnEntryChosenFromTheNarrowedListKeepsItsOwnKey) {
    typeInto(4, kName, QStringLiteral("lec"));
    auto* editor = editorOf<FoodNameEditor>(4, kName);
    ASSERT_NE(editor, nullptr);
    QAbstractItemView* popup = editor->completer()->popup();
    ASSERT_TRUE(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);  // the second "LECHE ENTERA": the personal one
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(editor->currentText(), QStringLiteral("LECHE ENTERA"));
    EXPECT_TRUE(grid->commitEdit());
    EXPECT_EQ(cell(4, kKey).toDouble(), 20001);
    EXPECT_EQ(cell(4, kUnit).toString().trimmed(), QStringLiteral("vaso"));

    enterFood(5, QStringLiteral("LECHE ENTERA"));  // typed: the name's first row
    EXPECT_EQ(cell(5, kKey).toDouble(), 106);
}

TEST_F(FoodLineGridTest, AnEntryChosenFromTheDropDownListKeepsItsOwnKey) {
    typeInto(1, kName, QStringLiteral("x"));
    auto* editor = editorOf<FoodNameEditor>(1, kName);
    ASSERT_NE(editor, nullptr);
    editor->showPopup();
    QAbstractItemView* list = editor->view();
    // Drop-down row 2 is the second "LECHE ENTERA", the one holding key 20001.
    const QModelIndex second = list->model()->index(2, 0);  // the second "LECHE ENTERA"
    ASSERT_EQ(second.data().toString(), QStringLiteral("LECHE ENTERA"));
    list->scrollTo(second);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    EXPECT_EQ(editor->chosenEntry(), 7);
    EXPECT_TRUE(grid->commitEdit());
    EXPECT_EQ(cell(1, kKey).toDouble(), 20001);
}

// Leaving the tab ends the open edit and keeps its value: 2 × 158 = 316 g, and the owner is told
// twice, once for the food and once for the quantity.
TEST_F(FoodLineGridTest, AnEditSurvivesATabChangeWithItsValue) {
    enterFood(0, QStringLiteral("ARROZ BLANCO COCIDO"));
    typeInto(0, kQuantity, QStringLiteral("2"));
    ASSERT_TRUE(grid->editedCell().isValid());
    tabs.setCurrentIndex(1);
    QTest::qWait(10);
    EXPECT_FALSE(grid->editedCell().isValid());
    EXPECT_EQ(cell(0, kQuantity).toDouble(), 2);
    EXPECT_EQ(cell(0, kNet).toDouble(), 316);
    EXPECT_EQ(modified, 2);
}

// Ending the refused edit by a tab change shows the box once, and only the rice's entry raised the
// flag.
TEST_F(FoodLineGridTest, ANameThatIsNoFoodLeftByATabChangeIsRefusedOnce) {
    enterFood(0, QStringLiteral("ARROZ BLANCO COCIDO"));
    typeInto(0, kName, QStringLiteral("piedra"));
    MessageBoxWatcher boxes;
    tabs.setCurrentIndex(1);
    QTest::qWait(50);
    EXPECT_EQ(boxes.texts(), QStringList{FoodLineGrid::notAFoodMessage(QStringLiteral("piedra"))});
    EXPECT_EQ(cell(0, kName).toString(), QStringLiteral("ARROZ BLANCO COCIDO"));
    EXPECT_EQ(modified, 1);
}

// commitEdit returns true only when it ends an open edit: 1.5 × 72 = 108 g, then false with
// nothing open.
TEST_F(FoodLineGridTest, CommitEditEndsTheEditAndKeepsItsValueAsASaveNeeds) {
    enterFood(3, QStringLiteral("POLLO ASADO"));
    typeInto(3, kQuantity, QStringLiteral("1.5"));
    EXPECT_TRUE(grid->commitEdit());
    EXPECT_EQ(cell(3, kQuantity).toDouble(), 1.5);
    EXPECT_EQ(cell(3, kNet).toDouble(), 108);
    EXPECT_FALSE(grid->commitEdit());  // nothing left to end
    EXPECT_EQ(modified, 2);
}

// How the grid is expected to judge a typed quantity.
enum class Outcome { Taken, NotAQuantity, Negative, TooSmall, TooLarge };

// A text typed key by key into a quantity cell holding 2.
struct TypedQuantityCase {
    const char* name;
    const char* typed;
    Outcome outcome;
    // The cell's quantity once taken, already rounded to the cell's 3 decimals.
    double quantity = 0;  // when taken
};

// What the user is told of a refused text; a long one is quoted cut short,
// so that the box keeps its button on screen.
QString refusalOf(const TypedQuantityCase& c) {
    if (c.outcome == Outcome::Negative) return QStringLiteral("La cantidad no puede ser negativa.");
    if (c.outcome == Outcome::TooSmall)
        return QStringLiteral(
            "La cantidad es demasiado pequeña: escriba una cantidad de al menos 0.001.");
    // The quote is of the trimmed text, cut to 40 characters and an ellipsis.
    const QString typed = QString::fromUtf8(c.typed).trimmed();
    const QString quoted = typed.size() > 40 ? typed.left(40) + QChar(0x2026) : typed;
    if (c.outcome == Outcome::TooLarge)
        return QStringLiteral(
                   "La cantidad «%1» es demasiado grande: escriba una cantidad de a lo más "
                   "9999.999.")
            .arg(quoted);
    return QStringLiteral(
               "«%1» no es una cantidad. Escriba números con punto decimal, por ejemplo "
               "1.5, 0.25 o 1/2.")
        .arg(quoted);
}

class ATypedQuantity : public FoodLineGridTest,
                       public ::testing::WithParamInterface<TypedQuantityCase> {
  protected:
    // Types the case's text as a user does; an empty one empties the cell.
    void typeTheCase() {
        const QString typed = QString::fromUtf8(GetParam().typed);
        // An empty text cannot be typed key by key, so F2 opens the editor and Backspace clears
        // its selected text.
        if (typed.isEmpty()) {
            // The editor opens on the cell's text, selected, and a key rubs it out.
            grid->setCurrentIndex(grid->lines().index(0, kQuantity));
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        } else {
            typeInto(0, kQuantity, typed);
        }
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Shows that the first key reached the editor rather than being lost by the grid.
        ASSERT_EQ(editor->text(), typed);  // every key in the editor, the first included
    }
};

// Each case starts from two chickens. A refusal must show exactly its one box and leave quantity,
// grams, flag and rule untouched. A taken text must call the rule once for the quantity cell, with
// the new quantity, and tell the owner once.
TEST_P(ATypedQuantity, IsTakenAsANumberOrRefusedWithTheLineAndTheFlagKept) {
    const TypedQuantityCase& c = GetParam();
    const double net = enterTwoChickens();
    MessageBoxWatcher boxes;
    typeTheCase();
    pressEnter();
    QTest::qWait(30);
    EXPECT_FALSE(grid->editedCell().isValid());
    if (c.outcome != Outcome::Taken) {
        EXPECT_EQ(boxes.texts(), QStringList{refusalOf(c)});
        EXPECT_EQ(cell(0, kQuantity).toDouble(), 2);
        EXPECT_EQ(cell(0, kNet).toDouble(), net);
        EXPECT_EQ(modified, 0);
        EXPECT_TRUE(filled.empty());
        return;
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_DOUBLE_EQ(cell(0, kQuantity).toDouble(), c.quantity);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled.back().cell, FoodLineCell::Quantity);
    EXPECT_DOUBLE_EQ(filled.back().quantity, c.quantity);
    EXPECT_EQ(modified, 1);
}

// Numbers a double cannot hold: infinity, and a number that is not 0 but
// would come out as 0.
const std::string kFourHundredDigits(400, '9');
// A leading minus is judged before the size, so this case is refused as negative, not as too
// large.
const std::string kNegativeFourHundredDigits = "-" + kFourHundredDigits;
// Not zero, yet too small for a double: it reads as no quantity, not as 0.
const std::string kUnderflowing = "0." + std::string(400, '0') + "1";

INSTANTIATE_TEST_SUITE_P(
    FoodLineGridTest, ATypedQuantity,
    ::testing::Values(
        TypedQuantityCase{"AWord", "dos", Outcome::NotAQuantity},
        TypedQuantityCase{"AWordWithBlanks", " dos ", Outcome::NotAQuantity},
        TypedQuantityCase{"ADecimalComma", "1,5", Outcome::NotAQuantity},
        TypedQuantityCase{"AFraction", "1/2", Outcome::Taken, 0.5},
        TypedQuantityCase{"AWholeAndAFraction", "1 1/2", Outcome::Taken, 1.5},
        TypedQuantityCase{"AFractionOverZero", "1/0", Outcome::NotAQuantity},
        TypedQuantityCase{"TwoPoints", "2.5.1", Outcome::NotAQuantity},
        TypedQuantityCase{"ANegative", "-1", Outcome::Negative},
        TypedQuantityCase{"BlanksAround", " 3 ", Outcome::Taken, 3},
        TypedQuantityCase{"NoWholePart", ".5", Outcome::Taken, 0.5},
        TypedQuantityCase{"ThousandsAfterABlank", "2 500", Outcome::NotAQuantity},
        TypedQuantityCase{"AThousandAfterABlank", "1 000", Outcome::NotAQuantity},
        TypedQuantityCase{"TwoFractions", "1/2 1/2", Outcome::NotAQuantity},
        TypedQuantityCase{"TwoWholesAndAFraction", "1 2 3/4", Outcome::NotAQuantity},
        TypedQuantityCase{"TooLongToHold", kFourHundredDigits.c_str(), Outcome::TooLarge},
        TypedQuantityCase{"NegativeAndTooLongToHold", kNegativeFourHundredDigits.c_str(),
                          Outcome::Negative},
        TypedQuantityCase{"WiderThanTheCell", "12345", Outcome::TooLarge},
        TypedQuantityCase{"OneMoreThanTheCellHolds", "10000", Outcome::TooLarge},
        TypedQuantityCase{"RoundedWiderThanTheCell", "9999.9995", Outcome::TooLarge},
        TypedQuantityCase{"TheLargestTheCellHolds", "9999.999", Outcome::Taken, 9999.999},
        TypedQuantityCase{"RoundedToTheLargest", "9999.9994", Outcome::Taken, 9999.999},
        TypedQuantityCase{"TooSmallToTellFromZero", kUnderflowing.c_str(), Outcome::NotAQuantity},
        TypedQuantityCase{"SmallerThanTheCellShows", "0.0000001", Outcome::TooSmall},
        TypedQuantityCase{"AFractionSmallerThanTheCellShows", "1/9999", Outcome::TooSmall},
        TypedQuantityCase{"AHalfOfTheLeastShown", "0.0005", Outcome::Taken, 0.001},
        TypedQuantityCase{"TheLeastShown", "0.001", Outcome::Taken, 0.001},
        TypedQuantityCase{"ANegativeSmallerThanTheCellShows", "-0.0000001", Outcome::Negative},
        TypedQuantityCase{"AZeroWithDecimals", "0.000", Outcome::Taken, 0},
        TypedQuantityCase{"Empty", "", Outcome::Taken, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// A quantity the cell holds whose grams the line cannot: refused with the
// largest quantity whose grams it holds, the line keeping its quantity and
// grams; that largest is taken.
TEST_F(FoodLineGridTest, AQuantityWhoseGramsAreTooWideIsRefusedWithTheLargestTheUnitAllows) {
    // The line's grams may reach 999999.999. At 158 g a cup, 6329.114 cups weigh 1000000.012 g,
    // too many, while 6329.113 weigh 999999.854 g, so 6329.113 is the largest the message names.
    enterFood(0, QStringLiteral("ARROZ BLANCO COCIDO"));  // 158 g a taza
    typeInto(0, kQuantity, QStringLiteral("2"));
    pressEnter();
    modified = 0;
    for (const char* typed : {"9999", "6329.114"}) {
        SCOPED_TRACE(typed);
        MessageBoxWatcher boxes;
        typeInto(0, kQuantity, QString::fromLatin1(typed));
        pressEnter();
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(),
                  QStringList{QStringLiteral("La cantidad «%1» es demasiado grande para sus "
                                             "gramos: en taza escriba una cantidad de a lo más "
                                             "6329.113.")
                                  .arg(QLatin1String(typed))});
        EXPECT_EQ(cell(0, kQuantity).toDouble(), 2);
        EXPECT_EQ(cell(0, kNet).toDouble(), 316);
        // The refused edits leave the flag where it was cleared, before either text was typed.
        EXPECT_EQ(modified, 0);
    }
    typeInto(0, kQuantity, QStringLiteral("6329.113"));
    pressEnter();
    EXPECT_DOUBLE_EQ(cell(0, kQuantity).toDouble(), 6329.113);
    EXPECT_NEAR(cell(0, kNet).toDouble(), 999999.854, 1e-6);
    EXPECT_EQ(modified, 1);
}

// A line keeps its quantity when its food changes, weighed in the new food's
// unit: a food whose unit makes those grams too wide for the line is refused
// with the largest quantity that unit allows, the line keeping its food,
// quantity, unit and grams; one whose grams fit is taken.
TEST_F(FoodLineGridTest, AFoodInWhoseUnitTheQuantityWeighsTooMuchIsRefusedAndTheLineKeepsItsOwn) {
    // Worked limits: at 140 g a piece, 7142.857 weigh 999999.98 g, so 7142.857 is the largest a
    // "pieza" allows. Rice's 6329.113 cups turned into chicken weigh only 455696.136 g, so that
    // change is taken.
    const struct {
        const char* food;
        const char* quantity;
        const char* next;     // the food typed over it
        const char* largest;  // null when taken
        const char* unit;     // the next food's unit
    } cases[] = {
        {"POLLO ASADO", "9999.999", "ARROZ BLANCO COCIDO", "6329.113", "taza"},  // 158 g a taza
        {"POLLO ASADO", "9999.999", "PLATANO MACHO", "7142.857", "pieza"},       // 140 g a pieza
        {"PLATANO MACHO", "7142.857", "ARROZ BLANCO COCIDO", "6329.113", "taza"},
        {"ARROZ BLANCO COCIDO", "6329.113", "POLLO ASADO", nullptr, "pieza"},  // 72 g a pieza
        {"ARROZ BLANCO COCIDO", "1", "PLATANO MACHO", nullptr, "pieza"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.food) + " -> " + c.next);
        enterFood(0, QString::fromLatin1(c.food));
        typeInto(0, kQuantity, QString::fromLatin1(c.quantity));
        pressEnter();
        const QVariant key = cell(0, kKey), net = cell(0, kNet), unit = cell(0, kUnit);
        modified = 0;
        MessageBoxWatcher boxes;
        enterFood(0, QString::fromLatin1(c.next));
        QTest::qWait(30);
        EXPECT_FALSE(grid->editedCell().isValid());
        // The typed food, taken or refused, never changes the quantity.
        EXPECT_DOUBLE_EQ(cell(0, kQuantity).toDouble(), std::stod(c.quantity));
        if (c.largest == nullptr) {
            EXPECT_EQ(boxes.texts(), QStringList());
            EXPECT_EQ(cell(0, kName).toString(), QString::fromLatin1(c.next));
            EXPECT_EQ(cell(0, kUnit).toString().trimmed(), QString::fromLatin1(c.unit));
            EXPECT_EQ(modified, 1);
            continue;
        }
        EXPECT_EQ(boxes.texts(), QStringList{FoodLineGrid::tooManyGramsForFoodMessage(
                                     QString::fromLatin1(c.quantity), QString::fromLatin1(c.next),
                                     QString::fromLatin1(c.unit), QString::fromLatin1(c.largest))});
        EXPECT_EQ(cell(0, kName).toString(), QString::fromLatin1(c.food));
        EXPECT_EQ(cell(0, kKey), key);
        EXPECT_EQ(cell(0, kUnit), unit);
        EXPECT_EQ(cell(0, kNet), net);
        EXPECT_EQ(modified, 0);
        // The largest the message names is taken, and the food with it.
        typeInto(0, kQuantity, QString::fromLatin1(c.largest));
        pressEnter();
        enterFood(0, QString::fromLatin1(c.next));
        EXPECT_EQ(cell(0, kName).toString(), QString::fromLatin1(c.next));
        EXPECT_LE(cell(0, kNet).toDouble(), 999999.999);
    }
}

TEST(FoodLineGridMessages, TheFoodWhoseGramsAreTooWideIsNamedWithTheLargestQuantity) {
    // The unit in the message is trimmed ("taza " shows as "taza").
    EXPECT_EQ(FoodLineGrid::tooManyGramsForFoodMessage(
                  QStringLiteral("9999.999"), QStringLiteral("Leche"), QStringLiteral("taza "),
                  QStringLiteral("4166.666")),
              QStringLiteral("La cantidad «9999.999» es demasiado grande para los gramos de "
                             "«Leche»: en taza escriba antes una cantidad de a lo más 4166.666."));
}

// The least is one unit in the last decimal the cell shows, and 1 with no decimals.
TEST(FoodLineGridMessages, TheLeastQuantityIsToldWithTheCellsDecimals) {
    const std::pair<int, const char*> cases[] = {{3, "0.001"}, {2, "0.01"}, {1, "0.1"}, {0, "1"}};
    for (const auto& [decimals, least] : cases)
        EXPECT_EQ(FoodLineGrid::tooSmallQuantityMessage(decimals),
                  QStringLiteral("La cantidad es demasiado pequeña: escriba una cantidad de al "
                                 "menos %1.")
                      .arg(QString::fromLatin1(least)));
}

TEST_F(FoodLineGridTest, ANegativeQuantityIsRefusedAndTheCellKeepsItsQuantity) {
    const double net = enterTwoChickens();
    MessageBoxWatcher boxes;
    typeInto(0, kQuantity, QStringLiteral("-3"));
    pressEnter();
    QTest::qWait(30);
    EXPECT_EQ(boxes.texts(), QStringList{FoodLineGrid::negativeQuantityMessage()});
    EXPECT_EQ(cell(0, kQuantity).toDouble(), 2);
    EXPECT_EQ(cell(0, kNet).toDouble(), net);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(filled.empty());

    // Only a negative is refused; zero is taken and raises the flag.
    typeInto(0, kQuantity, QStringLiteral("0"));  // zero is a quantity still to weigh
    pressEnter();
    EXPECT_EQ(cell(0, kQuantity).toDouble(), 0);
    EXPECT_EQ(modified, 1);
}

// The list offers the units sorted without regard to case, whatever order the context lists them
// in.
TEST_F(FoodLineGridTest, TheUnitCellOffersTheHouseholdUnitsSorted) {
    enterFood(0, QStringLiteral("POLLO ASADO"));
    typeInto(0, kUnit, QStringLiteral("t"));
    auto* editor = editorOf<ComboCellEditor>(0, kUnit);
    ASSERT_NE(editor, nullptr);
    QStringList items;
    for (int i = 0; i < editor->count(); ++i)
        items.append(editor->itemText(i));
    EXPECT_EQ(items, QStringList({QStringLiteral("cucharada"), QStringLiteral("g"),
                                  QStringLiteral("Kg"), QStringLiteral("taza")}));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("aza"));
    pressEnter();
    EXPECT_EQ(cell(0, kUnit).toString(), QStringLiteral("taza"));
    EXPECT_EQ(filled.back().cell, FoodLineCell::Unit);
}

// Every item of an open list shows whole in its view, however narrow the cell.
void expectEveryItemWhole(const QAbstractItemView& list) {
    ASSERT_TRUE(list.window()->isVisible());
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex item = list.model()->index(row, 0);
        SCOPED_TRACE(item.data().toString().toStdString());
        EXPECT_GE(list.viewport()->width(), list.sizeHintForIndex(item).width());
    }
}

// The editor itself stays within its 24-pixel column, while its open list widens to the widest
// unit.
TEST_F(FoodLineGridTest, TheUnitListOfANarrowColumnOpensAsWideAsItsWidestUnit) {
    grid->setColumnWidth(kUnit, 24);
    typeInto(0, kUnit, QStringLiteral("c"));
    auto* editor = editorOf<ComboCellEditor>(0, kUnit);
    ASSERT_NE(editor, nullptr);
    editor->showPopup();
    expectEveryItemWhole(*editor->view());
    EXPECT_LE(editor->width(), grid->columnWidth(kUnit));
}

// Both lists, the completer's and the drop-down, must show whole names in a 40-pixel column.
TEST_F(FoodLineGridTest, TheFoodListsOfANarrowColumnOpenAsWideAsTheWidestName) {
    grid->setColumnWidth(kName, 40);
    typeInto(0, kName, QStringLiteral("p"));
    auto* editor = editorOf<FoodNameEditor>(0, kName);
    ASSERT_NE(editor, nullptr);
    expectEveryItemWhole(*editor->completer()->popup());
    editor->showPopup();
    expectEveryItemWhole(*editor->view());
    EXPECT_LE(editor->width(), grid->columnWidth(kName));
}

// The completer's list is a window of its own, which takes no font from the
// grid: a grid in a smaller face than the program's still opens its list with
// every name whole.
TEST_F(FoodLineGridTest, TheFoodListOfAGridInASmallerFaceOpensAsWideAsTheWidestName) {
    // Half the grid's point size; the completer's popup must still fit the widest name.
    QFont small = grid->font();
    small.setPointSizeF(small.pointSizeF() / 2);
    grid->setFont(small);
    grid->setColumnWidth(kName, 40);
    typeInto(0, kName, QStringLiteral("p"));
    auto* editor = editorOf<FoodNameEditor>(0, kName);
    ASSERT_NE(editor, nullptr);
    expectEveryItemWhole(*editor->completer()->popup());
}

// The widest name is measured with the pick-list, which the grid keeps
// while the shared list stands: the next editor opens without measuring.
TEST_F(FoodLineGridTest, TheNextFoodEditorOpensOnTheMeasuredListItself) {
    typeInto(0, kName, QStringLiteral("POLLO ASADO"));
    // The address of the index the first editor measured, compared with the next editor's.
    const FoodPickIndex* measured = &editorOf<FoodNameEditor>(0, kName)->foods();
    pressEnter();
    typeInto(1, kName, QStringLiteral("p"));
    EXPECT_EQ(&editorOf<FoodNameEditor>(1, kName)->foods(), measured);
}

// The food is added after the grid was built, so the next editor must read the shared list as it
// is at that moment.
TEST_F(FoodLineGridTest, EachEditorReadsThePickListAsItIsThen) {
    enterFood(0, QStringLiteral("POLLO ASADO"));
    const PickFood mole{testing::padded("POLLO EN MOLE"), 20002, QStringLiteral("porción"), 150, 1};
    addFoodRow(mole);
    context.lists.AINGREDS.push_back(mole);
    enterFood(1, QStringLiteral("pollo en mole"));
    EXPECT_EQ(cell(1, kKey).toDouble(), 20002);
    EXPECT_EQ(cell(1, kName).toString(), QStringLiteral("POLLO EN MOLE"));
}

// The pick-list only names the foods: a food is taken as its row holds it
// now, whatever the list held when it was built.
TEST_F(FoodLineGridTest, AListedFoodIsTakenAsItsRowInTheTablesHoldsItNow) {
    // The row now says "porción", 100 g and half eaten, so the line weighs 1 × 100 × 0.5 = 50 g
    // whatever the list holds.
    testing::remeasureFood(*context.servers.OBDINGREDS, 104, "porción", 100, 0.5);
    enterFood(2, QStringLiteral("POLLO ASADO"));
    EXPECT_EQ(cell(2, kKey).toDouble(), 104);
    EXPECT_EQ(cell(2, kBaseUnit).toString().trimmed(), QStringLiteral("porción"));
    EXPECT_EQ(cell(2, kNet).toDouble(), 50);
    EXPECT_EQ(modified, 1);
}

// A food saved since the list was built (a recipe's copy while "Recetas"
// stays open, a food added at another station) is taken by its whole name.
TEST_F(FoodLineGridTest, ANameTheListLacksIsTakenFromItsRowInTheTables) {
    // The personal table gains a food the pick-list lacks; the name is matched with its trailing
    // blank and weighs 1 × 110 g.
    addFoodRow({testing::padded("TAMAL DE ELOTE"), 20003, QStringLiteral("pieza"), 110, 1});
    enterFood(3, QStringLiteral("TAMAL DE ELOTE "));
    EXPECT_EQ(cell(3, kKey).toDouble(), 20003);
    EXPECT_EQ(cell(3, kName).toString(), QStringLiteral("TAMAL DE ELOTE"));
    EXPECT_EQ(cell(3, kNet).toDouble(), 110);
    EXPECT_EQ(modified, 1);
}

// Such a name is matched as the list matches its own: case and accents
// aside, the very spelling first, and refused when it reads as two names.
TEST_F(FoodLineGridTest, ANameTheListLacksIsFoundAsTheListFindsItsOwnNames) {
    // A recipe's copy saved through the shared servers, and foods another
    // station added through a handle of its own.
    addFoodRow({testing::padded("Tortilla de Maíz"), 20003, QStringLiteral("pieza"), 30, 1});
    {
        // A separate handle, closed afterwards, so the grid must find rows its own shared handle
        // did not write.
        auto other = testing::openTable(folder.path(), "Personal.DBF");
        testing::addFood(*other, 20004, "Atole de Avena", "taza", 240, 1);
        testing::addFood(*other, 20005, "Café con Leche", "taza", 240, 1);
        testing::addFood(*other, 20006, "CAFE CON LECHE", "vaso", 250, 1);
        other->close();
    }
    // The exact spelling wins first: "CAFE CON LECHE" takes 20006. "cafe con leche" matches two
    // rows once case and accents are set aside, so it is refused as several foods.
    const struct {
        const char* typed;
        double key;  // 0: refused
        const char* shown;
        QString (*refusal)(const QString& name) = nullptr;
    } cases[] = {
        {"tortilla de maiz", 20003, "Tortilla de Maíz"},
        {"ATOLE DE AVENA", 20004, "Atole de Avena"},
        {"atole de avena ", 20004, "Atole de Avena"},
        {"CAFE CON LECHE", 20006, "CAFE CON LECHE"},
        // "Café con Leche" or "CAFE CON LECHE"
        {"cafe con leche", 0, "", &FoodLineGrid::severalFoodsMessage},
        {"cafe con lechuga", 0, "", &FoodLineGrid::notAFoodMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enterFood(0, QStringLiteral("ARROZ BLANCO COCIDO"));
        modified = 0;
        MessageBoxWatcher boxes;
        enterFood(0, QString::fromUtf8(c.typed));
        QTest::qWait(30);
        if (c.key == 0) {
            EXPECT_EQ(boxes.texts(), QStringList{c.refusal(QString::fromUtf8(c.typed))});
            EXPECT_EQ(cell(0, kKey).toDouble(), 101);
            EXPECT_EQ(cell(0, kName).toString(), QStringLiteral("ARROZ BLANCO COCIDO"));
            EXPECT_EQ(modified, 0);
            continue;
        }
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_EQ(cell(0, kKey).toDouble(), c.key);
        EXPECT_EQ(cell(0, kName).toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(modified, 1);
    }
}

TEST_F(FoodLineGridTest, AListedFoodThatCannotBeReadFromTheTablesIsRefusedAndTheLineStays) {
    // The not-open text for one table, with %1 left for its name and a line break to follow.
    const QString notOpen = QString::fromStdString(notOpenText("%1")) + u'\n';
    const struct {
        const char* what;
        std::function<void()> change;
        QString message;
    } cases[] = {
        {"its row deleted elsewhere",
         [this] { testing::removeFood(*context.servers.OBDINGREDS, 104); },
         FoodLineGrid::goneFoodMessage(QStringLiteral("POLLO ASADO"))},
        // Left closed by the start or a restore: the table named, with what
        // brings it back, never that waiting helps.
        {"the shipped foods left closed", [this] { context.servers.OBDINGREDS.reset(); },
         notOpen.arg(QStringLiteral("VpIngreds.Dbf")) + ui::restartAdvice()},
        {"the personal foods left closed", [this] { context.servers.OBDPERSONAL.reset(); },
         notOpen.arg(QStringLiteral("Personal.DBF")) + ui::restoreAdvice(std::nullopt)},
        {"both left closed",
         [this] {
             context.servers.OBDINGREDS.reset();
             context.servers.OBDPERSONAL.reset();
         },
         notOpen.arg(QStringLiteral("VpIngreds.Dbf")) +
             notOpen.arg(QStringLiteral("Personal.DBF")) + ui::restartAdvice() + u'\n' +
             ui::restoreAdvice(std::nullopt)},
        {"closed while a maintenance command runs",
         [this] {
             context.servers.OBDINGREDS.reset();
             context.servers.reopening = true;
         },
         QStringLiteral("La tabla VpIngreds.Dbf está cerrada mientras se respalda, restaura o "
                        "compacta la información o se regeneran los índices; intente de nuevo en "
                        "un momento.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case: the maintenance flag is cleared, and any handle that case
        // closed is opened again.
        context.servers.reopening = false;
        for (auto* server : {&context.servers.OBDINGREDS, &context.servers.OBDPERSONAL})
            if (!*server)
                *server = testing::openTable(folder.path(), server == &context.servers.OBDINGREDS
                                                                ? "VpIngreds.Dbf"
                                                                : "Personal.DBF");
        enterFood(0, QStringLiteral("ARROZ BLANCO COCIDO"));
        modified = 0;
        // The tables change after rice is on the line, so the refusal of POLLO ASADO can be
        // checked against it.
        c.change();
        MessageBoxWatcher boxes;
        enterFood(0, QStringLiteral("POLLO ASADO"));
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_EQ(cell(0, kKey).toDouble(), 101);
        EXPECT_EQ(cell(0, kName).toString(), QStringLiteral("ARROZ BLANCO COCIDO"));
        EXPECT_EQ(modified, 0);
        EXPECT_FALSE(grid->editedCell().isValid());
    }
}

// A food cell emptied by a blank clears the key, the quantity, the grams and the text fields.
// Food, quantity and emptying each tell the owner once, three times in all.
TEST_F(FoodLineGridTest, AnEmptiedFoodCellEmptiesTheLine) {
    enterFood(0, QStringLiteral("POLLO ASADO"));
    typeInto(0, kQuantity, QStringLiteral("2"));
    pressEnter();
    typeInto(0, kName, QStringLiteral(" "));
    pressEnter();
    for (const int field : {kKey, kQuantity, kNet})
        EXPECT_EQ(cell(0, field).toDouble(), 0) << field;
    for (const int field : {kName, kUnit, kBaseUnit})
        EXPECT_EQ(cell(0, field).toString(), QString()) << field;
    EXPECT_EQ(modified, 3);
}

TEST(FoodLineGridSetUp, LinesWithoutTheFieldsTheGridFillsAreRefused) {
    AppContext context;
    std::vector<ArrayField> fields = foodline::recallLineFields();
    // Drops the net weight field, one the grid fills itself.
    fields.erase(fields.begin() + kNet);
    FoodLineGridSetUp setUp{
        fields, {}, {}, [](FoodLineCells&, FoodLineCell, const PickFood*) {}, [] {}};
    // Such fields are refused when the grid is built, with std::invalid_argument.
    EXPECT_THROW(FoodLineGrid(context, std::move(setUp)), std::invalid_argument);
}

}  // namespace
}  // namespace vitaplena
