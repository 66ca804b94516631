#pragma once

#include <QString>
#include <QStringList>

namespace vitaplena::ui {

// Debian's package that carries Qt's own catalogues; scripts/setup installs it.
inline const QString kQtTranslationsPackage = QStringLiteral("qt6-translations-l10n");

// The catalogues of Qt's own texts that the program shows: standard buttons,
// file, print and page-setup dialogs, the print preview (qtbase), and the
// serial port's errors (qtserialport).
const QStringList& qtCatalogues();

// Loads Qt's Spanish catalogues from Qt's translations folder and installs them
// in the running application, so Qt's dialogs and standard buttons speak
// Spanish. REQUIRES: an application object exists and no window shows yet.
// Returns the catalogues it could not find (empty when all were installed);
// the program runs on in English for those.
QStringList installSpanishQtCatalogues();

}  // namespace vitaplena::ui
