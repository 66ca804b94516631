#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "foods/meal_times.h"

namespace xbase {
class Table;
}

namespace vitaplena {

class BARRAYSERVER;
class BBROWSER;
struct CellEditEvent;

// "Reportes de Menús": the diners of each meal, reviewed before the week's
// store order prints. It opens with both columns whole and eight meals in
// view, the first meal's diners current. Edits go into the owner's meal list as they are
// accepted; "&Continuar" writes them into the meal times, each into the row
// of its meal number, and lets the print go on. "C&ancelar", Escape and the
// title bar's close abandon the print with nothing written.
class REPORTESM : public QDialog {
    Q_OBJECT
  public:
    // Over the owner's meal list meals and its server on "VpComidas.DBF";
    // markModified is the owner's LMODIFICADO, set by every accepted edit.
    // REQUIRES: meals and mealTimes outlive the dialog.
    REPORTESM(QWidget* owner, std::vector<MenuMeal>& meals, xbase::Table& mealTimes,
              std::function<void()> markModified);
    ~REPORTESM() override;

    BARRAYSERVER& OBREPORTES() const { return *rows_; }
    BBROWSER* BREPORTES() const;

  public slots:
    // Ends a cell edit in progress keeping its value, writes the diners into
    // the meal times and closes the dialog, accepted. A table held elsewhere
    // is told and left unchanged; the print still goes on.
    void PCONTINUAR();
    void PCANCELAR();

  private:
    void fitGrid();
    void CELLEDIT(CellEditEvent& event);
    void writeMealTimes();

    std::vector<MenuMeal>& meals_;
    xbase::Table& mealTimes_;
    std::function<void()> markModified_;
    BARRAYSERVER* rows_ = nullptr;
};

// A diners count as typed: a whole number 1 to 999999, or none.
std::optional<double> dinersFromText(const QString& text);

}  // namespace vitaplena
