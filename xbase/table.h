#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/dbf_header.h"
#include "xbase/file.h"
#include "xbase/value.h"

namespace xbase {

class FptMemo;
class TableIndexes;

struct OpenOptions {
    OpenMode mode = OpenMode::Shared;
    bool readOnly = false;
    std::string alias;  // empty: the file's base name
    // commit() and close() put what this handle wrote to the DBF, CDX and FPT
    // files on the disk before they return, not only in the operating
    // system's cache. Writes that a move or an unlock makes are put there by
    // the next commit() or close().
    bool durable = false;
    // How long lock attempts retry before they fail; 0 tries once.
    int lockTimeoutMs = 0;
    // For the repair of a table whose header counts more records than the
    // file holds: an exclusive open with this set takes the whole records the
    // file holds as the table's, and the header keeps its count until the
    // handle writes it. Every other open refuses such a table (Damaged), so
    // that nothing is added after a count that is wrong.
    bool acceptShortFile = false;

    static OpenOptions exclusiveUse() {
        OpenOptions options;
        options.mode = OpenMode::Exclusive;
        return options;
    }
};

// One open table (a work area): the DBF file with its CDX index and FPT memo
// files, a current record and a current order.
//
// Encodings: the files hold Windows-1252. getString, getText and putString
// take and give UTF-8; the Value-based get, put, seek and seekLast take and
// give Character and Memo text in Windows-1252, as the expression language
// has it. Field and tag names are ASCII, matched in any letter case.
//
// Changes to the current record stay in its buffer until commit(), a move to
// another record, or the release of its lock, which writes the record's
// changed memos to fresh blocks, then the record, then its index keys, then
// the header. A put that leaves a field's bytes (or a memo's text) as they
// were is no change, and a handle that changed nothing writes nothing, not
// even the header's date: a table only read stays as it was, byte for byte.
//
// Shared opens: a change (put, deleteRecord, recall) needs the current
// record locked by this handle (lockRecord) or the file locked (lockFile);
// without either it throws LockFailed. append() takes the new record's lock
// itself. Locks belong to this handle: another handle of the same process
// is another holder.
//
// A Table is used from one thread at a time.
class Table {
  public:
    // Creates the table's files from a field list, replacing any of the same
    // name in any letter case; a memo field brings an FPT file. Memo and
    // index files take lowercase extensions beside the table's own name
    // ("Recomienda.DBF", "Recomienda.fpt", "Recomienda.cdx"), the names other
    // programs of the convention look for. The table is not left open.
    static void create(const std::string& path, const std::vector<FieldSpec>& fields);
    // Opens the DBF at path (found whatever its letter case) with its CDX and
    // FPT, positioned on the first record. Those files are found in any letter
    // case; where two stand side by side the lowercase one is the table's. A
    // pack stopped part way is settled first. An exclusive writable open also
    // removes the other file, the temporary files a pack or reindex left, and
    // gives upper-case companions their lowercase names. Throws NotFound,
    // InUse, Damaged.
    static std::unique_ptr<Table> open(const std::string& path, const OpenOptions& options = {});

    // Closes the table; a failure to write pending changes is not reported
    // (call close() first to hear it).
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    // Writes pending changes, releases every lock of this handle and closes
    // the files; a durable open puts what it wrote on the disk first (see
    // commit). Throws Io when a write fails. Closing a closed table does
    // nothing.
    void close();

    // Process-wide: while on, deleted records vanish from every move and seek
    // of every Table of the process, those already open included, from their
    // next move on. The shell turns it on once at start-up and leaves it for
    // the run; a Table cannot choose otherwise. Safe to call from any thread.
    static void setHideDeleted(bool hide);
    static bool hideDeleted();

    // --- Structure.
    // alias(), path() and field() references stay valid while the Table lives.
    const std::string& alias() const { return alias_; }
    const std::string& path() const { return path_; }
    bool exclusive() const { return options_.mode == OpenMode::Exclusive; }
    bool readOnly() const { return options_.readOnly; }
    size_t fieldCount() const { return header_.fields.size(); }
    const FieldDescriptor& field(size_t index) const { return header_.fields.at(index); }
    // 0-based position of a field by name, any letter case.
    std::optional<size_t> fieldIndex(std::string_view name) const;

