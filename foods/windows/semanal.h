#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foods/meal_times.h"
#include "foods/weekly_programme.h"
#include "foods/windows/pagina3.h"
#include "platform/ui/own_part_context.h"

namespace xbase {
class Table;
}

namespace vitaplena {

struct AppContext;
class BARRAYSERVER;
class BBROWSER;
struct CellEditEvent;
namespace ui {
class CommandRegistry;
class TableOrderModel;
}  // namespace ui

// The six tables the programme window keeps open while it exists, shared.
struct WeekWindowTables {
    std::unique_ptr<xbase::Table> comidas;  // "VpComidas.DBF"
    std::unique_ptr<xbase::Table> semanas;  // "VpSemana.DBF"
    std::unique_ptr<xbase::Table> dias;     // "VpSAMSemana.dbf"
    std::unique_ptr<xbase::Table> export_;  // "VpSapSemana.dbf"
    std::unique_ptr<xbase::Table> master;   // "MenuMaster.DBF", whole-day rows by name
    std::unique_ptr<xbase::Table> detail;   // "MenuDetail.DBF"
};

// Opens them in context's data folder. Throws xbase::Error when one cannot
// be opened.
WeekWindowTables openWeekWindowTables(const AppContext& context);

// "Programación Semanal": the saved weekly programmes, and the form of one:
// its name and a saved daily menu for each of its seven days. "&Guardar"
// stores it; "&Vista Previa" and "&Imprimir" give the week's store order for
// the diners confirmed in "Reportes de Menús"; "E&xporta" writes its dishes,
// each named by its row in the foods tables ("No Encontrado" when it has
// none), as a ".csv" in the documents folder. What the program writes into a control
// never marks the programme modified.
class SEMANAL : public PAGINA3 {
    Q_OBJECT
  public:
    // What the store order is handed: the programme's number and name, the
    // diners per meal and whether to preview.
    using StoreOrderPrint = std::function<void(long number, const QString& name,
                                               const std::vector<MenuMeal>& diners, bool preview)>;

    // REQUIRES: context outlives the window.
    SEMANAL(QWidget* parent, AppContext& context, WeekWindowTables tables,
            std::vector<MenuMeal> meals);
    ~SEMANAL() override;

    QString CSEMANAL() const;
    void setCSEMANAL(const QString& name);
    const QString& CSEMANALANT() const { return csemanalant_; }
    uint32_t NNUMSEMANA() const { return number_; }
    bool LMODIFICADO() const { return lmodificado_; }
    std::vector<MenuMeal>& ACOMENSALES() { return meals_; }
    BARRAYSERVER& BSEMANASERVER() const { return *days_; }
    QWidget* BRTABLA() const override;
    BBROWSER* BRSEMANAS() const;
    ui::TableOrderModel& listModel() const { return *list_; }
    const WeekWindowTables& tables() const { return tables_; }

    // Who prints the store order; the shell's print unless replaced.
    void setStoreOrderPrint(StoreOrderPrint print) { storeOrder_ = std::move(print); }

  public slots:
    void FORMA() override;
    void TABLA() override;
    void NUEVO() override;
    // Opens the listed programme of the list's current row; none starts a new
    // one.
    void SELECCIONA();
    void PIMPRIME(bool preview = false);
    void PVISTAPREVIA();
    void PEXPORTA();
    // Nothing to do: the day grid stores a cell when its edit ends.
    void REPASA() {}
    void TABLASEMANA() {}

  protected:
    // Every close ends here: unsaved changes are asked about first, "No" the
    // default and keeping the window open.
    void closeEvent(QCloseEvent* event) override;
    // Supr or Retroceso on a day's menu, outside its editor, takes the menu
    // off the day.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpDayGrid();
    void setUpList();
    void keepACurrentRow();
    void showProgramme(uint32_t number, const QString& name, const std::vector<WeekDay>& days);
    std::vector<WeekDay> shownDays() const;
    void CELLEDIT(CellEditEvent& event);
    void makeMenuCombo(CellEditEvent& event);
    void acceptMenu(CellEditEvent& event);
    // The current day without a menu: no name, number 0, the programme
    // modified. False, and nothing done, when the current cell is no day's
    // menu or its editor is open.
    bool clearCurrentMenu();
    void EDITCHANGE();
    void EDITFOCUSCHANGE();
    // Stores a modified programme.
    bool save() override;
    // The form emptied as for a new programme, nothing left unsaved.
    void discardEdits() override;
    QString unsavedItem() const override;
    // A modified programme saved, and one to output: false (told) when not.
    bool readyForOutput();
    void tell(const QString& message);

    AppContext& context_;
    WeekWindowTables tables_;
    std::vector<MenuMeal> meals_;
    BARRAYSERVER* days_ = nullptr;
    ui::TableOrderModel* list_ = nullptr;
    StoreOrderPrint storeOrder_;
    uint32_t number_ = 0;
    QString csemanalant_;
    bool lmodificado_ = false;
    bool renameAsked_ = false;
    bool writing_ = false;
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

// Told when an output is asked of a programme never stored.
QString weekNotSavedMessage();

// Makes the menu command "SEMANAL" open the programme window, one at a time,
// with the shell's standard menu. While the meal-time list holds the meal
// times, or a table cannot be opened, a message says so and no window opens.
void registerWeekWindow(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
