#include "xbase/table.h"

#include <strings.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "xbase/byte_order.h"
#include "xbase/codepage.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/file_swap.h"
#include "xbase/fpt_memo.h"
#include "xbase/table_files.h"
#include "xbase/table_filter.h"
#include "xbase/table_indexes.h"

namespace xbase {
namespace {

std::atomic<bool> gHideDeleted{false};

std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = leaf.rfind('.');
    return dot == std::string::npos ? leaf : leaf.substr(0, dot);
}

}  // namespace

void Table::setHideDeleted(bool hide) {
    gHideDeleted = hide;
}
bool Table::hideDeleted() {
    return gHideDeleted;
}

// ---------------------------------------------------------------- files

void Table::create(const std::string& path, const std::vector<FieldSpec>& fields) {
    const DbfHeader header = DbfHeader::forFields(fields);
    const std::string dbfPath = resolvePath("", path);
    File f = File::create(dbfPath);
    // A new table has no tags yet: a CDX left from an older table of the
    // same name would describe records that are gone, and an old memo file
    // in another letter case would stand beside the new one.
    removeCompanion(dbfPath, Companion::Index);
    removeCompanion(dbfPath, Companion::Memo);
    std::vector<uint8_t> bytes = header.serialize();
    bytes.push_back(dbf::kEndOfFile);
    f.writeAt(0, bytes);
    if (header.hasMemo()) FptMemo::create(companionName(dbfPath, Companion::Memo));
}

std::unique_ptr<Table> Table::open(const std::string& path, const OpenOptions& options) {
    std::unique_ptr<Table> table(new Table());
    table->openFiles(path, options);
    return table;
}

void Table::openFiles(const std::string& path, const OpenOptions& options) {
    options_ = options;
    path_ = resolvePath("", path);
    alias_ = options.alias.empty() ? baseName(path_) : options.alias;
    // A pack stopped between its renames is settled before anyone reads.
    finishInterruptedSwap(path_);
    file_ = File::open(path_, options.mode, options.readOnly);
    if (exclusive() && !readOnly()) {
        removeSwapLeftovers(path_);
        settleCompanionNames(path_);
    }
    readHeader();
    if (header_.hasMemo()) {
        const std::string fpt = findCompanion(path_, Companion::Memo);
        memo_ = std::make_unique<FptMemo>(
            FptMemo::open(File::open(fpt, options.mode, options.readOnly)));
    }
    record_.assign(header_.recordLength, ' ');
    const std::string cdx = findCompanion(path_, Companion::Index);
    if (pathExists("", cdx)) indexes_ = TableIndexes::open(*this, cdx);
    goTop();
}

Table::~Table() {
    try {
        close();
    } catch (...) {
        // A destructor cannot report; callers who care call close() themselves.
    }
}

void Table::close() {
    if (!file_.isOpen()) return;
    flush();
    writePending();
    if (indexes_) indexes_->flushWrites();
    if (headerDue_) writeHeader();
    if (options_.durable) syncFiles();
    unlockAll();
    indexes_.reset();
    memo_.reset();
    filter_.reset();
    file_.close();
}

void Table::readHeader() {
    std::vector<uint8_t> bytes(dbf::kHeaderSize);
    file_.readExact(0, bytes, "table header");
    const uint16_t length = readLe16(bytes.data() + dbf::kOffHeaderLength);
    if (length > bytes.size()) {
        bytes.resize(length);
        file_.readExact(0, bytes, "field descriptors");
    }
    if (options_.acceptShortFile && exclusive()) {
        header_ = DbfHeader::parseAllowingShortFile(bytes, path_);
        header_.recordCount = std::min(header_.recordCount, header_.recordsIn(file_.size()));
    } else {
        header_ = DbfHeader::parse(bytes, file_.size(), path_);
    }
    writtenFlags_ = header_.flags;
}

