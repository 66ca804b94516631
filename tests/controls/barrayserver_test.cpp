#include "controls/barrayserver.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSignalSpy>

namespace vitaplena {
namespace {

// A history as the record keeps one: the date first, a number, a text.
std::vector<ArrayField> historyFields() {
    return {{QStringLiteral("FECHA"), 'D', 8, 0},
            {QStringLiteral("PESO"), 'N', 6, 1},
            {QStringLiteral("NOTA"), 'C', 20, 0}};
}

QString shown(const BARRAYSERVER& table, int row, int column) {
    return table.data(table.index(row, column)).toString();
}

TEST(BArrayServer, UseReplacesEveryRowInOneReset) {
    BARRAYSERVER table(historyFields());
    table.USE({{QDate(2011, 3, 5), 70.0, QStringLiteral("primera")},
               {QDate(2011, 2, 1), 71.5, QStringLiteral("segunda")}});
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&table, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&table, &QAbstractItemModel::rowsRemoved);

    table.USE({{QDate(2012, 1, 9), 68.0, QStringLiteral("nueva")}});

    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count() + removals.count(), 0);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.value(0, 2).toString(), QStringLiteral("nueva"));
    table.USE({});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(table.rowCount(), 0);
}

TEST(BArrayServer, ShowsDatesNumbersAndTextsByTheirFields) {
    BARRAYSERVER table(historyFields());
    table.USE({{QDate(2011, 3, 5), 70.0, QStringLiteral("control")}, {QDate(), 71.26, QString()}});
    const struct {
        int row, column;
        const char* text;
    } cells[] = {
        {0, 0, "05/03/2011"}, {0, 1, "70.0"},
        {0, 2, "control"},    {1, 0, ""},  // an empty date shows nothing
        {1, 1, "71.3"},       {1, 2, ""},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(::testing::Message() << cell.row << "," << cell.column);
        EXPECT_EQ(shown(table, cell.row, cell.column), QString::fromUtf8(cell.text));
    }
}

// A number shows with its field's decimals, halves away from zero, judged on
// the decimal value: 0.85 and 2.675 lie a hair below in binary.
TEST(BArrayServer, ANumberShowsRoundedHalfAwayFromZeroByItsDecimalValue) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.85, 1, "0.9"},   {0.05, 1, "0.1"}, {0.15, 1, "0.2"},    {1.25, 1, "1.3"},
        {2.675, 2, "2.68"}, {0.84, 1, "0.8"}, {-0.85, 1, "-0.9"},  {-0.04, 1, "0.0"},
        {2.5, 0, "3"},      {-2.5, 0, "-3"},  {1234.5, 0, "1235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        BARRAYSERVER table({{QStringLiteral("VALOR"), 'N', 7, c.decimals}});
        table.USE({{c.value}});
        EXPECT_EQ(shown(table, 0, 0), QString::fromLatin1(c.text));
    }
}

TEST(BArrayServer, AValueOfAnotherKindThanItsFieldShowsAsItStands) {
    BARRAYSERVER table(historyFields());
    table.USE({{QStringLiteral("pendiente"), QStringLiteral("s/d"), 12.0}});
    EXPECT_EQ(shown(table, 0, 0), QStringLiteral("pendiente"));
    EXPECT_EQ(shown(table, 0, 1), QStringLiteral("s/d"));
    EXPECT_EQ(shown(table, 0, 2), QStringLiteral("12"));
}

TEST(BArrayServer, NumbersLineUpOnTheRightAndTheRestOnTheLeft) {
    BARRAYSERVER table(historyFields());
    table.USE({{QDate(2011, 3, 5), 70.0, QStringLiteral("control")}});
    const auto side = [&table](int column) {
        const auto alignment =
            table.data(table.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
        return alignment & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(side(0), Qt::AlignLeft);
    EXPECT_EQ(side(1), Qt::AlignRight);
    EXPECT_EQ(side(2), Qt::AlignLeft);
}

TEST(BArrayServer, AValueOutsideTheTableIsNoValue) {
    BARRAYSERVER table(historyFields());
    table.USE({{QDate(2011, 3, 5), 70.0}});
    EXPECT_FALSE(table.value(1, 0).isValid());
    EXPECT_FALSE(table.value(0, -1).isValid());
    EXPECT_FALSE(table.value(0, 2).isValid());  // a row shorter than the fields
    EXPECT_EQ(shown(table, 0, 2), QString());
}

TEST(BArrayServer, ACaptionIsTheFieldNameUntilSetAndMayTakeTwoLines) {
    BARRAYSERVER table(historyFields());
    EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString(), QStringLiteral("PESO"));
    QSignalSpy changes(&table, &QAbstractItemModel::headerDataChanged);

    table.setCaption(1, QStringLiteral("Peso\r\n(kg)"));

    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().at(1).toInt(), 1);
    EXPECT_EQ(table.headerData(1, Qt::Horizontal).toString().split(u'\n'),
              QStringList({QStringLiteral("Peso"), QStringLiteral("(kg)")}));
    EXPECT_FALSE(table.headerData(1, Qt::Vertical).isValid());
    table.setCaption(7, QStringLiteral("fuera"));  // no such column: nothing happens
    EXPECT_EQ(changes.count(), 1);
}

