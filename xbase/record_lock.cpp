#include "xbase/record_lock.h"

#include <string>

#include "xbase/error.h"
#include "xbase/table.h"

namespace xbase {

RecordLock::RecordLock(Table& table, uint32_t recno)
    : table_(table), recno_(recno == 0 ? table.recno() : recno), owned_(false) {
    const bool heldBefore = table_.isRecordLocked(recno_);
    if (!table_.lockRecord(recno_))
        throw Error(
            ErrorCode::LockFailed, "lock",
            table_.alias() + ": record " + std::to_string(recno_) + " is locked by another user",
            table_.path());
    owned_ = !heldBefore && table_.isRecordLocked(recno_);
}

RecordLock::~RecordLock() {
    if (!owned_) return;
    try {
        table_.unlockRecord(recno_);
    } catch (...) {
        // unlockRecord lets the lock go even when its write fails; that
        // write, of a change nobody committed, is all a destructor cannot tell.
    }
}

}  // namespace xbase
