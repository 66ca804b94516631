#include "platform/ui/memo_text.h"

namespace vitaplena::ui {

QString memoText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

}  // namespace vitaplena::ui
