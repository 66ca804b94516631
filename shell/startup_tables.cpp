#include "shell/startup_tables.h"

#include "shell/shipped_files.h"
#include "shell/table_repairs.h"
#include "shell/table_upgrades.h"
#include "store/creators.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "xbase/file_resolver.h"

namespace vitaplena {

PreparedTables prepareTables(AppContext& context, const StepGuard& guard) {
    context.CBDINGREDS = "VpIngreds.Dbf";
    context.reports = ReportNames{};
    context.settings.LBC418 = false;
    INICIACOMM(context.lists);
    DEFENCABEZADOS(context.lists);

    const std::string& dir = context.dataFolder;
    PreparedTables prepared;
    QStringList& problems = prepared.problems;
    guard([&] { installShippedFiles(dir); });
    guard([&] { settleTableFiles(dir); });
    guard([&] { prepared.repairs = repairTables(dir); });
    guard([&] { buildIntakeIndex(dir, problems); });
    prepared.firstRun = !xbase::pathExists(dir, "Pacientes.DBF");
    if (prepared.firstRun) guard([&] { CREABASES(dir); });
    context.LPRIMERAVEZ = prepared.firstRun;

    guard([&] { upgradeConsulta1(dir, problems); });
    guard([&] { upgradePacientes(dir, problems); });
    guard([&] { upgradeConsultaR2(dir); });
    guard([&] { raiseRecommendationCounter(dir, problems); });
    guard([&] { createChildReportTable(dir); });
    guard([&] { upgradeMenuTables(dir, problems); });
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
    ABREBD(context, guard);
    guard([&] { FILLINGREDS(context); });
}

void closeAllTables(AppContext& context) {
    CIERRABD(context);
}

}  // namespace vitaplena
