#pragma once

#include <QDate>
#include <QString>

namespace vitaplena::report {

// The name without what a file name cannot hold on any system the files are
// passed to: control characters and / \ : * ? " < > | are dropped, then the
// dots and blanks in front (a leading dot hides a file) and the blanks at the
// end. fallback when nothing is left.
QString safeFileName(const QString& name, const QString& fallback);

// The name a print goes by and its PDF proposes: the report's name, what it is
// of (a patient, a recipe, a menu, a programme) and the date as dd-MM-yyyy,
// joined by " - ": "Guía Alimentaria - Ana María López Hernández -
// 15-12-2026". An empty subject and a null date are left out.
QString documentName(const QString& report, const QString& subject, QDate date);

// Where "Guardar como PDF..." proposes to write the document named name:
// folder, then safeFileName(name) and ".pdf".
QString proposedPdfPath(const QString& folder, const QString& name);

}  // namespace vitaplena::report
