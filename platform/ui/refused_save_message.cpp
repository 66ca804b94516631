#include "platform/ui/refused_save_message.h"

namespace vitaplena::ui {

QString nothingSavedSentence() {
    return QStringLiteral("No se guardó ningún cambio.");
}

QString refusedSaveMessage(const QString& reason) {
    return reason + QStringLiteral("\n\n") + nothingSavedSentence();
}

}  // namespace vitaplena::ui
