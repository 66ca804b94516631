#include "shell/shell_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vitaplena {

namespace {

QString documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString madeDocumentsFolder() {
    const QString documents = documentsFolder();
    if (!documents.isEmpty() && QDir().mkpath(documents)) return QDir::cleanPath(documents);
    return QDir::cleanPath(QDir::homePath());
}

QString existingDocumentsFolder() {
    const QString documents = documentsFolder();
    if (documents.isEmpty() || !QFileInfo(documents).isDir()) return {};
    return QDir::cleanPath(documents);
}

}  // namespace

QString GETSHELLFOLDER(int nFolder, bool lCreate) {
    if (nFolder != CSIDL_PERSONAL) return {};
    return lCreate ? madeDocumentsFolder() : existingDocumentsFolder();
}

}  // namespace vitaplena
