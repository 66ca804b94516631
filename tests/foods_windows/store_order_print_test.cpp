/*
 * Tests the store-order print, which lists a programme's products to buy. The fixture builds the
 * food tables, adds programme 5 and programme 6, and copies the report definition into the data
 * folder. Each print test then asks `prepareStoreOrder` to rebuild the shopping list for programme
 * 5 through a callback, and checks the printed text, the rendered PDF, or the message box shown
 * when printing cannot go ahead. Free tests cover the print name, the report variables and the
 * installed definition.
 */
#include "foods/windows/store_order_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QWidget>

#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "shell/shipped_files.h"
#include "store/app_context.h"
#include "tests/foods/shopping_tables.h"
#include "tests/foods_windows/food_print_checks.h"
#include "tests/platform/report/report_tables.h"
#include "tests/support/message_box_watcher.h"

namespace vitaplena {
namespace {

using testing::expectInOrder;
using testing::MessageBoxWatcher;
using testing::openTable;
using testing::practice;

// A fixed stamp keeps every list build stamped alike, so rebuilt lists can be compared between
// runs.
const ListStamp kNow{*xbase::Date::fromYmd(2026, 3, 14), QStringLiteral("09:26:53")};

// Programme 5 "Semana de prueba": Monday menu 1, Tuesday menu 2, for 2
// diners at breakfast and 3 at lunch. Menu 1: breakfast 200 g of Verdura and
// 2 "pizca" of Pan (a unit that weighs nothing), lunch a taza of the
// personal Salsa and a portion of the recipe Ensalada (1.5 recipes of 2
// portions: 450 g of Verdura, 1.5 Pollo, 1.5 portions of Aderezo). Menu 2:
// breakfast a Pollo and 250 ml of Leche. Programme 6 must never print with
// it.
struct StoreOrder : testing::ShoppingTablesTest {
    AppContext context;
    const std::vector<MenuMeal> diners{{QStringLiteral("Desayuno"), 2, 1},
                                       {QStringLiteral("Comida"), 3, 2}};

    void SetUp() override {
        ShoppingTablesTest::SetUp();
        context.dataFolder = dir.path();
        context.settings = practice();
        // The programme table must exist before `addProgramme` opens it to append rows.
        CREATE_VPSEMANA(dir.path());
        // `RPREPORT` loads the definition from the folder it is given, so the file must sit beside
        // the data tables.
        ASSERT_TRUE(QFile::copy(QStringLiteral(VITAPLENA_REPORTS_DIR "/") + kStoreOrderFile,
                                QString::fromStdString(dir.path() + "/") + kStoreOrderFile));
        addProgramme(5, "Semana de prueba");
        addProgramme(6, "Otra semana");
        addMenuLine(1, 1, 1, 10, 200, "g");
        addMenuLine(1, 1, 2, 13, 2, "pizca");
        addMenuLine(1, 2, 1, 20500, 1, "taza");
        addMenuLine(1, 2, 2, 20600, 1, "porción");
        addMenuLine(2, 1, 1, 11, 1, "pieza");
        addMenuLine(2, 1, 2, 12, 250, "ml");
        // Menu 3 belongs only to programme 6, so its 999 ml of Leche marks any leak of programme 6
        // into the order.
        addMenuLine(3, 1, 1, 12, 999, "ml");
        addDay(5, 1, 1);
        addDay(5, 2, 2);
        addDay(6, 1, 3);
        // The list starts out holding programme 6's rows, so a print for programme 5 shows the
        // right products only if it really rebuilds the list.
        ASSERT_EQ(buildShoppingList(weeklyListRequest(context, 6, diners, kNow)),
                  ShoppingListOutcome::Built);
    }

    // Appends one programme row and commits it at once, so the next open of the table sees it.
    void addProgramme(double number, const std::string& name) {
        auto programmes = openTable(dir.path(), "VpSemana.DBF");
        programmes->append();
        programmes->putNumber("SEMANA", number);
        programmes->putString("NOMBRE", name);
        programmes->commit();
    }

