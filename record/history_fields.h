#pragma once

#include <string_view>
#include <vector>

#include "controls/barrayserver.h"

// The fields of the in-memory history table of each dated page of the
// record window, the consultation's date first: eleven lists for thirteen
// pages, the three recall pages sharing one.
namespace vitaplena {

// The history fields of a page by its class name (EVANTROPOMETRICA,
// ACTFISICA, HABITOS, DIAGNOSTICO, HABITOS2, BIOQUIMICA, GINECOLOGICOS,
// RECORDATORIO1 to RECORDATORIO3, GUIAALIMENTARIA, RECOMENDACION,
// REPORTES). Throws std::out_of_range for any other page.
const std::vector<ArrayField>& historyFields(std::string_view page);

}  // namespace vitaplena
