/*
 * Tests TableOrderModel on a register of 2500 patients shown in the order of a tag: rows counted a
 * slice at a time, rows and record numbers mapped both ways, seeks by typed text, and refreshes
 * after another handle appended, deleted or edited records. Each expectation is built apart from
 * the model: readPatients reads every record by number and expectedRows sorts them here, so the
 * checks do not lean on the engine's index. The fixture creates the file afresh for each test, and
 * makeModel attaches a QAbstractItemModelTester that stops the test on any broken model contract.
 * The last tests check that the model leaves the order and record of the handle it shares with its
 * window as they were.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTableView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/table_order_model.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

using xbase::Table;

// A patient register like the program's, with tags by surname (both ways),
// by upper-cased first names and by file number, newest first.
const std::vector<xbase::FieldSpec> kFields = {
    {"NUMERO", 'N', 6, 0}, {"APELLIDOS", 'C', 40, 0}, {"NOMBRES", 'C', 40, 0}};
// Large enough that a fresh model counts well under a quarter of the rows.
constexpr int kPatients = 2500;

// Surnames with Ñ and Á, which in Windows-1252 are bytes above every plain capital, so ÁVILA sorts
// after ZAMORA.
const char* const kSurnames[] = {"GARCIA", "LOPEZ",  "MARTINEZ", "NUÑEZ", "PEREZ",
                                 "RUIZ",   "ZAMORA", "ÁVILA",    "DIAZ",  "GARZA",
                                 "ORTEGA", "LEON",   "MUÑOZ",    "CRUZ",  "TORRES"};
// Mixed case, so the tag on Upper(NOMBRES) orders differently from the field as stored.
const char* const kNames[] = {"María", "José", "ana", "Luis", "Rocío", "JUAN", "Inés", "pedro"};

// A patient as the file holds it, read apart from the model.
struct Patient {
    uint32_t recno = 0;
    std::string surname;  // Windows-1252, blank-padded as stored
    int number = 0;
    bool deleted = false;
};

// 7919 shares no factor with 100000, so i * 7919 % 100000 differs for each i below 100000, giving
// unique file numbers; i = 13 gives 2947. The record is left uncommitted; callers outside the
// exclusive build commit and unlock it themselves.
void addPatient(Table& table, int i, std::mt19937& random) {
    const std::string surname = std::string(kSurnames[random() % std::size(kSurnames)]) + " " +
                                kSurnames[random() % std::size(kSurnames)];
    table.append();
    table.putNumber("NUMERO", (i * 7919) % 100000);
    table.putString("APELLIDOS", surname);
    table.putString("NOMBRES", kNames[random() % std::size(kNames)]);
}

// Seed 7 makes the same file on every run; deleting every ninth record from 5 (5, 14, 23, …) marks
// 278 of the 2500.
void createPatients(const std::string& path) {
    Table::create(path, kFields);
    // Exclusive use for building the tags and 2500 appends, closed before the test opens its
    // shared handle.
    auto table = Table::open(path, xbase::OpenOptions::exclusiveUse());
    table->createTag("APELLIDOS", "APELLIDOS");
    // The trailing true makes APELLDESC and RECIENTES descending.
    table->createTag("APELLDESC", "APELLIDOS", true);
    table->createTag("NOMBRES", "Upper(NOMBRES)");
    table->createTag("RECIENTES", "NUMERO", true);
    std::mt19937 random(7);
    for (int i = 0; i < kPatients; ++i)
        addPatient(*table, i, random);
    for (uint32_t r = 5; r <= kPatients; r += 9) {
        table->goTo(r);
        table->deleteRecord();
    }
    table->close();
}

std::vector<Patient> readPatients(const std::string& path) {
    auto table = Table::open(path);
    std::vector<Patient> out;
    // Deleted records are read too, with their flag, so expectedRows can keep or drop them to
    // match hideDeleted.
    for (uint32_t r = 1, n = table->recCount(); r <= n; ++r) {
        table->goTo(r);
        out.push_back({r, table->get("APELLIDOS").text,
                       static_cast<int>(table->getNumber("NUMERO")), table->deleted()});
    }
    return out;
}

enum class Key { Surname, Number };

struct Order {
    const char* tag;
    Key key;
    bool descending;
};

// Record numbers in the order of the tag, sorted here from the records:
// equal keys by record number, the whole order turned round when descending.
std::vector<uint32_t> expectedRows(std::vector<Patient> patients, Order order, bool hideDeleted) {
    if (hideDeleted) std::erase_if(patients, [](const Patient& p) { return p.deleted; });
    // std::string compares as unsigned bytes, so this is Windows-1252 byte order; the stable sort
    // keeps equal keys by record number, as readPatients listed them.
    std::stable_sort(patients.begin(), patients.end(), [&](const Patient& a, const Patient& b) {
        return order.key == Key::Surname ? a.surname < b.surname : a.number < b.number;
    });
    if (order.descending) std::reverse(patients.begin(), patients.end());
    std::vector<uint32_t> out;
    for (const Patient& p : patients)
        out.push_back(p.recno);
    return out;
}

// The computed column takes no field; its function reads NOMBRES and APELLIDOS from whatever
// record the given table stands on.
std::vector<TableColumn> patientColumns() {
    return {TableColumn::ofField(QStringLiteral("Expediente"), "NUMERO",
                                 Qt::AlignRight | Qt::AlignVCenter),
            TableColumn::ofField(QStringLiteral("Apellidos"), "APELLIDOS"),
            TableColumn::computed(QStringLiteral("Paciente"), [](const Table& t) {
                return QString::fromStdString(t.getString("NOMBRES")).trimmed() + u' ' +
                       QString::fromStdString(t.getString("APELLIDOS")).trimmed();
            })};
}

// Covers only the rows counted so far.
std::vector<uint32_t> modelRows(const TableOrderModel& model) {
    std::vector<uint32_t> out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.push_back(model.recnoAt(row));
    return out;
}

// At most 100 slices, so a model that never stops asking for more ends the test rather than
// hanging it.
void countAll(TableOrderModel& model) {
    for (int slices = 0; model.canFetchMore({}) && slices < 100; ++slices)
        model.fetchMore({});
}

QString surnameShown(const std::vector<Patient>& patients, uint32_t recno) {
    // Records are numbered from 1, hence recno - 1; the stored surname is converted and trimmed as
    // the cells are expected to show it.
    return QString::fromStdString(xbase::cp1252ToUtf8(patients[recno - 1].surname)).trimmed();
}

class TableOrderModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        createPatients(path);
        table = Table::open(path);
    }
    // hideDeleted is a setting on Table itself, not on a handle, so it is put back for the next
    // test.
    void TearDown() override { Table::setHideDeleted(false); }

    std::unique_ptr<TableOrderModel> makeModel(const char* tag) {
        auto model = std::make_unique<TableOrderModel>(*table, tag, patientColumns());
        // The tester is kept in the fixture, alongside the model it watches.
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        return model;
    }

    // What the rows must be, read afresh from the file.
    std::vector<uint32_t> expected(Order order) {
        // Reading the file each time takes in whatever other handles have written since.
        return expectedRows(readPatients(path), order, Table::hideDeleted());
    }

    // Another workstation's handle on the same file.
    std::unique_ptr<Table> other() {
        xbase::OpenOptions options;
        // Bounds how long this handle's locks wait, so a lock the model holds cannot stall a test
        // indefinitely.
        options.lockTimeoutMs = 1000;
        return Table::open(path, options);
    }

    xbase::testing::TempDir dir;
    // dir is declared before path, so it exists when path is initialised from it.
    std::string path = dir.file("Pacientes.DBF");
    std::unique_ptr<Table> table;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// ---------------------------------------------------------------- order

struct OrderCase {
    const char* name;
    Order order;
    bool hideDeleted;
};

// Makes gtest name the case rather than dump its bytes.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class ModelOrder : public TableOrderModelTest, public ::testing::WithParamInterface<OrderCase> {};

// Checks the first 41 rows, a stretch around the middle reached by fetching, and the whole list
// and last cell once everything is counted.
TEST_P(ModelOrder, RowsAreTheRecordsInTagOrderWhereverTheViewLooks) {
    Table::setHideDeleted(GetParam().hideDeleted);
    const std::vector<uint32_t> want = expected(GetParam().order);
    const std::vector<Patient> patients = readPatients(path);
    auto model = makeModel(GetParam().order.tag);

    ASSERT_GT(model->rowCount(), 40);
    for (int row = 0; row <= 40; ++row)
        EXPECT_EQ(model->index(row, 1).data().toString(), surnameShown(patients, want[row]))
            << "row " << row;

    const int middle = static_cast<int>(want.size()) / 2;
    // Fetch until row middle + 20 exists.
    while (model->rowCount() <= middle + 20 && model->canFetchMore({}))
        model->fetchMore({});
    for (int row = middle - 20; row <= middle + 20; ++row) {
        EXPECT_EQ(model->recnoAt(row), want[row]) << "row " << row;
        EXPECT_EQ(model->index(row, 1).data().toString(), surnameShown(patients, want[row]));
    }

    countAll(*model);
    EXPECT_FALSE(model->canFetchMore({}));
    EXPECT_EQ(modelRows(*model), want);
    const int last = model->rowCount() - 1;
    EXPECT_EQ(model->index(last, 1).data().toString(), surnameShown(patients, want[last]));
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ModelOrder,
    ::testing::Values(
        OrderCase{"SurnamesAscending", {"APELLIDOS", Key::Surname, false}, false},
        OrderCase{"SurnamesDescending", {"APELLDESC", Key::Surname, true}, false},
        OrderCase{"SurnamesHidingDeleted", {"APELLIDOS", Key::Surname, false}, true},
        OrderCase{"NumbersNewestFirstHidingDeleted", {"RECIENTES", Key::Number, true}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Without a tester, which fetches every row as soon as rows come in.
TEST_F(TableOrderModelTest, AFreshModelHasCountedItsFirstScreenOnly) {
    const std::vector<uint32_t> want = expected({"APELLIDOS", Key::Surname, false});
    TableOrderModel model(*table, "APELLIDOS", patientColumns());
    EXPECT_TRUE(model.canFetchMore({}));
    ASSERT_GT(model.rowCount(), 40);
    EXPECT_LT(model.rowCount(), static_cast<int>(want.size()) / 4);
    EXPECT_EQ(modelRows(model),
              std::vector<uint32_t>(want.begin(), want.begin() + model.rowCount()));
}

TEST_F(TableOrderModelTest, TheTableFilterLeavesRowsOut) {
    Table::setHideDeleted(true);
    // With the filter and deleted rows hidden, only live records numbered under 20000 remain; the
    // tag is named in lower case and still found.
    table->setFilter("NUMERO < 20000");
    auto model = makeModel("apellidos");
    countAll(*model);
    std::vector<Patient> patients = readPatients(path);
    std::erase_if(patients, [](const Patient& p) { return p.number >= 20000; });
    EXPECT_EQ(modelRows(*model), expectedRows(patients, {"APELLIDOS", Key::Surname, false}, true));
}

TEST_F(TableOrderModelTest, TheRestIsCountedBetweenEvents) {
    auto model = makeModel("APELLIDOS");
    // No fetchMore here: the model is left to count the remaining rows itself while events are
    // processed, for at most 100 turns.
    for (int turns = 0; model->canFetchMore({}) && turns < 100; ++turns)
        QCoreApplication::processEvents();
    EXPECT_EQ(modelRows(*model), expected({"APELLIDOS", Key::Surname, false}));
}

// ---------------------------------------------------------------- rows and records

TEST_F(TableOrderModelTest, RowsAndRecordNumbersLeadToEachOther) {
    // Deleted records hidden, so record 5, deleted at the build, has no row.
    Table::setHideDeleted(true);
    auto model = makeModel("APELLIDOS");
    const std::vector<uint32_t> want = expected({"APELLIDOS", Key::Surname, false});
    // A record past the rows counted so far is counted up to.
    const uint32_t late = want[want.size() - 3];
    EXPECT_EQ(model->rowOf(late), static_cast<int>(want.size()) - 3);
    EXPECT_EQ(model->recnoAt(model->rowOf(want[7])), want[7]);
    // Record 5 is deleted and hidden, so it has no row.
    EXPECT_EQ(model->rowOf(5), -1) << "record 5 is deleted";
    // kPatients + 1 is beyond the last record, and rows -1 and rowCount() are outside the model,
    // so each lookup gives its empty answer.
    EXPECT_EQ(model->rowOf(kPatients + 1), -1);
    EXPECT_EQ(model->recnoAt(-1), 0u);
    EXPECT_EQ(model->recnoAt(model->rowCount()), 0u);
}

// Expediente carries its own right alignment; Apellidos, given none, is expected to come out left
// and vertically centred.
TEST_F(TableOrderModelTest, ColumnsShowFieldsAndComputedTextsUnderTheirCaptions) {
    auto model = makeModel("APELLIDOS");
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"Expediente");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"Paciente");
    table->goTo(model->recnoAt(0));
    const QString number = QString::number(table->getNumber("NUMERO"));
    const QString names = QString::fromStdString(table->getString("NOMBRES")).trimmed();
    EXPECT_EQ(model->index(0, 0).data().toString(), number);
    EXPECT_TRUE(model->index(0, 2).data().toString().startsWith(names + u' '));
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
}

// A grid whose captions all take one style of its own (centred) gets no
// alignment from the column for them.
TEST_F(TableOrderModelTest, ACaptionLinesUpAsItsCellsUnlessLeftToTheView) {
    // Both columns align their cells right; only the first passes that alignment to its header,
    // while the second leaves the header to the view.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    TableColumn asCells = TableColumn::ofField(QStringLiteral("Número"), "NUMERO", right);
    TableColumn toView = asCells;
    toView.captionAsCells = false;
    TableOrderModel model(*table, "APELLIDOS", {asCells, toView});
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              right);
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), right);
}

// The tag is created through an exclusive handle that is dropped in the same statement, before the
// shared handle opens.
TEST_F(TableOrderModelTest, AnEmptyTableHasNoRowsToShowOrFind) {
    const std::string empty = dir.file("Vacia.DBF");
    Table::create(empty, kFields);
    Table::open(empty, xbase::OpenOptions::exclusiveUse())->createTag("APELLIDOS", "APELLIDOS");
    auto emptyTable = Table::open(empty);
    TableOrderModel model(*emptyTable, "APELLIDOS", patientColumns());
    QAbstractItemModelTester check(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(model.seekRow(QStringLiteral("GARCIA")), -1);
    EXPECT_EQ(model.rowOf(1), -1);
    EXPECT_FALSE(model.refresh());
}

// A row whose memo lies past the end of a memo file cut short.
TEST_F(TableOrderModelTest, TheCellsOfAnUnreadableRowSayItInSpanish) {
    const std::string notes = dir.file("Notas.DBF");
    Table::create(notes, {{"NOMBRE", 'C', 20, 0}, {"NOTA", 'M', 10, 0}});
    {
        auto writer = Table::open(notes, xbase::OpenOptions::exclusiveUse());
        writer->createTag("NOMBRE", "NOMBRE");
        writer->append();
        writer->putString("NOMBRE", "ARROZ");
        // 300 bytes of note, kept in the memo file Notas.fpt beside the table.
        writer->putString("NOTA", std::string(300, 'x'));
        writer->close();
    }
    // Cutting the memo file to 512 bytes leaves the note past its end; every cell of the row, the
    // readable NOMBRE too, then shows the same message naming the file.
    std::filesystem::resize_file(dir.file("Notas.fpt"), 512);
    auto reader = Table::open(notes);
    TableOrderModel model(*reader, "NOMBRE",
                          {TableColumn::ofField(QStringLiteral("Nombre"), "NOMBRE"),
                           TableColumn::ofField(QStringLiteral("Nota"), "NOTA")});
    ASSERT_EQ(model.rowCount(), 1);
    for (int column : {0, 1})
        EXPECT_EQ(model.index(0, column).data().toString(),
                  QStringLiteral("<ilegible: El archivo Notas.fpt está dañado.>"));
}

// The constructor throws NotFound both for a tag the file lacks and for a field not in the table.
TEST_F(TableOrderModelTest, AnUnknownTagOrFieldIsRefused) {
    try {
        TableOrderModel model(*table, "NINGUNO", patientColumns());
        FAIL() << "an unknown tag was taken";
    } catch (const xbase::Error& error) {
        EXPECT_EQ(error.code(), xbase::ErrorCode::NotFound);
    }
    try {
        TableOrderModel model(*table, "APELLIDOS",
                              {TableColumn::ofField(QStringLiteral("Peso"), "PESO")});
        FAIL() << "an unknown field was taken";
    } catch (const xbase::Error& error) {
        EXPECT_EQ(error.code(), xbase::ErrorCode::NotFound);
    }
}

// ---------------------------------------------------------------- seek

struct SeekCase {
    const char* name;
    Order order;
    const char* typed;  // UTF-8
    // The row is that of the first key (in Windows-1252) that comes at or
    // after this text in the order; past every key, the last row.
    const char* landsAt;
};

// The row of the first record whose surname begins at or after text in the
// order of the tag.
int firstRowFrom(const std::vector<uint32_t>& rows, const std::vector<Patient>& patients,
                 const std::string& text, bool descending) {
    // Only the first text.size() bytes of each surname are compared, so GAR matches GARCIA; GARCIB
    // lands on GARZA, the first prefix not below it. An empty text matches row 0, and ÿ, the
    // highest byte, matches nothing, giving the last row.
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string key = patients[rows[row] - 1].surname.substr(0, text.size());
        if (descending ? key <= text : key >= text) return static_cast<int>(row);
    }
    return static_cast<int>(rows.size()) - 1;
}

void PrintTo(const SeekCase& c, std::ostream* out) {
    *out << c.name;
}

class ModelSeek : public TableOrderModelTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(ModelSeek, TypedTextLandsOnTheRowOfTheNextKey) {
    const SeekCase& c = GetParam();
    // Deleted rows hidden, so the expected rows and the seek both skip them.
    Table::setHideDeleted(true);
    const std::vector<uint32_t> rows = expected(c.order);
    // The expected landing text is converted to Windows-1252 so it compares byte for byte with the
    // stored keys.
    const int want =
        firstRowFrom(rows, readPatients(path), xbase::utf8ToCp1252(c.landsAt), c.order.descending);
    auto model = makeModel(c.order.tag);
    const int row = model->seekRow(QString::fromUtf8(c.typed));
    EXPECT_EQ(row, want);
    EXPECT_EQ(model->recnoAt(row), rows[want]);
}

// Each case's landsAt equals its typed text; firstRowFrom turns it into the expected row.
INSTANTIATE_TEST_SUITE_P(
    Texts, ModelSeek,
    ::testing::Values(
        SeekCase{"PresentSurname", {"APELLIDOS", Key::Surname, false}, "LOPEZ", "LOPEZ"},
        SeekCase{"BeginningOfASurname", {"APELLIDOS", Key::Surname, false}, "GAR", "GAR"},
        SeekCase{"AbsentGoesToTheNext", {"APELLIDOS", Key::Surname, false}, "GARCIB", "GARCIB"},
        SeekCase{"AccentedSortsAsItsBytes", {"APELLIDOS", Key::Surname, false}, "Á", "Á"},
        SeekCase{"EmptyIsTheFirstRow", {"APELLIDOS", Key::Surname, false}, "", ""},
        SeekCase{"PastTheEndIsTheLastRow", {"APELLIDOS", Key::Surname, false}, "ÿ", "ÿ"},
        SeekCase{"DescendingGoesToTheNextDown", {"APELLDESC", Key::Surname, true}, "MB", "MB"}),
    [](const auto& param) { return std::string(param.param.name); });

// seekRow leaves the text's case alone: ROCÍO finds Rocío under the Upper tag, while rocío sorts
// after every upper-case key and lands on the last row.
TEST_F(TableOrderModelTest, TheCallerUpperCasesTheTextForAnUpperTag) {
    auto model = makeModel("NOMBRES");
    countAll(*model);
    const int row = model->seekRow(QStringLiteral("ROCÍO"));
    table->goTo(model->recnoAt(row));
    EXPECT_EQ(QString::fromStdString(table->getString("NOMBRES")).trimmed(), u"Rocío");
    EXPECT_EQ(model->seekRow(QStringLiteral("rocío")), model->rowCount() - 1)
        << "lower-case letters sort after every upper-case key";
}

// ---------------------------------------------------------------- refresh

TEST_F(TableOrderModelTest, RefreshShowsAnotherHandlesAppendsAndDeletions) {
    // Deleted rows hidden, and every row counted before the other handle writes.
    Table::setHideDeleted(true);
    auto model = makeModel("APELLIDOS");
    countAll(*model);
    const uint32_t kept = model->recnoAt(100);
    QPersistentModelIndex selected(model->index(100, 1));

    auto writer = other();
    std::mt19937 random(99);
    for (int i = 0; i < 3; ++i) {
        // Seed 99 gives the three new patients surnames of their own; each is committed and
        // unlocked.
        addPatient(*writer, kPatients + i, random);
        writer->commit();
        writer->unlockAll();
    }
    // Rows 0, 50 and 99 are all above row 100, so the kept record moves up while the persistent
    // index follows it.
    for (int row : {0, 50, 99}) {
        // The writer locks each record before deleting it and frees it straight after.
        ASSERT_TRUE(writer->lockRecord(model->recnoAt(row)));
        writer->goTo(model->recnoAt(row));
        writer->deleteRecord();
        writer->unlockAll();
    }

    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    // Appends and deletions are applied as row changes without a reset, and a second refresh with
    // nothing new returns false.
    EXPECT_TRUE(model->refresh());
    EXPECT_EQ(modelRows(*model), expected({"APELLIDOS", Key::Surname, false}));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model->recnoAt(selected.row()), kept) << "the selection stays on its record";
    EXPECT_FALSE(model->refresh()) << "nothing changed since";
}

TEST_F(TableOrderModelTest, AGridKeepsItsSelectedRecordThroughARefresh) {
    Table::setHideDeleted(true);
    auto model = makeModel("APELLIDOS");
    QTableView view;
    view.setModel(model.get());
    view.resize(400, 300);
    view.show();
    // The selected record is the first MARTINEZ, seen through a shown view.
    const int row = model->seekRow(QStringLiteral("MARTINEZ"));
    view.selectRow(row);
    const uint32_t selected = model->recnoAt(view.currentIndex().row());

    auto writer = other();
    // One file lock covers the three deletions above the selection and the rename.
    ASSERT_TRUE(writer->lockFile());
    for (int above : {0, 1, row - 1}) {
        writer->goTo(model->recnoAt(above));
        writer->deleteRecord();
    }
    writer->goTo(selected);
    // ABAD MARTINEZ sorts first, so after the refresh the current row is 0, still on the same
    // record and still selected.
    writer->putString("APELLIDOS", "ABAD MARTINEZ");
    writer->unlockAll();
    model->refresh();

    EXPECT_EQ(model->recnoAt(view.currentIndex().row()), selected);
    EXPECT_EQ(view.currentIndex().row(), 0) << "ABAD comes first";
    EXPECT_TRUE(view.selectionModel()->isRowSelected(view.currentIndex().row()));
}

// Row 3's record, renamed ZZ ULTIMO, goes towards the end; the persistent index follows it there.
TEST_F(TableOrderModelTest, RefreshMovesARecordWhoseKeyAnotherHandleChanged) {
    auto model = makeModel("APELLIDOS");
    const uint32_t moved = model->recnoAt(3);
    QPersistentModelIndex selected(model->index(3, 0));
    auto writer = other();
    ASSERT_TRUE(writer->lockRecord(moved));
    writer->goTo(moved);
    writer->putString("APELLIDOS", "ZZ ULTIMO");
    writer->unlockAll();

    EXPECT_TRUE(model->refresh());
    EXPECT_EQ(modelRows(*model), expected({"APELLIDOS", Key::Surname, false}));
    EXPECT_EQ(model->recnoAt(selected.row()), moved);
    EXPECT_EQ(model->index(selected.row(), 1).data().toString(), u"ZZ ULTIMO");
}

// NOMBRES is not the tag's key, so row 2 keeps its place and the refresh reports it with a single
// dataChanged.
TEST_F(TableOrderModelTest, RefreshTellsOfTextsAnotherHandleChanged) {
    auto model = makeModel("APELLIDOS");
    EXPECT_TRUE(model->index(2, 2).data().isValid()) << "the view shows row 2";
    const uint32_t recno = model->recnoAt(2);
    auto writer = other();
    ASSERT_TRUE(writer->lockRecord(recno));
    writer->goTo(recno);
    writer->putString("NOMBRES", "Otro");
    writer->unlockAll();

    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->refresh());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 2);
    EXPECT_TRUE(model->index(2, 2).data().toString().startsWith(u"Otro "));
}

// Every sixth record, from 1, is deleted and hidden: 417 records, far more than a few row moves;
// the refresh resets the model once.
TEST_F(TableOrderModelTest, AWideChangeResetsTheModel) {
    Table::setHideDeleted(true);
    auto model = makeModel("APELLIDOS");
    auto writer = other();
    ASSERT_TRUE(writer->lockFile());
    for (uint32_t r = 1; r <= kPatients; r += 6) {
        writer->goTo(r);
        writer->deleteRecord();
    }
    writer->unlockAll();

    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    EXPECT_TRUE(model->refresh());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(modelRows(*model), expected({"APELLIDOS", Key::Surname, false}));
}

// No tester here, so the count stays partial while another handle adds AAA PRIMERO before the
// counted rows, adds ZZ ULTIMO, and moves counted row 5 to ZZZ MOVIDO, beyond the count.
TEST_F(TableOrderModelTest, ChangesWhileCountingComeRightAtTheNextRefresh) {
    TableOrderModel model(*table, "APELLIDOS", patientColumns());
    ASSERT_TRUE(model.canFetchMore({}));
    const uint32_t counted = model.recnoAt(5);
    auto writer = other();
    for (const char* surname : {"AAA PRIMERO", "ZZ ULTIMO"}) {
        writer->append();
        writer->putString("APELLIDOS", surname);
        writer->unlockAll();
    }
    ASSERT_TRUE(writer->lockRecord(counted));
    writer->goTo(counted);
    writer->putString("APELLIDOS", "ZZZ MOVIDO");
    writer->unlockAll();

    countAll(model);
    std::vector<uint32_t> rows = modelRows(model);
    std::sort(rows.begin(), rows.end());
    // After sorting, any record listed twice sits next to itself, which adjacent_find reports.
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "a record shown twice";
    // The refresh then brings the rows to the file's exact order.
    EXPECT_TRUE(model.refresh());
    EXPECT_EQ(modelRows(model), expected({"APELLIDOS", Key::Surname, false}));
}

// The seek reaches a record appended after the count was complete, and the model's rows take it
// in.
TEST_F(TableOrderModelTest, SeekFindsARecordAnotherHandleAddedSinceTheCount) {
    auto model = makeModel("APELLIDOS");
    countAll(*model);
    auto writer = other();
    writer->append();
    writer->putString("APELLIDOS", "GARCIAA NUEVO");
    writer->unlockAll();

    const int row = model->seekRow(QStringLiteral("GARCIAA"));
    table->goTo(model->recnoAt(row));
    EXPECT_EQ(QString::fromStdString(table->getString("APELLIDOS")).trimmed(), u"GARCIAA NUEVO");
    EXPECT_EQ(modelRows(*model), expected({"APELLIDOS", Key::Surname, false}));
}

// ---------------------------------------------------------------- the window's place

// Where a window stands on the handle the model reads: its order and its
// record, or its end.
struct Place {
    size_t order;
    uint32_t recno;  // 0 at the end
    bool operator==(const Place&) const = default;
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << "order " << place.order << ", record " << place.recno;
}

// Every record at the end reads as recno 0, so two handles at their end compare equal whatever
// record number they keep.
Place placeOf(const Table& table) {
    return {table.order(), table.eof() ? 0 : table.recno()};
}

struct Stand {
    const char* name;
    std::function<void(Table&)> go;
};

struct Read {
    const char* name;
    std::function<void(TableOrderModel&)> read;
};

// The model reads through the same handle as its window; for each starting stand, building the
// model and each kind of read must leave the handle's order and record exactly as found.
TEST_F(TableOrderModelTest, EveryReadGivesTheWindowsHandleBackItsOrderAndRecord) {
    Table::setHideDeleted(true);
    const Stand stands[] = {
        {"a record in another order",
         [](Table& t) {
             t.setOrder("NOMBRES");
             t.goTo(42);
         }},
        {"a record the order hides",
         [](Table& t) {
             t.setOrder("RECIENTES");
             t.goTo(5);
         }},
        {"the end of record order",
         [](Table& t) {
             // Order zero, named here the record order.
             t.setOrder(size_t{0});
             t.goBottom();
             t.skip();
         }},
    };
    const Read reads[] = {
        {"counting", [](TableOrderModel& m) { countAll(m); }},
        {"a refresh", [](TableOrderModel& m) { m.refresh(); }},
        {"painting",
         [](TableOrderModel& m) {
             for (int row = 0; row < m.rowCount(); row += 97)
                 m.data(m.index(row, 1));
         }},
        {"a seek", [](TableOrderModel& m) { m.seekRow(QStringLiteral("MU")); }},
        {"finding a row", [](TableOrderModel& m) { m.rowOf(kPatients - 1); }},
        {"an edit",
         [](TableOrderModel& m) {
             // setEditable without a stage; the edit writes OCHOA to the surname at row 3.
             m.setEditable();
             m.setData(m.index(3, 1), QStringLiteral("OCHOA"));
         }},
    };
    for (const Stand& stand : stands) {
        SCOPED_TRACE(stand.name);
        stand.go(*table);
        const Place place = placeOf(*table);
        auto model = makeModel("APELLIDOS");
        EXPECT_EQ(placeOf(*table), place) << "making the model";
        for (const Read& read : reads) {
            read.read(*model);
            EXPECT_EQ(placeOf(*table), place) << read.name;
        }
    }
}

// The handle stands past its last record before the model is made; refresh adds the appended
// patient, giving 2501 rows with deleted ones shown, and the handle stays at its end.
TEST_F(TableOrderModelTest, AHandleAtItsEndStaysThereThoughAnotherHandleAppended) {
    table->goBottom();
    table->skip();
    auto model = makeModel("APELLIDOS");
    countAll(*model);
    auto writer = other();
    std::mt19937 random(3);
    addPatient(*writer, kPatients, random);
    writer->commit();
    writer->unlockAll();

    EXPECT_TRUE(model->refresh());
    EXPECT_EQ(model->rowCount(), kPatients + 1);
    EXPECT_TRUE(table->eof());
}

}  // namespace
}  // namespace vitaplena::ui
