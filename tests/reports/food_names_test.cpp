#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/layout_units.h"
#include "platform/report/page_painter.h"
#include "platform/report/rpreport.h"
#include "store/creators.h"
#include "store/shipped_tables.h"
#include "tests/platform/report/report_tables.h"
#include "tests/reports/clinical_report_folder.h"
#include "tests/support/case_names.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

// The prints that show a food's name, over the shipped definitions and tables
// made by the store's creators: a name of 70 characters prints whole, wrapped
// in its column; its row grows, the row's other cells stand on its first
// line, the next row starts below its last line, a row never splits over two
// pages, and no line of text is wider than the box it is drawn in.
namespace vitaplena::testing {
namespace {

using report::Page;
using report::RenderedReport;
using report::TextItem;

constexpr double kSamePlace = 0.01;
constexpr double kLetterHeight = 279.4;
constexpr double kMarginLeft = 20;
constexpr double kMarginBottom = 15;
constexpr int kRows = 44;
constexpr int kPatient = 12;
constexpr int kMenu = 7;
constexpr int kProgramme = 3;
constexpr int kRecipe = 20001;
const xbase::Date kDay = ymd(2013, 5, 6);

// As long as the longest shipped names; one in capitals, the widest letters.
const char* const kLongNames[] = {
    "Res, costilla, extremo pequeño, magra y grasa, grasa 3mm, prime, cruda",
    "Té, instantáneo, descafeinado, sin azúcar, sabor limón, en polvo, seco",
    "Cordero, australiano, pierna, mitad de caña, solo grasa, cocida, asada",
    "SOPA CAMPBELL'S CHUNKY, RES CON VERDURAS Y CEBADA, LISTA PARA SERVIRSE",
};
const char* const kShortName = "Leche entera";

// Every fifth row has a short name, which keeps the row's own height.
QString nameOf(int row) {
    if (row % 5 == 4) return QString::fromUtf8(kShortName);
    return QString::fromUtf8(kLongNames[static_cast<size_t>(row) % std::size(kLongNames)]);
}
// Every other food is a personal one.
int keyOf(int row) {
    return row % 2 == 0 ? 100 + row : 20001 + row;
}
// Each row's quantity is its own, and finds the row on the page.
double quantityOf(int row) {
    return row + 1;
}

struct FoodPrintFolder {
    xbase::testing::TempDir dir;