    // The report set up for programme 5, its list rebuilt in its step.
    std::unique_ptr<report::RPREPORT> prepared() {
        auto report = std::make_unique<report::RPREPORT>(nullptr, kStoreOrderFile,
                                                         QString::fromStdString(dir.path()));
        EXPECT_TRUE(report->ISVALID()) << report->ERRORTEXT().toStdString();
        // `ASSERT_TRUE` cannot be used in a function that returns a value, so failure is reported
        // with `EXPECT_TRUE` and a null report, which callers then assert on.
        if (!report->ISVALID()) return nullptr;
        const bool built = prepareStoreOrder(*report, practice(), 5, [&] {
            return buildShoppingList(weeklyListRequest(context, 5, diners, kNow)) ==
                   ShoppingListOutcome::Built;
        });
        EXPECT_TRUE(built);
        return report;
    }
};

// These are worked from the fixture's menus. Verdura is 200 g for 2 diners plus the recipe's 450
// g, giving 0.850 Kg. Leche is 250 ml for 2 diners, giving 0.500 litros. Pan is 2 pizca for 2
// diners, giving 4.000, and stays in pizca because that unit has no weight.
const QStringList kShown{"Consultorio Vida Plena",
                         "Av. Juárez 120, Centro",
                         "55 1234 5678",
                         "consulta@vidaplena.mx",
                         "Orden de Almacén para el Menú",
                         "Programa 5: Semana de prueba",
                         "Producto",
                         "Cantidad",
                         "Unidad",
                         "Verdura",
                         "0.850",
                         "Kg",
                         "Pollo",
                         "0.525",
                         "Kg",
                         "Leche",
                         "0.500",
                         "litros",
                         "Pan",
                         "4.000",
                         "pizca",
                         "Salsa",
                         "0.600",
                         "Kg",
                         "Aderezo",
                         "0.075",
                         "Kg",
                         "Productos: 6"};

TEST_F(StoreOrder, PrintsTheProgrammesProductsToBuyAsPlainText) {
    const auto report = prepared();
    ASSERT_TRUE(report);
    const QString path = QString::fromStdString(dir.path() + "/compras.txt");
    // `RP_ASCII` exports to plain text, so the expected strings can be found with a simple text
    // search.
    report->PRINTEXPORT(QStringLiteral("Vitaplena KD"), QStringLiteral("Imprimiendo"),
                        report::RP_ASCII, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    expectInOrder(text, kShown);
    // Ensalada must be absent because the recipe is expanded into its ingredients and never listed
    // as a product itself.
    for (const char* absent : {"Otra semana", "999", "Ensalada"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(StoreOrder, RendersTheSameOrderOnPortraitLetterPaper) {
    const auto report = prepared();
    ASSERT_TRUE(report);
    const report::RenderedReport pages = report->RENDER();
    // The order is expected on portrait paper.
    EXPECT_FALSE(pages.setup.landscape);
    const QString pdf = QString::fromStdString(dir.path() + "/compras.pdf");
    ASSERT_TRUE(report::writePdf(pages, pdf, QStringLiteral("Orden de Almacén")));
    // The same strings, in the same order, must come out of the PDF's extracted text as out of the
    // text export.
    expectInOrder(report::testing::pdfText(pdf), kShown);
}

// The list opens exclusively: were the report's tables connected first, the
// rebuild could not have the list and the order would print stale rows.
TEST_F(StoreOrder, TheListIsRebuiltAfterTheTitleAndBeforeTheTablesOpen) {
    report::RPREPORT report(nullptr, kStoreOrderFile, QString::fromStdString(dir.path()));
    ASSERT_TRUE(report.ISVALID());
    int rebuilds = 0;
    EXPECT_TRUE(prepareStoreOrder(report, practice(), 5, [&] {
        ++rebuilds;
        return buildShoppingList(weeklyListRequest(context, 5, diners, kNow)) ==
               ShoppingListOutcome::Built;
    }));
    // Exactly one rebuild shows that preparing calls the callback once and does not retry or skip
    // it.
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(StoreOrder, AListThatCannotBeBuiltOpensNoTable) {
    report::RPREPORT report(nullptr, kStoreOrderFile, QString::fromStdString(dir.path()));
    ASSERT_TRUE(report.ISVALID());
    // A failed build makes the preparation return false.
    EXPECT_FALSE(prepareStoreOrder(report, practice(), 5, [] { return false; }));
    // No table of the report holds the list: it can be built at once.
    EXPECT_EQ(buildShoppingList(weeklyListRequest(context, 5, diners, kNow)),
              ShoppingListOutcome::Built);
}

TEST_F(StoreOrder, AListInUseAtAnotherStationIsToldAndNothingPrints) {
    // Keeping the list table open stands for another station holding it, so the rebuild cannot get
    // the list.
    const auto held = openTable(dir.path(), "SemanaIngs.DBF");
    QWidget owner;
    MessageBoxWatcher boxes;
    // The name is passed with trailing spaces, and the message is expected with the trimmed name.
    printStoreOrder(owner, context, 5, QStringLiteral("Semana de prueba  "), diners, true);
    // Exactly one box is expected: the unavailable notice, and nothing else.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts().first(),
              storeOrderUnavailableMessage(QStringLiteral("Semana de prueba")));
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("«Semana de prueba»")));
}

TEST_F(StoreOrder, AMissingDefinitionIsToldByName) {
    // With the definition file gone, the report cannot load, and the message must name the missing
    // file.
    QFile::remove(QString::fromStdString(dir.path() + "/") + kStoreOrderFile);
    QWidget owner;
    MessageBoxWatcher boxes;
    printStoreOrder(owner, context, 5, QStringLiteral("Semana de prueba"), diners, true);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(kStoreOrderFile))
        << boxes.texts().first().toStdString();
}

TEST(StoreOrderPrintName, IsTheReportTheProgrammeAndTheDate) {
    // The name is joined with " - ", and the date is written day first with zero padding and a
    // four-digit year.
    EXPECT_EQ(storeOrderPrintName(QStringLiteral("Semana 1 - plan 1250 kcal"), QDate(2026, 3, 2)),
              QStringLiteral("Orden de Almacén - Semana 1 - plan 1250 kcal - 02-03-2026"));
}

TEST(StoreOrderVariables, ThePracticeThenTheProgrammeNumber) {
    // The programme number is expected as the variable `NumSemana`, after the practice's
    // variables.
    testing::expectPracticeThenNumber(storeOrderVariables(practice(), 77),
                                      QStringLiteral("NumSemana"), 77);
}

TEST(StoreOrderDefinition, IsInstalledWithTheProgramsFilesAndLoads) {
    xbase::testing::TempDir dir;
    // The definition must be installed into a fresh folder and then load from there, not only from
    // the copy the fixture makes.
    const QStringList installed = installShippedFiles(dir.path());
    EXPECT_TRUE(installed.contains(kStoreOrderFile));
    report::RPREPORT report(nullptr, kStoreOrderFile, QString::fromStdString(dir.path()));
    EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
}

}  // namespace
}  // namespace vitaplena
