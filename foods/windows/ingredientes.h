#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/ui/binder.h"

namespace xbase {
class Table;
}

namespace vitaplena {

class BBROWSER;
struct AppContext;
struct CellEditEvent;
namespace ui {
class CommandRegistry;
class TableOrderModel;
}  // namespace ui

// The food catalogues: a grid of a food table's values per 100 g, 37 columns
// with the name frozen at the left, found by typing a name's beginning in
// "&Buscar".
// - The food catalogue (personal false) shows the shipped foods read-only.
// - The personal catalogue (personal true) edits "Personal.DBF" in place:
//   each accepted cell is written at once, with the gross and net grams and
//   the food group's equivalents it derives; "N&uevo" adds a food with the
//   next key at the bottom of the list, which stays in record order until
//   the food is named, and then goes back to name order. Closing it, by
//   "&Terminar" or from the shell, rebuilds the food pick-list so the recipe,
//   menu and recall grids offer what changed.
// The window reads the shared servers of context afresh at each use, and
// makes its rows again when maintenance replaced them.
class INGREDIENTES : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString BUSCAR READ BUSCAR WRITE setBUSCAR)
  public:
    INGREDIENTES(QWidget* owner, AppContext& context, bool personal);
    ~INGREDIENTES() override;

    // True in the personal catalogue.
    bool LACTUALIZABLE() const { return personal_; }
    QString BUSCAR() const;
    void setBUSCAR(const QString& text);
    BBROWSER* BRINGREDIENTES() const;
    // The rows the grid shows; nullptr while the table is closed.
    ui::TableOrderModel* rows() const;
    // True from "N&uevo" until the new food is named.
    bool inRecordOrder() const { return recordOrder_; }

  public slots:
    // Puts the grid on the first name that is, or follows, the trimmed text
    // of "&Buscar" in name order.
    void EDITCHANGE();
    void NUEVO();
    void CERRAR();

  protected:
    // Every close ends here, whoever asks: "&Terminar", "Cerrar Todas",
    // "Salida", a backup or a restore. Nothing is asked: each cell was
    // written when it was accepted.
    void closeEvent(QCloseEvent* event) override;

  private:
    void POSTINIT();
    xbase::Table* server() const;
    // Whether the rows read the server the context holds now.
    bool rowsStand() const;
    // Makes the rows again when maintenance replaced the server.
    void keepRowsStanding();
    // The grid's rows made afresh in the order of tag (empty: record order),
    // on record recno when it is listed.
    void showOrder(const char* tag, uint32_t recno);
    void lookOfColumns();
    // Fits column to the rows in view and, for a number, to the widest
    // number its field keeps.
    void fitToContents(int column);
    // Makes the row of recno current, in column (-1: the current column).
    void goToRecord(uint32_t recno, int column = -1);
    uint32_t currentRecord() const;
    void cellAccepted(CellEditEvent& event);
    void tell(const QString& message);

    AppContext& context_;
    const bool personal_;
    ui::Binder binder_;
    std::unique_ptr<ui::TableOrderModel> rows_;
    const xbase::Table* builtOn_ = nullptr;
    uint64_t builtAt_ = 0;
    bool recordOrder_ = false;
    bool closed_ = false;
};

// Makes the menu commands "INGREDIENTES" (the food catalogue) and
// "MODIFICAINGRED" (the personal catalogue) open their window over the
// shared servers of context, one window of each at a time, with the shell's
// standard menu.
void registerFoodCatalogues(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