void Table::refreshCount(bool fromDisk) {
    if (exclusive()) return;
    uint8_t count[4];
    const uint8_t* mapped = fromDisk ? nullptr : file_.view(dbf::kOffRecordCount, sizeof count);
    if (mapped) {
        std::memcpy(count, mapped, sizeof count);
    } else {
        file_.readExact(dbf::kOffRecordCount, count, "record count");
    }
    const uint32_t n = readLe32(count);
    if (n == header_.recordCount) return;
    if (header_.recordOffset(n + 1) > file_.size())
        throw Error(ErrorCode::Damaged, "read",
                    path_ + ": the header counts more records than the file holds", path_);
    header_.recordCount = n;
}

// The record count belongs to whoever holds the header lock: a shared handle
// outside append writes only the date of the change and the index flag, never
// a count that another handle may have raised since we read it.
void Table::writeHeader() {
    header_.stampToday();
    if (indexes_ && indexes_->count() > 0) header_.flags |= dbf::kFlagStructuralCdx;
    uint8_t head[dbf::kHeaderSize];
    if (!exclusive() && !headerLocked_) {
        const uint8_t date[3] = {static_cast<uint8_t>(header_.updateYear - 1900),
                                 static_cast<uint8_t>(header_.updateMonth),
                                 static_cast<uint8_t>(header_.updateDay)};
        file_.writeAt(dbf::kOffUpdateYear, date);
        if (header_.flags != writtenFlags_) file_.writeAt(dbf::kOffFlags, {&header_.flags, 1});
        writtenFlags_ = header_.flags;
        headerDue_ = false;
        return;
    }
    file_.readExact(0, head, "table header");
    head[dbf::kOffUpdateYear] = static_cast<uint8_t>(header_.updateYear - 1900);
    head[dbf::kOffUpdateYear + 1] = static_cast<uint8_t>(header_.updateMonth);
    head[dbf::kOffUpdateYear + 2] = static_cast<uint8_t>(header_.updateDay);
    writeLe32(head + dbf::kOffRecordCount, header_.recordCount);
    head[dbf::kOffFlags] = header_.flags;
    file_.writeAt(0, head);
    writtenFlags_ = header_.flags;
    headerDue_ = false;
}

uint32_t Table::recCount() {
    refreshCount();
    return header_.recordCount;
}

// ---------------------------------------------------------------- records

void Table::loadRecord(uint32_t recno) {
    // Another handle may have appended the record since we last counted.
    if (recno > header_.recordCount) refreshCount();
    writePending();
    // The record comes straight from the operating system's copy of the file
    // through the mapping: another workstation's change is seen as soon as it
    // is written, as with a read, without a system call. A table larger than
    // what the mapping keeps in view would hand its pages back and map them
    // again at nearly every jump, so there only steps to a neighbour come
    // through it and jumps read.
    const uint64_t offset = header_.recordOffset(recno);
    const bool neighbour = !eof_ && (recno == recno_ + 1 || recno + 1 == recno_);
    const bool fitsInView = header_.recordOffset(header_.recordCount + 1) <= File::kViewBudget;
    if (const uint8_t* mapped =
            neighbour || fitsInView ? file_.view(offset, record_.size()) : nullptr) {
        std::memcpy(record_.data(), mapped, record_.size());
    } else {
        file_.readExact(offset, record_, "record");
    }
    original_ = record_;
    recno_ = recno;
    eof_ = false;
    appended_ = false;
}

// Read from the file itself, never through the mapping: a client of a
// network share brings what it reads up to date when it takes a lock, which
// its mapped pages need not follow.
void Table::reloadRecord() {
    file_.readExact(header_.recordOffset(recno_), record_, "record");
    original_ = record_;
}

void Table::loadPhantom() {
    std::fill(record_.begin(), record_.end(), ' ');
    original_ = record_;
    recno_ = header_.recordCount + 1;
    eof_ = true;
    appended_ = false;
}

bool Table::deleted() const {
    return !eof_ && record_[0] == dbf::kDeletedFlag;
}

bool Table::visible() {
    if (eof_) return true;
    if (gHideDeleted && deleted()) return false;
    return !filter_ || filter_->accepts(*this);
}

