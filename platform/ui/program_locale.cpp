#include "platform/ui/program_locale.h"

namespace vitaplena::ui {

QLocale programLocale() {
    return QLocale(QLocale::Spanish, QLocale::Mexico);
}

void useProgramLocale() {
    QLocale::setDefault(programLocale());
}

}  // namespace vitaplena::ui
