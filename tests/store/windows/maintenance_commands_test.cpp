/*
 * Runs the maintenance commands (pack, reindex, backup and restore) over a data folder made fresh
 * in a temporary directory. RecordingUser takes the place of every dialog: it records each
 * question and message and answers each question with a fixed reply. The Maintenance fixture
 * points the context at that folder, runs CREABASES, CREATE_VPINGREDS and ABREBD in SetUp, and
 * runs CIERRABD in TearDown. Backup tests close the shared tables with CIERRABD before backing up
 * and reopen them with ABREBD when they go on. Parameterized suites run one test body over several
 * ways a table can be left undone and compare the exact Spanish text told, while ShellWindows
 * checks how open child windows gate a command.
 */
#include "store/windows/maintenance_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shell/standardshellwindow.h"
#include "store/creators.h"
#include "store/maintenance.h"
#include "store/shared_servers.h"
#include "store/windows/closed_tables.h"
#include "store/windows/prestaura.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/support/files.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using testing::openTable;
using xbase::testing::TempDir;

// What a command asked and told, with a fixed answer to its questions.
struct RecordingUser {
    // Every question gets this reply, so a test sets it to false to decline. Both question slots
    // of the dialog share it.
    bool answer = true;
    // Each question text, in the order asked. Tests compare the whole list or count its entries.
    QStringList asked;
    // Each message told, in order. Most tests expect exactly one message per command and read it
    // through last().
    QStringList told;

    // Builds a UserDialog whose first and third members are the same recording reply and whose
    // second appends to told. The lambdas capture this, so the RecordingUser must outlive every
    // dialog it hands out.
    UserDialog dialog() {
        const auto reply = [this](const QString& q) {
            asked.append(q);
            return answer;
        };
        return {reply, [this](const QString& t) { told.append(t); }, reply};
    }
    // Gives an empty QString when nothing was told, so a startsWith or contains check on it fails
    // instead of reading from an empty list.
    QString last() const { return told.isEmpty() ? QString() : told.back(); }
};

// Each test gets its own temporary folder and context, so no table state carries from one test to
// the next.
struct Maintenance : ::testing::Test {
    TempDir dir;
    AppContext context;
    RecordingUser user;
    // Fixed day of every backup here. The tests expect it to give the archive name Vp120305.zip
    // and the date 05/03/2012 in the restore question. Dereferencing the result takes the date as
    // valid.
    const xbase::Date day = *xbase::Date::fromYmd(2012, 3, 5);

    // Order matters: the folder is set before the tables are made in it, and ABREBD runs last,
    // over tables that already exist.
    void SetUp() override {
        context.dataFolder = dir.path();
        CREABASES(dir.path());
        CREATE_VPINGREDS(dir.path());
        ABREBD(context);
    }
    void TearDown() override { CIERRABD(context); }

    // Adds two foods and deletes the first record, so a pack has one deleted record to drop. The
    // pack test then expects a count of one.
    void addPersonalFoods() {
        xbase::Table& personal = *context.servers.OBDPERSONAL;
        testing::addFood(personal, 20001, "Atole", "vaso", 240, 1);
        testing::addFood(personal, 20002, "Tamal", "pieza", 120, 1);
        personal.goTo(1);
        // The delete and the commit need the record lock. A failed ASSERT here returns only from
        // this helper, and gtest marks the test as failed.
        ASSERT_TRUE(personal.lockRecord());
        personal.deleteRecord();
        personal.commit();
        // Releases the lock so this holder does not block a later exclusive open by the pack.
        personal.unlockAll();
    }
    // Writes the name to USUARIO in the control table's first record. Restore tests compare it
    // with context.settings.CNOMUSUARIO to tell which copy is in force.
    void setPracticeName(const std::string& name) {
        xbase::Table& control = *context.servers.OBDCONTROL;
        control.goTop();
        ASSERT_TRUE(control.lockRecord());
        control.putString("USUARIO", name);
        control.commit();
        control.unlockAll();
    }
};

// Pack replaces the personal server with a shared one that still takes writes and keeps one
// record. Its message names only the absent shipped table, with no table in use.
TEST_F(Maintenance, PackLeavesThePersonalFoodsUsableThroughTheirSharedServer) {
    addPersonalFoods();
    packTables(context, user.dialog());

    ASSERT_TRUE(context.servers.OBDPERSONAL);
    EXPECT_FALSE(context.servers.OBDPERSONAL->exclusive());
    EXPECT_EQ(context.servers.OBDPERSONAL->recCount(), 1u);
    // A write after the pack shows the reopened server is usable and not just set.
    EXPECT_NO_THROW(testing::addFood(*context.servers.OBDPERSONAL, 20003, "Sope", "pieza", 90, 1));
    // Recomienda.Dbf ships with the program; this folder has none.
    EXPECT_TRUE(user.last().contains(QStringLiteral("Recomienda.Dbf")));
    EXPECT_FALSE(user.last().contains(QStringLiteral("en uso")));
}

