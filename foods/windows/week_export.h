#pragma once

#include <QString>
#include <cstdint>

#include "shell/report_header_variables.h"

class QWidget;

// "E&xporta" of the weekly-programme window: the week's dishes, a line per
// meal and position, written as a ".csv" into the documents folder.
namespace vitaplena {

struct AppContext;

// The export's variables in the order they are set: the practice's header,
// then "nSemana".
ReportVariables weekExportVariables(const SettingsGlobals& settings, uint32_t number);

// Where the export of the programme named name goes: the documents folder and
// weekExportFileName(name).
QString weekExportPath(const QString& name);

// Writes "ExpSemanal.RPT" for programme number (the export grid already
// filled) to weekExportPath(name), as UTF-8 text that starts with the
// byte-order mark. The file written is told in a box over owner
// (weekExportedMessage); a definition that cannot be read, a fault while
// running or a file that cannot be written is told instead. Returns the path
// written, or an empty text when nothing was.
QString exportWeek(QWidget& owner, const AppContext& context, uint32_t number, const QString& name);

// "Se exportó el programa a <path>.", path in the system's separators.
QString weekExportedMessage(const QString& path);

// Told when the tables the export reads fail before anything is written:
// that the programme was not exported, then why.
QString weekNotExportedMessage(const QString& why);

}  // namespace vitaplena
