#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/file.h"

namespace xbase {
namespace {

using testing::TempDir;

void writeText(const std::string& path, const char* text) {
    std::ofstream(path) << text;
}

// A lock had on a file that another holder removed or replaced meanwhile is a
// lock on nothing anybody will find by its name again.
TEST(FileIdentity, APathNamesAnOpenFileOnlyWhileItLeadsToThatFile) {
    const struct {
        const char* what;
        std::function<void(const TempDir&)> change;
        bool named;
    } cases[] = {
        {"left alone", [](const TempDir&) {}, true},
        {"removed", [](const TempDir& dir) { std::remove(dir.file("a.nota").c_str()); }, false},
        {"replaced by another file renamed over it",
         [](const TempDir& dir) {
             writeText(dir.file("b.nota"), "otra");
             std::rename(dir.file("b.nota").c_str(), dir.file("a.nota").c_str());
         },
         false},
        {"removed and made again",
         [](const TempDir& dir) {
             std::remove(dir.file("a.nota").c_str());
             writeText(dir.file("a.nota"), "nueva");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeText(dir.file("a.nota"), "nota");
        File file = File::open(dir.file("a.nota"), OpenMode::Exclusive, false);
        c.change(dir);
        EXPECT_EQ(file.isNamedBy(dir.file("a.nota")), c.named);
    }
}

TEST(FileIdentity, ARenamedFileIsNamedByItsNewNameAlone) {
    TempDir dir;
    File file = File::create(dir.file("a.tmp"));
    file.renameTo(dir.file("a.nota"));
    EXPECT_TRUE(file.isNamedBy(dir.file("a.nota")));
    EXPECT_FALSE(file.isNamedBy(dir.file("a.tmp")));
}

}  // namespace
}  // namespace xbase
