// Patients and the dated consultation sections.

#include "store/column_groups.h"
#include "store/table_layouts.h"

namespace vitaplena::layouts {

using namespace fields;
using columns::consultation;
using columns::consultationText;
using columns::kConsultationKey;

namespace {

// The tables with one record per consultation: a soft seek on the patient
// number lands on the newest one.
TagLayout newestFirst() {
    // The true third value is what the soft seek's newest-first landing relies on. consultaR3
    // indexes the same kConsultationKey without it.
    return {"PRINCIPAL", kConsultationKey, true};
}

// The family-history conditions, in the order of the record's check boxes;
// the diagnoses repeat them under another prefix.
FieldList conditions(const std::string& prefix) {
    // Yields twelve logical columns named prefix plus condition, in the listed order. The prefix
    // "AF" gives AFOBESIDAD through AFRENAL.
    FieldList out;
    for (const char* condition :
         {"OBESIDAD", "DIABETE1", "DIABETE2", "CARDIOV", "COLESTER", "TRIGLICE", "ARTERIAL", "GOTA",
          "ALCOHOL", "CANCER", "CIRROSIS", "RENAL"})
        out.push_back(logical(prefix + condition));
    return out;
}

// The analyser's limbs in its order: right leg, left leg, right arm, left arm.
FieldList limbs(const std::string& prefix) {
    // Yields four numeric 7.3 columns named prefix plus limb code, so "IMPEDANC" gives IMPEDANCPD,
    // IMPEDANCPI, IMPEDANCBD and IMPEDANCBI.
    FieldList out;
    for (const char* limb : {"PD", "PI", "BD", "BI"})
        out.push_back(numeric(prefix + limb, 7, 3));
    return out;
}

// The four limbs followed by the trunk.
FieldList limbsAndTrunk(const std::string& prefix) {
    // Appends the trunk as the fifth column, so "PCTGRASA" ends with PCTGRASATR.
    return join({limbs(prefix), {numeric(prefix + "TR", 7, 3)}});
}

}  // namespace

// The family-history flags follow OCUPACION, one per condition with the AF prefix. The three tags
// look a patient up by surnames, by given names or by file number (EXPEDIENTE on NUMERO).
const TableLayout& pacientes() {
    static const TableLayout layout{
        "PACIENTES",
        "PACIENTES",
        join({{numeric("NUMERO", 6), character("APELLIDOS", 40), character("NOMBRES", 40),
               date("NACIMIENTO"), character("SEXO", 1), character("OCUPACION", 40)},
              conditions("AF"),
              {memo("APERSPAT"), logical("PESARSE"), numeric("FRECPESO", 1), logical("PROBPESO"),
               numeric("TIPOPROB", 1), numeric("PESOHABIT", 7, 3), numeric("PESOMAX", 7, 3),
               character("INICIOPROB", 16), numeric("SEISMESES", 1), logical("MODIFDIETA"),
               logical("MODHORARIO"), logical("MODTIPALIM"), logical("MODCANTID"),
               numeric("APARIENCIA", 1), numeric("DESEO", 1), character("CNUMERO", 6),
               character("TELEFONOS", 40), character("EMAIL", 60)}}),
        {{"APELLIDOS", "APELLIDOS"}, {"NOMBRES", "NOMBRES"}, {"EXPEDIENTE", "NUMERO"}}};
    return layout;
}

// Impedance gets only the four limbs, while fat percentage, fat mass, lean mass and muscle mass
// each add the trunk. The single IMPEDANCIA column is separate from the four IMPEDANC limb
// columns.
const TableLayout& consulta1() {
    static const TableLayout layout{
        "CONSULTA1",
        "CONSULTA1",
        join({consultation(),
              {numeric("COMPLEXION", 1), numeric("ESTATURA", 3), numeric("PESO", 7, 3),
               numeric("IMC", 7, 3), numeric("PCTGRASA", 7, 3), numeric("CINTURA", 3),
               numeric("CADERA", 3), numeric("BRAZO", 3), numeric("MUNECA", 3), numeric("GEB", 5)},
              numerics({"IMPEDANCIA", "MASAGRASA", "MASAMAGRA", "AGUATOTAL", "PBICIPITAL",
                        "PTRICIPITA", "PSUBESCAPU", "PSUPRAILIA", "SUMAPLIEGS", "ICC", "AREAMBRAZO",
                        "PCTGRACORP", "PCTIDEALGR", "GRASAEXESO"},
                       7, 3),
              limbs("IMPEDANC"),
              limbsAndTrunk("PCTGRASA"),
              limbsAndTrunk("MSAGRASA"),
              limbsAndTrunk("MSAMAGRA"),
              limbsAndTrunk("MSAMUSCE")}),
        {newestFirst()}};
    return layout;
}

// Each meal has a logical flag and, under the same name with an L suffix, a one-digit numeric
// column.
const TableLayout& consulta2() {
    static const TableLayout layout{
        "CONSULTA2",
        "CONSULTA2",
        join({consultation(),
              {numeric("APETITOACT", 1), numeric("DISFRCOMER", 1)},
              logicals({"DESAYUNO", "LUNCH", "COMIDA", "COLACIONV", "CENA"}),
              numerics({"DESAYUNOL", "LUNCHL", "COMIDAL", "COLACIONVL", "CENAL", "MISMAHORA",
                        "SALTARSE", "ENTRECOM"},
                       1),
              {character("QUEHORA", 16), memo("TIPOALIM")},
              logicals({"Hambre", "Antojo", "Ansiedad", "Miedo", "Alegria", "Disciplina"})}),
        {newestFirst()}};
    return layout;
}

// Twenty-two logical symptom flags follow the free-text intolerances memo.
const TableLayout& consulta3() {
    static const TableLayout layout{
        "CONSULTA3",
        "CONSULTA3",
        join({consultation(),
              {memo("ALIMINTOL")},
              logicals({"MASTICACIO", "SALIVACION", "DEGLUCION",  "SABOR",     "NAUSEA",
                        "ASCO",       "VOMITO",     "MAREOS",     "REFLUJO",   "GASTRITIS",
                        "COLITIS",    "ESTRNIMIEN", "DIARREA",    "FLATULEN",  "ALERGIAS",
                        "GLUCOSA",    "GLUTEN",     "OINTOLERAN", "POLIFAGIA", "POLIDIPSIA",
                        "POLIURIA",   "NINGUNA"})}),
        {newestFirst()}};
    return layout;
}

// The five lipid and glucose values are whole numbers four digits wide; haemoglobin and albumin
// carry one decimal.
const TableLayout& consulta4() {
    static const TableLayout layout{
        "CONSULTA4",
        "CONSULTA4",
        join({consultation(),
              numerics({"GLUCOSA", "COLESTEROL", "LDL", "HDL", "TRIGLICER"}, 4),
              {numeric("HEMOGLOBIN", 4, 1), numeric("ALBUMINA", 4, 1), memo("OTROS")}}),
        {newestFirst()}};
    return layout;
}

// Only the year of menopause (ANOMENO) is kept, as four characters.
const TableLayout& consulta5() {
    static const TableLayout layout{
        "CONSULTA5",
        "CONSULTA5",
        join({consultation(),
              {character("MENARQUIA", 16), date("FUM"), numeric("CICLO", 2), numeric("SANGRADO", 2),
               numeric("EMBARAZOS", 2), logical("EMBARAZOAC"), character("ANTICONCEP", 20),
               logical("LACTANCIA"), logical("MENOPAUSIA"), character("ANOMENO", 4)}}),
        {newestFirst()}};
    return layout;
}

// Activity factors are 5.2 numerics, and the six energy-expenditure figures are whole numbers five
// digits wide.
const TableLayout& consulta6() {
    static const TableLayout layout{
        "CONSULTA6",
        "CONSULTA6",
        join({consultation(),
              numerics(
                  {"ACDESCANSO", "ACMUYLIGER", "ACLIGERA", "ACMODERADA", "ACINTENSA", "FACTORACT"},
                  5, 2),
              numerics({"GEB", "GEA", "GEYL", "GESYO", "GEENF", "GET"}, 5)}),
        {newestFirst()}};
    return layout;
}

// The diagnoses reuse the conditions with the DG prefix, so DGOBESIDAD lines up with the patient's
// AFOBESIDAD.
const TableLayout& consulta7() {
    static const TableLayout layout{"CONSULTA7",
                                    "CONSULTA7",
                                    join({consultation(), conditions("DG"), {memo("DIAGNOSTIC")}}),
                                    {newestFirst()}};
    return layout;
}

// A consultation holds one record per group, so the key appends the group to the patient and date
// and gives no newest-first flag. For patient 25, group 3, it is "    25" + the date as yyyymmdd +
// " 3".
const TableLayout& consulta8() {
    static const TableLayout layout{
        "CONSULTA8",
        "CONSULTA8",
        join({consultation(),
              {numeric("GRUPO", 2)},
              numerics({"ENERGIA", "NUMEQUIV", "KCAL", "PROTEINA", "LIPIDOS", "HDEC"}, 6, 1)}),
        {{"PRINCIPAL", "Str( NUMERO , 6, 0 ) +DToS( FECHA ) + Str( GRUPO, 2 )"}}};
    return layout;
}

// The key expression is written out here rather than taken from kConsultationKey, but it carries
// the same true flag.
const TableLayout& consulta9() {
    static const TableLayout layout{"CONSULTA9",
                                    "CONSULTA9",
                                    join({consultation(),
                                          {numeric("GENERTOT", 6)},
                                          numerics({"PCTPROTEIN", "PCTLIPIDOS", "PCTHDEC"}, 6, 1),
                                          {numeric("TKCAL", 6)},
                                          numerics({"TPROTEINAS", "TLIPIDOS", "THDEC"}, 6, 1)}),
                                    {{"PRINCIPAL", "Str( NUMERO , 6, 0 )  + DToS( FECHA )", true}}};
    return layout;
}

// ESPECIAL joins the character columns CNUMERO and CFECHA as they stand, with no Str or DToS
// conversion.
const TableLayout& consulta10() {
    static const TableLayout layout{"CONSULTA10",
                                    "CONSULTA10",
                                    join({consultation(),
                                          {memo("INICIAL"), memo("FINAL"), logical("DETALLE")},
                                          consultationText()}),
                                    {{"PRINCIPAL", "Str(NUMERO ,6, 0) + Dtos(FECHA )", true},
                                     {"ESPECIAL", "CNUMERO + CFECHA"}}};
    return layout;
}

// Both tags add the two-character ORDEN, so a consultation's lines stay in order under either key.
const TableLayout& consulta11() {
    static const TableLayout layout{
        "CONSULTA11",
        "CONSULTA11",
        join({consultation(), {numeric("ORDEN", 2), numeric("CLAVE", 4)}, consultationText()}),
        {{"PRINCIPAL", "Str( NUMERO ,6,0) + DToS( FECHA ) + Str( ORDEN, 2 )"},
         {"ESPECIAL", "CNUMERO + CFECHA + Str( ORDEN, 2 )"}}};
    return layout;
}

}  // namespace vitaplena::layouts