// With the recommendations table shipped, no table is missing or held, so the whole message is the
// single done sentence.
TEST_F(Maintenance, PackTellsTheDoneTextWhenEveryTableWasPacked) {
    testing::shipRecommendations(dir.path(), 3);
    packTables(context, user.dialog());
    EXPECT_EQ(user.told, QStringList{QStringLiteral("La compactación de las tablas terminó.")});
}

// A second holder on Consulta4.DBF keeps the pack from taking it. The message names the file and
// says it is in use.
TEST_F(Maintenance, PackNamesATableInUseElsewhereAndLeavesIt) {
    testing::shipRecommendations(dir.path(), 3);
    // The holder lives until the test ends, so the table stays open for the whole pack.
    const auto holder = openTable(dir.path(), "Consulta4.DBF");
    packTables(context, user.dialog());
    EXPECT_TRUE(user.last().contains(QStringLiteral("Consulta4.DBF")));
    EXPECT_TRUE(user.last().contains(QStringLiteral("en uso")));
}

// After a reindex every shared server is set again and opened shared. The folder lacks reference
// tables such as GrasaIdeal.DBF, which the message names.
TEST_F(Maintenance, ReindexReopensTheSharedServersAndNamesMissingReferenceTables) {
    rebuildIndexes(context, user.dialog());
    const SharedServers& servers = context.servers;
    EXPECT_TRUE(servers.OBDRECETASMAST && servers.OBDRECETASING && servers.OBDCONTROL &&
                servers.OBDINGREDS && servers.OBDPERSONAL);
    EXPECT_FALSE(servers.OBDINGREDS->exclusive());
    EXPECT_TRUE(user.last().contains(QStringLiteral("GrasaIdeal.DBF")));
    // An empty findings list means every table in the folder passed the check after its indexes
    // were rebuilt.
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// How a pack left a table undone, and what its message says of it.
struct UndoneTable {
    // Case label that caseName turns into the test's name.
    const char* name;
    // Puts Consulta4.DBF in its undone state. A holder it fills stays open until the test ends.
    void (*leave)(const std::string& dir, std::unique_ptr<xbase::Table>& holder);
    // Paragraph that the single message must contain for this case.
    const char* says;
};

// Reuses the Maintenance fixture, so each case starts from freshly opened shared tables.
class PackOfAnUndoneTable : public Maintenance,
                            public ::testing::WithParamInterface<UndoneTable> {};

// In Spanish, the table named once as the program names it ("Consulta4.DBF",
// whatever the letter case of its files), never in the engine's own words.
TEST_P(PackOfAnUndoneTable, TellsItInSpanishNamingTheTableOnce) {
    // The table is shipped so that, apart from Consulta4.DBF, nothing is missing or held.
    testing::shipRecommendations(dir.path(), 3);
    std::unique_ptr<xbase::Table> holder;
    GetParam().leave(dir.path(), holder);
    // Catches the engine's own error text for this state, so the test can check the pack never
    // passes it on.
    std::string english;
    try {
        // An exclusive open fails here as the pack's would. The probe goes out of scope at once,
        // so it holds nothing during the pack.
        const auto probe = xbase::Table::open(xbase::resolvePath(dir.path(), "Consulta4.DBF"),
                                              xbase::OpenOptions::exclusiveUse());
    } catch (const xbase::Error& error) {
        english = error.description();
    }

    packTables(context, user.dialog());

    // One message only: the done sentence and the undone table are told together, not apart.
    ASSERT_EQ(user.told.size(), 1);
    const QString told = user.last();
    // The pack ended for the other tables, and says so before what it left undone.
    EXPECT_TRUE(told.startsWith(QStringLiteral("La compactación de las demás tablas terminó.\n\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(GetParam().says))) << told.toStdString();
    // A case-insensitive count of one means the file is named a single time, whatever letter case
    // the folder or the program gives it.
    EXPECT_EQ(told.count(QStringLiteral("consulta4"), Qt::CaseInsensitive), 1)
        << told.toStdString();
    // Checks that the probe really failed. An empty english would be contained in any message and
    // fail the next check for the wrong reason.
    ASSERT_FALSE(english.empty());
    EXPECT_FALSE(told.contains(QString::fromStdString(english))) << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Start, PackOfAnUndoneTable,
    ::testing::Values(
        UndoneTable{"held elsewhere",
                    [](const std::string& dir, std::unique_ptr<xbase::Table>& holder) {
                        // The open holder keeps the table busy for the whole pack.
                        holder = openTable(dir, "Consulta4.DBF");
                    },
                    "Esta tabla está en uso en otra ventana o en otro equipo y no se tocó:\n"
                    "- Consulta4.DBF\nCierre las ventanas o programas que la usan y vuelva a "
                    "intentarlo."},
        UndoneTable{"damaged header",
                    [](const std::string& dir, std::unique_ptr<xbase::Table>&) {
                        // Zeroes the first 32 bytes in place. Opening with in and out together
                        // keeps the rest of the file, where out alone would truncate it.
                        std::fstream(xbase::resolvePath(dir, "Consulta4.DBF"),
                                     std::ios::in | std::ios::out | std::ios::binary)
                            .write(std::string(32, '\0').data(), 32);
                    },
                    "Esta tabla no se pudo procesar:\n- El archivo Consulta4.DBF está dañado."},
        UndoneTable{"lost memo file",
                    [](const std::string& dir, std::unique_ptr<xbase::Table>&) {
                        // Deletes the memo companion found beside the table, whatever its case on
                        // disk. The message names it Consulta4.fpt.
                        fs::remove(xbase::findCompanion(xbase::resolvePath(dir, "Consulta4.DBF"),
                                                        xbase::Companion::Memo));
                    },
                    "Esta tabla no se pudo procesar:\n- No se encuentra el archivo "
                    "Consulta4.fpt."}),
    [](const auto& p) { return testing::caseName(p.param.name); });

// How a pack left tables undone, and its whole message: a paragraph for each
// reason, the same dashed list in each, in the singular for one table, and
// no line after the last.
struct PackOutcome {
    const char* name;
    // Files that a second holder keeps open for the whole pack.
    std::vector<std::string> held;
    // False leaves Recomienda.Dbf out of the folder, so the message gains the not-found paragraph.
    bool recommendationsShipped;
    // Whole message expected, compared exactly.
    const char* told;
};

// Each case runs the pack once over the fixture's fresh folder.
class PackOutcomeText : public Maintenance, public ::testing::WithParamInterface<PackOutcome> {};

TEST_P(PackOutcomeText, ListsTheTablesLeftInOneLayout) {
    if (GetParam().recommendationsShipped) testing::shipRecommendations(dir.path(), 3);
    // Holders are kept in a vector so each stays open until the test ends.
    std::vector<std::unique_ptr<xbase::Table>> holders;
    for (const std::string& file : GetParam().held)
        holders.push_back(openTable(dir.path(), file));
    packTables(context, user.dialog());
    // Compared whole, so a stray line break, a changed paragraph order or a second message fails.
    // With two reasons, the held paragraph comes before the missing one, with a blank line between
    // them.
    EXPECT_EQ(user.told, QStringList{QString::fromUtf8(GetParam().told)});
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PackOutcomeText,
    ::testing::Values(
        PackOutcome{"one held",
                    {"Consulta4.DBF"},
                    true,
                    "La compactación de las demás tablas terminó.\n\n"
                    "Esta tabla está en uso en otra ventana o en otro equipo y no se tocó:\n"
                    "- Consulta4.DBF\n"
                    "Cierre las ventanas o programas que la usan y vuelva a intentarlo."},
        PackOutcome{"two held",
                    {"Consulta4.DBF", "Consulta7.DBF"},
                    true,
                    "La compactación de las demás tablas terminó.\n\n"
                    "Estas tablas están en uso en otra ventana o en otro equipo y no se "
                    "tocaron:\n"
                    "- Consulta4.DBF\n"
                    "- Consulta7.DBF\n"
                    "Cierre las ventanas o programas que las usan y vuelva a intentarlo."},
        PackOutcome{"one missing",
                    {},
                    false,
                    "La compactación de las demás tablas terminó.\n\n"
                    "Esta tabla no se encontró en la carpeta de datos:\n"
                    "- Recomienda.Dbf"},
        PackOutcome{"two held and one missing",
                    {"Consulta4.DBF", "Consulta7.DBF"},
                    false,
                    "La compactación de las demás tablas terminó.\n\n"
                    "Estas tablas están en uso en otra ventana o en otro equipo y no se "
                    "tocaron:\n"
                    "- Consulta4.DBF\n"
                    "- Consulta7.DBF\n"
                    "Cierre las ventanas o programas que las usan y vuelva a intentarlo.\n\n"
                    "Esta tabla no se encontró en la carpeta de datos:\n"
                    "- Recomienda.Dbf"}),
    [](const auto& p) { return testing::caseName(p.param.name); });

// The reindex lists the several reference tables this folder lacks as the
// pack lists its tables, and ends on the last of them.
TEST_F(Maintenance, ReindexListsSeveralMissingTablesInThePluralAndEndsOnTheLast) {
    // The folder lacks several reference tables, so the plural heading is expected and the list
    // ends on IMCNinos.Dbf.
    rebuildIndexes(context, user.dialog());
    ASSERT_EQ(user.told.size(), 1);
    EXPECT_TRUE(user.last().startsWith(
        QStringLiteral("Los índices de las demás tablas quedaron regenerados.\n\nEstas tablas "
                       "no se encontraron en la carpeta de datos:\n- ")))
        << user.last().toStdString();
    // endsWith shows that no line follows the last table.
    EXPECT_TRUE(user.last().endsWith(QStringLiteral("\n- IMCNinos.Dbf")))
        << user.last().toStdString();
}

// A pack that could take no table says that none was packed, not that the
// others were.
TEST_F(Maintenance, PackThatTookNoTableSaysNoneWasPacked) {
    // Removes every file COMPACTARTABLES lists, and then the personal table, so the pack finds
    // none of its tables.
    for (const std::string& file : COMPACTARTABLES())
        fs::remove(xbase::resolvePath(dir.path(), file));
    // The personal table is closed through the shared servers before its file is removed, so no
    // open server holds that file.
    closeSharedTables(context, {kPersonalTable});
    fs::remove(xbase::resolvePath(dir.path(), kPersonalTable));
    packTables(context, user.dialog());
    ASSERT_EQ(user.told.size(), 1);
    EXPECT_TRUE(
        user.last().startsWith(QStringLiteral("No se compactó ninguna tabla.\n\nEstas "
                                              "tablas no se encontraron")))
        << user.last().toStdString();
}

// A window holding a model over a shared table learns from the count that the
// table it reads was replaced.
TEST_F(Maintenance, PackAndReindexEachCountOneReplacementOfTheSharedServers) {
    // generation counts replacements of the shared servers. Each command adds exactly one, giving
    // before + 1 after the pack and before + 2 after the reindex.
    const uint64_t before = context.servers.generation;
    packTables(context, user.dialog());
    EXPECT_EQ(context.servers.generation, before + 1);
    rebuildIndexes(context, user.dialog());
    EXPECT_EQ(context.servers.generation, before + 2);
}

// A shared table damaged while the program runs, met by the pack or the
// reindex when it opens the table again, and what brings it back.
struct DamagedSharedTable {
    const char* name;
    // File whose header the test zeroes, spelled as the program names it. It is also the only name
    // expected among the closed tables afterwards.
    const char* table;
    // Either packTables or rebuildIndexes, called with the context and the recording dialog.
    void (*run)(AppContext& context, const UserDialog& user);
    // Sentence expected after the damage line, telling how the table comes back.
    const char* advice;
    const char* othersDone;  // the sentence that the message opens with
};

// Each case damages one shared table before a command runs over the fixture's open servers.
class MaintenanceOverADamagedSharedTable
    : public Maintenance,
      public ::testing::WithParamInterface<DamagedSharedTable> {};

// The table stays closed and is told in words after the outcome, with what
// brings it back; nothing escapes to the error box, the other shared tables
// open again and the rest of the command runs.
TEST_P(MaintenanceOverADamagedSharedTable, StaysClosedAndIsToldAfterTheOutcome) {
    testing::shipRecommendations(dir.path(), 3);
    // resolvePath gives the file as it is spelled on disk. The closed-table line uses that
    // filename, while the outcome line uses the case's own spelling.
    const std::string table = xbase::resolvePath(dir.path(), GetParam().table);
    std::fstream(table, std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);

    // The command must turn the damaged table's error into text rather than throw it out of the
    // command.
    EXPECT_NO_THROW(GetParam().run(context, user.dialog()));

    ASSERT_EQ(user.told.size(), 1);
    const QString told = user.last();
    const QString file = QString::fromStdString(fs::path(table).filename().string());
    // Finds the closed-table paragraph, which follows a blank line. The arguments fill in the
    // on-disk filename and the case's advice.
    const qsizetype closedAt =
        told.indexOf(QStringLiteral("\n\nEsta tabla no se pudo abrir y quedó cerrada; las "
                                    "ventanas que la usan lo dirán al abrirse:\n- El archivo "
                                    "%1 está dañado.\n  %2")
                         .arg(file, QString::fromUtf8(GetParam().advice)));
    // Greater than zero, not just found: the paragraph must come after the opening sentence.
    ASSERT_GT(closedAt, 0) << told.toStdString();
    EXPECT_TRUE(told.startsWith(QString::fromUtf8(GetParam().othersDone) + u'\n'))
        << told.toStdString();
    // The outcome comes first: the table the pass could not process, as the
    // program spells it.
    EXPECT_TRUE(told.left(closedAt).contains(
        QStringLiteral("Esta tabla no se pudo procesar:\n- El archivo %1 está dañado.")
            .arg(QString::fromLatin1(GetParam().table))))
        << told.toStdString();
    // The servers' reopening flag must be cleared once the command returns.
    EXPECT_FALSE(context.servers.reopening);
    // Only the damaged table stays closed.
    EXPECT_EQ(closedSharedTables(context, sharedTableFiles(context)),
              std::vector<std::string>{GetParam().table});
}

// The reindex's second pass, over the record and reference tables, runs
// after a shared table stayed closed: it names the reference tables this
// folder lacks.
TEST_F(Maintenance, ReindexRunsItsSecondPassAfterASharedTableStayedClosed) {
    // Zeroes the personal table's header so the first pass leaves that table closed.
    const std::string personal = xbase::resolvePath(dir.path(), kPersonalTable);
    std::fstream(personal, std::ios::in | std::ios::out | std::ios::binary)
        .write(std::string(32, '\0').data(), 32);
    rebuildIndexes(context, user.dialog());
    const QString told = user.last();
    // The not-found paragraph comes from the second pass. Finding it before the closed-table
    // paragraph shows that the pass ran and was told first.
    const qsizetype missing = told.indexOf(QStringLiteral("no se encontraron"));
    ASSERT_GE(missing, 0) << told.toStdString();
    EXPECT_TRUE(told.mid(missing).contains(QStringLiteral("GrasaIdeal.DBF")));
    EXPECT_LT(missing, told.indexOf(QStringLiteral("quedó cerrada")));
}

// What the restore question and the advice with a backup tell of a restore.
const QString kRestoreReach = QStringLiteral(
    "La restauración devuelve al día del respaldo todas las tablas que guarda (pacientes, "
    "consultas, recordatorios, recetas, menús, programación semanal, definición de comidas, "
    "ingredientes personales, catálogo de recomendaciones y datos generales), no solo una: lo "
    "que se escribió en cualquiera de ellas después del respaldo se pierde.");

// This folder holds no backup.
const char* const kRestoreAdvice =
    "No hay ningún respaldo en la carpeta Respaldo del que recuperar la información.";
// Advice for the shipped foods table, which a restore does not bring back.
const char* const kRestartAdvice = "Salga del programa y vuelva a iniciarlo";
// Opening sentence of a pack message when some table was left undone.
const char* const kOthersPacked = "La compactación de las demás tablas terminó.";
// Opening sentence of a reindex message when some table was left undone.
const char* const kOthersReindexed = "Los índices de las demás tablas quedaron regenerados.";

INSTANTIATE_TEST_SUITE_P(
    Maintenance, MaintenanceOverADamagedSharedTable,
    ::testing::Values(DamagedSharedTable{"pack_personal", "Personal.DBF", &packTables,
                                         kRestoreAdvice, kOthersPacked},
                      DamagedSharedTable{"reindex_personal", "Personal.DBF", &rebuildIndexes,
                                         kRestoreAdvice, kOthersReindexed},
                      DamagedSharedTable{"reindex_foods", "VpIngreds.Dbf", &rebuildIndexes,
                                         kRestartAdvice, kOthersReindexed}),
    [](const auto& p) { return std::string(p.param.name); });

// Backs up one name and changes it afterwards. The restore must bring the backup's name back into
// context.settings, not only into the table.
TEST_F(Maintenance, BackupThenRestoreBringsTheSettingsBackIntoTheGlobals) {
    setPracticeName("Consultorio Norte");
    CIERRABD(context);
    // The backup runs with the shared tables closed, and ABREBD reopens them before the name is
    // changed.
    backUp(context, day, user.dialog());
    EXPECT_TRUE(
        user.last().startsWith(QStringLiteral("El respaldo quedó en Respaldo/Vp120305.zip")))
        << user.last().toStdString();
    ABREBD(context);
    setPracticeName("Otro nombre");

    // The archive is named as it sits in the Respaldo folder, as the backup message shows.
    restore(context, "Vp120305.zip", user.dialog());

    EXPECT_TRUE(user.last().contains(QStringLiteral("quedó restaurada")))
        << user.last().toStdString();
    EXPECT_EQ(context.settings.CNOMUSUARIO, QStringLiteral("Consultorio Norte"));
    ASSERT_TRUE(context.servers.OBDCONTROL);
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// A second holder on Pacientes.DBF makes the restore refuse. The message names the table in upper
// case, the name stays and the control server stays open.
TEST_F(Maintenance, RestoreRefusesWhileAnotherHolderHasAPracticeTableOpen) {
    CIERRABD(context);
    backUp(context, day, user.dialog());
    ABREBD(context);
    setPracticeName("Sin cambios");
    const auto holder = openTable(dir.path(), "Pacientes.DBF");

    restore(context, "Vp120305.zip", user.dialog());

    EXPECT_TRUE(user.last().contains(QStringLiteral("PACIENTES.DBF"))) << user.last().toStdString();
    EXPECT_EQ(context.settings.CNOMUSUARIO, QStringLiteral("Sin cambios"));
    EXPECT_TRUE(context.servers.OBDCONTROL);
}

// Text in place of a zip: the restore reports failure, and the name and the personal server stay
// as they were.
TEST_F(Maintenance, RestoreOfADamagedArchiveIsReportedAndChangesNothing) {
    fs::create_directories(dir.file("Respaldo"));
    // The folder is made by hand, since no backup ran in this test.
    std::ofstream(dir.file("Respaldo/Vp120305.zip")) << "not a zip archive";
    setPracticeName("Sin cambios");

    restore(context, "Vp120305.zip", user.dialog());

    EXPECT_TRUE(user.last().startsWith(QStringLiteral("No se pudo restaurar")));
    EXPECT_EQ(context.settings.CNOMUSUARIO, QStringLiteral("Sin cambios"));
    EXPECT_TRUE(context.servers.OBDPERSONAL);
}

// A plain file named Respaldo stands where the backup folder would go, so the backup cannot write
// there and says so.
TEST_F(Maintenance, BackupThatCannotWriteItsFolderIsReported) {
    std::ofstream(dir.file("Respaldo")) << "a file where the folder goes";
    backUp(context, day, user.dialog());
    EXPECT_TRUE(user.last().startsWith(QStringLiteral("No se pudo realizar el respaldo")));
}

// Incompressible bytes, so storing them keeps the compressor busy for a while.
std::string randomBytes(size_t size, unsigned seed) {
    // Seeded, so each part holds the same bytes on every run. The cast keeps the low byte of each
    // generated value.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Three files of 4,000,000 random bytes make a backup of about 12 MB that cannot be compressed. A
// zero-interval timer counts event-loop turns while it works.
TEST_F(Maintenance, ABigBackupKeepsTheEventLoopTurningAndEndsWithItsMessage) {
    for (unsigned part = 1; part <= 3; ++part)
        testing::spit(dir.file("ConsultaAnexo" + std::to_string(part) + ".bin"),
                      randomBytes(4'000'000, part));
    int turns = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++turns; });
    // A zero-interval timer fires only when the event loop runs, so turns stays zero unless the
    // backup lets the loop turn.
    timer.start(0);
    CIERRABD(context);

    backUp(context, day, user.dialog());

    timer.stop();
    EXPECT_GT(turns, 0);
    // One message only: the progress shown while the backup works is not a told message.
    EXPECT_EQ(user.told.size(), 1);
    EXPECT_TRUE(
        user.last().startsWith(QStringLiteral("El respaldo quedó en Respaldo/Vp120305.zip")))
        << user.last().toStdString();
}

// Presses "Cancelar" on each progress dialog as soon as it shows, before its work starts.
class CancelOnShow : public QObject {
  public:
    // Installed on the whole application, so it sees the Show event of every progress dialog
    // wherever it is made. The destructor removes it so later tests are not affected.
    CancelOnShow() { qApp->installEventFilter(this); }
    ~CancelOnShow() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* progress = qobject_cast<QProgressDialog*>(watched))
                progress->findChild<QPushButton*>()->click();
        // Returns false so the Show event still reaches the dialog.
        return false;
    }
};

TEST_F(Maintenance, ACancelledBackupLeavesNoArchiveUnderItsName) {
    CIERRABD(context);
    {
        // The filter lives only around this backup, so no later dialog is cancelled.
        CancelOnShow cancel;
        backUp(context, day, user.dialog());
    }
    EXPECT_TRUE(user.last().startsWith(QStringLiteral("Se canceló el respaldo")))
        << user.last().toStdString();
    // The Respaldo folder exists but is empty, so no partial archive remains under the day's name.
    EXPECT_TRUE(fs::is_empty(dir.file("Respaldo")));
}

// With no backup in the folder, startRestore tells one message and opens no PRESTAURA list.
TEST_F(Maintenance, RestoreWithNoArchiveSaysSoInsteadOfAnEmptyList) {
    STANDARDSHELLWINDOW shell(context);
    startRestore(shell, context, user.dialog());
    EXPECT_EQ(user.told, QStringList{QStringLiteral("No hay respaldos en la carpeta Respaldo")});
    EXPECT_EQ(shell.findChild<PRESTAURA*>(), nullptr);
}

// The day's backup holds one practice name; a change made after it holds another.
struct RestoreQuestion : Maintenance {
    // Built on the fixture's context, which already exists because base classes are initialized
    // before members.
    STANDARDSHELLWINDOW shell{context};

    // Leaves the backup holding one name and the table another. told is cleared so each test sees
    // only the restore's messages.
    void SetUp() override {
        Maintenance::SetUp();
        setPracticeName("Consultorio del respaldo");
        CIERRABD(context);
        backUp(context, day, user.dialog());
        ABREBD(context);
        setPracticeName("Cambio posterior");
        user.told.clear();
    }
    // Reads USUARIO through a separate open of Vitaplena.DBF, so it shows what the file holds
    // rather than context.settings.
    std::string practiceNameInTheTable() {
        const auto settings = openTable(dir.path(), "Vitaplena.DBF");
        settings->goTop();
        return settings->getText("USUARIO");
    }
};

TEST_F(RestoreQuestion, WithAnArchiveTheListOfBackupsShows) {
    startRestore(shell, context, user.dialog());
    auto* list = shell.findChild<PRESTAURA*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->archives().size(), 1u);
    EXPECT_TRUE(user.told.isEmpty());
    // Closes the list window before the shell is destroyed.
    list->close();
}

// Answering no keeps the name written after the backup and tells nothing. The one question carries
// the backup's day and what a restore takes back.
TEST_F(RestoreQuestion, NoKeepsTheCurrentTables) {
    user.answer = false;
    restoreAsking(shell, context, "Vp120305.zip", user.dialog());
    EXPECT_EQ(user.asked, QStringList{QStringLiteral("Se restaurará el respaldo del 05/03/2012. ") +
                                      kRestoreReach + QStringLiteral(" ¿Desea continuar?")});
    EXPECT_TRUE(user.told.isEmpty());
    EXPECT_EQ(practiceNameInTheTable(), "Cambio posterior");
}

// Answering yes asks once, then brings the backup's name into both the settings and the table, and
// every table checks out.
TEST_F(RestoreQuestion, YesRestoresTheBackup) {
    user.answer = true;
    restoreAsking(shell, context, "Vp120305.zip", user.dialog());
    EXPECT_EQ(user.asked.size(), 1);
    EXPECT_TRUE(user.last().contains(QStringLiteral("quedó restaurada")))
        << user.last().toStdString();
    EXPECT_EQ(context.settings.CNOMUSUARIO, QStringLiteral("Consultorio del respaldo"));
    EXPECT_EQ(practiceNameInTheTable(), "Consultorio del respaldo");
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// Followed to mend one table, the restore still takes every table back: the
// advice of a table left closed says so, with the backup's day, and that the
// windows are closed first, as the menu offers the restore only then.
TEST_F(RestoreQuestion, TheAdviceOfAClosedTableNamesTheBackupsDayAndWhatItTakesBack) {
    // Resetting the personal server leaves that table closed. The advice then names the day of the
    // one archive in Respaldo.
    context.servers.OBDPERSONAL.reset();
    EXPECT_EQ(closedTablesText(context, {kPersonalTable}),
              QString::fromStdString(notOpenText(kPersonalTable)) +
                  QStringLiteral("\nPuede recuperar la información de su último respaldo, del "
                                 "05/03/2012: cierre todas las ventanas y elija Archivo > "
                                 "Restauración de la Información. ") +
                  kRestoreReach);
}

// An archive name that carries no day is named as it stands in the question.
TEST(RestoreQuestionText, AnArchiveWithoutADateIsNamedInstead) {
    EXPECT_EQ(restoreQuestion("copia.zip"),
              QStringLiteral("Se restaurará el respaldo del copia.zip. ") + kRestoreReach +
                  QStringLiteral(" ¿Desea continuar?"));
}

TEST(MessageBoxesOver, TheRiskyQuestionHasNoAsItsDefault) {
    // The single shot fires inside the message box's own loop, checks that the default button has
    // NoRole and clicks it.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->buttonRole(box->defaultButton()), QMessageBox::NoRole);
        box->defaultButton()->click();
    });
    // Clicking the default must decline, so confirm returns false.
    EXPECT_FALSE(messageBoxesOver(nullptr).confirm(restoreQuestion("Vp120305.zip")));
}

