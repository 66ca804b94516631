/*
 * Checks the text helpers that searches and lists use. searchFold lowercases and drops accents.
 * searchOrder compares two texts by their folds first and by the raw texts only when the folds are
 * equal. trimmedRight cuts trailing blanks only. sortedForList orders a list the way the combo box
 * shows it. The cases use Spanish food and unit names because accents and "ñ" are where folding
 * matters.
 */
#include "controls/search_fold.h"

#include <gtest/gtest.h>

#include "controls/combo_cell_editor.h"

namespace vitaplena {
namespace {

// Each accented or upper-case letter folds to exactly one plain lower-case letter; digits, spaces
// and "%" pass through unchanged.
TEST(SearchFold, CaseAndAccentsFoldAwayOneCharacterForOne) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Plátano", "platano"},
        {"PLÁTANO", "platano"},
        {"AGUACATE HASS", "aguacate hass"},
        {"Piña", "pina"},
        {"PIÑA", "pina"},
        {"Pingüino", "pinguino"},
        {"ÁÉÍÓÚ áéíóú", "aeiou aeiou"},
        {"Caña 100%", "cana 100%"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QString folded = searchFold(text);
        EXPECT_EQ(folded, QString::fromUtf8(c.folded));
        // Equal lengths mean each position in the folded text matches the same position in the
        // original, so a match found in the fold can be marked in the text as shown.
        EXPECT_EQ(folded.size(), text.size());
    }
}

TEST(SearchFold, TextsSortByTheirFoldsThenAsTheyStand) {
    // "ración" folds to "racion", and at the third letter "c" comes before the "m" of "rama".
    EXPECT_LT(searchOrder(u"ración", u"rama"), 0);
    // The folds are "g" and "kg", so "g" sorts first although upper-case "K" would come before "g"
    // in a raw comparison.
    EXPECT_LT(searchOrder(u"g", u"Kg"), 0);
    EXPECT_LT(searchOrder(u"Kg", u"kg"), 0);  // equal folds: as they stand, "K" before "k"
    EXPECT_EQ(searchOrder(u"taza", u"taza"), 0);
}

TEST(SearchFold, TrailingBlanksAreCutAndLeadingOnesKept) {
    EXPECT_EQ(trimmedRight(u"  POLLO   "), QStringLiteral("  POLLO"));
    // A text of blanks only comes back as an empty QString, with no leading blanks kept.
    EXPECT_EQ(trimmedRight(u"   "), QString());
    EXPECT_EQ(trimmedRight(u"ARROZ"), QStringLiteral("ARROZ"));
}

TEST(SearchFold, TheHouseholdUnitsListSortedAsTheComboShowsThem) {
    const QStringList units = {
        QStringLiteral("copa"),     QStringLiteral("cucharada"), QStringLiteral("cucharadita"),
        QStringLiteral("diente"),   QStringLiteral("g"),         QStringLiteral("Kg"),
        QStringLiteral("litro"),    QStringLiteral("ml"),        QStringLiteral("lata"),
        QStringLiteral("pieza"),    QStringLiteral("paquete"),   QStringLiteral("porción"),
        QStringLiteral("rebanada"), QStringLiteral("taza"),      QStringLiteral("onza"),
        QStringLiteral("pizca"),    QStringLiteral("manojo"),    QStringLiteral("ración"),
        QStringLiteral("rama"),     QStringLiteral("sobre"),     QStringLiteral("vaso")};
    // The expected order follows the folds: "porción" sorts as "porcion" and lands between "pizca"
    // and "ración", "Kg" follows "g", and "ml" follows "manojo".
    EXPECT_EQ(
        sortedForList(units),
        QStringList(
            {QStringLiteral("copa"),   QStringLiteral("cucharada"), QStringLiteral("cucharadita"),
             QStringLiteral("diente"), QStringLiteral("g"),         QStringLiteral("Kg"),
             QStringLiteral("lata"),   QStringLiteral("litro"),     QStringLiteral("manojo"),
             QStringLiteral("ml"),     QStringLiteral("onza"),      QStringLiteral("paquete"),
             QStringLiteral("pieza"),  QStringLiteral("pizca"),     QStringLiteral("porción"),
             QStringLiteral("ración"), QStringLiteral("rama"),      QStringLiteral("rebanada"),
             QStringLiteral("sobre"),  QStringLiteral("taza"),      QStringLiteral("vaso")}));
}

}  // namespace
}  // namespace vitaplena
