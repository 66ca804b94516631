#include "foods/food_rows.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/search_fold.h"
#include "store/shared_lists.h"
#include "xbase/codepage.h"
#include "xbase/table.h"
#include "xbase/value.h"

namespace vitaplena {
namespace {

constexpr double kFirstPersonalKey = 20000;
// 0-based position of the name in both foods layouts.
constexpr size_t kNameField = 2;

// The Windows-1252 bytes of the characters that fold to each folded
// character: the spellings one letter of a name may have in a table.
const std::unordered_map<char16_t, std::string>& spellingsByFold() {
    static const std::unordered_map<char16_t, std::string> spellings = [] {
        std::unordered_map<char16_t, std::string> bytes;
        for (int byte = 1; byte < 256; ++byte) {
            const std::string raw(1, static_cast<char>(byte));
            const QString text = QString::fromStdString(xbase::cp1252ToUtf8(raw));
            if (text.size() == 1) bytes[searchFold(text)[0].unicode()] += raw;
        }
        return bytes;
    }();
    return spellings;
}

// A row of a name that reads as the name sought once case and accents are
// set aside.
struct Spelling {
    QString name;
    PickFood food;
};

// Adds to found the first row of each name of table that folds to folded,
// the tag NOMBRE standing on a key that begins with prefix (the first
// prefix.size() characters of such a name, as stored). The tag orders raw
// bytes, so the letters are followed one at a time: each spelling of the
// next one that begins a key, and no key that cannot match. A name padded
// with blanks sorts before the longer names it begins.
void addSpellings(xbase::Table& table, const QString& folded, std::string& prefix,
                  std::vector<Spelling>& found) {
    if (prefix.size() == static_cast<size_t>(folded.size())) {
        const QString stored = QString::fromStdString(table.getText(table.field(kNameField).name));
        if (stored.size() == folded.size()) found.push_back({stored, pickFoodAt(table)});
        return;
    }
    const auto spellings =
        spellingsByFold().find(folded[static_cast<qsizetype>(prefix.size())].unicode());
    if (spellings == spellingsByFold().end()) return;
    for (const char byte : spellings->second) {
        prefix.push_back(byte);
        if (table.seek(xbase::Value::character(prefix))) addSpellings(table, folded, prefix, found);
        prefix.pop_back();
    }
}

// The first row of each name of table that reads as name, case and accents
// aside, in the tag NOMBRE.
std::vector<Spelling> spellingsIn(xbase::Table& table, const QString& name) {
    std::vector<Spelling> found;
    const OrderKept order(table);
    table.setOrder("NOMBRE");
    if (name.size() > table.field(kNameField).length) return found;
    std::string prefix;
    addSpellings(table, searchFold(name), prefix, found);
    return found;
}

}  // namespace

FoodRows::FoodRows(FoodTables tables)
    : tables_(tables), foodsOrder_(tables.foods), personalOrder_(tables.personal) {
    tables_.foods.setOrder("CLAVE");
    tables_.personal.setOrder("CLAVE");
}

xbase::Table* FoodRows::seek(double key) {
    xbase::Table& table = key >= kFirstPersonalKey ? tables_.personal : tables_.foods;
    return table.seek(xbase::Value::numeric(key)) ? &table : nullptr;
}

std::optional<PickFood> FoodRows::food(double key) {
    if (const xbase::Table* row = seek(key)) return pickFoodAt(*row);
    return std::nullopt;
}

NamedFood foodNamed(FoodTables tables, const QString& name) {
    const QString wanted = trimmedRight(name);
    if (wanted.isEmpty()) return {};
    std::vector<Spelling> found = spellingsIn(tables.foods, wanted);
    for (Spelling& spelling : spellingsIn(tables.personal, wanted))
        found.push_back(std::move(spelling));
    const auto same = [&](const Spelling& spelling) { return spelling.name == wanted; };
    if (const auto exact = std::find_if(found.begin(), found.end(), same); exact != found.end())
        return {NamedFood::Kind::Food, exact->food};
    if (found.empty()) return {};
    const auto other = [&](const Spelling& spelling) { return spelling.name != found[0].name; };
    if (std::any_of(found.begin(), found.end(), other)) return {NamedFood::Kind::SeveralFoods, {}};
    return {NamedFood::Kind::Food, found[0].food};
}

}  // namespace vitaplena
