#include "record/record_pages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace vitaplena {
namespace {

std::vector<std::string> tabNames(const RecordPages& pages) {
    std::vector<std::string> names;
    for (const RecordPage& page : pages.pages())
        names.push_back(page.tabName);
    return names;
}

TEST(RecordPages, PagesRegisteredInAnyOrderAreKeptInTabOrder) {
    RecordPages pages;
    pages.add({"ANTROPOMETRICA", QStringLiteral("Peso Corporal"), 6, false});
    pages.add({"PERSONALES", QStringLiteral("Datos Personales"), 1, false});
    pages.add({"HABITOS2", QStringLiteral("Síntomas"), 3, true});
    EXPECT_EQ(tabNames(pages),
              (std::vector<std::string>{"PERSONALES", "HABITOS2", "ANTROPOMETRICA"}));
    ASSERT_NE(pages.find("HABITOS2"), nullptr);
    EXPECT_TRUE(pages.find("HABITOS2")->dated);
    EXPECT_EQ(pages.find("HABITOS2")->caption, QStringLiteral("Síntomas"));
    EXPECT_EQ(pages.find("REPORTES"), nullptr);
}

TEST(RecordPages, ATabNameOrPlaceTakenTwiceIsRefused) {
    RecordPages pages;
    pages.add({"PERSONALES", QStringLiteral("Datos Personales"), 1, false});
    EXPECT_THROW(pages.add({"PERSONALES", QStringLiteral("Otra"), 2, false}),
                 std::invalid_argument);
    EXPECT_THROW(pages.add({"FAMILIARES", QStringLiteral("Antecedentes"), 1, false}),
                 std::invalid_argument);
    EXPECT_EQ(pages.pages().size(), 1u);
}

TEST(RecordPages, TheWalkWrapsFromTheLastPageAndFindsNothingWithoutPages) {
    RecordPages pages;
    EXPECT_EQ(pages.nextTab("PERSONALES", false, 30), "");
    pages.add({"PERSONALES", QStringLiteral("Datos Personales"), 1, false});
    pages.add({"RECOMENDACION", QStringLiteral("Recomendaciones"), 16, true});
    EXPECT_EQ(pages.nextTab("RECOMENDACION", false, 30), "PERSONALES");
    EXPECT_EQ(pages.nextTab("PERSONALES", false, 30), "RECOMENDACION");
}

}  // namespace
}  // namespace vitaplena
