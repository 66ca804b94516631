/*
 * Backs up the practice's tables into one zip per day inside the data folder's backup folder,
 * lists those archives for a restore, and restores one. backupMasks is the single filter used when
 * storing files, when extracting them and when tablesInUse looks for open tables. Archive names
 * carry the day as yymmdd, and archiveDate reads it back when the list is built.
 */
#include "store/respaldo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/zip/file_mask.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

namespace fs = std::filesystem;

std::string backupFolderOf(const std::string& dir) {
    return xbase::resolvePath(dir, kBackupFolder);
}

bool hasExtension(const std::string& name, std::string_view extension) {
    // A name shorter than the extension never matches. Otherwise only its tail is compared to the
    // extension, through matchesMask.
    return name.size() >= extension.size() &&
           matchesMask(name.substr(name.size() - extension.size()), extension);
}

// True when some other handle has the table open.
bool heldElsewhere(const fs::path& table) {
    try {
        // The probe opens exclusively and closes at once. Only InUse means held; any other error,
        // LockFailed included, reports the table as not held.
        xbase::Table::open(table.string(), xbase::OpenOptions::exclusiveUse())->close();
        return false;
    } catch (const xbase::Error& error) {
        return error.code() == xbase::ErrorCode::InUse;
    }
}

}  // namespace

const std::vector<std::string>& backupMasks() {
    // The recommendation catalogue ships with the program but is the practice's
    // to edit, so it goes with the practice's tables; the other shipped tables,
    // which the program only reads, match none of these masks.
    static const std::vector<std::string> masks = {
        "Consulta*.*",   "recordat*.*",  "pacientes.*",  "VpRecetas*.*", "Vitaplena.DBF",
        "Personal.*",    "Menu*.*",      "VpComidas.*",  "VpSemana.*",   "VpSamSemana.*",
        "VpSapSemana.*", "SemanaIng*.*", "Recomienda.*",
    };
    return masks;
}

std::string backupArchiveName(xbase::Date day) {
    // dtos gives yyyymmdd, and substr(2, 6) drops the century, so the name is "Vp" + yymmdd +
    // ".zip".
    return "Vp" + day.dtos().substr(2, 6) + ".zip";
}

std::string backupArchivePath(xbase::Date day) {
    return kBackupFolder + "/" + backupArchiveName(day);
}

BackupResult RESPALDO(const std::string& dir, xbase::Date day, const ZipProgress& progress) {
    const std::string folder = backupFolderOf(dir);
    std::error_code ec;
    // The error_code form keeps create_directories from throwing; a failure is rethrown as an Io
    // xbase::Error naming the folder.
    fs::create_directories(folder, ec);
    if (ec) throw xbase::Error(xbase::ErrorCode::Io, "backup", folder + ": " + ec.message());
    const ZipArchive archive(folder + "/" + backupArchiveName(day));
    return {archive.path(), archive.addFiles(dir, backupMasks(), progress)};
}

xbase::Date archiveDate(std::string_view fileName) {
    // Fewer than 8 characters cannot hold two leading characters plus six digits. Characters 3 to
    // 8 are read whatever the prefix, and a name whose digits are no real date yields the empty
    // date.
    if (fileName.size() < 8) return {};
    const auto date = xbase::Date::fromDtos("20" + std::string(fileName.substr(2, 6)));
    return date.value_or(xbase::Date());
}

std::vector<RestoreEntry> restoreList(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code iterator, a missing or unreadable backup folder yields an empty list
    // instead of throwing.
    for (const auto& entry : fs::directory_iterator(backupFolderOf(dir), ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && hasExtension(name, ".zip")) names.push_back(name);
    }
    // Sorting names in reverse puts "Vp" + a later yymmdd first, but only within one century.
    std::sort(names.rbegin(), names.rend());
    std::vector<RestoreEntry> list;
    for (const std::string& name : names)
        list.push_back({archiveDate(name), name});
    return list;
}

std::optional<xbase::Date> lastBackup(const std::string& dir) {
    const std::vector<RestoreEntry> list = restoreList(dir);
    if (list.empty()) return std::nullopt;
    // The list is ordered by name, not by date, so the newest day is found by scanning every
    // entry.
    xbase::Date newest;  // the empty date comes before every day
    for (const RestoreEntry& entry : list)
        newest = std::max(newest, entry.Fecha);
    return newest;
}

std::vector<std::string> tablesInUse(const std::string& dir) {
    std::vector<std::string> held;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // Only .dbf files that match a backup mask are probed, and each one is probed with a real
        // exclusive open.
        if (hasExtension(name, ".dbf") && matchesAnyMask(name, backupMasks()) &&
            heldElsewhere(entry.path()))
            held.push_back(name);
    }
    std::sort(held.begin(), held.end());
    return held;
}

ZipExtractReport RESTAURACION(const std::string& dir, const std::string& archivo,
                              const ZipProgress& progress) {
    // Empty names, names with either separator, and ".." are refused, so the archive path cannot
    // leave the backup folder.
    if (archivo.empty() || archivo.find_first_of("/\\") != std::string::npos || archivo == "..")
        throw xbase::Error(xbase::ErrorCode::NotFound, "restore", "not a backup name: " + archivo);
    const ZipArchive archive(backupFolderOf(dir) + "/" + archivo);
    return archive.extract(dir, backupMasks(), progress);
}

}  // namespace vitaplena
