#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/numbersettings.h"
#include "record/patient_search.h"
#include "record/record_model.h"
#include "record/windows/record_page_view.h"
#include "xbase/date.h"

class QLineEdit;
class QTableView;

namespace vitaplena {

struct AppContext;
class PERSONALES;
namespace ui {
class CommandRegistry;
class TableOrderModel;
class XTABCONTROL;
}  // namespace ui

// "Expediente", the patient record: a thin window over RecordModel with two
// modes. The list mode shows every patient of "Pacientes.DBF" with a search
// field and a choice of order; the record mode shows one patient in the
// registered pages, one tab each. The pages hold what the user types; the
// model holds the tables and the patient, and every open, save and deletion
// goes through it.
class EXPEDIENTE : public QWidget {
    Q_OBJECT
  public:
    using Today = std::function<xbase::Date()>;

    // Opens the record tables of dir (the foods table named CBDINGREDS) and
    // shows the list mode in surname order, with a tab for each of pages in
    // the order given, their edits reading numbers (the process's, which
    // must outlive the window). today gives the day ages are counted on; globals gives
    // the pages the settings globals as they stand (the analyser's model and
    // line; empty: the globals as first set). Throws RecordError when a table
    // cannot be opened.
    EXPEDIENTE(QWidget* parent, const std::string& dir, const std::string& CBDINGREDS,
               NumberSettings& numbers, Today today = &xbase::Date::today,
               std::vector<RecordPageMaker> pages = recordPageMakers(),
               std::function<SettingsGlobals()> globals = {});
    ~EXPEDIENTE() override;

    RecordModel& model() { return model_; }
    // True while the pages, not the list, are shown.
    bool inRecordMode() const;

  public slots:
    // Starts a new, empty patient in the record mode.
    void NUEVO();
    // "&Seleccionar" in the list mode opens the patient of the selected row;
    // "&Siguiente" in the record mode selects the next tab.
    void PBSIGUIENTE();
    // Saves what the pages hold, in either mode; a refused save says why.
    // The field holding the focus is first worked out as leaving it would,
    // and each page's rules give what follows from the values shown.
    void PBGUARDAR();
    // The record mode saves and returns to the list, on the patient shown;
    // when a page is left unsaved it first asks whether to leave without
    // saving: "Sí" drops the patient's pages, so that nothing is left unsaved,
    // "No" stays on that page. The list mode closes the window, after asking
    // when changes are left unsaved.
    void PBCANCELAR();
    // Puts the current page back in its history view and hides "Tab&la".
    void TABLA();
    // Shows "Tab&la": a page shows its form.
    void MUESTRABOTON();
    // Offer or refuse the tab "Datos Ginecológicos", when the record has it.
    void DISPGINECO();
    void HIDEGINECO();
    // Insert the three recall tabs, each at its place in tab order, where
    // missing, and remove them again; the selected tab stays selected
    // (another one when it was a recall tab that went).
    void DISPRECORDATORIO();
    void HIDERECORDATORIO();
    // Deletes the patient of the selected row once the user says yes; a
    // patient another station deleted or changed meanwhile is told of, and
    // nothing is deleted.
    void ELIMINAR();

    // NEDAD from the age the personal page computed last.
    void SETPERSONAL();

    // True when a control of page reports a change of its own: an edit's
    // text or a text area's document changed by the user since last set.
    static bool MODIFICADO(const QWidget& page);

  protected:
    // A close goes ahead only once the user agrees to lose unsaved changes;
    // then the tables close. A refused close leaves everything open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void POSTINIT();
    void addPages(Today today, std::vector<RecordPageMaker> pages,
                  std::function<SettingsGlobals()> globals);
    // Tells every page that another patient is shown.
    void patientChanged();
    void patientFactsChanged();
    // Every grid of the pages back at its top-left corner, on its first row,
    // so that nothing stands where the patient shown before left it.
    void gridsToTopLeft();
    void connectPersonales();
    void connectList();
    void setOrder(PatientOrder order);
    void EDITCHANGE(const QString& text);
    void BUTTONCLICK();
    void SELECCION();
    void showRecordMode();
    void fitSmallScreens();
    void showListMode(uint32_t shown);
    void showPatient();
    void showPatientAfresh();
    bool leaveUnstoredEdits();
    void dropUnsavedEdits();
    // passedOverTold: the save's box named the pages it passed over.
    void focusRefusedField(bool passedOverTold);
    // The field of page whose text a save refuses, or, when passedOverTold,
    // where the page passed over lacks what it needs; none when none is.
    QWidget* refusedFieldOf(QWidget* page, bool passedOverTold) const;
    // The fields of page whose texts a save refuses, in the page's order.
    QList<QWidget*> refusedFieldsOf(QWidget* page) const;
    // Puts every dated page in its history view, in the reset's order, and
    // offers the gynaecology tab again.
    void INICIA();
    // Copies the pages' values and modified flags into the model.
    void takePages();
    // What the field holding the focus and the pages' rules give from the
    // values shown, before a save.
    void workOutPages();
    bool confirmLeavingUnsaved();
    void showAgeAndClass();
    RecordPageView* viewOf(std::string_view pageName) const;
    // The record number of the selected row; 0 when none is selected.
    uint32_t selectedRecno() const;
    void selectRecno(uint32_t recno);
    QTableView* grid() const;
    ui::XTABCONTROL* tabs() const;
    QLineEdit* searchField() const;

    NumberSettings& settings_;
    RecordModel model_;
    PatientOrder order_ = PatientOrder::Apellidos;
    std::unique_ptr<ui::TableOrderModel> rows_;
    std::vector<std::pair<std::string, std::unique_ptr<RecordPageView>>> views_;
    PERSONALES* personales_ = nullptr;
    QTimer refresher_;
};

// Makes the menu command "EXPEDIENTE" open the record window, one at a time,
// over the tables of context's data folder, with the tabs pages gives. A
// table that cannot be opened is named in a message and no window opens.
// prepare, when given, runs on each window built before the shell shows it:
// the program gives it the shell's standard menu, which this layer cannot
// reach. The subsystems above this one add their pages through pages.
void registerRecordWindow(ui::CommandRegistry& commands, AppContext& context,
                          std::function<void(QWidget&)> prepare = {},
                          std::function<std::vector<RecordPageMaker>()> pages = recordPageMakers);

}  // namespace vitaplena
