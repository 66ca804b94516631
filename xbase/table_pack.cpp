#include <algorithm>
#include <cstdio>

#include "xbase/dbf_field_codec.h"
#include "xbase/dbf_format.h"
#include "xbase/error.h"
#include "xbase/fpt_memo.h"
#include "xbase/table.h"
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

}  // namespace

// Records move towards the start of the file, each to a slot that holds a
// deleted record or one already copied, so an interrupted pack can leave a
// record twice but never lose one.
void Table::pack() {
    requireExclusive("pack");
    flush();
    writePending();
    std::unique_ptr<FptMemo> newMemo;
    std::string memoPath, tempPath;
    if (memo_) {
        memoPath = memo_->file().path();
        tempPath = memoPath + ".pack";
        FptMemo::create(tempPath);
        newMemo = std::make_unique<FptMemo>(
            FptMemo::open(File::open(tempPath, OpenMode::Exclusive, false)));
    }
    uint32_t kept = 0;
    const size_t length = header_.recordLength;
    const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, (1u << 20) / length));
    std::vector<uint8_t> block, out, record(length);
    for (uint32_t first = 1; first <= header_.recordCount; first += perBlock) {
        const uint32_t count = std::min(perBlock, header_.recordCount - first + 1);
        block.resize(count * length);
        file_.readExact(header_.recordOffset(first), block, "records");
        const uint32_t target = kept + 1;
        out.clear();
        for (uint32_t i = 0; i < count; ++i) {
            const auto from = block.begin() + static_cast<std::ptrdiff_t>(i * length);
            if (*from == dbf::kDeletedFlag) continue;
            std::copy_n(from, length, record.begin());
            if (newMemo) moveMemos(header_, *memo_, *newMemo, record);
            out.insert(out.end(), record.begin(), record.end());
            ++kept;
        }
        // One write in ascending order: each slot it covers is overwritten
        // only after the record that stood there has reached its own slot.
        if (!out.empty() && (target != first || newMemo || out.size() != block.size()))
            file_.writeAt(header_.recordOffset(target), out);
    }
    header_.recordCount = kept;
    writeHeader();
    const uint8_t eofByte = dbf::kEndOfFile;
    file_.truncate(header_.recordOffset(kept + 1));
    file_.writeAt(header_.recordOffset(kept + 1), {&eofByte, 1});
    if (newMemo) {
        newMemo.reset();
        memo_.reset();
        if (std::rename(tempPath.c_str(), memoPath.c_str()) != 0)
            throw Error(ErrorCode::Io, "pack", memoPath + ": cannot replace the memo file");
        memo_ = std::make_unique<FptMemo>(
            FptMemo::open(File::open(memoPath, OpenMode::Exclusive, false)));
    }
    if (indexes_) indexes_->rebuildAll();
    goTop();
}

}  // namespace xbase
