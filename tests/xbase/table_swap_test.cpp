// Pack and reindex write whole new files and swap them in: stopped at any
// point they leave the old files or the new ones, never a mix; a marker that
// is not whole is never applied; a full disk leaves the table as it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/xbase/support/file_size_limit.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/commands.h"
#include "xbase/error.h"
#include "xbase/file.h"
#include "xbase/file_swap.h"
#include "xbase/table.h"

namespace xbase {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::vector<FieldSpec> kFields = {
    {"NUMERO", 'N', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"NOTAS", 'M', 10, 0}};
const char* const kTableFiles[] = {"T.DBF", "T.fpt", "T.cdx"};

// Every file of the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// T.DBF of `count` records with memos and two tags; every third record is
// deleted, and the keys changed once so that the index holds freed pages.
void makeTable(const TempDir& dir, uint32_t count) {
    Table::create(dir.file("T.DBF"), kFields);
    auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
    t->createTag("NUMERO", "Str(NUMERO, 6)");
    t->createTag("NOMBRE", "Upper(NOMBRE)", true);
    for (uint32_t r = 1; r <= count; ++r) {
        t->append();
        t->putNumber("NUMERO", (r * 7919) % 1000);
        t->putString("NOMBRE", "nombre " + std::to_string(r));
        t->putString("NOTAS", "nota del registro " + std::to_string(r));
    }
    for (uint32_t r = 1; r <= count; ++r) {
        t->goTo(r);
        t->putString("NOMBRE", "otro nombre " + std::to_string(count - r));
        if (r % 3 == 0) t->deleteRecord();
    }
    t->close();
}

// Record by record: deletion mark, number, name and memo, in record order.
std::vector<std::string> contents(Table& t) {
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= t.recCount(); ++r) {
        t.goTo(r);
        out.push_back((t.deleted() ? "*" : " ") + std::to_string(int(t.getNumber("NUMERO"))) +
                      t.getText("NOMBRE") + "|" + t.getString("NOTAS"));
    }
    return out;
}

std::vector<std::string> contentsOf(const std::string& path, OpenMode mode) {
    OpenOptions options;
    options.mode = mode;
    auto t = Table::open(path, options);
    EXPECT_TRUE(t->verifyIndexes().empty());
    return contents(*t);
}

void copyFolder(const TempDir& from, const TempDir& to) {
    for (const auto& entry : fs::directory_iterator(from.path()))
        fs::copy_file(entry.path(), to.file(entry.path().filename().string()));
}

bool hasDotFiles(const TempDir& dir) {
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string()[0] == '.') return true;
    return false;
}

// The table before a pack (old) and after it (packed); each test lays out
// in a folder of its own what a pack stopped at some point leaves.
struct InterruptedPack : ::testing::Test {
    TempDir old, packed;
    std::vector<std::string> oldContents, packedContents;

    void SetUp() override {
        makeTable(old, 60);
        oldContents = contentsOf(old.file("T.DBF"), OpenMode::Shared);
        copyFolder(old, packed);
        Table::open(packed.file("T.DBF"), OpenOptions::exclusiveUse())->pack();
        packedContents = contentsOf(packed.file("T.DBF"), OpenMode::Shared);
        ASSERT_EQ(packedContents.size(), 40u);
    }

    // The old table in dir with the new files under their temporary names;
    // with a marker, also the marker, and the first `renamed` renames made.
    void stopPack(const TempDir& dir, bool withMarker, size_t renamed = 0) {
        copyFolder(old, dir);
        SwapPlan plan;
        for (const char* name : kTableFiles) {
            SwapRename r;
            r.from = swapTempName(dir.file(name));
            r.to = dir.file(name);
            fs::copy_file(packed.file(name), r.from);
            const File file = File::open(r.from, OpenMode::Shared, true);
            r.size = file.size();
            r.sum = fileChecksum(file);
            plan.renames.push_back(r);
        }
        if (withMarker) writeSwapMarker(swapMarkerName(dir.file("T.DBF")), plan);
        for (size_t i = 0; i < renamed; ++i)
            fs::rename(plan.renames[i].from, plan.renames[i].to);
    }
};

