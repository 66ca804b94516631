/*
 * Exercises the INGREDIENTES catalogue window in both its modes: the read-only shipped catalogue
 * and the editable personal one. The fixture builds a data folder with tables, opens the program's
 * shared tables into an AppContext, and builds captions and the pick-list. Each test then opens a
 * window over that context, drives its BBROWSER grid with keys or editor writes, and reads results
 * back from the DBF files through a separate table handle. MessageBoxWatcher captures the texts
 * shown, and OtherStation holds a lock as another machine would. The last tests run the window
 * inside STANDARDSHELLWINDOW through its registered commands.
 */
#include "foods/windows/ingredientes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMetaProperty>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "controls/browsers.h"
#include "controls/combo_cell_editor.h"
#include "controls/grid_fit.h"
#include "foods/ingredient_number.h"
#include "foods/personal_food.h"
#include "foods/windows/food_catalogue_columns.h"
#include "foods/windows/food_commands.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/kept_number.h"
#include "platform/ui/table_order_model.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/maintenance_commands.h"
#include "tests/support/datafolder.h"
#include "tests/support/deferred_deletes.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/other_station.h"
#include "tests/support/quick_typing.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

namespace pf = personalfood;
using testing::MessageBoxWatcher;
using testing::OtherStation;

// Field positions, as catalogueColumnOf and pf::tableRow take them. Protein's position, 13, is
// also what the Carne group stores as its key nutrient in the equivalents test.
constexpr int kProtein = 13;
constexpr int kMonounsaturated = 16;
constexpr int kCarne = 52;
constexpr int kLeche = 58;

// A data folder as the program opens it, with three shipped foods and two
// personal ones (keys 20500 and 20600), its shared tables open, the captions
// and the pick-list built.
class Ingredientes : public ::testing::Test {
  protected:
    // Hiding deleted records is set before any table exists. The foods are added inside a block so
    // the test's own handles end there, before ABREBD opens the same files for the context.
    // Captions are defined before FILLINGREDS builds the pick-list from the open tables.
    void SetUp() override {
        xbase::Table::setHideDeleted(true);
        CREABASES(dir.path());
        CREATE_VPINGREDS(dir.path());
        {
            auto foods = testing::openTable(dir.path(), "VpIngreds.Dbf");
            testing::addFood(*foods, 1, "Leche", "taza", 240, 1, {.AGUA = true});
            testing::addFood(*foods, 2, "Arroz", "taza", 200, 1);
            testing::addFood(*foods, 3, "Manzana", "pieza", 150, 0.9);
            auto personal = testing::openTable(dir.path(), "Personal.DBF");
            testing::addFood(*personal, 20500, "Pollo casero", "pieza", 150, 1,
                             {.values = {{kProtein, 21}}});
            testing::addFood(*personal, 20600, "Atole", "vaso", 240, 1);
        }
        context.dataFolder = dir.path();
        ABREBD(context);
        DEFENCABEZADOS(context.lists);
        FILLINGREDS(context);
    }
    // The window goes first, while the tables it reads are still open. setHideDeleted is a setting
    // of the Table class, so it is put back, or it would carry into the next test.
    void TearDown() override {
        window.reset();
        CIERRABD(context);
        xbase::Table::setHideDeleted(false);
    }

    // Assigning to window destroys any window opened before, so a test may call open more than
    // once. EXPECT rather than ASSERT, since the function must still return the reference.
    INGREDIENTES& open(bool personal) {
        window = std::make_unique<INGREDIENTES>(nullptr, context, personal);
        window->resize(900, 500);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    BBROWSER& grid() { return *window->BRINGREDIENTES(); }
    ui::TableOrderModel& rows() { return *window->rows(); }

    // The name in each row, in the grid's order.
    QStringList names() {
        QStringList shown;
        // Stored names carry their field's padding blanks, so each is trimmed before comparing.
        for (int row = 0; row < rows().rowCount(); ++row)
            shown << rows().index(row, 0).data().toString().trimmed();
        return shown;
    }
    // Gives -1 for a name not shown; rows().index then yields an invalid index, which type()
    // asserts against.
    int rowOfName(const QString& name) { return names().indexOf(name); }

    // The grid, focused, on the cell of Atole's row and position's column.
    void focusAtoleCell(int position) {
        // A message box closed leaves no window active on this platform.
        QApplication::setActiveWindow(window.get());
        // Without an active window the grid would not take keyboard focus, and the keys below
        // would go nowhere.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid().setCurrentIndex(
            rows().index(rowOfName(QStringLiteral("Atole")), catalogueColumnOf(position)));
        grid().setFocus();
    }

    // Types text into the cell of the food's row and column of position, as
    // the user accepting it with Enter.
    void type(const QString& food, int position, const QString& text) {
        // position is a field position; catalogueColumnOf maps it to the grid column that shows
        // it.
        const QModelIndex cell = rows().index(rowOfName(food), catalogueColumnOf(position));
        ASSERT_TRUE(cell.isValid()) << food.toStdString() << " " << position;
        grid().setCurrentIndex(cell);
        grid().edit(cell);
        QWidget* editor = grid().indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        // Writing the editor's user property puts the text in as if typed, and commitEdit then
        // hands it to the model as Enter would. processEvents lets any work queued by the write
        // run before the caller reads the file.
        editor->metaObject()->userProperty().write(editor, text);
        ASSERT_TRUE(grid().commitEdit());
        QApplication::processEvents();
    }

    // The stored values of a personal food, read through a handle of our own.
    QVariant stored(double key, int position) {
        // A fresh handle on each call reads what reached the file. A key in no row returns an
        // invalid QVariant, which converts to 0 or an empty string.
        auto personal = testing::openTable(dir.path(), "Personal.DBF");
        for (personal->goTop(); !personal->eof(); personal->skip())
            if (personal->getNumber("Campo02") == key) return pf::tableRow(*personal)(position);
        return {};
    }

