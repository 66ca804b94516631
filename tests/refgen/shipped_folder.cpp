#include "shipped_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "built_tables.h"
#include "layouts.h"
#include "resources/shipped_data.h"

namespace refgen {

namespace {

// Copies out of the resources come read-only; the engine opens tables for writing.
void copyShipped(const QString& name, const QDir& to) {
    const QString target = to.filePath(name);
    if (!QFile::copy(":/shipped/" + name, target))
        throw std::runtime_error("no shipped file " + name.toStdString());
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

void buildIntakeIndex(const std::string& folder) {
    auto idr = xbase::Table::open(folder + "/IDR.DBF", xbase::OpenOptions::exclusiveUse());
    idr->createTag("PRINCIPAL", kIntakeIndexKey);
    idr->close();
}

}  // namespace

void prepareShippedFolder(const std::string& folder) {
    if (!QDir().mkpath(QString::fromStdString(folder)))
        throw std::runtime_error("cannot make " + folder);
    for (const QString& name : vitaplena::shippedTableFiles())
        copyShipped(name, QDir(QString::fromStdString(folder)));
    buildIntakeIndex(folder);
}

const std::string& shippedFolder() {
    static QTemporaryDir dir;
    static const std::string folder = [] {
        const std::string prepared = preparedDataFolder();
        if (!prepared.empty()) return prepared + "/" + kShippedSubfolder;
        prepareShippedFolder(dir.path().toStdString());
        return dir.path().toStdString();
    }();
    return folder;
}

std::unique_ptr<xbase::Table> openShipped(const std::string& fileName, const std::string& tag) {
    xbase::OpenOptions options;
    options.readOnly = true;
    auto table = xbase::Table::open(shippedFolder() + "/" + fileName, options);
    table->setOrder(tag);
    return table;
}

}  // namespace refgen
