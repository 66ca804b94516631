#pragma once

#include <QString>
#include <cstdint>

#include "assessment/ideal_fat.h"

namespace vitaplena {

class RecordAssessment;
class RecordModel;
struct RuleAge;
struct RuleSubject;

// What the anthropometric page shows, as the indicators read and write it:
// each number as its field shows it at the moment (0 for an empty field).
struct AnthropometryFields {
    double NTIPOCUERPO = 0;  // frame: 1 small, 2 medium, 3 large, 0 none
    double NALTURA = 0;      // cm
    double NPESO = 0;        // kg
    double NCINTURA = 0;     // cm (head circumference for a baby)
    double NCADERA = 0;      // cm
    double NBRAZO = 0;       // cm
    double NMUNECA = 0;      // cm
    double NBICIPITAL = 0;   // mm
    double NTRICIPITAL = 0;  // mm
    double NSUBESCAPULAR = 0;
    double NSUPRAILIACO = 0;
    double NPCTGRASACORP = 0;
    double NMGRASA = 0;
    double NMMAGRA = 0;
    double NAGUA = 0;        // kg of total body water
    double NIMPEDANCIA = 0;  // ohm
    double NPCTPESOHAB = 0;
    double NIMC = 0;
    double NGEB = 0;
    double NICC = 0;
    double NSUMPLIEGUES = 0;
    double NAMB = 0;
    double NEXCESOGRASA = 0;
    QString CPCTIDEALGRASA{};
    IdealFatRange AIDEAL{};  // the range GETIDEAL kept last
    // The % of body fat the skinfold table gave last, 0 when it gave none:
    // while NPCTGRASACORP is that figure, it is the table's and goes when
    // the table no longer applies; a % typed or received stays.
    double tableFat = 0;

    bool operator==(const AnthropometryFields&) const = default;
};

// The anthropometric page's computations over its fields and the record
// window's patient, without widgets: the indicators the page recomputes as
// the focus moves between its fields, and the review that fills in those
// still at zero.
//
// No age counts as missing only without a birth date: a child under one
// year with a birth date (age 0) gets basal energy, and the frame stays for
// adults only. The operations that return bool return true when the
// missing-birth-date box is due (missingBirthDateMessage()); they then leave
// their fields as they were.
class AnthropometryIndicators {
  public:
    // REQUIRES: model and lookups outlive this object; lookups answers for
    // model's patient.
    AnthropometryIndicators(RecordModel& model, RecordAssessment& lookups);

    // Basal energy and body-mass index into the page and the window's NGEB
    // and NIMC.
    bool CALCIMCYGEB(AnthropometryFields& page);
    // The frame from height and wrist, for an adult.
    bool CALCCOMPLEXION(AnthropometryFields& page);
    // Each of these leaves its field as it was when its inputs do not allow it.
    void CALCPCTPESOHAB(AnthropometryFields& page) const;
    void CALCICC(AnthropometryFields& page) const;
    void CALCAMB(AnthropometryFields& page) const;
    void CALCPLIEGUES(AnthropometryFields& page) const;
    // The patient's ideal range into AIDEAL, and its text.
    void GETIDEAL(AnthropometryFields& page);
    // The excess fat over the range GETIDEAL kept last.
    void CALCEXCESO(AnthropometryFields& page) const;
    // The % of body fat from the four-fold table for the page's sum, as its
    // rule allows (skinfoldTableFat). Otherwise a % the table gave goes, with
    // its excess, and any other % stays.
    void takeSkinfoldTableFat(AnthropometryFields& page);
    // After a mended birth date changed the age the rules read from before
    // to the window's: the figures they gave at before are worked out anew
    // (reworkForAge), and the window's weight, energy and index are the
    // page's. Nothing without a birth date.
    void reworkForAge(AnthropometryFields& page, RuleAge before);

    // What a change of focus on the field named control recomputes, every
    // matching rule in order: weight or height (the window's weight first,
    // then energy and index); wrist (frame); weight (% of habitual weight,
    // 0 without one);
    // waist or hip (ratio); arm or triceps (arm muscle area); any skinfold
    // (sum, % fat from the table as its rule allows, ideal range, excess);
    // % fat (excess).
    bool EDITFOCUSCHANGE(const QString& control, AnthropometryFields& page);

    // Fills in the indicators still at zero (body_indicators_review.h) and
    // gives the window the energy and index.
    bool REVISACALCS(AnthropometryFields& page);

  private:
    bool birthDateMissing() const;
    // The window's patient as the steps by age read it.
    RuleSubject subject() const;
    void skinfoldChain(AnthropometryFields& page);

    RecordModel& model_;
    RecordAssessment& lookups_;
};

}  // namespace vitaplena
