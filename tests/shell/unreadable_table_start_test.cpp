// A whole start over a table the start's check cannot read, with the program's
// own steps. START makes the application object itself, so under ctest each
// case runs in a process of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "platform/ui/engine_error_text.h"
#include "platform/ui/error_report.h"
#include "platform/ui/message_box.h"
#include "record/windows/expediente.h"
#include "shell/standardshellwindow.h"
#include "shell/startup.h"
#include "shell/startup_tables.h"
#include "store/creators.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/support/other_station.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

namespace vitaplena {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const QString kErrorCaption = QStringLiteral("Vitaplena XR - Error");
// These folders hold no backup.
const QString kRestoreAdvice = QStringLiteral(
    "No hay ningún respaldo en la carpeta Respaldo del que recuperar la información.");

// Answers every box of the start with Enter, as a user in a hurry does. An
// error box answered so ends the program: its text goes to the test's output
// first, so that the failure says which box it was.
class EnterPresser {
  public:
    EnterPresser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    QStringList texts;

  private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        texts.append(box->text());
        if (box->windowTitle() == kErrorCaption)
            std::cerr << "An error box came at the start: " << box->text().toStdString()
                      << std::endl;
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer timer_;
};

// A folder whose first start is behind it, with the foods the shared tables open.
void practiseFolder(const std::string& dir) {
    testing::shipIntakeTable(dir);
    testing::shipRecommendations(dir, 20);
    CREATE_VPINGREDS(dir);
    AppContext first;
    first.dataFolder = dir;
    prepareTables(first);
}

QString errorLog(const std::string& dir) {
    QFile log(QDir(QString::fromStdString(dir)).filePath(ui::kErrorLogName));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// What is done to the folder before the start.
enum class Harm { DamagedHeader, LostMemo, HeldByAnotherStation };

struct StartCase {
    const char* name;
    Harm harm;
    const char* file;     // the file the note names; for a held table, the log's words
    bool restoreAdvised;  // the note ends with the way back to the data
};

// What a start came to.
struct Started {
    bool shellShown = false;
    QStringList boxes;
    std::vector<std::string> failedTables;
    bool settingsOpen = false;
    bool personalOpen = false;
    bool recordOpened = false;  // "Expedientes", once the shell showed
};

// A start of the program in the working directory; with openRecord the record
// window is registered and "Expedientes" opened once the shell shows.
Started start(bool openRecord = false) {
    std::optional<EnterPresser> presser;
    Started started;
    AppContext context;
    StartupSteps steps;
    steps.splashLifetime = 50ms;
    // The notes are shown as the program shows them.
    steps.prepareTables = [&](const StepGuard& guard) {
        presser.emplace();
        const PreparedTables prepared = prepareTables(context, guard);
        if (!prepared.repairs.isEmpty())
            ui::messageBox(nullptr, prepared.repairs, ui::kProgramCaption,
                           QMessageBox::Information);
        if (!prepared.problems.isEmpty())
            ui::messageBox(nullptr, prepared.problems.join(QStringLiteral("\n\n")),
                           ui::kProgramCaption, QMessageBox::Warning);
        return prepared.firstRun;
    };
    if (openRecord)
        steps.registerCommands = [&](STANDARDSHELLWINDOW& shell) {
            registerRecordWindow(shell.commands(), context);
        };
    steps.openSharedTables = [&](STANDARDSHELLWINDOW& shell, const StepGuard& guard) {
        openSharedTables(context, guard);
        QTimer::singleShot(0, &shell, [&] {
            started.shellShown = shell.isVisible();
            if (openRecord) {
                shell.runCommand(QStringLiteral("EXPEDIENTE"));
                started.recordOpened = shell.instance(QStringLiteral("EXPEDIENTE")) != nullptr;
            }
            started.boxes = presser->texts;
            started.failedTables = context.failedTables;
            started.settingsOpen = context.servers.OBDCONTROL != nullptr;
            started.personalOpen = context.servers.OBDPERSONAL != nullptr;
            presser.reset();
            QCoreApplication::exit(0);
        });
    };
    steps.closeAllTables = [&] { closeAllTables(context); };
    int argc = 1;
    char name[] = "unreadable_table_start_test";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(START(argc, argv, context, steps), 0);
    closeAllTables(context);
    return started;
}

class UnreadableTableStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(UnreadableTableStart, ReachesTheMainWindowWithEnterAloneAndTellsTheWayOut) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const StartCase& c = GetParam();
    xbase::testing::TempDir dir;
    practiseFolder(dir.path());
    const std::string patients = xbase::resolvePath(dir.path(), "Pacientes.DBF");
    std::optional<testing::OtherStation> patientsHeld, settingsHeld;
    switch (c.harm) {
        case Harm::DamagedHeader: {
            std::fstream file(patients, std::ios::in | std::ios::out | std::ios::binary);
            file.write(std::string(32, '\0').data(), 32);
            break;
        }
        case Harm::LostMemo:
            ASSERT_TRUE(fs::remove(xbase::findCompanion(patients, xbase::Companion::Memo)));
            break;
        case Harm::HeldByAnotherStation:
            patientsHeld.emplace(patients);
            settingsHeld.emplace(xbase::resolvePath(dir.path(), "Vitaplena.DBF"));
            break;
    }
    fs::current_path(dir.path());
    const Started started = start();
    fs::current_path("/");

    EXPECT_TRUE(started.shellShown);
    if (c.harm == Harm::HeldByAnotherStation) {
        // In a practice of several stations that is every start: no box, a
        // line in the error log. Held tables are not passed over either: the
        // later steps open them shared.
        EXPECT_TRUE(started.boxes.isEmpty()) << started.boxes.join(u'\n').toStdString();
        const QString log = errorLog(dir.path());
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.file))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("- PACIENTES.DBF"), Qt::CaseInsensitive))
            << log.toStdString();
        EXPECT_TRUE(started.failedTables.empty());
        EXPECT_TRUE(started.settingsOpen);
        return;
    }
    ASSERT_EQ(started.boxes.size(), 1) << started.boxes.join(u'\n').toStdString();
    const QString note = started.boxes.front();
    EXPECT_TRUE(note.contains(QString::fromUtf8(c.file))) << note.toStdString();
    EXPECT_EQ(note.count(QStringLiteral("PACIENTES."), Qt::CaseInsensitive), 1)
        << "the table is told once: " << note.toStdString();
    EXPECT_EQ(note.endsWith(kRestoreAdvice), c.restoreAdvised) << note.toStdString();
    ASSERT_EQ(started.failedTables.size(), 1u);
    EXPECT_TRUE(xbase::sameTableName(started.failedTables.front(), "Pacientes.DBF"));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, UnreadableTableStart,
    ::testing::Values(StartCase{"damaged header", Harm::DamagedHeader,
                                "El archivo PACIENTES.DBF está dañado.", true},
                      StartCase{"lost memo file", Harm::LostMemo,
                                "No se encuentra el archivo PACIENTES.fpt.", true},
                      StartCase{"held by another station", Harm::HeldByAnotherStation,
                                "Estas tablas están abiertas en otra estación", false}),
    [](const auto& p) { return testing::caseName(p.param.name); });

