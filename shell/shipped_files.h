#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace vitaplena {

// Copies every file the program ships under the resource folder root
// (":/shipped": reference tables, report definitions, help pages) into
// dataFolder, subfolders alike, when no file of that name exists there in any
// letter case. An existing file is never replaced: a practice may have edited
// it. Returns the names installed, relative to dataFolder; throws
// std::runtime_error naming the file that could not be written.
QStringList installShippedFiles(const std::string& dataFolder,
                                const QString& root = QStringLiteral(":/shipped"));

}  // namespace vitaplena
