#pragma once

#include <QString>
#include <optional>

#include "controls/fieldspec.h"

namespace vitaplena {

// Why a calculator's result (its display text, "8125573.5" or "74.") cannot
// become the value of a numeric field of spec: laid out it would show as
// asterisks and be worth 0. The message names the result and the largest
// (or, for a negative result, the least) number the field takes. None when
// the field holds the result.
std::optional<QString> unfitResultMessage(const QString& result, const FIELDSPEC& spec,
                                          const NumberSettings& settings);

}  // namespace vitaplena
