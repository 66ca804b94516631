// Report data of the clinical reports and the 24-hour recalls.

#include "store/column_groups.h"
#include "store/table_layouts.h"

namespace vitaplena::layouts {

using namespace fields;
using columns::consultation;
using columns::consultationText;

// The columns of consulta8 are extended with the impression, the guide text and the consumption.
// Both tags end with the group padded by Str(GRUPO, 2, 0), so each consultation's groups sort in
// numeric order.
const TableLayout& consultaR1() {
    static const TableLayout layout{
        "ConsultaR1",
        "ConsultaR1",
        join({consultation(),
              {numeric("GRUPO", 2)},
              numerics({"ENERGIA", "NUMEQUIV", "KCAL", "PROTEINA", "LIPIDOS", "HDEC"}, 6, 1),
              {character("IMPRESION", 20), character("GUIATXT", 6), numeric("CONSUMO", 6, 1)},
              consultationText()}),
        {{"PRINCIPAL", "Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2,0 )"},
         {"ESPECIAL", "CNUMERO +CFECHA + Str( GRUPO, 2,0 )"}}};
    return layout;
}

// There is one record per patient and date, and the tag carries no third value, so it orders dates
// ascending.
const TableLayout& consultaR2() {
    static const TableLayout layout{
        "CONSULTAR2",
        "CONSULTAR2",
        join({consultation(),
              {numeric("COMPLEXION", 1), numeric("ESTATURA", 3), numeric("PESO", 7, 3),
               numeric("CINTURA", 3), numeric("IMC", 7, 3), numeric("ICC", 7, 3),
               numeric("PCTGRASA", 7, 3), numeric("FACTORACT", 5, 2)},
              numerics({"PESO1", "PESO2", "ICC1", "ICC2", "PCTGRASA1", "PCTGRASA2"}, 7, 3),
              {numeric("SEMEMBARZO", 3)},
              numerics({"GLUCOSA", "COLESTEROL", "LDL", "HDL", "TRIGLICER"}, 4),
              {character("DXIMC", 20), character("DXICC", 20), character("DXCINTURA", 20),
               character("DXGRASA", 20), memo("COMENTARIO")}}),
        {{"PRINCIPAL", "Str(NUMERO, 6, 0) + Dtos(FECHA)"}}};
    return layout;
}

// Unlike newestFirst, this tag passes no third value with kConsultationKey.
const TableLayout& consultaR3() {
    static const TableLayout layout{
        "CONSULTAR3",
        "CONSULTAR3",
        join({consultation(),
              {character("EDAD", 12), numeric("PESO", 7, 3), numeric("ESTATURA", 3),
               numeric("IMC", 7, 3), numeric("CIRCCEF", 7, 3)},
              numerics({"PCTPESOED", "PCTESTEDAD", "PCTPESOEST", "PCTCCEDAD", "PCTIMCEDAD"}, 3),
              {numeric("HEMOGLOBIN", 4, 1), numeric("ALBUMINA", 4, 1), numeric("GLUCOSA", 4),
               logical("MENOR2A")}}),
        {{"PRINCIPAL", columns::kConsultationKey}}};
    return layout;
}

// Read and written by position: the names inside say what each column holds;
// the file calls them Campo01, Campo02, ...
const TableLayout& recordatorio() {
    // Positionally, Campo01 is NUMERO, Campo02 FECHA, Campo03 DIA and Campo04 COMIDA. For patient
    // 25, day 2, meal 4 the key is "    25" + yyyymmdd + "2" + "4", since the one-digit columns
    // pad to width 1.
    static const TableLayout layout{
        "Recordatorio",
        "Recordatorio",
        generic(
            join({{numeric("NUMERO", 6), date("FECHA"), numeric("DIA", 1), numeric("COMIDA", 1)},
                  columns::nutrientColumns(),
                  {numeric("LIQUIDOS", 5)}}),
            1),
        {{"Principal", "Str( Campo01, 6, 0 )+DToS( Campo02 )+Str( Campo03, 1)+Str( Campo04, 1)"}}};
    return layout;
}

// Lines sort by patient, date, day, meal and then their two-digit order within the meal.
const TableLayout& recordatDet() {
    static const TableLayout layout{
        "RecordatDet",
        "RecordatDet",
        join({consultation(),
              {numeric("DIA", 1), numeric("COMIDA", 1), numeric("ORDEN", 2)},
              columns::foodLineItem("CLAVE", 7, "CANTIDAD", "UNIDAD"),
              columns::foodLineTail()}),
        {{"Principal",
          "Str( NUMERO, 6, 0)+DToS( FECHA )+Str( DIA, 1)+Str( COMIDA, 1)+Str( ORDEN, 2)"}}};
    return layout;
}

}  // namespace vitaplena::layouts
