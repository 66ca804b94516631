#include "shell/startup_tables.h"

#include "shell/shipped_files.h"
#include "shell/table_repairs.h"
#include "shell/table_upgrades.h"
#include "store/creators.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "xbase/file_resolver.h"

namespace vitaplena {

PreparedTables prepareTables(AppContext& context) {
    context.CBDINGREDS = "VpIngreds.Dbf";
    context.reports = ReportNames{};
    context.settings.LBC418 = false;
    INICIACOMM(context.lists);
    DEFENCABEZADOS(context.lists);

    const std::string& dir = context.dataFolder;
    PreparedTables prepared;
    installShippedFiles(dir);
    settleTableFiles(dir);
    prepared.repairs = repairTables(dir);
    buildIntakeIndex(dir, prepared.problems);
    prepared.firstRun = !xbase::pathExists(dir, "Pacientes.DBF");
    if (prepared.firstRun) CREABASES(dir);
    context.LPRIMERAVEZ = prepared.firstRun;

    upgradeConsulta1(dir, prepared.problems);
    upgradePacientes(dir, prepared.problems);
    upgradeConsultaR2(dir);
    raiseRecommendationCounter(dir, prepared.problems);
    createChildReportTable(dir);
    upgradeMenuTables(dir, prepared.problems);
    createWeeklyListTables(dir);
    return prepared;
}

void openSharedTables(AppContext& context) {
    xbase::Table::setHideDeleted(true);
    ABREBD(context);
    FILLINGREDS(context);
}

void closeAllTables(AppContext& context) {
    CIERRABD(context);
}

}  // namespace vitaplena
