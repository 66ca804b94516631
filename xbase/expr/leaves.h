#pragma once

#include "xbase/expr/node.h"

namespace xbase::expr {

// A literal: number, text (already Windows-1252) or logical.
NodePtr makeLiteral(Value value);

// A field (or report variable) read through the context.
NodePtr makeField(FieldRef ref);

}  // namespace xbase::expr
