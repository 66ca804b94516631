#include "bench/record_folder.h"

#include <filesystem>

#include "shell/shipped_files.h"
#include "store/creators.h"

namespace vitaplena::bench {

void makeRecordFolder(const std::string& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    CREABASES(folder);
    installShippedFiles(folder);
}

}  // namespace vitaplena::bench
