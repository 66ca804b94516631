/*
 * Checks prepareTables, the startup step that creates, upgrades, repairs and restores the
 * practice's DBF tables and report definitions in the data folder, along with openSharedTables and
 * closeAllTables, which run once the shell is up. Each fixture gives AppContext a fresh TempDir as
 * its dataFolder. Many fixtures run one start in SetUp so the call under test is a later start.
 * The tests damage, hold, rename or age files, call prepareTables, and then compare the folder's
 * bytes, the PreparedTables fields (firstRun, problems, repairs) and the context's fields. Some
 * tests pass a StepGuard that catches each step's exception so later steps still run, and some
 * pass a folder of shipped copies to restore from.
 */
#include "shell/startup_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "shell/shipped_files.h"
#include "store/creators.h"
#include "store/table_creation.h"
#include "store/table_layouts.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/support/files.h"
#include "tests/support/other_station.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;
using testing::openTable;
using testing::slurp;
using xbase::testing::TempDir;

// Every file of the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    // Keeps only regular files, keyed by bare file name. Two snapshots are equal only when the
    // same names hold the same bytes, so a change in size, content or name shows, but write times
    // do not.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path().filename()] = slurp(entry.path());
    return files;
}

// Reads the field from the first record. The settings table is expected to hold exactly one
// record, which the first-run test asserts.
double settingsNumber(const std::string& dir, const char* field) {
    const auto table = openTable(dir, "Vitaplena.DBF");
    table->goTop();
    return table->getNumber(field);
}

// Locks the first record before the put, then commits and closes so the next open of the file sees
// the value. ASSERT_TRUE inside a void helper returns only from the helper: if the lock fails, the
// write is skipped and the calling test is marked failed but keeps running.
void putSettingsNumber(const std::string& dir, const char* field, double value) {
    const auto table = openTable(dir, "Vitaplena.DBF");
    table->goTop();
    ASSERT_TRUE(table->lockRecord());
    table->putNumber(field, value);
    table->commit();
    table->close();
}

// Each test gets its own folder through TempDir, and the context points at it. Tests that open
// shared tables must close them and reset Table::setHideDeleted themselves, because that flag is
// static and outlives the fixture.
struct StartupTables : ::testing::Test {
    TempDir dir;
    AppContext context;

    // Ships the intake table and twenty recommendations first. Without IDR.DBF, prepareTables
    // reports a problem, and the counter tests depend on how many recommendations exist.
    void SetUp() override {
        context.dataFolder = dir.path();
        testing::shipIntakeTable(dir.path());
        testing::shipRecommendations(dir.path(), 20);
    }
    // A practice whose first start is behind it.
    void startOnce() { prepareTables(context); }
    bool exists(const std::string& name) const { return xbase::pathExists(dir.path(), name); }
};

// On the first start, both PreparedTables::firstRun and the context's LPRIMERAVEZ are set, and no
// problem is reported.
TEST_F(StartupTables, FirstRunInAnEmptyFolderCreatesEveryTableTheSettingsRecordAndTheIntakeIndex) {
    const PreparedTables prepared = prepareTables(context);

    EXPECT_TRUE(prepared.firstRun);
    EXPECT_TRUE(context.LPRIMERAVEZ);
    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
    for (const TableLayout* layout : layouts::all()) {
        // These three layouts are left out because their files are not created from a layout here.
        // The fixture ships the recommendations, and the other two are absent from this folder.
        const bool shippedOnly = layout == &layouts::vpIngreds() ||
                                 layout == &layouts::equivalentes() ||
                                 layout == &layouts::recomienda();
        if (!shippedOnly) {
            EXPECT_TRUE(exists(layout->fileName())) << layout->fileName();
        }
    }
    // resolvePath finds IDR.DBF whatever its letter case on disk, and withExtension swaps in .cdx,
    // so the intake index is looked for beside the table under the same base name.
    EXPECT_TRUE(
        fs::exists(xbase::withExtension(xbase::resolvePath(dir.path(), "IDR.DBF"), ".cdx")));
    EXPECT_TRUE(exists("VitaplenaX.DBF"));
    const auto settings = openTable(dir.path(), "Vitaplena.DBF");
    // The settings table ends with one record that has every field of the current layout. The two
    // counters start at the values the layout's first record is given.
    EXPECT_EQ(settings->recCount(), 1u);
    EXPECT_EQ(settings->fieldCount(), layouts::vitaplena().fields.size());
    settings->goTop();
    EXPECT_EQ(settings->getNumber("NUMINGRED"), 20000);
    EXPECT_EQ(settings->getNumber("NUMRECO"), 100);
    settings->close();
    // An empty list from findingsOfEveryTable means the table check raises nothing on any table in
    // the folder after the run.
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// Another program of the convention, opening "Name.DBF", looks for exactly
// "Name.fpt" and "Name.cdx".
TEST_F(StartupTables, FirstRunLeavesEveryMemoAndIndexUnderTheNamesOtherProgramsLookFor) {
    prepareTables(context);
    size_t memos = 0, indexes = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        const QString folded = QString::fromStdString(extension).toLower();
        // A companion file in any letter case must be spelled exactly in lower case, the names
        // another program of the convention opens.
        if (folded == ".cdx" || folded == ".fpt") {
            EXPECT_TRUE(extension == ".cdx" || extension == ".fpt") << name;
        }
        // Only tables are inspected after this point. Their stem builds the expected memo and
        // index names.
        if (folded != ".dbf") continue;
        const std::string stem = entry.path().stem().string();
        const auto table = openTable(dir.path(), name);
        bool hasMemo = false;
        for (size_t i = 0; i < table->fieldCount(); ++i)
            hasMemo = hasMemo || table->field(i).type == 'M';
        // A memo file must exist exactly when some field has type 'M', and an index file exactly
        // when the table has tags. A stray or missing companion fails either way.
        EXPECT_EQ(fs::exists(dir.file(stem + ".fpt")), hasMemo) << name;
        EXPECT_EQ(fs::exists(dir.file(stem + ".cdx")), table->tagCount() > 0) << name;
        memos += hasMemo;
        indexes += table->tagCount() > 0;
    }
    // The lower bounds make sure the loop actually met tables with memos and with indexes, so the
    // equalities above were tested and not passed vacuously.
    EXPECT_GT(memos, 5u);
    EXPECT_GT(indexes, 10u);
}

// name.DBF's companion in the given extension, whatever the letter case of its base name.
fs::path companion(const std::string& dir, const char* table, const std::string& extension) {
    // resolvePath finds the table whatever its case on disk, and replace_extension keeps the
    // on-disk base name. For example, with PACIENTES.DBF on disk, asking for ".CDX" gives
    // PACIENTES.CDX.
    return fs::path(xbase::resolvePath(dir, table)).replace_extension(extension);
}

