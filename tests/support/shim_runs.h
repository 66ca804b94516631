#pragma once

#include <functional>
#include <string>
#include <vector>

// Writers run under the crash shim, which ends them right after a chosen file
// change, and their kill points visited side by side.
namespace vitaplena::testing {

// The exit status the shim ends a writer with.
inline constexpr int kShimKilledExitCode = 86;

// Runs program with args under the shim library, which watches folder: the
// program is ended right after its change killAt (0: never), its changes
// are logged to log when one is named, and its removals of files whose
// names end with refuseRemoval fail when that is not empty. Returns its exit
// status; -1 when it did not exit or could not start.
int runUnderShim(const std::string& shim, const std::string& program, std::vector<std::string> args,
                 const std::string& folder, long killAt, const std::string& log = {},
                 const std::string& refuseRemoval = {});

// Copies every file of the folder from into a new folder to.
void copyFolder(const std::string& from, const std::string& to);

// Calls visit with 1, 1 + stride, 1 + 2 * stride... up to last, on four
// threads: each kill point has a folder of its own, so the outcome does not
// depend on how many run together. visit guards what it shares.
void visitInParallel(long last, long stride, const std::function<void(long)>& visit);

}  // namespace vitaplena::testing
