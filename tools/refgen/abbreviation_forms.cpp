#include "abbreviation_forms.h"

#include <cctype>
#include <functional>
#include <utility>

#include "name_shortening.h"

namespace refgen {

namespace {

bool isWordLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u >= 0x80;
}

// «sin», «con» and «para» join the word after them: «s/hueso».
bool joinsNextWord(const Abbreviation& a) {
    return a.shortForm.back() == '/';
}

// «filete de» written «filete» drops its «de».
bool dropsDe(const Abbreviation& a) {
    return a.text.starts_with(a.shortForm + " ");
}

// The form an occurrence of a names, next being the word after it, which is named short
// whether or not the table has made it short yet: «sin vitaminas» is «s/vits.».
std::string formOf(const Abbreviation& a, const std::string& next) {
    if (joinsNextWord(a)) return folded(a.shortForm + abbreviated(next));
    if (dropsDe(a)) return folded(a.text + " " + abbreviated(next));
    return folded(a.shortForm);
}

// A text the table is read over once: what a form has matched, written out or short, no later
// form matches again, as «sin grasa visible» holds no «sin».
class MarkedText {
  public:
    explicit MarkedText(std::string text) : text_(std::move(text)), taken_(text_.size()) {}

    const std::string& text() const { return text_; }

    // The word that starts at, up to a blank, a comma or a bracket.
    std::string wordAt(std::size_t at) const {
        std::size_t end = std::min(at, text_.size());
        while (end < text_.size() && text_[end] != ' ' && text_[end] != ',' && text_[end] != ')')
            ++end;
        return text_.substr(std::min(at, text_.size()), end - std::min(at, text_.size()));
    }

    // Each whole-word occurrence of words not yet matched, from the start, given to found with
    // the place after it; found returns what the occurrence (and how many characters after it)
    // becomes.
    using Found = std::function<std::pair<std::string, std::size_t>(std::size_t)>;
    void match(const std::string& words, const Found& found) {
        for (auto at = text_.find(words); at != std::string::npos; at = text_.find(words, at)) {
            const std::size_t end = at + words.size();
            if (!matchesAt(at, end)) {
                at = end;
                continue;
            }
            const auto [becomes, after] = found(end);
            text_.replace(at, end + after - at, becomes);
            taken_.erase(taken_.begin() + static_cast<std::ptrdiff_t>(at),
                         taken_.begin() + static_cast<std::ptrdiff_t>(end + after));
            taken_.insert(taken_.begin() + static_cast<std::ptrdiff_t>(at), becomes.size(), true);
            at += becomes.size();
        }
    }

  private:
    bool matchesAt(std::size_t at, std::size_t end) const {
        for (std::size_t i = at; i < end; ++i) {
            if (taken_[i]) return false;
        }
        if (at > 0 && isWordLetter(text_[at - 1])) return false;
        // «s/» is followed by its word.
        return text_[end - 1] == '/' || end == text_.size() || !isWordLetter(text_[end]);
    }

    std::string text_;
    std::vector<bool> taken_;
};

// marked with every written-out text of the table given to makeShort with its form, in the
// table's order; made short where makeShort says so.
void walkWrittenOut(MarkedText& marked, const std::function<bool(const std::string&)>& makeShort) {
    for (const Abbreviation& a : abbreviationTable()) {
        marked.match(a.text, [&](std::size_t end) -> std::pair<std::string, std::size_t> {
            const bool spaced = end < marked.text().size() && marked.text()[end] == ' ';
            const std::string next =
                (joinsNextWord(a) || dropsDe(a)) && spaced ? marked.wordAt(end + 1) : "";
            const std::size_t length = a.text.size();
            if (!makeShort(formOf(a, next))) return {marked.text().substr(end - length, length), 0};
            // «sin hueso» becomes «s/hueso», without its blank.
            return {a.shortForm, joinsNextWord(a) && spaced ? 1 : 0};
        });
    }
}

}  // namespace

std::vector<FormUse> formUses(const std::string& text) {
    std::vector<FormUse> uses;
    MarkedText marked(text);
    walkWrittenOut(marked, [&](const std::string& form) {
        uses.push_back({form, false});
        return false;
    });
    for (const Abbreviation& a : abbreviationTable()) {
        marked.match(a.shortForm, [&](std::size_t end) -> std::pair<std::string, std::size_t> {
            const std::string kept = a.shortForm;
            if (joinsNextWord(a)) {
                uses.push_back({formOf(a, marked.wordAt(end)), true});
            } else if (!dropsDe(a)) {
                uses.push_back({formOf(a, ""), true});
            } else if (end < marked.text().size() && marked.text()[end] == ' ') {
                // «filete rib eye» has dropped its «de»; «filete, …» and «filete de» have not.
                const std::string next = marked.wordAt(end + 1);
                if (!next.empty() && next != "de") uses.push_back({formOf(a, next), true});
            }
            return {kept, 0};
        });
    }
    return uses;
}

std::string abbreviatedForms(const std::string& text, const std::set<std::string>& forms) {
    MarkedText marked(text);
    walkWrittenOut(marked, [&](const std::string& form) { return forms.count(form) != 0; });
    return marked.text();
}

}  // namespace refgen
