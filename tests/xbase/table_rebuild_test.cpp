// Reindex and pack against a model: every tag must hold exactly the keys the
// evaluator gives for the records, sorted, in a tree verify() accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/file_size_limit.h"
#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/verify.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_verify.h"
#include "xbase/table.h"
#include "xbase/table_binding.h"

namespace xbase {
namespace {

using testing::Entry;
using testing::TempDir;

const std::vector<FieldSpec> kFields = {
    {"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0},  {"NOMBRE", 'C', 20, 0},
    {"PESO", 'N', 7, 2},   {"ACTIVO", 'L', 1, 0}, {"NOTAS", 'C', 60, 0},
};

// Tags of every kind: descending, unique, with FOR conditions, numeric and
// date keys, and one whose long keys make a tree of several levels.
const std::vector<TagSpec> kTags = {
    {"PRINCIPAL", "Str( NUMERO, 6,0)+DToS( FECHA )", "", 14, ' ', true, false},
    {"NOMBRE", "Upper(NOMBRE)", "", 20, ' ', false, false},
    {"UNICO", "NUMERO", "", 8, 0, false, true},
    {"ACTIVOS", "NOMBRE", "ACTIVO", 20, ' ', false, false},
    {"PESADOS", "Str(PESO, 8, 2)", "PESO > 50 .AND. !Deleted()", 8, ' ', true, true},
    {"FECHA", "FECHA", "", 8, 0, false, false},
    {"NOTAS", "NOTAS + Str(NUMERO)", "", 66, ' ', false, false},
};

// What each tag must hold, from the evaluator alone: every record the FOR
// condition admits, sorted; for a unique tag the first record of each key.
std::vector<std::vector<Entry>> modelTags(Table& t) {
    std::vector<std::vector<Entry>> model(kTags.size());
    for (size_t i = 0; i < kTags.size(); ++i) {
        const TagSpec& spec = kTags[i];
        const Expression key = Expression::compile(spec.keyExpr, TableResolver(t));
        std::optional<Expression> condition;
        if (!spec.forExpr.empty()) condition = Expression::compile(spec.forExpr, TableResolver(t));
        for (uint32_t r = 1; r <= t.recCount(); ++r) {
            t.goTo(r);
            const TableRecordContext context(t, t.currentRecord(), r);
            if (condition && !condition->evaluate(context).logical) continue;
            model[i].emplace_back(
                testing::storedKey(key.evaluate(context), spec.keyLength, spec.fill), r);
        }
        std::sort(model[i].begin(), model[i].end());
        if (spec.unique)
            model[i].erase(
                std::unique(model[i].begin(), model[i].end(),
                            [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                model[i].end());
    }
    return model;
}

// Checks the tags in the file against the model; returns the most levels a tag has.
int checkTags(const std::string& cdxPath, const std::vector<std::vector<Entry>>& model) {
    CdxIndex index = CdxIndex::open(File::open(cdxPath, OpenMode::Exclusive, true));
    EXPECT_EQ(index.tagCount(), kTags.size());
    int levels = 0;
    for (size_t i = 0; i < kTags.size(); ++i) {
        CdxTag& tag = index.tag(i);
        tag.setFill(kTags[i].fill);
        for (const VerifyFinding& f : verifyTag(tag))
            ADD_FAILURE() << f.tag << ": " << f.message;
        EXPECT_EQ(testing::entriesOf(tag), model[i]) << kTags[i].name;
        levels = std::max(levels, testing::levelsOf(tag));
    }
    return levels;
}

std::string someText(std::mt19937& random, size_t most) {
    static const std::string letters = "abcdefgh ABC\xE1\xF1\xD1\xC9";
    std::string s;
    for (size_t n = random() % (most + 1); n > 0; --n)
        s += letters[random() % letters.size()];
    return s;
}

// A table of `count` records in scattered key order, some of them deleted,
// and an index of the tags above, empty: only a reindex fills them.
void makeTable(const TempDir& dir, uint32_t count, uint32_t seed) {
    Table::create(dir.file("T.DBF"), kFields);
    {
        auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
        std::mt19937 random(seed);
        for (uint32_t i = 0; i < count; ++i) {
            t->append();
            t->putNumber("NUMERO", static_cast<double>(random() % 2000) - 300);
            if (random() % 7 != 0)
                t->putDate("FECHA",
                           Date::fromJulian(2450000 + static_cast<int32_t>(random() % 9000)));
            t->put("NOMBRE", Value::character(someText(random, 20)));
            t->putNumber("PESO",
                         static_cast<double>(static_cast<int>(random() % 20000) - 5000) / 100);
            t->putLogical("ACTIVO", random() % 2 == 0);
            t->put("NOTAS", Value::character(someText(random, 60)));
            if (random() % 5 == 0) t->deleteRecord();
        }
        t->commit();
    }
    CdxIndex index = CdxIndex::create(dir.file("T.cdx"));
    for (const TagSpec& spec : kTags)
        index.addTag(spec);
}

TEST(TableRebuild, ReindexGivesExactlyTheSortedKeysOfEveryTag) {
    // The largest table has its keys computed on several threads.
    for (const uint32_t count : {0u, 1u, 2u, 2500u, 40000u}) {
        TempDir dir;
        makeTable(dir, count, count + 3);
        std::vector<std::vector<Entry>> model;
        {
            auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
            t->reindex();
            model = modelTags(*t);
            // A second reindex reuses the pages of the first.
            t->reindex();
            EXPECT_EQ(t->verifyIndexes(), std::vector<std::string>{});
        }
        const int levels = checkTags(dir.file("T.cdx"), model);
        EXPECT_GE(levels, count >= 2500 ? 3 : 1);
        EXPECT_EQ(dbfutil::verifyTable(dir.file("T.DBF")), std::vector<std::string>{});
        const uintmax_t size = std::filesystem::file_size(dir.file("T.cdx"));
        {
            auto t = Table::open(dir.file("T.DBF"), OpenOptions::exclusiveUse());
            t->reindex();
        }
        EXPECT_EQ(std::filesystem::file_size(dir.file("T.cdx")), size) << count << " records";
    }
}

struct PackCase {
    const char* name;
    bool (*deleted)(uint32_t recno, uint32_t count);
};

const PackCase kPackCases[] = {
    {"none", [](uint32_t, uint32_t) { return false; }},
    {"every third and both ends",
     [](uint32_t r, uint32_t n) { return r % 3 == 0 || r == 1 || r == n; }},
    {"all", [](uint32_t, uint32_t) { return true; }},
    {"all but the last", [](uint32_t r, uint32_t n) { return r != n; }},
};

TEST(TableRebuild, PackKeepsTheLiveRecordsTheirMemosAndExactTags) {
    const std::vector<FieldSpec> fields = {
        {"NUMERO", 'N', 6, 0}, {"NOMBRE", 'C', 20, 0}, {"MEMO", 'M', 10, 0}};
    const uint32_t count = 1200;
    for (const PackCase& c : kPackCases) {
        TempDir dir;
        Table::create(dir.file("P.DBF"), fields);
        std::vector<std::pair<std::string, std::string>> kept;  // name and memo, in order
        {
            auto t = Table::open(dir.file("P.DBF"), OpenOptions::exclusiveUse());
            t->createTag("NUMERO", "Str(NUMERO, 6)", true);
            t->createTag("NOMBRE", "Upper(NOMBRE)");
            std::mt19937 random(9);
            for (uint32_t r = 1; r <= count; ++r) {
                t->append();
                t->putNumber("NUMERO", random() % 5000);
                const std::string name = "N" + std::to_string(random() % 900);
                const std::string memo = r % 4 == 0 ? "" : "nota " + std::to_string(r);
                t->putString("NOMBRE", name);
                t->putString("MEMO", memo);
                if (c.deleted(r, count)) {
                    t->deleteRecord();
                } else {
                    kept.emplace_back(name, memo);
                }
            }
            t->commit();
        }
        // The tags grew key by key, their pages among each other's.
        const uintmax_t size = std::filesystem::file_size(dir.file("P.cdx"));
        {
            auto t = Table::open(dir.file("P.DBF"), OpenOptions::exclusiveUse());
            t->pack();
            ASSERT_EQ(t->recCount(), kept.size()) << c.name;
        }
        EXPECT_LE(std::filesystem::file_size(dir.file("P.cdx")), size) << c.name;
        {
            // Rebuilt together, the trees no longer lie among each other.
            CdxIndex index =
                CdxIndex::open(File::open(dir.file("P.cdx"), OpenMode::Exclusive, true));
            ASSERT_EQ(index.tagCount(), 2u);
            const std::vector<uint32_t> first = index.tag(0).treePages();
            const std::vector<uint32_t> second = index.tag(1).treePages();
            ASSERT_FALSE(first.empty() || second.empty());
            EXPECT_LT(first.back(), second.front()) << c.name;
        }
        auto t = Table::open(dir.file("P.DBF"));
        ASSERT_EQ(t->recCount(), kept.size()) << c.name;
        for (uint32_t r = 1; r <= kept.size(); ++r) {
            t->goTo(r);
            EXPECT_FALSE(t->deleted());
            EXPECT_EQ(t->getString("NOMBRE"),
                      kept[r - 1].first + std::string(20 - kept[r - 1].first.size(), ' '));
            EXPECT_EQ(t->getString("MEMO"), kept[r - 1].second) << c.name << ", record " << r;
        }
        t->setOrder("NOMBRE");
        size_t walked = 0;
        for (t->goTop(); !t->eof(); t->skip())
            ++walked;
        EXPECT_EQ(walked, kept.size()) << c.name;
        EXPECT_EQ(t->verifyIndexes(), std::vector<std::string>{}) << c.name;
        t->close();
        EXPECT_EQ(dbfutil::verifyTable(dir.file("P.DBF")), std::vector<std::string>{}) << c.name;
    }
}

// Names the tags' trees hold, or Damaged: what a table with a broken tag shows.
std::vector<std::string> walkOrder(Table& t, const std::string& tag) {
    t.setOrder(tag);
    std::vector<std::string> names;
    for (t.goTop(); !t.eof(); t.skip())
        names.push_back(t.getString("NOMBRE"));
    return names;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A reindex builds a new index file beside the old one: stopped by a full
// disk, it leaves the old index byte for byte, and a reindex once there is
// room mends it.
TEST(TableRebuild, AReindexStoppedByAFullDiskLeavesTheIndexAsItWas) {
    TempDir dir;
    const std::string path = dir.file("CORTO.DBF");
    Table::create(path, {{"NUMERO", 'N', 6, 0}, {"NOMBRE", 'C', 40, 0}});
    {
        auto t = Table::open(path, OpenOptions::exclusiveUse());
        t->createTag("NUMERO", "Str(NUMERO, 6)");
        t->createTag("NOMBRE", "NOMBRE");
        for (uint32_t r = 1; r <= 3000; ++r) {
            t->append();
            t->putNumber("NUMERO", r);
            t->putString("NOMBRE", "A");
        }
    }
    // The names change behind the index's back, so the new NOMBRE tree needs
    // far more pages than the old one and the new file outgrows the old.
    {
        File raw = File::open(path, OpenMode::Exclusive, false);
        uint8_t head[12];
        raw.readExact(0, head, "header");
        const uint32_t headerLength = head[8] | head[9] << 8;
        const uint32_t recordLength = head[10] | head[11] << 8;
        for (uint32_t r = 1; r <= 3000; ++r) {
            std::string name = testing::scatteredName(r) + " " + std::to_string(r * 7919u);
            name.resize(40, 'x');
            raw.writeAt(headerLength + uint64_t(r - 1) * recordLength + 7,
                        {reinterpret_cast<const uint8_t*>(name.data()), name.size()});
        }
    }
    const std::string cdx = dir.file("CORTO.cdx");
    const std::string before = slurp(cdx);
    {
        auto t = Table::open(path, OpenOptions::exclusiveUse());
        testing::FileSizeLimit full(std::filesystem::file_size(cdx));
        EXPECT_ANY_THROW(t->reindex());
        EXPECT_EQ(walkOrder(*t, "NUMERO").size(), 3000u);
    }
    EXPECT_EQ(slurp(cdx), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    {
        auto t = Table::open(path, OpenOptions::exclusiveUse());
        EXPECT_EQ(walkOrder(*t, "NOMBRE").size(), 3000u);
        EXPECT_FALSE(t->verifyIndexes().empty()) << "the names changed behind its back";
        t->reindex();
        EXPECT_TRUE(t->verifyIndexes().empty());
        EXPECT_EQ(walkOrder(*t, "NOMBRE").size(), 3000u);
    }
}

}  // namespace
}  // namespace xbase
