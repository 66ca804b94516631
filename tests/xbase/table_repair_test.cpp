// The start check's repair of what an interrupted write leaves, each damage
// built as real files the way a kill at that point leaves them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/xbase/support/temp_dir.h"
#include "tests/xbase/table_test_support.h"
#include "tools/dbfutil/commands.h"
#include "xbase/cdx_index.h"
#include "xbase/error.h"
#include "xbase/table.h"
#include "xbase/table_repair.h"

namespace xbase {
namespace {

using Bytes = std::vector<char>;
using testing::TempDir;

// If the file cannot be opened, the stream yields nothing and the result is empty.
Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates, so the file ends up exactly these bytes even when shorter than before.
void writeAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr int kNameWidth = 40;

// 7919 scatters the middle number: n = 1 gives "PACIENTE 1919 1", n = 2 gives "PACIENTE 1838 2".
std::string nameOf(int n) {
    // Names that sort apart from their order of entry, so that inserts land
    // in every leaf and split them.
    return "PACIENTE " + std::to_string((n * 7919) % 1000 + 1000) + " " + std::to_string(n);
}

// PACIENTES.DBF with a memo and two tags, `rows` records committed.
struct Folder {
    // Declared first, since the three paths below are built from it during member initialisation.
    TempDir dir;
    std::string dbf = dir.file("PACIENTES.DBF");
    std::string cdx = dir.file("PACIENTES.cdx");
    std::string fpt = dir.file("PACIENTES.fpt");

    // Each row is committed on its own, so the files match what a run of separate appends leaves.
    explicit Folder(int rows) {
        Table::create(
            dbf, {{"NUMERO", 'N', 6, 0}, {"NOMBRE", 'C', kNameWidth, 0}, {"NOTAS", 'M', 10, 0}});
        auto t = Table::open(dbf, OpenOptions::exclusiveUse());
        t->createTag("NUMERO", "NUMERO");
        t->createTag("NOMBRE", "NOMBRE");
        for (int n = 1; n <= rows; ++n)
            addRow(*t, n);
        t->close();
    }

    static void addRow(Table& t, int n) {
        t.append();
        t.putNumber("NUMERO", n);
        t.putString("NOMBRE", nameOf(n));
        t.putString("NOTAS", "nota " + std::to_string(n));
        t.commit();
    }

