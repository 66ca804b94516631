#include "xbase/table_repair.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "xbase/byte_order.h"
#include "xbase/cdx_cursor.h"
#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_verify.h"
#include "xbase/dbf_format.h"
#include "xbase/error.h"
#include "xbase/table.h"
#include "xbase/table_indexes.h"
#include "xbase/table_keys.h"

namespace xbase {

// What the check of a table found.
struct RepairFindings {
    uint32_t recordsMissing = 0;
    uint32_t recordsPastCount = 0;
    std::vector<uint32_t> keylessBlanks;  // ascending
    std::vector<size_t> badTags;
};

// What the repair does to a table, decided before anything is written.
struct RepairPlan {
    RepairReport report;
    uint32_t count = 0;           // the records the table keeps
    std::vector<size_t> badTags;  // the tags to rebuild, by position
};

// The check and the repair over one exclusive open that accepts a short file;
// a friend of Table.
class TableRepair {
  public:
    explicit TableRepair(Table& table) : table_(table) {}

    // Reads the table and writes nothing.
    RepairPlan plan() {
        const RepairFindings findings = check();
        RepairPlan plan;
        RepairReport& report = plan.report;
        report.recordsMissing = findings.recordsMissing;
        report.recordsCut = findings.recordsPastCount;
        std::vector<uint32_t> blanks = findings.keylessBlanks;
        plan.count = table_.header_.recordCount;
        while (!blanks.empty() && blanks.back() == plan.count) {
            blanks.pop_back();
            --plan.count;
            ++report.recordsCut;
        }
        report.blanksDeleted = blanks;
        // When the records change, the tags are checked against the records
        // as the repair leaves them.
        plan.badTags = report.recordsChange() ? badTagsOver(plan.count, blanks) : findings.badTags;
        for (size_t tag : plan.badTags)
            report.tagsRebuilt.push_back(table_.indexes_->name(tag));
        return plan;
    }

    void apply(const RepairPlan& plan) {
        if (plan.report.recordsChange()) settleRecords(plan.count, plan.report.blanksDeleted);
        if (!plan.badTags.empty()) table_.indexes_->rebuildTags(plan.badTags);
    }

  private:
    RepairFindings check() {
        RepairFindings findings;
        findings.recordsMissing = countOnDisk() - table_.header_.recordCount;
        // Past a count the file falls short of there is nothing: what follows
        // the last whole record is part of one the header counted.
        if (findings.recordsMissing == 0) findings.recordsPastCount = recordsPastCount();
        checkRecordsAndTags(findings, table_.header_.recordCount, {});
        return findings;
    }

    // The tags that disagree with the first count records once the records
    // in deleted are marked deleted, as the repair leaves them.
    std::vector<size_t> badTagsOver(uint32_t count, const std::vector<uint32_t>& deleted) {
        RepairFindings findings;
        checkRecordsAndTags(findings, count, deleted);
        return findings.badTags;
    }

    // The count as the header on the disk has it, which a short file's open
    // does not take.
    uint32_t countOnDisk() const {
        uint8_t count[4];
        table_.file_.readExact(dbf::kOffRecordCount, count, "record count");
        return readLe32(count);
    }

    // Whole or torn records after the last counted one; a lone end-of-file
    // mark is no record.
    uint32_t recordsPastCount() const {
        const DbfHeader& header = table_.header_;
        const uint64_t end = header.recordOffset(header.recordCount + 1);
        const uint64_t size = table_.file_.size();
        if (size <= end) return 0;
        uint8_t last = 0;
        table_.file_.readExact(size - 1, {&last, 1}, "end of file");
        const uint64_t extra = size - end - (last == dbf::kEndOfFile ? 1 : 0);
        return static_cast<uint32_t>((extra + header.recordLength - 1) / header.recordLength);
    }

    // The count goes to the disk first: a stop at any later point leaves a
    // header that counts only records the file holds, and past them what the
    // next check cuts off. Then the file is cut after the records and the
    // blanks among them are marked deleted.
    void settleRecords(uint32_t count, const std::vector<uint32_t>& blanks) {
        table_.header_.recordCount = count;
        table_.writeHeader();
        table_.file_.sync();
        cutAfter(count);
        const uint8_t deleted = dbf::kDeletedFlag;
        for (uint32_t recno : blanks)
            table_.file_.writeAt(table_.header_.recordOffset(recno), {&deleted, 1});
    }

