#include <unistd.h>

#include <algorithm>

#include "xbase/byte_order.h"
#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/error.h"
#include "xbase/file_swap.h"
#include "xbase/fpt_memo.h"
#include "xbase/table.h"
#include "xbase/table_files.h"
#include "xbase/table_indexes.h"

namespace xbase {
namespace {

// Copies the memos of one record into the new memo file, pointing the
// record's memo fields at their new blocks.
void moveMemos(const DbfHeader& header, const FptMemo& from, FptMemo& to,
               std::vector<uint8_t>& record) {
    for (const FieldDescriptor& f : header.fields) {
        if (f.type != 'M') continue;
        uint8_t* bytes = record.data() + f.offset;
        const uint32_t block = memoBlock(f, bytes);
        setMemoBlock(f, block ? to.append(from.read(block), 0) : 0, bytes);
    }
}

// Writes to `to` the header of `from` and its records not marked deleted,
// their memos moved into toMemo; returns how many records it kept.
uint32_t copyLiveRecords(const DbfHeader& header, const File& from, const FptMemo* fromMemo,
                         File& to, FptMemo* toMemo) {
    std::vector<uint8_t> head(header.headerLength);
    from.readExact(0, head, "table header");
    to.writeAt(0, head);
    uint32_t kept = 0;
    const size_t length = header.recordLength;
    const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, (1u << 20) / length));
    std::vector<uint8_t> block, out, record(length);
    for (uint32_t first = 1; first <= header.recordCount; first += perBlock) {
        const uint32_t count = std::min(perBlock, header.recordCount - first + 1);
        block.resize(count * length);
        from.readExact(header.recordOffset(first), block, "records");
        const uint32_t target = kept + 1;
        out.clear();
        for (uint32_t i = 0; i < count; ++i) {
            const auto at = block.begin() + static_cast<std::ptrdiff_t>(i * length);
            if (*at == dbf::kDeletedFlag) continue;
            std::copy_n(at, length, record.begin());
            if (toMemo) moveMemos(header, *fromMemo, *toMemo, record);
            out.insert(out.end(), record.begin(), record.end());
            ++kept;
        }
        if (!out.empty()) to.writeAt(header.recordOffset(target), out);
    }
    const uint8_t eofByte = dbf::kEndOfFile;
    to.writeAt(header.recordOffset(kept + 1), {&eofByte, 1});
    return kept;
}

// A new empty memo file, its header written through the handle the pack
// keeps: syncing that handle then puts the header on the disk even when no
// record has a memo.
std::unique_ptr<FptMemo> createMemo(const std::string& path) {
    File file = File::create(path);
    std::vector<uint8_t> head(FptMemo::kHeaderSize, 0);
    writeBe32(head.data(), FptMemo::kHeaderSize / FptMemo::kBlockSize);
    writeBe16(head.data() + 6, FptMemo::kBlockSize);
    file.writeAt(0, head);
    return std::make_unique<FptMemo>(FptMemo::open(std::move(file)));
}

void removeIfThere(const std::string& path) {
    if (::access(path.c_str(), F_OK) == 0) ::unlink(path.c_str());
}

}  // namespace

// The table's handles move aside while the new files are written and take
// their place; until the marker is on the disk a failure puts the old ones
// back and removes the new, after it the swap is finished, here or by the
// next open.
void Table::pack() {
    requireExclusive("pack");
    flush();
    writePending();
    if (indexes_) indexes_->flushWrites();

    SwapPlan plan;
    plan.renames.push_back({swapTempName(path_), path_});
    for (Companion kind : {Companion::Memo, Companion::Index}) {
        const bool present = kind == Companion::Memo ? memo_ != nullptr : indexes_ != nullptr;
        if (!present) continue;
        const std::string wanted = companionName(path_, kind);
        plan.renames.push_back({swapTempName(wanted), wanted});
        const std::string& old =
            kind == Companion::Memo ? memo_->file().path() : indexes_->file().path();
        if (old != wanted) plan.removals.push_back(old);
    }
    const std::string marker = swapMarkerName(path_);
    auto newFiles = [&] {
        std::vector<File*> files{&file_};
        if (memo_) files.push_back(&memo_->file());
        if (indexes_) files.push_back(&indexes_->file());
        return files;
    };

    File oldFile = std::move(file_);
    std::unique_ptr<FptMemo> oldMemo = std::move(memo_);
    std::unique_ptr<TableIndexes> oldIndexes = std::move(indexes_);
    const DbfHeader oldHeader = header_;
    const uint8_t oldFlags = writtenFlags_;
    try {
        file_ = File::create(plan.renames[0].from);
        if (oldMemo) memo_ = createMemo(plan.renames[1].from);
        header_.recordCount =
            copyLiveRecords(oldHeader, oldFile, oldMemo.get(), file_, memo_.get());
        if (oldIndexes)
            indexes_ =
                TableIndexes::createWith(*this, plan.renames.back().from, oldIndexes->specs());
        writeHeader();
        const std::vector<File*> files = newFiles();
        for (size_t i = 0; i < files.size(); ++i) {
            files[i]->sync();
            plan.renames[i].size = files[i]->size();
            plan.renames[i].sum = fileChecksum(*files[i]);
        }
        writeSwapMarker(marker, plan);
    } catch (...) {
        indexes_.reset();
        memo_.reset();
        file_.close();
        for (const SwapRename& r : plan.renames)
            removeIfThere(r.from);
        removeIfThere(marker);
        file_ = std::move(oldFile);
        memo_ = std::move(oldMemo);
        indexes_ = std::move(oldIndexes);
        header_ = oldHeader;
        writtenFlags_ = oldFlags;
        throw;
    }
    try {
        finishSwap(plan, newFiles(), marker);
    } catch (const Error& error) {
        indexes_.reset();
        memo_.reset();
        file_.close();
        const bool full = error.code() == ErrorCode::DiskFull;
        throw Error(full ? ErrorCode::DiskFull : ErrorCode::Io, "pack",
                    error.description() + "; the table's next open completes the pack", path_);
    }
    goTop();
}

// The old index serves until the new one is on the disk under the name
// other programs look for.
void Table::reindex() {
    requireExclusive("reindex");
    flush();
    writePending();
    if (!indexes_) return goTop();
    indexes_->flushWrites();
    const std::string wanted = companionName(path_, Companion::Index);
    const std::string temp = swapTempName(wanted);
    const std::string old = indexes_->file().path();
    std::unique_ptr<TableIndexes> fresh;
    try {
        fresh = TableIndexes::createWith(*this, temp, indexes_->specs());
        fresh->sync();
        fresh->file().renameTo(wanted);
    } catch (...) {
        fresh.reset();
        removeIfThere(temp);
        throw;
    }
    indexes_ = std::move(fresh);
    if (old != wanted && !sameFile(old, wanted) && ::unlink(old.c_str()) != 0)
        throw Error(ErrorCode::Io, "reindex", old + ": cannot remove the old index", old);
    syncFolder(folderOf(path_));
    goTop();
}

}  // namespace xbase
