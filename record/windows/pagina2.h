#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/binder.h"
#include "platform/ui/window_layout.h"
#include "record/dated_page.h"
#include "xbase/date.h"

class QAbstractButton;
class QPushButton;

namespace vitaplena {

class BBROWSER;
class DATESLE1;
class DatedSection;
class RecordModel;

// A dated page of the record window: one consultation of a section table,
// with two views on the same surface. The form view shows the
// consultation's fields; the history view shows instead the grid BRTABLA of
// the patient's consultations of the section, newest first, with "&Nuevo"
// (NUEVO) and "S&elecciona" (SELECCIONA). The page holds no table: it shows
// its section's values and gives them back, and starts and opens
// consultations through the record model.
//
// A control belongs to the history view when it is a list control by its
// name (ui::isListControl).
//
// The page is modified (LMODIFICADO) once the user changes it: an edit's
// text changes, a check box or radio button is clicked (never a push
// button), an entry of a list is chosen. Each page class may answer these
// events its own way (EDITCHANGE, BUTTONCLICK, LISTBOXSELECT). What the
// program writes into the controls (showValues) never marks the page.
class PAGINA2 : public QWidget {
    Q_OBJECT
  public:
    // Builds the page from layout and binds it to the section of pageName
    // (the page class's name, which the page takes as its object name).
    // properties names the section's values the page shows, each the name of
    // the control that shows it; a control named DFECHA, when the layout has
    // one, shows the consultation's date. Push buttons run methods of
    // PAGINA2 or of the page's owners (a page class with buttons of its own
    // methods builds through the protected constructor). REQUIRES: model
    // outlives the page. Throws std::out_of_range when model has no section
    // of pageName; LayoutError when a property's control, BRTABLA, NUEVO or
    // SELECCIONA is missing, and as buildLayout throws.
    PAGINA2(QWidget* parent, RecordModel& model, std::string pageName,
            const ui::WindowLayout& layout, std::vector<QString> properties);
    ~PAGINA2() override;

    // The page's data controls in layout order: every control the layout
    // built except push buttons.
    const std::vector<QWidget*>& ACONTROLES() const { return controls_; }
    // The history grid, over the section's history.
    BBROWSER* BRTABLA() const { return grid_; }
    // The form view is shown, not the history (whose grid it hides).
    bool inFormView() const;
    DatedSection& section() const { return section_; }
    const std::string& pageName() const { return pageName_; }

    // True once the user has changed the page since its values were last
    // shown or a consultation was started.
    bool LMODIFICADO() const { return modified_; }
    // The consultation's date: what the control DFECHA holds when the
    // layout has one, else the date last shown.
    xbase::Date DFECHA() const;
    // The date of the record shown; empty for a new consultation.
    xbase::Date DFECHAF() const { return loadedDate_; }

    // Shows values in the controls (DFECHA in its control too) and takes
    // their DFECHAF and LMODIFICADO, whatever signals the controls give
    // while they are written. A property values lacks shows its control's
    // empty value.
    void showValues(const DatedPageValues& values);
    // Puts what the page holds into the section's values: DFECHA (from its
    // control, when the layout has one), LMODIFICADO, every property and
    // the date fields' faults. DFECHAF stays as the section has it.
    void takeValues() const;
    // Why the page's date fields hold what is not to be stored, one phrase a
    // field (recordDateFault, each field against the date last shown in
    // it); empty when every date may be.
    QStringList dateFaults() const;
    // The date fields whose texts dateFaults names, in the page's order.
    QList<QWidget*> refusedDateFields() const;
    // Where the user gives what a save that passed the page over, though
    // changed, found missing (DatedSection::wantsSave): the date when the
    // page has none, else missingField. None when the save would store the
    // page, when it is unchanged or refused for a date typed wrong.
    QWidget* passedOverField() const;
    // Shows the section's values, unless a date of the page is typed wrong:
    // a page passed over for such a date keeps what it shows, for the user
    // to mend, since the values it gave hold no such date.
    void showSectionValues();
    // Before a save: what the page's rules give from the values it shows,
    // where they run only as the focus moves. Nothing for most pages.
    virtual void workOutBeforeSave() {}