    // --- Moving. Record numbers are 1-based; at EOF recno() is recCount() + 1.
    // Every move first writes the pending change of the record it leaves.
    void goTop();
    void goBottom();
    void goTo(uint32_t recno);
    void skip(int64_t count = 1);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    uint32_t recno() const { return recno_; }
    // Records in the file, deleted ones included (re-read from the header).
    uint32_t recCount();
    bool deleted() const;

    // --- Orders and seeks.
    // Creates a tag in the table's own CDX and builds it from the records.
    void createTag(const std::string& name, const std::string& keyExpr, bool descending = false);
    size_t tagCount() const;
    std::string tagName(size_t index) const;
    std::string tagKeyExpr(size_t index) const;
    bool tagDescending(size_t index) const;
    std::string tagForExpr(size_t index) const;
    bool tagUnique(size_t index) const;
    // Chooses the order by tag name (any case); an empty name is record order.
    // Throws NotFound for an unknown tag.
    void setOrder(std::string_view tagName);
    // 1-based tag number; 0 is record order.
    void setOrder(size_t tagNumber);
    // 0: record order.
    size_t order() const { return order_; }
    // Seeks key in the current order; a text (Windows-1252) shorter than the
    // key matches any key it begins with. Soft: when absent, lands on the
    // next key in the order's direction instead of EOF. Returns found().
    // Throws NotFound in record order, Type for a key of another type.
    bool seek(const Value& key, bool soft = false);
    // Positions on the last visible record in the current order whose key
    // begins with key (as seek takes it): on a descending tag the one with the
    // lowest key among them. Returns found(); at EOF when there is none.
    // Throws as seek does.
    bool seekLast(const Value& key);
    bool found() const { return found_; }
    // Exclusive only: builds every tag afresh into a new index file, which
    // replaces the old one once it is on the disk; on a failure the old
    // index stays as it was.
    void reindex();
    // Pages of the CDX file in use and on its free list; none without a CDX.
    struct IndexPages {
        uint64_t used = 0;
        uint64_t free = 0;
    };
    IndexPages indexPages();
    // Findings about every tag: its tree, and its keys against the keys of
    // the records computed afresh. Empty when all is well.
    std::vector<std::string> verifyIndexes();

    // --- Filters: a record that fails the filter is skipped by every move.
    // The expression's text literals are Windows-1252. Throws Syntax, Type.
    void setFilter(const std::string& expression);
    void clearFilter();
    const std::string& filter() const { return filterText_; }

    // --- Fields. Reading at EOF gives the field's empty value. Names not in
    // the table throw NotFound. Values are copies: they outlive any move.
    // A Character or Memo Value's text is Windows-1252.
    Value get(size_t index) const;
    Value get(std::string_view name) const;
    // Text of a C or M field as UTF-8, trailing blanks kept for C.
    std::string getString(std::string_view name) const;
    // Text of a C or M field as UTF-8 without its trailing blanks.
    std::string getText(std::string_view name) const;
    double getNumber(std::string_view name) const;
    Date getDate(std::string_view name) const;
    bool getLogical(std::string_view name) const;
    // Changes a field of the current record. REQUIRES: a current record
    // (else NotPositioned), a writable open (else ReadOnly) and, in a shared
    // open, the record or file lock of this handle (else LockFailed). Value
    // text is Windows-1252; putString takes UTF-8. A text longer than a C
    // field is cut to its width; a number that does not fit throws Overflow.
    // Throws Type for a value of the wrong type.
    void put(size_t index, const Value& value);
    void put(std::string_view name, const Value& value);
    void putString(std::string_view name, std::string_view utf8);
    void putNumber(std::string_view name, double value);
    void putDate(std::string_view name, Date value);
    void putLogical(std::string_view name, bool value);

