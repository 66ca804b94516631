#include "record/record_pages.h"

#include <algorithm>
#include <stdexcept>

#include "record/tab_walk.h"

namespace vitaplena {

void RecordPages::add(RecordPage page) {
    const bool taken = std::any_of(pages_.begin(), pages_.end(), [&](const RecordPage& other) {
        return other.tabName == page.tabName || other.tabOrder == page.tabOrder;
    });
    if (taken) throw std::invalid_argument("record page registered twice: " + page.tabName);
    const auto place = std::find_if(pages_.begin(), pages_.end(), [&](const RecordPage& other) {
        return other.tabOrder > page.tabOrder;
    });
    pages_.insert(place, std::move(page));
}

const RecordPage* RecordPages::find(std::string_view tabName) const {
    const auto page = std::find_if(pages_.begin(), pages_.end(),
                                   [&](const RecordPage& p) { return p.tabName == tabName; });
    return page == pages_.end() ? nullptr : &*page;
}

std::string RecordPages::nextTab(std::string_view current, bool LESMUJER, uint32_t NEDAD) const {
    std::vector<std::string> present;
    present.reserve(pages_.size());
    for (const RecordPage& page : pages_)
        present.push_back(page.tabName);
    return vitaplena::nextTab(present, current, LESMUJER, NEDAD);
}

}  // namespace vitaplena