// Renames the lower-case companions to upper case, then checks that a later start brings them back
// to lower case, except on a table another handle has open.
TEST_F(StartupTables, RenamesTheUpperCaseMemoAndIndexNamesOfTablesNoOneElseHolds) {
    startOnce();
    std::vector<std::pair<const char*, std::string>> renamed;  // table, upper-case extension
    for (const char* table : {"Pacientes.DBF", "Consulta1.DBF"}) {
        for (const char* extension : {".cdx", ".fpt"}) {
            const std::string upper = QString::fromLatin1(extension).toUpper().toStdString();
            // Not every table has both a memo and an index, so an absent companion is skipped
            // rather than renamed.
            if (!fs::exists(companion(dir.path(), table, extension))) continue;
            fs::rename(companion(dir.path(), table, extension),
                       companion(dir.path(), table, upper));
            renamed.emplace_back(table, upper);
        }
    }
    // With at least three renames, both tables contribute, so the held and the free case are both
    // exercised.
    ASSERT_GE(renamed.size(), 3u);
    // This handle stays open across prepareTables, so Consulta1's upper-case names must survive
    // this start.
    const auto held = openTable(dir.path(), "Consulta1.DBF");

    prepareTables(context);

    for (const auto& [table, upper] : renamed) {
        const std::string lower = QString::fromStdString(upper).toLower().toStdString();
        // A table another handle holds is left for a later start.
        const bool isHeld = std::string(table) == "Consulta1.DBF";
        EXPECT_EQ(fs::exists(companion(dir.path(), table, upper)), isHeld) << table << upper;
        EXPECT_EQ(fs::exists(companion(dir.path(), table, lower)), !isHeld) << table << upper;
    }
    // Pacientes opening with every tag of its layout shows that its index was found under the
    // restored lower-case name.
    EXPECT_EQ(openTable(dir.path(), "Pacientes.DBF")->tagCount(), layouts::pacientes().tags.size());
}

// The intake index has one tag, PRINCIPAL, and its key expression is expected character for
// character.
TEST_F(StartupTables, IntakeIndexHoldsItsKeyTag) {
    prepareTables(context);
    const auto table = openTable(dir.path(), "IDR.DBF");
    ASSERT_EQ(table->tagCount(), 1u);
    EXPECT_EQ(table->tagName(0), "PRINCIPAL");
    EXPECT_EQ(table->tagKeyExpr(0), "SEXO +Str( EDAD , 5, 1) + ESPECIAL");
}

// A start in a folder that is already prepared writes nothing, and it clears LPRIMERAVEZ even
// though the first start set it on the same context.
TEST_F(StartupTables, SecondStartChangesNoFileAndIsNoFirstRun) {
    startOnce();
    const auto before = snapshot(dir.path());

    const PreparedTables prepared = prepareTables(context);

    EXPECT_FALSE(prepared.firstRun);
    EXPECT_FALSE(context.LPRIMERAVEZ);
    EXPECT_EQ(snapshot(dir.path()), before);
}

// Overwrites IDR.DBF with a fresh shipped copy while keeping the old index. Identical index bytes
// afterwards show that an existing intake index is not checked against its table or rebuilt.
TEST_F(StartupTables, PresentIntakeIndexIsNotRebuiltEvenWhenTheTableChanged) {
    startOnce();
    // Resolved by name whatever the case, so the index is found however the first start spelled
    // it.
    const std::string cdx = xbase::resolvePath(dir.path(), "Idr.CDX");
    const std::string before = slurp(cdx);
    TempDir other;
    testing::shipIntakeTable(other.path());
    testing::shipRecommendations(other.path(), 0);
    fs::copy_file(other.file("IDR.DBF"), xbase::resolvePath(dir.path(), "IDR.DBF"),
                  fs::copy_options::overwrite_existing);

    prepareTables(context);

    EXPECT_EQ(slurp(cdx), before);
}

// A missing intake table gives exactly one problem naming IDR.DBF, and the other tables are still
// created in the same run.
TEST_F(StartupTables, MissingIntakeTableIsReportedAndTheFirstRunStillHappens) {
    fs::remove(xbase::resolvePath(dir.path(), "IDR.DBF"));
    const PreparedTables prepared = prepareTables(context);
    ASSERT_EQ(prepared.problems.size(), 1);
    EXPECT_TRUE(prepared.problems.front().contains(QStringLiteral("IDR.DBF")));
    EXPECT_TRUE(exists("Pacientes.DBF"));
}

// Stale values are set beforehand, so each expectation proves prepareTables overwrites the global
// rather than finding a default. LBC418 is cleared, and the two lists get fixed sizes.
TEST_F(StartupTables, FileNameGlobalsAreSetAndTheAnalyserFlagCleared) {
    context.CBDINGREDS = "otro.dbf";
    context.reports.CRPTNINOS = QStringLiteral("x");
    context.settings.LBC418 = true;
    prepareTables(context);
    EXPECT_EQ(context.CBDINGREDS, "VpIngreds.Dbf");
    EXPECT_EQ(context.reports.CRPTANALISIS, QStringLiteral("AnalisisDieta.RPT"));
    EXPECT_EQ(context.reports.CRPTRECOMENDACIONES, QStringLiteral("Recomendaciones.RPT"));
    EXPECT_EQ(context.reports.CRPTDIAGNOSTICO, QStringLiteral("Diagnostico.RPT"));
    EXPECT_EQ(context.reports.CRPTNINOS, QStringLiteral("Ninos.RPT"));
    EXPECT_EQ(context.reports.CRPTRECORDATORIOS, QStringLiteral("Recordatorios.RPT"));
    EXPECT_EQ(context.reports.CRPTGUIA, QStringLiteral("GuiaAlim.RPT"));
    EXPECT_EQ(context.reports.CRPTRECETAS, QStringLiteral("CompRecetas.RPT"));
    EXPECT_FALSE(context.settings.LBC418);
    // The list lengths, nine and forty-six, are the counts prepareTables is expected to fill.
    EXPECT_EQ(context.lists.APUERTOS.size(), 9);
    EXPECT_EQ(context.lists.AENCABEZADOSFECHA.size(), 46);
}

// --- Consulta1.

void addAnthropometry(const std::string& dir, int patient, double weight) {
    const auto table = openTable(dir, "Consulta1.DBF");
    table->append();
    table->putNumber("NUMERO", patient);
    table->putDate("FECHA", *xbase::Date::fromYmd(2010, 1, patient));
    table->putNumber("PESO", weight);
    table->commit();
    table->close();
}

// After a normal first start, Consulta1 is replaced by an older layout of twenty-six fields
// holding two rows, so the next start must upgrade it.
struct OlderConsulta1 : StartupTables {
    void SetUp() override {
        StartupTables::SetUp();
        startOnce();
        testing::createOlderLayout(dir.path(), layouts::consulta1(), 26);
        addAnthropometry(dir.path(), 1, 61.5);
        addAnthropometry(dir.path(), 2, 80.25);
    }
    size_t fieldCount(const std::string& file) const {
        return openTable(dir.path(), file)->fieldCount();
    }
};

// The upgrade gives the table the current fifty fields and keeps both rows by position. The old
// table and its index are kept under the X name with twenty-six fields, and no temporary upgrade
// file is left behind.
TEST_F(OlderConsulta1, BecomesTheCurrentLayoutWithItsRowsAndKeepsTheOldTableAside) {
    const PreparedTables prepared = prepareTables(context);

    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
    EXPECT_EQ(fieldCount("Consulta1.DBF"), 50u);
    const auto table = openTable(dir.path(), "Consulta1.DBF");
    ASSERT_EQ(table->recCount(), 2u);
    table->goTo(2);
    EXPECT_EQ(table->getNumber("NUMERO"), 2);
    EXPECT_DOUBLE_EQ(table->getNumber("PESO"), 80.25);
    // Field forty-nine is the last of fifty and does not exist in the older table, so the copied
    // row must read zero there.
    EXPECT_EQ(table->getNumber(table->field(49).name), 0);
    table->close();
    EXPECT_TRUE(exists("CONSULTA1X.DBF"));
    EXPECT_TRUE(exists("CONSULTA1X.CDX"));
    EXPECT_EQ(fieldCount("CONSULTA1X.DBF"), 26u);
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vp-upgrade"));
}

