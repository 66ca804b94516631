#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pages of the record window as data: what each tab is called, where it
// stands in the tab order and whether it keeps dated consultations.
namespace vitaplena {

struct RecordPage {
    std::string tabName;  // the page's class name, as APAGINAS holds it
    QString caption;      // the text on the tab
    int tabOrder = 0;     // 1 for the first tab
    bool dated = false;   // the page keeps one row per consultation date
};

// The registered pages, kept in tab order.
class RecordPages {
  public:
    // Registers a page. Throws std::invalid_argument when its tab name or
    // its place in the tab order is taken already.
    void add(RecordPage page);

    // The pages in tab order.
    const std::vector<RecordPage>& pages() const { return pages_; }
    // The page of a tab name, nullptr when none is registered.
    const RecordPage* find(std::string_view tabName) const;

    // The tab "&Siguiente" selects after current among the registered pages
    // (tab_walk's nextTab over them); empty when none is registered.
    std::string nextTab(std::string_view current, bool LESMUJER, uint32_t NEDAD) const;

  private:
    std::vector<RecordPage> pages_;
};

}  // namespace vitaplena
