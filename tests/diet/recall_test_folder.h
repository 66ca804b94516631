#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "diet/recall_section.h"
#include "foods/food_line.h"
#include "foods/net_weight.h"
#include "record/record_model.h"
#include "store/app_context.h"
#include "tests/record/model_folder_test.h"
#include "tests/record/patient_test_folder.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/table.h"

namespace vitaplena::testing {

inline const xbase::Date kRecallToday = ymd(2013, 5, 20);
inline constexpr uint32_t kPatient = 7;

// Positions of the foods layout the recalls' foods fill.
inline constexpr int kFoodKcal = 11;
inline constexpr int kFoodProtein = 13;
inline constexpr int kFoodCholesterol = 18;

// The foods of the recalls' cases, as the foods table and the pick-list hold them.
struct RecallFood {
    double key;
    const char* name;
    const char* unit;
    double unitWeight;
    FoodComposition composition;
};

inline const std::vector<RecallFood>& recallFoods() {
    static const std::vector<RecallFood> foods = {
        {1,
         "Leche",
         "taza",
         240,
         {.AGUA = true, .HUMEDAD = 88, .values = {{kFoodKcal, 60}, {kFoodProtein, 3.2}}}},
        {2, "Pan", "pieza", 30, {.values = {{kFoodKcal, 250}, {kFoodProtein, 8}}}},
        {3, "Yema", "pieza", 17, {.values = {{kFoodCholesterol, 9999}}}},
        {4, "Manteca", "cucharada", 13, {.values = {{kFoodKcal, 1000}}}},
        {5, "Caldo", "rebanada", 10, {}},
    };
    return foods;
}

// A meal line of a food of recallFoods(): quantity in unit, weighed as the
// grid weighs it (0 g for a unit without a weight).
inline BARRAYSERVER::Row recallLine(double key, double quantity, const QString& unit) {
    for (const RecallFood& food : recallFoods()) {
        if (food.key != key) continue;
        BARRAYSERVER::Row row = blankRecallLine(kRecallToday, 1);
        row[foodline::kCveIng - 1] = key;
        row[foodline::kCantidad - 1] = quantity;
        row[foodline::kUnidad - 1] = unit;
        row[foodline::kUnidadb - 1] = QString::fromLatin1(food.unit);
        row[foodline::kPesoUnit - 1] = food.unitWeight;
        row[foodline::kPorComes - 1] = 1.0;
        row[foodline::kPesoNeto - 1] =
            netWeight(quantity, unit, QString::fromLatin1(food.unit), food.unitWeight, 1)
                .value_or(0);
        row[foodline::kPlatillo - 1] = QString::fromUtf8(food.name);
        return row;
    }
    ADD_FAILURE() << "no food " << key;
    return {};
}

// lines at places 1.. of a meal, blank up to 20, or at the places given.
inline std::vector<BARRAYSERVER::Row> mealRows(const std::vector<BARRAYSERVER::Row>& lines,
                                               std::vector<int> places = {}) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int position = 1; position <= kRecallLines; ++position)
        rows.push_back(blankRecallLine(kRecallToday, position));
    for (size_t i = 0; i < lines.size(); ++i) {
        const int place = places.empty() ? static_cast<int>(i) + 1 : places[i];
        rows[place - 1] = lines[i];
        rows[place - 1][foodline::kPosicion - 1] = double(place);
    }
    return rows;
}

// A record model over a folder of the record's tables with the recalls'
// foods, the three recall sections added, deleted rows hidden.
class RecallFolderTest : public ModelFolderTest {
  protected:
    void SetUp() override {
        ModelFolderTest::SetUp();
        {
            auto foods = openTable(dir.path(), kFoods);
            for (const RecallFood& food : recallFoods()) {
                addFood(*foods, food.key, food.name, food.unit, food.unitWeight, 1,
                        food.composition);
                app_.lists.AINGREDS.push_back({QString::fromUtf8(food.name), food.key,
                                               QString::fromLatin1(food.unit), food.unitWeight, 1});
            }
        }
        addPatient(kPatient);
        openModel();
    }

    void openModel() {
        newModel(kRecallToday);
        for (const RecallSectionMaker& maker : recallSectionMakers(app_))
            model_->addSection(maker.section());
    }

    RecallSection& recall(int day) {
        return dynamic_cast<RecallSection&>(*model_->section("RECORDATORIO" + std::to_string(day)));
    }

    // Shows the patient without opening anything, as a save needs.
    void showPatient() {
        model_->record().NNUMPAC = kPatient;
        model_->record().LALTA = false;
    }

    // The day's recall dated date with the meals' lines, modified.
    void fill(int day, xbase::Date date,
              const std::vector<std::pair<int, std::vector<BARRAYSERVER::Row>>>& meals) {
        RecallSection& section = recall(day);
        section.page().DFECHA = date;
        for (const auto& [meal, rows] : meals)
            section.setMeal(meal, rows);
        section.page().LMODIFICADO = true;
    }

    SaveResult save() { return model_->PBGUARDAR(PatientFolderTest::neverAsked()); }

    AppContext app_;
};

}  // namespace vitaplena::testing
