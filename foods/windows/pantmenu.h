#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/barrayserver.h"
#include "foods/meal_times.h"
#include "foods/menu_reports.h"
#include "foods/menu_summary.h"
#include "foods/menu_tables.h"
#include "foods/shopping_list.h"
#include "foods/windows/pagina3.h"
#include "platform/ui/own_part_context.h"

namespace xbase {
class Table;
}

namespace vitaplena {

class MENUREPS;

struct AppContext;
struct LoadedMenu;
class COMIDADET;
class RESUMEN1;
namespace ui {
class CommandRegistry;
class XTABCONTROL;
}  // namespace ui

// The tables the menu window keeps open while it exists, each opened shared.
struct MenuWindowTables {
    std::unique_ptr<xbase::Table> foods;     // the shipped foods (CBDINGREDS)
    std::unique_ptr<xbase::Table> personal;  // "Personal.DBF"
    std::unique_ptr<xbase::Table> master;    // "MenuMaster.DBF"
    std::unique_ptr<xbase::Table> detail;    // "MenuDetail.DBF"
};

// Opens the menu window's tables in context's data folder. Throws
// xbase::Error, naming nothing, when one cannot be opened.
MenuWindowTables openMenuWindowTables(const AppContext& context);

// "Menús": the saved daily menus, listed with the day's nutrients, and the
// form of one menu: its name, a page of dishes per meal time, "Resumen" and
// "Reportes". The list opens a menu ("S&elecciona") or starts one
// ("&Nuevo"); "&Guardar" stores the menu shown, "&Terminar" stores it and
// goes back to the list, and in the list closes the window.
//
// The menu is modified (LMODIFICADO) by the user's edits: the name, a meal's
// cell, a rise of the diners on "Resumen", a rename confirmed; and by an
// opening that weighed a stored line to other grams than it stored. What the
// program writes into a control never marks it. The summary is computed when
// "Resumen" is shown and when a meal's grid changed, never while painting; a
// failing meal is told once until the failure changes or the summary computes.
// The print buttons show exactly while the form shows "Reportes".
class PANTMENU : public PAGINA3 {
    Q_OBJECT
  public:
    // Over tables, one meal page per meal (readMenuMeals). REQUIRES: context
    // and its lists outlive the window; meals is not empty.
    PANTMENU(QWidget* parent, AppContext& context, MenuWindowTables tables,
             std::vector<MenuMeal> meals);
    ~PANTMENU() override;

    // The name the form shows; written by the program, it marks nothing.
    QString CMENU() const;
    void setCMENU(const QString& name);
    // The name as last loaded or confirmed.
    const QString& CMENUANT() const { return cmenuant_; }
    // The menu shown: its number (0 until stored), diners, last save.
    uint32_t NNUMMENU() const { return menu_.number; }
    double NNUMCOMENSALES() const { return menu_.diners; }
    const xbase::Date& DFECHA() const { return menu_.date; }
    const QString& CHORA() const { return menu_.time; }
    bool LMODIFICADO() const { return lmodificado_; }

    // The meal pages: their count, titles and meal times; the tabs' names
    // ("COMIDADET", "PAGINA02" ..., "RESUMEN", "REPORTES") and titles (the
    // meals' names, "Resumen", "Reportes").
    int NTOTCOMIDAS() const { return static_cast<int>(pages_.size()); }
    const std::vector<MenuMeal>& ACOMENSALES() const { return meals_; }
    const QStringList& ATABSR() const { return atabsr_; }
    const QStringList& ATITS() const { return atits_; }
    std::vector<QWidget*> ATABPAGS() const;
    // Meal meal's page (1 the first) and the lines of each meal's grid.
    COMIDADET* meal(int meal) const { return pages_.at(static_cast<size_t>(meal - 1)); }
    std::vector<BARRAYSERVER*> ASERVIDORES() const;
    BARRAYSERVER* SERVIDORUNO() const;
    MenuSummary& SERVIDORRESUMEN() { return summary_; }
    RESUMEN1* RESUMEN() const { return resumen_; }
    MENUREPS* REPORTES() const { return reportes_; }
    const std::vector<MenuReportChoice>& AREPORTES() const { return menuReportChoices(); }

    BARRAYSERVER& BMENUSERVER() const { return *menuList_; }
    QWidget* BRTABLA() const override;
    ui::XTABCONTROL* TCOMIDADET() const { return tabs_; }

