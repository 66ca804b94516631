#include "layouts.h"

#include <stdexcept>

namespace refgen {

const std::vector<int> kGrowthPercentiles = {3, 5, 10, 25, 50, 75, 90, 95, 97};
const std::vector<int> kBmiPercentiles = {3, 5, 10, 25, 50, 75, 85, 90, 95, 97};

std::size_t fieldIndex(const ShippedTable& table, const std::string& name) {
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        if (table.fields[i].name == name) return i;
    }
    throw std::out_of_range(table.fileName + " has no field " + name);
}

namespace {

FieldDef chr(const std::string& name, int length) {
    return {name, 'C', length, 0};
}
FieldDef num(const std::string& name, int length, int decimals = 0) {
    return {name, 'N', length, decimals};
}

// Appends one numeric field per percentile: prefix followed by "P" and the percentile.
void addPercentiles(std::vector<FieldDef>& fields, const std::string& prefix,
                    const std::vector<int>& percentiles, int length, int decimals) {
    for (int p : percentiles)
        fields.push_back(num(prefix + "P" + std::to_string(p), length, decimals));
}

// L, M and S of the LMS curve that the following percentiles come from.
void addLms(std::vector<FieldDef>& fields, const std::string& prefix) {
    fields.push_back(num(prefix + "L", 10, 6));
    fields.push_back(num(prefix + "M", 10, 5));
    fields.push_back(num(prefix + "S", 10, 7));
}

}  // namespace

ShippedTable foodsLayout() {
    ShippedTable t{"VpIngreds.Dbf", {}, {{"NOMBRE", "ALIMENTO"}, {"CLAVE", "CLAVE"}}, {}};
    t.fields = {
        chr("INSTITUCIO", 25),   num("CLAVE", 7),         chr("ALIMENTO", 70),
        {"AGUA", 'L', 1, 0},     num("CANTIDAD", 5, 1),   chr("U_INDIV", 16),
        num("PU_INDIV", 7, 2),   num("POR_COMES", 5, 2),  num("P_BRUTO_G", 7, 2),
        num("P_NETO_G", 7, 1),   num("E_KCAL100G", 5),    num("HUMEDAD", 6, 1),
        num("PROTEINA_G", 6, 1), num("LIPS_TOT", 6, 2),   num("AG_SAT", 5, 1),
        num("AG_MONO", 7, 1),    num("AG_POLI", 7, 1),    num("COLESTEROL", 5),
        num("H_CARB_G", 5, 1),   num("AZUCAR_G", 6, 1),   num("FIBRA_G", 5, 1),
        num("ALMIDON_G", 5, 1),  num("VA_RETIN", 7),      num("VA_UI", 7),
        num("VB1_MG", 6, 2),     num("VB2_MG", 6, 2),     num("VB6_MG", 6, 2),
        num("VB12_MCG", 7, 2),   num("VC_MG", 7, 1),      num("AFOLICO_MC", 7, 1),
        num("APANTO", 7, 2),     num("NIACINA_MG", 7, 2), num("VE", 7, 2),
        num("CA_MG", 6),         num("COBRE", 7, 3),      num("HIERRO", 7, 2),
        num("POTASIO", 6),       num("MAGNESIO", 6),      num("MANGANESO", 7, 3),
        num("SODIO", 6),         num("FOSFORO", 5),       num("SELENIO", 5),
        num("ZINC", 6, 1),       num("ETANOL", 5, 1),     chr("EQUIV", 20),
        chr("ELEMENTO", 25),     num("CANTPROD", 6, 2),   num("CANT_1EQ", 2),
        num("NUMEQ_100G", 5, 2),
    };
    for (const char* e : {"EAZUCARES", "EAZGRASA", "ECARNE", "ECEREAL", "EETANOL", "EFRUTAS",
                          "EGRASAS", "EGR_PROT", "ELECHE", "ELECHEAZ", "ELEGUM", "EVERDURAS"}) {
        t.fields.push_back(num(e, 5, 2));
    }
    const std::vector<FieldDef> tail = {
        num("ASPARTAME", 5, 1), {"CAPTURA", 'D', 8, 0}, chr("FUENTE", 10),
        chr("REF", 13),         chr("INGLES", 80),      chr("MARCA_A", 25),
        num("PRESEN_C", 7, 2),  num("PRESEN_PES", 4),   num("KILO_C", 7, 2),
        chr("MARCA", 25),       chr("PROVEEDOR", 20),   {"FECHACOT", 'D', 8, 0},
    };
    t.fields.insert(t.fields.end(), tail.begin(), tail.end());
    if (t.fields.size() != 73) throw std::logic_error("the foods layout must have 73 fields");
    return t;
}

ShippedTable recommendationsLayout() {
    return {"Recomienda.DBF",
            {num("CLAVE", 4), chr("CORTO", 40), {"COMPLETO", 'M', 10, 0}},
            {{"CLAVE", "CLAVE"}, {"CORTO", "CORTO"}},
            {}};
}

