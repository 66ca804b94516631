#pragma once

#include <fstream>
#include <string>

namespace vitaplena::testing {

// While it lives, the header of the table at path counts far more records
// than the file holds, as a stray write of another program would leave it:
// the engine refuses to go on with the table the next time it reads the
// count. The count is put back when it goes.
class OvercountedTable {
  public:
    explicit OvercountedTable(std::string path) : path_(std::move(path)), count_(4, '\0') {
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(kCountOffset);
        file.read(count_.data(), 4);
        file.seekp(kCountOffset);
        file.write("\xff\xff\x00\x00", 4);
    }
    ~OvercountedTable() {
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kCountOffset);
        file.write(count_.data(), 4);
    }
    OvercountedTable(const OvercountedTable&) = delete;
    OvercountedTable& operator=(const OvercountedTable&) = delete;

  private:
    static constexpr std::streamoff kCountOffset = 4;  // the DBF header's record count
    std::string path_;
    std::string count_;
};

}  // namespace vitaplena::testing