// A child window that may refuse to close, as one with unsaved changes would.
class StubbornWindow : public QWidget {
  public:
    // True makes closeEvent ignore the close request.
    bool refuse = true;

  protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) event->ignore();
    }
};

// The fixture sets no data folder; only the shell, its commands and its child windows are used.
struct ShellWindows : ::testing::Test {
    AppContext context;
    STANDARDSHELLWINDOW shell{context};
    RecordingUser user;

    // Registers a HIJA command that returns this window and makes a new instance each time, then
    // runs it so the shell shows it as a child.
    StubbornWindow* openChild(bool refuse) {
        auto* window = new StubbornWindow;
        window->refuse = refuse;
        shell.commands().registerWindow(
            QStringLiteral("HIJA"), [window](QWidget&) { return window; },
            ui::Instances::NewEachTime);
        shell.runCommand(QStringLiteral("HIJA"));
        return window;
    }
};

TEST_F(ShellWindows, MaintenanceCommandsAreRegisteredAndTheirMenuItemsEnabled) {
    registerMaintenanceCommands(shell.commands(), context);
    // Each command must be available once registered, and each of the four menu ids must map to an
    // enabled action.
    for (const char* command : {"COMPACTAR", "REGENERAINDICES", "RESPALDO", "RESTAURACION"})
        EXPECT_TRUE(shell.isAvailable(QString::fromLatin1(command))) << command;
    for (int item : {22604, 22605, 22606, 22607}) {
        QAction* action = shell.menuAction(item);
        ASSERT_NE(action, nullptr) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
    }
}

