#include "platform/report/document_name.h"

#include <QDir>
#include <QStringList>

namespace vitaplena::report {

QString safeFileName(const QString& name, const QString& fallback) {
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe;
    for (const QChar c : name.trimmed())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !kForbidden.contains(c)) safe += c;
    // Blanks between leading dots would leave a hidden file.
    qsizetype lead = 0;
    while (lead < safe.size() && (safe.at(lead) == QLatin1Char('.') || safe.at(lead).isSpace()))
        ++lead;
    safe = safe.mid(lead).trimmed();
    return safe.isEmpty() ? fallback : safe;
}

QString documentName(const QString& report, const QString& subject, QDate date) {
    QStringList parts{report.trimmed()};
    if (!subject.trimmed().isEmpty()) parts << subject.simplified();
    if (date.isValid()) parts << date.toString(QStringLiteral("dd-MM-yyyy"));
    return parts.join(QStringLiteral(" - "));
}

QString proposedPdfPath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(safeFileName(name, QStringLiteral("Reporte")) +
                                 QStringLiteral(".pdf"));
}

}  // namespace vitaplena::report
