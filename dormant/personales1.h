#pragma once

#include <QVariant>

#include "platform/ui/data_window.h"

namespace vitaplena {

struct NumberSettings;

// The older page of personal data: names, birth date, sex, occupation, the
// age and class worked out from them, and the last menstruation, pregnancy
// and lactation, kept beside the record window's own.
class PERSONALES1 : public ui::DataWindow {
    Q_OBJECT

  public:
    // settings must outlive the window; table may be null; extra is kept for
    // the callers that pass one.
    explicit PERSONALES1(NumberSettings& settings, QWidget* owner = nullptr, int controlId = 0,
                         xbase::Table* table = nullptr, const QVariant& extra = {});
};

// The layout the window is built from; settings must outlive the window.
ui::WindowLayout personales1Layout(NumberSettings& settings);

}  // namespace vitaplena