TEST_F(ShellWindows, WithNoChildWindowTheTablesAreFreeWithoutAsking) {
    // With no child window nothing needs closing, so the command may go on without a question.
    EXPECT_TRUE(closeWindowsFor(shell, QStringLiteral("respaldar"), user.dialog()));
    EXPECT_TRUE(user.asked.isEmpty());
}

// Agreeing closes the child that accepts its close. The question includes the action word passed
// in.
TEST_F(ShellWindows, OpenWindowsAreClosedWhenTheUserAgrees) {
    openChild(false);
    EXPECT_TRUE(closeWindowsFor(shell, QStringLiteral("respaldar"), user.dialog()));
    EXPECT_EQ(user.asked.size(), 1);
    EXPECT_TRUE(user.asked.front().contains(QStringLiteral("respaldar")));
    EXPECT_TRUE(shell.childWindows().GETCHILDWINDOWS().isEmpty());
}

TEST_F(ShellWindows, DecliningKeepsTheWindowsAndStopsTheCommand) {
    openChild(false);
    user.answer = false;
    EXPECT_FALSE(closeWindowsFor(shell, QStringLiteral("restaurar"), user.dialog()));
    EXPECT_EQ(shell.childWindows().GETCHILDWINDOWS().size(), 1);
}

// The user agrees, but the child ignores its close, so the command stops with one message.
TEST_F(ShellWindows, AWindowThatRefusesToCloseStopsTheCommandWithAMessage) {
    openChild(true);
    EXPECT_FALSE(closeWindowsFor(shell, QStringLiteral("restaurar"), user.dialog()));
    EXPECT_EQ(user.told.size(), 1);
}