    // A stored text without the blanks that fill its field.
    QString storedText(double key, int position) {
        QString text = stored(key, position).toString();
        // Only trailing blanks go, so a right-aligned field such as the group element keeps its
        // leading blanks, as in " 13".
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }

    // Order matters for destruction: window is declared last so it is destroyed before the context
    // and the folder.
    xbase::testing::TempDir dir;
    AppContext context;
    std::unique_ptr<INGREDIENTES> window;
};

TEST_F(Ingredientes, EachModeHasItsCaptionHelpTopicAndButtons) {
    struct Case {
        bool personal;
        const char* caption;
        const char* topic;
        bool nuevo;
    };
    const Case cases[] = {
        {false, "Catálogo de Ingredientes - (Aportación Nutrimental de 100g/ml)", "Ingredientes",
         false},
        {true, "Catálogo Personal de Ingredientes", "IngredientesP", true},
    };
    // Each pass reopens the window, so the second mode's checks see a new window, not the first
    // one.
    for (const Case& c : cases) {
        INGREDIENTES& shown = open(c.personal);
        EXPECT_EQ(shown.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.property("helpTopic").toString(), QString::fromUtf8(c.topic));
        EXPECT_EQ(shown.LACTUALIZABLE(), c.personal);
        EXPECT_EQ(shown.findChild<QPushButton*>(QStringLiteral("NUEVO"))->isVisible(), c.nuevo);
        EXPECT_EQ(shown.findChild<QPushButton*>(QStringLiteral("CERRAR"))->text(),
                  QStringLiteral("&Terminar"));
    }
}

TEST_F(Ingredientes, TheGridShowsThirtySevenColumnsByPositionWithTheNameFrozen) {
    open(false);
    // A position counts from 1 while a column counts from 0, and there are 37 columns.
    ASSERT_EQ(rows().columnCount(), 37);
    const auto caption = [&](int column) {
        return rows().headerData(column, Qt::Horizontal).toString();
    };
    EXPECT_EQ(caption(0), QStringLiteral("Ingrediente o Platillo"));
    EXPECT_EQ(caption(3), QStringLiteral("Peso\nUnitario"));
    EXPECT_EQ(caption(5), QStringLiteral("Humedad\n%"));
    EXPECT_EQ(caption(6), QStringLiteral("Energía\nKcal"));
    EXPECT_EQ(caption(7), QStringLiteral("Proteínas\n(g)"));
    EXPECT_EQ(caption(15), QStringLiteral("Fibra\n(g)"));
    EXPECT_EQ(caption(16), QStringLiteral("Vitamina A\nRetinol-mcg"));
    EXPECT_EQ(caption(34), QStringLiteral("Etanol\n(g)"));
    EXPECT_EQ(caption(35), QStringLiteral("Equivalente"));
    EXPECT_EQ(caption(36), QStringLiteral("Agua"));
    EXPECT_EQ(grid().columnWidth(7), 85);
    for (const int column : {0, 7, 36})
        EXPECT_EQ(
            rows().headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignCenter);
    // value_or guards against a column that has no alignment set; either case then fails the mask
    // check rather than crashing.
    EXPECT_EQ(grid().columnAlignment(7).value_or(Qt::Alignment()) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(grid().columnAlignment(0).value_or(Qt::Alignment()) & Qt::AlignLeft, Qt::AlignLeft);
    EXPECT_EQ(grid().frozenColumns(), 1);
    EXPECT_GE(grid().horizontalHeader()->height(), 57);
    EXPECT_EQ(grid().horizontalHeader()->defaultAlignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // Foods were added as Leche, Arroz, Manzana but show sorted by name.
    EXPECT_EQ(names(), (QStringList{"Arroz", "Leche", "Manzana"}));
    // Only Leche was added with AGUA set, so only its Agua cell is checked.
    EXPECT_EQ(rows().index(rowOfName("Leche"), 36).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(rows().index(rowOfName("Arroz"), 36).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(Ingredientes, EachKeystrokePutsTheGridOnTheFirstNameAtOrAfterTheTrimmedText) {
    open(false);
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"L", "Leche"}, {"  Man ", "Manzana"}, {"Lf", "Manzana"}, {"", "Arroz"}, {"Ab", "Arroz"}};
    for (const auto& c : cases) {
        // The text is trimmed, then the grid lands on the first name not less than it. "Lf" sorts
        // after Leche, so it lands on Manzana; "Ab" and "" land on Arroz, the first name.
        window->setBUSCAR(QString::fromUtf8(c.typed));
        EXPECT_EQ(grid().currentIndex().row(), rowOfName(QString::fromUtf8(c.name))) << c.typed;
    }
}

TEST_F(Ingredientes, GrossAndNetGramsFollowEachFactor) {
    open(true);
    const struct {
        int position;
        const char* typed;
        double gross;
        double net;
    } steps[] = {{pf::kCantidad, "1", 240, 240},   {pf::kPesoUnit, "150", 150, 150},
                 {pf::kCantidad, "2", 300, 300},   {pf::kPorComes, "0.85", 300, 255},
                 {pf::kPorComes, "0.5", 300, 150}, {pf::kCantidad, "1", 150, 75},
                 {pf::kPesoUnit, "90", 90, 45}};
    // Gross is quantity times unit weight, and net is gross times the edible portion. Atole starts
    // at 240 g a vaso, portion 1, and quantity 0. Quantity 1 gives 240/240; then 2×150 gives 300,
    // ×0.85 gives 255, and ×0.5 gives 150. Quantity 1 gives 150/75, and unit weight 90 gives
    // 90/45.
    for (const auto& step : steps) {
        type(QStringLiteral("Atole"), step.position, QString::fromUtf8(step.typed));
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), step.gross) << step.typed;
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoNeto).toDouble(), step.net) << step.typed;
    }
}