    // --- Changes.
    // Adds a blank record, locked by this handle and current. In shared mode
    // it takes the header lock and the lock of the record about to be added
    // before it writes anything; when either cannot be had within the lock
    // wait, it writes nothing and throws LockFailed.
    void append();
    // Mark and unmark the current record deleted; require what put does.
    void deleteRecord();
    void recall();
    // Writes the pending change, its index keys and the header; a durable
    // open also puts them on the disk before it returns. Locks stay held.
    // A durable open puts a record's new memos on the disk before it writes
    // the record that points at them, then the record, index and header,
    // whose files it syncs last: a power cut at any moment leaves each
    // record pointing at a whole memo. Nothing changed, nothing is written.
    void commit();
    // Exclusive only: removes deleted records, compacts the memo file and
    // rebuilds every tag, writing new DBF, FPT and CDX files that replace the
    // old ones all together. A pack stopped part way leaves the old files or
    // the new ones, settled by the next open; on a failure it reports, the
    // table stays as it was.
    void pack();
    // Exclusive only: removes every record.
    void zap();
    // Appends every record of source (deleted ones skipped), matching fields by name.
    void appendFrom(Table& source);

    // --- Locks (shared mode; an exclusive open holds everything already).
    // Locks record recno (0: the current record), retrying for the lock wait;
    // false when another holder keeps it. Locking the current record reads
    // it again from the file (unless it has a pending change), so that what
    // the handle sees is what another workstation last wrote.
    bool lockRecord(uint32_t recno = 0);
    // Releases the lock of recno, writing the pending change first when recno
    // is the current record. The lock goes even when that write throws.
    void unlockRecord(uint32_t recno);
    // Locks the whole file, retrying for the lock wait; false while another
    // holder has the file or any record locked.
    bool lockFile();
    // Writes the pending change and releases every record lock and the file
    // lock of this handle.
    void unlockAll();
    bool isRecordLocked(uint32_t recno) const;

    // The bytes of the current record as they stand, pending changes
    // included; the reference shows whatever record is current later on.
    const std::vector<uint8_t>& currentRecord() const { return record_; }
    // Whether the current record holds a change not yet written: an append,
    // or a put, delete or recall that changed a byte or a memo's text.
    bool modified() const { return dirty_; }

  private:
    friend class TableIndexes;
    friend class TableRepair;
    friend class IndexLockGuard;
    friend void forEachRecord(const Table&,
                              const std::function<void(const std::vector<uint8_t>&, uint32_t)>&);
    Table() = default;

    void openFiles(const std::string& path, const OpenOptions& options);
    void readHeader();
    void writeHeader();
    void refreshCount(bool fromDisk = false);
    void loadRecord(uint32_t recno);
    // The current record read again from the file, once locked.
    void reloadRecord();
    void loadPhantom();
    void flush();
    void syncFiles();
    bool lockForAppend();
    void writeRecord();
    void writePending();
    void requireWritable(const char* operation) const;
    void requireExclusive(const char* operation) const;
    void requirePositioned(const char* operation) const;
    bool visible();
    void skipRecordOrder(int64_t count);
    void seekVisible(int direction);
    std::string readMemo(size_t index) const;
    void putMemo(size_t index, const std::string& text);
    void writeMemos();
    void noteChange();
    size_t requireField(std::string_view name) const;

    std::string path_;
    std::string alias_;
    OpenOptions options_;
    File file_;
    std::unique_ptr<FptMemo> memo_;
    std::unique_ptr<TableIndexes> indexes_;
    DbfHeader header_;

    uint32_t recno_ = 0;
    bool bof_ = false;
    bool eof_ = true;
    bool found_ = false;
    size_t order_ = 0;
    std::vector<uint8_t> record_;
    std::vector<uint8_t> original_;  // the record as last written, for index changes
    bool dirty_ = false;
    bool headerDue_ = false;  // records written since the header was
    static constexpr size_t kMaxPendingBytes = 1 << 20;
    std::vector<uint8_t> pending_;  // appended records not yet written (exclusive opens)
    uint32_t pendingFirst_ = 0;
    bool appended_ = false;
    std::vector<std::pair<size_t, std::string>> memoChanges_;

    bool headerLocked_ = false;
    uint8_t writtenFlags_ = 0;
    std::vector<uint32_t> recordLocks_;
    bool fileLocked_ = false;

    std::string filterText_;
    struct Filter;
    std::unique_ptr<Filter> filter_;
};

}  // namespace xbase
