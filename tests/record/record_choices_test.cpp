#include "record/record_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vitaplena {
namespace {

std::vector<std::string> captionsOf(const std::vector<CodedChoice>& choices) {
    std::vector<std::string> captions;
    for (const CodedChoice& choice : choices)
        captions.push_back(choice.caption);
    return captions;
}

std::vector<int> codesOf(const std::vector<CodedChoice>& choices) {
    std::vector<int> codes;
    for (const CodedChoice& choice : choices)
        codes.push_back(choice.code);
    return codes;
}

TEST(RecordChoices, ListTheSexesFramesAndMealPlacesWithTheirCodes) {
    EXPECT_EQ(ASEXOS(), (std::vector<std::string>{"Hombre", "Mujer"}));
    EXPECT_EQ(captionsOf(ACOMPLEXIONES()),
              (std::vector<std::string>{"Pequeña", "Mediana", "Grande"}));
    EXPECT_EQ(codesOf(ACOMPLEXIONES()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(captionsOf(ALUGARES()), (std::vector<std::string>{"Casa", "Trabajo", "Escuela",
                                                                "Restaurante", "Otro", "N/A"}));
    EXPECT_EQ(codesOf(ALUGARES()), (std::vector<int>{1, 2, 3, 4, 5, 0}));
}

TEST(RecordChoices, StoredLetterPicksTheSexItemAndABlankLeavesItEmpty) {
    EXPECT_EQ(sexItemFor("H"), 0u);
    EXPECT_EQ(sexItemFor("M"), 1u);
    EXPECT_EQ(sexItemFor("Mujer"), 1u);
    EXPECT_EQ(sexItemFor(" "), std::nullopt);
    EXPECT_EQ(sexItemFor(""), std::nullopt);
    EXPECT_EQ(sexItemFor("X"), std::nullopt);
}

}  // namespace
}  // namespace vitaplena
