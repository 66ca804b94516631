#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace vitaplena {

// The table steps of start-up, each on the data folder dir. Those that can be
// left undone add a Spanish note for the user to problems instead.

// Every table of dir that no other holder has open gets what an exclusive
// open gives it: a pack stopped part way settled, leftover temporary files
// removed, and its memo and index files under the lowercase names other
// programs look for ("Recomienda.fpt", "Recomienda.cdx").
void settleTableFiles(const std::string& dir);

// Builds the tag PRINCIPAL of IDR.DBF when its index ("IDR.cdx") is missing;
// an existing index is never rebuilt here.
void buildIntakeIndex(const std::string& dir, QStringList& problems);

// Consulta1.DBF with fewer than 27 fields becomes the current layout with all
// its rows; the old table stays as CONSULTA1X.
void upgradeConsulta1(const std::string& dir, QStringList& problems);

// Pacientes.DBF without the telephones and the e-mail becomes the current
// layout with all its rows and memos; the old table stays as PACIENTESX.
void upgradePacientes(const std::string& dir, QStringList& problems);

// ConsultaR2.dbf is written again, empty, when it is missing, when DXCINTURA
// is shorter than 20 characters or when the table has fewer than 27 fields: it
// holds only report data that the reports write again.
void upgradeConsultaR2(const std::string& dir);

// Raises NUMRECO to 100; when it lay between 1 and 99 the recommendation
// catalogue's entries from record 14 on get their record number as key.
void raiseRecommendationCounter(const std::string& dir, QStringList& problems);

// Creates the report data tables ConsultaR1.DBF and ConsultaR3.DBF, each
// when missing: they hold only what the reports write again.
void createReportTables(const std::string& dir);

// When MenuMaster.DBF is missing: creates the menu, meal-time and week tables
// that are missing and carries the settings record into the current layout,
// keeping the old table as VitaplenaX.
void upgradeMenuTables(const std::string& dir, QStringList& problems);

// Creates the weekly shopping list (SemanaIngs.DBF) and its control table
// (SemanaIngCtl.DBF) each when missing, also in a folder whose menu tables
// were made before the weekly store order printed from them.
void createWeeklyListTables(const std::string& dir);

}  // namespace vitaplena
