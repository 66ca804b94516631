/*
 * Draws the next key of a personal food or recipe from the NUMINGRED settings counter, capped at
 * kLastIngredientKey. Any counter failure becomes an IngredientNumberError carrying a Spanish
 * message to show.
 */
#include "foods/ingredient_number.h"

#include "store/settings_counter.h"
#include "store/shared_servers.h"

namespace vitaplena {
namespace {

// InUse gets the try-again message; every other reason gets the out-of-keys message.
QString messageFor(SettingsCounterError::Reason reason) {
    if (reason == SettingsCounterError::Reason::InUse)
        return QStringLiteral("Otra estación está tomando un número; intente de nuevo.");
    return QStringLiteral("Ya no hay claves disponibles para ingredientes ni recetas.");
}

}  // namespace

IngredientNumberError::IngredientNumberError(QString message)
    : std::runtime_error(message.toStdString()), message_(std::move(message)) {}

uint32_t GETNUMINGRED(AppContext& context) {
    return GETNUMINGRED(serverTable(context.servers.OBDCONTROL, "Vitaplena.DBF"));
}

uint32_t GETNUMINGRED(xbase::Table& settings) {
    try {
        return drawSettingsCounter(settings, "NUMINGRED", kLastIngredientKey);
    } catch (const SettingsCounterError& error) {
        // Only SettingsCounterError is translated here; any other exception passes through
        // unchanged.
        throw IngredientNumberError(messageFor(error.reason()));
    }
}

}  // namespace vitaplena
