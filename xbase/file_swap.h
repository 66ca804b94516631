#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xbase/file.h"

namespace xbase {

// Files of a table replaced all together or not at all. The new files are
// written under temporary names and synced; a marker listing the renames is
// synced next; then the renames are made. A marker found later means the
// renames may be half made: they are finished from it. The temporary names
// and the marker begin with a dot, so no backup mask takes them.

// One rename of the swap: the file at from, of size bytes with checksum sum,
// becomes to.
struct SwapRename {
    std::string from;
    std::string to;
    uint64_t size = 0;
    uint64_t sum = 0;
};

struct SwapPlan {
    std::vector<SwapRename> renames;
    // Old names the new files do not replace ("T.CDX" beside the new "T.cdx").
    std::vector<std::string> removals;
};

// Where the new version of finalPath is written before the swap:
// "dir/T.cdx" gives "dir/.T.cdx.new".
std::string swapTempName(const std::string& finalPath);
// The marker of the table whose DBF is dbfPath: "dir/.T.DBF.swap".
std::string swapMarkerName(const std::string& dbfPath);

// The checksum the marker keeps for a file's bytes.
uint64_t fileChecksum(const File& file);

// Writes and syncs the marker, then syncs its folder. Every rename's file
// must be on the disk already. Names are kept relative to the marker's folder.
void writeSwapMarker(const std::string& markerPath, const SwapPlan& plan);
// The plan of a marker; none when it is truncated, garbled or fails its checksum.
std::optional<SwapPlan> readSwapMarker(const std::string& markerPath);

// Makes the renames, through the open handles given (files[i] holds
// plan.renames[i].from, or is null when that rename was made already), then
// the removals; syncs the folder, removes the marker and syncs the folder again.
void finishSwap(const SwapPlan& plan, const std::vector<File*>& files,
                const std::string& markerPath);

// Settles what a swap that stopped part way left beside the table at dbfPath:
// a whole marker whose files are all there is carried out; any other marker
// is removed with the temporary files, leaving the old files. Holds the
// table exclusively meanwhile: throws InUse while another holder has it.
// Returns false when there was no marker.
bool finishInterruptedSwap(const std::string& dbfPath);

// Removes the temporary files a pack or reindex of the table may have left.
// REQUIRES: the table held exclusively, no marker.
void removeSwapLeftovers(const std::string& dbfPath);

}  // namespace xbase
