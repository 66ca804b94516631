#pragma once

#include <string_view>
#include <vector>

#include "store/table_layout.h"

// The layout of every table the program creates, and of the three shipped
// tables that have creators. Each layout is defined once; creators, upgrades
// and readers that go by position all take it from here.
namespace vitaplena::layouts {

// Patients and the dated consultation sections.
const TableLayout& pacientes();
const TableLayout& consulta1();
const TableLayout& consulta2();
const TableLayout& consulta3();
const TableLayout& consulta4();
const TableLayout& consulta5();
const TableLayout& consulta6();
const TableLayout& consulta7();
const TableLayout& consulta8();
const TableLayout& consulta9();
const TableLayout& consulta10();
const TableLayout& consulta11();

// Report data and the 24-hour recalls.
const TableLayout& consultaR1();
const TableLayout& consultaR2();
const TableLayout& consultaR3();
const TableLayout& recordatorio();
const TableLayout& recordatDet();

// Foods, recipes, settings and the shipped tables with creators.
const TableLayout& personal();
// Personal.DBF with the position names of the foods layout instead of Campo01..Campo73.
const TableLayout& personalNamed();
const TableLayout& vpIngreds();
const TableLayout& vpRecetasMast();
// The recipe master's positions 1 to 70 under their names, without Campo71.
const TableLayout& vpRecetasMastNamed();
const TableLayout& vpRecetasIng();
const TableLayout& vitaplena();
const TableLayout& recomienda();
const TableLayout& equivalentes();

// Menus, meal times and weekly programmes.
const TableLayout& menuMaster();
// Also the layout of the weekly list "SemanaIngs" under another base name.
const TableLayout& menuIngs();
// Also the layout of the weekly control "SemanaIngCtl" under another base name.
const TableLayout& menuIngCtl();
const TableLayout& menuDetail();
const TableLayout& vpComidas();
const TableLayout& vpSapSemana();
const TableLayout& vpSamSemana();
const TableLayout& vpSemana();

// The layouts of the live tables, one per creator, in the order of the
// creators' list (the named variants are not among them).
const std::vector<const TableLayout*>& all();

// The live table's layout whose base name matches name without regard to
// case; a trailing ".DBF" (any case) is ignored. nullptr when none does.
const TableLayout* find(std::string_view name);

}  // namespace vitaplena::layouts