void Table::flush() {
    if (!dirty_) return;
    writeMemos();
    // A durable open never lets the record reach the disk before the memo
    // blocks it points at: a power cut in between would leave it pointing
    // past the memo file's end or at blocks never written.
    if (options_.durable && memo_) memo_->file().sync();
    writeRecord();
    if (indexes_) indexes_->update(appended_ ? nullptr : &original_, record_, recno_);
    original_ = record_;
    dirty_ = false;
    appended_ = false;
    headerDue_ = true;
}

// An exclusive open gathers appended records and writes them in one go;
// anything else is written at once.
void Table::writeRecord() {
    const bool follows =
        pending_.empty() || recno_ == pendingFirst_ + pending_.size() / record_.size();
    if (exclusive() && appended_ && follows) {
        if (pending_.empty()) pendingFirst_ = recno_;
        pending_.insert(pending_.end(), record_.begin(), record_.end());
        if (pending_.size() >= kMaxPendingBytes) writePending();
        return;
    }
    writePending();
    std::vector<uint8_t> bytes = record_;
    // In shared mode the count we hold may be stale: the end-of-file mark
    // could land on a record another handle appended, so only append() (under
    // the header lock) writes it there.
    if (exclusive() && recno_ == header_.recordCount) bytes.push_back(dbf::kEndOfFile);
    file_.writeAt(header_.recordOffset(recno_), bytes);
}

void Table::writePending() {
    if (pending_.empty()) return;
    pending_.push_back(dbf::kEndOfFile);
    file_.writeAt(header_.recordOffset(pendingFirst_), pending_);
    pending_.clear();
}

void Table::commit() {
    flush();
    if (readOnly()) return;
    writePending();
    if (indexes_) indexes_->flushWrites();
    if (headerDue_) writeHeader();
    if (options_.durable) syncFiles();
}

// Each file only when this handle wrote to it since the last sync; the memo
// file's changes of a commit are on the disk already (see flush).
void Table::syncFiles() {
    if (memo_) memo_->file().sync();
    if (indexes_) indexes_->sync();
    file_.sync();
}

// ---------------------------------------------------------------- moving

void Table::goTop() {
    flush();
    refreshCount();
    bof_ = false;
    if (order_ > 0) {
        const uint32_t r = indexes_->first(order_ - 1);
        r ? loadRecord(r) : loadPhantom();
    } else {
        header_.recordCount ? loadRecord(1) : loadPhantom();
    }
    seekVisible(1);
    bof_ = eof_;
}

void Table::goBottom() {
    flush();
    refreshCount();
    bof_ = false;
    if (order_ > 0) {
        const uint32_t r = indexes_->last(order_ - 1);
        r ? loadRecord(r) : loadPhantom();
    } else {
        header_.recordCount ? loadRecord(header_.recordCount) : loadPhantom();
    }
    seekVisible(-1);
    bof_ = eof_;
}

void Table::goTo(uint32_t recno) {
    flush();
    refreshCount();
    bof_ = false;
    found_ = false;
    if (recno >= 1 && recno <= header_.recordCount) {
        loadRecord(recno);
    } else {
        loadPhantom();
    }
}

// Moves one step at a time from the current record until a visible one,
// in direction (+1 or -1); running off an end leaves EOF (forward) or the
// first visible record with BOF set (backward).
void Table::seekVisible(int direction) {
    while (!eof_ && !visible()) {
        const uint32_t next =
            order_ > 0
                ? (direction > 0 ? indexes_->next(order_ - 1, record_, recno_)
                                 : indexes_->prev(order_ - 1, record_, recno_))
                : (direction > 0 ? (recno_ < header_.recordCount ? recno_ + 1 : 0) : recno_ - 1);
        if (next == 0) {
            if (direction > 0) {
                loadPhantom();
            } else {
                goTop();
                bof_ = true;
            }
            return;
        }
        loadRecord(next);
    }
}

