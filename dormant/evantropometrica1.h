#pragma once

#include <QVariant>

#include "platform/ui/data_window.h"

namespace vitaplena {

struct NumberSettings;

// The older anthropometry page: body frame, the measures taken, the body
// composition read from an analyser, and what is worked out from them.
class EVANTROPOMETRICA1 : public ui::DataWindow {
    Q_OBJECT

  public:
    // numbers are the process's, shared by every edit, and outlive the
    // window; table may be null; extra is kept for the callers that pass one.
    explicit EVANTROPOMETRICA1(NumberSettings& numbers, QWidget* owner = nullptr, int controlId = 0,
                               xbase::Table* table = nullptr, const QVariant& extra = {});

  public slots:
    // The analyser's button: this page receives nothing, the live page does.
    void PBRECIBE();
};

// The layout the window is built from; its edits read numbers.
ui::WindowLayout evantropometrica1Layout(NumberSettings& numbers);

}  // namespace vitaplena
