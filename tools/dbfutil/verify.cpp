/*
 * Checks a table for the verify command. It opens the file read-only, shows deleted records while
 * it works and reads every memo field of every record. It then adds the table's own index
 * findings, turning each xbase::Error into a line of text so that nothing escapes to the caller.
 */
#include "tools/dbfutil/verify.h"

#include "xbase/error.h"
#include "xbase/table.h"

namespace dbfutil {
namespace {

void checkMemos(xbase::Table& t, std::vector<std::string>& findings) {
    for (uint32_t r = 1, n = t.recCount(); r <= n; ++r) {
        t.goTo(r);
        for (size_t i = 0; i < t.fieldCount(); ++i) {
            if (t.field(i).type != 'M') continue;
            try {
                // Only the read matters: a bad memo pointer shows up as the thrown error.
                t.get(i);
            } catch (const xbase::Error& e) {
                findings.push_back("record " + std::to_string(r) + ", field " + t.field(i).name +
                                   ": " + e.description());
            }
        }
    }
}

// Shows deleted records for as long as it lives, whatever goes wrong meanwhile.
class ShowDeleted {
public:
    ShowDeleted() : before_(xbase::Table::hideDeleted()) { xbase::Table::setHideDeleted(false); }
    ~ShowDeleted() { xbase::Table::setHideDeleted(before_); }
    ShowDeleted(const ShowDeleted&) = delete;
    ShowDeleted& operator=(const ShowDeleted&) = delete;

private:
    bool before_;
};

}  // namespace

std::vector<std::string> verifyTable(const std::string& path) {
    std::vector<std::string> findings;
    try {
        xbase::OpenOptions options;
        options.readOnly = true;
        auto t = xbase::Table::open(path, options);
        // Makes deleted records visible to checkMemos and verifyIndexes. The destructor puts back
        // the previous setting even when either of them throws.
        const ShowDeleted showDeleted;
        checkMemos(*t, findings);
        for (const std::string& finding : t->verifyIndexes())
            findings.push_back(finding);
    } catch (const xbase::Error& e) {
        findings.push_back(e.description());
    }
    return findings;
}

}  // namespace dbfutil