TEST_F(InterruptedPack, StoppedAfterItsMarkerIsFinishedByTheNextOpenOfEitherKind) {
    for (const size_t renamed : {0u, 1u, 2u, 3u}) {
        for (const OpenMode mode : {OpenMode::Shared, OpenMode::Exclusive}) {
            TempDir dir;
            stopPack(dir, true, renamed);
            EXPECT_EQ(contentsOf(dir.file("T.DBF"), mode), packedContents)
                << renamed << " renames made";
            EXPECT_FALSE(hasDotFiles(dir)) << renamed << " renames made";
        }
    }
}

TEST_F(InterruptedPack,
       StoppedBeforeItsMarkerLeavesTheOldTableAndItsTemporaryFilesGoAtAnExclusiveOpen) {
    TempDir dir;
    stopPack(dir, false);
    EXPECT_EQ(contentsOf(dir.file("T.DBF"), OpenMode::Shared), oldContents);
    EXPECT_TRUE(hasDotFiles(dir)) << "only an exclusive open removes them";
    EXPECT_EQ(contentsOf(dir.file("T.DBF"), OpenMode::Exclusive), oldContents);
    EXPECT_FALSE(hasDotFiles(dir));
}

struct Damage {
    const char* name;
    void (*apply)(const std::string& marker, const std::string& dbfTemp);
};

void cutFile(const std::string& path, double keep) {
    fs::resize_file(path, static_cast<uintmax_t>(double(fs::file_size(path)) * keep));
}

void flipByte(const std::string& path) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(static_cast<std::streamoff>(fs::file_size(path) / 2));
    const char c = static_cast<char>(f.peek());
    f.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
    f.put(static_cast<char>(c ^ 0x01));
}

const Damage kDamages[] = {
    {"marker cut short", [](const std::string& m, const std::string&) { cutFile(m, 0.6); }},
    {"marker empty", [](const std::string& m, const std::string&) { cutFile(m, 0); }},
    {"marker byte changed", [](const std::string& m, const std::string&) { flipByte(m); }},
    {"new DBF cut short", [](const std::string&, const std::string& t) { cutFile(t, 0.5); }},
    {"new DBF byte changed", [](const std::string&, const std::string& t) { flipByte(t); }},
};

TEST_F(InterruptedPack, AMarkerOrNewFileThatIsNotWholeIsRemovedAndNeverApplied) {
    for (const Damage& damage : kDamages) {
        TempDir dir;
        stopPack(dir, true);
        damage.apply(swapMarkerName(dir.file("T.DBF")), swapTempName(dir.file("T.DBF")));
        EXPECT_EQ(contentsOf(dir.file("T.DBF"), OpenMode::Shared), oldContents) << damage.name;
        EXPECT_FALSE(hasDotFiles(dir)) << damage.name;
    }
}

TEST_F(InterruptedPack, AWholePackLeavesOnlyTheThreeNewFiles) {
    const auto files = snapshot(packed.path());
    EXPECT_EQ(files.size(), 3u);
    for (const char* name : kTableFiles)
        EXPECT_EQ(files.count(name), 1u) << name;
}

TEST(TableSwap, APackOrReindexStoppedByAFullDiskLeavesTheTableAsItWas) {
    for (const bool pack : {true, false}) {
        // Limits that stop each of the new files: a reindex writes only the index.
        for (const double share : {0.05, 0.3, 0.6}) {
            TempDir dir;
            makeTable(dir, 400);
            // Opened once first, so that what the failed run leaves is
            // compared with what an open alone leaves.
            Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse())->close();
            const auto before = snapshot(dir.path());
            auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
            // The largest new file: the memo file after a pack, the index after a reindex.
            const double largest =
                pack ? double(before.at("T.fpt").size()) : double(t->indexPages().used * 512);
            const auto limit = static_cast<rlim_t>(largest * share);
            const std::vector<std::string> oldContents = contents(*t);
            {
                testing::FileSizeLimit full(limit);
                EXPECT_THROW(pack ? t->pack() : t->reindex(), Error) << limit;
            }
            EXPECT_EQ(contents(*t), oldContents) << "the handle still reads the old table";
            EXPECT_TRUE(t->verifyIndexes().empty());
            t.reset();
            auto after = snapshot(dir.path());
            // The close stamps the day in the header; the rest is as it was.
            after.at("T.DBF").replace(1, 3, before.at("T.DBF").substr(1, 3));
            EXPECT_EQ(after, before) << (pack ? "pack" : "reindex") << ", limit " << limit;
        }
    }
}

