#include "shell/shipped_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "xbase/file_resolver.h"
#include "xbase/table_files.h"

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

// The files of dataFolder that belong to the table of that name: the table
// and every variant of its index and memo files.
QStringList tableFiles(const std::string& dataFolder, const QString& table) {
    const std::string path = xbase::resolvePath(dataFolder, table.toStdString());
    QStringList files;
    if (QFileInfo::exists(QString::fromStdString(path))) files << QString::fromStdString(path);
    for (const xbase::Companion kind : {xbase::Companion::Index, xbase::Companion::Memo})
        for (const std::string& companion : xbase::companionFiles(path, kind))
            files << QString::fromStdString(companion);
    return files;
}

QString keptName(const QString& file, int n) {
    return file + QStringLiteral(".dañado-%1").arg(n);
}

// The first number under which none of files was kept before.
int freeKeptNumber(const QStringList& files) {
    for (int n = 1;; ++n)
        if (std::ranges::none_of(files,
                                 [n](const QString& f) { return QFile::exists(keptName(f, n)); }))
            return n;
}

}  // namespace

QStringList putBackShippedTable(const std::string& dataFolder, const QString& table,
                                const QString& root) {
    const QStringList damaged = tableFiles(dataFolder, table);
    const int n = freeKeptNumber(damaged);
    QStringList kept;
    for (const QString& file : damaged) {
        const QString aside = keptName(file, n);
        if (!QFile::rename(file, aside))
            throw std::runtime_error(
                QStringLiteral("No se pudo apartar %1 como %2").arg(file, aside).toStdString());
        kept << QFileInfo(aside).fileName();
    }
    const QString base = QFileInfo(table).completeBaseName();
    for (const QString& name : QDir(root).entryList(QDir::Files, QDir::Name))
        if (QFileInfo(name).completeBaseName().compare(base, Qt::CaseInsensitive) == 0)
            copyInto(QDir(root).filePath(name), targetPath(dataFolder, name));
    return kept;
}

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
