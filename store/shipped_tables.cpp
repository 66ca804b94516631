#include "store/shipped_tables.h"

#include <QDir>
#include <QFileInfo>

#include "platform/zip/file_mask.h"
#include "store/respaldo.h"

namespace vitaplena {

QStringList shippedTablesOutsideBackup(const QString& root) {
    QStringList tables;
    for (const QString& name : QDir(root).entryList(QDir::Files, QDir::Name)) {
        if (QFileInfo(name).suffix().compare(QStringLiteral("dbf"), Qt::CaseInsensitive) != 0)
            continue;
        if (!matchesAnyMask(name.toStdString(), backupMasks())) tables.append(name);
    }
    return tables;
}

bool startPutsBack(std::string_view file, const QString& root) {
    const QString base =
        QFileInfo(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())))
            .completeBaseName();
    for (const QString& table : shippedTablesOutsideBackup(root))
        if (QFileInfo(table).completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

ui::Mender menderOf(std::string_view file) {
    return startPutsBack(file) ? ui::Mender::Restart : ui::Mender::Restore;
}

}  // namespace vitaplena
