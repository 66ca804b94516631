#pragma once

#include <optional>
#include <vector>

#include "assessment/child_energy.h"
#include "assessment/growth_classes.h"
#include "assessment/ideal_fat.h"
#include "assessment/skinfold_fat.h"

namespace vitaplena {

class RecordTables;

// The shipped reference tables the assessment looks up, each read whole
// from the record window's open tables the first time it is needed and kept
// for as long as this object lives: the record window's life. The tables
// are never written, so what was read stays true.
class AssessmentReferences {
  public:
    // REQUIRES: tables outlive this object and stay open while it reads.
    explicit AssessmentReferences(RecordTables& tables) : tables_(tables) {}

    // Each reads its table on the first call. Throws xbase::Error when the
    // table cannot be read; a later call tries again.
    const std::vector<SkinfoldFatRow>& skinfoldFat();  // "GrasaPliegue.DBF"
    const std::vector<IdealFatRow>& idealFat();        // "GrasaIdeal.DBF"
    const std::vector<ChildEnergyRow>& childEnergy();  // "EnergiaNinos.Dbf"
    // "IMCNinos.Dbf", "NinosRef1.Dbf" and "NinosRef2.Dbf".
    const GrowthReferences& growth();

  private:
    RecordTables& tables_;
    std::optional<std::vector<SkinfoldFatRow>> skinfoldFat_;
    std::optional<std::vector<IdealFatRow>> idealFat_;
    std::optional<std::vector<ChildEnergyRow>> childEnergy_;
    std::optional<GrowthReferences> growth_;
};

}  // namespace vitaplena
