#include "platform/ui/debug_output.h"

#include <QDebug>

namespace vitaplena::ui {

void OUTPUTDEBUGSTR(const QString& text) {
    qDebug().noquote() << text;
}

}  // namespace vitaplena::ui
