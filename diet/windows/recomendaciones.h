#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/ui/binder.h"

class QTableView;
class QTextEdit;

namespace xbase {
class Table;
}

namespace vitaplena {

struct AppContext;
struct RecommendationEdit;
namespace ui {
class CommandRegistry;
class TableOrderModel;
}  // namespace ui

// "Catálogo de Recomendaciones": browses the catalogue in title order and
// edits one entry at a time, its title and its text for the patient. The list
// and the form share the window; "&Seleccionar" opens the chosen entry in the
// form and becomes "&Tabla", which goes back to the list. "&Nuevo" adds an
// entry with the next key and opens it. Leaving the form by any way, closing
// the window included, writes what it changed under the entry's lock; while
// another station holds the entry the user is told and the form stays, with
// the edits. "T&erminar" shows in both views and closes the window.
class RECOMENDACIONES : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CORTO READ CORTO WRITE setCORTO)
  public:
    // Over catalogue, opened as openRecommendationCatalogue does; new keys
    // come from the settings table of context's shared servers.
    RECOMENDACIONES(QWidget* parent, AppContext& context, std::unique_ptr<xbase::Table> catalogue);
    ~RECOMENDACIONES() override;

    // True while the list shows, so the next "&Seleccionar" opens the form.
    bool LTABLA() const { return ltabla_; }
    // The title the form shows.
    QString CORTO() const;
    void setCORTO(const QString& title);
    QTableView* BRTABLA() const;
    // The record number of the entry the form shows; 0 in the list.
    uint32_t shownEntry() const { return ltabla_ ? 0 : shown_; }

  public slots:
    void SELECCION();
    void NUEVO();
    void TERMINAR();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Shown the first time, the list takes the keys that follow: the arrows
    // and the buttons' Alt keys reach the window at once.
    void showEvent(QShowEvent* event) override;

  private:
    void POSTINIT();
    void FORMA();
    void TABLA();
    // Opens entry recno in the form.
    void openEntry(uint32_t recno);
    // Back to the list, on entry recno when it is listed.
    void showList(uint32_t recno);
    // Writes what the form changed; false, with the user told, when it was refused.
    bool leaveForm();
    RecommendationEdit formEdit() const;
    void selectRecno(uint32_t recno);
    uint32_t selectedRecno() const;
    void tell(const QString& message);
    QTextEdit* completo() const;

    AppContext& context_;
    ui::Binder binder_;
    std::unique_ptr<xbase::Table> server_;
    std::unique_ptr<ui::TableOrderModel> rows_;
    bool ltabla_ = true;
    bool shownOnce_ = false;
    uint32_t shown_ = 0;
    QString loadedTitle_;
    QTimer refresher_;
};

// Makes the menu command "CATRECOMIENDA" open the catalogue of context's
// data folder, one window at a time, with the shell's standard menu. A
// catalogue that cannot be opened is named in a message and no window opens.
void registerRecommendationCatalogue(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
