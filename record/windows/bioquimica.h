#pragma once

#include "record/windows/pagina2.h"

namespace vitaplena {

struct NumberSettings;

// "Evaluación Bioquímica", the biochemistry page of the patient record: the
// laboratory values of a consultation of "Consulta4.DBF" (glucose, total,
// HDL and LDL cholesterol, triglycerides, haemoglobin, albumin) with their
// reference values beside them, and a free text of other results. Any edit
// typed marks the page modified.
class BIOQUIMICA : public PAGINA2 {
    Q_OBJECT
  public:
    // Builds the page on the section BIOQUIMICA of model. REQUIRES: model
    // and settings outlive the page. Throws std::out_of_range when model has
    // no section BIOQUIMICA.
    BIOQUIMICA(QWidget* parent, RecordModel& model, NumberSettings& settings);
    ~BIOQUIMICA() override;

  private:
    void linkCaptions();
};

}  // namespace vitaplena
