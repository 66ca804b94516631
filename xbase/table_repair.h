#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

// What the repair of one table did; all empty for a sound table.
struct RepairReport {
    // Records the header counted beyond the whole records the file holds (a
    // file cut short): the count now stops at the records the file holds.
    uint32_t recordsMissing = 0;
    // Records past the header's count, whole or torn, and blank records
    // without keys at the end of the table: appends that never committed.
    uint32_t recordsCut = 0;
    // Blank records without keys among committed ones, now marked deleted.
    std::vector<uint32_t> blanksDeleted;
    // Tags whose keys disagreed with the records or whose pages failed the
    // structural check, now built again from the records.
    std::vector<std::string> tagsRebuilt;

    // The records themselves change, not only the tags.
    bool recordsChange() const {
        return recordsMissing > 0 || recordsCut > 0 || !blanksDeleted.empty();
    }
    bool repaired() const { return recordsChange() || !tagsRebuilt.empty(); }
    bool operator==(const RepairReport&) const = default;
};

// What repairTable would do to the table at path, the same report, found
// through an exclusive read-only open that writes nothing: the files keep
// their bytes and their times. Throws as repairTable does.
RepairReport checkTable(const std::string& path);

// Checks the table at path for what an interrupted write leaves and repairs
// it: a count of more records than the file holds is lowered to the whole
// records it holds; records past the header's count, whole or torn, are cut
// off; an entirely blank record that no tag holds (where some tag would hold
// it) is cut off at the end of the table and marked deleted elsewhere; a tag
// whose keys disagree with the records, in count or order, or whose pages
// fail the structural check, is rebuilt. The check reads the table through
// checkTable first, so a sound table is left byte for byte as it was; only a
// table that needs repair is opened for writing. A lowered count is on the
// disk before the file is cut, so that a repair stopped at any point leaves a
// table the next one opens and completes. Throws InUse when
// another holder has the table open, and what Table::open throws for a table
// it cannot read.
RepairReport repairTable(const std::string& path);

// One English line per thing repaired, for the command line.
std::vector<std::string> describeRepair(const RepairReport& report);

}  // namespace xbase