    // The file ends with the end mark after record count. The mark goes in
    // first, over the first byte past the records, and the file is cut after
    // it: a stop between the two leaves a torn record past the count for the
    // next check, never records without their mark.
    void cutAfter(uint32_t count) {
        const uint64_t end = table_.header_.recordOffset(count + 1);
        const uint8_t mark = dbf::kEndOfFile;
        table_.file_.writeAt(end, {&mark, 1});
        if (table_.file_.size() > end + 1) table_.file_.truncate(end + 1);
    }

    static bool blank(const std::vector<uint8_t>& record) {
        // A record the append left, or a stretch of the file that the
        // system extended without the bytes ever arriving.
        return std::all_of(record.begin(), record.end(),
                           [](uint8_t b) { return b == ' ' || b == 0; });
    }

    // The keys a tag must hold, by record: a record has at most one entry
    // in a tag, so the stored entries are checked against these directly,
    // without sorting them.
    struct ExpectedKeys {
        uint16_t length = 0;
        std::vector<uint8_t, UninitialisedAllocator<uint8_t>>
            bytes;                   // record n at (n - 1) * length
        std::vector<bool> admitted;  // by record number
        size_t admittedCount = 0;

        const uint8_t* of(uint32_t recno) const {
            return bytes.data() + size_t{recno - 1} * length;
        }
    };

    // One pass over the first count records, those in deleted (ascending)
    // taken as marked deleted, gathers every tag's keys and the blank records;
    // each tag's stored entries are then walked against them.
    void checkRecordsAndTags(RepairFindings& findings, uint32_t count,
                             const std::vector<uint32_t>& deleted) {
        const size_t tags = table_.indexes_ ? table_.indexes_->count() : 0;
        std::vector<ExpectedKeys> expected(tags);
        for (size_t i = 0; i < tags; ++i) {
            expected[i].length = table_.indexes_->tagKey(i).length();
            expected[i].bytes.resize(size_t{count} * expected[i].length);
            expected[i].admitted.assign(size_t{count} + 1, false);
        }
        std::vector<uint32_t> blanks;
        std::vector<bool> wantedBlanks;  // per blank record: some tag would hold it
        std::vector<uint8_t> marked;
        forEachRecord(table_, [&](const std::vector<uint8_t>& stored, uint32_t recno) {
            if (recno > count) return;
            const bool markDeleted = std::binary_search(deleted.begin(), deleted.end(), recno);
            if (markDeleted) {
                marked = stored;
                marked[0] = dbf::kDeletedFlag;
            }
            const std::vector<uint8_t>& record = markDeleted ? marked : stored;
            bool wanted = false;
            for (size_t i = 0; i < tags; ++i) {
                ExpectedKeys& e = expected[i];
                uint8_t* key = e.bytes.data() + size_t{recno - 1} * e.length;
                if (!table_.indexes_->tagKey(i).compute(table_, record, recno, key)) continue;
                e.admitted[recno] = true;
                ++e.admittedCount;
                wanted = true;
            }
            if (blank(record)) {
                blanks.push_back(recno);
                wantedBlanks.push_back(wanted);
            }
        });
        std::vector<bool> held(size_t{count} + 1, false);
        bool anyWhole = false;
        for (size_t i = 0; i < tags; ++i) {
            CdxTag& tag = table_.indexes_->tag(i);
            const bool structural = verifyTag(tag).empty();
            const std::optional<bool> agree =
                structural ? keysAgree(tag, expected[i], held) : std::nullopt;
            if (!agree.value_or(false)) findings.badTags.push_back(i);
            // A tree that holds together tells which records have keys, even
            // when the keys are not all there.
            anyWhole = anyWhole || agree.has_value();
            expected[i] = ExpectedKeys();
        }
        // Without a tag that holds together nothing tells a blank record the
        // program never saved from one it did.
        if (!anyWhole) return;
        for (size_t b = 0; b < blanks.size(); ++b)
            if (wantedBlanks[b] && !held[blanks[b]]) findings.keylessBlanks.push_back(blanks[b]);
    }

    // Walks the stored entries, noting in held each record that has one;
    // whether they are the expected ones, or nothing when the walk could not
    // go on.
    static std::optional<bool> keysAgree(CdxTag& tag, const ExpectedKeys& expected,
                                         std::vector<bool>& held) {
        try {
            return tag.spec().unique ? uniqueKeysAgree(tag, expected, held)
                                     : allKeysAgree(tag, expected, held);
        } catch (const Error& e) {
            if (e.code() != ErrorCode::Damaged) throw;
            return std::nullopt;
        }
    }

