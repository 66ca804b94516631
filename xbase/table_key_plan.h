#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xbase/dbf_header.h"
#include "xbase/expr/expression.h"

namespace xbase {

// A key text of the forms the program's tags use, run straight on the bytes
// of a record: a field alone; Str() and StrZero() of a numeric field with
// literal width and decimals; DToS() of a date field; Upper(), Lower(),
// Left(), Right(), SubStr() and the trims of such texts; literal texts; and
// texts joined by "+". Reindexing computes one key per record and tag, and
// the general evaluator's Values and number parsing cost more than the rest
// of the rebuild together.
//
// A plan gives exactly the bytes the general evaluator gives. A record whose
// bytes it does not read with certainty (a number of more digits than a
// double holds exactly, or one that Str() must round) is handed back.
class KeyPlan {
  public:
    // The plan for a key text's shape over a table's fields; nullopt when a
    // part of it is none of the forms above.
    static std::optional<KeyPlan> compile(const ExprShape& shape,
                                          const std::vector<FieldDescriptor>& fields);

    // The type of the keys: Character, Numeric, Date or Logical.
    ValueType type() const { return type_; }

    // Writes the key of record into key as the index stores it: `length`
    // bytes, a text cut or padded with fill. Returns false, key left
    // undefined, when the general evaluator must compute this record's key.
    // REQUIRES: record holds every field the plan reads. One plan must not
    // run on two threads at once (it keeps its working text).
    bool run(const uint8_t* record, uint8_t* key, uint16_t length, uint8_t fill) const;

  private:
    enum class OpKind : uint8_t {
        Text,     // the bytes of a character field
        Literal,  // a literal text
        Str,      // Str() or StrZero() of a numeric field
        DToS,     // DToS() of a date field
        Upper,
        Lower,
        SubStr,  // Left(), Right() and SubStr() too
        RTrim,
        LTrim,
        Join,     // "+" of the last two texts
        Number,   // a whole key: a numeric field
        Date,     // a whole key: a date field
        Logical,  // a whole key: a logical field
    };
    struct Op {
        OpKind kind = OpKind::Text;
        uint32_t offset = 0;  // the field's bytes
        uint16_t length = 0;
        int width = 0;           // Str: the width
        int decimals = 0;        // Str: the decimals
        bool cut = false;        // Str: asterisks when the number is wider than width
        bool zeros = false;      // StrZero
        int from = 0;            // SubStr: the start as SubStr() takes it; Left: 1
        int count = 0;           // SubStr: the length; Right: keep the last `count`
        bool whole = false;      // SubStr: no length given
        bool fromRight = false;  // Right()
        std::string text;        // Literal
    };

    class Compiler;
    KeyPlan() = default;
    // Steps that begin a text of their own; the others change or join the last ones.
    static bool opensText(OpKind kind);
    bool runText(const uint8_t* record) const;
    void cutText(const Op& op, size_t start) const;

    ValueType type_ = ValueType::Character;
    std::vector<Op> ops_;                 // in evaluation order
    mutable std::string work_;            // the texts computed so far, back to back
    mutable std::vector<size_t> starts_;  // where each pending text begins in work_
};

}  // namespace xbase
