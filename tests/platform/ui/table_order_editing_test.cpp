/*
 * Tests that a TableOrderModel made editable writes the text typed into a cell to its record,
 * together with the fields a stage derives from it (here twice the weight). They also check that
 * it refuses text that is no number, values too wide for a field and rows it cannot write, each
 * with one Spanish message on writeRefused, and leaves the stored record as it was. Every
 * EditableGrid test builds three foods in a temporary directory, ordered by a name tag, and checks
 * each result through a second handle on the same file, so what counts is what reached the files.
 * The last tests drive a QTableView by keyboard and show rows another handle appended once the
 * model refreshes on focus or on its timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/table_order_model.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

using xbase::Table;

// Foods with a weight, a field derived from it (twice the weight, three
// digits wide) and a logical shown as a check box.
const std::vector<xbase::FieldSpec> kFields = {
    {"NOMBRE", 'C', 20, 0}, {"PESO", 'N', 5, 1}, {"DOBLE", 'N', 3, 0}, {"AGUA", 'L', 1, 0}};

// Column numbers follow the order foodColumns lists, so cell(row, Peso) is column 1 and Agua is
// column 3.
enum Column { Nombre, Peso, Doble, Agua };

// Agua is the only check-box column; the other three show a field's text.
std::vector<TableColumn> foodColumns() {
    return {TableColumn::ofField(QStringLiteral("Nombre"), "NOMBRE"),
            TableColumn::ofField(QStringLiteral("Peso"), "PESO"),
            TableColumn::ofField(QStringLiteral("Doble"), "DOBLE"),
            TableColumn::checkBoxOf(QStringLiteral("Agua"), "AGUA")};
}

// Twice the weight, as a stage that follows the weight would write it.
std::vector<FieldWrite> doubleTheWeight(const Table& table, size_t field) {
    // A stage answers for the field just edited; for any field but PESO it derives nothing, so
    // renaming a food writes only NOMBRE.
    if (table.field(field).name != "PESO") return {};
    // The two empty members give no caption for messages and no bound; later tests fill them.
    // Example: PESO 12.5 yields DOBLE 25.
    return {{"DOBLE", xbase::Value::numeric(2 * table.getNumber("PESO")), {}, {}}};
}

// Rows come in NOMBRE order: ARROZ, FRIJOL and MAIZ at rows 0, 1 and 2, each with PESO 10 and
// DOBLE 20.
struct EditableGrid : ::testing::Test {
    xbase::testing::TempDir dir;
    std::string path;
    std::unique_ptr<Table> table;
    std::unique_ptr<TableOrderModel> model;

    // The tag exists before the records are appended, and setEditable comes last; a model left
    // without it refuses every edit, as ReadOnlyGrid shows.
    void SetUp() override {
        path = dir.path() + "/Comidas.DBF";
        Table::create(path, kFields);
        table = Table::open(path);
        table->createTag("NOMBRE", "NOMBRE");
        for (const char* name : {"ARROZ", "FRIJOL", "MAIZ"})
            append(*table, name, 10);
        model = std::make_unique<TableOrderModel>(*table, "NOMBRE", foodColumns());
        model->setEditable(doubleTheWeight);
    }

    // Static so that ReadOnlyGrid and the writer handles of the refresh tests can fill a table
    // too; unlockAll after commit leaves the record free for the model to lock when it writes.
    static void append(Table& target, const char* name, double weight) {
        target.append();
        target.putString("NOMBRE", name);
        target.putNumber("PESO", weight);
        target.putNumber("DOBLE", 2 * weight);
        target.commit();
        target.unlockAll();
    }
    // A field of the named food as another handle reads it from the files.
    double stored(const char* name, const char* field) {
        // Returns -1 when no record carries the name; the name comparison is made after converting
        // the stored text to a QString.
        auto other = Table::open(path);
        for (other->goTop(); !other->eof(); other->skip())
            if (QString::fromStdString(other->getText("NOMBRE")) == QLatin1String(name))
                return other->getNumber(field);
        return -1;
    }
    QModelIndex cell(int row, Column column) { return model->index(row, column); }
};

// The cell text is trimmed because the comparison is with the bare number, not with the width of
// the three-digit field.
TEST_F(EditableGrid, AnEditWritesTheFieldAndWhatItsStageDerivesThenShowsTheRowAsStored) {
    ASSERT_TRUE(model->setData(cell(0, Peso), QStringLiteral("12.5")));
    EXPECT_EQ(stored("ARROZ", "PESO"), 12.5);
    EXPECT_EQ(stored("ARROZ", "DOBLE"), 25);
    EXPECT_EQ(cell(0, Doble).data().toString().trimmed(), QStringLiteral("25"));
}

TEST_F(EditableGrid, ATextThatIsNoNumberIsRefusedNamingItsColumnAndTheRowIsKept) {
    // A word, a comma decimal, two points and a fraction: each is refused as no number, and the
    // message asks for a point decimal.
    for (const char* typed : {"mucho", "1,5", "2.5.1", "1/2"}) {
        SCOPED_TRACE(typed);
        // The spy is made inside the loop so each typed text must raise exactly one refusal of its
        // own.
        QSignalSpy refused(model.get(), &TableOrderModel::writeRefused);
        EXPECT_FALSE(model->setData(cell(1, Peso), QString::fromUtf8(typed)));
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused.first().first().toString(),
                  QStringLiteral("«%1» no es un número válido para «Peso». Escriba números con "
                                 "punto decimal, por ejemplo 1.5.")
                      .arg(QString::fromUtf8(typed)));
        // Both 10 and 20 are read back, so neither the edited field nor the derived one was
        // written.
        EXPECT_EQ(stored("FRIJOL", "PESO"), 10);
        EXPECT_EQ(stored("FRIJOL", "DOBLE"), 20);
    }
}

TEST_F(EditableGrid, ANumberCellTakesADecimalWithAPointAMinusOrNothing) {
    // Spaces around the number are dropped, a bare point is 0.5, empty is zero, and 12.34 is
    // rounded to PESO's one decimal, 12.3, whose double 24.6 lands in the whole-number DOBLE as
    // 25, which std::round(2 * 12.3) also gives.
    const std::pair<const char*, double> cases[] = {
        {" 1.5 ", 1.5}, {".5", 0.5}, {"-2", -2}, {"", 0}, {"12.34", 12.3}};
    for (const auto& [typed, weight] : cases) {
        SCOPED_TRACE(typed);
        // The cases write the same row one after another, each overwriting the last.
        ASSERT_TRUE(model->setData(cell(1, Peso), QString::fromUtf8(typed)));
        EXPECT_EQ(stored("FRIJOL", "PESO"), weight);  // rounded to the field's decimal
        EXPECT_EQ(stored("FRIJOL", "DOBLE"), std::round(2 * weight));
    }
}

// name names the instance; column is the caption the message must use and largest the text it
// quotes as the most that column keeps.
struct TooWide {
    const char* name;
    const char* typed;
    const char* column;
    const char* largest;
};

class ATooWideValue : public EditableGrid, public ::testing::WithParamInterface<TooWide> {};

TEST_P(ATooWideValue, IsRefusedNamingItsColumnAndLeavesTheRowAsItWas) {
    QSignalSpy refused(model.get(), &TableOrderModel::writeRefused);
    // Row 2 is MAIZ.
    EXPECT_FALSE(model->setData(cell(2, Peso), QString::fromLatin1(GetParam().typed)));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().toString(),
              QStringLiteral("El valor de «%1» es demasiado grande para la columna, que guarda a "
                             "lo más %2; el renglón quedó como estaba.")
                  .arg(QLatin1String(GetParam().column), QLatin1String(GetParam().largest)));
    table->close();
    EXPECT_EQ(stored("MAIZ", "PESO"), 10);
    EXPECT_EQ(stored("MAIZ", "DOBLE"), 20);
}

// A number no double holds is a number all the same, too large.
const std::string kFourHundredDigits(400, '9');

// 100000 overflows PESO, five wide with one decimal, whose most is 999.9; 600 fits PESO, but its
// double 1200 overflows the three digits of DOBLE, whose most is 999.
INSTANTIATE_TEST_SUITE_P(EditableGrid, ATooWideValue,
                         ::testing::Values(TooWide{"TheEditedField", "100000", "Peso", "999.9"},
                                           TooWide{"ADerivedField", "600", "Doble", "999"},
                                           TooWide{"ARunOfDigitsNoDoubleHolds",
                                                   kFourHundredDigits.c_str(), "Peso", "999.9"}),
                         [](const auto& c) { return std::string(c.param.name); });

// A caption of two lines reads as one in a message, and a derived field no
// column shows is named as its write names it, never by the field's name.
TEST_F(EditableGrid, ATooWideValueIsNamedByCaptionsOnOneLine) {
    // Replaces the fixture's model: two columns, a weight caption broken over two lines, and no
    // column showing DOBLE.
    model = std::make_unique<TableOrderModel>(
        *table, "NOMBRE",
        std::vector<TableColumn>{TableColumn::ofField(QStringLiteral("Nombre"), "NOMBRE"),
                                 TableColumn::ofField(QStringLiteral("Peso\nen gramos"), "PESO")});
    // The third member gives DOBLE its name in messages, since no caption covers it.
    model->setEditable([](const Table& rows, size_t) {
        return std::vector<FieldWrite>{{"DOBLE",
                                        xbase::Value::numeric(2 * rows.getNumber("PESO")),
                                        QStringLiteral("Doble del peso"),
                                        {}}};
    });
    // Only the part that names the value and its bound is compared, through contains.
    const std::pair<const char*, QString> cases[] = {
        {"100000", QStringLiteral("«Peso en gramos» es demasiado grande para la columna, que "
                                  "guarda a lo más 999.9;")},
        {"600", QStringLiteral("«Doble del peso» es demasiado grande para la columna, que guarda "
                               "a lo más 999;")},
    };
    for (const auto& [typed, says] : cases) {
        SCOPED_TRACE(typed);
        QSignalSpy refused(model.get(), &TableOrderModel::writeRefused);
        // Column 1 is Peso in this two-column model, not the fixture's Column numbering.
        EXPECT_FALSE(model->setData(model->index(2, 1), QString::fromLatin1(typed)));
        ASSERT_EQ(refused.size(), 1);
        EXPECT_TRUE(refused.first().first().toString().contains(says))
            << refused.first().first().toString().toStdString();
        EXPECT_EQ(stored("MAIZ", "PESO"), 10);
        EXPECT_EQ(stored("MAIZ", "DOBLE"), 20);
    }
}

// A derived field too wide because of the edited value, when its write knows
// the most the edited field takes with the record's other values, is told as
// the edited value too large, with that bound.
TEST_F(EditableGrid, ADerivedFieldTooWideIsToldAsTheEditedValueWithTheMostTheRowTakes) {
    // A caption line ending in a hyphen joins the next without a space, so the message reads «Peso
    // en gramos».
    model = std::make_unique<TableOrderModel>(
        *table, "NOMBRE",
        std::vector<TableColumn>{
            TableColumn::ofField(QStringLiteral("Nombre"), "NOMBRE"),
            TableColumn::ofField(QStringLiteral("Peso en gra-\nmos"), "PESO")});
    // The fourth member, 499.5, is the most PESO takes so that DOBLE, at 2 × 499.5 = 999, still
    // fits.
    model->setEditable([](const Table& rows, size_t) {
        return std::vector<FieldWrite>{{"DOBLE", xbase::Value::numeric(2 * rows.getNumber("PESO")),
                                        QStringLiteral("Doble del peso"), QStringLiteral("499.5")}};
    });
    QSignalSpy refused(model.get(), &TableOrderModel::writeRefused);
    // 600 fits PESO's 999.9 but doubles to 1200, beyond DOBLE; the refusal blames Peso and quotes
    // 499.5.
    EXPECT_FALSE(model->setData(model->index(2, 1), QStringLiteral("600")));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().toString(),
              QStringLiteral("El valor de «Peso en gramos» es demasiado grande con los demás "
                             "valores del renglón, que admiten a lo más 499.5; el renglón quedó "
                             "como estaba."));
    EXPECT_EQ(stored("MAIZ", "PESO"), 10);
    EXPECT_EQ(stored("MAIZ", "DOBLE"), 20);
    // A value too wide for the edited field itself is told with its own most.
    EXPECT_FALSE(model->setData(model->index(2, 1), QStringLiteral("100000")));
    // The same spy now holds two refusals; last() is the second.
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(refused.last().first().toString().contains(QStringLiteral("a lo más 999.9;")));
    // Exactly the bound is accepted: 499.5 doubles to 999, DOBLE's largest value.
    EXPECT_TRUE(model->setData(model->index(2, 1), QStringLiteral("499.5")));
    EXPECT_EQ(stored("MAIZ", "DOBLE"), 999);
}

// The second handle holds the lock on the record shown in row 0, so the model's write must fail
// with a message mentioning the row in use.
TEST_F(EditableGrid, ARowAnotherHolderKeepsLockedIsRefusedAndNothingIsWritten) {
    auto other = Table::open(path);
    ASSERT_TRUE(other->lockRecord(model->recnoAt(0)));
    QSignalSpy refused(model.get(), &TableOrderModel::writeRefused);
    EXPECT_FALSE(model->setData(cell(0, Peso), QStringLiteral("30")));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused.first().first().toString().contains(QStringLiteral("en uso")));
    // The lock is dropped before stored opens yet another handle to read the record.
    other->unlockAll();
    EXPECT_EQ(stored("ARROZ", "PESO"), 10);
}

// Any other refusal of the engine: in Spanish, naming the column, never in the
// engine's own English words.
TEST_F(EditableGrid, AnEditTheEngineRefusesForAnotherReasonIsToldInSpanish) {
    // A read-only handle makes the engine refuse the write; the message names the column's caption
    // and the file, in Spanish.
    xbase::OpenOptions readOnly;
    readOnly.readOnly = true;
    auto reader = Table::open(path, readOnly);
    TableOrderModel grid(*reader, "NOMBRE", foodColumns());
    grid.setEditable(doubleTheWeight);
    QSignalSpy refused(&grid, &TableOrderModel::writeRefused);
    EXPECT_FALSE(grid.setData(grid.index(0, Peso), QStringLiteral("30")));
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused.first().first().toString(),
              QStringLiteral("No se pudo guardar el cambio de «Peso»: El archivo Comidas.DBF está "
                             "abierto solo para lectura."));
    EXPECT_EQ(stored("ARROZ", "PESO"), 10);
}

// A logical column can be ticked but not typed into, and it shows no text, only its check state;
// ticking it writes AGUA, and another handle reads true.
TEST_F(EditableGrid, ALogicalFieldIsACheckBoxTheUserTicks) {
    EXPECT_TRUE(model->flags(cell(0, Agua)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model->flags(cell(0, Agua)) & Qt::ItemIsEditable);
    EXPECT_EQ(cell(0, Agua).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(cell(0, Agua).data().isValid());
    ASSERT_TRUE(model->setData(cell(0, Agua), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(cell(0, Agua).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    auto other = Table::open(path);
    other->goTo(model->recnoAt(0));
    EXPECT_TRUE(other->getLogical("AGUA"));
}

// TRIGO sorts after MAIZ, so the record that was row 0 becomes row 2 once renamed: FRIJOL, MAIZ,
// TRIGO.
TEST_F(EditableGrid, ARenamedRowMovesToItsPlaceInTheOrder) {
    const uint32_t arroz = model->recnoAt(0);
    ASSERT_TRUE(model->setData(cell(0, Nombre), QStringLiteral("TRIGO")));
    EXPECT_EQ(model->recnoAt(2), arroz);
    EXPECT_EQ(cell(2, Nombre).data().toString().trimmed(), QStringLiteral("TRIGO"));
}

TEST_F(EditableGrid, InAGridTypingIntoACellAndSpaceOnACheckBoxWriteTheRecord) {
    QTableView view;
    view.setModel(model.get());
    // AnyKeyPressed lets the typed "7" both open the editor and become its first character.
    view.setEditTriggers(QAbstractItemView::AnyKeyPressed);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(cell(1, Peso));
    QTest::keyClicks(&view, QStringLiteral("7"));
    // The line editor the view's delegate opened for the cell.
    auto* editor = view.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("7"));
    // Return ends the edit, and the processEvents call below lets the view commit it.
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits an edit ended by Enter once the key is handled.
    QCoreApplication::processEvents();
    // 7 reaches PESO and the stage writes 14 to DOBLE.
    EXPECT_EQ(stored("FRIJOL", "PESO"), 7);
    EXPECT_EQ(stored("FRIJOL", "DOBLE"), 14);

    view.setCurrentIndex(cell(1, Agua));
    // Space on a check-box cell flips it through the view, writing AGUA of FRIJOL.
    QTest::keyClick(&view, Qt::Key_Space);
    auto other = Table::open(path);
    other->goTo(model->recnoAt(1));
    EXPECT_TRUE(other->getLogical("AGUA"));
}

// No setEditable call: the model's flags lack ItemIsEditable and setData returns false.
TEST(ReadOnlyGrid, RefusesEveryEdit) {
    xbase::testing::TempDir dir;
    const std::string path = dir.path() + "/Comidas.DBF";
    Table::create(path, kFields);
    auto table = Table::open(path);
    table->createTag("NOMBRE", "NOMBRE");
    EditableGrid::append(*table, "ARROZ", 10);
    TableOrderModel model(*table, "NOMBRE", foodColumns());
    EXPECT_FALSE(model.flags(model.index(0, Peso)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, Peso), QStringLiteral("12")));
    // Record 1 is ARROZ, the only record, read straight on the model's own handle.
    table->goTo(1);
    EXPECT_EQ(table->getNumber("PESO"), 10);
}

// An hour-long timer keeps the timer out of the test, so only the focus event can bring the new
// row.
TEST_F(EditableGrid, RowsAnotherWindowAppendedAppearWhenTheGridGetsTheFocus) {
    QTableView view;
    view.setModel(model.get());
    model->refreshOnFocusAndEvery(view, 3600 * 1000);
    auto other = Table::open(path);
    append(*other, "AVENA", 5);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&view, &focus);
    ASSERT_EQ(model->rowCount(), 4);
    // AVENA sorts between ARROZ and FRIJOL, so it appears at row 1.
    EXPECT_EQ(cell(1, Nombre).data().toString().trimmed(), QStringLiteral("AVENA"));
}

TEST_F(EditableGrid, RowsAnotherWindowAppendedAppearOnTheTimer) {
    QTableView view;
    // A one-millisecond timer, with no focus event; qWaitFor spins the event loop for up to five
    // seconds until the fourth row shows.
    model->refreshOnFocusAndEvery(view, 1);
    auto other = Table::open(path);
    append(*other, "AVENA", 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == 4; }, 5000));
}

// After a pack replaced the table the model reads, its window makes a new
// model; till then the old one must not touch the table.
TEST_F(EditableGrid, NoRefreshWhileTheTableIsSaidToBeGone) {
    QTableView view;
    bool stands = false;
    // The third argument tells whether the table still stands; while it returns false, the focus
    // event refreshes nothing.
    model->refreshOnFocusAndEvery(view, 3600 * 1000, [&stands] { return stands; });
    auto other = Table::open(path);
    append(*other, "AVENA", 5);
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&view, &focus);
    EXPECT_EQ(model->rowCount(), 3);
    stands = true;
    QApplication::sendEvent(&view, &focus);
    EXPECT_EQ(model->rowCount(), 4);
}

}  // namespace
}  // namespace vitaplena::ui
