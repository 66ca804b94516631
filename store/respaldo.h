#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip/zip_archive.h"
#include "xbase/date.h"

// The backup of the practice's tables into a dated zip archive in the folder
// "Respaldo" of the data folder, and the restore from one of those archives.
namespace vitaplena {

// The masks of the files an archive holds, in both directions: consultations
// and report data, recalls, patients, recipes, settings, personal foods, the
// daily menus and their lines, the weekly programmes and their lists, the meal
// times and the recommendation catalogue.
const std::vector<std::string>& backupMasks();

// The backup folder, below the data folder.
inline const std::string kBackupFolder = "Respaldo";

// "Vp" + the day as yymmdd + ".zip": one archive per day.
std::string backupArchiveName(xbase::Date day);

// "Respaldo/" + backupArchiveName(day), relative to the data folder.
std::string backupArchivePath(xbase::Date day);

struct BackupResult {
    std::string archive;              // full path of the archive written
    std::vector<std::string> stored;  // the file names it took
};

// Writes the day's archive of dir, creating "Respaldo" when missing; files
// stored by an earlier backup of the same day are replaced. progress hears of
// each file and may stop the backup (ZipCancelled), which then leaves the
// day's archive as it was. Throws xbase::Error when the folder or the archive
// cannot be written, the archive again as it was.
BackupResult RESPALDO(const std::string& dir, xbase::Date day, const ZipProgress& progress = {});

// One archive of the restore list.
struct RestoreEntry {
    xbase::Date Fecha;    // from the name; empty when it carries no date
    std::string Archivo;  // the file name, without folder
};

// The date an archive name carries: "20" followed by its characters 3 to 8
// read as yyyymmdd; the empty date when they are not a real date.
xbase::Date archiveDate(std::string_view fileName);

// The archives "Respaldo/*.zip" of dir, the last by name first, so the newest
// archive of the usual names leads.
std::vector<RestoreEntry> restoreList(const std::string& dir);

// The newest day among the archives of restoreList(dir): the empty date when
// none of their names carries one; nothing when there is no archive.
std::optional<xbase::Date> lastBackup(const std::string& dir);

// Names of the practice's tables in dir that another holder has open now (a
// window, another workstation): a restore must not replace them under it.
std::vector<std::string> tablesInUse(const std::string& dir);

// Restores the archive named archivo (a bare name in "Respaldo") over dir. The
// archive is read whole into temporary files before any file is replaced, so a
// damaged archive changes nothing; entries with a folder part or outside the
// masks are never written. progress hears of each file and may stop the
// restore (ZipCancelled) before any file is replaced. Throws xbase::Error when
// the archive cannot be read or the folder written, NotFound for an archivo
// with a path part.
ZipExtractReport RESTAURACION(const std::string& dir, const std::string& archivo,
                              const ZipProgress& progress = {});

}  // namespace vitaplena