TEST_F(Ingredientes, AKeyTypedInACellOpensItsEditorAndEnterWritesTheRowAtOnce) {
    open(true);
    grid().setCurrentIndex(
        rows().index(rowOfName(QStringLiteral("Atole")), catalogueColumnOf(pf::kCantidad)));
    grid().setFocus();
    // A printable key on the focused grid opens the cell's editor with that key already in it.
    QTest::keyClicks(&grid(), QStringLiteral("3"));
    ASSERT_TRUE(grid().editedCell().isValid());
    // The grid ends the edit once the key is handled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(stored(20600, pf::kCantidad).toDouble(), 3);
    // 3 vasos at 240 g each give the 720 g gross.
    EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), 720);
}

TEST_F(Ingredientes, ANumberCellRefusesATextThatIsNoNumberAndTakesADecimalWithAPoint) {
    open(true);
    const struct {
        int position;
        const char* typed;
        const char* column;  // named in the refusal; null when taken
        double stored;
        double gross;
    } steps[] = {
        {pf::kPesoUnit, "1,5", "Peso Unitario", 240, 0},
        {pf::kCantidad, "2", nullptr, 2, 480},
        {pf::kPesoUnit, "1.5", nullptr, 1.5, 3},
        {pf::kPesoUnit, "dos", "Peso Unitario", 1.5, 3},
        {pf::kCantidad, "1 1/2", "Cantidad", 2, 3},
        {pf::kCantidad, "", nullptr, 0, 0},
    };
    // Traces the steps. "1,5" is refused, so unit weight stays 240 and gross stays 0 because
    // quantity is still 0. Quantity 2 then makes gross 480, and unit weight 1.5 makes it 3. "dos"
    // and "1 1/2" leave both as they were. Emptying the quantity stores 0 and gross 0.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_NO_FATAL_FAILURE(focusAtoleCell(step.position));
        MessageBoxWatcher boxes;
        const QString typed = QString::fromUtf8(step.typed);
        if (typed.isEmpty()) {
            // Emptied: the editor opens on the cell's text, selected, and a key rubs it out.
            QTest::keyClick(&grid(), Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        } else {
            // The first character goes to the grid to open the editor; the rest goes to the
            // editor, which then has focus.
            QTest::keyClicks(&grid(), typed.left(1));
            QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
        }
        ASSERT_TRUE(grid().editedCell().isValid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Lets queued events run, including any refusal box, before the checks read the texts.
        QTest::qWait(30);
        EXPECT_FALSE(grid().editedCell().isValid());
        if (step.column != nullptr)
            EXPECT_EQ(boxes.texts(),
                      QStringList{QStringLiteral("«%1» no es un número válido para «%2». Escriba "
                                                 "números con punto decimal, por ejemplo 1.5.")
                                      .arg(typed, QString::fromUtf8(step.column))});
        else
            EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_DOUBLE_EQ(stored(20600, step.position).toDouble(), step.stored);
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), step.gross);
    }
}

// A quantity, a weight or a nutrient below 0 means nothing: the cell is
// refused before the row is written, naming its column on one line, as the
// food grids refuse a negative quantity; a number too long to hold is a
// number all the same, too large for its column, as the food grids tell it.
TEST_F(Ingredientes, ANegativeOrTooLongNumberIsRefusedNamingItsColumnAndNothingIsStored) {
    open(true);
    const QString protein =
        rows().headerData(catalogueColumnOf(kProtein), Qt::Horizontal).toString().simplified();
    // Four hundred digits exceed any numeric field, so they reach the too-large check rather than
    // the negative one.
    const QString digits400(400, u'9');
    const struct {
        int position;
        QString typed;
        QString says;  // empty when taken
        double stored;
    } steps[] = {
        {pf::kPesoUnit, QStringLiteral("-1"),
         QStringLiteral("El valor de «Peso Unitario» no puede ser negativo."), 240},
        {pf::kCantidad, QStringLiteral("-2.5"),
         QStringLiteral("El valor de «Cantidad» no puede ser negativo."), 0},
        {kProtein, QStringLiteral("-0.5"),
         QStringLiteral("El valor de «%1» no puede ser negativo.").arg(protein), 0},
        {kMonounsaturated, QStringLiteral("-1"),
         QStringLiteral("El valor de «A.Grasos Monoinsaturados (g)» no puede ser negativo."), 0},
        {pf::kPesoUnit, digits400,
         QStringLiteral("El valor de «Peso Unitario» es demasiado grande para la columna, que "
                        "guarda a lo más 9999.99; el renglón quedó como estaba."),
         240},
        {pf::kCantidad, digits400,
         QStringLiteral("El valor de «Cantidad» es demasiado grande para la columna, que guarda "
                        "a lo más 999.9; el renglón quedó como estaba."),
         0},
        {pf::kCantidad, QStringLiteral(" -") + digits400 + QStringLiteral(".5"),
         QStringLiteral("El valor de «Cantidad» no puede ser negativo."), 0},
        {pf::kCantidad, QStringLiteral("-0"), QString(), 0},
    };
    // A leading " -" before the 400 digits is told as negative, not as too large, and "-0" is
    // taken as 0. Quantity stays 0 in every step, so gross stays 0.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed.left(12).toStdString());
        ASSERT_NO_FATAL_FAILURE(focusAtoleCell(step.position));
        MessageBoxWatcher boxes;
        QTest::keyClicks(&grid(), step.typed.left(1));
        QTest::keyClicks(QApplication::focusWidget(), step.typed.mid(1));
        ASSERT_TRUE(grid().editedCell().isValid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(30);
        EXPECT_FALSE(grid().editedCell().isValid());
        EXPECT_EQ(boxes.texts(), step.says.isEmpty() ? QStringList() : QStringList{step.says});
        EXPECT_DOUBLE_EQ(stored(20600, step.position).toDouble(), step.stored);
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), 0);
    }
}

