#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/file.h"
#include "xbase/value.h"

namespace xbase {

class CdxKeyBatch;
class CdxTag;
class Table;
class TagKey;

// The tags of a table's compound index as the table uses them: keys computed
// from record buffers, the order's direction applied, and the index lock held
// around every read and change.
class TableIndexes {
  public:
    // Opens the CDX at path for table; compiles every tag's key text.
    static std::unique_ptr<TableIndexes> open(Table& table, const std::string& cdxPath);
    // Creates an empty CDX at path.
    static std::unique_ptr<TableIndexes> create(Table& table, const std::string& cdxPath);
    // Creates a CDX at path holding the tags of specs, built in one pass over
    // the table's records and written to the file (not yet synced).
    static std::unique_ptr<TableIndexes> createWith(Table& table, const std::string& cdxPath,
                                                    const std::vector<TagSpec>& specs);
    ~TableIndexes();

    size_t count() const;
    std::string name(size_t tag) const;
    std::string keyExpr(size_t tag) const;
    bool descending(size_t tag) const;
    std::string forExpr(size_t tag) const;
    bool unique(size_t tag) const;
    // Every tag as stored, in tag order.
    std::vector<TagSpec> specs() const;
    File& file();
    // Pages of the index file in use and on its free list.
    struct Pages {
        uint64_t used = 0;
        uint64_t free = 0;
    };
    Pages pages();

    // 0-based tag of that name, any letter case.
    std::optional<size_t> find(const std::string& name) const;

    // Adds a tag and builds it from every record of the table.
    void addTag(const std::string& name, const std::string& keyExpr, bool descending);

    // Record numbers in the order of tag (0 when there is none): the first,
    // the last, and the neighbours of a record whose bytes are given.
    uint32_t first(size_t tag);
    uint32_t last(size_t tag);
    uint32_t next(size_t tag, const std::vector<uint8_t>& record, uint32_t recno);
    uint32_t prev(size_t tag, const std::vector<uint8_t>& record, uint32_t recno);
    // Seek in the order of tag: the record where key lands (0: EOF) and
    // whether its key begins with the sought one.
    uint32_t seek(size_t tag, const Value& key, bool soft, bool& found);
    // The last record in the order of tag whose key begins with key; 0 when
    // none does.
    uint32_t seekLast(size_t tag, const Value& key);
    // Does the key of record under tag begin with the key sought?
    bool keyMatches(size_t tag, const std::vector<uint8_t>& record, uint32_t recno,
                    const Value& key);

    // Replaces the keys of recno: those of oldRecord (absent for a new
    // record) by those of newRecord.
    void update(const std::vector<uint8_t>* oldRecord, const std::vector<uint8_t>& newRecord,
                uint32_t recno);
    // Writes index pages an exclusive open kept in memory.
    void flushWrites();
    // Puts what was written to the index file on the disk (see File::sync).
    void sync();
    // Rebuilds every tag from the table's records.
    void rebuildAll();
    // Findings about every tag's tree and its keys against the records.
    std::vector<std::string> verify();

    // For the repair of an exclusive open: a tag's tree and its compiled
    // key, and the rebuild of some tags only.
    CdxTag& tag(size_t tag);
    const TagKey& tagKey(size_t tag) const;
    void rebuildTags(const std::vector<size_t>& tags);

    struct Impl;

  private:
    explicit TableIndexes(std::unique_ptr<Impl> impl);
    void buildTags(const std::vector<size_t>& tags);
    void abandonTags(const std::vector<size_t>& tags, const std::vector<uint32_t>& pool) noexcept;
    std::vector<CdxKeyBatch> collectKeys(const std::vector<size_t>& tags);
    void fileAnotherHolder(size_t tag, const std::vector<uint8_t>& key, uint32_t except);
    std::unique_ptr<Impl> impl_;
};

}  // namespace xbase
