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
                t.get(i);
            } catch (const xbase::Error& e) {
                findings.push_back("record " + std::to_string(r) + ", field " + t.field(i).name +
                                   ": " + e.description());
            }
        }
    }
}

}  // namespace

std::vector<std::string> verifyTable(const std::string& path) {
    std::vector<std::string> findings;
    try {
        xbase::OpenOptions options;
        options.readOnly = true;
        auto t = xbase::Table::open(path, options);
        const bool hide = xbase::Table::hideDeleted();
        xbase::Table::setHideDeleted(false);
        checkMemos(*t, findings);
        xbase::Table::setHideDeleted(hide);
        for (const std::string& finding : t->verifyIndexes())
            findings.push_back(finding);
    } catch (const xbase::Error& e) {
        findings.push_back(e.description());
    }
    return findings;
}

}  // namespace dbfutil
