#include "xbase/table_repair.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>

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
    uint32_t recordsPastCount = 0;
    std::vector<uint32_t> keylessBlanks;  // ascending
    std::vector<size_t> badTags;

    bool any() const { return recordsPastCount > 0 || !keylessBlanks.empty() || !badTags.empty(); }
};

// The check and the repair over one exclusive open; a friend of Table.
class TableRepair {
  public:
    explicit TableRepair(Table& table) : table_(table) {}

    RepairFindings check() {
        RepairFindings findings;
        findings.recordsPastCount = recordsPastCount();
        checkRecordsAndTags(findings);
        return findings;
    }

    void apply(const RepairFindings& findings, RepairReport& report) {
        if (findings.recordsPastCount > 0) {
            cutAfter(table_.header_.recordCount);
            report.recordsCut += findings.recordsPastCount;
        }
        std::vector<uint32_t> blanks = findings.keylessBlanks;
        uint32_t count = table_.header_.recordCount;
        while (!blanks.empty() && blanks.back() == count) {
            blanks.pop_back();
            --count;
            ++report.recordsCut;
        }
        if (count != table_.header_.recordCount) cutAfter(count);
        const uint8_t deleted = dbf::kDeletedFlag;
        for (uint32_t recno : blanks)
            table_.file_.writeAt(table_.header_.recordOffset(recno), {&deleted, 1});
        report.blanksDeleted = blanks;
        if (report.recordsCut > 0 || !blanks.empty()) table_.writeHeader();
        // The records changed: the tags are checked against them as they now are.
        const std::vector<size_t> bad =
            report.recordsCut > 0 || !blanks.empty() ? check().badTags : findings.badTags;
        if (bad.empty()) return;
        table_.indexes_->rebuildTags(bad);
        for (size_t tag : bad)
            report.tagsRebuilt.push_back(table_.indexes_->name(tag));
    }

  private:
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

    void cutAfter(uint32_t count) {
        table_.header_.recordCount = count;
        const uint64_t end = table_.header_.recordOffset(count + 1);
        table_.file_.truncate(end);
        const uint8_t mark = dbf::kEndOfFile;
        table_.file_.writeAt(end, {&mark, 1});
    }

    static bool blank(const std::vector<uint8_t>& record) {
        // A record the append left, or a stretch of the file that the
        // system extended without the bytes ever arriving.
        return std::all_of(record.begin(), record.end(),
                           [](uint8_t b) { return b == ' ' || b == 0; });
    }

    // One pass over the records gathers every tag's keys and the blank
    // records; each tag's stored keys are then walked beside the sorted ones.
    void checkRecordsAndTags(RepairFindings& findings) {
        const size_t tags = table_.indexes_ ? table_.indexes_->count() : 0;
        const uint32_t count = table_.header_.recordCount;
        std::vector<CdxKeyBatch> batches;
        std::vector<std::vector<uint8_t>> scratch(tags);
        for (size_t i = 0; i < tags; ++i) {
            const TagKey& key = table_.indexes_->tagKey(i);
            batches.emplace_back(key.length());
            batches.back().reserve(count);
            scratch[i].resize(key.length());
        }
        std::vector<uint32_t> blanks;
        std::vector<bool> admitted;  // per blank record: some tag would hold it
        forEachRecord(table_, [&](const std::vector<uint8_t>& record, uint32_t recno) {
            bool wanted = false;
            for (size_t i = 0; i < tags; ++i) {
                if (!table_.indexes_->tagKey(i).compute(table_, record, recno, scratch[i].data()))
                    continue;
                batches[i].add(scratch[i], recno);
                wanted = true;
            }
            if (blank(record)) {
                blanks.push_back(recno);
                admitted.push_back(wanted);
            }
        });
        std::vector<bool> held(size_t{count} + 1, false);
        bool anySound = false;
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        for (size_t i = 0; i < tags; ++i) {
            batches[i].sort(threads);
            CdxTag& tag = table_.indexes_->tag(i);
            const bool structural = verifyTag(tag).empty();
            const std::optional<bool> agree =
                structural ? keysAgree(tag, batches[i], held) : std::nullopt;
            if (!agree.value_or(false)) findings.badTags.push_back(i);
            // A tree that holds together tells which records have keys, even
            // when the keys are not all there.
            anySound = anySound || agree.has_value();
            batches[i] = CdxKeyBatch(0);
        }
        // Without a tag that holds together nothing tells a blank record the
        // program never saved from one it did.
        if (!anySound) return;
        for (size_t b = 0; b < blanks.size(); ++b)
            if (admitted[b] && !held[blanks[b]]) findings.keylessBlanks.push_back(blanks[b]);
    }

    // Walks the stored entries beside the expected ones, noting in held each
    // record that has a key; whether they agree, or nothing when the walk
    // could not go on.
    static std::optional<bool> keysAgree(CdxTag& tag, const CdxKeyBatch& expected,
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

    static bool allKeysAgree(CdxTag& tag, const CdxKeyBatch& expected, std::vector<bool>& held) {
        const size_t length = expected.keyLength();
        bool agree = true;
        size_t i = 0;
        CdxCursor cursor(tag);
        for (auto p = cursor.first(); p; p = cursor.next(), ++i) {
            noteHeld(p->recno, held);
            if (!agree) continue;
            agree = i < expected.size() && p->recno == expected.recno(i) &&
                    p->key.size() == length &&
                    std::memcmp(p->key.data(), expected.key(i), length) == 0;
        }
        return agree && i == expected.size();
    }

    // A unique tag holds each distinct key once, under any record that has it.
    static bool uniqueKeysAgree(CdxTag& tag, const CdxKeyBatch& expected, std::vector<bool>& held) {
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

RepairReport repairTable(const std::string& path) {
    RepairReport report;
    OpenOptions look = OpenOptions::exclusiveUse();
    look.readOnly = true;
    {
        const auto table = Table::open(path, look);
        if (!TableRepair(*table).check().any()) return report;
    }
    const auto table = Table::open(path, OpenOptions::exclusiveUse());
    TableRepair repair(*table);
    repair.apply(repair.check(), report);
    table->close();
    return report;
}

std::vector<std::string> describeRepair(const RepairReport& report) {
    std::vector<std::string> lines;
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
