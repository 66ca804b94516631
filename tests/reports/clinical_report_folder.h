#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/xbase/support/temp_dir.h"
#include "xbase/date.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// Two patients and two dates, as a practice's data folder holds them for the
// clinical reports and the recall report: the tables made by the store's
// creators, the shipped "Equivalentes.Dbf" and recommendation catalogue, and
// the shipped report definitions installed beside them.
class ClinicalReportFolder {
  public:
    static constexpr int kAna = 12;
    static constexpr int kLuis = 15;
    static inline const char* kAnaName = "Ana María Pérez Ruiz";
    static inline const char* kLuisName = "Luis Gómez Sol";

    ClinicalReportFolder();
    const std::string& path() const { return dir_.path(); }

    // A table of the folder opened exclusively for writing rows.
    std::unique_ptr<xbase::Table> open(const std::string& file) const;

    // A stored food guide: the totals row and its 20 rows, each group's row
    // computed from the shipped equivalents for the given counts of rows 1-17.
    void storeGuide(int patient, xbase::Date date, double energy, const double (&equivalents)[17]);
    // The ten diet-analysis rows: recommended and consumed per analysed group.
    void storeAnalysis(int patient, xbase::Date date, const double (&recommended)[10],
                       const double (&consumed)[10]);

    // The report laid out for the caller's filter and variables, as PDF text.
    QString pdfOf(const QString& file, const QString& filter,
                  const std::vector<std::pair<QString, QVariant>>& variables,
                  const QString& pdfName = QStringLiteral("reporte.pdf")) const;

  private:
    xbase::testing::TempDir dir_;
};

// The six values every report header reads.
std::vector<std::pair<QString, QVariant>> headerVariables();

}  // namespace vitaplena::testing
