#include "store/settings_counter.h"

#include <string>

#include "store/settings_record.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

std::string describe(SettingsCounterError::Reason reason, std::string_view field) {
    const std::string name(field);
    if (reason == SettingsCounterError::Reason::InUse)
        return "the settings record is locked by another holder; no " + name + " was drawn";
    return "the counter " + name + " stands at its limit; no number was drawn";
}

// The counter read and raised inside the record's lock.
uint32_t raiseCounter(xbase::Table& settings, std::string_view field, uint32_t limit) {
    const double last = settings.getNumber(field);
    if (last >= limit) throw SettingsCounterError(SettingsCounterError::Reason::Exhausted, field);
    const auto next = static_cast<uint32_t>(last) + 1;
    settings.putNumber(field, next);
    return next;
}

}  // namespace

SettingsCounterError::SettingsCounterError(Reason reason, std::string_view field)
    : std::runtime_error(describe(reason, field)), reason_(reason) {}

uint32_t drawSettingsCounter(xbase::Table& settings, std::string_view field, uint32_t limit) {
    uint32_t number = 0;
    try {
        updateSettingsRecord(settings,
                             [&](xbase::Table& t) { number = raiseCounter(t, field, limit); });
    } catch (const xbase::Error& error) {
        if (error.code() != xbase::ErrorCode::LockFailed) throw;
        throw SettingsCounterError(SettingsCounterError::Reason::InUse, field);
    }
    return number;
}

}  // namespace vitaplena
