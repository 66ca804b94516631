#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "record/dated_section.h"
#include "record/record_pages.h"
#include "store/app_context.h"
#include "xbase/date.h"

namespace vitaplena {

class RecordModel;
struct NumberSettings;

// A page of the record window as the window handles every page alike: its
// widget, and the way values travel between it and the record model.
class RecordPageView {
  public:
    virtual ~RecordPageView() = default;

    virtual QWidget* widget() = 0;
    // Shows what the model holds for the page, modified flag included.
    virtual void showModel() = 0;
    // Gives the model what the page holds, before a save or a close.
    virtual void takeIntoModel() = 0;
    // Before a save: what the page's rules give from the values it shows,
    // for a rule that runs as the focus moves, which a save need not bring.
    virtual void workOutBeforeSave() {}
    // Back to the history view; a page without history stays as it is.
    virtual void TABLA() {}
    // The window shows another patient, opened or new, after showModel: a
    // page drops what it keeps of the patient shown before.
    virtual void patientShown() {}
    // The patient's birth date or age may have changed: once a patient is
    // shown, and whenever the personal page works the age out again. A page
    // that works the window's facts out from them (the evaluation's basal
    // energy) does it here.
    virtual void patientFactsChanged() {}
    // After every page's patientFactsChanged: a page that reads the facts
    // the others work out (the energy page reads the basal energy) follows.
    virtual void patientFactsWorkedOut() {}
};

// What a page is made with: its tab control as parent, the record model, the
// program's number settings, the day it is, the record window's own
// operation that shows its "Tab&la" button once a page shows its form, the
// settings globals as they stand (the analyser's model and line; empty: the
// globals as first set), and the window's operation that gives the model
// every page as it stands on screen, for a print that reads other pages
// (empty outside a record window).
struct PageHost {
    QWidget* parent = nullptr;
    RecordModel& model;
    NumberSettings& settings;
    std::function<xbase::Date()> today;
    std::function<void()> MUESTRABOTON;
    std::function<SettingsGlobals()> globals{};
    std::function<void()> takePages{};
};

// One page the record window can show: what it registers with the model and
// how its widget is made.
struct RecordPageMaker {
    RecordPage page;
    // The dated page's section, made once per window; empty for a page
    // without consultations.
    std::function<std::unique_ptr<DatedSection>()> section;
    std::function<std::unique_ptr<RecordPageView>(PageHost& host)> make;
};

// The pages of the patient record itself, in tab order; the subsystems above
// add theirs with placedPages.
std::vector<RecordPageMaker> recordPageMakers();

// pages and more together, sorted by their place in the tab order.
std::vector<RecordPageMaker> placedPages(std::vector<RecordPageMaker> pages,
                                         std::vector<RecordPageMaker> more);

}  // namespace vitaplena
