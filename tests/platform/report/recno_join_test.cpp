#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/report/rpreport.h"
#include "tests/platform/report/report_tables.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena::report {
namespace {

using testing::num;
using testing::text;
using testing::writeTable;

// Lines that name their group by the group's record number in a table
// without an index, as a food guide names its rows.
class RecnoJoin : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        writeTable(folder(), {"Lineas.dbf",
                              {{"ORDEN", 'N', 2, 0}, {"GRUPO", 'N', 4, 1}},
                              {{num(1), num(3)},
                               {num(2), num(1)},
                               {num(3), num(2)},
                               {num(4), num(0)},
                               {num(5), num(4)},
                               {num(6), num(1.5)},
                               {num(7), num(-1)}},
                              {{"ORDEN", "Str(ORDEN,2)"}}});
        writeTable(folder(), {"Grupos.dbf",
                              {{"NOMBRE", 'C', 20, 0}},
                              {{text("Verduras")}, {text("Frutas")}, {text("Cereales")}},
                              {}});
    }
    std::string folder() const { return dir_.path().toStdString(); }

    void writeDefinition(const char* key) {
        QFile f(dir_.filePath(QStringLiteral("Grupos.rpt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("report \"Grupos\"\n"
                               "page margins=0,0,0,0 cell=2.5\n"
                               "table Lineas file=\"Lineas.dbf\" order=ORDEN\n"
                               "join Grupos file=\"Grupos.dbf\" recno key={%1}\n"
                               "band detail height=5\n"
                               "  field 0 0 10 5 {Lineas.ORDEN}\n"
                               "  field 10 0 50 5 {\"[\" + Trim(Grupos.NOMBRE) + \"]\"}\n"
                               "end\n")
                    .arg(QString::fromUtf8(key))
                    .toUtf8());
    }

    QStringList exported(const QString& filter = {}) {
        RPREPORT r(nullptr, QStringLiteral("Grupos.rpt"), dir_.path());
        EXPECT_TRUE(r.ISVALID()) << r.ERRORTEXT().toStdString();
        r.FILTEREXPRESSION(filter);
        const QString out = dir_.filePath(QStringLiteral("grupos.txt"));
        r.PRINTEXPORT(QStringLiteral("Vitaplena XR"), QStringLiteral("Exportando"), RP_ASCII, out);
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        for (QString& line : lines)
            line = line.simplified();
        return lines;
    }

    QTemporaryDir dir_;
};

TEST_F(RecnoJoin, ReachesRecordNAndGivesEmptyFieldsForNumbersThatNameNoRecord) {
    writeDefinition("Lineas.GRUPO");
    const QStringList expected = {"1 [Cereales]", "2 [Verduras]", "3 [Frutas]", "4 []",
                                  "5 []",         "6 []",         "7 []"};
    EXPECT_EQ(exported(), expected);
}

TEST_F(RecnoJoin, ADeletedRecordGivesEmptyFields) {
    {
        auto groups =
            xbase::Table::open(folder() + "/Grupos.dbf", xbase::OpenOptions::exclusiveUse());
        groups->goTo(1);
        groups->deleteRecord();
        groups->close();
    }
    writeDefinition("Lineas.GRUPO");
    const QStringList expected = {"1 [Cereales]", "2 []", "3 [Frutas]", "4 []",
                                  "5 []",         "6 []", "7 []"};
    EXPECT_EQ(exported(), expected);
}

// A practice's report reads one patient among thousands: rows the driving
// table's own condition refuses never seek their joins.
TEST_F(RecnoJoin, AFilterIsTriedAsSoonAsTheTablesItReadsHaveTheirRecords) {
    writeDefinition("IIf(Lineas.ORDEN > 3, 'no es un número', Lineas.GRUPO)");
    EXPECT_EQ(exported(QStringLiteral("Lineas.ORDEN <= 3")),
              (QStringList{"1 [Cereales]", "2 [Verduras]", "3 [Frutas]"}));
}

TEST_F(RecnoJoin, AKeyThatIsNoNumberStopsThePrintNamingTheLine) {
    writeDefinition("Lineas.ORDEN > 0");
    RPREPORT r(nullptr, QStringLiteral("Grupos.rpt"), dir_.path());
    ASSERT_TRUE(r.ISVALID()) << r.ERRORTEXT().toStdString();
    try {
        r.RENDER();
        ADD_FAILURE() << "a logical record number was accepted";
    } catch (const xbase::Error& e) {
        EXPECT_NE(std::string(e.what()).find("línea 4"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace vitaplena::report
