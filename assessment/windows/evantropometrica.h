#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <set>
#include <vector>

#include "assessment/anthropometry_age_layout.h"
#include "assessment/anthropometry_age_rework.h"
#include "assessment/anthropometry_indicators.h"
#include "assessment/ideal_fat.h"
#include "assessment/record_assessment.h"
#include "platform/ui/own_part_context.h"
#include "record/windows/pagina2.h"
#include "store/app_context.h"

class QFocusEvent;
class QLineEdit;

namespace vitaplena {

struct NumberSettings;

// "Evaluación Antropométrica", the anthropometric evaluation of a
// consultation ("Consulta1.DBF"): the measurements the dietitian takes, the
// body composition typed or received from an analyser, and the indicators
// (index, basal energy, % of habitual weight, waist-hip ratio, skinfold sum,
// arm muscle area, % fat, ideal range, excess fat) worked out as the focus
// moves between the fields (AnthropometryIndicators), and as a value comes
// into a field without a move: handed back by the calculator, or taken by a
// save from the keyboard.
//
// What the user types marks the page modified, and so does what the page
// works out into a field while the user moves through it, and the
// measurements "&Nuevo" carries from the last evaluation. The ideal range
// written when the page is shown does not: it is shown only, never stored.
// Showing or loading a consultation leaves the page unmodified.
//
// Its caption is "Evaluación Antropométrica" and its help topic (the
// property "helpTopic") "EvAntropometrica".
//
// The page owns the record window's fat look-ups for the patient shown
// (assessment()), so the reference tables are read once for the window's
// life and what the clinical report asks of the record is there too.
class EVANTROPOMETRICA : public PAGINA2 {
    Q_OBJECT
  public:
    // Builds the page on the section EVANTROPOMETRICA of model. globals
    // gives the settings globals as they stand: the analyser's model (LBC418:
    // the one that gives segmental values) and line (empty: the globals as
    // first set).
    // REQUIRES: model has that section (makeEVANTROPOMETRICA), and it and
    // settings outlive the page. Throws as PAGINA2's constructor does.
    EVANTROPOMETRICA(QWidget* parent, RecordModel& model, NumberSettings& settings,
                     std::function<SettingsGlobals()> globals = {});
    ~EVANTROPOMETRICA() override;

    // The record window's PCTGRASA and PCTIDEAL for the patient shown.
    RecordAssessment& assessment() { return assessment_; }
    // The ideal range of body fat GETIDEAL kept last; {0, 0} at first.
    IdealFatRange AIDEAL() const { return AIDEAL_; }

    // The layouts by age: the caption of the waist and which fields are open.
    void BEBE();
    void NINO();
    void ADULTO();
    // The layout for the patient shown, by birth date and age on today.
    void MODEVALANTRO(xbase::Date today);
    // The evaluation the page holds, open in its form or behind its history,
    // after a mended birth date changed the age the rules read: what they
    // gave at the age its figures were worked out at (figuresAge: basal
    // energy, body-mass index, frame, skinfold fat, excess) is worked out at
    // the new age (AnthropometryIndicators::reworkForAge); what the user
    // typed or chose, or the analyser gave, stays, fat and lean mass among
    // them. Only what changes marks the page. Nothing without a birth date.
    // The stored evaluation it reworks is reworked again when chosen again
    // from the history while the mend is not saved (consultationChosen).
    void reworkForAge();
    // The age the rules read when the figures of the evaluation held were
    // worked out: the stored birth date's as of today for one shown as
    // stored, the window's for a new one, and the age it was last reworked
    // for.
    RuleAge figuresAge() const { return figuresAge_; }

    // The previous evaluation's measurements into the fields, 0 for the %
    // of habitual weight, and the waist-hip ratio and arm muscle area they
    // give; nothing for a patient without one.
    void CARRYON();
    // Fills in the indicators still at zero; nothing on the page calls it.
    void REVISACALCS();
    // The patient's ideal range and its text, as shown: written only when
    // the text changes, and never marking the page.
    void GETIDEAL();

    // Empties the six fields typed only (never stored) and the frame when
    // no consultation is loaded, so nothing of one patient reaches the next;
    // the page stays unmodified, the evaluation it holds shown as stored.
    void clearForAnotherPatient();
    // Gives the section what the page keeps apart from its fields: AIDEAL.
    void takeOwnValues() const;

  public slots:
    // "&Nuevo": a new evaluation dated today with the last measurements.
    void NUEVO() override;
    // "Recibe los &Datos": a reading of the analyser through "Recepción de
    // Datos" onto the page (importAnalyserReading), which it leaves
    // modified; a record that cannot be read is said and changes nothing.
    void PBRECIBE();
    // "Análisis &Segmentado": the segmental values to see and correct; those
    // accepted replace the page's and mark it modified.
    void PBSEGMENTADO();

  protected:
    void EDITCHANGE(QWidget* control) override;
    // The evaluation a mend of the birth date reworked, chosen again while
    // the mend is not saved: its stored figures are those of the stored
    // birth date's age, and a save would store them beside the new one, so
    // they are worked out again, from that age to the shown one (both as of
    // today), and the evaluation counts as changed. Any other evaluation
    // comes as stored, its figures those of the stored birth date's age.
    void consultationChosen() override;
    // A new evaluation's figures are worked out at the window's age.
    void newConsultationShown() override;
    void formView() override;
    void historyView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void POSTINIT();
    void linkCaptions();
    void closeFrameList();
    void watchFocus();
    void EDITFOCUSCHANGE(const QString& control);
    AnthropometryFields atRuleAge(const AnthropometryFields& now);
    void worksOutCarriedIndicators();
    void setLayoutByAge(AnthropometryLayout layout);
    AnthropometryFields readFields() const;
    void writeFields(const AnthropometryFields& before, const AnthropometryFields& after);
    void writeNumber(const char* property, double value);
    void writeIdealText(const QString& text);
    double numberOf(const char* property) const;
    void showMissingBirthDate();
    bool reportingTableErrors(const std::function<void()>& step);
    void reworkFrom(RuleAge before);
    RuleAge storedBirthDateAge() const;

    RecordModel& model_;
    NumberSettings& settings_;
    std::function<SettingsGlobals()> globals_;
    RecordAssessment assessment_;
    AnthropometryIndicators indicators_;
    IdealFatRange AIDEAL_;
    // The % of fat the skinfold table gave last.
    double tableFat_ = 0;
    // The dates of the stored evaluations mends of the patient's birth date
    // reworked (an empty one for a new evaluation).
    std::set<xbase::Date> reworked_;
    RuleAge figuresAge_;
    // The fields as they stood when figuresAge_ was set by a choice or a
    // rework: what the rules gave at that age, before any change since.
    AnthropometryFields shownAtFiguresAge_;
    bool quiet_ = false;                                  // the page writes what is shown only
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason;  // of the last focus change
    QRect waistCaptionPlace_;                             // as laid out, one line
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

}  // namespace vitaplena
