#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

#include "store/app_context.h"

namespace xbase {
class Table;
}

namespace vitaplena {

// Personal foods and saved recipes share one key counter, NUMINGRED of the
// settings record; their keys are five digits wide (RICVEING, CveIng), so the
// counter stops here.
inline constexpr uint32_t kLastIngredientKey = 99999;

// No key was drawn, with nothing written; the Spanish message says why, to
// show as it stands.
class IngredientNumberError : public std::runtime_error {
  public:
    explicit IngredientNumberError(QString message);

    const QString& message() const { return message_; }

  private:
    QString message_;
};

// GETNUMINGRED: the next key of a personal food or recipe, drawn from the
// settings counter NUMINGRED of context.servers.OBDCONTROL under the record's
// lock and written back before the lock goes. Throws IngredientNumberError
// when another station keeps the settings record past the lock wait, or when
// the counter already stands at kLastIngredientKey; xbase::Error when the
// file cannot be written. REQUIRES: OBDCONTROL is open.
uint32_t GETNUMINGRED(AppContext& context);
// The same drawn from the settings record open in settings.
uint32_t GETNUMINGRED(xbase::Table& settings);

}  // namespace vitaplena
