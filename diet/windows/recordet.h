#pragma once

#include <QWidget>
#include <functional>

namespace vitaplena {

struct AppContext;
class FoodLineGrid;

// One meal of a recall page: a food-line grid of the recall's eleven fields
// and 20 lines filling the page, captions "Platillo o Ingrediente",
// "Cantidad", "Unidad", "Unidad Base" and "Peso Neto (g)". modified is
// called after each accepted cell.
class RECORDET : public QWidget {
    Q_OBJECT
  public:
    RECORDET(QWidget* parent, const AppContext& context, int meal, std::function<void()> modified);

    int meal() const { return meal_; }
    FoodLineGrid* ODBALIMENTOS() const { return grid_; }

  private:
    int meal_;
    FoodLineGrid* grid_;
};

}  // namespace vitaplena
