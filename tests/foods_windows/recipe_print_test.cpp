/*
 * Tests the recipe print: a report definition copied into a temporary data folder, two saved
 * recipes, and the report exported as plain text and filtered to one recipe number. The fixture's
 * exported builds an RPREPORT, sets its filter from recipeReportFilter and its variables from
 * recipeReportVariables, then exports to a file and reads it back, so the tests check the report's
 * text instead of a printer. Smaller tests pin the filter string, the print name and the order of
 * the variables, and the message shown when the definition is missing.
 */
#include "foods/windows/recipe_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include "foods/recipe_lines.h"
#include "foods/recipe_save.h"
#include "platform/report/rpreport.h"
#include "store/app_context.h"
#include "tests/foods/recipe_tables.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

using testing::MessageBoxWatcher;
using testing::recipeRow;

// The file name is copied into the folder in SetUp, opened by the report, and looked for in the
// missing-definition message.
const QString kDefinition = QStringLiteral("CompRecetas.RPT");
// Where a recipe row keeps the net grams the editor worked out.
constexpr size_t kNetGrams = 9;

// Two stored recipes over the shipped definition: "Verduras con salsa", 400
// g of the shipped Verdura and a taza (200 g) of the personal Salsa in 2
// portions, raw, and another recipe that must not print with it.
struct RecipeReport : testing::RecipeTablesTest {
    // Keeps the first recipe so the tests can read the number its save gave it: 20001, as the
    // filter test asserts.
    RecipeDraft vegetables;

