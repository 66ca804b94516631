#include "record/verifica.h"

#include "platform/ui/date_text.h"

namespace vitaplena {

bool VERIFICA(const QString& caption, xbase::Date DFECHA, xbase::Date DFECHAF, xbase::Date today,
              const AskYesNo& ask) {
    if (DFECHA.empty()) return false;
    if (DFECHAF.empty()) return true;
    if (DFECHA == DFECHAF) return false;
    if (DFECHA == today) return true;
    return ask(verificaQuestion(caption, DFECHA), caption);
}

QString verificaQuestion(const QString& caption, xbase::Date DFECHA) {
    return QStringLiteral("¿Desea guardar la información de ") + caption +
           QStringLiteral(" para el ") + ui::dateText(DFECHA) + QStringLiteral(" ?");
}

bool REEMPLAZA(const QString& caption, xbase::Date DFECHA, bool hasRecord, const AskYesNo& ask) {
    return !hasRecord || ask(replaceQuestion(caption, DFECHA), caption, ui::DefaultAnswer::No);
}

QString replaceQuestion(const QString& caption, xbase::Date DFECHA) {
    return QStringLiteral("Ya existe la información de ") + caption + QStringLiteral(" del ") +
           ui::dateText(DFECHA) + QStringLiteral(". ¿Desea reemplazarla?");
}

}  // namespace vitaplena
