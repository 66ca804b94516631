#pragma once

#include <QString>
#include <functional>

#include "platform/ui/own_part_context.h"
#include "record/windows/pagina2.h"
#include "xbase/date.h"

class QCheckBox;
class QLineEdit;

namespace vitaplena {

class DATESLE1;
class RecordModel;
struct NumberSettings;

// "Datos Ginecológicos", the gynaecology page of the patient record: a
// woman's menstrual and obstetric data for one consultation, shown from and
// given back to the section GINECOLOGICOS of model ("Consulta5.DBF").
//
// The page keeps the record's facts LEMBARAZO and LLACTANCIA as its boxes
// are clicked, and shows its dependent fields itself (DISPOCULTOS): the
// weeks of pregnancy CSEMANAS while pregnancy is ticked and the FUM is a
// whole date from 1900 on (hidden as soon as an edit leaves it otherwise),
// the year of menopause while menopause is ticked. The weeks are derived and
// never stored.
//
// The weeks are worked out again on every click on the page and on every
// change of an edit while a FUM is set and pregnancy is ticked, but never
// twice for one change: LENPROCESO, set while DISPOCULTOS runs, makes the
// next such change (the write of the weeks themselves, or the next edit
// change when none was written) only clear it.
//
// What the user types or clicks marks the page modified; nothing the
// program writes does, the weeks included. A FUM field left holding a text
// that is no date, or a date after today, is said in a message box, and so
// is a date after today picked from the calendar.
class GINECOLOGICOS : public PAGINA2 {
    Q_OBJECT
  public:
    using Today = std::function<xbase::Date()>;

    // Builds the page with its dependent fields hidden. today gives the day
    // the weeks are counted to. REQUIRES: model has the section
    // GINECOLOGICOS made by makeGINECOLOGICOS, and it and settings outlive
    // the page. Throws as PAGINA2's constructor does.
    GINECOLOGICOS(QWidget* parent, RecordModel& model, NumberSettings& settings, Today today);
    ~GINECOLOGICOS() override;

    // Works out the weeks of pregnancy and shows or hides the dependent
    // fields: sets LENPROCESO; while pregnancy is ticked and the FUM is a
    // whole date,
    // writes weeksText into CSEMANAS (an edit change) and shows it, else
    // hides it with its text as it was; shows label 116 and field 117 only
    // while menopause is ticked.
    void DISPOCULTOS();

    bool LENPROCESO() const { return LENPROCESO_; }
    // What the weeks field holds.
    QString CSEMANAS() const;

  protected:
    // Marks the page (not for the weeks the page writes), then recomputes
    // the weeks while a FUM is set and pregnancy is ticked, unless
    // LENPROCESO says this change is the one to let pass.
    void EDITCHANGE(QWidget* control) override;
    // DISPOCULTOS on every click; a box marks the page, and the pregnancy
    // and lactation boxes give the record their state.
    void BUTTONCLICK(QAbstractButton* control) override;
    // The form view hides at once the dependent fields DISPOCULTOS would
    // hide, without working the weeks out again.
    void formView() override;

  private:
    void POSTINIT();
    void hookSection();
    void shownLoaded();
    void shownInitialised();
    void showDependentFields();
    void writeWeeks(const QString& text);
    void checkLastPeriod();
    bool pregnancyDated() const;

    RecordModel& model_;
    Today today_;
    DATESLE1* fum_;
    QCheckBox* pregnancy_;
    QCheckBox* lactation_;
    QCheckBox* menopause_;
    QLineEdit* weeks_;
    bool LENPROCESO_ = false;
    QString warnedFum_;           // the FUM text last said wrong, so it is said once
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

}  // namespace vitaplena
