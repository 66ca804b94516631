#include "record/tab_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vitaplena {
namespace {

std::vector<std::string> everyPage() {
    return {APAGINAS().begin(), APAGINAS().end()};
}

struct WalkCase {
    const char* name;
    std::vector<std::string> present;
    const char* current;
    bool woman;
    uint32_t years;
    const char* next;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class TabWalkCases : public ::testing::TestWithParam<WalkCase> {};

TEST_P(TabWalkCases, SelectsTheNextTabThatTheWalkStopsOn) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(nextTab(c.present, c.current, c.woman, c.years), c.next);
}

const std::vector<std::string> kSome{"PERSONALES", "HABITOS2", "GINECOLOGICOS", "REPORTES"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TabWalkCases,
    ::testing::Values(
        WalkCase{"personal_to_background", everyPage(), "PERSONALES", false, 30, "FAMILIARES"},
        WalkCase{"background_to_symptoms", everyPage(), "FAMILIARES", true, 30, "HABITOS2"},
        WalkCase{"symptoms_to_gynaecology_for_a_woman_of_eleven", everyPage(), "HABITOS2", true, 11,
                 "GINECOLOGICOS"},
        WalkCase{"symptoms_past_gynaecology_for_a_girl_of_ten", everyPage(), "HABITOS2", true, 10,
                 "HABITOS"},
        WalkCase{"symptoms_past_gynaecology_for_a_man", everyPage(), "HABITOS2", false, 40,
                 "HABITOS"},
        WalkCase{"gynaecology_to_eating_habits", everyPage(), "GINECOLOGICOS", true, 30, "HABITOS"},
        WalkCase{"recall_day_two_to_weekend", everyPage(), "RECORDATORIO2", false, 30,
                 "RECORDATORIO3"},
        WalkCase{"last_tab_wraps_to_personal", everyPage(), "RECOMENDACION", true, 30,
                 "PERSONALES"},
        WalkCase{"unknown_tab_goes_to_the_first", everyPage(), "OTRA", false, 30, "PERSONALES"},
        WalkCase{"absent_pages_are_passed_over", kSome, "PERSONALES", false, 30, "HABITOS2"},
        WalkCase{"absent_pages_passed_over_to_reports", kSome, "HABITOS2", false, 30, "REPORTES"},
        WalkCase{"gynaecology_kept_among_present_pages", kSome, "HABITOS2", true, 20,
                 "GINECOLOGICOS"},
        WalkCase{"wrap_past_absent_pages", kSome, "REPORTES", false, 30, "PERSONALES"},
        WalkCase{"absent_current_walks_from_its_place", kSome, "HABITOS", false, 30, "REPORTES"},
        WalkCase{"first_absent_wraps_to_first_present",
                 {"HABITOS", "BIOQUIMICA"},
                 "BIOQUIMICA",
                 false,
                 30,
                 "HABITOS"},
        WalkCase{"order_of_the_present_list_does_not_matter",
                 {"REPORTES", "FAMILIARES", "PERSONALES"},
                 "PERSONALES",
                 false,
                 30,
                 "FAMILIARES"},
        WalkCase{"only_tab_stays", {"PERSONALES"}, "PERSONALES", false, 30, "PERSONALES"},
        WalkCase{"skipped_gynaecology_alone_gives_none",
                 {"GINECOLOGICOS"},
                 "GINECOLOGICOS",
                 false,
                 30,
                 ""},
        WalkCase{"no_tabs_gives_none", {}, "PERSONALES", true, 30, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TabWalk, PagesAreTheSixteenInTabOrder) {
    ASSERT_EQ(APAGINAS().size(), 16u);
    EXPECT_EQ(APAGINAS().front(), "PERSONALES");
    EXPECT_EQ(APAGINAS()[3], "GINECOLOGICOS");
    EXPECT_EQ(APAGINAS().back(), "RECOMENDACION");
}

TEST(TabWalk, FullWalkOfAManVisitsFifteenTabsAndComesBack) {
    std::string tab = "PERSONALES";
    std::vector<std::string> seen;
    do {
        seen.push_back(tab);
        tab = nextTab(everyPage(), tab, false, 30);
    } while (tab != "PERSONALES" && seen.size() < 20);
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "GINECOLOGICOS"), 0);
}

}  // namespace
}  // namespace vitaplena
