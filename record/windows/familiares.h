#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/ui/binder.h"
#include "record/patient_row.h"

class QAbstractButton;

namespace vitaplena {

// "Antecedentes", the family-history page of the patient record: twelve
// conditions that run in the patient's family and the patient's own
// pathological history. When three of the eight metabolic conditions are
// ticked for an adult it shows the advice to request laboratory tests. The
// page never touches a table: its owner fills it from a patient row and
// takes the row back.
class FAMILIARES : public QWidget {
    Q_OBJECT
  public:
    using Age = std::function<uint32_t()>;

    // Builds the page from its layout with the advice written and hidden.
    // NEDAD gives the record's age in whole years (0 while none is known)
    // at the moment the advice is weighed.
    FAMILIARES(QWidget* parent, Age NEDAD);
    ~FAMILIARES() override;

    // Shows the family-history members of row and clears LMODIFICADO. The
    // advice keeps its visibility until the next click on a box or focus
    // change of an edit.
    void showRow(const PatientRow& row);

    // row with its family-history members replaced by what the page holds;
    // the history without trailing blanks, its lines ending in CR LF.
    PatientRow values(PatientRow row) const;

    // True once the user has ticked a box or typed since the last showRow.
    bool LMODIFICADO() const { return modified_; }

    // Shows the advice while labTestsAdvised holds for the ticked boxes and
    // the age NEDAD gives now; hides it otherwise.
    void CUENTACHECADOS();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void POSTINIT();
    void watchControls();
    void BUTTONCLICK(QAbstractButton* control);
    void userEdited();

    Age NEDAD_;
    ui::Binder binder_;
    bool modified_ = false;
    bool loading_ = false;  // the program, not the user, is filling the fields
};

}  // namespace vitaplena