void Table::skip(int64_t count) {
    flush();
    if (order_ == 0) refreshCount();
    found_ = false;
    if (count == 0) {
        if (!eof_) loadRecord(recno_);
        return;
    }
    const int direction = count > 0 ? 1 : -1;
    bof_ = false;
    for (int64_t done = 0; done < (count > 0 ? count : -count); ++done) {
        if (direction > 0 && eof_) return;
        if (direction < 0 && eof_) {
            goBottom();
            if (eof_) {
                bof_ = true;
                return;
            }
            continue;
        }
        const uint32_t from = recno_;
        const uint32_t next =
            order_ > 0
                ? (direction > 0 ? indexes_->next(order_ - 1, record_, recno_)
                                 : indexes_->prev(order_ - 1, record_, recno_))
                : (direction > 0 ? (recno_ < header_.recordCount ? recno_ + 1 : 0) : recno_ - 1);
        if (next == 0) {
            if (direction > 0) {
                loadPhantom();
            } else {
                loadRecord(from);
                bof_ = true;
            }
            return;
        }
        loadRecord(next);
        seekVisible(direction);
        if (bof_ || eof_) return;
    }
}

// ---------------------------------------------------------------- orders

size_t Table::tagCount() const {
    return indexes_ ? indexes_->count() : 0;
}
std::string Table::tagName(size_t index) const {
    return indexes_->name(index);
}
std::string Table::tagKeyExpr(size_t index) const {
    return indexes_->keyExpr(index);
}
bool Table::tagDescending(size_t index) const {
    return indexes_->descending(index);
}
std::string Table::tagForExpr(size_t index) const {
    return indexes_->forExpr(index);
}
bool Table::tagUnique(size_t index) const {
    return indexes_->unique(index);
}

void Table::createTag(const std::string& name, const std::string& keyExpr, bool descending) {
    requireWritable("create tag");
    flush();
    writePending();
    // The new tag is built from every record, those other handles appended too.
    refreshCount(true);
    if (!indexes_) indexes_ = TableIndexes::create(*this, companionName(path_, Companion::Index));
    indexes_->addTag(name, keyExpr, descending);
    header_.flags |= dbf::kFlagStructuralCdx;
    writeHeader();
    order_ = indexes_->count();
    goTop();
}

void Table::setOrder(std::string_view tagName) {
    if (tagName.empty()) {
        order_ = 0;
        return;
    }
    const auto tag = indexes_ ? indexes_->find(std::string(tagName)) : std::nullopt;
    if (!tag)
        throw Error(ErrorCode::NotFound, "set order", alias_ + ": no tag " + std::string(tagName));
    order_ = *tag + 1;
}

void Table::setOrder(size_t tagNumber) {
    if (tagNumber > tagCount())
        throw Error(ErrorCode::NotFound, "set order",
                    alias_ + ": no tag number " + std::to_string(tagNumber));
    order_ = tagNumber;
}

bool Table::seek(const Value& key, bool soft) {
    if (order_ == 0) throw Error(ErrorCode::NotFound, "seek", alias_ + ": no order is set");
    flush();
    bof_ = false;
    bool matched = false;
    const uint32_t r = indexes_->seek(order_ - 1, key, soft, matched);
    r ? loadRecord(r) : loadPhantom();
    seekVisible(1);
    // An exclusive open can take the index's word for the entry it landed
    // on. Elsewhere another workstation may have written the record and not
    // yet its keys, and found must speak of the record at hand; so must it
    // after the filter or the hiding of deleted records moved us on.
    const bool trustIndex = exclusive() && !eof_ && recno_ == r;
    found_ = trustIndex ? matched : !eof_ && indexes_->keyMatches(order_ - 1, record_, recno_, key);
    if (!found_ && !soft) loadPhantom();
    return found_;
}

