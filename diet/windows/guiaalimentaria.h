#pragma once

#include <QString>

#include "diet/guide_section.h"
#include "record/windows/pagina2.h"

class QShowEvent;

namespace vitaplena {

struct AppContext;
struct NumberSettings;
struct CellEditEvent;
class BARRAYSERVER;
class BBROWSER;

// The food-equivalent guide page: the wished shares, the energy, the guide
// grid BGUIAALIM whose only editable column is the number of equivalents
// (a text that is no number, typed_number.h, is refused and the cell kept),
// and its print. The page holds no rule of its own: the guide's section
// decides what is computed and when, and the page shows it. The guide is
// computed when its form view is shown (dated today or undated; one loaded
// only for another energy than it was stored with), when a cell is accepted
// and when a share changes; never while the record opens a patient or
// starts one. Its form shown, a guide dated today or undated follows the
// record's energy (followEnergy) once the page is shown and before a save,
// never while it paints.
class GUIAALIMENTARIA : public PAGINA2 {
    Q_OBJECT
  public:
    // REQUIRES: model has the section GUIAALIMENTARIA, a GuideSection.
    GUIAALIMENTARIA(QWidget* parent, RecordModel& model, NumberSettings& settings,
                    AppContext& context);
    ~GUIAALIMENTARIA() override;

    GuideSection& guide() const;
    BBROWSER* BGUIAALIM() const { return grid_; }
    BARRAYSERVER& OBGUIAALIM() const { return *rows_; }

    // CARGA: the section's guide in the grid.
    void CARGA();
    // Ends the grid's edit in progress, keeping its value.
    void REPASA();
    // The guide's form shown, dated today or undated, with another energy
    // than the record's: computed for the record's energy, its rows 1-12
    // kept, and modified.
    void followEnergy();

  public slots:
    // A new guide dated today with the record's energy, computed; the page
    // is modified at once.
    void NUEVO() override;
    void PIMPRIME();
    void PVISTAPREVIA();

  protected:
    void formView() override;
    void EDITCHANGE(QWidget* control) override;
    void showEvent(QShowEvent* event) override;

  private:
    void setUpGrid();
    void cellEdit(CellEditEvent& event);
    void compute(GuideTrigger trigger);
    void showComputed();
    void tell(const QString& message);
    void print(bool preview);

    RecordModel& model_;
    AppContext& context_;
    BBROWSER* grid_ = nullptr;
    BARRAYSERVER* rows_ = nullptr;
    bool shownOnce_ = false;
};

}  // namespace vitaplena
