// Reads of a table opened shared (seeks, walks in tag order, records read
// through the mapping) while another handle or process changes it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/xbase/cdx_test_support.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;
using Order = std::vector<std::pair<std::string, uint32_t>>;  // key, recno

std::unique_ptr<Table> openShared(const std::string& path) {
    OpenOptions options;
    options.lockTimeoutMs = 5000;
    return Table::open(path, options);
}

std::string nameOf(uint32_t i) {
    return "P" + std::to_string(i % 997 * 7919 % 997) + "-" + std::to_string(i % 3);
}

// Enough records for a tag of several levels.
std::string makeTable(const TempDir& dir, uint32_t records) {
    const std::string path = dir.file("PACIENTE.DBF");
    Table::create(path, {{"NOMBRE", 'C', 24, 0}, {"NUM", 'N', 6, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    t->createTag("NOMBRE", "NOMBRE");
    t->createTag("NUMDESC", "Str(NUM, 6)", true);
    for (uint32_t i = 1; i <= records; ++i) {
        t->append();
        t->putString("NOMBRE", nameOf(i));
        t->putNumber("NUM", i % 500);
    }
    t->close();
    return path;
}

std::string padded(std::string text, size_t length) {
    text.resize(length, ' ');
    return text;
}

// The records in NOMBRE order as the model has them.
Order orderOf(const std::map<uint32_t, std::string>& names) {
    Order order;
    for (const auto& [recno, name] : names)
        order.emplace_back(padded(name, 24), recno);
    std::sort(order.begin(), order.end());
    return order;
}

Order walkForward(Table& t) {
    Order seen;
    for (t.goTop(); !t.eof(); t.skip())
        seen.emplace_back(t.getString("NOMBRE"), t.recno());
    return seen;
}

// Running off the first record sets BOF and stays on it.
Order walkBackward(Table& t) {
    Order seen;
    for (t.goBottom(); !t.bof(); t.skip(-1))
        seen.emplace_back(t.getString("NOMBRE"), t.recno());
    std::reverse(seen.begin(), seen.end());
    return seen;
}

// Runs change in a child process, or in this one through another handle.
void elsewhere(bool inChild, const std::function<void()>& change) {
    if (!inChild) {
        change();
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            change();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void rename(const std::string& path, const std::map<uint32_t, std::string>& changes,
            uint32_t appended) {
    auto t = openShared(path);
    for (const auto& [recno, name] : changes) {
        t->goTo(recno);
        ASSERT_TRUE(t->lockRecord());
        t->putString("NOMBRE", name);
        t->commit();
        t->unlockRecord(recno);
    }
    for (uint32_t i = 0; i < appended; ++i) {
        t->append();
        t->putString("NOMBRE", "NEW" + std::to_string(i));
        t->putNumber("NUM", 900 + i);
        t->commit();
        t->unlockAll();
    }
}

struct Changer {
    const char* name;
    bool inChild;
};
const Changer kChangers[] = {{"another handle", false}, {"another process", true}};

// Pages the reader cached before the change must not answer after it.
TEST(TableSharedRead, SeeksAndWalksSeeKeysChangedElsewhere) {
    for (const Changer& c : kChangers) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        constexpr uint32_t kRecords = 3000;
        const std::string path = makeTable(dir, kRecords);
        std::map<uint32_t, std::string> names;
        for (uint32_t r = 1; r <= kRecords; ++r)
            names[r] = nameOf(r);
        auto reader = openShared(path);
        reader->setOrder("NOMBRE");
        ASSERT_EQ(walkForward(*reader), orderOf(names));  // every page cached
        ASSERT_TRUE(reader->seek(Value::character(nameOf(10))));

        const std::map<uint32_t, std::string> changes = {
            {10, "AAA FIRST"}, {1500, "ZZZ LAST"}, {2999, "P5-9 MOVED"}};
        elsewhere(c.inChild, [&] { rename(path, changes, 3); });
        for (const auto& [recno, name] : changes)
            names[recno] = name;
        for (uint32_t i = 0; i < 3; ++i)
            names[kRecords + 1 + i] = "NEW" + std::to_string(i);

        for (const auto& [recno, name] : changes) {
            EXPECT_TRUE(reader->seek(Value::character(name))) << name;
            EXPECT_EQ(reader->recno(), recno);
        }
        EXPECT_TRUE(reader->seek(Value::character("NEW2")));
        EXPECT_EQ(reader->recno(), kRecords + 3);
        EXPECT_EQ(reader->getNumber("NUM"), 902);
        // nameOf(1500) now belongs only to the records that kept it.
        reader->seek(Value::character(nameOf(1500)));
        EXPECT_NE(reader->recno(), 1500u);
        EXPECT_EQ(walkForward(*reader), orderOf(names));
        EXPECT_EQ(walkBackward(*reader), orderOf(names));
    }
}

// A skip from a record whose successor moved elsewhere meanwhile goes to
// the successor the tag has now.
TEST(TableSharedRead, ASkipAfterAChangeElsewhereFollowsTheNewOrder) {
    for (const Changer& c : kChangers) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = makeTable(dir, 2000);
        std::map<uint32_t, std::string> names;
        for (uint32_t r = 1; r <= 2000; ++r)
            names[r] = nameOf(r);
        auto reader = openShared(path);
        reader->setOrder("NOMBRE");
        Order order = orderOf(names);
        size_t at = 700;  // a key no other record has, so that a seek lands on it
        while (order[at].first == order[at - 1].first || order[at].first == order[at + 1].first)
            ++at;
        const uint32_t here = order[at].second;
        ASSERT_TRUE(reader->seek(Value::character(order[at].first)));
        ASSERT_EQ(reader->recno(), here);
        const uint32_t successor = order[at + 1].second;
        elsewhere(c.inChild, [&] { rename(path, {{successor, "ZZZ"}}, 0); });
        names[successor] = "ZZZ";
        order = orderOf(names);
        const auto now = std::find_if(order.begin(), order.end(),
                                      [&](const auto& e) { return e.second == here; });
        ASSERT_NE(now, order.end());
        reader->skip();
        EXPECT_EQ(reader->recno(), std::next(now)->second);
        EXPECT_NE(reader->recno(), successor);
        reader->skip(-1);
        EXPECT_EQ(reader->recno(), here);
    }
}

// A skip after this handle changed the current record's key moves on from
// the record's new place in the order, not from where the walk found it.
TEST(TableSharedRead, ASkipAfterChangingTheCurrentKeyMovesFromItsNewPlace) {
    struct Case {
        const char* name;
        int64_t step;
    };
    for (const Case& c : {Case{"forward", 1}, Case{"backward", -1}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = makeTable(dir, 1500);
        std::map<uint32_t, std::string> names;
        for (uint32_t r = 1; r <= 1500; ++r)
            names[r] = nameOf(r);
        auto t = openShared(path);
        t->setOrder("NOMBRE");
        t->goTop();
        t->skip(600);
        const uint32_t moved = t->recno();
        ASSERT_TRUE(t->lockRecord());
        const std::string name = c.step > 0 ? "A" : "ZZZ";  // to either end of the order
        t->putString("NOMBRE", name);
        names[moved] = name;
        const Order order = orderOf(names);
        t->skip(c.step);
        EXPECT_EQ(t->recno(), c.step > 0 ? order[1].second : order[order.size() - 2].second);
    }
}

class HiddenDeleted {
  public:
    HiddenDeleted() { Table::setHideDeleted(true); }
    ~HiddenDeleted() { Table::setHideDeleted(false); }
};

// Deleted records hidden and a filter: a walk either way over a tag of
// several levels passes exactly the records left, in order, and a seek finds
// a key only through a record it may show.
TEST(TableSharedRead, WalksAndSeeksSkipHiddenRecordsBothWays) {
    TempDir dir;
    constexpr uint32_t kRecords = 3000;
    const std::string path = makeTable(dir, kRecords);
    {
        auto t = Table::open(path, OpenOptions::exclusiveUse());
        for (uint32_t r = 4; r <= kRecords; r += 4) {
            t->goTo(r);
            t->deleteRecord();
        }
        t->commit();
    }
    std::map<uint32_t, std::string> live;
    for (uint32_t r = 1; r <= kRecords; ++r)
        if (r % 4 != 0) live[r] = nameOf(r);
    HiddenDeleted hidden;
    auto t = openShared(path);
    t->setOrder("NOMBRE");
    EXPECT_EQ(walkForward(*t), orderOf(live));
    EXPECT_EQ(walkBackward(*t), orderOf(live));

    // nameOf(r) repeats every 2991 records: deleted 4 and live 2995 share a key.
    ASSERT_EQ(nameOf(4), nameOf(2995));
    EXPECT_TRUE(t->seek(Value::character(nameOf(4))));
    EXPECT_EQ(t->recno(), 2995u);
    // Record 12, deleted, is the only one with its key.
    EXPECT_FALSE(t->seek(Value::character(nameOf(12))));
    EXPECT_TRUE(t->eof());
    EXPECT_FALSE(t->seek(Value::character(nameOf(12)), true));
    ASSERT_FALSE(t->eof());
    EXPECT_GT(t->getString("NOMBRE"), padded(nameOf(12), 24));

    t->setFilter("NUM < 250");
    std::map<uint32_t, std::string> shown;
    for (const auto& [recno, name] : live)
        if (recno % 500 < 250) shown[recno] = name;
    EXPECT_EQ(walkForward(*t), orderOf(shown));
    EXPECT_EQ(walkBackward(*t), orderOf(shown));

    // The descending tag: a soft seek lands on the newest entry not above the key.
    t->clearFilter();
    t->setOrder("NUMDESC");
    EXPECT_TRUE(t->seek(Value::character("   499")));
    EXPECT_EQ(t->getNumber("NUM"), 499);
    EXPECT_FALSE(t->seek(Value::character("   600"), true));
    EXPECT_EQ(t->getNumber("NUM"), 499);
    uint32_t walked = 0;
    double previous = 1e9;
    for (t->goTop(); !t->eof(); t->skip(), ++walked) {
        EXPECT_LE(t->getNumber("NUM"), previous);
        EXPECT_NE(t->recno() % 4, 0u);
        previous = t->getNumber("NUM");
    }
    EXPECT_EQ(walked, live.size());
}

// Records another handle appends or changes show in reads through the
// mapping of a handle that read the table before.
TEST(TableSharedRead, MappedReadsSeeRecordsAppendedAndChangedElsewhere) {
    for (const Changer& c : kChangers) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = makeTable(dir, 200);
        auto reader = openShared(path);
        reader->goTo(1);
        ASSERT_EQ(reader->getString("NOMBRE"), padded(nameOf(1), 24));
        elsewhere(c.inChild, [&] { rename(path, {{1, "CHANGED"}}, 40); });
        EXPECT_EQ(reader->recCount(), 240u);
        reader->goTo(1);
        EXPECT_EQ(reader->getString("NOMBRE"), padded("CHANGED", 24));
        for (uint32_t i = 0; i < 40; ++i) {
            reader->goTo(201 + i);
            EXPECT_EQ(reader->getString("NOMBRE"), padded("NEW" + std::to_string(i), 24));
            EXPECT_EQ(reader->getNumber("NUM"), 900 + i);
        }
        reader->setOrder("NOMBRE");
        EXPECT_TRUE(reader->seek(Value::character("NEW39")));
        EXPECT_EQ(reader->recno(), 240u);
        reader->setOrder(size_t{0});
        uint32_t scanned = 0;
        for (reader->goTop(); !reader->eof(); reader->skip())
            ++scanned;
        EXPECT_EQ(scanned, 240u);
    }
}

// A tag made through a shared handle takes pages that the handle freed and
// still holds copies of: its reads must see the new tag, not the old copies.
TEST(TableSharedRead, ATagMadeSharedOverFreedPagesReadsBack) {
    TempDir dir;
    const std::string path = makeTable(dir, 3000);
    auto t = openShared(path);
    ASSERT_TRUE(t->lockFile());
    std::map<uint32_t, std::string> names;
    for (uint32_t r = 1; r <= 3000; ++r) {
        t->goTo(r);
        names[r] = r <= 2500 ? "Z" + std::to_string(100000 + r) : nameOf(r);
        if (r <= 2500) t->putString("NOMBRE", names[r]);
    }
    t->commit();
    t->createTag("NOMBRE2", "NOMBRE");
    t->unlockAll();
    EXPECT_EQ(walkForward(*t), orderOf(names));
    EXPECT_TRUE(t->verifyIndexes().empty());
    auto other = openShared(path);
    other->setOrder("NOMBRE2");
    EXPECT_EQ(walkForward(*other), orderOf(names));
}

// Every change another handle makes empties the reader's page cache: the
// reader's memory must not grow with each one.
TEST(TableSharedRead, AReaderSeeingManyChangesKeepsItsMemory) {
    TempDir dir;
    const std::string path = makeTable(dir, 200);
    auto reader = openShared(path);
    auto writer = openShared(path);
    reader->setOrder("NOMBRE");
    ASSERT_TRUE(reader->seek(Value::character(nameOf(5))));
    const size_t before = testing::heapBytes();
    for (uint32_t i = 0; i < 400; ++i) {
        writer->goTo(1 + i % 200);
        ASSERT_TRUE(writer->lockRecord());
        writer->putString("NOMBRE", "X" + std::to_string(i));
        writer->commit();
        writer->unlockAll();
        reader->seek(Value::character(nameOf(5)));
    }
    EXPECT_LT(testing::heapBytes() - before, size_t{8} << 20);
}

// Another workstation writes a record before its index change (record, then
// index, then header): a seek in between must not call found a record that
// no longer has the key.
TEST(TableSharedRead, FoundMeansTheRecordAtHandHasTheKey) {
    TempDir dir;
    const std::string path = makeTable(dir, 50);
    auto reader = openShared(path);
    reader->setOrder("NOMBRE");
    ASSERT_TRUE(reader->seek(Value::character(nameOf(10))));
    const uint32_t recno = reader->recno();
    {
        File raw = File::open(path, OpenMode::Shared, false);
        uint8_t head[12];
        raw.readExact(0, head, "header");
        const uint32_t headerLength = head[8] | head[9] << 8;
        const uint32_t recordLength = head[10] | head[11] << 8;
        const std::string moved = "ZZZZZZZZZZ";
        raw.writeAt(headerLength + uint64_t(recno - 1) * recordLength + 1,
                    {reinterpret_cast<const uint8_t*>(moved.data()), moved.size()});
    }
    const bool found = reader->seek(Value::character(nameOf(10)));
    EXPECT_FALSE(found && reader->getString("NOMBRE").rfind(nameOf(10), 0) != 0)
        << "found record " << reader->recno() << ": " << reader->getString("NOMBRE");
}

// A tag made through one shared handle holds the records another appended
// since that handle last counted them.
TEST(TableSharedRead, ATagMadeSharedHoldsRecordsAppendedElsewhere) {
    TempDir dir;
    const std::string path = makeTable(dir, 100);
    auto maker = openShared(path);
    ASSERT_EQ(maker->recCount(), 100u);
    {
        auto other = openShared(path);
        other->append();
        other->putString("NOMBRE", "ULTIMO");
        other->commit();
        other->unlockAll();
    }
    ASSERT_TRUE(maker->lockFile());
    maker->createTag("NOMBRE2", "NOMBRE");
    maker->unlockAll();
    EXPECT_TRUE(maker->seek(Value::character("ULTIMO")));
    EXPECT_EQ(maker->recno(), 101u);
    EXPECT_TRUE(maker->verifyIndexes().empty());
}

}  // namespace
}  // namespace xbase
