#pragma once

#include "record/patient_row.h"

namespace vitaplena {

namespace ui {
class Binder;
}

// Moving one page's members of a patient row through the controls a binder
// ties to their fields of "Pacientes.DBF", so a page names no field by hand.
// Members cross as they are: a group's number (the conversions to the table
// are the patient row's), a check box's flag, a weight, a text. A multi-line
// edit shows its lines apart and gives them back ending in CR LF, as the
// memo files of the data folder keep them.

// Shows the members of row that page holds. Throws ui::LayoutError when the
// binder has no control for one of them.
void showPatientFields(const ui::Binder& binder, const PatientRow& row, PatientPage page);

// Replaces the members of row that page holds with what the controls hold;
// texts without trailing blanks. Throws ui::LayoutError as above.
void takePatientFields(const ui::Binder& binder, PatientRow& row, PatientPage page);

}  // namespace vitaplena