TEST_F(Ingredientes, EquivalentsFollowTheGroupAndItsKeyNutrient) {
    open(true);
    const QString food = QStringLiteral("Pollo casero");
    // Choosing Carne stores element " 13", protein's position. The food's 21 g protein is stored
    // as the product amount; 7 g make one equivalent, so 21/7 gives 3 equivalents, stored both per
    // 100 g and in Carne's own column.
    type(food, pf::kGrupo, QStringLiteral("Carne"));
    EXPECT_EQ(storedText(20500, pf::kElemento), QStringLiteral(" 13"));
    EXPECT_DOUBLE_EQ(stored(20500, pf::kCantProd).toDouble(), 21);
    EXPECT_DOUBLE_EQ(stored(20500, pf::kCant1Eq).toDouble(), 7);
    EXPECT_DOUBLE_EQ(stored(20500, pf::kNumEq100g).toDouble(), 3);
    EXPECT_DOUBLE_EQ(stored(20500, kCarne).toDouble(), 3);

    const struct {
        const char* protein;
        double equivalents;
    } edits[] = {{"14", 2}, {"0", 0}, {"10.5", 1.5}};
    // With 7 g per equivalent: 14 gives 2, 0 gives 0, and 10.5 gives 1.5.
    for (const auto& edit : edits) {
        type(food, kProtein, QString::fromUtf8(edit.protein));
        EXPECT_DOUBLE_EQ(stored(20500, pf::kCantProd).toDouble(),
                         QString::fromUtf8(edit.protein).toDouble());
        EXPECT_DOUBLE_EQ(stored(20500, pf::kNumEq100g).toDouble(), edit.equivalents);
        EXPECT_DOUBLE_EQ(stored(20500, kCarne).toDouble(), edit.equivalents);
    }

    // Another group counts the food there alone.
    type(food, pf::kGrupo, QStringLiteral("Leche"));
    EXPECT_DOUBLE_EQ(stored(20500, kLeche).toDouble(), 1.17);
    EXPECT_DOUBLE_EQ(stored(20500, kCarne).toDouble(), 0);

    // "Libre" counts in no group.
    type(food, pf::kGrupo, QStringLiteral("Libre"));
    EXPECT_EQ(storedText(20500, pf::kElemento), QStringLiteral("  0"));
    // Every equivalent field from the product amount through the last group column returns to 0.
    for (int position = pf::kCantProd; position <= pf::kLastEquivalents; ++position)
        EXPECT_DOUBLE_EQ(stored(20500, position).toDouble(), 0) << position;
}

TEST_F(Ingredientes, UnitAndGroupCellsEditThroughDropDownLists) {
    open(true);
    const struct {
        int position;
        QStringList items;
    } cases[] = {{pf::kUnidad, sortedForList(context.lists.AUNIDADES)},
                 {pf::kGrupo, context.lists.AGRUPOS}};
    // Units are offered as sortedForList orders them, and groups in the order the list holds them.
    for (const auto& c : cases) {
        const QModelIndex cell = rows().index(0, catalogueColumnOf(c.position));
        grid().setCurrentIndex(cell);
        grid().edit(cell);
        auto* combo = qobject_cast<ComboCellEditor*>(grid().indexWidget(cell));
        ASSERT_NE(combo, nullptr) << c.position;
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, c.items);
        // The editor is closed and focus returned before the next cell, so only one combo is open
        // at a time.
        grid().closePersistentEditor(cell);
        grid().setFocus();
        QApplication::processEvents();
    }
}

// The unit column, fitted to the short units the foods hold, still shows a
// longer one whole the moment it is chosen.
TEST_F(Ingredientes, AUnitJustChosenReadsWholeAtOnce) {
    open(true);
    const int unit = catalogueColumnOf(pf::kUnidad);
    // "cucharadita" is longer than the fixture's units "pieza" and "vaso", so the column must
    // widen on the edit itself.
    type(QStringLiteral("Atole"), pf::kUnidad, QStringLiteral("cucharadita"));
    ASSERT_EQ(storedText(20600, pf::kUnidad), QStringLiteral("cucharadita"));
    EXPECT_GE(grid().columnWidth(unit),
              static_cast<QAbstractItemView&>(grid()).sizeHintForColumn(unit));
}

TEST_F(Ingredientes, NuevoTwiceAddsConsecutiveKeysAtTheBottomUntilTheFoodIsNamed) {
    open(true);
    // Each call takes a key from the settings table; two calls give 20001 and 20002, and the rows
    // stay in record order with the newest last.
    window->NUEVO();
    window->NUEVO();
    EXPECT_TRUE(window->inRecordOrder());
    const int last = rows().rowCount() - 1;
    ASSERT_EQ(rows().rowCount(), 4);
    // Reads the key through the record number the model holds for a row, since a new food has no
    // name to find it by.
    const auto keyAt = [&](int row) {
        auto personal = testing::openTable(dir.path(), "Personal.DBF");
        personal->goTo(rows().recnoAt(row));
        return personal->getNumber("Campo02");
    };
    EXPECT_EQ(keyAt(last - 1), 20001);
    EXPECT_EQ(keyAt(last), 20002);
    EXPECT_EQ(grid().currentIndex().row(), last);
    EXPECT_EQ(grid().currentIndex().column(), 0);

    // Named, it takes its place by name, and the list is in name order again.
    const QModelIndex cell = rows().index(last, 0);
    grid().edit(cell);
    QWidget* editor = grid().indexWidget(cell);
    ASSERT_NE(editor, nullptr);
    editor->metaObject()->userProperty().write(editor, QStringLiteral("Agua de jamaica"));
    ASSERT_TRUE(grid().commitEdit());
    QApplication::processEvents();
    EXPECT_FALSE(window->inRecordOrder());
    // The still unnamed row has an empty name, and it sorts first.
    EXPECT_EQ(names(), (QStringList{"", "Agua de jamaica", "Atole", "Pollo casero"}));
    EXPECT_EQ(names().at(grid().currentIndex().row()), QStringLiteral("Agua de jamaica"));
    // The new rows' locks went with their keys: another station may edit them.
    auto elsewhere = testing::openTable(dir.path(), "Personal.DBF");
    // Record 0 in name order is that unnamed row; a second handle locking it shows the window no
    // longer holds it.
    EXPECT_TRUE(elsewhere->lockRecord(rows().recnoAt(0)));
}

