#pragma once

namespace vitaplena {

struct SettingsGlobals;
struct SettingsRecord;

// Puts what the general-data window saved into the program's settings, so the
// analyser link and the reports use it at once. The registration numbers are
// not the window's and stay as they are.
void copySavedSettings(const SettingsRecord& saved, SettingsGlobals& globals);

}  // namespace vitaplena
