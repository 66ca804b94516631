#include <gtest/gtest.h>

#include <source_location>

#include "platform/ui/routine_name.h"

namespace vitaplena::ui {
namespace {

TEST(RoutineName, TheCompilersSignatureGivesTheRoutinesOwnName) {
    const struct {
        const char* signature;
        const char* name;
    } cases[] = {
        {"RUTINA1", "RUTINA1"},
        {"int main()", "main"},
        {"void vitaplena::ui::ErrorHandler::ask(const vitaplena::ui::ErrorReport&)", "ask"},
        {"void vitaplena::{anonymous}::runStep(vitaplena::ui::ErrorHandler&, Work&&) [with Work "
         "= vitaplena::START(vitaplena::StartupSteps)::<lambda()>]",
         "runStep"},
        {"void vitaplena::(anonymous namespace)::runStep(Work &&) [Work = int]", "runStep"},
        {"vitaplena::START()::<lambda(int)>", "START::<lambda>"},
        {"vitaplena::START()::<lambda(int)>::<lambda()>", "START::<lambda>::<lambda>"},
        {"vitaplena::Outer::m() const::<lambda()>", "m::<lambda>"},
        {"vitaplena::{anonymous}::Foo::Foo()", "Foo"},
        {"vitaplena::{anonymous}::Foo::~Foo()", "~Foo"},
        {"bool vitaplena::{anonymous}::Foo::operator()(int) const", "operator()"},
        {"bool vitaplena::{anonymous}::Foo::operator<(const vitaplena::{anonymous}::Foo&) const",
         "operator<"},
        {"vitaplena::{anonymous}::Foo& vitaplena::{anonymous}::Foo::operator<<(int)", "operator<<"},
        {"int vitaplena::{anonymous}::Foo::operator->*(int)", "operator->*"},
        {"vitaplena::{anonymous}::Foo::operator bool() const", "operator bool"},
        {"static void* vitaplena::{anonymous}::Foo::operator new(size_t)", "operator new"},
        {"static std::vector<std::pair<int, int> > vitaplena::{anonymous}::Foo::make()", "make"},
        {"T vitaplena::{anonymous}::Foo::get(T) const [with T = int]", "get"},
        {"void vitaplena::{anonymous}::Box<K>::put(K) [with K = std::__cxx11::basic_string<char>]",
         "put"},
        {"const char* vitaplena::{anonymous}::Foo::name() const &", "name"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortRoutineName(c.signature), c.name) << c.signature;
}

TEST(RoutineName, ThisVeryRoutineIsNamedAsTheCompilerWritesIt) {
    EXPECT_EQ(shortRoutineName(std::source_location::current().function_name()), "TestBody");
}

}  // namespace
}  // namespace vitaplena::ui
