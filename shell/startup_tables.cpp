#include "shell/startup_tables.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/ui/engine_error_text.h"
#include "shell/food_names_refresh.h"
#include "shell/shipped_files.h"
#include "shell/table_repairs.h"
#include "shell/table_upgrades.h"
#include "store/creators.h"
#include "store/respaldo.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

bool anyFailed(const AppContext& context, std::initializer_list<std::string_view> tables) {
    return std::ranges::any_of(tables, [&](std::string_view table) {
        return xbase::namesTable(context.failedTables, table);
    });
}

// The practice's tables that the start opens and makes only on a first run,
// as the folder would spell them, that are not in dir. The recipe lines are
// made with their master when both are gone, so they count only beside it.
// The report data, which the prints write again, are not among them: the
// steps below make them again empty.
std::vector<std::string> missingTables(const std::string& dir) {
    std::vector<std::string> tables = {"Consulta1.DBF", "Vitaplena.DBF", "Personal.DBF"};
    if (xbase::pathExists(dir, "VpRecetasMast.Dbf")) tables.push_back("VpRecetasIng.Dbf");
    std::erase_if(tables, [&](const std::string& table) { return xbase::pathExists(dir, table); });
    return tables;
}

// What the start tells of the tables missing from dir: each named, that none
// is made again empty, and the way back.
QString missingTablesText(const std::string& dir, const std::vector<std::string>& missing) {
    QStringList lines;
    for (const std::string& table : missing)
        lines << ui::errorSentence(xbase::ErrorCode::NotFound, QString::fromStdString(table));
    lines << (missing.size() == 1
                  ? QStringLiteral("El programa sigue sin esa tabla y no crea una vacía en su "
                                   "lugar; las ventanas que la usan lo dirán al abrirse.")
                  : QStringLiteral("El programa sigue sin esas tablas y no crea otras vacías en "
                                   "su lugar; las ventanas que las usan lo dirán al abrirse."));
    lines << ui::missingTableAdvice(dir, lastBackup(dir));
    return lines.join(u'\n');
}

}  // namespace

PreparedTables prepareTables(AppContext& context, const StepGuard& guard,
                             const QString& shippedRoot) {
    context.CBDINGREDS = "VpIngreds.Dbf";
    context.reports = ReportNames{};
    context.settings.LBC418 = false;
    INICIACOMM(context.lists);
    DEFENCABEZADOS(context.lists);

    const std::string& dir = context.dataFolder;
    PreparedTables prepared;
    QStringList& problems = prepared.problems;
    guard([&] { installShippedFiles(dir, shippedRoot); });
    guard([&] { settleTableFiles(dir); });
    context.failedTables.clear();
    guard([&] {
        TableRepairs repairs = repairTables(dir, shippedRoot);
        prepared.repairs = repairs.note;
        context.failedTables = std::move(repairs.failed);
    });
    // A table the check could not read fails every open, each in the error
    // box, whose default answer ends the program before the restore can be
    // reached; the note told it once, so each step names the tables it opens
    // and is passed over when one of them failed.
    const auto step = [&](std::initializer_list<std::string_view> tables,
                          const std::function<void()>& work) {
        if (!anyFailed(context, tables)) guard(work);
    };
    step({"IDR.DBF"}, [&] { buildIntakeIndex(dir, problems); });
    const auto tell = [&](const QString& text) {
        if (text.isEmpty()) return;
        if (!prepared.repairs.isEmpty()) prepared.repairs += QStringLiteral("\n\n");
        prepared.repairs += text;
    };
    step({context.CBDINGREDS}, [&] { tell(refreshFoodNames(dir, problems, shippedRoot)); });
    guard([&] { tell(shippedUpdatesText(updateUnchangedShippedFiles(dir, shippedRoot))); });
    prepared.firstRun = !xbase::pathExists(dir, "Pacientes.DBF");
    if (prepared.firstRun) guard([&] { CREABASES(dir); });
    context.LPRIMERAVEZ = prepared.firstRun;
    // A table gone is told here once and left closed: an empty one in its
    // place would hide what the restore, or the file copied back, brings back.
    guard([&] {
        const std::vector<std::string> missing = missingTables(dir);
        if (missing.empty()) return;
        problems.append(missingTablesText(dir, missing));
        context.failedTables.insert(context.failedTables.end(), missing.begin(), missing.end());
    });

    step({"Consulta1.DBF"}, [&] { upgradeConsulta1(dir, problems); });
    step({"Pacientes.DBF"}, [&] { upgradePacientes(dir, problems); });
    step({"ConsultaR2.dbf"}, [&] { upgradeConsultaR2(dir); });
    // A counter raised without its renumbering would never renumber: both wait.
    step({"Vitaplena.DBF", "Recomienda.dbf"}, [&] { raiseRecommendationCounter(dir, problems); });
    guard([&] { createReportTables(dir); });
    step({"Vitaplena.DBF"}, [&] { upgradeMenuTables(dir, problems); });
    guard([&] { createWeeklyListTables(dir); });
    return prepared;
}

PreparedTables prepareTables(AppContext& context) {
    FirstFailure failure;
    PreparedTables prepared = prepareTables(context, failure.guard());
    failure.rethrow();
    return prepared;
}

void openSharedTables(AppContext& context, const StepGuard& guard) {
    xbase::Table::setHideDeleted(true);
    ABREBD(context, guard, context.failedTables);
    guard([&] { FILLINGREDS(context, context.failedTables); });
}

void closeAllTables(AppContext& context) {
    CIERRABD(context);
}

}  // namespace vitaplena