    void SetUp() override {
        RecipeTablesTest::SetUp();
        // The report is opened with the data folder as its base, so the definition must be copied
        // there first; a failed copy stops the fixture.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/") + kDefinition,
                                QString::fromStdString(dir.path() + "/") + kDefinition));
        vegetables = draft("Verduras con salsa", 2);
        vegetables.lines[0] = recipeRow(1, 10, 400, QStringLiteral("g"), QStringLiteral("g"), 1);
        // Set by hand since no editor runs here: 400 g for this line and 200 g for the one taza of
        // the next.
        vegetables.lines[0][kNetGrams] = 400.0;
        vegetables.lines[1] =
            recipeRow(2, 20500, 1, QStringLiteral("taza"), QStringLiteral("taza"), 2);
        vegetables.lines[1][kNetGrams] = 200.0;
        saveRecipe(tables(), vegetables);
        // Saved second, this recipe gets the next number, 20002, which the filter test prints on
        // its own.
        RecipeDraft oil = draft("Aderezo de aceite", 1);
        oil.lines[0] = recipeRow(1, 12, 10, QStringLiteral("g"), QStringLiteral("g"), 1);
        saveRecipe(tables(), oil);
    }

    // An empty recipe of that name and portions, raw, whose blank lines SetUp then overwrites line
    // by line.
    static RecipeDraft draft(const char* name, double portions) {
        RecipeDraft recipe;
        recipe.name = QString::fromUtf8(name);
        recipe.portions = portions;
        recipe.cocinado = QStringLiteral("Crudo");
        recipe.lines = blankRecipeLines();
        return recipe;
    }

    // The report of recipe number as the print lays it out, in plain text.
    QString exported(long number) const {
        // No parent widget; the definition is found in the temporary folder given as the base.
        report::RPREPORT report(nullptr, kDefinition, QString::fromStdString(dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        // An invalid definition gives an empty text, so every content check below fails alongside
        // the error text.
        if (!report.ISVALID()) return {};
        // Without the filter every stored recipe would print; the second test depends on only one
        // being shown.
        report.FILTEREXPRESSION(recipeReportFilter(number));
        // These settings are what the header shows: the first test looks for "Consultorio Vida
        // Plena" and "Céd. Prof. 4455667".
        SettingsGlobals practice;
        practice.CNOMUSUARIO = QStringLiteral("Consultorio Vida Plena");
        practice.CREG01 = QStringLiteral("4455667");
        for (const auto& [name, value] : recipeReportVariables(practice, number))
            report.SETVARIABLEVALUE(name, value);
        report.SETLANDSCAPE(false);
        const QString path = QString::fromStdString(dir.path() + "/receta.txt");
        // RP_ASCII writes plain text to path instead of printing, so the layout can be read back
        // as a string.
        report.PRINTEXPORT(QStringLiteral("Vitaplena XR"), QStringLiteral("Imprimiendo"),
                           report::RP_ASCII, path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Read as UTF-8 so accented captions such as "Proteína" compare as typed below.
        return QString::fromUtf8(file.readAll());
    }
};

// Per portion: 250 kcal (400 + 100), 20 g protein, 40 mg vitamin C, 100 mg
// calcium and 300 g; protein gives 400 x 20 / 250 = 32 % of the energy.
TEST_F(RecipeReport, ListsShippedAndPersonalFoodsWithTheValuesPerPortion) {
    const QString text = exported(static_cast<long>(vegetables.number));
    SCOPED_TRACE(text.toStdString());
    // Each string only has to appear somewhere in the text; their order and place are not checked.
    for (const char* shown : {"Consultorio Vida Plena",
                              "Céd. Prof. 4455667",
                              "Verduras con salsa",
                              "Crudo",
                              "Verdura",
                              "400.00",
                              "Salsa",
                              "1.00",
                              "taza",
                              "400.0",
                              "200.0",
                              "300.0",
                              "250",
                              "% Proteína",
                              "32.0",
                              "Proteínas (g)",
                              "20.00",
                              "Vitamina C (mg)",
                              "40.00",
                              "Calcio (mg)",
                              "100.00",
                              "Receta 20001"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    // Neither the other recipe's name nor its food may appear, which shows the filter kept only
    // recipe 20001.
    EXPECT_FALSE(text.contains(QStringLiteral("Aderezo")));
    EXPECT_FALSE(text.contains(QStringLiteral("Aceite")));
}

TEST_F(RecipeReport, PrintsOnlyTheRecipeOfTheFilter) {
    // Pins the numbering so the 20002 exported below is the oil recipe.
    ASSERT_EQ(vegetables.number, 20001u);
    const QString text = exported(20002);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.contains(QStringLiteral("Aderezo de aceite")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aceite")));
    EXPECT_FALSE(text.contains(QStringLiteral("Salsa")));
}

TEST(RecipeReportFilter, AFiveDigitNumberFollowsTheComparisonWithNoBlank) {
    // The number follows "==" with no blank and no padding: 20417 stays 20417 and 7 stays 7.
    EXPECT_EQ(recipeReportFilter(20417), QStringLiteral("VpRecetasMast.Campo01==20417"));
    EXPECT_EQ(recipeReportFilter(7), QStringLiteral("VpRecetasMast.Campo01==7"));
}

TEST(RecipePrintName, IsTheReportTheRecipeAndTheDate) {
    // The blanks around the name are dropped and the date is written day-month-year with dashes.
    EXPECT_EQ(recipePrintName(QStringLiteral(" Ensalada de nopales  "), QDate(2026, 12, 15)),
              QStringLiteral("Receta - Ensalada de nopales - 15-12-2026"));
}

TEST(RecipeReportVariables, TheHeaderThenTheRecipeNumber) {
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Dra. Ana");
    settings.CDIRREPORTE3 = QStringLiteral("ana@example.org");
    // The variables are kept in order: the user's name first, the email sixth (index 5) and the
    // recipe number last, as a number.
    const ReportVariables variables = recipeReportVariables(settings, 20003);
    QStringList names;
    for (const auto& variable : variables)
        names << variable.first;
    EXPECT_EQ(names,
              (QStringList{"Usuario", "dgp", "ssa", "Direccion", "Telefonos", "Email", "nReceta"}));
    EXPECT_EQ(variables.front().second.toString(), QStringLiteral("Dra. Ana"));
    EXPECT_EQ(variables[5].second.toString(), QStringLiteral("ana@example.org"));
    EXPECT_EQ(variables.back().second.toDouble(), 20003.0);
}

// A definition that cannot be read says why instead of printing nothing.
TEST(RecipePrint, AMissingDefinitionIsShownNotSilentlySkipped) {
    // A fresh empty folder holds no CompRecetas.RPT, so the print cannot open its definition.
    xbase::testing::TempDir dir;
    AppContext context;
    context.dataFolder = dir.path();
    QWidget owner;
    // Records the texts of the message boxes the print shows, so the test can read them.
    MessageBoxWatcher boxes;
    printRecipe(owner, context, 20001, QStringLiteral("Ensalada"), true);
    // Exactly one box: the failure is reported once, naming the definition's file.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("CompRecetas.RPT")))
        << boxes.texts().first().toStdString();
}

}  // namespace
}  // namespace vitaplena
