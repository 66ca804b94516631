/*
 * Checks the menu prints end to end. A fixture stores a meal-name table and two menus in a
 * temporary folder and copies both report definitions beside them. Each print test prepares one
 * definition for one menu number, then reads its plain-text export or its rendered PDF and looks
 * for expected strings in order. Other tests check that on-screen summaries round figures exactly
 * as the print does, that both definitions ship and load, and which one is landscape. They also
 * cover how a print is named, that a bad definition ends in exactly one message box, and that a
 * modified menu on screen is saved before it prints.
 */
#include "foods/windows/menu_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QWidget>

#include "controls/barrayserver.h"
#include "foods/food_line.h"
#include "foods/menu_load.h"
#include "foods/menu_save.h"
#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "platform/report/value_format.h"
#include "shell/shipped_files.h"
#include "store/app_context.h"
#include "tests/foods/menu_test_tables.h"
#include "tests/foods_windows/food_print_checks.h"
#include "tests/platform/report/report_tables.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

using testing::expectInOrder;
using testing::kG;
using testing::kPieza;
using testing::MessageBoxWatcher;
using testing::practice;

// One fixed save stamp, so both stored menus carry the same save time.
const SaveStamp kStamp{*xbase::Date::fromYmd(2026, 3, 14), QStringLiteral("09:26:53")};
// The tests take the choices by position: index 0 must be the contributions definition and index 1
// the dishes one, as TheNutrientContributionsAloneAreLandscape confirms by file name.
const MenuReportChoice& kContributions = menuReportChoices().at(0);
const MenuReportChoice& kDishes = menuReportChoices().at(1);

// A menu row of food key with its net grams, as the meal grid leaves it.
BARRAYSERVER::Row line(int meal, int position, double key, double quantity, const QString& unit,
                       double netGrams) {
    // Builds the row through the shared menu-row helper, then sets its net grams. The dishes print
    // shows these grams on each line and sums them per meal.
    BARRAYSERVER::Row row = testing::menuRow(0, meal, position, key, quantity, unit, unit);
    foodline::put(row, foodline::kPesoNeto, netGrams);
    return row;
}

// Two menus stored by the menu save over the meal times "Desayuno", "Comida"
// and "Cena", with the shipped definitions beside them. "Menú de prueba",
// for 4 diners: breakfast 200 g of Verdura (200 kcal, 20 g protein) and a
// taza of the personal Salsa (200 g, 100 kcal); lunch a Pollo (150 g, 15 g
// protein) and 100 g of Mezcla (100 kcal, 5 g protein, 3.3 g lipids, 12.5 g
// carbohydrate); dinner 10 g of Aceite (90 kcal) and a line whose food no
// table has. "Otro menú" must never print with it.
struct MenuReport : testing::MenuTablesTest {
    DailyMenu day;
    DailyMenu other;