// When a file already holds the name the old table would be kept under, nothing in the folder
// changes. The single problem names both the table and the occupied name.
TEST_F(OlderConsulta1, WhoseKeptNameIsTakenStaysWholeAndTheUserIsTold) {
    // The temporary ofstream writes and closes at the end of the statement, before the snapshot is
    // taken.
    std::ofstream(dir.file("CONSULTA1X.DBF")) << "left from an earlier upgrade";
    const auto before = snapshot(dir.path());

    const PreparedTables prepared = prepareTables(context);

    ASSERT_EQ(prepared.problems.size(), 1);
    EXPECT_TRUE(prepared.problems.front().contains(QStringLiteral("Consulta1.DBF")));
    EXPECT_TRUE(prepared.problems.front().contains(QStringLiteral("CONSULTA1X.DBF")));
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_EQ(fieldCount("Consulta1.DBF"), 26u);
    EXPECT_EQ(openTable(dir.path(), "Consulta1.DBF")->recCount(), 2u);
}

// Only the kept index's name is taken, and in lower case. That clash alone is enough for the
// upgrade to be refused and the table left at twenty-six fields.
TEST_F(OlderConsulta1, WithOnlyTheKeptIndexLeftOverStaysWhole) {
    std::ofstream(dir.file("consulta1x.cdx")) << "left from an earlier upgrade";
    const PreparedTables prepared = prepareTables(context);
    EXPECT_EQ(prepared.problems.size(), 1);
    EXPECT_TRUE(exists("Consulta1.DBF"));
    EXPECT_TRUE(exists("Consulta1.CDX"));
    EXPECT_EQ(fieldCount("Consulta1.DBF"), 26u);
    EXPECT_FALSE(exists("CONSULTA1X.DBF"));
}

// An open handle on the table makes the upgrade stand down with one problem. The holder is closed
// only after the run so that it overlaps the whole run.
TEST_F(OlderConsulta1, HeldByAnotherUserStaysWholeAndTheUserIsTold) {
    const auto holder = openTable(dir.path(), "Consulta1.DBF");
    const PreparedTables prepared = prepareTables(context);
    holder->close();
    EXPECT_EQ(prepared.problems.size(), 1);
    EXPECT_EQ(fieldCount("Consulta1.DBF"), 26u);
    EXPECT_FALSE(exists("CONSULTA1X.DBF"));
}

// --- Pacientes.

void addPatient(const std::string& dir, int patient, const std::string& surname,
                const std::string& history) {
    // Appends one patient with the given number, surname and history, and the fixed first name
    // Ana.
    const auto table = openTable(dir, "Pacientes.DBF");
    table->append();
    table->putNumber("NUMERO", patient);
    table->putString("APELLIDOS", surname);
    table->putString("NOMBRES", "Ana");
    table->putString("APERSPAT", history);
    table->commit();
    table->close();
}

// A practice whose patient table predates the telephones and the e-mail.
struct OlderPacientes : StartupTables {
    // Patients are added out of number order (patient 2 becomes record 1), so the later seeks and
    // orders show whether the upgraded indexes work rather than record order.
    void SetUp() override {
        StartupTables::SetUp();
        startOnce();
        testing::createOlderLayout(dir.path(), layouts::pacientes(), 34);
        addPatient(dir.path(), 2, "Zúñiga", "Asma desde la infancia");
        // The 700-character history checks that long text in APERSPAT survives the upgrade whole.
        addPatient(dir.path(), 1, "Alvarez", std::string(700, 'x'));
    }
    size_t fieldCount() const { return openTable(dir.path(), "Pacientes.DBF")->fieldCount(); }
};

