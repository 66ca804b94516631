/*
 * Loads each shipped reference table on its first request, through the record window's open
 * tables, and caches the parsed rows in an optional member. Later calls return the cached rows
 * without touching the table again.
 */
#include "assessment/assessment_references.h"

#include "assessment/body_fat_tables.h"
#include "assessment/child_reference_tables.h"
#include "record/record_tables.h"

namespace vitaplena {

const std::vector<SkinfoldFatRow>& AssessmentReferences::skinfoldFat() {
    // The member is assigned only after the read returns, so a read that throws leaves it empty
    // and the next call retries.
    if (!skinfoldFat_) skinfoldFat_ = readSkinfoldFat(tables_.table("GrasaPliegue.DBF"));
    return *skinfoldFat_;
}

const std::vector<IdealFatRow>& AssessmentReferences::idealFat() {
    if (!idealFat_) idealFat_ = readIdealFat(tables_.table("GrasaIdeal.DBF"));
    return *idealFat_;
}

const std::vector<ChildEnergyRow>& AssessmentReferences::childEnergy() {
    if (!childEnergy_) childEnergy_ = readChildEnergy(tables_.table("EnergiaNinos.Dbf"));
    return *childEnergy_;
}

const GrowthReferences& AssessmentReferences::growth() {
    if (!growth_) {
        // All three growth tables are read before growth_ is set, so a failure in any one of them
        // caches none.
        growth_ = GrowthReferences{readGrowthBmi(tables_.table("IMCNinos.Dbf")),
                                   readGrowthByAge(tables_.table("NinosRef1.Dbf")),
                                   readGrowthByHeight(tables_.table("NinosRef2.Dbf"))};
    }
    return *growth_;
}

}  // namespace vitaplena
