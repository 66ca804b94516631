#pragma once

#include <QWidget>
#include <functional>

namespace vitaplena {

struct AppContext;
class BARRAYSERVER;
class BBROWSERPME;
class CALCSLE;
class FoodLineGrid;
struct NumberSettings;

// A meal page of the menu window: the meal's food lines in a food-line grid
// (the menu's eleven line fields, any number of lines, 20 blank ones at
// first: "Platillo o Ingrediente" 300, "Cantidad" 60 centred, "Unidad",
// "Unidad Base" and "Peso Neto (g)" 90), and the diners edit NCOMENSALES,
// hidden on a meal page. Being shown, the page tells its owner (shown) and
// gives its grid the focus.
class COMIDADET : public QWidget {
    Q_OBJECT
  public:
    // Meal meal (1 the first) of a menu; modified is called after each
    // accepted cell. REQUIRES: context outlives the page.
    COMIDADET(QWidget* parent, const AppContext& context, NumberSettings& numbers, int meal,
              std::function<void()> modified);
    ~COMIDADET() override;

    // The grid, and the lines or rows it shows (OBRECORDAT).
    BBROWSERPME* ODBALIMENTOS() const { return grid_; }
    BBROWSERPME* DBALIMENTOS() const { return grid_; }
    BARRAYSERVER& OBRECORDAT() const { return *table_; }

    // The diners the edit shows; 0 while it is empty.
    double NCOMENSALES() const;
    // Written by the program: dinersTyped is not told.
    void setNCOMENSALES(double diners);
    CALCSLE* dinersEdit() const { return diners_; }

  signals:
    // The page was shown: the owner hides its print buttons and gives its
    // diners.
    void shown(COMIDADET* page);
    // The user changed the diners edit to diners.
    void dinersTyped(double diners);

  protected:
    // A page whose grid makeGrid makes over table, for a page class of its
    // own data. REQUIRES: table outlives the page.
    COMIDADET(QWidget* parent, NumberSettings& numbers,
              const std::function<BBROWSERPME*(QWidget*)>& makeGrid, BARRAYSERVER& table);

    void showEvent(QShowEvent* event) override;

  private:
    COMIDADET(QWidget* parent, NumberSettings& numbers,
              const std::function<BBROWSERPME*(QWidget*)>& makeGrid);
    void showDiners(bool shown);

    BBROWSERPME* grid_ = nullptr;
    BARRAYSERVER* table_ = nullptr;
    CALCSLE* diners_ = nullptr;
    bool writing_ = false;  // the program, not the user, writes the diners
};

}  // namespace vitaplena