// The upgrade adds two fields, from thirty-four to thirty-six. Rows, history text and the three
// tags must come through, and the new telephone field must read empty.
TEST_F(OlderPacientes, GainsTelephonesAndEmailKeepingEveryRowItsMemoAndItsOrders) {
    const PreparedTables prepared = prepareTables(context);

    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
    EXPECT_EQ(fieldCount(), 36u);
    const auto table = openTable(dir.path(), "Pacientes.DBF");
    ASSERT_EQ(table->recCount(), 2u);
    table->setOrder("EXPEDIENTE");
    ASSERT_TRUE(table->seek(xbase::Value::numeric(1)));
    EXPECT_EQ(table->getText("APELLIDOS"), "Alvarez");
    EXPECT_EQ(table->getText("APERSPAT"), std::string(700, 'x'));
    EXPECT_EQ(table->getText("TELEFONOS"), "");
    ASSERT_TRUE(table->seek(xbase::Value::numeric(2)));
    EXPECT_EQ(table->getText("APERSPAT"), "Asma desde la infancia");
    // Under the APELLIDOS order, Alvarez (record 2, patient 1) sorts before Zúñiga (record 1), so
    // goTop landing on number 1 shows the tag was rebuilt over the copied rows.
    table->setOrder("APELLIDOS");
    table->goTop();
    EXPECT_EQ(table->getNumber("NUMERO"), 1);
    EXPECT_EQ(table->tagCount(), 3u);
    table->setOrder("NOMBRES");
    table->goTop();
    EXPECT_EQ(table->getText("NOMBRES"), "Ana");
    table->close();
    EXPECT_TRUE(exists("PACIENTESX.DBF"));
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// Holding Pacientes blocks its upgrade. The run reports one problem and leaves the old layout, its
// two rows and no kept copy.
TEST_F(OlderPacientes, HeldByAnotherUserStaysWholeAndTheUserIsTold) {
    const auto holder = openTable(dir.path(), "Pacientes.DBF");
    const PreparedTables prepared = prepareTables(context);
    holder->close();
    ASSERT_EQ(prepared.problems.size(), 1);
    EXPECT_TRUE(prepared.problems.front().contains(QStringLiteral("Pacientes.DBF")));
    // One spelling of the table, whatever the letter case of its files.
    EXPECT_EQ(prepared.problems.front().count(QStringLiteral("pacientes"), Qt::CaseInsensitive),
              prepared.problems.front().count(QStringLiteral("Pacientes.DBF")))
        << prepared.problems.front().toStdString();
    EXPECT_EQ(fieldCount(), 34u);
    EXPECT_EQ(openTable(dir.path(), "Pacientes.DBF")->recCount(), 2u);
    EXPECT_FALSE(exists("PACIENTESX.DBF"));
}

// A table already in the current layout keeps its exact bytes and gets no X copy.
TEST_F(StartupTables, APatientTableInTheCurrentLayoutIsLeftAlone) {
    startOnce();
    const auto before = slurp(dir.file("Pacientes.DBF"));
    const PreparedTables prepared = prepareTables(context);
    EXPECT_TRUE(prepared.problems.isEmpty());
    EXPECT_EQ(slurp(dir.file("Pacientes.DBF")), before);
    EXPECT_FALSE(exists("PACIENTESX.DBF"));
}

// --- ConsultaR2.

TEST_F(StartupTables, ReportTableWithAShortWaistDiagnosisIsWrittenAgainEmpty) {
    startOnce();
    // Builds an older ConsultaR2 whose DXCINTURA is fifteen long instead of the layout's twenty,
    // with one row, to show that the table is recreated rather than copied.
    TableLayout older = layouts::consultaR2();
    for (xbase::FieldSpec& field : older.fields)
        if (field.name == "DXCINTURA") field.length = 15;
    createTable(dir.path(), older);
    {
        const auto table = openTable(dir.path(), "ConsultaR2.dbf");
        table->append();
        table->commit();
    }
    prepareTables(context);
    const auto table = openTable(dir.path(), "ConsultaR2.dbf");
    EXPECT_EQ(table->field(*table->fieldIndex("DXCINTURA")).length, 20);
    // The row added before is gone. A report table with the short field is made again empty
    // instead of keeping its rows.
    EXPECT_EQ(table->recCount(), 0u);
}

// With only twenty-six fields, ConsultaR2 is rewritten to the full layout.
TEST_F(StartupTables, ReportTableWithFewerThan27FieldsIsWrittenAgain) {
    startOnce();
    testing::createOlderLayout(dir.path(), layouts::consultaR2(), 26);
    prepareTables(context);
    EXPECT_EQ(openTable(dir.path(), "ConsultaR2.dbf")->fieldCount(),
              layouts::consultaR2().fields.size());
}

// The report data hold only what the prints write again: each table gone is
// made again empty, and nothing is told of it.
TEST_F(StartupTables, MissingReportTablesAreMadeAgainEmptyWithoutANote) {
    // startOnce runs in every iteration, so each table is removed from a fully prepared folder and
    // only that one table is missing. The table and its index are removed, and the run must
    // recreate it empty without a problem or a failed table.
    for (const char* table : {"ConsultaR1.DBF", "ConsultaR2.dbf", "ConsultaR3.DBF"}) {
        SCOPED_TRACE(table);
        startOnce();
        const std::string path = xbase::resolvePath(dir.path(), table);
        fs::remove(path);
        fs::remove(xbase::withExtension(path, ".cdx"));
        const PreparedTables prepared = prepareTables(context);
        EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
        EXPECT_TRUE(context.failedTables.empty());
        ASSERT_TRUE(exists(table));
        EXPECT_EQ(openTable(dir.path(), table)->recCount(), 0u);
    }
}

// A resource's bytes.
std::string resource(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// A folder an earlier build started in: its recipe print as that build
// installed it, its menu's dishes print as the practice edited it, and its
// recall print gone.
TEST_F(StartupTables, AnEarlierBuildsUneditedDefinitionIsReplacedAnEditedOneKeptAndTheUserTold) {
    // Three report definitions are set up: CompRecetas with an earlier build's bytes,
    // MenuPlatillos with the earlier bytes plus an added line, and Recordatorios removed.
    startOnce();
    const std::string edited = resource(":/earlier-test/MenuPlatillos.rpt") + "; de la clínica\n";
    testing::spit(dir.file("CompRecetas.RPT"), resource(":/earlier-test/CompRecetas.RPT"));
    testing::spit(dir.file("MenuPlatillos.rpt"), edited);
    fs::remove(dir.file("Recordatorios.RPT"));

    const PreparedTables prepared = prepareTables(context);

    // The unedited CompRecetas and the missing Recordatorios both end up with the shipped bytes
    // under kShippedRoot.
    for (const char* report : {"CompRecetas.RPT", "Recordatorios.RPT"}) {
        SCOPED_TRACE(report);
        EXPECT_EQ(slurp(dir.file(report)), resource(kShippedRoot + u'/' + QLatin1String(report)));
    }
    EXPECT_EQ(slurp(dir.file("MenuPlatillos.rpt")), edited);
    // The note lists CompRecetas and MenuPlatillos but not the recreated Recordatorios. A second
    // start produces no note and still leaves the edited definition alone, so the user is told
    // only once.
    EXPECT_EQ(prepared.repairs, shippedUpdatesText({{QStringLiteral("CompRecetas.RPT")},
                                                    {QStringLiteral("MenuPlatillos.rpt")}}));
    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
    EXPECT_EQ(prepareTables(context).repairs, QString());
    EXPECT_EQ(slurp(dir.file("MenuPlatillos.rpt")), edited);
}

// The menu tables of an older start exist already, so the menu step is
// skipped; the weekly list still appears.
TEST_F(StartupTables, MissingWeeklyListTablesAreCreatedEachOnItsOwn) {
    startOnce();
    ASSERT_TRUE(exists("MenuMaster.DBF"));
    // Each file is removed with its index and recreated on a start of its own, so neither one's
    // creation depends on the other being missing. The control table gets one tag, the list two.
    for (const char* file : {"SemanaIngs.DBF", "SemanaIngCtl.DBF"}) {
        EXPECT_TRUE(exists(file)) << file;
        fs::remove(xbase::resolvePath(dir.path(), file));
        fs::remove(xbase::withExtension(xbase::resolvePath(dir.path(), file), ".cdx"));
        prepareTables(context);
        EXPECT_TRUE(exists(file)) << file;
        const auto table = openTable(dir.path(), file);
        EXPECT_EQ(table->fieldCount(), std::string(file) == "SemanaIngs.DBF"
                                           ? layouts::menuIngs().fields.size()
                                           : layouts::menuIngCtl().fields.size());
        EXPECT_EQ(table->tagCount(), std::string(file) == "SemanaIngs.DBF" ? 2u : 1u);
    }
}

// --- The recommendation counter.

struct CounterCase {
    double counter;
    int recommendations;
    double counterAfter;
    bool renumbered;
};

// GoogleTest calls a PrintTo overload found beside the type to print the parameter in failure
// messages.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << "NUMRECO " << c.counter << " with " << c.recommendations << " recommendations";
}

struct RecommendationCounter : StartupTables, ::testing::WithParamInterface<CounterCase> {};

// For example, with counter 42 and twenty recommendations, NUMRECO becomes 100 and records 14 to
// 20 get CLAVE equal to their record number, while records 1 to 13 keep 500 plus their number.
// With only thirteen rows, nothing from record fourteen on exists to renumber.
TEST_P(RecommendationCounter, IsRaisedTo100AndRenumbersFromRecord14WhenItLayBetween1And99) {
    const CounterCase& c = GetParam();
    startOnce();
    testing::shipRecommendations(dir.path(), c.recommendations);
    {
        // Keys far from the record numbers, so a renumbering shows.
        const auto table = openTable(dir.path(), "Recomienda.DBF");
        // The whole file is locked because every row is written.
        ASSERT_TRUE(table->lockFile());
        for (table->goTop(); !table->eof(); table->skip())
            table->putNumber("CLAVE", 500 + table->recno());
        table->commit();
    }
    putSettingsNumber(dir.path(), "NUMRECO", c.counter);

    prepareTables(context);

    EXPECT_EQ(settingsNumber(dir.path(), "NUMRECO"), c.counterAfter);
    const auto table = openTable(dir.path(), "Recomienda.DBF");
    for (table->goTop(); !table->eof(); table->skip()) {
        const bool renumbered = c.renumbered && table->recno() >= 14;
        EXPECT_EQ(table->getNumber("CLAVE"), renumbered ? table->recno() : 500 + table->recno())
            << "record " << table->recno();
    }
}

// Covers the ends of the 1 to 99 range, a value inside it, 0, 100 and 150, and thirteen rows where
// renumbering has no rows to reach. Counters of 100 or more are left as they are.
INSTANTIATE_TEST_SUITE_P(
    Counters, RecommendationCounter,
    ::testing::Values(CounterCase{0, 20, 100, false}, CounterCase{42, 20, 100, true},
                      CounterCase{1, 20, 100, true}, CounterCase{99, 20, 100, true},
                      CounterCase{42, 13, 100, false}, CounterCase{100, 20, 100, false},
                      CounterCase{150, 20, 150, false}),
    [](const auto& p) {
        // Builds each case's name from its counter and recommendation count through caseName, so
        // the names stay distinct per case.
        return vitaplena::testing::caseName("counter " +
                                            vitaplena::testing::numberText(p.param.counter) +
                                            " of " + std::to_string(p.param.recommendations));
    });

// --- Menu tables and the settings layout.

TableLayout olderSettingsLayout() {
    // The current settings layout without NUMMENU, NUMSEMANA and every field whose name starts
    // with Reg, which stands in for a folder from before the menus.
    TableLayout older = layouts::vitaplena();
    std::erase_if(older.fields, [](const xbase::FieldSpec& field) {
        return field.name.starts_with("Reg") || field.name == "NUMMENU" ||
               field.name == "NUMSEMANA";
    });
    return older;
}

struct OlderInstallation : StartupTables {
    void SetUp() override {
        StartupTables::SetUp();
        // After a normal start, this removes the menu tables, the VPS tables, VPCOMIDAS and every
        // table starting with VITAPLENA, which includes the kept X copy. It then writes the older
        // settings table with one record of practice data and counters.
        startOnce();
        for (const std::string& file : testing::tablesOf(dir.path()))
            if (file.starts_with("MENU") || file.starts_with("VPS") || file == "VPCOMIDAS.DBF" ||
                file.starts_with("VITAPLENA"))
                removeTable(file);
        createTable(dir.path(), olderSettingsLayout());
        const auto table = openTable(dir.path(), "Vitaplena.DBF");
        table->append();
        table->putString("USUARIO", "Consultorio Nutrición");
        table->putString("Dir1", "Calle 1");
        table->putNumber("NUMPAC", 57);
        table->putNumber("NUMINGRED", 20031);
        table->putNumber("NUMRECO", 120);
        table->putString("PUERTO", "Com3");
        table->putNumber("VELOCIDAD", 9600);
        table->putString("Tanita", "Tanita BC-418");
        table->commit();
        table->close();
    }
    // Removes the table's DBF, CDX and FPT by resolved name. fs::remove returns false on a path
    // that does not exist, so a table without a memo or index is fine.
    void removeTable(const std::string& file) {
        for (const char* extension : {".DBF", ".CDX", ".FPT"})
            fs::remove(xbase::resolvePath(dir.path(), xbase::withExtension(file, extension)));
    }
};

// The next start creates all eight menu tables and upgrades the settings table to the current
// layout, keeping its one record's values. The counters are not reset, and the old table is kept
// as VitaplenaX.
TEST_F(OlderInstallation, GetsTheMenuTablesAndKeepsItsPracticeDataAndCounters) {
    const PreparedTables prepared = prepareTables(context);

    EXPECT_TRUE(prepared.problems.isEmpty()) << prepared.problems.join('\n').toStdString();
    for (const TableLayout* layout :
         {&layouts::menuMaster(), &layouts::menuIngs(), &layouts::menuIngCtl(),
          &layouts::menuDetail(), &layouts::vpComidas(), &layouts::vpSapSemana(),
          &layouts::vpSamSemana(), &layouts::vpSemana()})
        EXPECT_TRUE(exists(layout->fileName())) << layout->fileName();
    const auto settings = openTable(dir.path(), "Vitaplena.DBF");
    EXPECT_EQ(settings->fieldCount(), layouts::vitaplena().fields.size());
    EXPECT_EQ(settings->recCount(), 1u);
    settings->goTop();
    // USUARIO comes back padded with spaces to the field's length, so only its start is compared.
    EXPECT_TRUE(settings->getString("USUARIO").starts_with("Consultorio Nutrición "));
    EXPECT_EQ(settings->getNumber("NUMPAC"), 57);
    EXPECT_EQ(settings->getNumber("NUMINGRED"), 20031);
    EXPECT_EQ(settings->getNumber("NUMRECO"), 120);
    EXPECT_EQ(settings->getNumber("VELOCIDAD"), 9600);
    EXPECT_EQ(settings->getString("PUERTO"), "Com3");
    settings->close();
    EXPECT_TRUE(exists("VitaplenaX.DBF"));
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// A meal-time table that exists with a row added must still hold two records after the start,
// showing it was kept and not made again.
TEST_F(OlderInstallation, KeepsAMealTimeTableThatAlreadyHeldMeals) {
    CREATE_COMIDAS(dir.path());
    {
        const auto table = openTable(dir.path(), "VpComidas.DBF");
        table->append();
        table->put(0, xbase::Value::character("Cena"));
        table->commit();
    }
    prepareTables(context);
    EXPECT_EQ(openTable(dir.path(), "VpComidas.DBF")->recCount(), 2u);
}

// With the kept settings name taken, the settings table keeps its older layout and record, while
// the menu tables are still created in the same run.
TEST_F(OlderInstallation, WhoseKeptSettingsNameIsTakenKeepsItsRecordAndTheUserIsTold) {
    std::ofstream(dir.file("VITAPLENAX.DBF")) << "left from an earlier upgrade";
    const PreparedTables prepared = prepareTables(context);
    ASSERT_EQ(prepared.problems.size(), 1);
    EXPECT_TRUE(prepared.problems.front().contains(QStringLiteral("Vitaplena.DBF")));
    EXPECT_EQ(settingsNumber(dir.path(), "NUMPAC"), 57);
    EXPECT_EQ(openTable(dir.path(), "Vitaplena.DBF")->fieldCount(),
              olderSettingsLayout().fields.size());
    EXPECT_TRUE(exists("MenuMaster.DBF"));
}

// --- Each step on its own.

TEST_F(StartupTables, APatientTableThatIsNoTableLeavesEveryLaterStepDoneAndIsToldInTheNote) {
    // Removes three tables made by different later steps, then overwrites Pacientes with plain
    // text so the patient step meets a file that is not a table.
    startOnce();
    for (const char* table : {"MenuMaster", "ConsultaR3", "SemanaIngs"})
        for (const char* extension : {".DBF", ".cdx", ".fpt"})
            fs::remove(xbase::resolvePath(dir.path(), std::string(table) + extension));
    std::ofstream(xbase::resolvePath(dir.path(), "Pacientes.DBF"), std::ios::trunc) << "no table";

    QStringList failures;
    const PreparedTables prepared =
        prepareTables(context, [&failures](const std::function<void()>& step) {
            try {
                step();
            } catch (const std::exception& error) {
                failures << QString::fromUtf8(error.what());
            }
        });

    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_FALSE(prepared.firstRun);
    // The note names the patient table in whatever case. Each of the three removed tables must
    // exist again, showing that the steps after the failed one still ran.
    EXPECT_TRUE(prepared.repairs.contains(QStringLiteral("PACIENTES.DBF"), Qt::CaseInsensitive))
        << prepared.repairs.toStdString();
    for (const char* table : {"MenuMaster.DBF", "ConsultaR3.DBF", "SemanaIngs.DBF"})
        EXPECT_TRUE(exists(table)) << table << " was left uncreated";
}

// The renumbering of the recommendations fails on a catalogue another
// station holds a row of; the report table after it is still made.
TEST_F(StartupTables, WithoutAGuardEveryStepRunsAndTheFirstFailureIsThrown) {
    // The counter of 42 makes the start renumber recommendations, and ConsultaR3 is removed so a
    // later step has work to do.
    startOnce();
    putSettingsNumber(dir.path(), "NUMRECO", 42);
    fs::remove(xbase::resolvePath(dir.path(), "ConsultaR3.DBF"));
    {
        // OtherStation holds record fourteen of the recommendations while the start runs. With no
        // guard, prepareTables runs every step and then throws the first failure. ConsultaR3 being
        // present shows the later step ran before the throw.
        const testing::OtherStation holder(xbase::resolvePath(dir.path(), "Recomienda.dbf"), 14);
        EXPECT_THROW(prepareTables(context), std::exception);
    }
    EXPECT_TRUE(exists("ConsultaR3.DBF"));
}

// --- A table the check cannot read.

// What the steps told through their guard.
struct Told {
    QStringList failures;
    StepGuard guard() {
        return [this](const std::function<void()>& step) {
            try {
                step();
            } catch (const std::exception& error) {
                failures << QString::fromUtf8(error.what());
            }
        };
    }
};

// Opening with in and out together keeps the rest of the file, since out alone would truncate it.
// Only the first thirty-two bytes, the DBF header's fixed part, are overwritten with zeros.
void damageHeader(const std::string& path) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(std::string(32, '\0').data(), 32);
}

struct UnreadableCase {
    const char* name;
    const char* table;
    bool memoLost;  // else its header is damaged
};

struct UnreadableTable : StartupTables, ::testing::WithParamInterface<UnreadableCase> {};

// Whichever table it is, the steps after the check pass over it without a
// failure, the shared tables that are sound open, and the pick-list is built.
TEST_P(UnreadableTable, IsPassedOverByEveryLaterStep) {
    // The foods table is created before the first start, so the steps and the shared opening have
    // it to open.
    const UnreadableCase& c = GetParam();
    CREATE_VPINGREDS(dir.path());
    startOnce();
    const std::string path = xbase::resolvePath(dir.path(), c.table);
    if (c.memoLost)
        ASSERT_TRUE(fs::remove(xbase::findCompanion(path, xbase::Companion::Memo)));
    else
        damageHeader(path);

    Told told;
    const PreparedTables prepared = prepareTables(context, told.guard());
    openSharedTables(context, told.guard());

    EXPECT_TRUE(told.failures.isEmpty()) << told.failures.join('\n').toStdString();
    // Exactly one table is recorded as failed, by its file name as the case spells it.
    ASSERT_EQ(context.failedTables.size(), 1u);
    EXPECT_EQ(context.failedTables.front(), fs::path(path).filename().string());
    // The note names the file that failed: the table, or its memo file.
    EXPECT_TRUE(prepared.repairs.contains(QString::fromStdString(fs::path(path).stem()) + u'.'))
        << prepared.repairs.toStdString();
    // Each shared table must be open exactly when it is not the unreadable one, with names
    // compared through sameTableName. The unit list is still built with twenty-one entries.
    const auto opened = [&](const std::unique_ptr<xbase::Table>& server, const char* file) {
        EXPECT_EQ(server != nullptr, !xbase::sameTableName(file, c.table)) << file;
    };
    opened(context.servers.OBDCONTROL, "Vitaplena.DBF");
    opened(context.servers.OBDPERSONAL, "Personal.DBF");
    opened(context.servers.OBDINGREDS, "VpIngreds.Dbf");
    opened(context.servers.OBDRECETASMAST, "VpRecetasMast.Dbf");
    EXPECT_EQ(context.lists.AUNIDADES.size(), 21);
    // Closes the servers and resets the static hide-deleted flag that openSharedTables turns on,
    // so later tests start clean.
    closeAllTables(context);
    xbase::Table::setHideDeleted(false);
}

// Covers a damaged header on each table the later steps or the shared opening touch, plus a lost
// memo on the patient table.
INSTANTIATE_TEST_SUITE_P(
    Tables, UnreadableTable,
    ::testing::Values(UnreadableCase{"patients damaged", "Pacientes.DBF", false},
                      UnreadableCase{"patients memo lost", "Pacientes.DBF", true},
                      UnreadableCase{"anthropometry damaged", "Consulta1.DBF", false},
                      UnreadableCase{"diagnosis report damaged", "ConsultaR2.dbf", false},
                      UnreadableCase{"settings damaged", "Vitaplena.DBF", false},
                      UnreadableCase{"recommendations damaged", "Recomienda.dbf", false},
                      UnreadableCase{"foods damaged", "VpIngreds.Dbf", false},
                      UnreadableCase{"personal foods damaged", "Personal.DBF", false},
                      UnreadableCase{"recipes damaged", "VpRecetasMast.Dbf", false}),
    [](const auto& p) { return testing::caseName(p.param.name); });

// A table another station holds is not passed over: the later steps open it
// shared and do their work.
TEST_F(StartupTables, TablesAnotherStationHoldsAreOpenedSharedByTheLaterSteps) {
    // Records the counter and puts 42 so the counter step has work to do while the settings and
    // patient tables are held by another station.
    CREATE_VPINGREDS(dir.path());
    startOnce();
    putSettingsNumber(dir.path(), "NUMRECO", 42);
    Told told;
    PreparedTables prepared;
    {
        // Both holders live through prepareTables and openSharedTables and are released at the end
        // of the block.
        testing::OtherStation settings(xbase::resolvePath(dir.path(), "Vitaplena.DBF"));
        testing::OtherStation patients(xbase::resolvePath(dir.path(), "Pacientes.DBF"));
        prepared = prepareTables(context, told.guard());
        openSharedTables(context, told.guard());
    }
    EXPECT_TRUE(told.failures.isEmpty()) << told.failures.join('\n').toStdString();
    EXPECT_TRUE(context.failedTables.empty());
    // Every start of a practice of several stations meets them: the error log
    // keeps them, the note does not tell them.
    EXPECT_FALSE(prepared.repairs.contains(QStringLiteral("otra estación")))
        << prepared.repairs.toStdString();
    EXPECT_TRUE(context.servers.OBDCONTROL);
    closeAllTables(context);
    xbase::Table::setHideDeleted(false);
    // The settings table is read after closeAllTables. A counter of 100 shows that the step ran on
    // a held table instead of passing over it.
    EXPECT_EQ(settingsNumber(dir.path(), "NUMRECO"), 100) << "the counter step was passed over";
}

// --- Once the shell is up.

TEST_F(StartupTables, OpeningTheSharedTablesHidesDeletedRecordsAndBuildsThePickList) {
    // A single food is added to the foods table created after the first start. The guard passes
    // each step straight through, so any failure surfaces as an exception.
    startOnce();
    CREATE_VPINGREDS(dir.path());
    {
        const auto foods = openTable(dir.path(), "VpIngreds.Dbf");
        testing::addFood(*foods, 7, "Pera", "pieza", 160, 0.9);
    }
    openSharedTables(context, [](const std::function<void()>& step) { step(); });
    EXPECT_TRUE(xbase::Table::hideDeleted());
    EXPECT_TRUE(context.servers.OBDCONTROL);
    // The pick-list holds the single food added, and closeAllTables leaves OBDCONTROL empty again.
    EXPECT_EQ(context.lists.AINGREDS.size(), 1u);
    EXPECT_EQ(context.lists.AUNIDADES.size(), 21);

    closeAllTables(context);
    EXPECT_FALSE(context.servers.OBDCONTROL);
    xbase::Table::setHideDeleted(false);
}

// --- A damaged table the program ships and the backup leaves out.

// Random bytes over the header, as a disk fault leaves them; the same bytes at every run.
void scrambleHeader(const std::string& path) {
    // The fixed seed gives the same generator sequence every run, and the mask keeps each value's
    // low byte, so the damage is repeatable.
    std::mt19937 random(47);
    std::string bytes(32, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A practice whose program carries, in a folder of its own, the foods table
// with its index and one food, the intake table and the recommendations.
struct ShippedTables : StartupTables {
    // Declared before root, so it is constructed first and root can take its path during member
    // initialisation.
    TempDir shipped;
    const QString root = QString::fromStdString(shipped.path());
    Told told;

    // Does not call StartupTables::SetUp. The data folder starts empty, and the first start fills
    // it from the shipped folder passed as root.
    void SetUp() override {
        context.dataFolder = dir.path();
        ship();
        start();
    }
    void ship() {
        CREATE_VPINGREDS(shipped.path());
        testing::addFood(*openTable(shipped.path(), "VpIngreds.Dbf"), 7, "Pera", "pieza", 160, 0.9);
        testing::shipIntakeTable(shipped.path());
        testing::shipRecommendations(shipped.path(), 20);
    }
    // Each start passes the guard and the shipped root, so failures land in told and restores draw
    // on the shipped folder.
    PreparedTables start() { return prepareTables(context, told.guard(), root); }
};

struct ShippedCase {
    const char* name;
    const char* table;
    bool putBack;  // else it waits for the restore, as any table the backup holds
};

class DamagedShippedTable : public ShippedTables,
                            public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(DamagedShippedTable, IsPutBackWithItsIndexWhenTheBackupLeavesItOut) {
    // The table's index must exist after the first start so its bytes can be checked after the
    // put-back.
    const ShippedCase& c = GetParam();
    const std::string table = xbase::resolvePath(dir.path(), c.table);
    const std::string index = xbase::findCompanion(table, xbase::Companion::Index);
    ASSERT_TRUE(fs::exists(index));
    scrambleHeader(table);
    const std::string damagedTable = slurp(table), damagedIndex = slurp(index);

    const PreparedTables prepared = start();

    EXPECT_TRUE(told.failures.isEmpty()) << told.failures.join('\n').toStdString();
    // A table that is put back leaves no failed table. One that waits for the restore is listed as
    // failed, stays byte for byte as damaged, and the note ends on the sentence about the backup.
    EXPECT_EQ(context.failedTables.empty(), c.putBack);
    if (!c.putBack) {
        EXPECT_TRUE(prepared.repairs.endsWith(QStringLiteral("del que recuperar la información.")))
            << prepared.repairs.toStdString();
        EXPECT_EQ(slurp(table), damagedTable);
        return;
    }
    // The damaged files are kept beside, under names the start's check passes over.
    const std::string keptTable = table + ".dañado-1", keptIndex = index + ".dañado-1";
    // The damaged table and index are kept beside the originals with the suffix .dañado-1, in
    // exactly their damaged bytes, and the note lists both kept names after the table's name.
    EXPECT_EQ(slurp(keptTable), damagedTable);
    EXPECT_EQ(slurp(keptIndex), damagedIndex);
    const QString kept = QString::fromStdString(fs::path(keptTable).filename().string() + ", " +
                                                fs::path(keptIndex).filename().string());
    EXPECT_TRUE(prepared.repairs.contains(
        QStringLiteral("Al iniciar se repusieron con la copia que trae el programa estas tablas, "
                       "que estaban dañadas:\n- %1 (los archivos dañados quedaron como %2)")
            .arg(QString::fromStdString(fs::path(table).filename().string()), kept)))
        << prepared.repairs.toStdString();
    EXPECT_FALSE(prepared.repairs.contains(QStringLiteral("No se pudieron revisar")));
    // The index came with the copy, or the steps after the check built it: the
    // intake table has its key tag again.
    const auto putBack = openTable(dir.path(), c.table);
    // The restored table holds as many records as the shipped copy and has at least one tag,
    // whether the tag came with the copy or a later step built it.
    EXPECT_EQ(putBack->recCount(), openTable(shipped.path(), c.table)->recCount());
    EXPECT_GE(putBack->tagCount(), 1u);
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

// The foods and intake tables are put back, while the recommendations table waits for the restore
// like any table the backup holds.
INSTANTIATE_TEST_SUITE_P(Tables, DamagedShippedTable,
                         ::testing::Values(ShippedCase{"foods", "VpIngreds.Dbf", true},
                                           ShippedCase{"intake", "IDR.DBF", true},
                                           ShippedCase{"recommendations", "Recomienda.dbf", false}),
                         [](const auto& p) { return testing::caseName(p.param.name); });

TEST_F(ShippedTables, APutBackFoodsTableOpensSharedWithItsFoodsAndKeepsEveryEarlierKeptCopy) {
    // A first damaged start keeps the foods as .dañado-1. Then three bytes are written over the
    // start of the put-back file before the second start.
    const std::string foods = xbase::resolvePath(dir.path(), "VpIngreds.Dbf");
    scrambleHeader(foods);
    start();
    const std::string first = slurp(foods + ".dañado-1");
    // Opened in and out so only the first three bytes change and the rest of the file stays.
    std::fstream(foods, std::ios::in | std::ios::out | std::ios::binary).write("\x7f\x7f\x7f", 3);
    const std::string second = slurp(foods);

    const PreparedTables prepared = start();
    openSharedTables(context, told.guard());

    EXPECT_TRUE(told.failures.isEmpty()) << told.failures.join('\n').toStdString();
    // The second put-back keeps its damaged bytes as .dañado-2 and leaves .dañado-1 as it was. The
    // restored foods then open shared, with Pera in the pick-list.
    EXPECT_EQ(slurp(foods + ".dañado-1"), first);
    EXPECT_EQ(slurp(foods + ".dañado-2"), second);
    EXPECT_TRUE(prepared.repairs.contains(QStringLiteral(".dañado-2")))
        << prepared.repairs.toStdString();
    ASSERT_TRUE(context.servers.OBDINGREDS);
    ASSERT_EQ(context.lists.AINGREDS.size(), 1u);
    EXPECT_EQ(context.lists.AINGREDS.front().name.trimmed(), QStringLiteral("Pera"));
    closeAllTables(context);
    xbase::Table::setHideDeleted(false);
    // A third start finds nothing more to put back.
    EXPECT_FALSE(start().repairs.contains(QStringLiteral("repusieron")));
}

// --- A table cut short, or with rows past its count.

// A growth reference as the program ships one: boys' and girls' rows, 242 each.
void shipGrowthReference(const std::string& dir) {
    // Two sexes of 242 months each give 484 rows, with PESO_P50 rising by 0.125 a month; for
    // example, month 8 gives 4.5. The table is opened for exclusive use to create its tag.
    const std::string path = dir + "/NinosRef1.Dbf";
    xbase::Table::create(path,
                         {{"SEXO", 'C', 1, 0}, {"MESES", 'N', 3, 0}, {"PESO_P50", 'N', 7, 3}});
    const auto table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
    table->createTag("PRINCIPAL", "SEXO+Str(MESES,3)");
    for (const char* sex : {"H", "M"})
        for (int months = 0; months < 242; ++months) {
            table->append();
            table->putString("SEXO", sex);
            table->putNumber("MESES", months);
            table->putNumber("PESO_P50", 3.5 + months * 0.125);
        }
    table->close();
}

// A practice whose program carries forty foods more and a growth reference,
// and whose consultations table holds rows of its own.
struct CutTables : ShippedTables {
    // Keys 8 to 47 add forty foods to Pera, giving forty-one shipped foods. The first start copies
    // them and the growth reference, and then forty consultations are appended to the practice's
    // own table.
    void SetUp() override {
        context.dataFolder = dir.path();
        ship();
        {
            const auto foods = openTable(shipped.path(), "VpIngreds.Dbf");
            for (int key = 8; key < 48; ++key)
                testing::addFood(*foods, key, "Alimento " + std::to_string(key), "pieza", 100, 1);
        }
        shipGrowthReference(shipped.path());
        start();
        const auto consultations = openTable(dir.path(), "Consulta1.DBF");
        for (int patient = 1; patient <= 40; ++patient)
            testing::appendConsultation(*consultations, patient, *xbase::Date::fromYmd(2024, 3, 1));
    }
    // The files of the folder kept aside by a put-back.
    std::vector<std::string> kept() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename().string().find(".dañado-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
};

// Where the records of a DBF's bytes lie, and how many whole ones it holds.
struct Records {
    size_t header, length;
    uint32_t counted, held;

    // Reads the fixed DBF header: a little-endian record count at bytes 4 to 7, header length at 8
    // to 9 and record length at 10 to 11. The top byte is cast before the shift by 24 so the shift
    // is not done on a promoted int. held is how many whole records fit after the header; for
    // example, header 100, length 50 and a 1,100-byte file give 20.
    explicit Records(const std::string& dbf) {
        const auto u8 = [&](size_t i) { return static_cast<uint8_t>(dbf[i]); };
        header = u8(8) | u8(9) << 8;
        length = u8(10) | u8(11) << 8;
        counted = u8(4) | u8(5) << 8 | u8(6) << 16 | static_cast<uint32_t>(u8(7)) << 24;
        held = static_cast<uint32_t>((dbf.size() - header) / length);
    }
    // The offset just past the last record the header counts.
    size_t end() const { return header + counted * length; }
    // The bytes of the counted records only, so two files compare equal on their rows even if
    // their headers differ.
    static std::string of(const std::string& dbf) {
        const Records r(dbf);
        return dbf.substr(r.header, r.counted * r.length);
    }
};

enum class Damage { Half, ThreeQuarters, TornRow, BlankRow };

// The table at path as the damage leaves it.
void damage(const std::string& path, Damage how) {
    // BlankRow appends a record that is never committed. The other damages edit the bytes and
    // write them back.
    if (how == Damage::BlankRow) {
        testing::addUncommittedAppend(path);
        return;
    }
    std::string bytes = slurp(path);
    if (how == Damage::Half) bytes.resize(bytes.size() / 2);
    if (how == Damage::ThreeQuarters) bytes.resize(bytes.size() * 3 / 4);
    // Cuts the file to the end of the counted records and adds seventeen bytes, a partial row past
    // the count.
    if (how == Damage::TornRow) {
        bytes.resize(Records(bytes).end());
        bytes.append(17, 'X');
    }
    testing::spit(path, bytes);
}

// Pairs the bytes with the write time, so a kept copy can be shown untouched in both content and
// time.
testing::FileState stateOf(const std::string& path) {
    return {slurp(path), fs::last_write_time(path)};
}

struct CutCase {
    const char* name;
    const char* table;
    Damage damage;
    bool putBack;  // else repaired as any table the program writes
};

class CutTable : public CutTables, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTable, IsPutBackWholeWhenShippedAndOutOfTheBackupElseRepaired) {
    const CutCase& c = GetParam();
    const std::string table = xbase::resolvePath(dir.path(), c.table);
    const std::string index = xbase::findCompanion(table, xbase::Companion::Index);
    const QString name = QString::fromStdString(fs::path(table).filename().string());
    // ageFolder runs after the damage and before the states are taken, so a kept copy must match
    // the found files in bytes and time.
    damage(table, c.damage);
    testing::ageFolder(dir.path());
    const testing::FileState foundTable = stateOf(table), foundIndex = stateOf(index);
    const Records found(foundTable.bytes);
    // At least one whole record must survive the damage for the expected counts to mean anything.
    ASSERT_GT(found.held, 0u);
    const bool shortFile = c.damage == Damage::Half || c.damage == Damage::ThreeQuarters;
    // A short file's note gives how many counted records are gone, counted minus held. For
    // example, a header counting 41 with 20 whole records left gives 21. The other damages are
    // told as one record too many at the end.
    const QString says = shortFile ? QStringLiteral(
                                         "el encabezado contaba %1 registros que el archivo ya no "
                                         "contiene")
                                         .arg(found.counted - found.held)
                                   : QStringLiteral("tenía al final un registro de más");

    const PreparedTables prepared = start();

    EXPECT_TRUE(told.failures.isEmpty()) << told.failures.join('\n').toStdString();
    EXPECT_TRUE(context.failedTables.empty());
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
    // A table that is not put back is repaired in place: its count is corrected to the records
    // held, nothing is kept aside, and nothing is told as put back.
    if (!c.putBack) {
        EXPECT_TRUE(prepared.repairs.contains(
            QStringLiteral("- %1: %2; se corrigió la cuenta").arg(name, says)))
            << prepared.repairs.toStdString();
        EXPECT_FALSE(prepared.repairs.contains(QStringLiteral("repusieron")));
        EXPECT_EQ(kept(), std::vector<std::string>{});
        EXPECT_EQ(openTable(dir.path(), c.table)->recCount(), found.held);
        return;
    }
    // The files found are kept aside untouched, under names the check passes over.
    const std::string keptTable = table + ".dañado-1", keptIndex = index + ".dañado-1";
    EXPECT_TRUE(stateOf(keptTable) == foundTable) << "the cut table was written before it was kept";
    EXPECT_TRUE(stateOf(keptIndex) == foundIndex) << "the index was written before it was kept";
    EXPECT_EQ(kept().size(), 2u);
    const QString keptNames = QString::fromStdString(
        fs::path(keptTable).filename().string() + ", " + fs::path(keptIndex).filename().string());
    EXPECT_TRUE(prepared.repairs.contains(
        QStringLiteral("Al iniciar se repusieron con la copia que trae el programa estas tablas, "
                       "que estaban dañadas:\n- %1: %2 (los archivos dañados quedaron como %3)")
            .arg(name, says, keptNames)))
        << prepared.repairs.toStdString();
    EXPECT_FALSE(prepared.repairs.contains(QStringLiteral("se repararon")))
        << prepared.repairs.toStdString();
    // Every row of the program's copy is back.
    EXPECT_EQ(Records::of(slurp(table)),
              Records::of(slurp(xbase::resolvePath(shipped.path(), c.table))));
}

// Shipped tables outside the backup are put back for each kind of damage, while the
// recommendations and the practice's consultations are repaired in place.
INSTANTIATE_TEST_SUITE_P(
    Tables, CutTable,
    ::testing::Values(
        CutCase{"growth reference cut to half", "NinosRef1.Dbf", Damage::Half, true},
        CutCase{"foods cut to three quarters", "VpIngreds.Dbf", Damage::ThreeQuarters, true},
        CutCase{"foods with a torn row past the count", "VpIngreds.Dbf", Damage::TornRow, true},
        CutCase{"growth reference with a blank row", "NinosRef1.Dbf", Damage::BlankRow, true},
        CutCase{"recommendations cut to half", "Recomienda.dbf", Damage::Half, false},
        CutCase{"consultations cut to half", "Consulta1.DBF", Damage::Half, false}),
    [](const auto& p) { return testing::caseName(p.param.name); });

TEST_F(CutTables, AShippedTableWhoseIndexAloneDisagreesIsRepairedInPlace) {
    const std::string foods = xbase::resolvePath(dir.path(), "VpIngreds.Dbf");
    std::string bytes = slurp(foods);
    // Overwrites the eight letters Alimento in food 20's row with Zanahori. The row stays whole
    // while its name no longer matches its NOMBRE index key.
    const size_t at = bytes.find("Alimento 20");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 8, "Zanahori");
    testing::spit(foods, bytes);

    const PreparedTables prepared = start();

    const QString name = QString::fromStdString(fs::path(foods).filename().string());
    // Only the index disagrees, so the NOMBRE tag is rebuilt where it is, and nothing is put back
    // or kept aside.
    EXPECT_TRUE(prepared.repairs.contains(
        QStringLiteral("- %1: se reconstruyó el índice NOMBRE").arg(name)))
        << prepared.repairs.toStdString();
    EXPECT_FALSE(prepared.repairs.contains(QStringLiteral("repusieron")));
    EXPECT_EQ(kept(), std::vector<std::string>{});
    // Repaired where it was, the food then takes the program's name again,
    // as any food whose name differs from the program's.
    EXPECT_TRUE(
        prepared.repairs.contains(QStringLiteral("se pusieron al día el nombre de 1 alimento")))
        << prepared.repairs.toStdString();
    // After the repair, the name step sets the food's name back to the shipped one, so Zanahori 20
    // no longer appears anywhere in the file.
    EXPECT_EQ(slurp(foods).find("Zanahori 20"), std::string::npos);
    EXPECT_EQ(testing::findingsOfEveryTable(dir.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace vitaplena
