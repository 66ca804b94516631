#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "diet/analysis_rows.h"
#include "diet/report_prints.h"
#include "diet/reports_section.h"
#include "record/windows/pagina2.h"
#include "store/app_context.h"

namespace vitaplena {

struct NumberSettings;
class RecordAssessment;
namespace ui {
class XTABCONTROL;
}

// The sub-page shown on both tabs of the reports page: "Vista Previa" and
// "Imprimir", whose clicks the reports page answers, and the line NOMBRE.
class RANALISISDIETA : public QWidget {
    Q_OBJECT
  public:
    // name: the tab's name, RANALISISDIETA or DIAGCLINICO. owner answers the
    // buttons. REQUIRES: owner has the methods VISTAPREVIA and IMPRIMIR.
    RANALISISDIETA(QWidget* owner, const QString& name);
};

// "Reportes", the record window's page that prints, for a date of the
// patient's food guides, the diet analysis (tab "Análisis de Dieta") or the
// clinical diagnosis (tab "Diagnóstico Clínico"). Its date never marks the
// page modified: it stores nothing, so it never holds a save or a close.
class REPORTES : public PAGINA2 {
    Q_OBJECT
  public:
    // takePages gives the model the other pages as they stand on screen;
    // globals the settings globals as they stand (empty: context's). REQUIRES:
    // model has the section REPORTES and outlives the page.
    REPORTES(QWidget* parent, RecordModel& model, NumberSettings& settings, AppContext& context,
             std::function<void()> takePages = {}, std::function<SettingsGlobals()> globals = {});
    ~REPORTES() override;

    ui::XTABCONTROL* TANALISISDIETA() const { return tabs_; }
    RANALISISDIETA* ANALISISDIETA() const { return analysis_; }
    RANALISISDIETA* DIAGCLINICO() const { return diagnosis_; }

    // Previews (true) or prints the report of the selected tab for the page's
    // date (today when empty), after the report tables are written; a refusal
    // (a date typed wrong, a patient never saved, a report definition missing, a lock held
    // elsewhere, a date without a diagnosis) is told and nothing prints.
    void print(bool preview);

  public slots:
    void VISTAPREVIA();
    void IMPRIMIR();

  protected:
    void formView() override;
    void historyView() override;
    // Nothing the user does on this page is a change to save.
    void EDITCHANGE(QWidget* control) override;
    void BUTTONCLICK(QAbstractButton* control) override;
    void LISTBOXSELECT(QWidget* control) override;

  private:
    ReportsSection& reports() const;
    // The analysis rows of the window's "Equivalentes.Dbf"; none, and the
    // table's fault told, when it cannot give them.
    const AnalysisTemplate* analysisRows();
    std::optional<ReportTab> selectedTab() const;
    void printJob(bool preview, ReportTab tab, xbase::Date date);

    RecordModel& model_;
    AppContext& context_;
    std::function<void()> takePages_;
    std::function<SettingsGlobals()> globals_;
    ui::XTABCONTROL* tabs_ = nullptr;
    RANALISISDIETA* analysis_ = nullptr;
    RANALISISDIETA* diagnosis_ = nullptr;
    std::unique_ptr<RecordAssessment> assessment_;
};

}  // namespace vitaplena
