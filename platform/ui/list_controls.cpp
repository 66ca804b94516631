#include "platform/ui/list_controls.h"

namespace vitaplena::ui {

bool isListControl(const QString& name) {
    // The test is one of containment, so every part of the text passes: an
    // empty name, which every control Qt makes unnamed has, would pass too.
    static const QString kListNames = QStringLiteral("OCCNUEVO/OCCSELECCIONA/ODCBRTABLA");
    return !name.isEmpty() && kListNames.contains(name.toUpper());
}

}  // namespace vitaplena::ui
