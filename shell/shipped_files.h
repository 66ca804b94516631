#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <string>

#include "shell/earlier_shipped_versions.h"
#include "store/shipped_tables.h"

namespace vitaplena {

// Copies every file the program ships under the resource folder root
// (":/shipped": reference tables, report definitions, help pages) into
// dataFolder, subfolders alike, when no file of that name exists there in any
// letter case. An existing file is never replaced: a practice may have edited
// it. Returns the names installed, relative to dataFolder; throws
// std::runtime_error naming the file that could not be written.
QStringList installShippedFiles(const std::string& dataFolder, const QString& root = kShippedRoot);

// The shipped files of a data folder that an earlier build installed.
struct ShippedUpdates {
    // Held as that build shipped them, now as this one ships them.
    QStringList replaced;
    // Edited since, so left as they are.
    QStringList kept;
};

// A data folder keeps the files an earlier build installed (see
// installShippedFiles), so a definition that build shipped would never print
// as this one's does. Every file of dataFolder whose path root ships and
// whose bytes are one of earlier's versions of that path is replaced by
// root's copy; one of such a path that is neither is the practice's own edit
// and stays. Names are relative to dataFolder; throws std::runtime_error
// naming the file that could not be written.
ShippedUpdates updateUnchangedShippedFiles(
    const std::string& dataFolder, const QString& root = kShippedRoot,
    std::span<const ShippedVersion> earlier = earlierShippedVersions());

// What the start tells of updates, once: empty when none was replaced, the
// next start having nothing more to replace.
QString shippedUpdatesText(const ShippedUpdates& updates);

// Puts root's copy of table (a file name at the top of root) in place of the
// table of that name in dataFolder, which cannot be read or lost rows. The
// table's files there (the table, its index and memo, in any letter case) are
// first kept beside, renamed without a byte changed, under
// "<their name>.dañado-<n>", n the first number under which none of them was
// kept before; then root's files of the table's base name are copied in. Returns the names the
// files were kept under. Throws std::runtime_error naming the file that could not be moved or
// written; a table left without its file is installed again by the next start.
QStringList putBackShippedTable(const std::string& dataFolder, const QString& table,
                                const QString& root = kShippedRoot);

}  // namespace vitaplena
