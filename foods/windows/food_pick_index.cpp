/*
 * Sorts a copy of the pick-list's names by their search fold, then by exact name, and keeps names
 * and folds in that order so that a typed beginning is found by binary search. narrow gives the
 * run of places whose fold begins with the folded text. resolve builds on narrow to turn text into
 * a pick-list row: first the remembered choice, then an exact name, then the one name that matches
 * by fold. widestPlace hands measuring to a memo kept with the index.
 */
#include "foods/windows/food_pick_index.h"

#include <algorithm>
#include <numeric>

#include "controls/search_fold.h"

namespace vitaplena {
namespace {

// Two pick-list rows count as the same when these five fields match.
bool samePickFood(const PickFood& left, const PickFood& right) {
    return left.key == right.key && left.name == right.name && left.unit == right.unit &&
           left.unitWeight == right.unitWeight && left.edibleFraction == right.edibleFraction;
}

}  // namespace

FoodPickIndex::FoodPickIndex(std::vector<PickFood> foods) : foods_(std::move(foods)) {
    std::vector<QString> names;
    std::vector<QString> folds;
    names.reserve(foods_.size());
    folds.reserve(foods_.size());
    for (const PickFood& food : foods_) {
        names.push_back(trimmedRight(food.name));
        folds.push_back(searchFold(names.back()));
    }
    order_.resize(foods_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Stable, so rows with the same fold and the same name stay in pick-list order; the first
    // place of a repeated name is its first row.
    std::stable_sort(order_.begin(), order_.end(), [&](int left, int right) {
        const auto l = static_cast<size_t>(left);
        const auto r = static_cast<size_t>(right);
        if (const int byFold = folds[l].compare(folds[r]); byFold != 0) return byFold < 0;
        return names[l].compare(names[r]) < 0;
    });
    shown_.reserve(order_.size());
    folded_.reserve(order_.size());
    for (const int entry : order_) {
        shown_.push_back(names[static_cast<size_t>(entry)]);
        folded_.push_back(folds[static_cast<size_t>(entry)]);
    }
}

bool FoodPickIndex::builtFrom(const std::vector<PickFood>& foods) const {
    // Both ranges are given, so lists of different lengths are never equal.
    return std::equal(foods.begin(), foods.end(), foods_.begin(), foods_.end(), samePickFood);
}

std::pair<int, int> FoodPickIndex::narrow(const QString& text) const {
    const QString prefix = searchFold(text);
    // Folds are sorted, so those that begin with the prefix follow lower_bound in one run, and the
    // predicate is true then false as partition_point needs. For folds ajo, arroz, arvejas, avena
    // and prefix ar, this gives places 1 to 3. An empty prefix gives every place.
    const auto first = std::lower_bound(folded_.begin(), folded_.end(), prefix);
    const auto last = std::partition_point(
        first, folded_.end(), [&](const QString& name) { return name.startsWith(prefix); });
    return {static_cast<int>(first - folded_.begin()), static_cast<int>(last - folded_.begin())};
}

FoodMatch FoodPickIndex::resolve(const QString& text, int chosenEntry) const {
    const QString name = trimmedRight(text);
    if (name.isEmpty()) return {FoodMatch::Kind::Empty, -1};
    // A chosen row whose name no longer matches the text is ignored, so a stale choice never wins.
    if (chosenEntry >= 0 && chosenEntry < static_cast<int>(foods_.size()) &&
        trimmedRight(foods_[static_cast<size_t>(chosenEntry)].name) == name)
        return {FoodMatch::Kind::Food, chosenEntry};
    // Places of a name are sorted by name within a fold, a repeated name's
    // rows in pick-list order: the first place of a name is its first row.
    const auto [first, last] = narrow(name);
    const QString folded = searchFold(name);
    int firstOfFold = -1;
    bool severalNames = false;
    // The folds equal to the folded name come first in the run, so the loop stops at the first
    // place whose fold is longer.
    for (int place = first; place < last && folded_[static_cast<size_t>(place)] == folded;
         ++place) {
        const QString& shown = shown_[static_cast<size_t>(place)];
        if (shown == name) return {FoodMatch::Kind::Food, entryAt(place)};
        // For shown names Pan and pan with the typed text PAN, nothing matches exactly and
        // severalNames is set, so the result is NotAFood.
        if (firstOfFold < 0)
            firstOfFold = place;
        else if (shown != shown_[static_cast<size_t>(firstOfFold)])
            severalNames = true;
    }
    if (firstOfFold >= 0 && !severalNames) return {FoodMatch::Kind::Food, entryAt(firstOfFold)};
    return {FoodMatch::Kind::NotAFood, -1};
}

int FoodPickIndex::widestPlace(const QFont& font) const {
    return widest_.place(font, size(), [this](int place) { return shownName(place); });
}

}  // namespace vitaplena