TEST_F(Ingredientes, RenamingAFoodMovesItToItsPlaceByName) {
    open(true);
    EXPECT_EQ(names(), (QStringList{"Atole", "Pollo casero"}));
    // Atole renamed Tamal now sorts after Pollo casero, and the current row follows it.
    type(QStringLiteral("Atole"), pf::kNombre, QStringLiteral("Tamal"));
    EXPECT_EQ(names(), (QStringList{"Pollo casero", "Tamal"}));
    EXPECT_EQ(grid().currentIndex().row(), rowOfName(QStringLiteral("Tamal")));
}

TEST_F(Ingredientes, NuevoWithoutAKeyAppendsNothingAndSaysWhyInSpanish) {
    const std::string settings = context.servers.OBDCONTROL->path();
    // No wait for the lock: the other station keeps it.
    context.servers.OBDCONTROL = xbase::Table::open(settings);
    open(true);
    // Counts through a fresh handle, so appended records show even if the window never lists them.
    const auto countRows = [&] {
        return testing::openTable(dir.path(), "Personal.DBF")->recCount();
    };
    const uint32_t before = countRows();
    {
        MessageBoxWatcher boxes;
        {
            // The station holds record 1 of the settings table only inside this block, so the
            // refusal comes while the lock is held.
            const OtherStation station(settings, 1);
            window->NUEVO();
        }
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts(),
                  QStringList{"Otra estación está tomando un número; intente de nuevo."});
    }
    EXPECT_EQ(countRows(), before);

    // Writing NUMINGRED needs record 1 locked. Setting it to the last key leaves no key to hand
    // out, and unlockAll frees the record so NUEVO can take it.
    ASSERT_TRUE(context.servers.OBDCONTROL->lockRecord(1));
    context.servers.OBDCONTROL->putNumber("NUMINGRED", kLastIngredientKey);
    context.servers.OBDCONTROL->commit();
    context.servers.OBDCONTROL->unlockAll();
    {
        MessageBoxWatcher boxes;
        window->NUEVO();
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts(),
                  QStringList{"Ya no hay claves disponibles para ingredientes ni recetas."});
    }
    EXPECT_EQ(countRows(), before);
    // Neither refused call leaves the grid in record order.
    EXPECT_FALSE(window->inRecordOrder());
}

// A weighing factor its field would keep as 0 would weigh every portion of
// the food as nothing: refused naming the least the field keeps, nothing
// stored. A nutrient keeps its field's rounding, and the least kept is taken.
TEST_F(Ingredientes, AWeightItsFieldKeepsAsZeroIsRefusedNamingTheLeastItKeeps) {
    open(true);
    // Calcium is stored in whole milligrams, so 0.4 keeps as 0 yet is taken, unlike the weighing
    // factors.
    constexpr int kCalcium = 34;  // whole milligrams
    const auto tooSmall = [](const char* column, const char* least) {
        return QStringLiteral("El valor de «%1» es demasiado pequeño: escriba al menos %2.")
            .arg(QString::fromUtf8(column), QLatin1String(least));
    };
    const struct {
        int position;
        const char* typed;
        QString says;  // empty when taken
        double stored;
    } steps[] = {
        {pf::kCantidad, "0.04", tooSmall("Cantidad", "0.1"), 0},
        {pf::kPesoUnit, "0.004", tooSmall("Peso Unitario", "0.01"), 240},
        {pf::kPorComes, "0.0004", tooSmall("Porción Comestible", "0.01"), 1},
        {pf::kPesoUnit, "0.0004", tooSmall("Peso Unitario", "0.01"), 240},
        {kCalcium, "0.4", QString(), 0},
        {pf::kCantidad, "0.05", QString(), 0.1},
        {pf::kPorComes, "0.005", QString(), 0.01},
        {pf::kPesoUnit, "0.01", QString(), 0.01},
    };
    // Quantity keeps one decimal: 0.04 would keep as 0.0 and is refused, while 0.05 keeps as 0.1.
    // The edible portion and unit weight keep two decimals, so 0.005 keeps as 0.01 and 0.0004 is
    // refused. Refused steps leave the fixture's 0, 240 and 1.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_NO_FATAL_FAILURE(focusAtoleCell(step.position));
        MessageBoxWatcher boxes;
        // Every value starts with "0", so that key opens the editor and the rest follows from the
        // second character.
        QTest::keyClicks(&grid(), QStringLiteral("0"));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(step.typed).mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(30);
        EXPECT_EQ(boxes.texts(), step.says.isEmpty() ? QStringList() : QStringList{step.says});
        EXPECT_DOUBLE_EQ(stored(20600, step.position).toDouble(), step.stored);
    }
}

// The refusal of a factor whose grams the row cannot keep.
QString tooLargeForTheRow(const char* column, const char* largest) {
    // Built from the column's caption and the largest value, as text, that the row's other factors
    // allow.
    return QStringLiteral(
               "El valor de «%1» es demasiado grande con los demás valores del renglón, que "
               "admiten a lo más %2; el renglón quedó como estaba.")
        .arg(QString::fromUtf8(column), QLatin1String(largest));
}

