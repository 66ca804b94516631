#include "shell/table_repairs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>

#include "platform/ui/error_report.h"
#include "shell/startup_tables.h"
#include "tests/support/datafolder.h"
#include "tests/support/files.h"
#include "tests/support/other_station.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using testing::OtherStation;
using testing::slurp;
using xbase::testing::TempDir;

void makeTable(const std::string& path, int rows) {
    xbase::Table::create(path, {{"NUMERO", 'N', 6, 0}, {"NOMBRE", 'C', 30, 0}});
    auto t = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    t->createTag("NUMERO", "NUMERO");
    for (int n = 1; n <= rows; ++n) {
        t->append();
        t->putNumber("NUMERO", n);
        t->putString("NOMBRE", "Paciente " + std::to_string(n));
    }
    t->close();
}

// What a copy cut short or an interrupted repair of an older build leaves:
// a header that counts more records than the file holds.
void countMore(const std::string& path, int extra) {
    std::string bytes = slurp(path);
    bytes[4] = static_cast<char>(bytes[4] + extra);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

QString errorLog(const std::string& dir) {
    QFile log(QDir(QString::fromStdString(dir)).filePath(ui::kErrorLogName));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

TEST(TableRepairs, SoundFolderIsLeftAsItWasAndNothingIsTold) {
    TempDir dir;
    makeTable(dir.file("Pacientes.DBF"), 10);
    makeTable(dir.file("Consulta1.dbf"), 3);
    const std::string dbf = slurp(dir.file("Pacientes.DBF")),
                      cdx = slurp(dir.file("Pacientes.cdx"));
    EXPECT_TRUE(repairTables(dir.path()).isEmpty());
    EXPECT_EQ(slurp(dir.file("Pacientes.DBF")), dbf);
    EXPECT_TRUE(errorLog(dir.path()).isEmpty());
}

TEST(TableRepairs, RepairsAndHeldTablesAreToldOnceAndLogged) {
    TempDir dir;
    makeTable(dir.file("Pacientes.DBF"), 10);
    makeTable(dir.file("Consulta1.DBF"), 3);
    makeTable(dir.file("Sound.DBF"), 3);
    testing::addUncommittedAppend(dir.file("Pacientes.DBF"));
    testing::addUncommittedAppend(dir.file("Consulta1.DBF"));
    const std::string held = slurp(dir.file("Consulta1.DBF"));
    QString note;
    {
        OtherStation station(dir.file("Consulta1.DBF"));
        note = repairTables(dir.path());
    }
    EXPECT_TRUE(note.contains(
        QStringLiteral("- Pacientes.DBF: se quitó un registro que no llegó a guardarse")))
        << note.toStdString();
    EXPECT_TRUE(
        note.contains(QStringLiteral("otra estación y se revisarán en el próximo "
                                     "inicio:\n- Consulta1.DBF")))
        << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("Sound")));
    EXPECT_EQ(slurp(dir.file("Consulta1.DBF")), held);
    EXPECT_EQ(errorLog(dir.path()).count(QStringLiteral("Pacientes.DBF")), 1);
    EXPECT_FALSE(errorLog(dir.path()).contains(QStringLiteral("Consulta1")));
    EXPECT_EQ(xbase::Table::open(dir.file("Pacientes.DBF"))->recCount(), 10u);

    // The next start takes the table the other station let go of.
    const QString next = repairTables(dir.path());
    EXPECT_TRUE(next.contains(QStringLiteral("- Consulta1.DBF: se quitó"))) << next.toStdString();
    EXPECT_FALSE(next.contains(QStringLiteral("Pacientes")));
}

TEST(TableRepairs, TablesThatCouldNotBeCheckedAreToldInSpanish) {
    TempDir dir;
    makeTable(dir.file("Sound.DBF"), 3);
    std::ofstream(dir.file("PACIENTES.DBF")) << "no es una tabla, sino un texto cualquiera";
    EXPECT_EQ(repairTables(dir.path()), QStringLiteral("No se pudieron revisar estas tablas:\n"
                                                       "- El archivo PACIENTES.DBF está dañado."));
}

TEST(TableRepairs, StartUpTellsWhatTheCheckRepaired) {
    TempDir dir;
    AppContext context;
    context.dataFolder = dir.path();
    testing::shipIntakeTable(dir.path());
    testing::shipRecommendations(dir.path(), 20);
    EXPECT_EQ(prepareTables(context).repairs, QString()) << "a first start has nothing to repair";
    testing::addUncommittedAppend(xbase::resolvePath(dir.path(), "Pacientes.DBF"));
    const PreparedTables prepared = prepareTables(context);
    EXPECT_TRUE(prepared.repairs.contains(QStringLiteral("- PACIENTES.DBF: se quitó")))
        << prepared.repairs.toStdString();
}

TEST(TableRepairs, ACountOfRecordsTheFileNoLongerHoldsIsCorrectedAndTold) {
    TempDir dir;
    makeTable(dir.file("PACIENTES.DBF"), 10);
    makeTable(dir.file("CONSULTA1.DBF"), 5);
    countMore(dir.file("PACIENTES.DBF"), 1);
    countMore(dir.file("CONSULTA1.DBF"), 3);
    const QStringList lines = repairTables(dir.path()).split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "- PACIENTES.DBF: el encabezado contaba 1 registro que el archivo ya no contiene; se "
        "corrigió la cuenta")))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "- CONSULTA1.DBF: el encabezado contaba 3 registros que el archivo ya no contiene; se "
        "corrigió la cuenta")))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(xbase::Table::open(dir.file("PACIENTES.DBF"))->recCount(), 10u);
    EXPECT_EQ(xbase::Table::open(dir.file("CONSULTA1.DBF"))->recCount(), 5u);
}

}  // namespace
}  // namespace vitaplena
