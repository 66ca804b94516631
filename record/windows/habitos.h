#pragma once

#include "record/windows/pagina2.h"

class QAbstractButton;

namespace vitaplena {

struct NumberSettings;

// "Habitos Alimentarios", the eating-habits page of the patient record: a
// dated questionnaire of "Consulta2.DBF" about the patient's appetite, the
// meals of a day and where each is eaten, regular meal times, the feelings
// that make the patient eat, skipping meals and eating between them. The
// meal places are chosen from ALUGARES and hold its codes; a place no meal
// has shows "N/A" (code 0). Ticking a meal changes nothing else on the page.
class HABITOS : public PAGINA2 {
    Q_OBJECT
  public:
    // Builds the page on the section HABITOS of model. REQUIRES: model and
    // settings outlive the page. Throws std::out_of_range when model has no
    // section HABITOS.
    HABITOS(QWidget* parent, RecordModel& model, NumberSettings& settings);
    ~HABITOS() override;

  protected:
    // A click on a radio button or check box marks the page modified; a
    // push button's does not.
    void BUTTONCLICK(QAbstractButton* control) override;

  private:
    void fillPlaces();
    void linkCaptions();
};

}  // namespace vitaplena
