/*
 * Holds one fixed table of history-grid set-ups, keyed by page class name, and applies an entry to
 * a grid and its table. historyGrids builds the table once, on first use, and historyGrid finds a
 * page's entry in it. setUpHistoryGrid binds the grid to the table and styles it, then gives each
 * column its caption and then its width, and sets the caption height last. A fitted width measures
 * the caption that setCaption has just given the header, so the model must be bound before the
 * columns are set up.
 */
#include "record/windows/history_grids.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>

#include "controls/barrayserver.h"
#include "controls/browsers.h"
#include "controls/grid_styles.h"
#include "platform/ui/date_text.h"

namespace vitaplena {
namespace {

// An empty width means the column is fitted to its caption and its field (fittedWidth).
constexpr std::nullopt_t kFit = std::nullopt;
// An empty caption height means the grid keeps the height its kit gives the caption row.
constexpr std::nullopt_t kKitHeight = std::nullopt;
// The caption height in pixels for the grids whose captions run over two lines.
constexpr int kTwoLines = 38;

// The columns of the food-guide and report histories, alike.
std::vector<HistoryColumn> energyColumns() {
    return {{QStringLiteral("Fecha"), 80},
            {QStringLiteral("Energía"), 90},
            {QStringLiteral("Proteína"), 90},
            {QStringLiteral("Lípidos"), 90},
            {QStringLiteral("Hidratos\r\nde Carbono"), 90}};
}

// One entry per page; historyGrid returns the first entry whose page matches, so a page named
// twice would only ever get its first set-up.
std::vector<HistoryGrid> makeHistoryGrids() {
    return {
        {"HABITOS",
         true,
         kKitHeight,
         {{QStringLiteral("Fecha"), 80},
          {QStringLiteral("Apetito"), 100},
          {QStringLiteral("Desayuno"), 100},
          {QStringLiteral("Comida"), 100},
          {QStringLiteral("Cena"), 100}}},
        {"EVANTROPOMETRICA",
         true,
         kTwoLines,
         {{QStringLiteral("Fecha"), 70},
          {QStringLiteral("Estatura"), 60},
          {QStringLiteral("Peso"), 60},
          {QStringLiteral("IMC"), 60},
          {QStringLiteral("Cintura"), 60},
          {QStringLiteral("Cadera"), 50},
          {QStringLiteral("Brazo"), 60},
          {QStringLiteral("Muñeca"), 60},
          {QStringLiteral("Panículo\r\nBicipital"), kFit},
          {QStringLiteral("Panículo\r\nTricipital"), kFit},
          {QStringLiteral("Panículo\r\nSubescapular"), kFit},
          {QStringLiteral("Panículo\r\nSuprailíaco"), kFit},
          {QStringLiteral("Suma de\r\nPliegues"), kFit}}},
        {"ACTFISICA",
         true,
         kTwoLines,
         {{QStringLiteral("Fecha"), 70},
          {QStringLiteral("Descanso "), kFit},
          {QStringLiteral("Muy Ligera "), kFit},
          {QStringLiteral("Ligera "), kFit},
          {QStringLiteral("Moderada "), kFit},
          {QStringLiteral("Intensa "), kFit},
          {QStringLiteral("F.Actividad \r\nNivel Act."), kFit},
          {QStringLiteral("G.Ener.Basal "), kFit},
          {QStringLiteral("G.Ener.Tot."), kFit}}},
        {"HABITOS2",
         false,
         kKitHeight,
         {{QStringLiteral("Fecha"), 80}, {QStringLiteral("Síntomas"), 400}}},
        {"DIAGNOSTICO",
         false,
         kKitHeight,
         {{QStringLiteral("Fecha"), 80}, {QStringLiteral("Diagnóstico"), 400}}},
        {"GINECOLOGICOS",
         true,
         kKitHeight,
         {{QStringLiteral("Fecha"), 80},
          {QStringLiteral("Menarquia"), 100},
          {QStringLiteral("FUM"), 100},
          {QStringLiteral("Estado"), 150}}},
        {"BIOQUIMICA",
         true,
         kKitHeight,
         {{QStringLiteral("Fecha"), 70},
          {QStringLiteral("Glucosa"), 60},
          {QStringLiteral("Colesterol"), 60},
          {QStringLiteral("LDL"), 50},
          {QStringLiteral("HDL"), 50},
          {QStringLiteral("Triglicéridos"), 70},
          {QStringLiteral("Hemoglobina"), 70},
          {QStringLiteral("Albúmina"), 60}}},
        {"GUIAALIMENTARIA", true, kTwoLines, energyColumns()},
        {"RECOMENDACION",
         false,
         kKitHeight,
         {{QStringLiteral("Fecha"), 80}, {QStringLiteral("Recomendaciones"), 400}}},
        {"REPORTES", true, kTwoLines, energyColumns()},
    };
}

// The width a value of field takes in a cell of grid.
int fieldWidth(const BBROWSER& grid, const ArrayField& field) {
    // A date field is as wide as the text of the short date format, and any other field as wide as
    // its field length; a field of length 6 is measured as "000000".
    const auto characters = field.type == 'D' ? ui::kShortDateFormat.size() : field.length;
    const int text = grid.fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0')));
    // The style's focus-frame margin plus one pixel goes on each side: with text 42 pixels wide
    // and a margin of 2, the cell takes 42 + 2 × 3 = 48.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return text + 2 * margin;
}

// The kit's fit of a column whose caption is set: the wider of the caption
// and a value of its field. The caption is measured as the kit sizes its
// section, bold as it is drawn while its column holds the chosen row, lest
// it show cut at both ends.
int fittedWidth(const BBROWSER& grid, const BARRAYSERVER& table, int column) {
    // column indexes the table's fields directly, which is why setUpHistoryGrid requires as many
    // fields as columns.
    const ArrayField& field = table.fields()[static_cast<size_t>(column)];
    return std::max(grid.horizontalHeader()->sectionSizeHint(column), fieldWidth(grid, field));
}

void setUpColumns(BBROWSER& grid, BARRAYSERVER& table, const std::vector<HistoryColumn>& columns) {
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const HistoryColumn& set = columns[static_cast<size_t>(column)];
        table.setCaption(column, set.caption);
        // The caption is set before the width, so a fitted width measures the new caption.
        grid.setColumnWidth(column, set.width ? *set.width : fittedWidth(grid, table, column));
    }
}

}  // namespace

const std::vector<HistoryGrid>& historyGrids() {
    // Built on the first call and kept for the rest of the run; C++ runs this first initialisation
    // only once, even when threads race to it.
    static const std::vector<HistoryGrid> grids = makeHistoryGrids();
    return grids;
}

// A case-sensitive linear search of the table.
const HistoryGrid* historyGrid(std::string_view page) {
    for (const HistoryGrid& grid : historyGrids())
        if (page == grid.page) return &grid;
    return nullptr;
}

void setUpHistoryGrid(BBROWSER& grid, BARRAYSERVER& table, std::string_view page,
                      const GridStyles& styles) {
    const HistoryGrid* setUp = historyGrid(page);
    if (setUp == nullptr) return;
    // The model goes first, since the columns' captions are set on table and the header measures
    // them through it.
    grid.setModel(&table);
    applyCaptionStyle(grid, styles.caption);
    if (setUp->dataStyle) applyDataStyle(grid, styles);
    setUpColumns(grid, table, setUp->columns);
    if (setUp->captionHeight) grid.setCaptionHeight(*setUp->captionHeight);
}

}  // namespace vitaplena