// A number too wide for its field is told with the largest number that field
// keeps; one whose grams are too wide for theirs, a column no grid shows, with
// the largest the column typed takes with the row's other values; every
// caption on one line.
TEST_F(Ingredientes, AValueTooWideIsToldWithTheLargestItsFieldKeeps) {
    open(true);
    const auto tooWide = [](const char* column, const char* largest) {
        return QStringLiteral(
                   "El valor de «%1» es demasiado grande para la columna, que guarda a lo más "
                   "%2; el renglón quedó como estaba.")
            .arg(QString::fromUtf8(column), QLatin1String(largest));
    };
    const struct {
        int position;
        const char* typed;
        QString says;
        double stored;
    } steps[] = {
        {pf::kCantidad, "1000", tooWide("Cantidad", "999.9"), 0},
        {pf::kPesoUnit, "10000", tooWide("Peso Unitario", "9999.99"), 240},
        {pf::kPorComes, "10", tooWide("Porción Comestible", "9.99"), 1},
        // 240 g a vaso: 41.6 of them weigh 9984 g, 41.7 would weigh 10008.
        {pf::kCantidad, "999.9", tooLargeForTheRow("Cantidad", "41.6"), 0},
    };
    // 1000, 10000 and 10 each exceed their field's width. 999.9 fits Cantidad's field, but 999.9 ×
    // 240 g would be too wide for the gross grams, so the most the row takes, 41.6, is told
    // instead.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        MessageBoxWatcher boxes;
        type(QStringLiteral("Atole"), step.position, QString::fromLatin1(step.typed));
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts(), QStringList{step.says});
        EXPECT_DOUBLE_EQ(stored(20600, step.position).toDouble(), step.stored);
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), 0);
    }
}

// A factor whose grams would not fit is refused naming the column typed and
// the most it takes with the row's other factors; that most is taken.
TEST_F(Ingredientes, AFactorWhoseGramsTheRowCannotKeepIsToldWithTheMostTheRowTakes) {
    open(true);
    const struct {
        int position;
        const char* typed;
        QString says;                        // empty when taken
        double quantity, unitWeight, gross;  // stored after the step
    } steps[] = {
        {pf::kPesoUnit, "9999.99", QString(), 0, 9999.99, 0},
        {pf::kCantidad, "999.9", tooLargeForTheRow("Cantidad", "1.0"), 0, 9999.99, 0},
        {pf::kCantidad, "1.1", tooLargeForTheRow("Cantidad", "1.0"), 0, 9999.99, 0},
        {pf::kCantidad, "1.0", QString(), 1, 9999.99, 9999.99},
        {pf::kPesoUnit, "4", QString(), 1, 4, 4},
        {pf::kCantidad, "999.9", QString(), 999.9, 4, 3999.6},
        {pf::kPesoUnit, "10.01", tooLargeForTheRow("Peso Unitario", "10.00"), 999.9, 4, 3999.6},
        {pf::kPesoUnit, "10", QString(), 999.9, 10, 9999},
    };
    // Worked steps: unit weight 9999.99 allows at most 1.0 vaso, since 1.0 × 9999.99 is the widest
    // gross kept, so 999.9 and 1.1 are refused and 1.0 is taken. At 4 g, 999.9 gives 3999.6. At
    // 999.9, 10.01 g would give about 10008.999, so 10.00 is told, and 10 is taken for 9999.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        MessageBoxWatcher boxes;
        type(QStringLiteral("Atole"), step.position, QString::fromLatin1(step.typed));
        QTest::qWait(20);
        EXPECT_EQ(boxes.texts(), step.says.isEmpty() ? QStringList() : QStringList{step.says});
        EXPECT_DOUBLE_EQ(stored(20600, pf::kCantidad).toDouble(), step.quantity);
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoUnit).toDouble(), step.unitWeight);
        EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), step.gross);
    }
}

// A number column fitted to the rows in view would cut a wider number
// scrolled into view or typed: it holds the widest number its field keeps.
TEST_F(Ingredientes, ANumberColumnFittedToItsRowsHoldsTheWidestNumberItsFieldKeeps) {
    for (const bool personal : {true, false}) {
        SCOPED_TRACE(personal);
        open(personal);
        // Unit weight is checked against its own largest value, 9999.99, as well as through the
        // loop.
        const int unitWeight = catalogueColumnOf(pf::kPesoUnit);
        EXPECT_GE(grid().columnWidth(unitWeight),
                  cellWidthShowing(grid(), QStringLiteral("9999.99")));
        const xbase::Table& table =
            *(personal ? context.servers.OBDPERSONAL : context.servers.OBDINGREDS);
        for (const int position : {pf::kCantidad, pf::kPesoUnit, pf::kPorComes, 12, 11}) {
            // Positions count from 1 and field descriptors from 0, hence position - 1. The width
            // must show largestKept for the field's length and decimals.
            const xbase::FieldDescriptor& field = table.field(static_cast<size_t>(position - 1));
            EXPECT_GE(grid().columnWidth(catalogueColumnOf(position)),
                      cellWidthShowing(grid(), ui::largestKept(field.length, field.decimals)))
                << position;
        }
        // Closing before the next mode keeps one window per pass.
        window.reset();
    }
}

// The settings table, which hands out the key, left closed by the start or a
// restore: "Nuevo" names that table alone, with what brings it back.
TEST_F(Ingredientes, NuevoWithTheSettingsTableClosedNamesItAndAddsNothing) {
    open(true);
    // With the server closed, NUEVO cannot take a key; the message names Vitaplena.DBF and adds
    // the restore advice with no reason given.
    closeServer(context.servers.OBDCONTROL);
    MessageBoxWatcher boxes;
    window->NUEVO();
    QTest::qWait(20);
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromStdString(notOpenText("Vitaplena.DBF")) +
                                         u'\n' + ui::restoreAdvice(std::nullopt) +
                                         QStringLiteral("\n\nNo se agregó el ingrediente.")});
    EXPECT_EQ(testing::openTable(dir.path(), "Personal.DBF")->recCount(), 2u);
    EXPECT_FALSE(window->inRecordOrder());
}

