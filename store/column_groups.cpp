#include "store/column_groups.h"

namespace vitaplena::columns {

using namespace fields;

FieldList consultation() {
    return {numeric("NUMERO", 6), date("FECHA")};
}

FieldList consultationText() {
    return {character("CNUMERO", 6), character("CFECHA", 8)};
}

const FieldList& foodGroupEquivalents() {
    static const FieldList columns =
        numerics({"EAZUCARES", "EAZGRASA", "ECARNE", "ECEREAL", "EETANOL", "EFRUTAS", "EGRASAS",
                  "EGR_PROT", "ELECHE", "ELECHEAZ", "ELEGUM", "EVERDURAS"},
                 5, 2);
    return columns;
}

const FieldList& nutrientColumns() {
    static const FieldList columns = join({
        {numeric("E_KCAL", 5),        numeric("HUMEDAD", 6, 1),    numeric("PROTEINA_G", 6, 1),
         numeric("LIPS_TOT", 6, 2),   numeric("AG_SAT", 5, 1),     numeric("AG_MONO", 7, 1),
         numeric("AG_POLI", 7, 1),    numeric("COLESTEROL", 5),    numeric("H_CARB_G", 5, 1),
         numeric("AZUCAR_G", 6, 1),   numeric("FIBRA_G", 5, 1),    numeric("ALMIDON_G", 5, 1),
         numeric("VA_RETIN", 7),      numeric("VA_UI", 7),         numeric("VB1_MG", 6, 2),
         numeric("VB2_MG", 6, 2),     numeric("VB6_MG", 6, 2),     numeric("VB12_MCG", 7, 2),
         numeric("VC_MG", 7, 1),      numeric("AFOLICO_MC", 7, 1), numeric("APANTO", 7, 2),
         numeric("NIACINA_MG", 7, 2), numeric("VE", 7, 2),         numeric("CA_MG", 6),
         numeric("COBRE", 7, 3),      numeric("HIERRO", 7, 2),     numeric("POTASIO", 6),
         numeric("MAGNESIO", 6),      numeric("MANGANESO", 7, 3),  numeric("SODIO", 6),
         numeric("FOSFORO", 5),       numeric("SELENIO", 5),       numeric("ZINC", 6, 1),
         numeric("ETANOL", 5, 1)},
        foodGroupEquivalents(),
        {numeric("ASPARTAME", 5, 1), character("EQUIV", 20)},
    });
    return columns;
}

FieldList foodLineItem(const char* keyName, int keyLength, const char* quantityName,
                       const char* unitName) {
    return {numeric(keyName, keyLength), numeric(quantityName, 8, 3), character(unitName, 16)};
}

const FieldList& foodLineTail() {
    static const FieldList columns = {character("UNIDADB", 16), numeric("PesoUnit", 8, 3),
                                      numeric("PorComes", 8, 3), numeric("PesoNeto", 10, 3)};
    return columns;
}

}  // namespace vitaplena::columns
