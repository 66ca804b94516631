#include "record/patient_row.h"

#include <cmath>
#include <cstring>

#include "xbase/table.h"

namespace vitaplena {
namespace {

using P = PatientPage;
using C = PatientConversion;
using R = PatientRow;

int wholeNumber(double value) {
    return static_cast<int>(std::lround(value));
}

// Reads one field into its member; a yes/no group shows 1 for TRUE, else 2.
struct FieldReader {
    const xbase::Table& table;
    const PatientField& field;
    PatientRow& row;

    void operator()(QString R::*m) const {
        row.*m = QString::fromStdString(table.getText(field.name));
    }
    void operator()(xbase::Date R::*m) const { row.*m = table.getDate(field.name); }
    void operator()(double R::*m) const { row.*m = table.getNumber(field.name); }
    void operator()(bool R::*m) const { row.*m = table.getLogical(field.name); }
    void operator()(int R::*m) const {
        if (field.conversion == C::YesNoGroup)
            row.*m = table.getLogical(field.name) ? 1 : 2;
        else
            row.*m = wholeNumber(table.getNumber(field.name));
    }
};

// Writes one member into its field; a yes/no group is TRUE only for 1, so an
// unanswered group (0) is stored as FALSE.
struct FieldWriter {
    xbase::Table& table;
    const PatientField& field;
    const PatientRow& row;

    void operator()(QString R::*m) const { table.putString(field.name, (row.*m).toStdString()); }
    void operator()(xbase::Date R::*m) const { table.putDate(field.name, row.*m); }
    void operator()(double R::*m) const { table.putNumber(field.name, row.*m); }
    void operator()(bool R::*m) const { table.putLogical(field.name, row.*m); }
    void operator()(int R::*m) const {
        if (field.conversion == C::YesNoGroup)
            table.putLogical(field.name, row.*m == 1);
        else
            table.putNumber(field.name, row.*m);
    }
};

}  // namespace

const std::vector<PatientField>& patientFields() {
    static const std::vector<PatientField> fields = {
        {"NUMERO", P::None, C::AsIs, &R::NUMERO},
        {"APELLIDOS", P::PERSONALES, C::AsIs, &R::CAPELLIDOS},
        {"NOMBRES", P::PERSONALES, C::AsIs, &R::CNOMBRES},
        {"NACIMIENTO", P::PERSONALES, C::AsIs, &R::DNACIMIENTO},
        {"SEXO", P::PERSONALES, C::AsIs, &R::CSEXO},
        {"OCUPACION", P::PERSONALES, C::AsIs, &R::COCUPACION},
        {"AFOBESIDAD", P::FAMILIARES, C::AsIs, &R::LOBESIDAD},
        {"AFDIABETE1", P::FAMILIARES, C::AsIs, &R::LDIABETES1},
        {"AFDIABETE2", P::FAMILIARES, C::AsIs, &R::LDIABETES2},
        {"AFCARDIOV", P::FAMILIARES, C::AsIs, &R::LCARDIOVASCULAR},
        {"AFCOLESTER", P::FAMILIARES, C::AsIs, &R::LCOLESTEROL},
        {"AFTRIGLICE", P::FAMILIARES, C::AsIs, &R::LTRIGLICERIDO},
        {"AFARTERIAL", P::FAMILIARES, C::AsIs, &R::LARTERIAL},
        {"AFGOTA", P::FAMILIARES, C::AsIs, &R::LGOTA},
        {"AFALCOHOL", P::FAMILIARES, C::AsIs, &R::LALCOHOL},
        {"AFCANCER", P::FAMILIARES, C::AsIs, &R::LCANCER},
        {"AFCIRROSIS", P::FAMILIARES, C::AsIs, &R::LCIRROSIS},
        {"AFRENAL", P::FAMILIARES, C::AsIs, &R::LRENAL},
        {"APERSPAT", P::FAMILIARES, C::AsIs, &R::CPPATOLOGICOS},
        {"PESARSE", P::ANTROPOMETRICA, C::YesNoGroup, &R::RGBACOSTUMBRA},
        {"FRECPESO", P::ANTROPOMETRICA, C::ChoiceGroup, &R::RBGFRECUENCIA},
        {"PROBPESO", P::ANTROPOMETRICA, C::YesNoGroup, &R::RGBPROBLEMA},
        {"TIPOPROB", P::ANTROPOMETRICA, C::ChoiceGroup, &R::RBGTIPOPROB},
        {"PESOHABIT", P::ANTROPOMETRICA, C::AsIs, &R::NPESOHAB},
        {"PESOMAX", P::ANTROPOMETRICA, C::AsIs, &R::NPESOMAX},
        {"INICIOPROB", P::ANTROPOMETRICA, C::AsIs, &R::CINICIO},
        {"SEISMESES", P::ANTROPOMETRICA, C::ChoiceGroup, &R::RGBSEISMESES},
        {"MODIFDIETA", P::ANTROPOMETRICA, C::YesNoGroup, &R::RBGMODIFICA},
        {"MODHORARIO", P::ANTROPOMETRICA, C::AsIs, &R::LHORARIO},
        {"MODTIPALIM", P::ANTROPOMETRICA, C::AsIs, &R::LTIPOALIM},
        {"MODCANTID", P::ANTROPOMETRICA, C::AsIs, &R::LCANTIDADES},
        {"APARIENCIA", P::ANTROPOMETRICA, C::ChoiceGroup, &R::RBGAPARIENCIA},
        {"DESEO", P::ANTROPOMETRICA, C::ChoiceGroup, &R::RGBDESEO},
        {"CNUMERO", P::None, C::AsIs, &R::CNUMERO},
        {"TELEFONOS", P::PERSONALES, C::AsIs, &R::CTELEFONOS},
        {"EMAIL", P::PERSONALES, C::AsIs, &R::CEMAIL},
    };
    return fields;
}

bool isNameField(const PatientField& field) {
    return std::strcmp(field.name, "APELLIDOS") == 0 || std::strcmp(field.name, "NOMBRES") == 0;
}

void readPatientRow(const xbase::Table& table, PatientRow& row) {
    for (const PatientField& field : patientFields())
        if (table.fieldIndex(field.name)) std::visit(FieldReader{table, field, row}, field.member);
}

void writePatientFields(xbase::Table& table, const PatientRow& row,
                        const std::function<bool(const PatientField&)>& which) {
    for (const PatientField& field : patientFields())
        if (which(field) && table.fieldIndex(field.name))
            std::visit(FieldWriter{table, field, row}, field.member);
}

}  // namespace vitaplena
