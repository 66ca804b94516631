#pragma once

#include <QVariant>

#include "platform/ui/data_window.h"

namespace vitaplena {

struct NumberSettings;

// The older page of the energy requirement: the basal, activity, pregnancy
// and weight energies and their total, the activity level on a slider, and
// examples of activity, kept beside the record window's own.
class GENERGETICO1 : public ui::DataWindow {
    Q_OBJECT

  public:
    // settings must outlive the window; table may be null; extra is kept for
    // the callers that pass one.
    explicit GENERGETICO1(NumberSettings& settings, QWidget* owner = nullptr, int controlId = 0,
                          xbase::Table* table = nullptr, const QVariant& extra = {});
};

// The layout the window is built from; settings must outlive the window.
ui::WindowLayout genergetico1Layout(NumberSettings& settings);

}  // namespace vitaplena
