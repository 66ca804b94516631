// Foods, recipes, the settings record and the shipped tables with creators.

#include "store/column_groups.h"
#include "store/table_layouts.h"

namespace vitaplena::layouts {

using namespace fields;

namespace {

// The 73 positions of both foods tables under their names, with the widths of
// Personal.DBF. Positions 11 to 44 and 50 to 61 feed the nutrient vector.
const FieldList& foodPositions() {
    // Built once on the first call and returned by reference, so every layout below starts from
    // the same list. The groups are joined in the order written, which is their position order.
    static const FieldList positions = join({
        {character("INSTITUCIO", 25), numeric("CLAVE", 7), character("ALIMENTO", 70),
         logical("AGUA"), numeric("CANTIDAD", 5, 1), character("U_INDIV", 16),
         numeric("PU_INDIV", 7, 2), numeric("POR_COMES", 4, 2), numeric("P_BRUTO_G", 7, 2),
         numeric("P_NETO_G", 7, 1)},
        {numeric("E_KCAL100G", 5), numeric("HUMEDAD", 6, 2)},
        numerics({"PROTEINA_G", "LIPS_TOT", "AG_SAT", "AG_MONO", "AG_POLI"}, 7, 2),
        {numeric("COLESTEROL", 5)},
        numerics({"H_CARB_G", "AZUCAR_G", "FIBRA_G", "ALMIDON_G"}, 7, 2),
        {numeric("VA_RETIN", 7),      numeric("VA_UI", 7),         numeric("VB1_MG", 6, 2),
         numeric("VB2_MG", 6, 2),     numeric("VB6_MG", 6, 2),     numeric("VB12_MCG", 7, 2),
         numeric("VC_MG", 8, 2),      numeric("AFOLICO_MC", 8, 2), numeric("APANTO", 7, 2),
         numeric("NIACINA_MG", 7, 2), numeric("VE", 7, 2),         numeric("CA_MG", 6),
         numeric("COBRE", 7, 3),      numeric("HIERRO", 7, 2),     numeric("POTASIO", 6),
         numeric("MAGNESIO", 6),      numeric("MANGANESO", 7, 3),  numeric("SODIO", 6),
         numeric("FOSFORO", 5),       numeric("SELENIO", 7, 2),    numeric("ZINC", 6, 1),
         numeric("ETANOL", 5, 1)},
        {character("EQUIV", 20), character("ELEMENTO", 25), numeric("CANTPROD", 6, 2),
         numeric("CANT_1EQ", 2), numeric("NUMEQ_100G", 4, 1)},
        columns::foodGroupEquivalents(),
        {numeric("ASPARTAME", 5, 1), date("CAPTURA"), character("FUENTE", 10), character("REF", 13),
         character("INGLES", 80), character("MARCA_A", 25), numeric("PRESEN_C", 7, 2),
         numeric("PRESEN_PES", 4), numeric("KILO_C", 7, 2), character("MARCA", 25),
         character("PROVEEDOR", 20), date("FECHACOT")},
    });
    return positions;
}

// Where the shipped foods table was delivered with other widths than the
// personal foods; readers go by position, so only the widths differ.
const FieldList& shippedFoodWidths() {
    // An entry takes effect only when its name matches a foodPositions field, because replaced
    // goes by name. For example, POR_COMES goes from 4,2 in Personal to 5,2 here, and HUMEDAD from
    // 6,2 to 6,1.
    static const FieldList widths = {
        numeric("POR_COMES", 5, 2),  numeric("HUMEDAD", 6, 1),   numeric("PROTEINA_G", 6, 1),
        numeric("LIPS_TOT", 6, 2),   numeric("AG_SAT", 5, 1),    numeric("AG_MONO", 7, 1),
        numeric("AG_POLI", 7, 1),    numeric("H_CARB_G", 5, 1),  numeric("AZUCAR_G", 6, 1),
        numeric("FIBRA_G", 5, 1),    numeric("ALMIDON_G", 5, 1), numeric("VC_MG", 7, 1),
        numeric("AFOLICO_MC", 7, 1), numeric("SELENIO", 5),      numeric("NUMEQ_100G", 5, 2),
    };
    return widths;
}

// list with each field of replacements in place of the field of the same name.
FieldList replaced(FieldList list, const FieldList& replacements) {
    // The list is taken by value, so foodPositions stays as it is. Every field with a matching
    // name is overwritten in place and keeps its position, and a replacement whose name matches no
    // field is dropped.
    for (const xbase::FieldSpec& replacement : replacements)
        for (xbase::FieldSpec& field : list)
            if (field.name == replacement.name) field = replacement;
    return list;
}

// Positions 1 to 70 of the recipe master under their names.
const FieldList& recipePositions() {
    // Also built once; nutrientColumns supplies the positions after Cocinado.
    static const FieldList positions = join({
        {numeric("RDNUMERO", 7), numeric("RDCATEGO", 3), character("RDNOMBRE", 40), logical("RDOK"),
         memo("RDPREPARA"), memo("RDSUGEREN"), numeric("RDPORCION", 4), character("RDTAMPOR", 12),
         numeric("RDTPREP", 3), numeric("RDTCOCC", 3)},
        logicals({"RDDESAYUNO", "RDCOMIDA", "RDCENA", "RDLUNCH"}),
        {numeric("RDPERIODO", 3), date("RDULTIMA"), logical("RDCOMER"), character("RDCATEG2", 10),
         logical("RDNUNCA"), numeric("RDCOSTO", 1), date("Fecha"), character("Cocinado", 8)},
        columns::nutrientColumns(),
    });
    return positions;
}

}  // namespace

// Covers the same table as personalNamed, with the positions under generic names. NOMBRE and CLAVE
// point at Campo03 and Campo02, where personalNamed has ALIMENTO, the third position, and CLAVE,
// the second.
const TableLayout& personal() {
    static const TableLayout layout{"Personal",
                                    "Personal",
                                    generic(foodPositions(), 1),
                                    {{"NOMBRE", "Campo03"}, {"CLAVE", "Campo02"}}};
    return layout;
}

const TableLayout& personalNamed() {
    static const TableLayout layout{
        "Personal", "Personal", foodPositions(), {{"NOMBRE", "ALIMENTO"}, {"CLAVE", "CLAVE"}}};
    return layout;
}

// Keeps the names and order of the personal foods with the shipped widths, so a reader going by
// position sees the same columns in both tables.
const TableLayout& vpIngreds() {
    static const TableLayout layout{"VpIngreds",
                                    "VpIngreds",
                                    replaced(foodPositions(), shippedFoodWidths()),
                                    {{"NOMBRE", "ALIMENTO"}, {"CLAVE", "CLAVE"}}};
    return layout;
}

// Unlike vpRecetasMastNamed, this layout adds PESOPORCN after the recipe positions. Campo01 and
// Campo03 stand where RDNUMERO and RDNOMBRE stand.
const TableLayout& vpRecetasMast() {
    static const TableLayout layout{
        "VpRecetasMast",
        "VpRecetasMast",
        generic(join({recipePositions(), {numeric("PESOPORCN", 7, 1)}}), 1),
        {{"NOMBRE", "Campo03"}, {"NUMERO", "Campo01"}}};
    return layout;
}

// Uses the same recipe positions under their real names, without PESOPORCN.
const TableLayout& vpRecetasMastNamed() {
    static const TableLayout layout{"VpRecetasMast",
                                    "VpRecetasMast",
                                    recipePositions(),
                                    {{"NOMBRE", "RDNOMBRE"}, {"NUMERO", "RDNUMERO"}}};
    return layout;
}

// RECETA maps to an xBase expression rather than to a column. Str pads each number to its column's
// width, so recipe 12, order 3 gives "     12 3": seven characters, then two.
const TableLayout& vpRecetasIng() {
    static const TableLayout layout{
        "VpRecetasIng",
        "VpRecetasIng",
        join(
            {{numeric("RIRECETA", 7), numeric("RIPROCESO", 2), numeric("RIORDEN", 2)},
             columns::foodLineItem("RICVEING", 5, "RICANTIDAD", "RIUNIDAD"),
             {character("RIESPECIAL", 20)},
             numerics({"RIALTAFIBR", "RIBAJAGRAS", "RIBAJAAZUC", "RIALTACALC", "RIBAJASODI"}, 8, 3),
             columns::foodLineTail()}),
        {{"RECETA", "Str( RIRECETA,7 ) +Str( RIORDEN,2)"}}};
    return layout;
}

// Like equivalentes, this layout has an empty second name and no name mappings.
const TableLayout& vitaplena() {
    static const TableLayout layout{
        "VITAPLENA",
        "",
        {character("USUARIO", 70), character("Dir1", 70),   character("Dir2", 70),
         character("Dir3", 70),    numeric("NUMPAC", 6),    numeric("NUMINGRED", 7),
         numeric("NUMRECO", 6),    character("PUERTO", 4),  numeric("VELOCIDAD", 5),
         numeric("PARIDAD", 1),    numeric("BITSDATOS", 1), numeric("STOPBITS", 1),
         character("Tanita", 20),  numeric("Ponderacn", 1), character("Reg01", 20),
         character("Reg02", 20),   character("Reg03", 20),  character("Reg04", 20),
         numeric("NUMMENU", 6),    numeric("NUMSEMANA", 6)},
        {}};
    return layout;
}

// Its name mappings point CLAVE and CORTO at the columns of the same names.
const TableLayout& recomienda() {
    static const TableLayout layout{"RECOMIENDA",
                                    "RECOMIENDA",
                                    {numeric("CLAVE", 4), character("CORTO", 40), memo("COMPLETO")},
                                    {{"CLAVE", "CLAVE"}, {"CORTO", "CORTO"}}};
    return layout;
}

const TableLayout& equivalentes() {
    static const TableLayout layout{
        "EQUIVALENTES",
        "",
        {character("GRUPO", 40), numeric("EQKCAL", 4), numeric("EQPROT", 2), numeric("EQLIP", 2),
         numeric("EQHC", 3), numeric("PCT", 4, 1), character("IMPRESION", 20),
         numeric("CONSUMO", 3), character("GUIATXT", 6), character("GUIA", 10)},
        {}};
    return layout;
}

}  // namespace vitaplena::layouts
