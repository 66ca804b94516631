#pragma once

#include <QString>
#include <functional>
#include <variant>
#include <vector>

#include "xbase/date.h"

namespace xbase {
class Table;
}

namespace vitaplena {

// The page of the record window that shows a field of the patient row; the
// number and its text belong to no page.
enum class PatientPage { None, PERSONALES, FAMILIARES, ANTROPOMETRICA };

// How a page value and its field meet.
enum class PatientConversion {
    AsIs,        // copied unchanged both ways
    YesNoGroup,  // a logical field under a radio group of 1 "Sí" and 2 "No"
    ChoiceGroup  // a one-digit number under a radio group of 1, 2, 3 ... (0: none)
};

// The patient row of "Pacientes.DBF" as the three pages hold it, one member
// per field, named as the page names its value. Texts carry no trailing
// blanks; groups hold the number of the chosen button, 0 when none.
struct PatientRow {
    int NUMERO = 0;
    // Personal data.
    QString CAPELLIDOS;
    QString CNOMBRES;
    xbase::Date DNACIMIENTO;
    QString CSEXO;  // "H" or "M"; longer texts keep their first character
    QString COCUPACION;
    QString CTELEFONOS;
    QString CEMAIL;
    // Family history.
    bool LOBESIDAD = false;
    bool LDIABETES1 = false;
    bool LDIABETES2 = false;
    bool LCARDIOVASCULAR = false;
    bool LCOLESTEROL = false;
    bool LTRIGLICERIDO = false;
    bool LARTERIAL = false;
    bool LGOTA = false;
    bool LALCOHOL = false;
    bool LCANCER = false;
    bool LCIRROSIS = false;
    bool LRENAL = false;
    QString CPPATOLOGICOS;
    // Weight history.
    int RGBACOSTUMBRA = 0;
    int RBGFRECUENCIA = 0;
    int RGBPROBLEMA = 0;
    int RBGTIPOPROB = 0;
    double NPESOHAB = 0;
    double NPESOMAX = 0;
    QString CINICIO;
    int RGBSEISMESES = 0;
    int RBGMODIFICA = 0;
    bool LHORARIO = false;
    bool LTIPOALIM = false;
    bool LCANTIDADES = false;
    int RBGAPARIENCIA = 0;
    int RGBDESEO = 0;
    QString CNUMERO;  // the number as six-character text, read back trimmed

    bool operator==(const PatientRow&) const = default;
};

using PatientMember = std::variant<QString PatientRow::*, xbase::Date PatientRow::*,
                                   double PatientRow::*, int PatientRow::*, bool PatientRow::*>;

// One field of the patient row: its name in the table, its page, how it
// converts and the member that holds it.
struct PatientField {
    const char* name;
    PatientPage page;
    PatientConversion conversion;
    PatientMember member;
};

// The 36 fields of "Pacientes.DBF" in the table's order.
const std::vector<PatientField>& patientFields();

// True for APELLIDOS and NOMBRES, whose change the user confirms.
bool isNameField(const PatientField& field);

// Every field of the table's current record into row, converted for the
// pages; a field the table lacks (an older layout) leaves its member as it
// was. REQUIRES: table is "Pacientes.DBF"; at EOF the fields read empty.
void readPatientRow(const xbase::Table& table, PatientRow& row);

// Puts the fields that `which` picks from row into the table's current
// record, converted for the table, in the table's order, passing over a
// field the table lacks; nothing is committed. REQUIRES: what xbase::Table::put requires (a current
// record this handle has locked). Throws xbase::Error as put does.
void writePatientFields(xbase::Table& table, const PatientRow& row,
                        const std::function<bool(const PatientField&)>& which);

}  // namespace vitaplena