    FoodPrintFolder() {
        for (auto create :
             {CREATE_VPINGREDS, CREATE_PERSONAL, CREATE_VPRECETASMAST, CREATE_VPRECETASING,
              CREATE_MENUMASTER, CREATE_MENUDETAIL, CREATE_COMIDAS, CREATE_PACIENTES,
              CREATE_RECORDATORIO, CREATE_RECORDATDET, CREATE_VPSEMANA})
            create(dir.path());
        CREATE_MENUINGS(dir.path(), "SemanaIngs");
        auto foods = open("VpIngreds.Dbf");
        auto personal = open("Personal.DBF");
        for (int row = 0; row < kRows; ++row)
            addFood(keyOf(row) < 20000 ? *foods : *personal, keyOf(row), nameOf(row).toStdString(),
                    "g", 1, 1);
    }
    std::unique_ptr<xbase::Table> open(const std::string& file) const {
        return xbase::Table::open(dir.path() + "/" + file, xbase::OpenOptions::exclusiveUse());
    }
};

// A food line's key, quantity, unit and net weight, under the names of its table.
void putLine(xbase::Table& table, const char* key, const char* quantity, const char* unit,
             int row) {
    table.putNumber(key, keyOf(row));
    table.putNumber(quantity, quantityOf(row));
    table.putString(unit, "g");
    table.putNumber("PesoNeto", quantityOf(row));
}

// The food lines of a menu or a recall, ten to a meal, each first given
// what its owner writes of it.
void storeMealLines(xbase::Table& lines, const std::function<void(xbase::Table&)>& owner) {
    for (int row = 0; row < kRows; ++row) {
        lines.append();
        owner(lines);
        lines.putNumber("COMIDA", 1 + row / 10);
        lines.putNumber("ORDEN", 1 + row % 10);
        putLine(lines, "CLAVE", "CANTIDAD", "UNIDAD", row);
    }
}

void storeRecipeLines(const FoodPrintFolder& f) {
    auto recipe = f.open("VpRecetasMast.Dbf");
    recipe->append();
    recipe->putNumber("Campo01", kRecipe);
    recipe->putString("Campo03", "Guiso de la casa");
    recipe->putNumber("Campo07", 1);
    auto lines = f.open("VpRecetasIng.Dbf");
    for (int row = 0; row < kRows; ++row) {
        lines->append();
        lines->putNumber("RIRECETA", kRecipe);
        lines->putNumber("RIORDEN", row + 1);
        putLine(*lines, "RICVEING", "RICANTIDAD", "RIUNIDAD", row);
    }
}

void storeMenuLines(const FoodPrintFolder& f) {
    auto menu = f.open("MenuMaster.DBF");
    menu->append();
    menu->putNumber("Campo01", kMenu);
    menu->putString("Campo02", "Menú de prueba");
    menu->putNumber("Campo03", 1);
    menu->putNumber("Campo04", 0);
    auto meals = f.open("VpComidas.DBF");
    for (int meal = 1; meal <= 5; ++meal) {
        meals->append();
        meals->putString("Comida", "Comida " + std::to_string(meal));
        meals->putNumber("Numero", meal);
    }
    storeMealLines(*f.open("MenuDetail.DBF"),
                   [](xbase::Table& line) { line.putNumber("NUMERO", kMenu); });
}

void storeRecallLines(const FoodPrintFolder& f) {
    auto patients = f.open("Pacientes.DBF");
    patients->append();
    patients->putNumber("NUMERO", kPatient);
    patients->putString("NOMBRES", "Ana María");
    patients->putString("APELLIDOS", "Pérez Ruiz");
    auto day = f.open("Recordatorio.DBF");
    day->append();
    day->putNumber("Campo01", kPatient);
    day->putDate("Campo02", kDay);
    day->putNumber("Campo03", 1);
    day->putNumber("Campo04", 0);
    storeMealLines(*f.open("RecordatDet.DBF"), [](xbase::Table& line) {
        line.putNumber("NUMERO", kPatient);
        line.putDate("FECHA", kDay);
        line.putNumber("DIA", 1);
    });
}

void storeShoppingList(const FoodPrintFolder& f) {
    auto programme = f.open("VpSemana.DBF");
    programme->append();
    programme->putNumber("SEMANA", kProgramme);
    programme->putString("NOMBRE", "Semana de prueba");
    auto list = f.open("SemanaIngs.DBF");
    for (int row = 0; row < kRows; ++row) {
        list->append();
        list->putNumber("Menu", kProgramme);
        list->putNumber("Clave", row + 1);
        list->putString("Descrip", nameOf(row).toStdString());
        list->putNumber("Proveed", 1);
        list->putNumber("Cantidad", quantityOf(row));
        list->putString("Unidad", "g");
    }
}

struct FoodPrintCase {
    const char* name;
    const char* file;
    std::function<void(const FoodPrintFolder&)> store;
    const char* filter;
    std::vector<std::pair<QString, QVariant>> variables;
    double nameX;      // the name's column, from the margin
    double quantityX;  // the quantity's column
    int decimals;      // of the quantity
    double rowHeight;  // of a row whose name takes one line: the detail band's
    double footer;     // the page footer's height
};

class FoodNamePrint : public ::testing::TestWithParam<FoodPrintCase> {
  protected:
    RenderedReport render() {
        const FoodPrintCase& c = GetParam();
        c.store(folder_);
        const QString file = QString::fromUtf8(c.file);
        EXPECT_TRUE(QFile::copy(kShippedRoot + "/" + file,
                                QString::fromStdString(folder_.dir.file(c.file))));
        report::RPREPORT report(nullptr, file, QString::fromStdString(folder_.dir.path()));
        EXPECT_TRUE(report.ISVALID()) << report.ERRORTEXT().toStdString();
        report.FILTEREXPRESSION(QString::fromUtf8(c.filter));
        for (const auto& [name, value] : headerVariables())
            report.SETVARIABLEVALUE(name, value);
        for (const auto& [name, value] : c.variables)
            report.SETVARIABLEVALUE(name, value);
        RenderedReport rendered = report.RENDER();
        report.CLOSE();
        return rendered;
    }
    QString pdfPath() const { return QString::fromStdString(folder_.dir.file("impresion.pdf")); }

