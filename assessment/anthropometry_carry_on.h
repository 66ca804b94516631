#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace vitaplena {

class RecordModel;

// The measurements a new anthropometric evaluation starts from: height,
// arm, hip, waist, wrist, frame, the four skinfolds and their sum of the
// shown patient's newest record of "Consulta1.DBF", each with the page
// property it goes to, in that order. Empty for a patient without a record
// (or not yet stored). Leaves the table on the record read. Throws
// xbase::Error when the table cannot be read.
std::vector<std::pair<QString, double>> CARRYON(RecordModel& model);

}  // namespace vitaplena
