#pragma once

#include <QWidget>

#include "platform/ui/binder.h"
#include "platform/ui/own_part_context.h"
#include "record/patient_row.h"

class QAbstractButton;

namespace vitaplena {

struct NumberSettings;
class RIGHTSLE;

// "Peso Corporal", the weight-history page of the patient record: whether
// and how often the patient weighs, weight problems and when they began, the
// habitual and the highest weight, the trend of the last six months, changes
// of diet, how the patient's looks bother them and what they wish. The page
// never touches a table: its owner fills it from a patient row and takes the
// row back. The habitual weight goes on to the record whenever the focus
// enters or leaves its field.
class ANTROPOMETRICA : public QWidget {
    Q_OBJECT
  public:
    // Builds the page from its layout. settings must outlive the page.
    ANTROPOMETRICA(QWidget* parent, NumberSettings& settings);
    ~ANTROPOMETRICA() override;

    // Shows the weight-history members of row (a group's 0 leaves its
    // buttons unchosen) and clears LMODIFICADO.
    void showRow(const PatientRow& row);

    // row with its weight-history members replaced by what the page holds:
    // each group the number of its chosen button (0 for none), the weights
    // as their fields hold them, the start text without trailing blanks.
    PatientRow values(PatientRow row) const;

    // True once the user has clicked a button or box or typed since the
    // last showRow.
    bool LMODIFICADO() const { return modified_; }

    // The habitual weight in kg as its field holds it now.
    double NPESOHAB() const;

  signals:
    // The focus entered or left the habitual weight: the record keeps it as
    // NPESOHABITUAL, over which the anthropometric page counts the
    // percentage of habitual weight.
    void habitualWeightSet(double NPESOHABITUAL);

  private:
    void linkCaptions();
    void limitWeights();
    void watchControls();
    void BUTTONCLICK(QAbstractButton* control);
    void EDITCHANGE();
    RIGHTSLE* weight(const char* name) const;

    ui::Binder binder_;
    bool modified_ = false;
    bool loading_ = false;        // the program, not the user, is filling the fields
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

}  // namespace vitaplena
