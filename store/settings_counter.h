#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace xbase {
class Table;
}

namespace vitaplena {

// A counter of the settings record that gave out no number: another station
// kept the record locked, or the counter already stands at its limit.
class SettingsCounterError : public std::runtime_error {
  public:
    enum class Reason { InUse, Exhausted };

    SettingsCounterError(Reason reason, std::string_view field);

    Reason reason() const { return reason_; }

  private:
    Reason reason_;
};

// Draws the next number of the counter `field` of the settings record
// ("Vitaplena.DBF", first record): locks the record, reads it afresh, writes
// the counter plus one and commits before the lock goes, so two stations never
// draw the same number. An empty table gets its record, the counter reading 0.
// Returns the number drawn.
//
// REQUIRES: settings is opened shared (or exclusive) and writable; field is a
// numeric field of it.
// Throws SettingsCounterError, with nothing written, when another holder keeps
// the record past the table's lock wait (InUse) or the counter already stands
// at limit or above (Exhausted); xbase::Error when the file cannot be written.
uint32_t drawSettingsCounter(xbase::Table& settings, std::string_view field, uint32_t limit);

}  // namespace vitaplena