bool Table::seekLast(const Value& key) {
    if (order_ == 0) throw Error(ErrorCode::NotFound, "seek", alias_ + ": no order is set");
    flush();
    bof_ = false;
    const size_t tag = order_ - 1;
    const uint32_t r = indexes_->seekLast(tag, key);
    r ? loadRecord(r) : loadPhantom();
    // Hidden and filtered records at the end of the run give way to the
    // visible one before them, as long as it still has the key.
    while (!eof_ && !visible() && indexes_->keyMatches(tag, record_, recno_, key)) {
        const uint32_t before = indexes_->prev(tag, record_, recno_);
        before ? loadRecord(before) : loadPhantom();
    }
    // As with seek, found speaks of the record at hand, whatever the index said.
    found_ = !eof_ && visible() && indexes_->keyMatches(tag, record_, recno_, key);
    if (!found_) loadPhantom();
    return found_;
}

Table::IndexPages Table::indexPages() {
    if (!indexes_) return {};
    const TableIndexes::Pages pages = indexes_->pages();
    return {pages.used, pages.free};
}

std::vector<std::string> Table::verifyIndexes() {
    flush();
    writePending();
    return indexes_ ? indexes_->verify() : std::vector<std::string>{};
}

// ---------------------------------------------------------------- filters

void Table::setFilter(const std::string& expression) {
    filter_ = std::make_unique<Filter>(*this, expression);
    filterText_ = expression;
}

void Table::clearFilter() {
    filter_.reset();
    filterText_.clear();
}

// ---------------------------------------------------------------- fields

std::optional<size_t> Table::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        const std::string& f = header_.fields[i].name;
        if (f.size() == name.size() && ::strncasecmp(f.data(), name.data(), name.size()) == 0)
            return i;
    }
    return std::nullopt;
}

size_t Table::requireField(std::string_view name) const {
    const auto index = fieldIndex(name);
    if (!index)
        throw Error(ErrorCode::NotFound, "field", alias_ + ": no field " + std::string(name));
    return *index;
}

Value Table::get(size_t index) const {
    const FieldDescriptor& f = header_.fields.at(index);
    if (eof_) return emptyValue(f);
    if (f.type != 'M') return decodeField(f, record_.data() + f.offset);
    Value v = Value::character(readMemo(index));
    v.type = ValueType::Memo;
    return v;
}

Value Table::get(std::string_view name) const {
    return get(requireField(name));
}

std::string Table::getString(std::string_view name) const {
    return cp1252ToUtf8(get(name).text);
}
std::string Table::getText(std::string_view name) const {
    std::string text = get(name).text;
    text.erase(text.find_last_not_of(' ') + 1);  // npos + 1 == 0: all blanks
    return cp1252ToUtf8(text);
}

double Table::getNumber(std::string_view name) const {
    return get(name).number;
}
Date Table::getDate(std::string_view name) const {
    return get(name).date;
}
bool Table::getLogical(std::string_view name) const {
    return get(name).logical;
}

std::string Table::readMemo(size_t index) const {
    for (const auto& [field, text] : memoChanges_)
        if (field == index) return text;
    const FieldDescriptor& f = header_.fields[index];
    const uint32_t block = memoBlock(f, record_.data() + f.offset);
    if (block == 0 || !memo_) return {};
    return memo_->read(block);
}

// A memo put back to the text its blocks hold is no change. One whose
// blocks cannot be read is replaced, never compared.
void Table::putMemo(size_t index, const std::string& text) {
    std::erase_if(memoChanges_, [index](const auto& change) { return change.first == index; });
    bool same = false;
    try {
        same = readMemo(index) == text;
    } catch (const Error&) {
        // Unreadable blocks hold no text worth keeping: the new one replaces them.
    }
    if (!same) memoChanges_.emplace_back(index, text);
}

void Table::writeMemos() {
    for (const auto& [index, text] : memoChanges_) {
        const FieldDescriptor& f = header_.fields[index];
        const uint32_t block = text.empty() ? 0 : memo_->append(text, options_.lockTimeoutMs);
        setMemoBlock(f, block, record_.data() + f.offset);
    }
    memoChanges_.clear();
}

// What the file does not hold yet: a new record, a memo's text, a byte of
// the record.
void Table::noteChange() {
    dirty_ = appended_ || !memoChanges_.empty() || record_ != original_;
}

