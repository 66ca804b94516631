#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace xbase {
class Table;
}

namespace vitaplena {

struct AppContext;
class BMYBROWSER;
class PANTRECETAS;
namespace ui {
class CommandHost;
class CommandRegistry;
class TableOrderModel;
}  // namespace ui

// "Recetas - (Aporte Nutrimental por porción)": every saved recipe, by name,
// with its weight and nutrients per portion, read from the shared recipe
// master as it stands. Typing the start of a name in CBUSCAR finds it (the
// case of the letters counts). "&Editar", Enter and a double click open the
// current recipe in the one recipe editor the list keeps, "&Nuevo" a new
// recipe; the list then minimises until the editor brings it back. Closing
// the list first closes its editor, which may ask about unsaved edits: an
// editor that stays keeps the list open too. A list that closes rebuilds the
// food pick-list, so recipes saved meanwhile are offered as foods; the foods
// tables the start left closed (context.failedTables) stay out of it.
class RECETASBROWSER : public QWidget {
    Q_OBJECT
  public:
    // A list owned by the host's main window; context outlives it.
    RECETASBROWSER(ui::CommandHost& host, AppContext& context);
    ~RECETASBROWSER() override;

    BMYBROWSER* OBROWSER() const;
    // The search text.
    QString CBUSCAR() const;
    // The editor, once the list has opened one.
    PANTRECETAS* editor() const;
    // The master's record of the current row; 0 when no row is current.
    uint32_t currentRecno();

    // Minimises the list and opens the recipe of row recno of the master in
    // the editor, or a new recipe when recno is 0. An editor that cannot
    // open it (told by the editor) is not shown and the list stays: false.
    bool EDICION(uint32_t recno);

  public slots:
    // "&Editar": the current recipe in the editor; the list hides once the
    // editor shows it.
    void VIEWFORM();
    // "&Nuevo": a new recipe in the editor.
    void NUEVO();
    // Prints (or previews) the current recipe as stored; nothing without one.
    void PIMPRIME(bool preview = false);
    void PVISTAPREVIA();
    // Reads the rows again and finds the search text.
    void PBBUSCAR();
    // The search text changed: the first recipe whose name begins with it or
    // comes after it becomes current.
    void EDITCHANGE();
    void CERRAR();
    // "&Terminar": closes the list as any closing does.
    void TERMINAR();

  protected:
    // Closes the editor first; an editor that refuses keeps the list open and
    // shows itself. Otherwise the food pick-list is rebuilt.
    void closeEvent(QCloseEvent* event) override;
    // Shown again (after the editor): the rows as the master holds them now.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static QWidget* laidOut(RECETASBROWSER* window);
    void setUpGrid();
    void watchGrid();
    // A model over the master as the shared servers hold it now; false when
    // the master is closed or cannot be read.
    bool ensureRows();
    bool rowsCurrent() const;
    void makeRows();
    void queueRebuild();
    void seek(const QString& text);
    void selectRecno(uint32_t recno);
    void selectRow(int row);
    bool openCurrent();
    void tell(const QString& message);

    ui::CommandHost& host_;
    AppContext& context_;
    std::unique_ptr<ui::TableOrderModel> rows_;
    // The master and the servers' generation the rows were made over.
    const xbase::Table* rowsTable_ = nullptr;
    uint64_t rowsGeneration_ = 0;
    // The master, by its generation, that could not be read; none yet.
    const xbase::Table* unreadTable_ = nullptr;
    uint64_t unreadGeneration_ = 0;
    bool rebuildQueued_ = false;
    QPointer<PANTRECETAS> editor_;
    // The user clicked a cell: Enter on the grid no longer opens the editor.
    bool cellChosen_ = false;
    // The editor was opened: once the list shows again, its recipe is current.
    bool backFromEditor_ = false;
};

// Makes the menu command "FILEOPEN" open the recipe list, one at a time, and
// "RECETASB" a further list that the shell does not keep.
void registerRecipeList(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