    // Every helper below opens a fresh table, so it reads what is on disk right now.
    std::unique_ptr<Table> open() const { return Table::open(dbf, OpenOptions::exclusiveUse()); }
    uint32_t count() const { return open()->recCount(); }
    std::vector<std::string> findings() const { return open()->verifyIndexes(); }
    // Record numbers in the order of a tag.
    std::vector<uint32_t> order(const char* tag) const {
        auto t = open();
        t->setOrder(tag);
        return testing::walk(*t);
    }
};

// Little-endian: bytes 0D 00 00 00 give 13. The top byte is widened to uint32_t before the shift
// by 24, which would otherwise fall on int's sign bit.
uint32_t le32At(const Bytes& b, size_t offset) {
    return static_cast<uint8_t>(b[offset]) | static_cast<uint8_t>(b[offset + 1]) << 8 |
           static_cast<uint8_t>(b[offset + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[offset + 3])) << 24;
}

void setLe32(Bytes& b, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = static_cast<char>(v >> (8 * i));
}

struct Layout {
    size_t headerLength, recordLength;
    uint32_t count;
};

// In the dBASE header, bytes 4 to 7 hold the record count, 8 and 9 the header length, and 10 and
// 11 the record length, all little-endian.
Layout layoutOf(const Bytes& dbf) {
    return {static_cast<size_t>(static_cast<uint8_t>(dbf[8]) | static_cast<uint8_t>(dbf[9]) << 8),
            static_cast<size_t>(static_cast<uint8_t>(dbf[10]) | static_cast<uint8_t>(dbf[11]) << 8),
            le32At(dbf, 4)};
}

// The DBF as an append leaves it before its commit: a blank record (and the
// end mark) after the last one, counted in the header or not.
void addBlankRecord(const std::string& path, bool counted) {
    Bytes dbf = readAll(path);
    const Layout l = layoutOf(dbf);
    // Drops the end mark and anything past the counted records before adding the blank one.
    dbf.resize(l.headerLength + l.count * l.recordLength);
    dbf.insert(dbf.end(), l.recordLength, ' ');
    dbf.push_back(0x1A);
    if (counted) setLe32(dbf, 4, l.count + 1);
    writeAll(path, dbf);
}

TEST(TableRepair, SoundTableIsLeftByteForByte) {
    // A sound table must come out identical in all three files.
    Folder f(40);
    const Bytes dbf = readAll(f.dbf), cdx = readAll(f.cdx), fpt = readAll(f.fpt);
    const RepairReport report = repairTable(f.dbf);
    EXPECT_FALSE(report.repaired());
    EXPECT_EQ(readAll(f.dbf), dbf);
    EXPECT_EQ(readAll(f.cdx), cdx);
    EXPECT_EQ(readAll(f.fpt), fpt);
}

TEST(TableRepair, RecordsPastTheCountAreCutOff) {
    struct Case {
        const char* what;
        size_t bytes;  // of records past the count
    };
    // With 0 extra bytes, a whole record of 'X' plus the end mark follows the count; with 17, a
    // torn record follows and no mark.
    for (const Case c : {Case{"a whole record", 0}, Case{"a torn record", 17}}) {
        SCOPED_TRACE(c.what);
        Folder f(12);
        const Bytes before = readAll(f.dbf);
        Bytes dbf = before;
        const Layout l = layoutOf(dbf);
        dbf.resize(l.headerLength + l.count * l.recordLength);
        Bytes record(l.recordLength, 'X');
        if (c.bytes) record.resize(c.bytes);
        dbf.insert(dbf.end(), record.begin(), record.end());
        if (!c.bytes) dbf.push_back(0x1A);
        writeAll(f.dbf, dbf);

        const RepairReport report = repairTable(f.dbf);
        EXPECT_EQ(report.recordsCut, 1u);
        EXPECT_TRUE(report.tagsRebuilt.empty());
        const Bytes after = readAll(f.dbf);
        // The repaired file is the same size as before because both end in the end mark after 12
        // records.
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(std::equal(after.begin() + 32, after.end(), before.begin() + 32))
            << "only the header's date may differ";
        EXPECT_TRUE(f.findings().empty());
    }
}

ErrorCode openError(const std::string& path, const OpenOptions& options) {
    try {
        Table::open(path, options);
    } catch (const Error& e) {
        return e.code();
    }
    // Any code other than Damaged makes the checks below fail, so a table that opens is told
    // apart.
    return ErrorCode::Unsupported;  // no error at all
}

// The DBF of 12 committed records with its header's count and its end changed.
struct Shape {
    const char* what;
    int countChange;   // the header's count against the 12 records
    int recordsKept;   // whole records left in the file
    size_t tornBytes;  // of the record after them
    bool endMark;
    // What the repair finds and leaves.
    uint32_t missing, cut;
    bool tagsRebuilt;
    uint32_t count;
};

void shape(const std::string& path, const Shape& s) {
    Bytes dbf = readAll(path);
    const Layout l = layoutOf(dbf);
    // Keeps recordsKept whole records, then adds tornBytes of 'X' and the mark if asked; the count
    // becomes 12 plus countChange.
    dbf.resize(l.headerLength + static_cast<size_t>(s.recordsKept) * l.recordLength);
    dbf.insert(dbf.end(), s.tornBytes, 'X');
    if (s.endMark) dbf.push_back(0x1A);
    setLe32(dbf, 4, static_cast<uint32_t>(static_cast<int>(l.count) + s.countChange));
    writeAll(path, dbf);
}

// The second shape counts 12 over 9 records: 3 missing, the count drops to 9, and tags holding
// keys of records 10 to 12 must be rebuilt. The fourth counts 11 over 12: one committed record is
// cut, and its keys are in the tags. A torn record past the count was never in the tags, so
// nothing is rebuilt.
const Shape kShapes[] = {
    {"a count one above the file", 1, 12, 0, true, 1, 0, false, 12},
    {"a count three above a file cut short without its mark", 0, 9, 0, false, 3, 0, true, 9},
    {"a count above a file that ends in a torn record", 0, 11, 17, false, 1, 0, true, 11},
    {"a count below the file", -1, 12, 0, true, 0, 1, true, 11},
    {"a torn record past the count", 0, 12, 17, false, 0, 1, false, 12},
};

TEST(TableRepair, EveryShapeOfCountAndFileEndsAsTheRecordsTheFileHolds) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.what);
        Folder f(12);
        shape(f.dbf, s);
        if (s.missing > 0) {
            // Only the repair's own open takes such a table.
            OpenOptions sharedShort;
            sharedShort.acceptShortFile = true;
            // Not even a shared open with acceptShortFile set gets past a count above the file.
            EXPECT_EQ(openError(f.dbf, {}), ErrorCode::Damaged);
            EXPECT_EQ(openError(f.dbf, OpenOptions::exclusiveUse()), ErrorCode::Damaged);
            EXPECT_EQ(openError(f.dbf, sharedShort), ErrorCode::Damaged);
        }

