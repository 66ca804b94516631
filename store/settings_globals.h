#pragma once

#include "store/app_context.h"
#include "store/settings_record.h"

namespace vitaplena {

// The settings globals a settings record gives: at start, after a save of
// the general-data window and after a backup or restore alike. Numbers out
// of their global's range take its nearest bound; LBC418 is on exactly for
// the model "Tanita BC-418", blanks around it ignored.
SettingsGlobals settingsGlobals(const SettingsRecord& record);

}  // namespace vitaplena
