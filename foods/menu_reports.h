#pragma once

#include <QString>
#include <vector>

#include "controls/barrayserver.h"

// The prints the daily-menu window offers for the menu it shows, as its
// "Reportes" page lists them.
namespace vitaplena {

// One print of the list: its number, the title shown and the report
// definition it prints.
struct MenuReportChoice {
    int number = 0;
    QString title;
    QString file;
};

// AREPORTES: {1, "Aportación Nutrimental", "MenuAporNutrim.rpt"} and
// {2, "Platillos", "MenuPlatillos.rpt"}, in that order.
const std::vector<MenuReportChoice>& menuReportChoices();

// The list's fields: "Numero" N2, "Nombre" C40, "Reporte" C20.
std::vector<ArrayField> menuReportFields();

// One row of the list per print, in order: number, title, file.
std::vector<BARRAYSERVER::Row> menuReportRows(const std::vector<MenuReportChoice>& choices);

}  // namespace vitaplena
