#pragma once

#include <string>
#include <string_view>

namespace vitaplena::ui {

// The routine's own name in a compiler's signature of it (as
// std::source_location::function_name gives it): no return type, namespaces,
// classes, parameters, qualifiers or template clauses. "void
// vitaplena::{anonymous}::runStep(Work&&) [with Work = int]" gives "runStep";
// an operator keeps its symbol ("operator()", "operator bool"); a lambda
// follows the routine that holds it ("START::<lambda>"). A bare name comes
// back as it is.
std::string shortRoutineName(std::string_view signature);

}  // namespace vitaplena::ui
