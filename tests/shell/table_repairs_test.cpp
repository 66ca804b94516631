/*
 * Tests repairTables over a temporary folder: which tables it changes, the Spanish note it
 * returns, what it writes to the error log and which tables it lists as failed. Each case builds
 * small indexed tables with makeTable and then harms some of them: an uncommitted append, a header
 * that counts too many records, a file overwritten with text, a lost memo file, or a table held by
 * OtherStation. One case reaches the same check through prepareTables. Another ties the restore
 * advice to the caption of the start-up menu's RESTAURACION command.
 */
#include "shell/table_repairs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/error_report.h"
#include "shell/menu_tables.h"
#include "shell/startup_tables.h"
#include "tests/support/case_names.h"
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

// Opens exclusively to add the NUMERO tag, which writes the Pacientes.cdx the first test reads,
// then appends rows numbered 1 to rows. Close flushes the files before any test reads their bytes.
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
    // Offset 4 is the lowest byte of the dBase header's record count. Adding to it carries nothing
    // into the next byte, so the sum must stay below 256; here it does: 10+1 gives 11 and 5+3
    // gives 8.
    bytes[4] = static_cast<char>(bytes[4] + extra);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing log reads as an empty string, so isEmpty holds both when nothing was logged and when
// no log file was made.
QString errorLog(const std::string& dir) {
    QFile log(QDir(QString::fromStdString(dir)).filePath(ui::kErrorLogName));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// A sound folder must pass with no note, no log and the table's bytes unchanged, so the check
// writes nothing to tables it has no reason to repair.
TEST(TableRepairs, SoundFolderIsLeftAsItWasAndNothingIsTold) {
    TempDir dir;
    makeTable(dir.file("Pacientes.DBF"), 10);
    makeTable(dir.file("Consulta1.dbf"), 3);
    const std::string dbf = slurp(dir.file("Pacientes.DBF")),
                      cdx = slurp(dir.file("Pacientes.cdx"));
    EXPECT_TRUE(repairTables(dir.path()).note.isEmpty());
    EXPECT_EQ(slurp(dir.file("Pacientes.DBF")), dbf);
    EXPECT_TRUE(errorLog(dir.path()).isEmpty());
}

// Three tables: Pacientes is repaired, Consulta1 is also damaged but held, and Sound is sound. The
// held one must be left byte for byte, named only in the log, and repaired at the next start once
// it is free.
TEST(TableRepairs, RepairsAreToldOnceAndLoggedAndHeldTablesOnlyLogged) {
    TempDir dir;
    makeTable(dir.file("Pacientes.DBF"), 10);
    makeTable(dir.file("Consulta1.DBF"), 3);
    makeTable(dir.file("Sound.DBF"), 3);
    testing::addUncommittedAppend(dir.file("Pacientes.DBF"));
    testing::addUncommittedAppend(dir.file("Consulta1.DBF"));
    const std::string held = slurp(dir.file("Consulta1.DBF"));
    QString note;
    {
        // The station holds Consulta1 only inside this block, so the second repairTables call
        // below finds it free.
        OtherStation station(dir.file("Consulta1.DBF"));
        note = repairTables(dir.path()).note;
    }
    EXPECT_TRUE(note.contains(
        QStringLiteral("- Pacientes.DBF: se quitó un registro que no llegó a guardarse")))
        << note.toStdString();
    // In a practice of several stations a held table is every start's: the
    // log keeps it, the note does not tell it.
    EXPECT_FALSE(note.contains(QStringLiteral("Consulta1"))) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("otra estación"))) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("Sound")));
    EXPECT_EQ(slurp(dir.file("Consulta1.DBF")), held);
    const QString log = errorLog(dir.path());
    // One mention in the log means the repair is logged once, not once per pass or once per file.
    EXPECT_EQ(log.count(QStringLiteral("Pacientes.DBF")), 1) << log.toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("otra estación y se revisarán en el próximo "
                                    "inicio:\n- Consulta1.DBF")))
        << log.toStdString();
    // Back to 10 means the uncommitted record was dropped and none of the ten committed ones.
    EXPECT_EQ(xbase::Table::open(dir.file("Pacientes.DBF"))->recCount(), 10u);

    // The next start takes the table the other station let go of.
    const QString next = repairTables(dir.path()).note;
    // Pacientes, already repaired, must not be told again; only the table released since the first
    // pass is.
    EXPECT_TRUE(next.contains(QStringLiteral("- Consulta1.DBF: se quitó"))) << next.toStdString();
    EXPECT_FALSE(next.contains(QStringLiteral("Pacientes")));
}

// The default ofstream mode truncates, so the file holds only this text and has no dBase header
// left.
void damage(const std::string& path) {
    std::ofstream(path) << "no es una tabla, sino un texto cualquiera";
}

// These folders hold no backup.
const QString kRestoreAdvice = QStringLiteral(
    "No hay ningún respaldo en la carpeta Respaldo del que recuperar la información.");

// The exact note: a heading line, one line per table naming the file, then the advice for a folder
// with no Respaldo backup.
TEST(TableRepairs, TablesThatCouldNotBeCheckedAreToldInSpanish) {
    TempDir dir;
    makeTable(dir.file("Sound.DBF"), 3);
    damage(dir.file("PACIENTES.DBF"));
    EXPECT_EQ(repairTables(dir.path()).note,
              QStringLiteral("No se pudieron revisar estas tablas:\n"
                             "- El archivo PACIENTES.DBF está dañado.\n") +
                  kRestoreAdvice);
}

