#include "store/shared_servers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "store/creators.h"
#include "store/table_creation.h"
#include "store/table_layouts.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using testing::openTable;
using xbase::testing::TempDir;

struct SharedTables : ::testing::Test {
    TempDir dir;
    AppContext context;

    void SetUp() override {
        context.dataFolder = dir.path();
        CREABASES(dir.path());
        CREATE_VPINGREDS(dir.path());
    }
    void TearDown() override { CIERRABD(context); }

    void writeSettings(const std::function<void(xbase::Table&)>& write) {
        const auto table = openTable(dir.path(), "Vitaplena.DBF");
        table->goTop();
        ASSERT_TRUE(table->lockRecord());
        write(*table);
        table->commit();
        table->close();
    }
};

TEST_F(SharedTables, OpenFiveServersAndFillTheSettingsGlobals) {
    writeSettings([](xbase::Table& t) {
        t.putString("USUARIO", "  Clínica Sana   ");
        t.putString("Dir1", "Av. Central 10 ");
        t.putString("Dir2", "555-1234");
        t.putString("Dir3", "clinica@example.org");
        t.putString("PUERTO", "Com2");
        t.putNumber("VELOCIDAD", 9600);
        t.putNumber("PARIDAD", 2);
        t.putNumber("BITSDATOS", 8);
        t.putNumber("STOPBITS", 1);
        t.putNumber("Ponderacn", 3);
        t.putString("Reg01", "DGP 123 ");
        t.putString("Reg02", "SSA 456");
    });

    ABREBD(context);

    const SharedServers& servers = context.servers;
    EXPECT_TRUE(servers.OBDRECETASMAST && servers.OBDRECETASING && servers.OBDCONTROL &&
                servers.OBDINGREDS && servers.OBDPERSONAL);
    EXPECT_FALSE(servers.OBDCONTROL->exclusive());
    const SettingsGlobals& g = context.settings;
    EXPECT_EQ(g.CNOMUSUARIO, QStringLiteral("  Clínica Sana"));
    EXPECT_EQ(g.CDIRREPORTE1, QStringLiteral("Av. Central 10"));
    EXPECT_EQ(g.CDIRREPORTE2, QStringLiteral("555-1234"));
    EXPECT_EQ(g.CDIRREPORTE3, QStringLiteral("clinica@example.org"));
    EXPECT_EQ(g.CCOMPUERTO, QStringLiteral("Com2"));
    EXPECT_EQ(g.NCOMVELOCIDAD, 9600u);
    EXPECT_EQ(g.NCOMPARIDAD, 2);
    EXPECT_EQ(g.NCOMBITSDATOS, 8);
    EXPECT_EQ(g.NCOMSTOPBITS, 1);
    EXPECT_EQ(g.NPONDERACN, 3);
    EXPECT_EQ(g.CREG01, QStringLiteral("DGP 123"));
    EXPECT_EQ(g.CREG02, QStringLiteral("SSA 456"));
}

TEST_F(SharedTables, OlderSettingsLayoutWithoutRegFieldsGivesEmptyRegGlobals) {
    TableLayout older = layouts::vitaplena();
    std::erase_if(older.fields, [](const xbase::FieldSpec& f) {
        return f.name.starts_with("Reg") || f.name == "NUMMENU" || f.name == "NUMSEMANA";
    });
    createTable(dir.path(), older);
    {
        const auto table = openTable(dir.path(), "Vitaplena.DBF");
        table->append();
        table->putString("USUARIO", "Consultorio");
        table->putNumber("VELOCIDAD", 2400);
        table->commit();
    }
    context.settings.CREG01 = QStringLiteral("stale");

    ABREBD(context);

    EXPECT_TRUE(context.settings.CREG01.isEmpty());
    EXPECT_TRUE(context.settings.CREG02.isEmpty());
    EXPECT_EQ(context.settings.CNOMUSUARIO, QStringLiteral("Consultorio"));
    EXPECT_EQ(context.settings.NCOMVELOCIDAD, 2400u);
}

struct TanitaCase {
    const char* tanita;
    bool bc418;
};

struct TanitaModel : SharedTables, ::testing::WithParamInterface<TanitaCase> {};

TEST_P(TanitaModel, MakesLBC418TrueOnlyForTheExactModelName) {
    writeSettings([](xbase::Table& t) { t.putString("Tanita", GetParam().tanita); });
    ABREBD(context);
    EXPECT_EQ(context.settings.LBC418, GetParam().bc418) << '"' << GetParam().tanita << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Models, TanitaModel,
    ::testing::Values(TanitaCase{"Tanita BC-418", true}, TanitaCase{"  Tanita BC-418 ", true},
                      TanitaCase{"tanita bc-418", false}, TanitaCase{"Tanita BC-418X", false},
                      TanitaCase{"Tanita TBF-300", false}, TanitaCase{"", false}),
    [](const auto& p) { return vitaplena::testing::caseName(p.param.tanita); });

