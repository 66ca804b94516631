#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/binder.h"

class QComboBox;
class QLineEdit;

namespace vitaplena {

struct AppContext;
class FoodLineGrid;
class RIGHTSLE;
namespace ui {
class CommandHost;
}

// "Recetas": the editor of one recipe, its name, portions, whether it is
// weighed cooked or raw, and up to 20 ingredient lines in a food-line grid.
// The recipe list creates it once and loads it (INICIA) for every recipe it
// opens; between uses it is hidden. "G&uardar" stores the recipe, its mirror
// as a personal food and its lines, with every lock taken before anything is
// written; a save refused keeps every edit and the modified flag. Only the
// user's typing, choices and accepted cells mark the recipe modified, never
// what the program writes into the controls; besides them, an opening that
// weighed a stored line to other grams than it stored.
class PANTRECETAS : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool VALUECHANGED READ VALUECHANGED WRITE setVALUECHANGED)
  public:
    // An editor owned by the host's main window; context outlives it.
    PANTRECETAS(ui::CommandHost& host, AppContext& context);
    ~PANTRECETAS() override;

    // Offers the edits for saving as "Nue&va" does, then loads the recipe of
    // row recno of the recipe master, or starts a new one when recno is 0;
    // caller (the recipe list) is shown again by "Cerrar" and after a save.
    // True when the caller is to show the editor afterwards. A recipe that
    // cannot be read, or a shared table it needs that is closed, is told
    // (the table named with what brings it back) and nothing is loaded:
    // false, the editor as it was and not to be shown. A save wanted and
    // refused loads nothing: the editor keeps its recipe and edits, shown.
    bool INICIA(uint32_t recno, QWidget* caller);
    // Clears the editor to a new recipe; the modified flag stays.
    void LIMPIO();
    // When the recipe is modified, asks whether to save it and saves on Yes,
    // the editor staying open. False when a save was wanted and refused or
    // failed: the edits stay.
    bool VERIFICA1();

    // The editor holds edits not yet saved.
    bool LMODIFICADO() const { return modified_; }
    QString CNOMBRE() const;
    double NPORCION() const;
    QString COCINADO() const;
    // The recipe's number (its key as a food); 0 while it was never saved.
    uint32_t recipeNumber() const { return number_; }
    // The master's row the recipe was loaded from or saved in; 0 for none.
    uint32_t recordNumber() const { return recno_; }
    QWidget* caller() const { return caller_; }
    FoodLineGrid* DBINGRED() const { return grid_; }

    // A control of the window reports a value the user changed; written, it
    // sets or clears that report on every control.
    bool VALUECHANGED() const;
    void setVALUECHANGED(bool changed);
    // The rows' order numbers are their positions and their process numbers
    // are not negative.
    bool VERIFICA() const;

  public slots:
    // Saves the recipe; unless keepOpen, then hides the editor and shows the
    // caller. False, with the reason shown, when the save was refused or
    // failed: nothing stored and the editor as it was.
    bool PBGUARDAR(bool keepOpen = false);
    // Stores the recipe as it stands (see PBGUARDAR) and clears the modified
    // flag; false, with the reason shown, when nothing was stored.
    bool GRABA();
    // Saves the recipe, keeping the editor open, then prints or previews it;
    // a save refused prints nothing.
    void PIMPRIME(bool preview = false);
    void PVISTAPREVIA();
    // "Nue&va": offers to save the edits, then a new recipe, shown.
    void INSERTA();
    // "Descartar": the recipe as stored (modified as an opening leaves it),
    // or a new one when it never was; nothing is asked. While a table the
    // stored recipe is read from is closed, that is told and the edits stay.
    void PBDESCARTA();
    // "Cerrar": offers the edits for saving as "Nue&va" does (No gives them
    // up), then hides the editor and shows the caller. A save wanted and
    // refused keeps the editor shown with its edits.
    void PBCANCEL();
    // The user changed a value: the recipe is modified.
    void EDITCHANGE();
    // There is nothing to paste into: a short tone.
    void PASTE();
    // Stores the recipe when VERIFICA passes and closes the editor; else
    // tells that the order is wrong.
    void PBPEND();
    // Stores the recipe.
    void PBOK();

  protected:
    // With edits not saved asks whether to leave without saving them; No
    // keeps the editor, shown, open.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Builds the window's controls from its layout; returns the window.
    static const QWidget* laidOut(PANTRECETAS* window);
    QWidget* makeGrid(QWidget* parent);
    void watchEdits();
    // Shows a stored recipe, modified exactly when opening weighed a line to
    // other grams than it stored; false, with the reason told and the flag
    // as it was, when it could not be read.
    bool load(uint32_t recno);
    // REQUIRES: the recipe master is open.
    std::optional<uint32_t> masterRowOf(uint32_t number);
    // Tells which of tables (shared tables) are closed and what brings them
    // back; false, telling nothing, when all are open.
    bool tellClosed(const std::vector<std::string>& tables);
    void showFields(const QString& name, double portions, const QString& cocinado);
    // Offers the edits for saving (VERIFICA1); unless a save was wanted and
    // refused, the recipe counts as unmodified afterwards.
    bool settleEdits();
    // Hides the editor and shows the caller, asking nothing.
    void leave();
    void hideEditor();
    void showCaller();
    void tell(const QString& message);
    QLineEdit* nameEdit() const;
    RIGHTSLE* portionsEdit() const;
    QComboBox* cookedList() const;

    ui::CommandHost& host_;
    AppContext& context_;
    FoodLineGrid* grid_ = nullptr;
    ui::Binder binder_;
    QPointer<QWidget> caller_;
    uint32_t number_ = 0;
    uint32_t recno_ = 0;
    bool modified_ = false;
    // The program is writing into the controls: no edit of the user's.
    bool writing_ = false;
    // The portions last shown or typed.
    double portionsSeen_ = 0;
};

}  // namespace vitaplena
