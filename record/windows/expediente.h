#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "controls/numbersettings.h"
#include "record/patient_search.h"
#include "record/record_model.h"
#include "xbase/date.h"

class QLineEdit;
class QTabWidget;
class QTableView;

namespace vitaplena {

struct AppContext;
class PERSONALES;
namespace ui {
class CommandRegistry;
class TableOrderModel;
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
    // shows the list mode in surname order. today gives the day ages are
    // counted on. Throws RecordError when a table cannot be opened.
    EXPEDIENTE(QWidget* parent, const std::string& dir, const std::string& CBDINGREDS,
               Today today = &xbase::Date::today);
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
    void PBGUARDAR();
    // The record mode saves and returns to the list; the list mode closes the
    // window, after asking when changes are left unsaved.
    void PBCANCELAR();
    // Back from the pages to the list, keeping what the pages hold.
    void TABLA();
    // Deletes the patient of the selected row once the user says yes.
    void ELIMINAR();

  private:
    void POSTINIT();
    void addPages();
    void connectPersonales();
    void connectList();
    void setOrder(PatientOrder order);
    void EDITCHANGE(const QString& text);
    void BUTTONCLICK();
    void SELECCION();
    void showRecordMode();
    void showListMode();
    void showPatient();
    // Copies the pages' values and modified flags into the model's record.
    void takePages();
    // The record number of the selected row; 0 when none is selected.
    uint32_t selectedRecno() const;
    void selectRecno(uint32_t recno);
    bool ask(const QString& question);
    QTableView* grid() const;
    QTabWidget* tabs() const;
    QLineEdit* searchField() const;

    NumberSettings settings_;
    RecordModel model_;
    PatientOrder order_ = PatientOrder::Apellidos;
    std::unique_ptr<ui::TableOrderModel> rows_;
    PERSONALES* personales_ = nullptr;
    QTimer refresher_;
};

// Makes the menu command "EXPEDIENTE" open the record window, one at a time,
// over the tables of context's data folder. A table that cannot be opened is
// named in a message and no window opens. prepare, when given, runs on each
// window built before the shell shows it: the program gives it the shell's
// standard menu, which this layer cannot reach.
void registerRecordWindow(ui::CommandRegistry& commands, AppContext& context,
                          std::function<void(QWidget&)> prepare = {});

}  // namespace vitaplena