    // Order matters here. The base tables and meal names must exist before any menu is saved. The
    // definitions are copied into the folder RPREPORT is later opened on. The unreadable line is
    // stored last, after the save.
    void SetUp() override {
        MenuTablesTest::SetUp();
        nameMeals();
        // QFile::copy does not overwrite, so the copy fails if a file of that name is already in
        // the folder.
        for (const MenuReportChoice& choice : menuReportChoices())
            ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/") + choice.file,
                                    QString::fromStdString(dir.path() + "/") + choice.file));
        // The meals array counts from zero, while the row's meal and position count from one:
        // meals[1][0] is lunch, position 1.
        day = newMenu(titles).menu;
        day.name = QStringLiteral("Menú de prueba");
        day.diners = 4;
        day.meals[0][0] = line(1, 1, 10, 200, kG, 200);
        day.meals[0][1] = line(1, 2, 20500, 1, QStringLiteral("taza"), 200);
        day.meals[1][0] = line(2, 1, 11, 1, kPieza, 150);
        day.meals[1][1] = line(2, 2, 13, 100, kG, 100);
        day.meals[2][0] = line(3, 1, 12, 10, kG, 10);
        // Saving the day first gives it number 1 and the other menu number 2, which the expected
        // headings "Menú 1" and "Menú 2" depend on.
        saveMenu(tables(), day, titles, kStamp);
        other = newMenu(titles).menu;
        other.name = QStringLiteral("Otro menú");
        // Only lunch is filled: 50 g of the oil that gives 90 kcal per 10 g, so 450 kcal for the
        // menu.
        other.meals[1][0] = line(2, 1, 12, 50, kG, 50);
        saveMenu(tables(), other, titles, kStamp);
        // Stores dinner's second line after the save, with key 999, which no food table holds. The
        // dishes print then shows "No Encontrado", and dinner sums 10 + 5 = 15.0.
        storeLine(day.number, 3, 2, 999, 5);
    }

    void nameMeals() {
        // Renames the record at the top to breakfast, then appends lunch and dinner with numbers 2
        // and 3. The table is opened exclusively and committed before closing, so the later saves
        // read all three rows.
        CREATE_COMIDAS(dir.path());
        auto meals =
            xbase::Table::open(dir.path() + "/VpComidas.DBF", xbase::OpenOptions::exclusiveUse());
        meals->goTop();
        meals->putString("Comida", "Desayuno");
        for (const auto& [name, number] : {std::pair{"Comida", 2}, std::pair{"Cena", 3}}) {
            meals->append();
            meals->putString("Comida", name);
            meals->putNumber("Comensales", 20);
            meals->putNumber("Numero", number);
        }
        meals->commit();
        meals->close();
    }

    // The print as plain text.
    QString exported(const MenuReportChoice& row, long number) {
        // On an invalid definition the error text is already reported and an empty string comes
        // back, so the caller's order check fails instead of crashing. prepareMenuReport binds the
        // practice and the menu number before the ASCII export, which is read back as UTF-8.
        report::RPREPORT report(nullptr, row.file, QString::fromStdString(dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        if (!report.ISVALID()) return {};
        prepareMenuReport(report, row, practice(), number);
        const QString path = QString::fromStdString(dir.path() + "/menu.txt");
        report.PRINTEXPORT(kMenuPrintCaption, QStringLiteral("Imprimiendo"), report::RP_ASCII,
                           path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    // The print laid out on paper: its orientation and its PDF's text.
    std::pair<bool, QString> rendered(const MenuReportChoice& row, long number) {
        // RENDER gives the laid-out pages, whose setup tells the orientation. The PDF is written
        // and its text extracted, so the paper path is checked against the same list as the text
        // export.
        report::RPREPORT report(nullptr, row.file, QString::fromStdString(dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        if (!report.ISVALID()) return {};
        prepareMenuReport(report, row, practice(), number);
        const report::RenderedReport pages = report.RENDER();
        const QString pdf = QString::fromStdString(dir.path() + "/menu.pdf");
        EXPECT_TRUE(report::writePdf(pages, pdf, row.title));
        return {pages.setup.landscape, report::testing::pdfText(pdf)};
    }
};

// Breakfast gives 400 x 20 / 300 = 26.7 % of its energy as protein; lunch
// 80.0 % protein, 29.7 % lipids and 50.0 % carbohydrate; the day 490 kcal,
// 32.7 % protein, 6.1 % lipids and 10.2 % carbohydrate.
const QStringList kContributionsShown{"Consultorio Vida Plena",
                                      "Av. Juárez 120, Centro",
                                      "consulta@vidaplena.mx",
                                      "Aportación Nutrimental del Menú",
                                      "Menú 1: Menú de prueba",
                                      "Comensales: 4",
                                      "Desayuno",
                                      "300",
                                      "26.7",
                                      "Equivalentes",
                                      "Comida",
                                      "100",
                                      "80.0",
                                      "29.7",
                                      "50.0",
                                      "Cena",
                                      "90",
                                      "Total",
                                      "490",
                                      "32.7",
                                      "6.1",
                                      "10.2",
                                      "Minerales"};

// Exactly one "Total" means only the day is totalled, not each meal. Both outputs must show the
// same sequence, and this definition must lay out as landscape.
TEST_F(MenuReport, TheContributionsPrintEachMealInOrderThenTheDayOnLandscape) {
    const QString text = exported(kContributions, long(day.number));
    expectInOrder(text, kContributionsShown);
    EXPECT_FALSE(text.contains(QStringLiteral("Otro menú")));
    EXPECT_EQ(text.count(QStringLiteral("Total")), 1) << text.toStdString();
    const auto [landscape, pdf] = rendered(kContributions, long(day.number));
    EXPECT_TRUE(landscape);
    expectInOrder(pdf, kContributionsShown);
}

// Meal net weights add up: breakfast 200 + 200 = 400.0, lunch 150 + 100 = 250.0, dinner 10 + 5 =
// 15.0. Quantities print with two decimals and weights with one.
const QStringList kDishesShown{"Platillos del Menú",
                               "Menú 1: Menú de prueba",
                               "Desayuno",
                               "Verdura",
                               "200.00",
                               "g",
                               "200.0",
                               "Salsa",
                               "1.00",
                               "taza",
                               "200.0",
                               "Peso neto de la comida",
                               "400.0",
                               "Comida",
                               "Pollo",
                               "pieza",
                               "150.0",
                               "Mezcla",
                               "100.0",
                               "250.0",
                               "Cena",
                               "Aceite",
                               "10.0",
                               "No Encontrado",
                               "5.0",
                               "15.0"};

TEST_F(MenuReport, TheDishesPrintEachMealsLinesFromEitherFoodTableOnPortrait) {
    const QString text = exported(kDishes, long(day.number));
    expectInOrder(text, kDishesShown);
    EXPECT_FALSE(text.contains(QStringLiteral("Otro menú")));
    const auto [landscape, pdf] = rendered(kDishes, long(day.number));
    EXPECT_FALSE(landscape);
    expectInOrder(pdf, kDishesShown);
}

// "Otro menú": 50 g of Aceite at lunch, 450 kcal.
TEST_F(MenuReport, EachPrintShowsOnlyTheMenuOfItsNumber) {
    // For menu 2, breakfast shows 0 and lunch and the day both show 450. The absence of 490 proves
    // menu 1's total is not mixed in.
    const QString contributions = exported(kContributions, long(other.number));
    expectInOrder(contributions,
                  {"Menú 2: Otro menú", "Desayuno", "0", "Comida", "450", "Cena", "Total", "450"});
    EXPECT_FALSE(contributions.contains(QStringLiteral("Menú de prueba")));
    EXPECT_FALSE(contributions.contains(QStringLiteral("490")));
    const QString dishes = exported(kDishes, long(other.number));
    expectInOrder(dishes, {"Menú 2: Otro menú", "Comida", "Aceite", "50.00", "50.0"});
    // The dishes print leaves out meals without lines: menu 2 has no breakfast or dinner, so
    // neither heading may appear, unlike in the contributions print, which lists all three.
    for (const char* absent : {"Menú de prueba", "Desayuno", "Cena", "Verdura", "No Encontrado"})
        EXPECT_FALSE(dishes.contains(QString::fromUtf8(absent))) << absent;
}

// The summaries on screen ("Resumen" of a menu or a recall) and the prints
// show a figure alike: halves away from zero, judged on the decimal value
// (0.85 and 2.675 lie a hair below in binary).
TEST(SummaryFigures, TheScreenShowsAValueAsThePrintRoundsIt) {
    // Each case is the value, its decimals and the text both sides must show. -0.04 must print as
    // 0.0 without a minus sign, and 12.5 with no decimals as 13.
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {0.85, 1, "0.9"},   {0.05, 1, "0.1"},   {0.15, 1, "0.2"},   {1.25, 1, "1.3"},
        {2.45, 1, "2.5"},   {2.675, 2, "2.68"}, {1.005, 2, "1.01"}, {0.84, 1, "0.8"},
        {-0.85, 1, "-0.9"}, {-0.04, 1, "0.0"},  {12.5, 0, "13"},    {0.0005, 3, "0.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A single numeric column, width 7, with the case's decimals. Its display text at row 0,
        // column 0 must equal what report::formatValue produces.
        BARRAYSERVER summary({{QStringLiteral("Valor"), 'N', 7, c.decimals}});
        summary.USE({{c.value}});
        const QString shown = summary.data(summary.index(0, 0)).toString();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(shown, report::formatValue(xbase::Value::numeric(c.value),
                                             report::ValueFormat{.decimals = c.decimals}));
    }
}

TEST(MenuReportChoices, BothDefinitionsAreInstalledWithTheProgramsFilesAndLoad) {
    xbase::testing::TempDir dir;
    // installShippedFiles returns the names it installed. Each definition must be among them and
    // must load from that same folder.
    const QStringList installed = installShippedFiles(dir.path());
    for (const MenuReportChoice& row : menuReportChoices()) {
        EXPECT_TRUE(installed.contains(row.file)) << row.file.toStdString();
        report::RPREPORT report(nullptr, row.file, QString::fromStdString(dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
    }
}

TEST(MenuReportChoices, TheNutrientContributionsAloneAreLandscape) {
    ASSERT_EQ(menuReportChoices().size(), 2u);
    EXPECT_EQ(kContributions.file, QStringLiteral("MenuAporNutrim.rpt"));
    EXPECT_TRUE(menuReportLandscape(kContributions));
    EXPECT_EQ(kDishes.file, QStringLiteral("MenuPlatillos.rpt"));
    EXPECT_FALSE(menuReportLandscape(kDishes));
}

// The definition receives the practice's variables first, then NumMenu with the menu number.
TEST(MenuReportVariables, ThePracticeThenTheMenuNumber) {
    testing::expectPracticeThenNumber(menuReportVariables(practice(), 1234),
                                      QStringLiteral("NumMenu"), 1234);
}

// A print whose definition is missing, broken, or names a table the folder
// lacks says why in one box instead of printing nothing.
struct FaultyDefinition {
    const char* content;  // nullptr: no file
    const char* told;     // in the box's text
};

class MenuPrintFault : public ::testing::TestWithParam<FaultyDefinition> {};

// The contributions print is titled "Menú" and the dishes print "Platillos del Menú". Each is
// followed by the menu name and the day as dd-MM-yyyy.
TEST(MenuPrintName, NamesTheContributionsTheMenuAndTheDishesItsDishes) {
    const QDate day(2026, 12, 15);
    EXPECT_EQ(menuPrintName(kContributions, QStringLiteral("Comida ligera"), day),
              QStringLiteral("Menú - Comida ligera - 15-12-2026"));
    EXPECT_EQ(menuPrintName(kDishes, QStringLiteral("Comida ligera"), day),
              QStringLiteral("Platillos del Menú - Comida ligera - 15-12-2026"));
}

// The data folder starts empty. The parameter's content, when present, is written as the dishes
// definition's file, and printing menu 1 must raise exactly one box containing the expected word.
TEST_P(MenuPrintFault, IsToldInABox) {
    xbase::testing::TempDir dir;
    AppContext context;
    context.dataFolder = dir.path();
    if (GetParam().content != nullptr) {
        QFile file(QString::fromStdString(dir.path() + "/MenuPlatillos.rpt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    QWidget owner;
    MessageBoxWatcher boxes;
    printMenu(owner, context, kDishes, 1, QStringLiteral("Menú de prueba"), true);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QString::fromUtf8(GetParam().told)))
        << boxes.texts().first().toStdString();
}

// The three cases are no file, a definition the loader rejects, and a valid one naming a table the
// folder lacks. The first two name the file and the third names the missing table.
INSTANTIATE_TEST_SUITE_P(
    Definitions, MenuPrintFault,
    ::testing::Values(FaultyDefinition{nullptr, "MenuPlatillos.rpt"},
                      FaultyDefinition{"report \"Platillos\"\nband detail height=5\n",
                                       "MenuPlatillos.rpt"},
                      FaultyDefinition{"report \"Platillos\"\n"
                                       "table MenuDetail file=\"MenuDetail.DBF\"\n"
                                       "band detail height=5\n  field 0 0 50 5 {NUMERO}\nend\n",
                                       "MenuDetail"}));

// What the menu window hands the print, and what happens.
struct ShownCase {
    const char* name;
    bool modified;
    bool saved;        // what the save answers
    long number;       // the menu's number after
    int saves;         // saves asked
    bool printed;      // the print reached the (missing) definition
    bool toldUnsaved;  // the user was told the menu has no number
};

class ShownMenuPrint : public ::testing::TestWithParam<ShownCase> {};

// The folder holds no definitions, so a print that goes ahead ends in one box naming
// MenuAporNutrim; that box is how printing is detected. A number of 0 means the menu was never
// stored, which must bring the not-saved message instead.
TEST_P(ShownMenuPrint, SavesAModifiedMenuFirstAndPrintsOnlyAStoredOne) {
    const ShownCase& c = GetParam();
    xbase::testing::TempDir dir;
    AppContext context;
    context.dataFolder = dir.path();
    QWidget owner;
    MessageBoxWatcher boxes;
    int saves = 0;
    bool numberAfterSave = true;
    ShownMenu menu{c.modified,
                   [&] {
                       ++saves;
                       return c.saved;
                   },
                   [&] {
                       // The number must be read only after the save: after one save for a
                       // modified menu, or with none for an unmodified one.
                       numberAfterSave = saves == (c.modified ? 1 : 0);
                       return c.number;
                   },
                   QStringLiteral("Menú de prueba")};
    printShownMenu(owner, context, kContributions, menu, true);
    EXPECT_EQ(saves, c.saves);
    EXPECT_TRUE(numberAfterSave);
    const QStringList& told = boxes.texts();
    EXPECT_EQ(told.contains(menuNotSavedMessage()), c.toldUnsaved) << told.join('|').toStdString();
    const bool printed = !told.isEmpty() && told.first().contains(QStringLiteral("MenuAporNutrim"));
    EXPECT_EQ(printed, c.printed) << told.join('|').toStdString();
    // Every path raises at most one box, so a refused save or an unsaved menu never also reports a
    // missing definition.
    EXPECT_LE(told.size(), 1);
}

// A modified menu is saved once and prints as number 7 only if the save succeeds. A stored,
// unmodified menu prints as number 3 without saving. Number 0 is told as unsaved. The test name
// comes from each case's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownMenuPrint,
    ::testing::Values(ShownCase{"ModifiedAndSaved", true, true, 7, 1, true, false},
                      ShownCase{"ModifiedSaveRefused", true, false, 7, 1, false, false},
                      ShownCase{"StoredUnmodified", false, true, 3, 0, true, false},
                      ShownCase{"NeverStored", false, true, 0, 0, false, true}),
    [](const ::testing::TestParamInfo<ShownCase>& shown) { return std::string(shown.param.name); });

}  // namespace
}  // namespace vitaplena