// The way out the start tells for a patient table it could not read: the
// restore brings back the table whole, its memo file with it.
class RestoreOverAnUnreadableTable : public Maintenance,
                                     public ::testing::WithParamInterface<const char*> {};

// Backs up first, then breaks Pacientes.DBF either by deleting its memo companion or by zeroing
// its header. The ASSERT_THROW checks the engine cannot open it before the restore.
TEST_P(RestoreOverAnUnreadableTable, BringsBackTheTableWhole) {
    CIERRABD(context);
    backUp(context, day, user.dialog());
    const std::string patients = xbase::resolvePath(dir.path(), "Pacientes.DBF");
    if (std::string(GetParam()) == "lost_memo_file") {
        ASSERT_TRUE(fs::remove(xbase::findCompanion(patients, xbase::Companion::Memo)));
    } else {
        std::fstream file(patients, std::ios::in | std::ios::out | std::ios::binary);
        file.write(std::string(32, '\0').data(), 32);
    }
    ASSERT_THROW(openTable(dir.path(), "Pacientes.DBF"), xbase::Error);
    ABREBD(context);

    restore(context, "Vp120305.zip", user.dialog());

    EXPECT_TRUE(user.last().contains(QStringLiteral("quedó restaurada")))
        << user.last().toStdString();
    // The restored table opens again with its memo, and every table checks out.
    EXPECT_NO_THROW(openTable(dir.path(), "Pacientes.DBF"));
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Start, RestoreOverAnUnreadableTable,
                         ::testing::Values("damaged_header", "lost_memo_file"));