    // Kept for the menu window's callers of old: the tab control, and four
    // values never set.
    ui::XTABCONTROL* DESAYUNO() const { return tabs_; }
    QVariant COLACION() const { return {}; }
    QVariant COMIDA() const { return {}; }
    QVariant REFRIGERIO() const { return {}; }
    QVariant CENA() const { return {}; }
    QString SPAGINA() const { return {}; }
    uint32_t NNUMSEMANA() const { return nnumsemana_; }

    // Gives meal i's grid the lines of element i - 1; meals past the list
    // keep theirs.
    void INICIAPLATILLOS(const std::vector<std::vector<BARRAYSERVER::Row>>& lines);
    // The saved menus listed afresh; an unreadable table is told.
    void TABLAMENU();
    // The list's grid over BMENUSERVER, centred, captions and widths of
    // AENCABEZADOSNOMBRE and AANCHOSNOMBRE (the number's column as wide as
    // its caption needs), caption height 57, two frozen.
    void BROWMENU();
    // Brings the shopping list of the menu shown ("MenuIngs.DBF") up to date
    // for the diners of its meals; a list built after the menu's last store
    // for the same diners is kept. No print offered reads the list yet.
    // Throws xbase::Error when a food or recipe table cannot be read.
    ShoppingListOutcome CREAINGDB();
    // Adds quantity of food key in unit to the menu's row of list (order
    // "Producto"), from foods or personal (order "CLAVE"), as the build does.
    PANTMENU& ADDINGRED(double key, double quantity, const QString& unit, xbase::Table& list,
                        xbase::Table& foods, xbase::Table& personal);
    // Draws the next weekly-programme number into NNUMSEMANA. Throws
    // SettingsCounterError or xbase::Error, with nothing drawn.
    void NEWSEMANA();

  public slots:
    void FORMA() override;
    void TABLA() override;
    // A new menu: no name, 1 diner, 20 blank lines per meal, zeros in the
    // summary, the form on the first meal.
    void NUEVO() override;
    // Opens the listed menu of the grid's current row; none starts a new one.
    void SELECCIONA();
    // The next or previous tab, round from the last to the first and back.
    void PBSIGUIENTE();
    void PBANTERIOR();
    // Ends a cell edit open in the grid of the meal page shown.
    void REPASA();
    // The prints of the "Reportes" page.
    void PIMPRIME();
    void PVISTAPREVIA();

  protected:
    // Every close ends here, whoever asks for it: "&Terminar", "Salida",
    // "Cerrar Todas", a backup or a restore. Unsaved changes are asked about
    // first, "No" the default and keeping the window open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void makePages(AppContext& context);
    void fitSmallScreens(QWidget* name);
    void addMealPage(AppContext& context, int meal);
    void watchPage(COMIDADET* page);
    void collectControls();
    void showMenu(const LoadedMenu& loaded);
    // Stores the menu: its name is needed ("Falta el nombre del Menú"); a
    // menu not modified is not stored.
    bool save() override;
    // The form emptied as for a new menu, nothing left unsaved.
    void discardEdits() override;
    QString unsavedItem() const override;
    void print(bool preview);
    bool isMealTab(int position) const;
    void tabChanging(int from, int to);
    void tabChanged(int index);
    void showPrintButtons();
    void pageShown(COMIDADET* page);
    void dinersTyped(double diners);
    void mealChanged();
    void recomputeSummary();
    void EDITCHANGE();
    void EDITFOCUSCHANGE();
    void tell(const QString& message, bool error = false);
    std::vector<std::vector<BARRAYSERVER::Row>> mealLines() const;
    QStringList mealTitles() const;

    AppContext& context_;
    MenuWindowTables tables_;
    std::vector<MenuMeal> meals_;
    QStringList atabsr_;
    QStringList atits_;
    std::vector<COMIDADET*> pages_;
    RESUMEN1* resumen_ = nullptr;
    MENUREPS* reportes_ = nullptr;
    ui::XTABCONTROL* tabs_ = nullptr;
    BARRAYSERVER* menuList_ = nullptr;
    MenuSummary summary_;
    DailyMenu menu_;
    QString cmenuant_;
    bool lmodificado_ = false;
    bool renameAsked_ = false;
    bool writing_ = false;  // the program, not the user, writes the name
    uint32_t nnumsemana_ = 0;
    QString lastFailure_;
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

// Makes the menu command "PANTMENU" open the menu window over context's data
// folder, one window at a time, with the shell's standard menu. While the
// meal-time list holds the meal times, or a table cannot be opened, a message
// says so and no window opens.
void registerMenuWindow(ui::CommandRegistry& commands, AppContext& context);

}  // namespace vitaplena