    static void noteHeld(uint32_t recno, std::vector<bool>& held) {
        if (recno < held.size()) held[recno] = true;
    }

    // Every admitted record once, under its own key, in ascending order: then
    // the tag holds exactly the expected entries.
    static bool allKeysAgree(CdxTag& tag, const ExpectedKeys& expected, std::vector<bool>& held) {
        const size_t length = expected.length;
        std::vector<bool> seen(expected.admitted.size(), false);
        std::vector<uint8_t> previous;
        uint32_t previousRecno = 0;
        size_t stored = 0;
        bool agree = true;
        CdxCursor cursor(tag);
        for (auto p = cursor.first(); p; p = cursor.next()) {
            noteHeld(p->recno, held);
            if (!agree) continue;
            const uint32_t r = p->recno;
            agree = r < seen.size() && expected.admitted[r] && !seen[r] &&
                    p->key.size() == length &&
                    std::memcmp(p->key.data(), expected.of(r), length) == 0;
            if (agree && !previous.empty()) {
                const int order = std::memcmp(previous.data(), p->key.data(), length);
                agree = order < 0 || (order == 0 && previousRecno < r);
            }
            if (!agree) continue;
            seen[r] = true;
            previous.assign(p->key.begin(), p->key.end());
            previousRecno = r;
            ++stored;
        }
        return agree && stored == expected.admittedCount;
    }

    // A unique tag holds each distinct key once, under any record that has it.
    static bool uniqueKeysAgree(CdxTag& tag, const ExpectedKeys& keys, std::vector<bool>& held) {
        CdxKeyBatch expected(keys.length);
        expected.reserve(keys.admittedCount);
        for (uint32_t r = 1; r < keys.admitted.size(); ++r)
            if (keys.admitted[r]) expected.add({keys.of(r), keys.length}, r);
        expected.sort();
        const size_t length = expected.keyLength();
        auto sameKey = [&](const uint8_t* a, const uint8_t* b) {
            return std::memcmp(a, b, length) == 0;
        };
        bool agree = true;
        size_t group = 0;  // first expected entry of the key the walk stands at
        CdxCursor cursor(tag);
        for (auto p = cursor.first(); p; p = cursor.next()) {
            noteHeld(p->recno, held);
            if (!agree) continue;
            if (group >= expected.size() || p->key.size() != length ||
                !sameKey(p->key.data(), expected.key(group))) {
                agree = false;
                continue;
            }
            size_t end = group;
            bool holder = false;
            for (; end < expected.size() && sameKey(expected.key(end), expected.key(group)); ++end)
                holder = holder || expected.recno(end) == p->recno;
            agree = holder;
            group = end;
        }
        return agree && group == expected.size();
    }

    Table& table_;
};

namespace {

OpenOptions repairOpen(bool readOnly) {
    OpenOptions options = OpenOptions::exclusiveUse();
    options.acceptShortFile = true;
    options.readOnly = readOnly;
    return options;
}

}  // namespace

RepairReport checkTable(const std::string& path) {
    const auto table = Table::open(path, repairOpen(true));
    return TableRepair(*table).plan().report;
}

RepairReport repairTable(const std::string& path) {
    if (!checkTable(path).repaired()) return {};
    const auto table = Table::open(path, repairOpen(false));
    TableRepair repair(*table);
    const RepairPlan plan = repair.plan();
    repair.apply(plan);
    table->close();
    return plan.report;
}

std::vector<std::string> describeRepair(const RepairReport& report) {
    std::vector<std::string> lines;
    if (report.recordsMissing > 0)
        lines.push_back("the header counted " + std::to_string(report.recordsMissing) +
                        " record(s) the file no longer holds; count corrected");
    if (report.recordsCut > 0)
        lines.push_back(std::to_string(report.recordsCut) +
                        " uncommitted record(s) cut off the end");
    for (uint32_t recno : report.blanksDeleted)
        lines.push_back("blank record " + std::to_string(recno) + " marked deleted");
    for (const std::string& tag : report.tagsRebuilt)
        lines.push_back("tag " + tag + " rebuilt");
    return lines;
}

}  // namespace xbase
