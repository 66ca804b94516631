#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "record/record_model.h"
#include "tests/record/patient_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "xbase/date.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// A folder of the record's tables with deleted rows hidden, as the shell
// hides them, and a record model over it that each kind of test opens on
// its own day with its own sections.
class ModelFolderTest : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        xbase::Table::setHideDeleted(true);
    }
    void TearDown() override {
        model_.reset();
        xbase::Table::setHideDeleted(hiddenBefore_);
    }

    // A model without sections over the folder, on today, whose locks are
    // tried once; the model open before is closed first.
    void newModel(xbase::Date today) {
        model_.reset();
        model_ = std::make_unique<RecordModel>(
            dir.path(), kFoods, [today] { return today; }, impatientOptions());
    }

    // Another station stores a patient of number, surnamed "Pérez".
    void addPatient(uint32_t number) const {
        auto pacientes = Station::open(dir.path(), "Pacientes.DBF");
        pacientes->append();
        pacientes->putNumber("NUMERO", number);
        pacientes->putString("APELLIDOS", "Pérez");
        pacientes->commit();
        pacientes->unlockAll();
    }

    // A handle of another station on a table of the folder, on its first tag.
    std::unique_ptr<xbase::Table> station(const std::string& file) const {
        auto table = Station::open(dir.path(), file);
        table->setOrder(size_t{1});
        return table;
    }

    std::unique_ptr<RecordModel> model_;

  private:
    bool hiddenBefore_ = xbase::Table::hideDeleted();
};

}  // namespace vitaplena::testing