        const RepairReport report = repairTable(f.dbf);
        EXPECT_EQ(report.recordsMissing, s.missing);
        EXPECT_EQ(report.recordsCut, s.cut);
        EXPECT_EQ(report.tagsRebuilt.empty(), !s.tagsRebuilt);
        EXPECT_TRUE(report.blanksDeleted.empty());
        const Bytes dbf = readAll(f.dbf);
        const Layout l = layoutOf(dbf);
        EXPECT_EQ(l.count, s.count);
        // Header, the counted records and a one-byte end mark, with nothing after.
        EXPECT_EQ(dbf.size(), l.headerLength + l.count * l.recordLength + 1);
        EXPECT_EQ(dbf.back(), 0x1A);
        auto t = Table::open(f.dbf);
        // Memo text survives the repair, so each record still reads "nota" and its number.
        for (uint32_t r = 1; r <= s.count; ++r) {
            t->goTo(r);
            EXPECT_EQ(t->getText("NOTAS"), "nota " + std::to_string(r));
        }
        EXPECT_TRUE(t->verifyIndexes().empty());
        EXPECT_EQ(testing::walk(*t).size(), s.count);
        t->close();
        const Bytes cdx = readAll(f.cdx);
        // A second repair finds nothing and changes no byte.
        EXPECT_FALSE(repairTable(f.dbf).repaired());
        EXPECT_EQ(readAll(f.dbf), dbf);
        EXPECT_EQ(readAll(f.cdx), cdx);
    }
}

TEST(TableRepair, BlankRecordWithoutKeysAtTheEndIsCutOff) {
    Folder f(12);
    addBlankRecord(f.dbf, true);
    ASSERT_EQ(f.count(), 13u);
    // The counted blank record has no keys in the tags, which verifyIndexes reports.
    ASSERT_FALSE(f.findings().empty());

    const RepairReport report = repairTable(f.dbf);
    EXPECT_EQ(report.recordsCut, 1u);
    EXPECT_TRUE(report.blanksDeleted.empty());
    EXPECT_EQ(f.count(), 12u);
    EXPECT_TRUE(f.findings().empty());
}

TEST(TableRepair, BlankRecordWithoutKeysAmongOthersIsMarkedDeleted) {
    Folder f(12);
    addBlankRecord(f.dbf, true);
    {
        // Another station's append after the one that never committed.
        auto t = f.open();
        // Record 14 commits after the blank one, so the blank can no longer be cut from the end.
        Folder::addRow(*t, 13);
    }
    const RepairReport report = repairTable(f.dbf);
    EXPECT_EQ(report.recordsCut, 0u);
    EXPECT_EQ(report.blanksDeleted, std::vector<uint32_t>{13});
    auto t = f.open();
    EXPECT_EQ(t->recCount(), 14u);
    t->goTo(13);
    // The blank is kept as record 13 and marked deleted, so record 14 keeps its number and data.
    EXPECT_TRUE(t->deleted());
    t->goTo(14);
    EXPECT_EQ(t->getNumber("NUMERO"), 13);
    EXPECT_TRUE(t->verifyIndexes().empty());
}

TEST(TableRepair, BlankRecordThatTagsHoldIsLeftAlone) {
    Folder f(5);
    {
        auto t = f.open();
        t->append();
        // Committed through the table, the blank record's keys are in the tags, so nothing counts
        // as damage.
        t->commit();  // a blank record saved on purpose: its keys are in the tags
    }
    const Bytes dbf = readAll(f.dbf);
    EXPECT_FALSE(repairTable(f.dbf).repaired());
    EXPECT_EQ(readAll(f.dbf), dbf);
}

// The pages of the CDX that differ between two states of it.
std::vector<size_t> changedPages(const Bytes& a, const Bytes& b) {
    std::vector<size_t> pages;
    // Pages are 512 bytes; a page past the end of either file counts as changed, so a grown file
    // shows its new pages.
    for (size_t p = 0; p * 512 < std::max(a.size(), b.size()); ++p) {
        const size_t from = p * 512, to = from + 512;
        if (to > a.size() || to > b.size() ||
            !std::equal(a.begin() + from, a.begin() + to, b.begin() + from))
            pages.push_back(p);
    }
    return pages;
}