// The personal foods gone from the folder: one box names the table and its
// way back, no error box comes, and no empty table is made in its place.
TEST(MissingTableStart, IsToldOnceWithItsWayBackAndNotMadeAgain) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const xbase::Date day = *xbase::Date::fromYmd(2026, 3, 12);
    for (const bool backedUp : {false, true}) {
        SCOPED_TRACE(backedUp);
        xbase::testing::TempDir dir;
        practiseFolder(dir.path());
        const std::string personal = xbase::resolvePath(dir.path(), "Personal.DBF");
        ASSERT_TRUE(fs::remove(personal));
        if (backedUp) {
            fs::create_directories(fs::path(dir.path()) / "Respaldo");
            std::ofstream(fs::path(dir.path()) / "Respaldo" / "Vp260312.zip") << "zip";
        }
        fs::current_path(dir.path());
        const Started started = start();
        fs::current_path("/");

        EXPECT_TRUE(started.shellShown);
        ASSERT_EQ(started.boxes.size(), 1) << started.boxes.join(u'\n').toStdString();
        const QString note = started.boxes.front();
        EXPECT_TRUE(note.startsWith(QStringLiteral(
            "No se encuentra el archivo Personal.DBF.\nEl programa sigue sin esa tabla y no crea "
            "una vacía en su lugar; las ventanas que la usan lo dirán al abrirse.\nSi tiene una "
            "copia, póngala en la carpeta ")))
            << note.toStdString();
        EXPECT_TRUE(note.endsWith(QStringLiteral(" y vuelva a iniciar el programa.\n") +
                                  (backedUp ? ui::restoreAdvice(day) : kRestoreAdvice)))
            << note.toStdString();
        EXPECT_EQ(note.count(QStringLiteral("Personal.DBF")), 1);
        EXPECT_EQ(started.failedTables, std::vector<std::string>{"Personal.DBF"});
        EXPECT_FALSE(started.personalOpen);
        EXPECT_TRUE(started.settingsOpen);
        EXPECT_FALSE(xbase::pathExists(dir.path(), "Personal.DBF"));
    }
}

// The report data gone from the folder: the start makes them again empty,
// with no box, and "Expedientes", which opens them, opens.
TEST(MissingTableStart, ReportDataAreMadeAgainEmptyAndTheRecordOpens) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::vector<std::vector<const char*>> cases = {
        {"ConsultaR2.dbf"}, {"ConsultaR1.DBF"}, {"ConsultaR1.DBF", "ConsultaR2.dbf"}};
    for (const std::vector<const char*>& gone : cases) {
        SCOPED_TRACE(gone.front());
        xbase::testing::TempDir dir;
        practiseFolder(dir.path());
        for (const char* table : gone)
            ASSERT_TRUE(fs::remove(xbase::resolvePath(dir.path(), table)));
        fs::current_path(dir.path());
        const Started started = start(true);
        fs::current_path("/");

        EXPECT_TRUE(started.shellShown);
        EXPECT_TRUE(started.boxes.isEmpty()) << started.boxes.join(u'\n').toStdString();
        EXPECT_TRUE(started.failedTables.empty());
        EXPECT_TRUE(started.recordOpened);
        for (const char* table : gone) {
            const auto made = xbase::Table::open(xbase::resolvePath(dir.path(), table));
            EXPECT_EQ(made->recCount(), 0u) << table;
        }
    }
}

}  // namespace
}  // namespace vitaplena
