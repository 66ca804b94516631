#pragma once

#include <zip.h>

#include <filesystem>

#include "platform/zip/zip_archive.h"

namespace vitaplena::zipdetail {

// A libzip source over one file of the folder being stored. Opened while the archive is
// written, it tells progress which file is at hand (file index of count) and fails with
// ZIP_ER_CANCELLED once progress asks to stop. REQUIRES: progress outlives the source.
// Returns nullptr with the archive's error set when the source cannot be made.
zip_source_t* fileSource(zip_t* z, const std::filesystem::path& file, size_t index, size_t count,
                         const ZipProgress& progress);

}  // namespace vitaplena::zipdetail
