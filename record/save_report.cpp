#include "record/save_report.h"

namespace vitaplena {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString passedOverText(const QStringList& passedOver) {
    if (passedOver.isEmpty()) return {};
    QString text = QStringLiteral("Estas páginas no se guardaron y conservan sus cambios:");
    for (const QString& page : passedOver)
        text += kLineEnd + QStringLiteral("- ") + page + u'.';
    return text;
}

QString joined(const QString& text, const QString& more) {
    if (more.isEmpty()) return text;
    return text.isEmpty() ? more : text + kLineEnd + kLineEnd + more;
}

}  // namespace

SaveResult SaveReport::result() const {
    if (failure.isEmpty()) return {SaveOutcome::Saved, passedOverText(passedOver)};
    QString text = failure;
    if (!stored.isEmpty())
        text += kLineEnd + kLineEnd + QStringLiteral("Se guardaron: ") + stored.join(u", ") + u'.';
    text += kLineEnd + QStringLiteral("No se guardaron: ") + unstored.join(u", ") + u'.';
    return {SaveOutcome::Refused, withPagesPassedOver(text, passedOver)};
}

QString withPagesPassedOver(const QString& text, const QStringList& passedOver) {
    return joined(text, passedOverText(passedOver));
}

}  // namespace vitaplena
