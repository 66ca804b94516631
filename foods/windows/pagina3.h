#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <vector>

namespace xbase {
class Table;
}

namespace vitaplena {

// A window that alternates between a list of saved items and a form for one
// item (the daily menus, the weekly programmes). Its controls switch by name:
// the list controls (ui::isListControl: NUEVO, SELECCIONA, BRTABLA) show in
// the list view, every other control in the form view. The subclass fills
// AMISCONTROLES during its set-up and ends it with its TABLA, so the window
// opens on its list. "&Guardar" and "&Terminar" store the item through the
// subclass's save.
class PAGINA3 : public QWidget {
    Q_OBJECT
  public:
    // The window titled caption, the title "&Terminar" puts back.
    explicit PAGINA3(QWidget* parent = nullptr, const QString& caption = {});
    ~PAGINA3() override;

    // A table server of the page; the page itself never reads it.
    xbase::Table* OSERVER() const { return server_; }
    void setOSERVER(xbase::Table* server) { server_ = server; }

    // The controls the views switch: AMISCONTROLES, empty until the subclass
    // fills it. A control may be listed more than once.
    const std::vector<QWidget*>& ACONTROLES() const { return controls_; }
    // True while the form view shows; false at first and in the list view.
    bool LFORMA() const { return forma_; }
    // The list of saved items; the page itself until a subclass names its grid.
    virtual QWidget* BRTABLA() const;

  public slots:
    // The form view: the window hidden while each control of ACONTROLES is
    // hidden when it is a list control and shown otherwise, then LFORMA. The
    // window is shown again only when it was shown before; shown, its first
    // field takes the focus.
    virtual void FORMA();
    // The list view: each control of ACONTROLES shown when it is a list
    // control and hidden otherwise, LFORMA false; the window stays as it is.
    virtual void TABLA();
    // A new item: runs the FORMA of the page's own class, by name.
    virtual void NUEVO();
    // Stores the item shown; a refused save is told and the item stays
    // modified.
    void PBGUARDAR();
    // In the form: stores the item, and shows the list under the window's
    // caption once nothing is left unsaved. A refused save, once told, asks
    // whether to leave without saving: "Sí" gives up the edits (discardEdits)
    // and shows the list, "No" stays in the form. In the list: closes the
    // window.
    void PBCANCELAR();
    // The print buttons PVISTAPREVIA and PIMPRIME, which the subclass's
    // layout holds, shown or hidden.
    void MUESTRABOTONES();
    void ESCONDEBOTONES();

  protected:
    std::vector<QWidget*>& AMISCONTROLES() { return controls_; }

    // Stores what needs storing; true when nothing is left unsaved. The page
    // itself holds nothing to store.
    virtual bool save();

    // Gives up the unsaved edits of the item shown: nothing is left unsaved,
    // so a close asks nothing more. The page itself holds none.
    virtual void discardEdits();

    // The item shown, as the question about its unsaved changes names it
    // (ui::namedThing); the page itself names the window by its caption.
    virtual QString unsavedItem() const;

    // Closes each table and lets it go, a table failing to close told and
    // the others closed all the same.
    void closeTables(std::initializer_list<std::unique_ptr<xbase::Table>*> tables);

    // The rename question of a stored item whose name no longer begins with
    // former (the name it was opened or last confirmed with). "Sí" makes name
    // the one kept and answers true; "No" answers false and the caller puts
    // former back in its field.
    bool renameConfirmed(const QString& name, QString& former, const QString& question,
                         const QString& caption);

  private:
    QString caption_;
    xbase::Table* server_ = nullptr;
    std::vector<QWidget*> controls_;
    bool forma_ = false;
};

}  // namespace vitaplena
