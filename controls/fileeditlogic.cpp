#include "controls/fileeditlogic.h"

#include <QDir>

namespace vitaplena {

bool DialogSleLogic::DISPATCH(const EditEvent& e) {
    if (e.kind != EditEventKind::DoubleClick) return RightSleLogic::DISPATCH(e);
    host().runCustomPopup();
    return true;
}

SearchSleLogic::SearchSleLogic(NumberSettings& settings, EditHost& host,
                               std::function<bool()> ownerSearches)
    : RightSleLogic(settings, host), ownerSearches_(std::move(ownerSearches)) {
    SYMMETHOD = SymMethod::SleSearch;
}

bool SearchSleLogic::DISPATCH(const EditEvent& e) {
    if (e.kind != EditEventKind::DoubleClick || readOnly || !ownerSearches_())
        return RightSleLogic::DISPATCH(e);
    host().runCustomPopup();
    return true;
}

QStringList fileDialogFilters(const QStringList& patterns, const QStringList& descriptions) {
    QStringList filters;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        filters << QStringLiteral("%1 (%2)").arg(descriptions.value(i), patterns[i]);
    // "*" is what matches every file here; "*.*" would miss names without a dot.
    if (filters.isEmpty()) filters << QStringLiteral("All Files (*)");
    return filters;
}

QString fileDialogStart(const QString& text, const QString& initDir) {
    return text.isEmpty() && !initDir.isEmpty() ? initDir : text;
}

QString folderDialogStart(const QString& text) {
    QString start = text.isEmpty() ? QDir::rootPath() : text;
    while (start.endsWith(u' '))
        start.chop(1);
    return start;
}

}  // namespace vitaplena