// The same records and tags put into a new table in one go.
uintmax_t freshIndexSize(const std::string& path) {
    TempDir fresh;
    auto source = Table::open(path);
    Table::create(fresh.file("F.DBF"), kFields);
    auto t = Table::open(fresh.file("F.DBF"), OpenOptions::exclusiveUse());
    t->appendFrom(*source);
    for (size_t i = 0; i < source->tagCount(); ++i)
        t->createTag(source->tagName(i), source->tagKeyExpr(i), source->tagDescending(i));
    t->close();
    return fs::file_size(fresh.file("F.cdx"));
}

TEST(TableSwap, AfterAPackOrReindexTheIndexIsAsSmallAsAFreshBuildAndHasNoFreePage) {
    for (const bool pack : {true, false}) {
        TempDir dir;
        makeTable(dir, 3000);
        auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
        if (!pack) {
            // A fresh build keeps no deleted record: recall them all first.
            for (uint32_t r = 1; r <= t->recCount(); ++r) {
                t->goTo(r);
                t->recall();
            }
            t->commit();
        }
        ASSERT_GT(t->indexPages().free, 0u) << "the key changes freed pages";
        pack ? t->pack() : t->reindex();
        EXPECT_EQ(t->indexPages().free, 0u);
        const Table::IndexPages pages = t->indexPages();
        t->close();
        EXPECT_EQ(fs::file_size(dir.file("T.cdx")), freshIndexSize(dir.file("T.DBF")));
        EXPECT_EQ(fs::file_size(dir.file("T.cdx")), pages.used * 512);
        std::ostringstream out, err;
        ASSERT_EQ(dbfutil::cmdInfo({dir.file("T.DBF")}, out, err), 0);
        EXPECT_NE(out.str().find("index pages: " + std::to_string(pages.used) + " used, 0 free"),
                  std::string::npos)
            << out.str();
    }
}

// An older folder's index is "T.CDX"; a reindex writes ".T.cdx.new", renames
// it to "T.cdx" and only then removes "T.CDX".
TEST(TableSwap, AReindexStoppedBeforeOrAfterItsRenameLeavesAWorkingIndex) {
    for (const bool renamed : {false, true}) {
        TempDir dir;
        makeTable(dir, 60);
        const std::vector<std::string> expected = contentsOf(dir.file("T.DBF"), OpenMode::Shared);
        if (renamed) {
            // The old index, whatever it held, is no longer read.
            std::ofstream(dir.file("T.CDX")) << "the index before the reindex";
        } else {
            fs::rename(dir.file("T.cdx"), dir.file("T.CDX"));
            std::ofstream(dir.file(".T.cdx.new")) << "half a new index";
        }
        EXPECT_EQ(contentsOf(dir.file("T.DBF"), OpenMode::Shared), expected) << renamed;
        EXPECT_EQ(contentsOf(dir.file("T.DBF"), OpenMode::Exclusive), expected) << renamed;
        const auto files = snapshot(dir.path());
        EXPECT_EQ(files.size(), 3u) << renamed;
        EXPECT_EQ(files.count("T.cdx"), 1u) << renamed;
    }
}

TEST(TableSwap, AReindexReplacesTheIndexFileUnderItsLowercaseName) {
    TempDir dir;
    makeTable(dir, 50);
    const auto inode = [&](const char* name) {
        struct stat st {};
        ::stat(dir.file(name).c_str(), &st);
        return st.st_ino;
    };
    auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
    const ino_t before = inode("T.cdx");
    t->reindex();
    EXPECT_NE(inode("T.cdx"), before);
    EXPECT_FALSE(hasDotFiles(dir));
    EXPECT_TRUE(t->verifyIndexes().empty());
    t->setOrder("NUMERO");
    t->goTop();
    EXPECT_FALSE(t->eof());
}

}  // namespace
}  // namespace xbase
