#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/binder.h"
#include "platform/ui/own_part_context.h"
#include "record/patient_age.h"
#include "record/patient_row.h"
#include "xbase/date.h"

class QComboBox;
class QLineEdit;

namespace vitaplena {

struct NumberSettings;
class DATESLE;

// "Datos Personales", the first page of the patient record: the patient's
// names, birth date, sex, occupation, telephones and e-mail, with the age and
// the class of age and sex derived from them. The page never touches a table:
// its owner fills it from a patient row and takes the row back. Whenever an
// edit of the page gains or loses the focus, and whenever a sex is chosen,
// it recomputes the age and the class and tells its owner what they mean for
// the rest of the record.
class PERSONALES : public QWidget {
    Q_OBJECT
  public:
    using Today = std::function<xbase::Date()>;

    // Builds the page from its layout with the age and the class hidden.
    // settings must outlive the page; today gives the day ages are counted
    // on (the program passes xbase::Date::today).
    PERSONALES(QWidget* parent, NumberSettings& settings, Today today);
    ~PERSONALES() override;

    // Shows the personal members of row: the names, the birth date, the
    // occupation, the telephones, the e-mail and the sex (the list item that
    // begins with the stored letter; none for a blank). Clears LMODIFICADO.
    // The age and the class stay as they were until the next focus change
    // of an edit.
    void showRow(const PatientRow& row);

    // row with its personal members replaced by what the page holds: texts
    // without trailing blanks, the sex as its stored letter ("H" or "M"),
    // or row's own sex while the list has no item chosen.
    PatientRow values(PatientRow row) const;

    // Why the birth date typed is not to be stored (recordDateFault, against
    // the date last shown); none when it may be.
    std::optional<QString> birthDateFault() const;
    // The birth date's field when birthDateFault names it; else none.
    QWidget* refusedBirthDate() const;

    // The age in whole years of the last age computed; 0 while the birth
    // date is empty, after today or refused.
    uint32_t NANIOS() const;
    // True once the user has changed a field since the last showRow.
    bool LMODIFICADO() const { return modified_; }

    // Computes the age from the birth date and shows it, or hides it while
    // the date is empty, after today or before 1900 (a slip, unless it is the
    // date shown). A known age emits ageComputed; a date after today or a
    // slip emits birthDateSlip the first time it is met.
    void DISPEDAD();
    // Hides the age while birthDateFault refuses the date typed, which a
    // save may meet before any focus change has shown it; tells nothing and
    // keeps the last age computed (NANIOS) for the next DISPEDAD to judge.
    void hideAgeOfRefusedDate();
    // Shows the class of the sex and the last age computed and emits
    // classShown; hides it, emitting nothing, while either is missing.
    void DISPCLAS();

  signals:
    // An age was computed from DNACIMIENTO: the record keeps the date and the
    // years as NEDAD, and picks the anthropometric layout for them.
    void ageComputed(xbase::Date DNACIMIENTO, quint32 NEDAD);
    // A class is shown: whether the patient is a woman (LESMUJER) and
    // whether the gynaecology tab is offered (a woman older than 10).
    void classShown(bool LESMUJER, bool showsGynaecology);
    // The birth date lies after today, or before 1900; message says so in
    // Spanish. Emitted once for each such date typed, not at every focus
    // change.
    void birthDateSlip(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void POSTINIT();
    void fillSexes();
    void linkCaptions();
    void limitTexts();
    void watchEdits();
    void EDITFOCUSCHANGE();
    void userEdited();
    void reportSlip(xbase::Date birth, const QString& message);
    QLineEdit* edit(const char* name) const;
    QComboBox* sexList() const;
    DATESLE* birthDate() const;

    Today today_;
    ui::Binder binder_;
    PatientAge age_;
    xbase::Date warnedBirth_;  // the slip last reported
    xbase::Date shownBirth_;   // the birth date last shown
    bool modified_ = false;
    bool loading_ = false;        // the program, not the user, is filling the fields
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

}  // namespace vitaplena