TEST_F(SharedTables, CloseEmptiesTheServersAndReopenReadsTheRecordAsItIsNow) {
    ABREBD(context);
    CIERRABD(context);
    const SharedServers& servers = context.servers;
    EXPECT_FALSE(servers.OBDRECETASMAST || servers.OBDRECETASING || servers.OBDCONTROL ||
                 servers.OBDINGREDS || servers.OBDPERSONAL);
    // Closed means closed: the files can be had exclusively.
    EXPECT_NO_THROW(xbase::Table::open(xbase::resolvePath(dir.path(), "Personal.DBF"),
                                       xbase::OpenOptions::exclusiveUse()));

    writeSettings([](xbase::Table& t) { t.putString("USUARIO", "Nuevo nombre"); });
    ABREBD(context);
    EXPECT_EQ(context.settings.CNOMUSUARIO, QStringLiteral("Nuevo nombre"));
}

TEST_F(SharedTables, MissingRecipeMasterIsCreatedAndExistingRecipeLinesAreKept) {
    for (const char* extension : {".DBF", ".CDX", ".FPT"})
        fs::remove(xbase::resolvePath(dir.path(), std::string("VpRecetasMast") + extension));
    {
        const auto lines = openTable(dir.path(), "VpRecetasIng.Dbf");
        lines->append();
        lines->commit();
    }

    ABREBD(context);

    EXPECT_TRUE(xbase::pathExists(dir.path(), "VpRecetasMast.Dbf"));
    EXPECT_EQ(context.servers.OBDRECETASING->recCount(), 1u);
}

TEST_F(SharedTables, BothRecipeTablesMissingAreCreated) {
    for (const char* file : {"VpRecetasMast", "VpRecetasIng"})
        for (const char* extension : {".DBF", ".CDX", ".FPT"})
            fs::remove(xbase::resolvePath(dir.path(), std::string(file) + extension));
    ABREBD(context);
    EXPECT_TRUE(xbase::pathExists(dir.path(), "VpRecetasIng.Dbf"));
    EXPECT_TRUE(xbase::pathExists(dir.path(), "VpRecetasMast.Dbf"));
}

// A table that is no table at all, as a copy cut short or another program's
// file under the table's name leaves it.
void spoil(const std::string& dir, const char* file) {
    std::ofstream(xbase::resolvePath(dir, file), std::ios::binary | std::ios::trunc) << "no table";
}

TEST_F(SharedTables, OneTableThatFailsLeavesTheOthersOpenAndEachFailureIsTold) {
    spoil(dir.path(), "VpRecetasIng.Dbf");
    spoil(dir.path(), "Personal.DBF");
    int told = 0;
    ABREBD(context, [&told](const std::function<void()>& step) {
        try {
            step();
        } catch (const xbase::Error&) {
            ++told;
        }
    });

    const SharedServers& servers = context.servers;
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(servers.OBDRECETASING || servers.OBDPERSONAL);
    EXPECT_TRUE(servers.OBDRECETASMAST && servers.OBDCONTROL && servers.OBDINGREDS);
    writeSettings([](xbase::Table& t) { t.putString("USUARIO", "Consultorio"); });
    EXPECT_NO_THROW(SETGLOBALES(context));
}

// The pack and the reindex close some of the shared tables for their turn
// and open them again, each on its own, by their file names.
TEST_F(SharedTables, SomeTablesAreClosedAndOpenedAgainByNameEachOnItsOwn) {
    ABREBD(context);
    const std::vector<std::string> files = sharedTableFiles(context);
    EXPECT_EQ(files, (std::vector<std::string>{"VpRecetasMast.Dbf", "VpRecetasIng.Dbf",
                                               "Vitaplena.DBF", "VpIngreds.Dbf", "Personal.DBF"}));
    closeSharedTables(context, {"personal.dbf", "VPINGREDS"});
    EXPECT_EQ(closedSharedTables(context, files),
              (std::vector<std::string>{"VpIngreds.Dbf", "Personal.DBF"}));
    EXPECT_EQ(closedFoodTables(context), closedSharedTables(context, files));
    EXPECT_EQ(closedSharedTables(context, {"Personal.DBF", "Vitaplena.DBF"}),
              std::vector<std::string>{"Personal.DBF"});

    spoil(dir.path(), "Personal.DBF");
    int told = 0;
    openSharedTables(context,
                     [&told](const std::function<void()>& step) {
                         try {
                             step();
                         } catch (const xbase::Error&) {
                             ++told;
                         }
                     },
                     {"Personal.DBF", "VpIngreds.Dbf"});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(closedSharedTables(context, files), std::vector<std::string>{"Personal.DBF"});
}

TEST_F(SharedTables, WithoutAGuardEveryTableIsTriedAndTheFirstFailureThrown) {
    spoil(dir.path(), "VpRecetasIng.Dbf");
    EXPECT_THROW(ABREBD(context), xbase::Error);
    EXPECT_TRUE(context.servers.OBDPERSONAL);
    EXPECT_FALSE(context.servers.OBDRECETASING);
}

TEST_F(SharedTables, AClosedServerIsRefusedInSpanishNamingItsTable) {
    spoil(dir.path(), "Vitaplena.DBF");
    EXPECT_THROW(ABREBD(context), xbase::Error);
    try {
        serverTable(context.servers.OBDCONTROL, "Vitaplena.DBF");
        FAIL() << "a closed server was handed out";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "La tabla Vitaplena.DBF no está abierta: no se pudo abrir al iniciar el "
                     "programa o al reabrirla tras un respaldo, una restauración, una "
                     "compactación o una regeneración de índices.");
    }
    EXPECT_THROW(SETGLOBALES(context), std::runtime_error);
}

}  // namespace
}  // namespace vitaplena