  public slots:
    // Switches to the form view: each control of ACONTROLES shown unless it
    // belongs to the history view, formShown, then formView; a page shown
    // then gives the focus to its first field.
    void FORMA();
    // Switches to the history view: each control of ACONTROLES shown only
    // when it belongs to the history view, then historyView.
    void TABLA();
    // Starts a new consultation: the section's initialiser, its values
    // shown, the page not modified, the form view, then
    // newConsultationShown.
    virtual void NUEVO();
    // Opens the consultation of the grid's current row: its values in the
    // form view. No row, or a row without a date, runs NUEVO. A consultation
    // no longer stored (another station deleted it) is said in a message
    // box; the page stays in the history view over the history as it now
    // stands, and its fields keep what they held.
    void SELECCIONA();

  signals:
    // The page switched to its form view: the record window shows its button
    // "Tab&la" (MUESTRABOTON).
    void formShown();

  protected:
    // For a page class whose layout holds push buttons of its own methods:
    // the class builds the page with buildPage once it is constructed.
    PAGINA2(QWidget* parent, RecordModel& model, std::string pageName);
    // Builds and binds the page as the public constructor does.
    void buildPage(const ui::WindowLayout& layout, std::vector<QString> properties);

    // What every dated page adds to the form view: NUEVO, SELECCIONA and
    // BRTABLA hidden. A page class that adds more calls this first.
    virtual void formView();
    // What every dated page adds to the history view: the three shown.
    virtual void historyView();
    // Where the user gives what the page's section asks of a save beyond a
    // date; none by default.
    virtual QWidget* missingField() const { return nullptr; }
    // A new consultation was started and is shown in the form view,
    // unmodified. A page class that works out values of its own for it may
    // count them as the user's here.
    virtual void newConsultationShown() {}
    // A stored consultation chosen from the history is shown, unmodified,
    // before the form view. A page class that works out values of its own
    // for it may do it here.
    virtual void consultationChosen() {}

    // The families of page events; each page class may override them. The
    // edit's text changed (typed or written by the program).
    virtual void EDITCHANGE(QWidget* control);
    // A button, check box or radio button of the page was clicked.
    virtual void BUTTONCLICK(QAbstractButton* control);
    // The user chose an entry of a list or drop-down list.
    virtual void LISTBOXSELECT(QWidget* control);

    // Marks the page modified, unless the program is filling its controls.
    void markModified();
    const ui::Binder& binder() const { return *binder_; }

  private:
    void collectControls(const ui::WindowLayout& layout);
    void bindValues(const ui::WindowLayout& layout, std::vector<QString> properties);
    void watch(QWidget* control);
    void watchDate(DATESLE1* date);
    // Why text typed into the date field numbered field (of dateFields_) is
    // not to be stored; none when it may be.
    std::optional<QString> dateFault(size_t field, const QString& typed) const;
    void showHistoryButtons(bool shown);
    void startedNew();
    xbase::Date chosenDate() const;

    RecordModel& model_;
    std::string pageName_;
    DatedSection& section_;
    std::vector<QWidget*> controls_;
    std::vector<QString> properties_;
    // The page's date fields, each with the date last shown in it.
    std::vector<std::pair<DATESLE1*, xbase::Date>> dateFields_;
    std::unique_ptr<ui::Binder> binder_;
    BBROWSER* grid_ = nullptr;
    QPushButton* nuevo_ = nullptr;
    QPushButton* selecciona_ = nullptr;
    bool hasDateControl_ = false;
    xbase::Date shownDate_;   // DFECHA last shown, for a layout without its control
    xbase::Date loadedDate_;  // DFECHAF
    bool modified_ = false;
    bool loading_ = false;  // the program, not the user, is filling the controls
};

}  // namespace vitaplena
