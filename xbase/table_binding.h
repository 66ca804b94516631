#pragma once

#include <cstdint>
#include <vector>

#include "xbase/expr/expression.h"

namespace xbase {

class Table;

// Names in an expression over one table: its fields, bare or behind the
// table's alias, any letter case.
class TableResolver : public ExprResolver {
  public:
    explicit TableResolver(const Table& table) : table_(table) {}
    std::optional<FieldRef> resolve(std::string_view alias, std::string_view name) const override;

  private:
    const Table& table_;
};

// Field values of one record buffer of a table, for keys and filters.
class TableRecordContext : public ExprContext {
  public:
    TableRecordContext(const Table& table, const std::vector<uint8_t>& record, uint32_t recno)
        : table_(table), record_(record), recno_(recno) {}
    Value fieldValue(FieldRef ref) const override;
    void readField(FieldRef ref, Value& out) const override;
    bool deleted() const override;
    uint32_t recno() const override { return recno_; }

  private:
    const Table& table_;
    const std::vector<uint8_t>& record_;
    uint32_t recno_;
};

}  // namespace xbase
