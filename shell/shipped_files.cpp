#include "shell/shipped_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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

// A file root ships: its path there, its path below root, and where it lands
// in the data folder.
struct ShippedFile {
    QString source;
    QString relative;
    QString target;
};

QList<ShippedFile> shippedFiles(const std::string& dataFolder, const QString& root) {
    QList<ShippedFile> shipped;
    const QDir base(root);
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = base.relativeFilePath(source);
        shipped.append({source, relative, targetPath(dataFolder, relative)});
    }
    return shipped;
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
    // Over an earlier build's copy at once: a start cut short leaves either.
    std::error_code error;
    std::filesystem::rename(temporary.toStdString(), target.toStdString(), error);
    if (error) {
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

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hashes of earlier's versions of relative, a path below the root.
QSet<QByteArray> earlierHashes(const QString& relative, std::span<const ShippedVersion> earlier) {
    QSet<QByteArray> hashes;
    for (const ShippedVersion& version : earlier)
        if (relative.compare(QLatin1StringView(version.path), Qt::CaseInsensitive) == 0)
            hashes.insert(QByteArray(version.sha256.data(), qsizetype(version.sha256.size())));
    return hashes;
}

QString joinedNames(const QStringList& names) {
    if (names.size() == 1) return names.front();
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") +
           names.back();
}

}  // namespace

ShippedUpdates updateUnchangedShippedFiles(const std::string& dataFolder, const QString& root,
                                           std::span<const ShippedVersion> earlier) {
    ShippedUpdates updates;
    for (const ShippedFile& file : shippedFiles(dataFolder, root)) {
        const QSet<QByteArray> hashes = earlierHashes(file.relative, earlier);
        if (hashes.isEmpty() || !QFileInfo::exists(file.target)) continue;
        const QByteArray installed = contents(file.target);
        if (installed == contents(file.source)) continue;
        if (hashes.contains(
                QCryptographicHash::hash(installed, QCryptographicHash::Sha256).toHex())) {
            copyInto(file.source, file.target);
            updates.replaced.append(file.relative);
        } else {
            updates.kept.append(file.relative);
        }
    }
    updates.replaced.sort();
    updates.kept.sort();
    return updates;
}

QString shippedUpdatesText(const ShippedUpdates& updates) {
    if (updates.replaced.isEmpty()) return {};
    const bool one = updates.replaced.size() == 1;
    QString text =
        (one ? QStringLiteral("Al iniciar se puso al día la definición de impresión %1 con la que "
                              "trae esta versión del programa: estaba como la instaló una versión "
                              "anterior, sin cambios de la clínica.")
             : QStringLiteral(
                   "Al iniciar se pusieron al día las definiciones de impresión %1 con "
                   "las que trae esta versión del programa: estaban como las instaló una "
                   "versión anterior, sin cambios de la clínica."))
            .arg(joinedNames(updates.replaced));
    if (updates.kept.isEmpty()) return text;
    return text + u' ' +
           (updates.kept.size() == 1
                ? QStringLiteral("%1 se modificó en esta carpeta y se conserva como está.")
                : QStringLiteral("%1 se modificaron en esta carpeta y se conservan como están."))
               .arg(joinedNames(updates.kept));
}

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
    for (const ShippedFile& file : shippedFiles(dataFolder, root)) {
        if (QFileInfo::exists(file.target)) continue;
        copyInto(file.source, file.target);
        installed.append(file.relative);
    }
    installed.sort();
    return installed;
}

}  // namespace vitaplena
