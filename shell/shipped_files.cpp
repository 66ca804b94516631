#include "shell/shipped_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

// Where relative (a path below the resources' root) lands in dataFolder, each
// folder on the way taken in whatever letter case it already has.
QString targetPath(const std::string& dataFolder, const QString& relative) {
    std::string path = dataFolder;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path = xbase::resolvePath(path, part.toStdString());
    return QString::fromStdString(path);
}

[[noreturn]] void failWrite(const QString& path, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("No se pudo instalar %1: %2").arg(path, why).toStdString());
}

// Writes through a temporary name, so an interrupted copy leaves no half file
// under the real name for the next start to keep.
void copyInto(const QString& source, const QString& target) {
    if (!QDir().mkpath(QFileInfo(target).path()))
        failWrite(target, QStringLiteral("no se pudo crear la carpeta"));
    const QString temporary = target + QStringLiteral(".instalando");
    QFile::remove(temporary);
    QFile in(source);
    if (!in.copy(temporary)) failWrite(target, in.errorString());
    // Files out of the resources are read-only; the practice may edit its copy.
    QFile::setPermissions(
        temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        failWrite(target, QStringLiteral("no se pudo renombrar"));
    }
}

}  // namespace

QStringList installShippedFiles(const std::string& dataFolder, const QString& root) {
    QStringList installed;
    const QDir base(root);
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = base.relativeFilePath(source);
        const QString target = targetPath(dataFolder, relative);
        if (QFileInfo::exists(target)) continue;
        copyInto(source, target);
        installed.append(relative);
    }
    installed.sort();
    return installed;
}

}  // namespace vitaplena
