#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

#include "store/app_context.h"

namespace vitaplena {

// A report's named variables, in the order they are set.
using ReportVariables = std::vector<std::pair<QString, QVariant>>;

// The practice's header every printed report carries, from the settings
// record as it stands: "Usuario", "dgp", "ssa", "Direccion", "Telefonos" and
// "Email", in that order.
ReportVariables reportHeaderVariables(const SettingsGlobals& settings);

}  // namespace vitaplena
