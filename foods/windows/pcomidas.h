#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace xbase {
class Table;
}

namespace vitaplena {

class BBROWSER;
namespace ui {
class TableOrderModel;
}

// "Descripción de Comidas": the day's meal times, one grid row per meal in
// the order they were added, their names edited in place and written as each
// cell is accepted. "&Nuevo" adds a meal with no name, "&Borrar" deletes the
// current one without asking. The window holds the table alone; every close
// ("&Terminar", or the shell closing its windows) tidies it: deleted meals go
// for good and the others are numbered 1 to n, each with 1 diner.
class PCOMIDAS : public QWidget {
    Q_OBJECT
  public:
    // Over meals, as openMealTimes gives it; the window keeps it until it
    // closes.
    PCOMIDAS(QWidget* parent, std::unique_ptr<xbase::Table> meals);
    ~PCOMIDAS() override;

    BBROWSER* BRCOMIDAS() const { return grid_; }

  public slots:
    void NUEVO();
    void BORRAR();
    void CERRAR();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void POSTINIT();
    // After a change of rows: the last row current, the grid redrawn and
    // given the focus.
    void showLastRow();
    void tell(const QString& message);

    std::unique_ptr<xbase::Table> meals_;
    std::unique_ptr<ui::TableOrderModel> rows_;
    BBROWSER* grid_ = nullptr;
};

// A new meal-time window over the meals of dataFolder, with owner as its
// parent and the shell's standard menu. While another window or station
// holds the table, or it cannot be opened, a message over owner says so and
// there is no window: nullptr.
QWidget* openMealTimesWindow(QWidget& owner, const std::string& dataFolder);

}  // namespace vitaplena
