/*
 * Checks the B-tree of one CDX tag one level at a time and lists the tag's keys in order.
 * TreeChecker starts at the root page and loads every page of the current level. It checks those
 * pages against one another and against what their parents promised, then builds the next level's
 * expectations from the entries of interior pages. Findings pile up in one vector. A Damaged error
 * thrown while reading ends the walk and becomes the last finding, while any other error
 * propagates. verifyTag builds a fresh checker on each call, so the set of visited pages never
 * carries over between calls.
 */
#include "xbase/cdx_verify.h"

#include <cstring>
#include <memory>
#include <unordered_set>

#include "xbase/cdx_cursor.h"
#include "xbase/error.h"

namespace xbase {
namespace {

using NodePtr = std::shared_ptr<const cdx::Node>;

// Bounds the number of levels walked; a walk that reaches this many levels and still has pages
// left is reported as too deep.
constexpr int kMaxDepth = 32;

// Walks a tree level by level, remembering what each parent expects of its children.
class TreeChecker {
  public:
    explicit TreeChecker(CdxTag& tag) : tag_(tag), klen_(tag.format().keyLength) {}

    // The tag is refreshed before the walk so the root and pages come from the current file.
    // Findings noted before a Damaged error are kept alongside its message.
    std::vector<VerifyFinding> run() {
        try {
            tag_.refresh();
            walk();
        } catch (const Error& e) {
            if (e.code() != ErrorCode::Damaged) throw;
            note(e.description());
        }
        return findings_;
    }

  private:
    struct Expected {
        uint32_t page;
        std::vector<uint8_t> key;  // empty at the root: no expectation
        uint32_t recno;
    };

    void note(const std::string& message) { findings_.push_back({tag_.spec().name, message}); }
    std::string at(uint32_t page) const { return "page " + std::to_string(page) + ": "; }

    void walk() {
        // The root gets an empty key, which turns off the parent comparison at depth 0.
        std::vector<Expected> level{{tag_.root(), {}, 0}};
        for (int depth = 0; depth < kMaxDepth && !level.empty(); ++depth) {
            std::vector<NodePtr> nodes;
            for (const Expected& e : level) {
                // A failed insert means a page was reached a second time, either from two parents
                // or through a cycle. The walk stops, since the levels below would repeat.
                if (!seen_.insert(e.page).second) {
                    note(at(e.page) + "used twice in the tree");
                    return;
                }
                nodes.push_back(tag_.node(e.page));
            }
            checkLevel(level, nodes, depth);
            // Only the first page decides whether the walk stops; a level that mixes leaves and
            // interior pages has already been reported by checkLevel.
            if (nodes.front()->leaf) return;
            level = childrenOf(nodes);
        }
        // A level is left only when the loop ran out of depth rather than reaching leaves.
        if (!level.empty()) note("tree deeper than " + std::to_string(kMaxDepth) + " levels");
    }

    void checkLevel(const std::vector<Expected>& level, const std::vector<NodePtr>& nodes,
                    int depth) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const cdx::Node& n = *nodes[i];
            // The root mark must be set at depth 0 and nowhere else.
            if (n.root != (depth == 0)) note(at(n.offset) + "root mark where it does not belong");
            if (n.leaf != nodes.front()->leaf)
                note(at(n.offset) + "leaves and interior pages mixed on one level");
            // Expected siblings come from position within the level. For pages [A, B, C], B must
            // link left to A and right to C, while A's left link and C's right link must be kNone.
            const uint32_t left = i > 0 ? nodes[i - 1]->offset : cdx::kNone;
            const uint32_t right = i + 1 < nodes.size() ? nodes[i + 1]->offset : cdx::kNone;
            if (n.left != left)
                note(at(n.offset) + "left sibling link is " + std::to_string(n.left) +
                     ", expected " + std::to_string(left));
            if (n.right != right)
                note(at(n.offset) + "right sibling link is " + std::to_string(n.right) +
                     ", expected " + std::to_string(right));
            // An empty page still gets its flags and links checked, but it has no keys to compare.
            if (n.count() == 0) continue;
            const Expected& e = level[i];
            // The parent's entry for this child must equal the child's last key and recno exactly;
            // compareEntry includes the recno in the comparison.
            if (!e.key.empty() && cdx::compareEntry(n.key(n.count() - 1, klen_), n.recnos.back(),
                                                    e.key.data(), e.recno, klen_) != 0)
                note(at(n.offset) + "greatest entry differs from its parent's entry");
            // The last entry of the page before must sort strictly below this page's first entry,
            // so a boundary duplicate of (key, recno) is reported.
            if (i > 0 && nodes[i - 1]->count() > 0) {
                const cdx::Node& p = *nodes[i - 1];
                if (cdx::compareEntry(p.key(p.count() - 1, klen_), p.recnos.back(), n.key(0, klen_),
                                      n.recnos.front(), klen_) >= 0)
                    note(at(n.offset) + "keys out of order with the page before it");
            }
            // Uniqueness is checked on leaves only, where the real keys live.
            if (n.leaf && tag_.spec().unique) checkUnique(nodes, i);
        }
    }

    // Compares raw key bytes of neighbouring entries with memcmp, ignoring recnos. The previous
    // page's last key is carried in so that a repeat across a page boundary is caught. Only
    // adjacent keys are compared, so this relies on the key order checked in checkLevel.
    void checkUnique(const std::vector<NodePtr>& nodes, size_t i) {
        const cdx::Node& n = *nodes[i];
        const uint8_t* previous = i > 0 && nodes[i - 1]->count() > 0
                                      ? nodes[i - 1]->key(nodes[i - 1]->count() - 1, klen_)
                                      : nullptr;
        for (size_t j = 0; j < n.count(); ++j) {
            if (previous && std::memcmp(previous, n.key(j, klen_), klen_) == 0)
                note(at(n.offset) + "repeated key in a unique tag");
            previous = n.key(j, klen_);
        }
    }

    // Each entry j of each page becomes the expectation for child page j, in entry order. The next
    // level therefore comes out in left-to-right order, which is the order the sibling-link check
    // assumes.
    std::vector<Expected> childrenOf(const std::vector<NodePtr>& nodes) const {
        std::vector<Expected> next;
        for (const NodePtr& n : nodes) {
            for (size_t j = 0; j < n->count(); ++j) {
                const uint8_t* key = n->key(j, klen_);
                // The key bytes are copied so the expectation does not depend on the page object
                // outliving this level.
                next.push_back({n->children[j], {key, key + klen_}, n->recnos[j]});
            }
        }
        return next;
    }

    CdxTag& tag_;
    uint16_t klen_;
    // Holds every page visited, across all levels, so a page reused anywhere in the tree is
    // caught.
    std::unordered_set<uint32_t> seen_;
    std::vector<VerifyFinding> findings_;
};

}  // namespace

std::vector<VerifyFinding> verifyTag(CdxTag& tag) {
    return TreeChecker(tag).run();
}

std::vector<KeyEntry> listKeys(CdxTag& tag) {
    std::vector<KeyEntry> keys;
    CdxCursor cursor(tag);
    // Steps the cursor from the first entry until it yields nothing, copying each key and recno.
    for (auto p = cursor.first(); p; p = cursor.next())
        keys.push_back({{p->key.begin(), p->key.end()}, p->recno});
    return keys;
}

}  // namespace xbase