// The first prepareTables call leaves the shipped folder checked, so its repairs must be empty.
// The second must report the uncommitted append. The expected name is upper case although the path
// is asked as Pacientes.DBF, so the note names the table as found on disk.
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

// The counts are checked in singular and plural, "1 registro" and "3 registros", and afterwards
// recCount equals the rows makeTable wrote.
TEST(TableRepairs, ACountOfRecordsTheFileNoLongerHoldsIsCorrectedAndTold) {
    TempDir dir;
    makeTable(dir.file("PACIENTES.DBF"), 10);
    makeTable(dir.file("CONSULTA1.DBF"), 5);
    countMore(dir.file("PACIENTES.DBF"), 1);
    countMore(dir.file("CONSULTA1.DBF"), 3);
    const QStringList lines = repairTables(dir.path()).note.split(u'\n');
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

// A table whose memo file is gone: it cannot be checked, yet it is not damaged.
void loseMemoFile(const std::string& dir) {
    // The memo field makes create write a companion Notas.FPT, which is then removed, leaving a
    // table whose header is intact.
    xbase::Table::create(dir + "/Notas.DBF", {{"NUMERO", 'N', 6, 0}, {"NOTAS", 'M', 10, 0}});
    ASSERT_TRUE(std::filesystem::remove(xbase::resolvePath(dir, "Notas.FPT")));
}

// The way back to the data is told after the tables that could not be
// checked when one of them is damaged or lost its memo file, and those tables
// are the failed ones the rest of the start passes over; a table another
// station holds is checked at the next start and is not among them.
struct AdviceCase {
    const char* name;
    bool damaged, memoLost, held;
    // Empty in the held case, where the note says nothing at all.
    const char* says;  // the lines before the advice, or the whole note without it
    std::vector<std::string> failed;
};

class RestoreAdvice : public ::testing::TestWithParam<AdviceCase> {};

// When nothing failed the note is exactly says; otherwise the advice follows on its own line.
// Failed must list the tables the rest of the start passes over.
TEST_P(RestoreAdvice, FollowsTheTablesThatFailedAndOnlyThem) {
    const AdviceCase& c = GetParam();
    TempDir dir;
    makeTable(dir.file("Held.DBF"), 3);
    if (c.damaged) damage(dir.file("VpRecetasMast.DBF"));
    if (c.memoLost) loseMemoFile(dir.path());
    std::optional<OtherStation> station;
    if (c.held) station.emplace(dir.file("Held.DBF"));
    const QString says = QString::fromUtf8(c.says);
    const QString expected = c.failed.empty() ? says : says + u'\n' + kRestoreAdvice;
    const TableRepairs repairs = repairTables(dir.path());
    EXPECT_EQ(repairs.note.toStdString(), expected.toStdString());
    EXPECT_EQ(repairs.failed, c.failed);
}

// The held table appears in neither the note nor failed, even in the first case. The held case
// alone gives an empty note.
INSTANTIATE_TEST_SUITE_P(Notes, RestoreAdvice,
                         ::testing::Values(AdviceCase{"damaged among others",
                                                      true,
                                                      true,
                                                      true,
                                                      "No se pudieron revisar estas tablas:\n"
                                                      "- No se encuentra el archivo Notas.fpt.\n"
                                                      "- El archivo VpRecetasMast.DBF está dañado.",
                                                      {"Notas.DBF", "VpRecetasMast.DBF"}},
                                           AdviceCase{"held", false, false, true, "", {}},
                                           AdviceCase{"damaged",
                                                      true,
                                                      false,
                                                      false,
                                                      "No se pudieron revisar estas tablas:\n"
                                                      "- El archivo VpRecetasMast.DBF está dañado.",
                                                      {"VpRecetasMast.DBF"}},
                                           AdviceCase{"memo file lost",
                                                      false,
                                                      true,
                                                      false,
                                                      "No se pudieron revisar estas tablas:\n"
                                                      "- No se encuentra el archivo Notas.fpt.",
                                                      {"Notas.DBF"}}),
                         [](const auto& p) { return testing::caseName(p.param.name); });

// The advice names the command as the menu shown at start-up does, when
// there is a backup to restore.
TEST(TableRepairs, TheRestoreAdviceUsesTheMenusWords) {
    // Captions lose their & accelerator markers and are joined as "popup > item". If several items
    // run RESTAURACION, the last one found wins.
    QString words;
    for (const PopupSpec& popup : EMPTYSHELLMENU().popups)
        for (const MenuItemSpec& item : popup.items)
            if (item.command == QStringLiteral("RESTAURACION"))
                words = QString(popup.caption).remove(u'&') + QStringLiteral(" > ") +
                        QString(item.caption).remove(u'&');
    ASSERT_FALSE(words.isEmpty());
    TempDir dir;
    damage(dir.file("Pacientes.DBF"));
    std::filesystem::create_directories(dir.file("Respaldo"));
    // The fake archive holds the text "zip", so the note needs only the backup's name; it reads
    // the date 12/03/2026 from Vp260312.zip.
    std::ofstream(dir.file("Respaldo/Vp260312.zip")) << "zip";
    const QString note = repairTables(dir.path()).note;
    EXPECT_TRUE(note.contains(QStringLiteral("del 12/03/2026: cierre todas las ventanas y elija ") +
                              words + u'.'))
        << note.toStdString();
}

}  // namespace
}  // namespace vitaplena
