#pragma once

#include <cstdint>

namespace xbase {

class Table;

// The lock of one record of a table for the time of a scope. The constructor
// takes the lock or throws; the destructor gives it back on every way out of
// the scope, exceptions included. A lock the handle held before (the record's
// own, the file's, or an exclusive open) is left to whoever took it.
//
//   RecordLock lock(table);      // throws LockFailed when another holds it
//   table.putNumber("PESO", 70);
//   table.commit();              // inside the scope, to hear a failed write
class RecordLock {
  public:
    // Locks record recno of table (0: the current record) as
    // Table::lockRecord does, reading the current record again from the
    // file. Throws LockFailed, naming the table and record, when another
    // holder keeps it past the table's lock wait.
    explicit RecordLock(Table& table, uint32_t recno = 0);
    // Releases the lock as Table::unlockRecord does, writing a pending change
    // of the record when it is current; a failure of that write cannot be
    // reported from here, so commit inside the scope. The lock goes anyway.
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    uint32_t recno() const { return recno_; }

  private:
    Table& table_;
    uint32_t recno_;
    bool owned_;  // taken by this object, so released by it
};

}  // namespace xbase
