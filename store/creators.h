#pragma once

#include <string>

// One creator per table: each makes its table in the data folder dir from the
// table's layout, replacing a file of the same name with an empty table,
// builds every tag, writes the table's default rows if it has any, and closes
// it. Callers decide whether a table needs creating.
namespace vitaplena {

void CREATE_CONSULTA1(const std::string& dir);
void CREATE_CONSULTA2(const std::string& dir);
void CREATE_CONSULTA3(const std::string& dir);
void CREATE_CONSULTA4(const std::string& dir);
void CREATE_CONSULTA5(const std::string& dir);
void CREATE_CONSULTA6(const std::string& dir);
void CREATE_CONSULTA7(const std::string& dir);
void CREATE_CONSULTA8(const std::string& dir);
void CREATE_CONSULTA9(const std::string& dir);
void CREATE_CONSULTA10(const std::string& dir);
void CREATE_CONSULTA11(const std::string& dir);
void CREATE_CONSULTAR1(const std::string& dir);
void CREATE_CONSULTAR2(const std::string& dir);
void CREATE_CONSULTAR3(const std::string& dir);
void CREATE_PACIENTES(const std::string& dir);
void CREATE_RECORDATORIO(const std::string& dir);
void CREATE_RECORDATDET(const std::string& dir);
void CREATE_PERSONAL(const std::string& dir);
// Personal.DBF with the foods layout's position names.
void CREATE_PERSONAL1(const std::string& dir);
void CREATE_VPRECETASMAST(const std::string& dir);
// VpRecetasMast.DBF with the named layout of positions 1 to 70.
void CREATE_VPRECETASMAST1(const std::string& dir);
void CREATE_VPRECETASING(const std::string& dir);
// The settings table with its one record: NUMINGRED 20000, NUMRECO 100, the
// rest blank.
void CREATE_VITAPLENA(const std::string& dir);
void CREATE_MENUMASTER(const std::string& dir);
// baseName names the table, its alias and its index file alike.
void CREATE_MENUINGS(const std::string& dir, const std::string& baseName = "MenuIngs");
void CREATE_MENUINGCTL(const std::string& dir, const std::string& baseName = "MenuIngCtl");
void CREATE_MENUDETAIL(const std::string& dir);
// The meal-time table with its one meal: "Comida", 20 diners, number 1.
void CREATE_COMIDAS(const std::string& dir);
void CREATE_VPSAPSEMANA(const std::string& dir);
void CREATE_VPSAMSEMANA(const std::string& dir);
void CREATE_VPSEMANA(const std::string& dir);
void CREATE_VPINGREDS(const std::string& dir);
void CREATE_RECOMIENDA(const std::string& dir);
void CREATE_EQUIVALENTES(const std::string& dir);

// The base tables of a first run (patients, consultation sections, report
// data, recalls, personal foods, recipes and settings), in that order. Only
// the tables whose file is missing are created: a practice whose patient file
// alone went missing keeps its other tables and their rows.
void CREABASES(const std::string& dir);

}  // namespace vitaplena