TEST(TableRepair, TornLeafSplitIsRebuilt) {
    // Rows until one more append splits a leaf of NOMBRE: several pages change.
    Folder f(30);
    Bytes before, after;
    // Appends one record at a time until one changes at least three pages, which a leaf split
    // does; 200 caps the search.
    for (int n = 31;; ++n) {
        ASSERT_LT(n, 200) << "no append split a leaf";
        before = readAll(f.cdx);
        {
            auto t = f.open();
            Folder::addRow(*t, n);
        }
        after = readAll(f.cdx);
        if (changedPages(before, after).size() >= 3) break;
    }
    // The order before the damage is what the rebuild has to give back.
    const std::vector<uint32_t> byName = f.order("NOMBRE");
    // The kill came after the first page of the split reached the file.
    const std::vector<size_t> pages = changedPages(before, after);
    Bytes torn = before;
    // Grown to the longer size, because the split's first page may lie past the old end.
    torn.resize(std::max(before.size(), after.size()));
    std::copy_n(after.begin() + static_cast<std::ptrdiff_t>(pages.front() * 512), 512,
                torn.begin() + static_cast<std::ptrdiff_t>(pages.front() * 512));
    writeAll(f.cdx, torn);
    ASSERT_FALSE(f.findings().empty());

    const RepairReport report = repairTable(f.dbf);
    EXPECT_FALSE(report.tagsRebuilt.empty());
    EXPECT_EQ(report.recordsCut, 0u);
    EXPECT_TRUE(f.findings().empty());
    EXPECT_EQ(f.order("NOMBRE"), byName);
}

// Record 7 got a new name; its old key is out of the tag NOMBRE and the new
// one not yet in, as a kill between the two leaves it.
void moveKeyHalfway(const Folder& f) {
    auto t = f.open();
    t->goTo(7);
    // Committing through the table moves the key correctly; the raw removal below then takes the
    // new key out, leaving neither.
    t->putString("NOMBRE", "ZUBIRI");
    t->commit();
    t->close();
    File file = File::open(f.cdx, OpenMode::Exclusive, false);
    CdxIndex index = CdxIndex::open(std::move(file));
    index.setSoleOwner(true);
    std::vector<uint8_t> key(kNameWidth, ' ');
    std::copy_n("ZUBIRI", 6, key.begin());
    // Tag 1 is NOMBRE, the second created; its key is the name padded with blanks to the field's
    // 40 characters.
    ASSERT_TRUE(index.tag(1).remove(key, 7));
    index.flushWrites();
}

TEST(TableRepair, HalfMovedKeyIsRebuilt) {
    Folder f(20);
    moveKeyHalfway(f);
    ASSERT_FALSE(f.findings().empty());
    const RepairReport report = repairTable(f.dbf);
    EXPECT_EQ(report.tagsRebuilt, std::vector<std::string>{"NOMBRE"});
    EXPECT_TRUE(f.findings().empty());
    // "ZUBIRI" sorts after every "PACIENTE" name, so the rebuilt tag puts record 7 last.
    EXPECT_EQ(f.order("NOMBRE").back(), 7u);
}

// Each damage the repair mends, made on a table of 12 records.
struct Damage {
    std::string what;
    std::function<void(const Folder&)> make;
    bool repaired;
};

std::vector<Damage> damages() {
    std::vector<Damage> all = {
        {"none", [](const Folder&) {}, false},
        {"a blank record at the end", [](const Folder& f) { addBlankRecord(f.dbf, true); }, true},
        {"a blank record among others",
         [](const Folder& f) {
             addBlankRecord(f.dbf, true);
             Folder::addRow(*f.open(), 13);
         },
         true},
        {"a key half moved", moveKeyHalfway, true},
    };
    // Every count and end shape is also a damage, and each of them expects a repair.
    for (const Shape& s : kShapes)
        all.push_back({s.what, [s](const Folder& f) { shape(f.dbf, s); }, true});
    return all;
}

// The bytes of each of the table's files and the time it was last written.
using Written = std::pair<Bytes, std::filesystem::file_time_type>;

std::vector<Written> writtenOf(const Folder& f) {
    std::vector<Written> files;
    for (const std::string& path : {f.dbf, f.cdx, f.fpt})
        files.emplace_back(readAll(path), std::filesystem::last_write_time(path));
    return files;
}

// The files' times set an hour back, so that any later write shows however
// coarse the file system's clock; what they then are.
std::vector<Written> agedFiles(const Folder& f) {
    for (const std::string& path : {f.dbf, f.cdx, f.fpt})
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    return writtenOf(f);
}