// A food line as the grids edit one: a key, a quantity, a unit, a date.
std::vector<ArrayField> lineFields() {
    return {{QStringLiteral("CveIng"), 'N', 5, 0},
            {QStringLiteral("Cantidad"), 'N', 8, 3},
            {QStringLiteral("Unidad"), 'C', 5, 0},
            {QStringLiteral("Fecha"), 'D', 8, 0}};
}

TEST(BArrayServer, FieldsAreFoundByNameWhateverTheLetterCase) {
    BARRAYSERVER table(lineFields());
    EXPECT_EQ(table.FIELDPOS(QStringLiteral("cantidad")), 1);
    EXPECT_EQ(table.FIELDPOS(QStringLiteral("UNIDAD")), 2);
    EXPECT_EQ(table.FIELDPOS(QStringLiteral("Platillo")), -1);
}

TEST(BArrayServer, AnyFieldOfARowIsWrittenAsItStandsAndTheCellRepaints) {
    BARRAYSERVER table(lineFields());
    table.USE({{1.0, 2.0}, {3.0, 4.0, QStringLiteral("taza")}});
    QSignalSpy changes(&table, &QAbstractItemModel::dataChanged);

    EXPECT_TRUE(table.FIELDPUT(0, 2, QStringLiteral("vaso")));  // past the row's end: it grows
    EXPECT_TRUE(table.FIELDPUT(1, 0, 125.0));

    EXPECT_EQ(table.value(0, 2).toString(), QStringLiteral("vaso"));
    EXPECT_EQ(table.value(1, 0).toDouble(), 125.0);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.front().at(0).toModelIndex(), table.index(0, 2));
    EXPECT_FALSE(table.FIELDPUT(2, 0, 1.0));
    EXPECT_FALSE(table.FIELDPUT(0, 4, 1.0));
    EXPECT_EQ(changes.count(), 2);
}

TEST(BArrayServer, OnlyColumnsMadeEditableAreEditable) {
    BARRAYSERVER table(lineFields());
    table.USE({{1.0, 2.0, QStringLiteral("taza"), QDate()}});
    table.setEditable(1, true);
    table.setEditable(2, true);
    table.setEditable(2, false);
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(table.flags(table.index(0, column)).testFlag(Qt::ItemIsEditable), column == 1);
        EXPECT_EQ(table.isEditable(column), column == 1);
    }
}

TEST(BArrayServer, AnEditedValueIsKeptAsItsFieldKeepsIt) {
    const struct {
        int column;
        QVariant typed;
        QVariant kept;
    } cases[] = {
        {1, QStringLiteral("2.5"), 2.5},
        {1, QStringLiteral("1.23456"), 1.235},  // rounded to the field's decimals
        {1, QStringLiteral("1.0005"), 1.001},   // halves away from zero
        {1, QStringLiteral("dos tazas"), 0.0},  // a text without digits reads 0
        {1, QStringLiteral(" 3 tazas"), 3.0},   // read as far as it is a number
        {1, 4.0, 4.0},
        {0, QStringLiteral("12.7"), 13.0},
        {2, QStringLiteral("cucharada"), QStringLiteral("cucha")},  // cut to the length
        {3, QStringLiteral("05/03/2011"), QDate(2011, 3, 5)},
        {3, QStringLiteral("  /  /    "), QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toString().toStdString());
        BARRAYSERVER table(lineFields());
        table.USE({{0.0, 0.0, QString(), QDate(2000, 1, 1)}});
        EXPECT_TRUE(table.setData(table.index(0, c.column), c.typed));
        EXPECT_EQ(table.value(0, c.column), c.kept);
    }
}

TEST(BArrayServer, ATextThatIsNoDateIsRefusedAndTheDateKept) {
    BARRAYSERVER table(lineFields());
    table.USE({{0.0, 0.0, QString(), QDate(2000, 1, 1)}});
    EXPECT_FALSE(table.setData(table.index(0, 3), QStringLiteral("31/02/2011")));
    EXPECT_FALSE(table.setData(table.index(0, 1), 5.0, Qt::DisplayRole));
    EXPECT_EQ(table.value(0, 3).toDate(), QDate(2000, 1, 1));
    EXPECT_EQ(table.value(0, 1).toDouble(), 0.0);
}

TEST(BArrayServer, AnEditorStartsFromTheShownTextAndTheStoredValueStaysReachable) {
    BARRAYSERVER table(lineFields());
    table.USE({{7.0, 2.0, QStringLiteral("taza "), QDate(2011, 3, 5)}});
    EXPECT_EQ(table.data(table.index(0, 1), Qt::EditRole).toString(), QStringLiteral("2.000"));
    EXPECT_EQ(table.data(table.index(0, 2), Qt::EditRole).toString(), QStringLiteral("taza"));
    EXPECT_EQ(table.data(table.index(0, 1), BARRAYSERVER::StoredRole), QVariant(2.0));
}

}  // namespace
}  // namespace vitaplena
