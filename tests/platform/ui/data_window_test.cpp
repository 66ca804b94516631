#include "platform/ui/data_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

using xbase::testing::TempDir;

ControlSpec control(int id, const char* name, ControlKind kind) {
    return {id, QString::fromLatin1(name), kind, {}, QRect(4, 4 + 14 * (id - 100), 80, 12)};
}

// A window whose values are a text, a number, a logical and a note that the
// table has no field for.
class Ficha : public DataWindow {
  public:
    explicit Ficha(xbase::Table* table) : DataWindow(nullptr, 7, table) {
        build({QStringLiteral("FICHA"),
               QStringLiteral("Ficha"),
               QSize(120, 80),
               {},
               {},
               {control(100, "NOMBRE", ControlKind::Edit), control(101, "PESO", ControlKind::Edit),
                control(102, "ACTIVO", ControlKind::CheckBox),
                control(103, "NOTA", ControlKind::Edit),
                control(104, "Rotulo", ControlKind::FixedText)}},
              {QStringLiteral("NOMBRE"), QStringLiteral("PESO"), QStringLiteral("ACTIVO"),
               QStringLiteral("NOTA")});
    }
};

struct Case {
    const char* name;
    QVariant value;
};

const std::vector<Case> kCases{{"NOMBRE", QStringLiteral("Lucía")},
                               {"PESO", 71.5},
                               {"ACTIVO", true},
                               {"NOTA", QStringLiteral("sin campo")}};

struct DataWindowTest : ::testing::Test {
    TempDir dir;
    std::string path = dir.path() + "/Ficha.DBF";
    std::unique_ptr<xbase::Table> table;

    void SetUp() override {
        xbase::Table::create(path,
                             {{"NOMBRE", 'C', 12, 0}, {"PESO", 'N', 5, 1}, {"ACTIVO", 'L', 1, 0}});
        table = xbase::Table::open(path);
        table->append();
        table->commit();
        table->unlockAll();
    }
};

TEST(DataWindow, EachListedValueRoundTripsThroughItsControlWithoutATable) {
    Ficha ficha(nullptr);
    for (const Case& c : kCases) {
        ficha.set(QString::fromLatin1(c.name), c.value);
        EXPECT_EQ(ficha.get(QString::fromLatin1(c.name)).toString(), c.value.toString()) << c.name;
    }
    EXPECT_EQ(ficha.findChild<QLineEdit*>(QStringLiteral("NOMBRE"))->text(),
              QStringLiteral("Lucía"));
    EXPECT_TRUE(ficha.findChild<QCheckBox*>(QStringLiteral("ACTIVO"))->isChecked());
    EXPECT_EQ(ficha.controlId(), 7);
}

TEST_F(DataWindowTest, WritingAValueStoresItInTheRecordAndShowsIt) {
    Ficha ficha(table.get());
    for (const Case& c : kCases)
        ficha.set(QString::fromLatin1(c.name), c.value);

    // Another handle sees what was committed; no lock is left behind.
    auto other = xbase::Table::open(path);
    EXPECT_EQ(other->getText("NOMBRE"), "Lucía");
    EXPECT_DOUBLE_EQ(other->getNumber("PESO"), 71.5);
    EXPECT_TRUE(other->getLogical("ACTIVO"));
    EXPECT_TRUE(other->lockRecord(1));
    EXPECT_EQ(ficha.findChild<QLineEdit*>(QStringLiteral("PESO"))->text(), QStringLiteral("71.5"));
    EXPECT_EQ(ficha.get(QStringLiteral("NOTA")).toString(), QStringLiteral("sin campo"));
}

TEST_F(DataWindowTest, ReadingAValueGivesTheFieldOfTheCurrentRecord) {
    Ficha ficha(table.get());
    ficha.set(QStringLiteral("NOMBRE"), QStringLiteral("Ana"));
    {
        auto other = xbase::Table::open(path);
        ASSERT_TRUE(other->lockRecord(1));
        other->putString("NOMBRE", "Marta");
        other->putNumber("PESO", 60);
        other->commit();
    }
    table->goTo(1);
    EXPECT_EQ(ficha.get(QStringLiteral("nombre")).toString(), QStringLiteral("Marta"));
    EXPECT_DOUBLE_EQ(ficha.get(QStringLiteral("PESO")).toDouble(), 60);
    EXPECT_EQ(ficha.findChild<QLineEdit*>(QStringLiteral("NOMBRE"))->text(), QStringLiteral("Ana"));
}

TEST_F(DataWindowTest, AValueOfAnotherKindIsRefusedLeavingControlAndRecord) {
    Ficha ficha(table.get());
    ficha.set(QStringLiteral("PESO"), 70.0);
    ficha.set(QStringLiteral("ACTIVO"), true);
    const std::vector<Case> wrong{
        {"PESO", QStringLiteral("setenta")}, {"ACTIVO", QStringLiteral("sí")}, {"NOMBRE", 12.0}};
    for (const Case& c : wrong) {
        try {
            ficha.set(QString::fromLatin1(c.name), c.value);
            ADD_FAILURE() << c.name << " took a value of another kind";
        } catch (const PropertyError& e) {
            EXPECT_EQ(e.property(), QString::fromLatin1(c.name));
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(QString::fromLatin1(c.name)));
        }
    }
    auto other = xbase::Table::open(path);
    EXPECT_DOUBLE_EQ(other->getNumber("PESO"), 70);
    EXPECT_TRUE(other->getLogical("ACTIVO"));
    EXPECT_EQ(other->getText("NOMBRE"), "");
    EXPECT_EQ(ficha.findChild<QLineEdit*>(QStringLiteral("PESO"))->text(), QStringLiteral("70"));
    EXPECT_TRUE(ficha.findChild<QCheckBox*>(QStringLiteral("ACTIVO"))->isChecked());
}

TEST_F(DataWindowTest, ANameOutsideTheListIsRefusedAndNeverCreated) {
    Ficha ficha(table.get());
    for (const char* name : {"Rotulo", "EDAD", ""}) {
        EXPECT_THROW(ficha.set(QString::fromLatin1(name), 1.0), PropertyError) << name;
        EXPECT_THROW(ficha.get(QString::fromLatin1(name)), PropertyError) << name;
        EXPECT_FALSE(ficha.property(name).isValid()) << name;
    }
    EXPECT_EQ(ficha.names().size(), 4);
}

}  // namespace
}  // namespace vitaplena::ui