TEST(TableRepair, TheCheckWritesNothingAndReportsWhatTheRepairThenDoes) {
    for (const Damage& d : damages()) {
        SCOPED_TRACE(d.what);
        Folder f(12);
        d.make(f);
        // Aged first, so that any write by the check changes a file's time even when its bytes
        // stay equal.
        const std::vector<Written> before = agedFiles(f);

        const RepairReport checked = checkTable(f.dbf);

        EXPECT_TRUE(writtenOf(f) == before) << "the check wrote to the table's files";
        EXPECT_EQ(checked.repaired(), d.repaired);
        // The check's report must equal the repair's; after the repair, a check finds nothing
        // left.
        EXPECT_EQ(checked, repairTable(f.dbf));
        EXPECT_FALSE(checkTable(f.dbf).repaired());
    }
}

TEST(TableRepair, RepairedTableIsSoundForTheNextCheck) {
    Folder f(12);
    addBlankRecord(f.dbf, true);
    ASSERT_TRUE(repairTable(f.dbf).repaired());
    const Bytes dbf = readAll(f.dbf), cdx = readAll(f.cdx);
    EXPECT_FALSE(repairTable(f.dbf).repaired());
    EXPECT_EQ(readAll(f.dbf), dbf);
    EXPECT_EQ(readAll(f.cdx), cdx);
}

TEST(TableRepair, TableAnotherProcessHoldsIsLeftAlone) {
    Folder f(12);
    // Uncounted, the blank record lies past the count, which a repair would cut off.
    addBlankRecord(f.dbf, false);
    const Bytes dbf = readAll(f.dbf);
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child opens the table, signals through ready and holds it open until release says
    // otherwise; _exit skips the test framework's exit handlers in the forked copy.
    if (child == 0) {
        int code = 0;
        try {
            auto t = Table::open(f.dbf);
            char c = 'r';
            if (write(ready[1], &c, 1) != 1) code = 1;
            if (read(release[0], &c, 1) != 1) code = 1;
        } catch (...) {
            code = 2;
        }
        _exit(code);
    }
    char c = 0;
    // Blocks until the child holds the table open.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    try {
        repairTable(f.dbf);
        ADD_FAILURE() << "the repair opened a table another process holds";
    } catch (const Error& e) {
        // The repair must refuse with InUse and leave the file as it was.
        EXPECT_EQ(e.code(), ErrorCode::InUse);
    }
    EXPECT_EQ(readAll(f.dbf), dbf);
    ASSERT_EQ(write(release[1], &c, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
    // Once the child has exited, the same repair goes through and cuts the record.
    EXPECT_EQ(repairTable(f.dbf).recordsCut, 1u);
}

TEST(TableRepair, DbfutilRepairSaysWhatItDidAndLeavesASoundTableAlone) {
    Folder f(12);
    addBlankRecord(f.dbf, true);
    std::ostringstream out, err;
    EXPECT_EQ(dbfutil::runDbfutil({"repair", f.dbf}, out, err), 0) << err.str();
    // The report says what was done, naming the file.
    EXPECT_EQ(out.str(), f.dbf + ": 1 uncommitted record(s) cut off the end\n");
    std::ostringstream again;
    EXPECT_EQ(dbfutil::runDbfutil({"repair", f.dbf}, again, err), 0);
    EXPECT_EQ(again.str(), f.dbf + ": sound, left as it was\n");
    EXPECT_TRUE(f.findings().empty());
}

TEST(TableRepair, DbfutilRepairCorrectsACountOfOneRecordTooManyAndTheTableVerifies) {
    Folder f(12);
    Bytes dbf = readAll(f.dbf);
    // The header now counts 13 records, but the file holds 12.
    setLe32(dbf, 4, 13);
    writeAll(f.dbf, dbf);
    std::ostringstream out, err, verified;
    EXPECT_EQ(dbfutil::runDbfutil({"repair", f.dbf}, out, err), 0) << err.str();
    EXPECT_EQ(
        out.str(),
        f.dbf + ": the header counted 1 record(s) the file no longer holds; count corrected\n");
    EXPECT_EQ(dbfutil::runDbfutil({"verify", f.dbf}, verified, err), 0) << verified.str();
    EXPECT_EQ(verified.str(), "ok\n");
}

TEST(TableRepair, DbfutilRepairRemovesWhatAStoppedReindexLeft) {
    Folder f(12);
    // A leftover file of the kind a stopped reindex leaves beside the index; the repair deletes it
    // yet still reports the table sound and the index unchanged.
    const std::string temp = f.dir.file(".PACIENTES.cdx.new");
    writeAll(temp, Bytes(512, 'x'));
    const Bytes cdx = readAll(f.cdx);
    std::ostringstream out, err;
    EXPECT_EQ(dbfutil::runDbfutil({"repair", f.dbf}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), f.dbf + ": sound, left as it was\n");
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_EQ(readAll(f.cdx), cdx);
}

}  // namespace
}  // namespace xbase