ShippedTable equivalentsLayout() {
    return {"Equivalentes.Dbf",
            {chr("GRUPO", 40), num("EQKCAL", 4), num("EQPROT", 2), num("EQLIP", 2), num("EQHC", 3),
             num("PCT", 4, 1), chr("IMPRESION", 20), num("CONSUMO", 3), chr("GUIATXT", 6),
             chr("GUIA", 10)},
            {},
            {}};
}

ShippedTable analyserLayout() {
    return {"VpTanita.dbf",
            {chr("MODELO", 20), num("BAUDS", 5), num("BYTESIZE", 1), num("STOPBITS", 1),
             chr("PARITY", 1)},
            {},
            {}};
}

ShippedTable intakeLayout() {
    ShippedTable t{"IDR.DBF",
                   {chr("SEXO", 1), num("EDAD", 5, 1), chr("ESPECIAL", 1)},
                   {{"PRINCIPAL", "SEXO +Str( EDAD , 5, 1) + ESPECIAL"}},
                   {}};
    const std::vector<FieldDef> intakes = {
        num("VITA", 7, 1),       num("TIAMINA", 5, 2),    num("RIBOFLAVIN", 5, 2),
        num("PIRIDOXINA", 5, 2), num("VITB12", 5, 2),     num("VITC", 6, 1),
        num("AFOLICO", 6, 1),    num("APANTOTENI", 5, 2), num("NIACINA", 5, 1),
        num("VITE", 5, 1),       num("CALCIO", 6, 1),     num("HIERRO", 6, 2),
        num("MAGNESIO", 6, 1),   num("FOSFORO", 6, 1),    num("SELENIO", 5, 1),
        num("ZINC", 5, 1),
    };
    t.fields.insert(t.fields.end(), intakes.begin(), intakes.end());
    t.fields.push_back(chr("GRUPO", 40));
    return t;
}

ShippedTable skinfoldFatLayout() {
    return {"GrasaPliegue.DBF",
            {chr("SEXO", 1), num("SUMA", 3), num("MENOS30", 5, 1), num("DE30A39", 5, 1),
             num("DE40A49", 5, 1), num("MAS50", 5, 1)},
            {{"PRINCIPAL", "SEXO+STR(SUMA,3)"}},
            {}};
}

ShippedTable idealFatLayout() {
    return {"GrasaIdeal.DBF",
            {chr("SEXO", 1), num("EDAD", 3), num("INFERIOR", 4, 1), num("SUPERIOR", 4, 1)},
            {{"PRINCIPAL", "SEXO+STR(EDAD,3)"}},
            {}};
}

ShippedTable childEnergyLayout() {
    ShippedTable t{"EnergiaNinos.Dbf", {num("MESES", 3)}, {{"MESES", "MESES"}}, {}};
    for (const char* sex : {"H_", "M_"}) {
        const std::string s = sex;
        t.fields.push_back(num(s + "PESO", 6, 2));
        for (const char* level : {"1", "2", "3"}) {
            t.fields.push_back(num(s + "KCAL" + level, 5));
            t.fields.push_back(num(s + "KCALKG" + level, 5, 1));
            t.fields.push_back(num(s + "MJ" + level, 6, 2));
        }
    }
    return t;
}

ShippedTable childBmiLayout() {
    ShippedTable t{"IMCNinos.Dbf", {num("MESES", 3)}, {{"MESES", "MESES"}}, {}};
    addPercentiles(t.fields, "H_", kBmiPercentiles, 5, 2);
    addPercentiles(t.fields, "M_", kBmiPercentiles, 5, 2);
    return t;
}

ShippedTable childAgeLayout() {
    ShippedTable t{"NinosRef1.Dbf",
                   {chr("SEXO", 1), num("MESES", 3)},
                   {{"PRINCIPAL", "SEXO+STR(MESES,3)"}},
                   {}};
    addLms(t.fields, "PESO_");
    addPercentiles(t.fields, "PESO_", kGrowthPercentiles, 6, 2);
    addLms(t.fields, "TALLA_");
    addPercentiles(t.fields, "TALLA_", kGrowthPercentiles, 6, 1);
    addLms(t.fields, "CC_");
    addPercentiles(t.fields, "CC_", kGrowthPercentiles, 5, 1);
    return t;
}

ShippedTable childHeightLayout() {
    ShippedTable t{"NinosRef2.Dbf", {num("TALLA", 3)}, {{"TALLA", "TALLA"}}, {}};
    addLms(t.fields, "H_");
    addPercentiles(t.fields, "H_", kGrowthPercentiles, 6, 2);
    addLms(t.fields, "M_");
    addPercentiles(t.fields, "M_", kGrowthPercentiles, 6, 2);
    return t;
}

}  // namespace refgen
