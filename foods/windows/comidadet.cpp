/*
 * Builds a meal page of the menu window: a food-line grid made by a grid maker that the
 * constructors pass down, plus a diners edit. The public constructor makes a FoodLineGrid over the
 * meal's blank lines and takes its lines as the page's table. The protected one takes a caller's
 * grid maker and table. Diners are read from the edit's text, and writing_ keeps a number the
 * program writes from being reported as typed.
 */
#include "foods/windows/comidadet.h"

#include <utility>

#include "controls/browsers.h"
#include "controls/calcsle.h"
#include "controls/valor.h"
#include "foods/menu_tables.h"
#include "foods/windows/comidadet_layout.h"
#include "foods/windows/food_line_grid.h"
#include "foods/windows/net_weight_rule.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena {
namespace {

std::vector<BARRAYSERVER::Row> blankLines(int meal) {
    std::vector<BARRAYSERVER::Row> rows;
    for (int position = 1; position <= kMenuMealRows; ++position)
        rows.push_back(blankMenuLine(0, meal, position));
    return rows;
}

}  // namespace

// The lambda runs inside the delegated constructor's buildLayout, before this body, so capturing
// context, meal and modified by reference is valid for that call.
COMIDADET::COMIDADET(QWidget* parent, const AppContext& context, NumberSettings& numbers, int meal,
                     std::function<void()> modified)
    : COMIDADET(parent, numbers, [&](QWidget* gridParent) -> BBROWSERPME* {
          FoodLineGridSetUp setUp{menuLineFields(),
                                  blankLines(meal),
                                  {{{QStringLiteral("Platillo o Ingrediente"), 300},
                                    {QStringLiteral("Cantidad"), 60},
                                    {QStringLiteral("Unidad"), 90},
                                    {QStringLiteral("Unidad Base"), 90},
                                    {QStringLiteral("Peso Neto (g)"), 90}}},
                                  netWeightRule(),
                                  std::move(modified)};
          return new FoodLineGrid(context, std::move(setUp), gridParent);
      }) {
    // The cast holds only because the lambda above made a FoodLineGrid; a grid made by another
    // maker goes through the protected constructor instead.
    table_ = &static_cast<FoodLineGrid*>(grid_)->lines();
    showDiners(false);
}

COMIDADET::COMIDADET(QWidget* parent, NumberSettings& numbers,
                     const std::function<BBROWSERPME*(QWidget*)>& makeGrid, BARRAYSERVER& table)
    : COMIDADET(parent, numbers, makeGrid) {
    table_ = &table;
}

COMIDADET::COMIDADET(QWidget* parent, NumberSettings& numbers,
                     const std::function<BBROWSERPME*(QWidget*)>& makeGrid)
    : QWidget(parent) {
    // The layout calls the maker as it builds, and the maker stores the new grid in grid_, so
    // grid_ is set once buildLayout returns.
    ui::buildLayout(
        this, comidadetLayout([&](QWidget* gridParent) { return grid_ = makeGrid(gridParent); },
                              numbers));
    diners_ = ui::require<CALCSLE>(this, QStringLiteral("NCOMENSALES"));
    setWindowTitle(QStringLiteral("Comida"));
    setProperty("helpTopic", QStringLiteral("Recordatorio"));
    // writing_ is true only while setNCOMENSALES runs, so the editChange that setNumber raises is
    // not emitted as dinersTyped.
    connect(diners_, &RIGHTSLE::editChange, this, [this] {
        if (!writing_) emit dinersTyped(NCOMENSALES());
    });
}

COMIDADET::~COMIDADET() = default;

// Read from the text, so a number being typed counts keystroke by keystroke.
double COMIDADET::NCOMENSALES() const {
    QString text = diners_->text();
    // The characters the edit's logic strips are removed first, so VALORF reads only the number.
    for (const QChar stripped : diners_->logic().CSTRIPCHARS())
        text.remove(stripped);
    return VALORF(text);
}

void COMIDADET::setNCOMENSALES(double diners) {
    writing_ = true;
    diners_->setNumber(diners);
    writing_ = false;
}

void COMIDADET::showDiners(bool shown) {
    diners_->setVisible(shown);
    ui::require(this, QStringLiteral("TXTCOMENSALES"))->setVisible(shown);
}

void COMIDADET::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Emitted after the base handling and before the focus moves to the grid.
    emit shown(this);
    grid_->setFocus();
}

}  // namespace vitaplena
