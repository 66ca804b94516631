// Arbitrary bytes as a compound index: opening, walking every tag both ways,
// verifying, and adding keys through an exclusive open (which changes leaves
// in place) must end in results or in an Error, never in a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "xbase/cdx_cursor.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_verify.h"
#include "xbase/error.h"

namespace {

constexpr size_t kMaxInput = 256 * 1024;
constexpr size_t kMaxSteps = 100000;  // a walk longer than this would be a loop

void walk(xbase::CdxTag& tag) {
    xbase::CdxCursor cursor(tag);
    size_t steps = 0;
    for (auto p = cursor.first(); p; p = cursor.next())
        if (++steps > kMaxSteps) __builtin_trap();
    for (auto p = cursor.last(); p; p = cursor.prev())
        if (++steps > 2 * kMaxSteps) __builtin_trap();
}

void exercise(const std::string& path) {
    xbase::CdxIndex index =
        xbase::CdxIndex::open(xbase::File::open(path, xbase::OpenMode::Shared, true));
    for (size_t t = 0; t < index.tagCount(); ++t) {
        xbase::CdxTag& tag = index.tag(t);
        for (uint8_t fill : {uint8_t(' '), uint8_t(0)}) {
            tag.setFill(fill);
            try {
                walk(tag);
            } catch (const xbase::Error&) {
            }
            xbase::verifyTag(tag);
        }
    }
}

void change(const std::string& path) {
    xbase::CdxIndex index =
        xbase::CdxIndex::open(xbase::File::open(path, xbase::OpenMode::Exclusive, false));
    index.setSoleOwner(true);
    for (size_t t = 0; t < index.tagCount(); ++t) {
        xbase::CdxTag& tag = index.tag(t);
        std::vector<uint8_t> key(tag.spec().keyLength, 'M');
        // Record numbers of every entry width, keys sharing more and more of their bytes.
        for (uint32_t recno : {1u, 70000u, 0x01000001u, 0xFFFFFFF0u}) {
            try {
                tag.insert(key, recno);
            } catch (const xbase::Error&) {
            }
            key[recno % key.size()] = 'A';
        }
    }
    index.flushWrites();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    static const std::string path = "/tmp/cdx_fuzz_" + std::to_string(getpid()) + ".cdx";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        exercise(path);
    } catch (const xbase::Error&) {
    }
    try {
        change(path);
    } catch (const xbase::Error&) {
    }
    return 0;
}
