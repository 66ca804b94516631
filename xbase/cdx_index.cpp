/*
 * Manages a compound index file: a directory tag at offset 0, whose keys are tag names padded to
 * the tag-name length and whose record numbers are the header offsets of the tags, plus one CdxTag
 * per listed tag. create writes the directory header with an empty root leaf right after it, and
 * open checks the file size and the directory's key length; both then list the tags through
 * refreshTags. refreshTags compares the directory's generation with the one last seen and builds
 * tags only for header offsets it does not hold yet. addTag writes a header and an empty root,
 * inserts the name into the directory and records the new generation.
 */
#include "xbase/cdx_index.h"

#include <algorithm>

#include "xbase/cdx_cursor.h"
#include "xbase/cdx_header.h"
#include "xbase/cdx_node.h"
#include "xbase/codepage.h"
#include "xbase/error.h"

namespace xbase {
namespace {

// Keys are tag names, kTagNameLength bytes filled with spaces; the other TagSpec fields keep their
// defaults.
TagSpec directorySpec() {
    TagSpec spec;
    spec.keyLength = cdx::kTagNameLength;
    spec.fill = ' ';
    return spec;
}

// Names compare in code page 1252 upper case, so "Name" and "NAME" are one tag.
std::string upperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        c = cp1252Upper(c);
    return upper;
}

// Strips spaces and zeros from the end only, so "CUST  " gives "CUST".
std::string trimmedName(std::span<const uint8_t> key) {
    std::string name(key.begin(), key.end());
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    return name;
}

// Runs before addTag writes anything, so a rejected spec leaves the file unchanged.
void checkSpec(const TagSpec& spec, const std::string& path) {
    if (spec.name.empty() || spec.name.size() > cdx::kTagNameLength)
        throw Error(ErrorCode::Overflow, "add tag",
                    path + ": a tag name takes 1 to 10 characters: " + spec.name, path);
    if (spec.keyLength == 0 || spec.keyLength > cdx::kMaxKeyLength)
        throw Error(ErrorCode::Type, "add tag",
                    path + ": key length " + std::to_string(spec.keyLength) + " of tag " +
                        spec.name + " is not within 1 to 240",
                    path);
    if (spec.keyExpr.empty() || !cdx::expressionsFit(spec))
        throw Error(ErrorCode::Overflow, "add tag",
                    path + ": the expressions of tag " + spec.name + " do not fit its header",
                    path);
}

}  // namespace

// store_ is declared before directory_, so it is built first and the directory tag can refer to
// it.
CdxIndex::CdxIndex(std::unique_ptr<cdx::Store> store)
    : store_(std::move(store)), directory_(std::make_unique<CdxTag>(*store_, 0, directorySpec())) {}

CdxIndex::CdxIndex(CdxIndex&&) noexcept = default;
CdxIndex& CdxIndex::operator=(CdxIndex&&) noexcept = default;
CdxIndex::~CdxIndex() = default;

CdxIndex CdxIndex::create(const std::string& path) {
    auto store = std::make_unique<cdx::Store>(File::create(path));
    // Root offset kHeaderSize puts the directory's root page right after its header.
    const cdx::HeaderImage header = cdx::encodeTagHeader(directorySpec(), cdx::kHeaderSize, true);
    store->writeBytes(0, header);
    cdx::Node root;
    root.root = true;
    std::array<uint8_t, cdx::kPageSize> page{};
    cdx::encodeNode(root, {cdx::kTagNameLength, ' '}, page);
    store->writePage(cdx::kHeaderSize, page);
    CdxIndex index(std::move(store));
    // On the empty directory this lists nothing but sets listed_ and the generation.
    index.refreshTags();
    return index;
}

CdxIndex CdxIndex::open(File file) {
    auto store = std::make_unique<cdx::Store>(std::move(file));
    std::array<uint8_t, cdx::kHeaderSize> header{};
    // Anything shorter than the directory header plus its root page cannot be an index.
    if (store->file().size() < cdx::kHeaderSize + cdx::kPageSize)
        throw Error(ErrorCode::Damaged, "open index", store->path() + ": too short for an index",
                    store->path());
    store->readBytes(0, header, "index directory");
    // The directory is recognised only by its key length; any other value means this is not a
    // compound index.
    if (cdx::readLe16(header.data() + cdx::header::kKeyLength) != cdx::kTagNameLength)
        throw Error(ErrorCode::Damaged, "open index",
                    store->path() + ": no tag directory at the start of the file", store->path());
    CdxIndex index(std::move(store));
    index.refreshTags();
    return index;
}