// A foods table damaged while the catalogue was open: closing it tells the
// engine's words, then what brings the table back.
TEST_F(Ingredientes, ClosingOverADamagedFoodsTableSaysWhatBringsItBack) {
    open(true);
    closeServer(context.servers.OBDINGREDS);
    // Overwrites the file's first 32 bytes with zeros after the program's handle is closed, so the
    // next open by the window finds the file damaged.
    std::fstream(xbase::resolvePath(dir.path(), "VpIngreds.Dbf"),
                 std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);
    MessageBoxWatcher boxes;
    // Closing the personal catalogue rebuilds the pick-list, which reads the damaged foods table;
    // only the start and the end of the message are fixed, since the engine spells the file name
    // as the folder does.
    window->CERRAR();
    QTest::qWait(20);
    ASSERT_EQ(boxes.texts().size(), 1);
    const QString told = boxes.texts().front();
    // The engine names the file as the folder spells it.
    EXPECT_TRUE(told.startsWith(
        QStringLiteral("No se pudo actualizar la lista de ingredientes: El archivo VpIngreds.")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral(" está dañado.\n") + ui::restartAdvice()))
        << told.toStdString();
}

TEST_F(Ingredientes, AValueTooWideForItsFieldIsRefusedWithTheRowUnchanged) {
    open(true);
    MessageBoxWatcher boxes;
    // Nine digits exceed unit weight's field, so the row keeps 240.
    type(QStringLiteral("Atole"), pf::kPesoUnit, QStringLiteral("123456789"));
    QTest::qWait(20);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("demasiado grande")))
        << boxes.texts().first().toStdString();
    EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoUnit).toDouble(), 240);
}

TEST_F(Ingredientes, AFoodAnotherStationHoldsIsLeftAsItWasAndTheUserTold) {
    const std::string path = context.servers.OBDPERSONAL->path();
    // No wait for the lock: the other station keeps it.
    context.servers.OBDPERSONAL = xbase::Table::open(path);
    open(true);
    const uint32_t recno = rows().recnoAt(rowOfName(QStringLiteral("Atole")));
    MessageBoxWatcher boxes;
    {
        // The station holds Atole's record only during the edit; both quantity and gross stay 0.
        const OtherStation station(path, recno);
        type(QStringLiteral("Atole"), pf::kCantidad, QStringLiteral("3"));
        QTest::qWait(20);
    }
    EXPECT_EQ(boxes.texts(),
              QStringList{"El renglón está en uso en otra estación; intente de nuevo."});
    EXPECT_DOUBLE_EQ(stored(20600, pf::kCantidad).toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), 0);
}

TEST_F(Ingredientes, ClosingWithACellBeingTypedKeepsWhatWasTyped) {
    open(true);
    const QModelIndex cell =
        rows().index(rowOfName(QStringLiteral("Atole")), catalogueColumnOf(pf::kPesoUnit));
    grid().setCurrentIndex(cell);
    grid().edit(cell);
    QWidget* editor = grid().indexWidget(cell);
    ASSERT_NE(editor, nullptr);
    // The editor holds 125 but nothing commits it; CERRAR alone must store it.
    editor->metaObject()->userProperty().write(editor, QStringLiteral("125"));
    window->CERRAR();
    EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoUnit).toDouble(), 125);
}

