#pragma once

#include <QString>
#include <array>
#include <optional>

#include "assessment/activity_level.h"
#include "assessment/assessment_references.h"
#include "record/windows/pagina2.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vitaplena {

class RIGHTSLE;
class RecordModel;
struct NumberSettings;

// "Estimación Gasto Energético", the energy requirement page of the patient
// record, shown from and given back to the section ACTFISICA of model
// ("Consulta6.DBF"). It has two layouts, chosen each time the form view is
// shown by the section's LMENOR:
//
// - the adult's (MAYOR): a diary of the day's 24 hours at five intensities
//   gives the activity factor and level; the requirement is the basal
//   energy plus the activity energy, the pregnancy or lactation extra, the
//   correction by body-mass index and the adjustment typed;
// - the minor's (MENOR): the professional picks a level of activity, and
//   the requirement per kg of "EnergiaNinos.Dbf" at the child's age in
//   months gives the requirement with the real and with the reference
//   weight; the total is the real one plus the adjustment.
//
// Both compute each time an edit field of the page gains the focus (the
// minor's only while the page has a date) and before a save of a changed
// consultation, and the minor's also when a level is picked. A total above
// 0 becomes the window's NGET.
//
// What the user types, a level picked, and what a computation writes into a
// stored value mark the page modified; what showing the form view writes,
// the computation its focus move runs included, and the texts that are
// never stored (the total hours, the level's text, the examples) do not.
// A minor's consultation just started with "&Nuevo" whose preset level
// gives a total above 0 counts as modified, as if the user had picked it;
// so does a form whose layout the patient's age or the date typed changes
// (followLayout). The layout left keeps aside the level and hours set for
// it, which come back with it within the consultation.
//
// A stored row is shown in the layout it was worked out in (the section's
// minorsRow). Where its day and the birth date now give the other layout,
// it shows the figures and the total it was stored with, which the window
// takes, and no focus move works it out; the user's first change turns it
// into the layout they give, worked out anew (followFirstChange).
//
// Its help topic (the property "helpTopic") is "GEnergetico".
class ACTFISICA : public PAGINA2 {
    Q_OBJECT
  public:
    // Builds the page with the list of levels hidden. REQUIRES: model has
    // the section ACTFISICA made by makeACTFISICA, and it and settings
    // outlive the page. Throws as PAGINA2's constructor does.
    ACTFISICA(QWidget* parent, RecordModel& model, NumberSettings& settings);
    ~ACTFISICA() override;

    // True when the page shows a minor's consultation.
    bool LMENOR() const;
    // The coefficient of the level of the last adult computation.
    double NFACTOR2() const { return NFACTOR2_; }

    // The adult layout: the diary and the adult's energies shown, the list
    // hidden and without a level, the examples of rest in black, the focus
    // on the hours at rest (placeFocus).
    void MAYOR();
    // The minor layout: the diary and the basal and activity energies
    // hidden, the captions of the two requirements, the advice in blue, the
    // list shown with the focus (placeFocus), and level 2 when none is
    // chosen; the energies of a consultation not stored yet are worked out
    // at once, and the page stays unmodified.
    void MENOR();
    // The minor's computation, whatever the date.
    void EDFOCUSCHGMENOR();
    // The computation a field's focus gain runs, for a changed consultation:
    // a value typed and saved at once is stored with the total it gives.
    // One the user left alone stays as stored.
    void workOutBeforeSave() override;
    // The patient's age or birth date may have changed: LMENOR follows it
    // (followLayout).
    void patientAgeChanged();

  protected:
    // The form view, then the layout LMENOR asks for.
    void formView() override;
    void historyView() override;
    // Marks the page, except for the texts that are never stored and for
    // what showing the form view writes.
    void EDITCHANGE(QWidget* control) override;
    // A level picked marks the page and computes.
    void LISTBOXSELECT(QWidget* control) override;
    // A minor's preset level that gives a total counts as picked.
    void newConsultationShown() override;
    // The level list for a child, the hours at rest for an adult.
    QWidget* missingField() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What the user sets for one layout: the child's level (0 in the
    // adult's) and the diary's hours.
    struct LayoutChoice {
        int level = 0;
        std::array<double, 5> hours{};
    };

    void POSTINIT();
    void watchDate();
    // The page's values taken, LMENOR again by the consultation's day and
    // the birth date (followPatientAge): a stored row the user left alone
    // keeps the layout it was worked out in. When it changes, a form view
    // takes the layout it now asks for (switchLayout) and counts as
    // modified; behind the history, a modified page is worked out for it
    // as the form would be, and stays modified; an unmodified one only takes
    // LMENOR, to be laid out when shown.
    void followLayout();
    void switchLayout();
    void placeFocus(QWidget* first);
    void takeLayoutChoice();
    // The page shows a stored row the user has not changed in the layout it
    // was worked out in, which its day and the birth date no longer give.
    bool showsStoredRow() const;
    // The page became modified with the change just made: a stored row
    // shown in its own layout follows the one its day and birth date give.
    void followFirstChange(bool wasModified);
    void EDITFOCUSCHANGE(QWidget* control);
    ActivityHours showDiary(QWidget* focused);
    void computeAdult(QWidget* focused);
    // The examples, the total hours, the factor and the level's text.
    std::array<QWidget*, 4> adultsShownFields() const;
    void showExamples(QWidget* focused);
    double basalEnergy() const;
    double pregnancyOrLactation() const;
    void correctForBodyMass();
    void giveWindowTotal(double total);
    int chosenLevel() const;
    void chooseLevel(int level);
    void setDiaryShown(bool shown);
    void setCaption(const char* name, const QString& caption);
    void setTextColour(QWidget* control, const QColor& colour);
    void watchFocus();
    bool neverStored(const QWidget* control) const;
    LayoutChoice currentChoice() const;
    void putChoice(const LayoutChoice& choice);
    void clearEnergies();

    RecordModel& model_;
    AssessmentReferences references_;
    std::array<RIGHTSLE*, 5> hours_;
    RIGHTSLE* total_;
    RIGHTSLE* factor_;
    QLineEdit* diagnosis_;
    QPlainTextEdit* message_;
    RIGHTSLE* basal_;
    RIGHTSLE* activity_;
    RIGHTSLE* extra_;
    RIGHTSLE* correction_;
    RIGHTSLE* adjustment_;
    RIGHTSLE* energyTotal_;
    QComboBox* levels_;
    RIGHTSLE* date_;
    double NFACTOR2_ = 0;
    bool showingForm_ = false;     // the form view is being laid out
    QWidget* typingIn_ = nullptr;  // the field focused as the layout switches
    // The choices kept aside for the adult's layout [0] and the minor's [1].
    std::array<std::optional<LayoutChoice>, 2> keptChoices_;
};

}  // namespace vitaplena
