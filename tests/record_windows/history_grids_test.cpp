/*
 * Checks the history grids of the dated pages offscreen, each set up by setUpHistoryGrid from its
 * page's name over a BARRAYSERVER table of that page's fields. A parameterised fixture makes a kit
 * grid, the GridStyles taken from it, the table and the grid under test, then sets the grid up and
 * shows it so that column widths and the caption row are really laid out. The expected captions,
 * widths and caption height are read back from historyGrid for the same page. Further tests check
 * the order of historyGrids, that a page with no set-up leaves its grid untouched, and which of
 * the kit grid's fonts and colours a grid takes.
 */
#include "record/windows/history_grids.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/grid_styles.h"

// The history grids of the dated pages offscreen: each set up from its page's
// name over a history table of that page's fields.
namespace vitaplena {
namespace {

// A page's history grid over a history table of that page's fields.
struct GridCase {
    // The page name is both what setUpHistoryGrid is given and the key historyGrid looks the
    // expected set-up up by.
    const char* page;
    // Builds the test's table; its count must equal the set-up's column count, which the first
    // parameterised test asserts.
    std::vector<ArrayField> fields;
};

// GoogleTest prints a parameter through this overload; printing only the page name keeps failure
// messages readable instead of a byte dump of the struct.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.page;
}

// Takes the name as UTF-8 so that accented names such as "Muñeca" keep their letters; decimals
// default to 0 for dates, text and whole numbers.
ArrayField field(const char* name, char type, int length, int decimals = 0) {
    return {QString::fromUtf8(name), type, length, decimals};
}

// Thirteen fields, the date first; the table's own decimals here need not match the decimals the
// history shows.
const GridCase kAnthropometry{
    "EVANTROPOMETRICA",
    {field("Fecha", 'D', 8), field("Estatura", 'N', 3), field("Peso", 'N', 7, 3),
     field("IMC", 'N', 7, 3), field("Cintura", 'N', 3), field("Cadera", 'N', 3),
     field("Brazo", 'N', 3), field("Muñeca", 'N', 3), field("PBicipital", 'N', 7, 3),
     field("PTricipita", 'N', 7, 3), field("PSubescapu", 'N', 7, 3), field("PSuprailia", 'N', 7, 3),
     field("SumaPliegs", 'N', 7, 3)}};

// Activity factors with two decimals, then two whole-number energy columns.
const GridCase kActivity{
    "ACTFISICA",
    {field("Fecha", 'D', 8), field("Descanso", 'N', 5, 2), field("MuyLigera", 'N', 5, 2),
     field("Ligera", 'N', 5, 2), field("Moderada", 'N', 5, 2), field("Intensa", 'N', 5, 2),
     field("FactActiv", 'N', 5, 2), field("GastoEneB", 'N', 5), field("GastoEneT", 'N', 5)}};

// A date and a single 50-long text column: the smallest case, checking a grid with one data
// column.
const GridCase kSymptoms{"HABITOS2", {field("Fecha", 'D', 8), field("Problemas", 'C', 50)}};

const GridCase kBiochemistry{
    "BIOQUIMICA",
    {field("Fecha", 'D', 8), field("GLUCOSA", 'N', 4), field("COLESTEROL", 'N', 4),
     field("LDL", 'N', 4), field("HDL", 'N', 4), field("TRIGLICER", 'N', 4),
     field("HEMOGLOBIN", 'N', 4, 1), field("ALBUMINA", 'N', 4, 1)}};

// Totals with one decimal each, every one a numeric column.
const GridCase kReports{
    "REPORTES",
    {field("Fecha", 'D', 8), field("Kcal", 'N', 6, 1), field("Proteina", 'N', 4, 1),
     field("Lipidos", 'N', 4, 1), field("HdeC", 'N', 6, 1)}};

// A date and a 100-long text column, the widest text among the cases.
const GridCase kRecommendations{"RECOMENDACION",
                                {field("Fecha", 'D', 8), field("Recomendac", 'C', 100)}};

// The widest line of a caption in font, as the caption row draws it.
int widestLine(const QFontMetrics& font, const QString& caption) {
    // An empty caption splits into one empty line and measures 0.
    int widest = 0;
    // Captions break lines with "\r\n"; a caption "A\r\nBB" measures as the wider of "A" and "BB",
    // since the row draws each line apart.
    for (const QString& line : caption.split(QStringLiteral("\r\n")))
        widest = std::max(widest, font.horizontalAdvance(line));
    return widest;
}

// A grid as the kit sets it up, the styles made from it, and the grid and
// history table of the page under test.
struct HistoryGridTest : ::testing::TestWithParam<GridCase> {
    // Members initialise in declaration order, so kitGrid must come before styles, which is made
    // from it.
    BBROWSER kitGrid;
    GridStyles styles{kitGrid};
    // The table is built from the parameter's fields, so each case gets its own header captions to
    // be replaced.
    BARRAYSERVER table{GetParam().fields};
    BBROWSER grid;