// A shipped table the backup leaves out stays damaged after a restore: the
// restore reopens the other shared tables and the pick-list, and tells in
// words which table stayed closed and how it comes back; nothing escapes to
// the error box.
TEST_F(Maintenance, RestoreOverADamagedShippedTableTellsItInWordsAndOpensTheRest) {
    // Foods are added before the backup, so the personal table it saves keeps Tamal for the
    // pick-list.
    addPersonalFoods();
    CIERRABD(context);
    backUp(context, day, user.dialog());
    const std::string foods = xbase::resolvePath(dir.path(), "VpIngreds.Dbf");
    {
        // Fills the 32-byte header with seeded random bytes. The backup was taken before this, and
        // the restore does not bring this table back.
        std::mt19937 random(5);
        std::string header(32, '\0');
        for (char& byte : header)
            byte = static_cast<char>(random() & 0xff);
        std::fstream file(foods, std::ios::in | std::ios::out | std::ios::binary);
        file.write(header.data(), 32);
    }
    // The step runner swallows engine errors, so the start opens the other tables and goes past
    // the damaged foods table.
    ABREBD(context, [](const std::function<void()>& step) {
        try {
            step();
        } catch (const xbase::Error&) {
            // The foods table, as the start leaves it out.
        }
    });

    // The restore must report the closed table in words rather than throw.
    EXPECT_NO_THROW(restore(context, "Vp120305.zip", user.dialog()));

    const QString told = user.last();
    EXPECT_TRUE(told.contains(QStringLiteral("quedó restaurada"))) << told.toStdString();
    EXPECT_TRUE(told.contains(
        QStringLiteral("Esta tabla no se pudo abrir y quedó cerrada; las ventanas que la usan "
                       "lo dirán al abrirse:\n- El archivo %1 está dañado.\n  Salga del "
                       "programa y vuelva a iniciarlo")
            .arg(QString::fromStdString(fs::path(foods).filename().string()))))
        << told.toStdString();
    // The foods server stays unset while the other servers reopen.
    EXPECT_FALSE(context.servers.OBDINGREDS);
    EXPECT_TRUE(context.servers.OBDCONTROL);
    EXPECT_TRUE(context.servers.OBDPERSONAL);
    EXPECT_TRUE(context.servers.OBDRECETASMAST);
    // The pick-list is built again from the personal foods alone.
    const QStringList& names = context.lists.ANOMBRESINGREDS;
    // Names are compared after trimming, so only the text of the name matters.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const QString& name) {
        return name.trimmed() == "Tamal";
    })) << names.join(u',').toStdString();
}

}  // namespace
}  // namespace vitaplena
