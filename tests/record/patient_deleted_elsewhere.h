#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "record/patient_deletion.h"
#include "record/record_model.h"
#include "tests/record/record_test_folder.h"
#include "xbase/date.h"

namespace vitaplena::testing {

// Another station's record window, dated today, deletes patient with every
// dated row of theirs ("Sí" to its question) while the test's own window
// still shows them.
inline void deleteAtAnotherStation(const std::string& dir, uint32_t patient, xbase::Date today) {
    RecordModel other(
        dir, kFoods, [today] { return today; }, impatientOptions());
    ASSERT_TRUE(other.selectPatient(patient));
    ASSERT_EQ(other.ELIMINAR([](const QString&, const QString&) { return true; }).outcome,
              DeletionOutcome::Deleted);
    other.tables().close();
}

}  // namespace vitaplena::testing
