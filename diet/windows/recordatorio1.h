#pragma once

#include <QString>
#include <array>
#include <optional>

#include "record/windows/pagina2.h"

class QPushButton;
class QTabWidget;

namespace vitaplena {

struct AppContext;
struct NumberSettings;
class RecallSection;
class RECORDET;
class RESUMEN;

// A 24-hour recall page (day 1, 2 or 3 = the weekend): the five meals' grids
// and "Resumen" in the tabs TRECORDET, the print buttons shown only while
// "Resumen" is. The summary is computed on an accepted cell, a load, a new
// recall, GETINFO, when "Resumen" is shown and before a print; never while
// painting. A failure is told once until it changes or the summary computes;
// a print whose summary fails is refused with that failure, told again.
class RECORDATORIO1 : public PAGINA2 {
    Q_OBJECT
  public:
    // REQUIRES: model has the section RECORDATORIO<day>, a RecallSection.
    RECORDATORIO1(QWidget* parent, RecordModel& model, NumberSettings& settings,
                  AppContext& context, int day);
    ~RECORDATORIO1() override;

    int day() const { return day_; }
    RecallSection& recall() const;
    QTabWidget* TRECORDET() const { return tabs_; }
    // The grid page of meal 1-5.
    RECORDET* meal(int meal) const { return meals_.at(static_cast<size_t>(meal - 1)); }
    RESUMEN* summary() const { return resumen_; }

    // The section's meals in the grids and its summary rows in "Resumen".
    void INICIAPLATILLOS();
    // Every grid's edit ended, keeping its value, and the grids' lines
    // handed to the section.
    void takeMeals();
    // The "% IDR" bases read again, then the summary computed.
    void GETINFO();
    // The summary computed from the grids' lines as they stand and shown; a
    // failure is told (the first failing meal's when several fail).
    void computeSummary();

  public slots:
    void NUEVO() override;
    // Ends the edit of the meal grid shown, keeping its value.
    void REPASA();
    void PIMPRIME();
    void PVISTAPREVIA();

  protected:
    void formView() override;
    void historyView() override;

  private:
    void handMeals();
    void tabChanged(int index);
    void showPrintButtons(bool shown);
    // computeSummary without telling: the rows shown, and the failure to
    // tell, none when the whole day was computed.
    std::optional<QString> summaryFailure();
    // The summary computed for a print; true when it fails, the failure then
    // told.
    bool summaryRefusesPrint();
    void tell(const QString& failure);
    void print(bool preview);

    RecordModel& model_;
    AppContext& context_;
    int day_;
    QTabWidget* tabs_ = nullptr;
    std::array<RECORDET*, 5> meals_{};
    RESUMEN* resumen_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* print_ = nullptr;
    int shownTab_ = 0;
    QString lastFailure_;
};

}  // namespace vitaplena
