#pragma once

#include <string>
#include <vector>

#include "xbase/cdx_format.h"
#include "xbase/cdx_tag.h"

namespace xbase {

// One contradiction found in a tag's tree.
struct VerifyFinding {
    std::string tag;
    std::string message;
};

// Checks the whole tree of a tag: key order within and across pages, sibling
// links at every level, each interior entry equal to the greatest entry of its
// child, leaf free-byte counts, pages inside the file and used once, no
// repeated key in a unique tag. Returns nothing for a sound tree.
// REQUIRES: the caller holds the index read lock.
std::vector<VerifyFinding> verifyTag(CdxTag& tag);

// Every (key, recno) of a tag in raw ascending order, for comparing with the
// keys recomputed from the records. Throws Damaged when the walk cannot go on.
std::vector<KeyEntry> listKeys(CdxTag& tag);

}  // namespace xbase
