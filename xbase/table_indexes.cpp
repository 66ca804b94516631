#include "xbase/table_indexes.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <system_error>
#include <thread>

#include "xbase/cdx_cursor.h"
#include "xbase/cdx_index.h"
#include "xbase/cdx_key_batch.h"
#include "xbase/cdx_verify.h"
#include "xbase/error.h"
#include "xbase/table.h"
#include "xbase/table_binding.h"
#include "xbase/table_keys.h"

namespace xbase {
namespace {

// Index locks are held for the time of one tree operation, so a short wait
// rides out another workstation's change instead of failing at once.
constexpr int kMinIndexLockWaitMs = 5000;

// Keys are computed on several threads only for tables of this many records
// per thread; records are read this many bytes at a time.
constexpr uint32_t kRecordsPerThread = 1 << 14;
constexpr size_t kBlockBytes = 256 << 10;

// Runs work(0) .. work(threads - 1), work(0) on the calling thread, and the
// others on threads of their own while the system grants them (on the
// calling thread after that); the first failure is thrown once all have
// finished.
void runThreads(unsigned threads, const std::function<void(unsigned)>& work) {
    std::vector<std::exception_ptr> failures(threads);
    auto guarded = [&](unsigned t) {
        try {
            work(t);
        } catch (...) {
            failures[t] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    others.reserve(threads);
    unsigned started = 1;
    try {
        for (; started < threads; ++started)
            others.emplace_back(guarded, started);
    } catch (...) {
        // No more threads to be had: this one does the rest of the work.
    }
    guarded(0);
    for (unsigned t = started; t < threads; ++t)
        guarded(t);
    for (std::thread& other : others)
        other.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace

struct TableIndexes::Impl {
    Impl(Table& t, CdxIndex i) : table(t), index(std::move(i)) {}

    Table& table;
    CdxIndex index;
    std::vector<TagKey> keys;
    std::vector<std::unique_ptr<CdxCursor>> cursors;
    std::vector<uint8_t> scratch, scratch2;

    bool shared() const { return !table.exclusive(); }
    int lockWait() const { return std::max(table.options_.lockTimeoutMs, kMinIndexLockWaitMs); }

    // Binds the tags another handle may have added since we last looked.
    void bindNewTags() {
        for (size_t i = keys.size(); i < index.tagCount(); ++i) {
            CdxTag& tag = index.tag(i);
            keys.push_back(TagKey::bind(table, tag.spec()));
            tag.setFill(keys.back().fill());
            cursors.push_back(std::make_unique<CdxCursor>(tag));
        }
    }

    // Raw-order neighbour of record recno in tag i: rawDirection +1 or -1. A
    // cursor still on the record's entry, in a tag nobody changed since, steps
    // from there (a tag holds at most one entry per record); otherwise the
    // record's key, computed from its bytes, says where it stands.
    uint32_t rawStep(size_t i, const std::vector<uint8_t>& record, uint32_t recno,
                     int rawDirection) {
        CdxCursor& cursor = *cursors[i];
        std::optional<CdxPosition> pos;
        if (cursor.standsOnUnchanged(recno)) {
            pos = rawDirection > 0 ? cursor.next() : cursor.prev();
            return pos ? pos->recno : 0;
        }
        keys[i].compute(table, record, recno, scratch);
        if (cursor.find(scratch, recno)) {
            pos = rawDirection > 0 ? cursor.next() : cursor.prev();
        } else if (rawDirection > 0) {
            pos = cursor.lowerBound(scratch);
        } else {
            pos = cursor.lowerBound(scratch) ? cursor.prev() : cursor.last();
        }
        return pos ? pos->recno : 0;
    }
};

// Holds the index lock for one operation in shared mode; an exclusive open
// has the file to itself and needs none.
class IndexLockGuard {
  public:
    IndexLockGuard(TableIndexes::Impl& impl, bool write) : impl_(impl) {
        if (!impl_.shared()) return;
        const bool ok = write ? impl_.index.lockWrite(impl_.lockWait())
                              : impl_.index.lockRead(impl_.lockWait());
        if (!ok)
            throw Error(ErrorCode::LockFailed, write ? "index write" : "index read",
                        impl_.index.path() + ": the index is locked by another holder",
                        impl_.index.path());
        locked_ = true;
        impl_.bindNewTags();
    }
    ~IndexLockGuard() {
        if (locked_) impl_.index.unlock();
    }
    IndexLockGuard(const IndexLockGuard&) = delete;
    IndexLockGuard& operator=(const IndexLockGuard&) = delete;

  private:
    TableIndexes::Impl& impl_;
    bool locked_ = false;
};

// Runs a read of the tags. A shared open first answers it from cached pages
// without the index lock, which the store allows only while no other handle
// has completed a change since we last held the lock; a page not cached sends
// the read back to the start, under the lock.
template <typename Read>
auto readTags(TableIndexes::Impl& impl, Read read) {
    if (impl.shared() && impl.index.beginOptimisticRead()) {
        try {
            auto result = read();
            impl.index.endOptimisticRead();
            return result;
        } catch (const cdx::Store::CacheMiss&) {
            impl.index.endOptimisticRead();
        } catch (...) {
            impl.index.endOptimisticRead();
            throw;
        }
    }
    IndexLockGuard lock(impl, false);
    return read();
}

TableIndexes::TableIndexes(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TableIndexes::~TableIndexes() = default;

std::unique_ptr<TableIndexes> TableIndexes::open(Table& table, const std::string& cdxPath) {
    File file = File::open(cdxPath, table.options_.mode, table.readOnly());
    auto impl = std::make_unique<Impl>(table, CdxIndex::open(std::move(file)));
    impl->index.setSoleOwner(table.exclusive());
    {
        IndexLockGuard lock(*impl, false);
        impl->bindNewTags();
    }
    return std::unique_ptr<TableIndexes>(new TableIndexes(std::move(impl)));
}

std::unique_ptr<TableIndexes> TableIndexes::create(Table& table, const std::string& cdxPath) {
    CdxIndex::create(cdxPath);
    return open(table, cdxPath);
}

std::unique_ptr<TableIndexes> TableIndexes::createWith(Table& table, const std::string& cdxPath,
                                                       const std::vector<TagSpec>& specs) {
    std::unique_ptr<TableIndexes> indexes = create(table, cdxPath);
    {
        IndexLockGuard lock(*indexes->impl_, true);
        for (const TagSpec& spec : specs)
            indexes->impl_->index.addTag(spec);
        indexes->impl_->bindNewTags();
        std::vector<size_t> all(specs.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        indexes->buildTags(all);
    }
    indexes->flushWrites();
    return indexes;
}

std::vector<TagSpec> TableIndexes::specs() const {
    std::vector<TagSpec> all;
    for (size_t i = 0; i < impl_->keys.size(); ++i)
        all.push_back(impl_->index.tag(i).spec());
    return all;
}

File& TableIndexes::file() {
    return impl_->index.file();
}

TableIndexes::Pages TableIndexes::pages() {
    IndexLockGuard lock(*impl_, false);
    impl_->index.flushWrites();
    const uint64_t free = impl_->index.freePageCount();
    return {impl_->index.pageCount() - free, free};
}

size_t TableIndexes::count() const {
    return impl_->keys.size();
}
std::string TableIndexes::name(size_t tag) const {
    return impl_->index.tag(tag).spec().name;
}
std::string TableIndexes::keyExpr(size_t tag) const {
    return impl_->index.tag(tag).spec().keyExpr;
}
bool TableIndexes::descending(size_t tag) const {
    return impl_->index.tag(tag).spec().descending;
}
std::string TableIndexes::forExpr(size_t tag) const {
    return impl_->index.tag(tag).spec().forExpr;
}
bool TableIndexes::unique(size_t tag) const {
    return impl_->index.tag(tag).spec().unique;
}

std::optional<size_t> TableIndexes::find(const std::string& tagName) const {
    for (size_t i = 0; i < impl_->keys.size(); ++i) {
        const std::string& n = impl_->index.tag(i).spec().name;
        if (n.size() == tagName.size() &&
            std::equal(n.begin(), n.end(), tagName.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) ==
                       std::toupper(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return std::nullopt;
}

void TableIndexes::addTag(const std::string& tagName, const std::string& keyExpr, bool desc) {
    IndexLockGuard lock(*impl_, true);
    TagKey key = TagKey::bind(impl_->table, keyExpr);
    TagSpec spec;
    spec.name = tagName;
    spec.keyExpr = keyExpr;
    spec.keyLength = key.length();
    spec.fill = key.fill();
    spec.descending = desc;
    CdxTag& tag = impl_->index.addTag(spec);
    tag.setFill(key.fill());
    impl_->keys.push_back(std::move(key));
    impl_->cursors.push_back(std::make_unique<CdxCursor>(tag));
    buildTags({impl_->keys.size() - 1});
}

uint32_t TableIndexes::first(size_t tag) {
    return readTags(*impl_, [&] {
        const auto pos =
            descending(tag) ? impl_->cursors[tag]->last() : impl_->cursors[tag]->first();
        return pos ? pos->recno : 0;
    });
}

uint32_t TableIndexes::last(size_t tag) {
    return readTags(*impl_, [&] {
        const auto pos =
            descending(tag) ? impl_->cursors[tag]->first() : impl_->cursors[tag]->last();
        return pos ? pos->recno : 0;
    });
}

uint32_t TableIndexes::next(size_t tag, const std::vector<uint8_t>& record, uint32_t recno) {
    return readTags(*impl_,
                    [&] { return impl_->rawStep(tag, record, recno, descending(tag) ? -1 : 1); });
}

uint32_t TableIndexes::prev(size_t tag, const std::vector<uint8_t>& record, uint32_t recno) {
    return readTags(*impl_,
                    [&] { return impl_->rawStep(tag, record, recno, descending(tag) ? 1 : -1); });
}

uint32_t TableIndexes::seek(size_t tag, const Value& key, bool soft, bool& found) {
    const std::vector<uint8_t> prefix = impl_->keys[tag].seekPrefix(key);
    return readTags(*impl_, [&]() -> uint32_t {
        CdxCursor& cursor = *impl_->cursors[tag];
        std::optional<CdxPosition> pos;
        if (descending(tag)) {
            // The last raw entry not above the key: in descending order, the
            // first one at or after it, so a patient's newest consultation.
            pos = cursor.lastAtMost(prefix);
        } else {
            pos = cursor.lowerBound(prefix);
        }
        found = pos && std::equal(prefix.begin(), prefix.end(), pos->key.begin());
        if (!found && !soft) return 0;
        return pos ? pos->recno : 0;
    });
}

uint32_t TableIndexes::seekLast(size_t tag, const Value& key) {
    const std::vector<uint8_t> prefix = impl_->keys[tag].seekPrefix(key);
    return readTags(*impl_, [&]() -> uint32_t {
        CdxCursor& cursor = *impl_->cursors[tag];
        // The order's last entry with the prefix: the raw first one of a
        // descending tag, the raw last one of an ascending tag.
        const std::optional<CdxPosition> pos =
            descending(tag) ? cursor.lowerBound(prefix) : cursor.lastAtMost(prefix);
        const bool found = pos && std::equal(prefix.begin(), prefix.end(), pos->key.begin());
        return found ? pos->recno : 0;
    });
}

bool TableIndexes::keyMatches(size_t tag, const std::vector<uint8_t>& record, uint32_t recno,
                              const Value& key) {
    const std::vector<uint8_t> prefix = impl_->keys[tag].seekPrefix(key);
    if (!impl_->keys[tag].compute(impl_->table, record, recno, impl_->scratch)) return false;
    return std::equal(prefix.begin(), prefix.end(), impl_->scratch.begin());
}

void TableIndexes::update(const std::vector<uint8_t>* oldRecord,
                          const std::vector<uint8_t>& newRecord, uint32_t recno) {
    IndexLockGuard lock(*impl_, true);
    Table& table = impl_->table;
    for (size_t i = 0; i < impl_->keys.size(); ++i) {
        const TagKey& key = impl_->keys[i];
        const bool hadKey = oldRecord && key.compute(table, *oldRecord, recno, impl_->scratch);
        const bool hasKey = key.compute(table, newRecord, recno, impl_->scratch2);
        if (hadKey && hasKey && impl_->scratch == impl_->scratch2) continue;
        CdxTag& tag = impl_->index.tag(i);
        if (hadKey && tag.remove(impl_->scratch, recno) && tag.spec().unique)
            fileAnotherHolder(i, impl_->scratch, recno);
        if (hasKey) tag.insert(impl_->scratch2, recno);
    }
}

// A unique tag files each key under one record; when that record lets go of
// the key, the first other record that has it takes its place.
void TableIndexes::fileAnotherHolder(size_t tag, const std::vector<uint8_t>& key, uint32_t except) {
    Table& table = impl_->table;
    std::vector<uint8_t> other;
    uint32_t holder = 0;
    forEachRecord(table, [&](const std::vector<uint8_t>& record, uint32_t recno) {
        if (holder == 0 && recno != except &&
            impl_->keys[tag].compute(table, record, recno, other) && other == key)
            holder = recno;
    });
    if (holder != 0) impl_->index.tag(tag).insert(key, holder);
}

void TableIndexes::flushWrites() {
    impl_->index.flushWrites();
}

void TableIndexes::sync() {
    impl_->index.file().sync();
}

void TableIndexes::rebuildAll() {
    IndexLockGuard lock(*impl_, true);
    std::vector<size_t> all(impl_->keys.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    buildTags(all);
}

CdxTag& TableIndexes::tag(size_t tag) {
    return impl_->index.tag(tag);
}

const TagKey& TableIndexes::tagKey(size_t tag) const {
    return impl_->keys[tag];
}

void TableIndexes::rebuildTags(const std::vector<size_t>& tags) {
    IndexLockGuard lock(*impl_, true);
    buildTags(tags);
}

// One pass over the records computes the keys of every tag asked for; each
// tag is then written bottom-up from its sorted keys.
void TableIndexes::buildTags(const std::vector<size_t>& tags) {
    if (tags.empty()) return;
    std::vector<CdxKeyBatch> batches = collectKeys(tags);
    // The old trees' pages, pooled, so that each new tree gets adjacent pages
    // even where the old ones, grown key by key, lay among each other. A page
    // two trees claim is damage: it is left alone.
    std::vector<uint32_t> pool;
    for (size_t i : tags) {
        const std::vector<uint32_t> pages = impl_->index.tag(i).treePages();
        pool.insert(pool.end(), pages.begin(), pages.end());
    }
    std::sort(pool.begin(), pool.end());
    std::vector<uint32_t> shared;
    for (size_t i = 1; i < pool.size(); ++i)
        if (pool[i] == pool[i - 1]) shared.push_back(pool[i]);
    std::erase_if(pool, [&](uint32_t page) {
        return std::binary_search(shared.begin(), shared.end(), page);
    });
    // One tag at a time, on every processor: the sort's working memory is
    // then that of one tag, and the keys of a written tag go at once.
    for (size_t b = 0; b < tags.size(); ++b) {
        try {
            batches[b].sort(std::max(1u, std::thread::hardware_concurrency()));
            impl_->index.tag(tags[b]).rebuild(std::move(batches[b]), pool);
        } catch (...) {
            abandonTags({tags.begin() + static_cast<ptrdiff_t>(b), tags.end()}, pool);
            throw;
        }
        batches[b] = CdxKeyBatch(0);
    }
    impl_->index.tag(tags.back()).freePages(pool);
}

// A rebuild that failed part way (a full disk, say) may have written the
// trees it finished into pages of trees still to come. Those tags are left
// empty rather than pointing at another tree, the pages nobody took go back
// to the free list, and the error that stopped the rebuild is the one told.
void TableIndexes::abandonTags(const std::vector<size_t>& tags,
                               const std::vector<uint32_t>& pool) noexcept {
    for (size_t i : tags) {
        try {
            impl_->index.tag(i).abandonTree();
        } catch (...) {
            // Nothing better can be done for this tag until the next reindex.
        }
    }
    try {
        impl_->index.tag(tags.front()).freePages(pool);
    } catch (...) {
        // Unreferenced pages only cost space.
    }
}

// The records are split into stretches, one per thread; each thread reads
// its stretch in large blocks and puts the keys of every tag in the batches'
// slots of its records, with TagKeys of its own (they keep working values).
std::vector<CdxKeyBatch> TableIndexes::collectKeys(const std::vector<size_t>& tags) {
    const Table& table = impl_->table;
    const uint32_t count = table.header_.recordCount;
    const size_t length = table.header_.recordLength;
    const unsigned threads = std::clamp<unsigned>(
        count / kRecordsPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<CdxKeyBatch> batches;
    for (size_t i : tags) {
        batches.emplace_back(impl_->keys[i].length());
        batches.back().resize(count);
    }
    // Per thread and tag, the slots filled from the first of its stretch.
    std::vector<std::vector<std::pair<size_t, size_t>>> runs(
        tags.size(), std::vector<std::pair<size_t, size_t>>(threads));
    auto work = [&](unsigned t) {
        const uint32_t first = static_cast<uint32_t>(uint64_t(count) * t / threads) + 1;
        const uint32_t end = static_cast<uint32_t>(uint64_t(count) * (t + 1) / threads) + 1;
        std::vector<TagKey> own;
        own.reserve(tags.size());  // keys points into it
        std::vector<const TagKey*> keys;
        for (size_t i : tags) {
            if (t > 0) own.push_back(TagKey::bind(table, impl_->index.tag(i).spec()));
            keys.push_back(t > 0 ? &own.back() : &impl_->keys[i]);
        }
        std::vector<size_t> next(tags.size(), first - 1);
        const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, kBlockBytes / length));
        std::vector<uint8_t> block, record(length);
        for (uint32_t from = first; from < end; from += perBlock) {
            const uint32_t n = std::min(perBlock, end - from);
            block.resize(size_t{n} * length);
            table.file_.readExact(table.header_.recordOffset(from), block, "records");
            for (uint32_t i = 0; i < n; ++i) {
                std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(i * length), length,
                            record.begin());
                for (size_t b = 0; b < tags.size(); ++b)
                    if (keys[b]->compute(table, record, from + i, batches[b].slot(next[b])))
                        batches[b].setRecno(next[b]++, from + i);
            }
        }
        for (size_t b = 0; b < tags.size(); ++b)
            runs[b][t] = {first - 1, next[b] - (first - 1)};
    };
    runThreads(threads, work);
    for (size_t b = 0; b < tags.size(); ++b)
        batches[b].keepRuns(runs[b]);
    return batches;
}

namespace {

using KeyList = std::vector<std::pair<std::vector<uint8_t>, uint32_t>>;

// What a tag must hold, given the keys of every record it admits: all of
// them, or for a unique tag one record per distinct key.
std::string compareKeys(KeyList expected, KeyList stored, bool unique) {
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    if (unique) {
        std::set<std::vector<uint8_t>> distinct, held;
        for (const auto& e : expected)
            distinct.insert(e.first);
        for (const auto& e : stored)
            if (!held.insert(e.first).second) return "a unique tag holds a key twice";
        if (distinct != held) return "the keys differ from the distinct keys of the records";
        for (const auto& e : stored)
            if (!std::binary_search(expected.begin(), expected.end(), e))
                return "record " + std::to_string(e.second) +
                       " is filed under a key it does not have";
        return {};
    }
    if (expected == stored) return {};
    KeyList missing, extra;
    std::set_difference(expected.begin(), expected.end(), stored.begin(), stored.end(),
                        std::back_inserter(missing));
    std::set_difference(stored.begin(), stored.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    return std::to_string(missing.size()) + " keys of records are missing and " +
           std::to_string(extra.size()) + " keys match no record" +
           (missing.empty()
                ? ""
                : " (first missing: record " + std::to_string(missing.front().second) + ")");
}

}  // namespace

std::vector<std::string> TableIndexes::verify() {
    IndexLockGuard lock(*impl_, false);
    std::vector<std::string> findings;
    Table& table = impl_->table;
    for (size_t i = 0; i < impl_->keys.size(); ++i) {
        CdxTag& tag = impl_->index.tag(i);
        for (const VerifyFinding& f : verifyTag(tag))
            findings.push_back("tag " + f.tag + ": " + f.message);
        KeyList expected, stored;
        forEachRecord(table, [&](const std::vector<uint8_t>& record, uint32_t recno) {
            if (impl_->keys[i].compute(table, record, recno, impl_->scratch))
                expected.emplace_back(impl_->scratch, recno);
        });
        for (KeyEntry& e : listKeys(tag))
            stored.emplace_back(std::move(e.key), e.recno);
        const std::string finding =
            compareKeys(std::move(expected), std::move(stored), tag.spec().unique);
        if (!finding.empty()) findings.push_back("tag " + tag.spec().name + ": " + finding);
    }
    return findings;
}

}  // namespace xbase