    FoodPrintFolder folder_;
};

bool at(const TextItem& t, double x) {
    return std::abs(t.rect.left() - (kMarginLeft + x)) < kSamePlace;
}

// A row's quantity as drawn, and the page it is on.
struct Found {
    size_t page;
    TextItem quantity;
};

std::optional<Found> findQuantity(const RenderedReport& r, const FoodPrintCase& c, int row) {
    const QString shown = QString::number(quantityOf(row), 'f', c.decimals);
    for (size_t p = 0; p < r.pages.size(); ++p)
        for (const TextItem& t : r.pages[p].texts)
            if (at(t, c.quantityX) && t.text == shown) return Found{p, t};
    return std::nullopt;
}

// The name's lines of a row: the one beside its quantity, and those right
// below it in the name's column.
std::vector<TextItem> nameLines(const Page& page, const FoodPrintCase& c,
                                const TextItem& quantity) {
    std::vector<TextItem> lines;
    for (const TextItem& t : page.texts)
        if (at(t, c.nameX) &&
            std::abs(t.rect.center().y() - quantity.rect.center().y()) < kSamePlace)
            lines.push_back(t);
    if (lines.size() != 1) return lines;
    for (bool more = true; more;) {
        more = false;
        for (const TextItem& t : page.texts) {
            if (!at(t, c.nameX) || std::abs(t.rect.top() - lines.back().rect.bottom()) > kSamePlace)
                continue;
            lines.push_back(t);
            more = true;
            break;
        }
    }
    return lines;
}

double drawnWidth(const TextItem& t) {
    return report::toMm(QFontMetricsF(t.font, report::layoutDevice()).horizontalAdvance(t.text));
}
double drawnHeight(const TextItem& t) {
    return report::toMm(QFontMetricsF(t.font, report::layoutDevice()).height());
}

TEST_P(FoodNamePrint, ALongNameWrapsInItsColumnAndItsRowGrows) {
    for (const char* name : kLongNames)
        ASSERT_EQ(QString::fromUtf8(name).size(), 70) << name;
    const FoodPrintCase& c = GetParam();
    const RenderedReport rendered = render();
    ASSERT_GE(rendered.pages.size(), 2u);
    const double bodyBottom = kLetterHeight - kMarginBottom - c.footer;
    std::optional<Found> before;
    double bottomBefore = 0;
    for (int row = 0; row < kRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const std::optional<Found> found = findQuantity(rendered, c, row);
        ASSERT_TRUE(found);
        const std::vector<TextItem> lines =
            nameLines(rendered.pages[found->page], c, found->quantity);
        ASSERT_FALSE(lines.empty());
        QStringList texts;
        for (const TextItem& line : lines)
            texts << line.text;
        EXPECT_EQ(texts.join(' '), nameOf(row));
        EXPECT_EQ(lines.size() > 1, nameOf(row) != QString::fromUtf8(kShortName))
            << texts.join('|').toStdString();
        EXPECT_LE(lines.back().rect.bottom(), bodyBottom + kSamePlace);
        // Every cell of a row lies at the row's top, the quantity among them.
        const double top = found->quantity.rect.top();
        if (before && before->page == found->page) {
            EXPECT_GE(top, bottomBefore - kSamePlace);
            const bool sameGroup = row % 10 != 0;
            if (sameGroup && nameOf(row - 1) == QString::fromUtf8(kShortName)) {
                EXPECT_NEAR(top - before->quantity.rect.top(), c.rowHeight, kSamePlace);
            }
        }
        before = found;
        bottomBefore = lines.back().rect.bottom();
    }
}

// Nothing drawn is cut at its box's edges: a text drawn wider or taller than
// its box loses what lies beyond it in the PDF and on paper.
TEST_P(FoodNamePrint, NoTextIsDrawnWiderOrTallerThanItsBox) {
    const RenderedReport rendered = render();
    for (size_t p = 0; p < rendered.pages.size(); ++p) {
        for (const TextItem& t : rendered.pages[p].texts) {
            SCOPED_TRACE("page " + std::to_string(p + 1) + ": " + t.text.toStdString());
            EXPECT_LE(drawnWidth(t), t.rect.width() + kSamePlace);
            EXPECT_LE(drawnHeight(t), t.rect.height() + kSamePlace);
        }
    }
}

// A line of the name's column that is part of a food's name.
bool partOfAName(const QString& text) {
    for (int row = 0; row < kRows; ++row)
        if (nameOf(row).contains(text)) return true;
    return false;
}

TEST_P(FoodNamePrint, ThePdfHoldsEveryLineOfEveryName) {
    const RenderedReport rendered = render();
    ASSERT_TRUE(report::writePdf(rendered, pdfPath(), QString::fromUtf8(GetParam().file)));
    const QString text = report::testing::pdfText(pdfPath());
    int lines = 0;
    for (const Page& page : rendered.pages) {
        for (const TextItem& t : page.texts) {
            if (!at(t, GetParam().nameX) || !partOfAName(t.text)) continue;
            ++lines;
            EXPECT_TRUE(text.contains(t.text)) << t.text.toStdString();
        }
    }
    EXPECT_GT(lines, kRows);
    EXPECT_EQ(report::testing::pdfPages(pdfPath()), static_cast<int>(rendered.pages.size()));
}

QVariant numberValue(int n) {
    return static_cast<double>(n);
}

INSTANTIATE_TEST_SUITE_P(
    Prints, FoodNamePrint,
    ::testing::Values(
        FoodPrintCase{"recipe",
                      "CompRecetas.RPT",
                      storeRecipeLines,
                      "VpRecetasMast.Campo01==20001",
                      {{QStringLiteral("nReceta"), numberValue(kRecipe)}},
                      0,
                      92,
                      2,
                      5,
                      8},
        FoodPrintCase{"menu dishes",
                      "MenuPlatillos.rpt",
                      storeMenuLines,
                      "",
                      {{QStringLiteral("NumMenu"), numberValue(kMenu)}},
                      2,
                      98,
                      2,
                      5,
                      6},
        FoodPrintCase{"recall",
                      "Recordatorios.RPT",
                      storeRecallLines,
                      "Recordatorio.Campo01 == 12 .and. DToS(Recordatorio.Campo02) == '20130506' "
                      ".and. Recordatorio.Campo03 == 1 .and. Recordatorio.Campo04 == 0",
                      {{QStringLiteral("NumPaciente"), numberValue(kPatient)}},
                      4,
                      100,
                      2,
                      5,
                      8},
        FoodPrintCase{"shopping list",
                      "SemanaCompras.rpt",
                      storeShoppingList,
                      "",
                      {{QStringLiteral("NumSemana"), numberValue(kProgramme)},
                       {QStringLiteral("Titulo"), QStringLiteral("Lista de compras")}},
                      2,
                      114,
                      3,
                      5.5,
                      6}),
    [](const auto& p) { return caseName(p.param.name); });

}  // namespace
}  // namespace vitaplena::testing
