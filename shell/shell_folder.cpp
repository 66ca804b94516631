#include "shell/shell_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace vitaplena {

QString GETSHELLFOLDER(int nFolder) {
    if (nFolder != CSIDL_PERSONAL) return {};
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents)) return QDir::cleanPath(documents);
    return QDir::cleanPath(QDir::homePath());
}

}  // namespace vitaplena