void Table::put(size_t index, const Value& value) {
    requirePositioned("put");
    const FieldDescriptor& f = header_.fields.at(index);
    if (f.type == 'M') {
        if (value.type != ValueType::Character && value.type != ValueType::Memo)
            throw Error(ErrorCode::Type, "put", "field " + f.name + " takes text", path_);
        putMemo(index, value.text);
    } else {
        encodeField(f, value, record_.data() + f.offset);
    }
    noteChange();
}

void Table::put(std::string_view name, const Value& value) {
    put(requireField(name), value);
}

void Table::putString(std::string_view name, std::string_view utf8) {
    put(name, Value::character(utf8ToCp1252(utf8)));
}
void Table::putNumber(std::string_view name, double value) {
    put(name, Value::numeric(value));
}
void Table::putDate(std::string_view name, Date value) {
    put(name, Value::ofDate(value));
}
void Table::putLogical(std::string_view name, bool value) {
    put(name, Value::ofLogical(value));
}

// ---------------------------------------------------------------- changes

void Table::requireWritable(const char* operation) const {
    if (readOnly())
        throw Error(ErrorCode::ReadOnly, operation, alias_ + ": opened read-only", path_);
}

void Table::requireExclusive(const char* operation) const {
    requireWritable(operation);
    if (!exclusive())
        throw Error(ErrorCode::InUse, operation, alias_ + ": needs the table opened exclusively",
                    path_);
}

// A change in shared mode needs the record (or the file) locked by this
// handle, so that two workstations never overwrite each other's changes.
void Table::requirePositioned(const char* operation) const {
    requireWritable(operation);
    if (eof_)
        throw Error(ErrorCode::NotPositioned, operation, alias_ + ": no current record", path_);
    if (!exclusive() && !fileLocked_ && !isRecordLocked(recno_))
        throw Error(ErrorCode::LockFailed, operation,
                    alias_ + ": record " + std::to_string(recno_) + " is not locked", path_);
}

// Takes the header lock and the lock of the record the append is about to
// add. When another holder has that record, the header lock goes back at
// once, for that holder may be waiting for it, and the pair is tried again
// until the lock wait runs out. On success the header lock is held and the
// count is the file's.
bool Table::lockForAppend() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(options_.lockTimeoutMs);
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (!file_.lock(dbf::kHeaderLockOffset, 1, true,
                        static_cast<int>(std::max<int64_t>(0, left.count()))))
            return false;
        bool locked = false;
        try {
            // The count that decides the new record's number is read from the
            // file itself, never from a mapping a network share may keep stale.
            refreshCount(true);
            locked = file_.tryLock(dbf::recordLockOffset(header_.recordCount + 1), 1, true);
        } catch (...) {
            file_.unlock(dbf::kHeaderLockOffset, 1);
            throw;
        }
        if (locked) return true;
        file_.unlock(dbf::kHeaderLockOffset, 1);
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void Table::append() {
    requireWritable("append");
    flush();
    found_ = false;
    if (exclusive()) {
        header_.recordCount += 1;
    } else {
        if (!lockForAppend())
            throw Error(ErrorCode::LockFailed, "append",
                        alias_ + ": the table is being appended to, or its next record is locked",
                        path_);
        const uint32_t added = header_.recordCount + 1;
        // A lock this handle already has (the record's own or the file's) is
        // left as it was, also when the append fails.
        const bool heldBefore = fileLocked_ || isRecordLocked(added);
        headerLocked_ = true;
        try {
            header_.recordCount = added;
            std::vector<uint8_t> blank(header_.recordLength + 1, ' ');
            blank.back() = dbf::kEndOfFile;
            file_.writeAt(header_.recordOffset(added), blank);
            writeHeader();
        } catch (...) {
            header_.recordCount = added - 1;
            headerLocked_ = false;
            if (!heldBefore) file_.unlock(dbf::recordLockOffset(added), 1);
            file_.unlock(dbf::kHeaderLockOffset, 1);
            throw;
        }
        if (!heldBefore) recordLocks_.push_back(added);
        headerLocked_ = false;
        file_.unlock(dbf::kHeaderLockOffset, 1);
    }
    std::fill(record_.begin(), record_.end(), ' ');
    recno_ = header_.recordCount;
    eof_ = bof_ = false;
    dirty_ = appended_ = true;
}

