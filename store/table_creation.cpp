#include "store/table_creation.h"

#include "xbase/file_resolver.h"

namespace vitaplena {

std::string tablePath(const std::string& dir, const TableLayout& layout) {
    return xbase::resolvePath(dir, layout.fileName());
}

std::unique_ptr<xbase::Table> buildTable(const std::string& dir, const TableLayout& layout) {
    const std::string path = tablePath(dir, layout);
    xbase::Table::create(path, layout.fields);
    xbase::OpenOptions options;
    options.mode = xbase::OpenMode::Exclusive;
    options.alias = layout.alias;
    std::unique_ptr<xbase::Table> table = xbase::Table::open(path, options);
    for (const TagLayout& tag : layout.tags)
        table->createTag(tag.name, tag.keyText, tag.descending);
    return table;
}

void createTable(const std::string& dir, const TableLayout& layout) {
    buildTable(dir, layout)->close();
}

}  // namespace vitaplena
