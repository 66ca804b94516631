#pragma once

#include "record/windows/pagina2.h"

namespace vitaplena {

class RecordModel;
struct NumberSettings;

// "Síntomas", the symptoms page of the patient record: a dated checklist of
// 22 digestive and related symptoms and food intolerances, with one line for
// the foods that cause intolerance or discomfort, shown from and given back
// to the section HABITOS2 of model ("Consulta3.DBF"). Every handler is the
// dated page's own: a typed character or a click on a box marks the page
// modified. No box excludes another.
class HABITOS2 : public PAGINA2 {
    Q_OBJECT
  public:
    // REQUIRES: model has the section HABITOS2 and outlives the page; settings
    // outlives it. Throws as PAGINA2's constructor does.
    HABITOS2(QWidget* parent, RecordModel& model, NumberSettings& settings);
};

}  // namespace vitaplena