    void SetUp() override {
        // The set-up rewrites the table's captions and attaches it to grid, so every check
        // afterwards reads the set-up's result.
        setUpHistoryGrid(grid, table, GetParam().page, styles);
        // A fixed size and a shown, exposed window give the header real section sizes and height
        // before anything is measured.
        grid.resize(900, 200);
        grid.show();
        // Failing here aborts the test rather than measuring an unlaid grid.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    const GridCase& c() const { return GetParam(); }
    // Every parameter page is one of the set-up pages, so the pointer is not null here.
    const HistoryGrid& setUp() const { return *historyGrid(c().page); }
    // A column without a given width is one the set-up sizes itself; those are the ones the
    // fitting tests measure.
    bool fitted(int column) const { return !setUp().columns[static_cast<size_t>(column)].width; }

    // Reads the caption back from the table, which holds what the set-up put there rather than the
    // field name.
    QString caption(int column) const { return table.caption(column); }
};

// The set-up names a column for each field of the page's history, its date
// first, and the grid shows each with its caption and any width given.
TEST_P(HistoryGridTest, ShowsTheHistoryDateFirstWithEveryCaptionAndWidthOfItsSetUp) {
    // The set-up must attach this very table as the grid's model.
    ASSERT_EQ(grid.model(), &table);
    ASSERT_EQ(setUp().columns.size(), c().fields.size());
    EXPECT_EQ(caption(0), QStringLiteral("Fecha"));
    for (int column = 0; column < table.columnCount(); ++column) {
        const HistoryColumn& expected = setUp().columns[static_cast<size_t>(column)];
        EXPECT_EQ(caption(column), expected.caption) << column;
        // Only a given width is pinned exactly; fitted columns are left to the two tests that
        // measure captions.
        if (expected.width) {
            EXPECT_EQ(grid.columnWidth(column), *expected.width) << column;
        }
    }
}

TEST_P(HistoryGridTest, FittedColumnsAreWideEnoughForTheirCaptionsWidestLine) {
    // The header's own metrics, since the caption font can differ from the cell font.
    const QFontMetrics captionFont = grid.horizontalHeader()->fontMetrics();
    for (int column = 0; column < table.columnCount(); ++column) {
        if (!fitted(column)) continue;
        EXPECT_GE(grid.columnWidth(column), widestLine(captionFont, caption(column)))
            << caption(column).toStdString();
    }
}

// A caption is drawn bold while its column holds the chosen row: a fitted
// column still shows it whole, as the kit would size the section for it.
TEST_P(HistoryGridTest, FittedColumnsShowTheirCaptionsWholeWhenARowIsChosen) {
    // One row with a cell for each field, so there is a row to choose.
    table.USE({BARRAYSERVER::Row(static_cast<qsizetype>(c().fields.size()))});
    // With a row chosen the header draws that column's caption bold, which is wider;
    // sectionSizeHint measures that case.
    grid.selectRow(0);
    const QHeaderView& header = *grid.horizontalHeader();
    for (int column = 0; column < table.columnCount(); ++column) {
        if (!fitted(column)) continue;
        EXPECT_GE(grid.columnWidth(column), header.sectionSizeHint(column))
            << caption(column).toStdString();
    }
}

TEST_P(HistoryGridTest, CaptionsAreCentredAndTheCaptionRowShowsEveryLine) {
    const QHeaderView& header = *grid.horizontalHeader();
    EXPECT_EQ(header.defaultAlignment(), Qt::AlignCenter);
    const std::vector<HistoryColumn>& columns = setUp().columns;
    // Any caption with a line break needs the caption row to hold two lines.
    const bool twoLines = std::any_of(columns.begin(), columns.end(), [](const auto& col) {
        return col.caption.contains(QStringLiteral("\r\n"));
    });
    const int lines = twoLines ? 2 : 1;
    // For example a two-line caption with a 15-pixel line spacing needs a row at least 30 pixels
    // high.
    EXPECT_GE(header.height(), lines * header.fontMetrics().lineSpacing());
    const int kitHeight = header.sizeHint().height();
    // A set-up caption height can only grow the row: 40 against a kit height of 24 gives 40, 20
    // against 24 gives 24, and none gives the kit's own.
    EXPECT_EQ(header.height(), std::max(setUp().captionHeight.value_or(kitHeight), kitHeight));
}

TEST_P(HistoryGridTest, OnlyGridsInTheDataStyleCentreTheirCells) {
    // A single row whose second cell holds 1.5, so that there is a numeric cell to style.
    table.USE({{QVariant(), 1.5}});
    const auto* delegate = qobject_cast<AlignedCellDelegate*>(grid.itemDelegate());
    // A grid gets the aligned delegate exactly when its set-up is in the data style.
    ASSERT_EQ(delegate != nullptr, setUp().dataStyle);
    if (delegate == nullptr) return;
    QStyleOptionViewItem option;
    // initStyleOption fills option as the delegate would for painting cell (0, 1), alignment
    // included.
    delegate->initStyleOption(&option, table.index(0, 1));
    EXPECT_EQ(option.displayAlignment, Qt::AlignCenter);
}

// Names each instance after its page, so a failure reads as, for example, the ACTFISICA case.
INSTANTIATE_TEST_SUITE_P(Pages, HistoryGridTest,
                         ::testing::Values(kAnthropometry, kActivity, kSymptoms, kBiochemistry,
                                           kReports, kRecommendations),
                         [](const auto& c) { return std::string(c.param.page); });

// The recall pages get no entry, so historyGrid gives nullptr for them; the "Diagnóstico" check
// confirms captions keep their accents.
TEST(HistoryGrids, TheWindowSetsUpTenGridsInItsOrderAndLeavesTheRecallGridsToTheirPages) {
    std::vector<std::string> pages;
    for (const HistoryGrid& grid : historyGrids())
        pages.emplace_back(grid.page);
    EXPECT_EQ(pages,
              (std::vector<std::string>{"HABITOS", "EVANTROPOMETRICA", "ACTFISICA", "HABITOS2",
                                        "DIAGNOSTICO", "GINECOLOGICOS", "BIOQUIMICA",
                                        "GUIAALIMENTARIA", "RECOMENDACION", "REPORTES"}));
    EXPECT_EQ(historyGrid("RECORDATORIO1"), nullptr);
    EXPECT_EQ(historyGrid("DIAGNOSTICO")->columns[1].caption, QStringLiteral("Diagnóstico"));
}

TEST(HistoryGrids, AGridOfAPageOutsideTheSetUpIsLeftAsItIs) {
    BBROWSER kitGrid;
    const GridStyles styles(kitGrid);
    BARRAYSERVER table({field("Fecha", 'D', 8), field("Energia", 'N', 4)});
    BBROWSER grid;
    // Kept to prove the set-up put no delegate of its own on the grid.
    const QAbstractItemDelegate* delegate = grid.itemDelegate();

    // "RECORDATORIO1" has no set-up, so this call must do nothing.
    setUpHistoryGrid(grid, table, "RECORDATORIO1", styles);

    EXPECT_EQ(grid.model(), nullptr);
    EXPECT_EQ(grid.itemDelegate(), delegate);
    // The table keeps its field name as caption because no set-up rewrote it.
    EXPECT_EQ(table.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Energia"));
}

// Styles made from a grid the kit drew in its own font and colours.
struct StylesFromTheKitGrid : ::testing::Test {
    // The kit grid gets a font and colours that differ from the defaults, so each can be told
    // apart from what a grid has on its own.
    BBROWSER kitGrid;
    QFont captionFont;
    QFont cellFont;
    void SetUp() override {
        // Bold 13-point captions against italic 11-point cells, so the header's font and the
        // cells' font never compare equal.
        captionFont.setBold(true);
        captionFont.setItalic(false);
        captionFont.setPointSize(13);
        cellFont.setItalic(true);
        cellFont.setPointSize(11);
        kitGrid.setFont(cellFont);
        kitGrid.horizontalHeader()->setFont(captionFont);
        QPalette caption = kitGrid.horizontalHeader()->palette();
        caption.setColor(QPalette::ButtonText, QColor(0, 0, 255));
        kitGrid.horizontalHeader()->setPalette(caption);
        QPalette cells = kitGrid.palette();
        cells.setColor(QPalette::Text, QColor(0, 128, 0));
        cells.setColor(QPalette::Base, QColor(255, 255, 191));
        kitGrid.setPalette(cells);
    }
};

TEST_F(StylesFromTheKitGrid, CaptionsTakeTheKitsCaptionLookAndOnlyDataStyleGridsItsCellLook) {
    const GridStyles styles(kitGrid);
    struct Page {
        const char* name;
        bool dataStyle;
    };
    // "HABITOS" is a data-style page and "DIAGNOSTICO" is not; both share the same table so only
    // the style can differ.
    for (const Page page : {Page{"HABITOS", true}, Page{"DIAGNOSTICO", false}}) {
        SCOPED_TRACE(page.name);
        // Built inside the loop so each page starts from a fresh table and grid.
        BARRAYSERVER table({field("Fecha", 'D', 8), field("Apetito", 'C', 8),
                            field("Desayuno", 'C', 11), field("Comida", 'C', 11),
                            field("Cena", 'C', 11)});
        BBROWSER grid;
        setUpHistoryGrid(grid, table, page.name, styles);

        const QHeaderView& header = *grid.horizontalHeader();
        // The header takes the kit's caption font and colour on every page, whatever its style.
        EXPECT_EQ(header.font(), captionFont);
        EXPECT_EQ(header.palette().color(QPalette::ButtonText), QColor(0, 0, 255));
        // The cell font and colours are compared with the page's style: equal for the data style,
        // different otherwise.
        EXPECT_EQ(grid.font() == cellFont, page.dataStyle);
        EXPECT_EQ(grid.palette().color(QPalette::Text) == QColor(0, 128, 0), page.dataStyle);
        EXPECT_EQ(grid.palette().color(QPalette::Base) == QColor(255, 255, 191), page.dataStyle);
    }
}

}  // namespace
}  // namespace vitaplena
