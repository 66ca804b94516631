// Daily menus, meal times, weekly programmes and their shopping lists.

#include "store/column_groups.h"
#include "store/table_layouts.h"

namespace vitaplena::layouts {

using namespace fields;

namespace {

// NUMERO01, PLATILLO01, ... NUMERO07, PLATILLO07: the dish of each day of the week.
FieldList weekDays() {
    // Each pass of the loop appends the day's number column before its dish column, so day 3
    // yields NUMERO03 and then PLATILLO03; the fixed "0" keeps every suffix two characters because
    // day never passes 7.
    FieldList out;
    for (int day = 1; day <= 7; ++day) {
        const std::string suffix = "0" + std::to_string(day);
        out.push_back(numeric("NUMERO" + suffix, 7));
        out.push_back(character("PLATILLO" + suffix, 70));
    }
    return out;
}

}  // namespace

// Read and written by position: the names inside say what each column holds;
// the file calls them Campo01, Campo02, ...
const TableLayout& menuMaster() {
    // The function-local static is built once, on the first call, and every later call returns the
    // same object. Positionally, MENU is Campo01, NOMBRE Campo02, COMENSALES Campo03 and COMIDA
    // Campo04, while Fecha and Hora sit outside generic and keep their names. For menu 12, meal 3,
    // the Principal key is "    12" + " 3".
    static const TableLayout layout{
        "MenuMaster",
        "MenuMaster",
        join({generic(join({{numeric("MENU", 6), character("NOMBRE", 70), numeric("COMENSALES", 6),
                             numeric("COMIDA", 2)},
                            columns::nutrientColumns(),
                            {numeric("LIQUIDOS", 5), numeric("VALOR49", 9, 2)}}),
                      1),
              {date("Fecha"), character("Hora", 8)}}),
        {{"Principal", "Str( Campo01, 6, 0 )+Str( Campo04, 2)"}, {"Nombre", "Campo02"}}};
    return layout;
}

const TableLayout& menuIngs() {
    // Producto orders a menu's ingredients by ingredient key. Proveed puts the supplier between
    // menu and ingredient, so the same lines can be walked grouped by supplier. Both pad Menu to
    // its own width of 7.
    static const TableLayout layout{
        "MenuIngs",
        "MenuIngs",
        {numeric("Menu", 7), numeric("Clave", 7), character("Descrip", 70), numeric("Proveed", 6),
         numeric("Cantidad", 13, 4), character("Unidad", 16), numeric("Precio_100", 11, 4),
         numeric("CantKg", 13, 4), character("UnidadB", 16), numeric("PesoUn", 7, 2),
         numeric("Contenido", 8, 2), character("UnidadCmpa", 16)},
        {{"Producto", "Str(Menu,7,0) + Str(Clave,7,0)"},
         {"Proveed", "Str(Menu,7,0) + Str(Proveed,6,0) + Str(Clave,7,0)"}}};
    return layout;
}

const TableLayout& menuIngCtl() {
    // The only tag indexes the numeric Menu column directly, with no Str padding.
    static const TableLayout layout{
        "MenuIngCtl",
        "MenuIngCtl",
        join({{numeric("Menu", 7), date("Fecha"), character("Hora", 8)},
              numerics({"Comensal1", "Comensal2", "Comensal3", "Comensal4", "Comensal5",
                        "Comensal6", "Comensal7", "Comensal8"},
                       6)}),
        {{"Menu", "Menu"}}};
    return layout;
}

const TableLayout& menuDetail() {
    static const TableLayout layout{
        "MenuDetail",
        "MenuDetail",
        join({{numeric("NUMERO", 6), numeric("COMIDA", 2), numeric("ORDEN", 2)},
              columns::foodLineItem("CLAVE", 7, "CANTIDAD", "UNIDAD"),
              columns::foodLineTail()}),
        {{"Principal", "Str( NUMERO, 6, 0)+Str( COMIDA, 2)+Str( ORDEN, 2)"}}};
    return layout;
}

const TableLayout& vpComidas() {
    // Unlike the other layouts here, its two names differ. The REGISTRO tag orders the meal times
    // by their number.
    static const TableLayout layout{
        "VpComidas",
        "Comidas",
        {character("Comida", 15), numeric("Comensales", 6), numeric("Numero", 2)},
        {{"REGISTRO", "NUMERO"}}};
    return layout;
}

const TableLayout& vpSapSemana() {
    // Three key columns come first, then the fourteen day columns from weekDays. The PRINCIPAL key
    // pads week, time and order to 5, 2 and 2 characters.
    static const TableLayout layout{
        "VPSAPSEMANA",
        "VPSAPSEMANA",
        join({{numeric("SEMANA", 5), numeric("TIEMPO", 2), numeric("ORDEN", 2)}, weekDays()}),
        {{"PRINCIPAL", "Str(Semana,5,0)+Str(Tiempo,2,0)+Str(Orden,2,0)"}}};
    return layout;
}

const TableLayout& vpSamSemana() {
    // NUMERO finds a week's day by padded week and day, for example "    4" + " 2". NOMBRE orders
    // the same records by name.
    static const TableLayout layout{
        "VPSAMSEMANA",
        "VPSAMSEMANA",
        {numeric("SEMANA", 5), numeric("DIA", 2), character("NOMBRE", 70), numeric("MENU", 6)},
        {{"NOMBRE", "NOMBRE"}, {"NUMERO", "Str(SEMANA,5,0)+Str(Dia,2,0)"}}};
    return layout;
}

const TableLayout& vpSemana() {
    // The two tags look a programme up by name or by its numeric week.
    static const TableLayout layout{"VPSEMANA",
                                    "VPSEMANA",
                                    {numeric("SEMANA", 5), character("NOMBRE", 60)},
                                    {{"NOMBRE", "NOMBRE"}, {"NUMERO", "SEMANA"}}};
    return layout;
}

}  // namespace vitaplena::layouts
