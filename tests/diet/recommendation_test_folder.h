#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diet/recommendation_section.h"
#include "record/record_model.h"
#include "tests/record/model_folder_test.h"
#include "tests/record/patient_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

namespace vitaplena::testing {

inline const xbase::Date kRecommendationToday = ymd(2013, 5, 20);
inline constexpr uint32_t kRecommendedPatient = 7;

// A record model over a folder of the record's tables whose catalogue holds
// "Recomendación 1" to "Recomendación 3" (keys 1-3), a second "Recomendación
// 2" (key 4) and a long title (key 5); the recommendations' section added,
// deleted rows hidden.
class RecommendationFolderTest : public ModelFolderTest {
  protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        addCatalogueEntry(4, "Recomendación 2");
        addCatalogueEntry(5, "Beba ocho vasos de agua al día");
        addPatient(kRecommendedPatient);
        openModel();
    }

    void openModel() {
        newModel(kRecommendationToday);
        model_->addSection(recommendationSectionMaker().section());
    }

    void addCatalogueEntry(int key, const std::string& title) const {
        auto catalogue = Station::open(dir.path(), "Recomienda.DBF");
        catalogue->append();
        catalogue->putNumber("CLAVE", key);
        catalogue->putString("CORTO", title);
        catalogue->commit();
        catalogue->unlockAll();
    }

    RecommendationSection& section() const {
        return dynamic_cast<RecommendationSection&>(*model_->section("RECOMENDACION"));
    }

    // Shows the patient without opening anything, as a save needs.
    void showPatient(uint32_t number = kRecommendedPatient) {
        model_->record().NNUMPAC = number;
        model_->record().LALTA = false;
    }

    // The list with key at each place given (1-20), blank elsewhere.
    static std::vector<BARRAYSERVER::Row> chosenAt(
        const std::vector<std::pair<int, int>>& placedKeys) {
        std::vector<BARRAYSERVER::Row> rows = blankRecommendations();
        for (const auto& [place, key] : placedKeys)
            rows[static_cast<size_t>(place - 1)] = {double(key), QStringLiteral("elegida")};
        return rows;
    }

    // The page dated date with its texts and list, modified.
    void fill(xbase::Date date, const QString& opening, const QString& closing,
              const std::vector<std::pair<int, int>>& placedKeys) {
        RecommendationSection& page = section();
        page.page().DFECHA = date;
        page.page().set(kOpeningText, opening);
        page.page().set(kClosingText, closing);
        page.setChosen(chosenAt(placedKeys));
        page.page().LMODIFICADO = true;
    }

    SaveResult save() { return model_->PBGUARDAR(PatientFolderTest::neverAsked()); }
};

}  // namespace vitaplena::testing
