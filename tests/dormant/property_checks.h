#pragma once

#include <QString>
#include <QVariant>

#include "platform/ui/data_window.h"

// The checks every older data window's properties go through.
namespace vitaplena::testing {

// Sets value on a window over no table and on one bound to a table, and
// expects each to give it back, the bound one from its control as well.
void expectRoundTrip(ui::DataWindow& loose, ui::DataWindow& bound, const QString& name,
                     const QVariant& value);

// Expects window to refuse value for name with an error naming it.
void expectRefused(ui::DataWindow& window, const QString& name, const QVariant& value);

}  // namespace vitaplena::testing
