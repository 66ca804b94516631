#pragma once

#include "record/windows/pagina2.h"

namespace vitaplena {

struct NumberSettings;

// "Diagnóstico": the conditions the professional diagnoses at a consultation
// and a free diagnostic text, kept in "Consulta7.DBF" one record per date.
// The page has no computations of its own: what it shows and gives back is
// its section's, and the dated page's views, handlers and history serve it
// unchanged.
class DIAGNOSTICO : public PAGINA2 {
    Q_OBJECT
  public:
    // REQUIRES: model holds the section DIAGNOSTICO; model and settings
    // outlive the page.
    DIAGNOSTICO(QWidget* parent, RecordModel& model, NumberSettings& settings);
};

}  // namespace vitaplena
