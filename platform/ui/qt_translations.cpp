#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/program_locale.h"

namespace vitaplena::ui {

const QStringList& qtCatalogues() {
    static const QStringList catalogues = {QStringLiteral("qtbase"),
                                           QStringLiteral("qtserialport")};
    return catalogues;
}

QStringList installSpanishQtCatalogues() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale spanish = programLocale();
    QStringList missing;
    for (const QString& catalogue : qtCatalogues()) {
        // Owned by the application, the translator lives as long as the texts it serves.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(spanish, catalogue, QStringLiteral("_"), folder) &&
            QCoreApplication::installTranslator(translator))
            continue;
        delete translator;
        missing.append(catalogue);
    }
    return missing;
}

}  // namespace vitaplena::ui