bool CdxIndex::refreshTags() {
    const uint64_t generation = directory_->refresh();
    // The first call always lists; after that, an unchanged generation means no tag was added.
    if (listed_ && generation == directoryGeneration_) return false;
    const size_t before = tags_.size();
    CdxCursor cursor(*directory_);
    for (auto entry = cursor.first(); entry; entry = cursor.next()) {
        const uint32_t offset = entry->recno;
        // Tags already held keep their objects, so pointers from findTag and tag() stay valid
        // across a refresh.
        const bool known = std::any_of(tags_.begin(), tags_.end(),
                                       [&](const auto& t) { return t->headerOffset() == offset; });
        if (known) continue;
        tags_.push_back(std::make_unique<CdxTag>(*store_, offset,
                                                 readTagSpec(offset, trimmedName(entry->key))));
    }
    // Ascending header offset gives the order tag(i) uses, whichever handle added the tags.
    std::sort(tags_.begin(), tags_.end(),
              [](const auto& a, const auto& b) { return a->headerOffset() < b->headerOffset(); });
    directoryGeneration_ = generation;
    listed_ = true;
    return tags_.size() != before;
}

TagSpec CdxIndex::readTagSpec(uint32_t headerOffset, std::string name) const {
    // E.g. with 512-byte pages, offset 1536 in a 2048-byte file fails, as 1536 + 1024 > 2048.
    if (headerOffset % cdx::kPageSize != 0 || headerOffset < cdx::kHeaderSize ||
        uint64_t(headerOffset) + cdx::kHeaderSize > store_->size())
        store_->damaged(headerOffset, "tag header of " + name + " outside the file");
    std::array<uint8_t, cdx::kHeaderSize> header{};
    store_->readBytes(headerOffset, header, "tag header");
    TagSpec spec = cdx::decodeTagHeader(header, headerOffset, store_->path());
    // The header does not hold the name, so the directory key supplies it.
    spec.name = std::move(name);
    return spec;
}

size_t CdxIndex::tagCount() {
    refreshTags();
    return tags_.size();
}

CdxTag* CdxIndex::findTag(std::string_view name) {
    refreshTags();
    const std::string wanted = upperName(name);
    for (auto& t : tags_)
        if (upperName(t->spec().name) == wanted) return t.get();
    return nullptr;
}

CdxTag& CdxIndex::addTag(TagSpec spec) {
    spec.name = upperName(spec.name);
    checkSpec(spec, path());
    // findTag refreshes first, so a name added by another handle is caught as well.
    if (findTag(spec.name))
        throw Error(ErrorCode::InUse, "add tag", path() + ": tag " + spec.name + " exists", path());
    const uint32_t header = store_->appendHeader();
    // The header records the root's offset, so the root page is allocated before the header is
    // encoded.
    const uint32_t root = store_->allocatePage();
    store_->writeBytes(header, cdx::encodeTagHeader(spec, root, false));
    cdx::Node empty;
    empty.root = true;
    std::array<uint8_t, cdx::kPageSize> page{};
    cdx::encodeNode(empty, {spec.keyLength, spec.fill}, page);
    store_->writePage(root, page);
    std::string key = spec.name;
    // Padded to the directory's width with its space fill, so trimmedName gives the name back.
    key.resize(cdx::kTagNameLength, ' ');
    directory_->insert({reinterpret_cast<const uint8_t*>(key.data()), key.size()}, header);
    tags_.push_back(std::make_unique<CdxTag>(*store_, header, std::move(spec)));
    // Taken after this handle's own insert, so the next refreshTags does not walk the directory
    // again for it.
    directoryGeneration_ = directory_->refresh();
    return *tags_.back();
}

bool CdxIndex::lockRead(int timeoutMs) {
    if (!file().lock(cdx::kIndexLockOffset, 1, false, timeoutMs)) return false;
    // Begun only once the lock is held; on a timeout the store is left as it was.
    store_->beginLockedOperation();
    return true;
}

bool CdxIndex::lockWrite(int timeoutMs) {
    if (!file().lock(cdx::kIndexLockOffset, 1, true, timeoutMs)) return false;
    store_->beginLockedOperation();
    return true;
}

void CdxIndex::unlock() {
    // The reverse of the order the lock calls take: the store's operation ends before the lock
    // goes.
    store_->endLockedOperation();
    file().unlock(cdx::kIndexLockOffset, 1);
}

}  // namespace xbase