void Table::deleteRecord() {
    requirePositioned("delete");
    record_[0] = dbf::kDeletedFlag;
    noteChange();
}

void Table::recall() {
    requirePositioned("recall");
    record_[0] = dbf::kLiveFlag;
    noteChange();
}

void Table::zap() {
    requireExclusive("zap");
    flush();
    pending_.clear();
    header_.recordCount = 0;
    writeHeader();
    file_.truncate(header_.headerLength);
    const uint8_t eofByte = dbf::kEndOfFile;
    file_.writeAt(header_.headerLength, {&eofByte, 1});
    if (memo_) {
        memo_->file().truncate(0);
        std::vector<uint8_t> head(FptMemo::kHeaderSize, 0);
        writeBe32(head.data(), FptMemo::kHeaderSize / memo_->blockSize());
        writeBe16(head.data() + 6, memo_->blockSize());
        memo_->file().writeAt(0, head);
    }
    if (indexes_) indexes_->rebuildAll();
    goTop();
}

void Table::appendFrom(Table& source) {
    std::vector<std::pair<size_t, size_t>> pairs;  // source field, target field
    for (size_t i = 0; i < source.fieldCount(); ++i)
        if (const auto target = fieldIndex(source.field(i).name)) pairs.emplace_back(i, *target);
    for (uint32_t r = 1, n = source.recCount(); r <= n; ++r) {
        source.goTo(r);
        if (source.deleted()) continue;
        append();
        for (const auto& [from, to] : pairs) {
            Value v = source.get(from);
            const char type = field(to).type;
            if (type == 'M' && v.type == ValueType::Character) v.type = ValueType::Memo;
            if (type == 'C' && v.type == ValueType::Memo) v.type = ValueType::Character;
            if ((type == 'N' || type == 'F') && v.type != ValueType::Numeric) continue;
            if (type == 'C' && v.type != ValueType::Character) continue;
            put(to, v);
        }
        if (!exclusive()) unlockRecord(recno_);
    }
    commit();
}

// ---------------------------------------------------------------- locks

bool Table::lockRecord(uint32_t recno) {
    if (recno == 0) recno = recno_;
    if (exclusive() || fileLocked_ || isRecordLocked(recno)) return true;
    if (!file_.lock(dbf::recordLockOffset(recno), 1, true, options_.lockTimeoutMs)) return false;
    recordLocks_.push_back(recno);
    // Another workstation may have changed the record before we held the lock.
    if (recno == recno_ && !eof_ && !dirty_) reloadRecord();
    return true;
}

void Table::unlockRecord(uint32_t recno) {
    const auto it = std::find(recordLocks_.begin(), recordLocks_.end(), recno);
    if (it == recordLocks_.end()) return;
    recordLocks_.erase(it);
    try {
        if (recno == recno_) flush();
    } catch (...) {
        file_.unlock(dbf::recordLockOffset(recno), 1);
        throw;
    }
    file_.unlock(dbf::recordLockOffset(recno), 1);
}

bool Table::lockFile() {
    if (exclusive() || fileLocked_) return true;
    if (!file_.lock(dbf::kFileLockOffset, dbf::kFileLockLength, true, options_.lockTimeoutMs))
        return false;
    fileLocked_ = true;
    return true;
}

void Table::unlockAll() {
    flush();
    for (uint32_t r : recordLocks_)
        file_.unlock(dbf::recordLockOffset(r), 1);
    recordLocks_.clear();
    if (fileLocked_) file_.unlock(dbf::kFileLockOffset, dbf::kFileLockLength);
    fileLocked_ = false;
}

bool Table::isRecordLocked(uint32_t recno) const {
    return std::find(recordLocks_.begin(), recordLocks_.end(), recno) != recordLocks_.end();
}

}  // namespace xbase
