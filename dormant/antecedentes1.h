#pragma once

#include <QVariant>

#include "platform/ui/data_window.h"

namespace vitaplena {

// The older page of family and personal history, gastrointestinal problems,
// appetite and the meals of the day, kept beside the record window's own.
class ANTECEDENTES1 : public ui::DataWindow {
    Q_OBJECT

  public:
    // table may be null; extra is kept for the callers that pass one.
    ANTECEDENTES1(QWidget* owner = nullptr, int controlId = 0, xbase::Table* table = nullptr,
                  const QVariant& extra = {});
};

// The layout the window is built from.
ui::WindowLayout antecedentes1Layout();

}  // namespace vitaplena
