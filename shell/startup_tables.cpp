#include "shell/startup_tables.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "shell/shipped_files.h"
#include "shell/table_repairs.h"
#include "shell/table_upgrades.h"
#include "store/creators.h"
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
    prepared.firstRun = !xbase::pathExists(dir, "Pacientes.DBF");
    if (prepared.firstRun) guard([&] { CREABASES(dir); });
    context.LPRIMERAVEZ = prepared.firstRun;

    step({"Consulta1.DBF"}, [&] { upgradeConsulta1(dir, problems); });
    step({"Pacientes.DBF"}, [&] { upgradePacientes(dir, problems); });
    step({"ConsultaR2.dbf"}, [&] { upgradeConsultaR2(dir); });
    // A counter raised without its renumbering would never renumber: both wait.
    step({"Vitaplena.DBF", "Recomienda.dbf"}, [&] { raiseRecommendationCounter(dir, problems); });
    guard([&] { createChildReportTable(dir); });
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
