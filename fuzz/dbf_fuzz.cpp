// Opens arbitrary bytes as a table with a memo file and reads every field of
// every record: damage must come out as an engine error, never a crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "xbase/error.h"
#include "xbase/table.h"

namespace {

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

const std::string& folder() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/dbf-fuzz-XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    return dir;
}

}  // namespace

// The input is split in two at its first 0xFE 0xFE pair: table, then memo file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t split = size;
    for (size_t i = 0; i + 1 < size; ++i)
        if (data[i] == 0xFE && data[i + 1] == 0xFE) {
            split = i;
            break;
        }
    const std::string dbf = folder() + "/F.DBF";
    writeFile(dbf, data, split);
    writeFile(folder() + "/F.fpt", data + std::min(size, split + 2),
              size - std::min(size, split + 2));
    try {
        xbase::OpenOptions options;
        options.readOnly = true;
        auto t = xbase::Table::open(dbf, options);
        int budget = 2000;
        for (t->goTop(); !t->eof() && budget-- > 0; t->skip())
            for (size_t i = 0; i < t->fieldCount(); ++i)
                t->get(i);
    } catch (const xbase::Error&) {
    }
    return 0;
}