TEST_F(Ingredientes, TheFoodCatalogueTakesNoEditsNorNewFoods) {
    open(false);
    const QModelIndex cell = rows().index(rowOfName(QStringLiteral("Arroz")), 1);
    // In the shipped catalogue no cell is editable and the Agua column is not user-checkable.
    EXPECT_FALSE(rows().flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(rows().flags(rows().index(0, 36)) & Qt::ItemIsUserCheckable);
    grid().setCurrentIndex(cell);
    grid().setFocus();
    // Typing and Return on a read-only cell open no editor, and NUEVO adds a row to neither table.
    QTest::keyClicks(&grid(), QStringLiteral("7"));
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_FALSE(grid().editedCell().isValid());
    window->NUEVO();
    auto foods = testing::openTable(dir.path(), "VpIngreds.Dbf");
    EXPECT_EQ(foods->recCount(), 3u);
    EXPECT_EQ(testing::openTable(dir.path(), "Personal.DBF")->recCount(), 2u);
}

TEST_F(Ingredientes, OnlyClosingThePersonalCatalogueRebuildsThePickList) {
    for (const bool personal : {false, true}) {
        open(personal);
        {
            auto elsewhere = testing::openTable(dir.path(), "Personal.DBF");
            // Pass 0 adds key 20700 and pass 1 adds 20701, each through a handle of its own while
            // the window is open.
            testing::addFood(*elsewhere, 20700 + personal, "Nuevo " + std::to_string(personal), "g",
                             1, 1);
        }
        const qsizetype before = context.lists.ANOMBRESINGREDS.size();
        window->CERRAR();
        // Closing the shipped catalogue leaves the list as it was. Closing the personal one
        // rebuilds it, picking up both foods added so far, hence +2.
        EXPECT_EQ(context.lists.ANOMBRESINGREDS.size(), personal ? before + 2 : before) << personal;
        window.reset();
    }
}

TEST_F(Ingredientes, PackAndReindexWhileOpenLeaveTheCatalogueWorkingOnTheNewTables) {
    open(true);
    window->NUEVO();
    MessageBoxWatcher boxes;
    // Answers yes to every question so the pack and the reindex go ahead without a box.
    const UserDialog user{[](const QString&) { return true; }, [](const QString&) {},
                          [](const QString&) { return true; }, nullptr};
    packTables(context, user);
    // The timer or the focus asks first: the rows are made again.
    window->setBUSCAR(QStringLiteral("P"));
    EXPECT_EQ(names().at(grid().currentIndex().row()), QStringLiteral("Pollo casero"));
    type(QStringLiteral("Atole"), pf::kCantidad, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(stored(20600, pf::kPesoBruto).toDouble(), 480);

    rebuildIndexes(context, user);
    // After reindexing, a new food still appends; four rows are Atole, Pollo casero and the two
    // from NUEVO.
    window->NUEVO();
    EXPECT_EQ(rows().rowCount(), 4);
    window->setBUSCAR(QStringLiteral("A"));
    EXPECT_EQ(names().at(grid().currentIndex().row()), QStringLiteral("Atole"));
}

// The shell keeps one window of each catalogue; closed from the shell, the
// personal one runs its closing without a question.
TEST_F(Ingredientes, TheShellKeepsOneOfEachAndClosesThemWithoutAsking) {
    STANDARDSHELLWINDOW shell(context);
    registerFoodWindows(shell.commands(), context);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    // Opening the personal catalogue a second time returns the same instance, so two sub-windows
    // exist, not three.
    ASSERT_TRUE(shell.runCommand(QStringLiteral("MODIFICAINGRED")));
    ASSERT_TRUE(shell.runCommand(QStringLiteral("INGREDIENTES")));
    QWidget* personal = shell.instance(QStringLiteral("MODIFICAINGRED"));
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(shell.runCommand(QStringLiteral("MODIFICAINGRED")));
    EXPECT_EQ(shell.instance(QStringLiteral("MODIFICAINGRED")), personal);
    EXPECT_EQ(shell.mdiArea()->subWindowList().size(), 2);
    {
        auto elsewhere = testing::openTable(dir.path(), "Personal.DBF");
        testing::addFood(*elsewhere, 20800, "Gelatina", "taza", 240, 1);
    }
    MessageBoxWatcher boxes;
    // Closing through the shell asks nothing. flushDeletions runs the pending deletes, so the
    // instances are gone and the list rebuilt with the food added meanwhile.
    EXPECT_TRUE(shell.CLOSEALLCHILDREN());
    testing::flushDeletions();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(shell.instance(QStringLiteral("MODIFICAINGRED")), nullptr);
    EXPECT_EQ(shell.instance(QStringLiteral("INGREDIENTES")), nullptr);
    const QStringList& offered = context.lists.ANOMBRESINGREDS;
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const QString& name) {
        return name.trimmed() == QStringLiteral("Gelatina");
    }));
}

// In the shell beside another child window holding a "&Guardar", as the
// record does: "N&uevo" by its letter, a name and Tab typed at once, then Tab
// after Tab. The name is stored, and every Tab stays in the catalogue.
TEST_F(Ingredientes, TheKeysAfterNuevoStayInTheCatalogueAndTabNeverLeavesIt) {
    STANDARDSHELLWINDOW shell(context);
    registerFoodWindows(shell.commands(), context);
    // A plain child window holding a "&Guardar" button, to check that the keys that follow are not
    // taken by it.
    auto* record = new QWidget;
    new QPushButton(QStringLiteral("&Guardar"), record);
    ui::CommandHost& host = shell;
    host.showChildWindow(record);
    shell.show();
    QApplication::setActiveWindow(&shell);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    ASSERT_TRUE(shell.runCommand(QStringLiteral("MODIFICAINGRED")));
    QWidget* personal = shell.instance(QStringLiteral("MODIFICAINGRED"));
    ASSERT_NE(personal, nullptr);
    QCoreApplication::processEvents();
    personal->findChild<QWidget*>(QStringLiteral("BRINGREDIENTES"))->setFocus();
    // Alt+U triggers "N&uevo", then "Tamal" and a Tab are typed at once; the new food, key 20001,
    // gets that name.
    testing::altThenType('u', QStringLiteral("Tamal\t"));
    // Four further Tabs, each checked to keep focus inside the personal catalogue.
    for (int tab = 0; tab < 4; ++tab) {
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr) << tab;
        EXPECT_TRUE(personal->isAncestorOf(QApplication::focusWidget())) << tab;
        testing::pressNow('\t');
    }
    EXPECT_EQ(storedText(20001, pf::kNombre), QStringLiteral("Tamal"));
    MessageBoxWatcher boxes;
    EXPECT_TRUE(shell.CLOSEALLCHILDREN());
    testing::flushDeletions();
}

// A foods table the start left out, or that a restore could not open again,
// leaves its server empty: the catalogue says so instead of an empty list.
TEST_F(Ingredientes, ACatalogueWhoseTableIsClosedSaysSoAndDoesNotOpen) {
    STANDARDSHELLWINDOW shell(context);
    registerFoodWindows(shell.commands(), context);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    // Both servers are closed, so each command must refuse with the table's name instead of
    // opening an empty window.
    closeServer(context.servers.OBDINGREDS);
    closeServer(context.servers.OBDPERSONAL);
    for (const char* command : {"INGREDIENTES", "MODIFICAINGRED"}) {
        MessageBoxWatcher boxes;
        shell.runCommand(QString::fromLatin1(command));
        // The box may come after runCommand returns, so the count is polled until it reaches one.
        QTRY_COMPARE(boxes.texts().size(), 1);
        const char* table =
            std::string(command) == "INGREDIENTES" ? "VpIngreds.Dbf" : "Personal.DBF";
        EXPECT_TRUE(boxes.texts().front().startsWith(
            QStringLiteral("La tabla %1 no está abierta").arg(QString::fromLatin1(table))))
            << boxes.texts().front().toStdString();
        EXPECT_EQ(shell.instance(QString::fromLatin1(command)), nullptr) << command;
    }
    EXPECT_TRUE(shell.mdiArea()->subWindowList().isEmpty());
}

}  // namespace
}  // namespace vitaplena
