#pragma once

#include <QWidget>
#include <vector>

#include "foods/menu_reports.h"

class QShowEvent;

namespace vitaplena {

class BARRAYSERVER;
class BBROWSERPME;

// "Reportes", the daily-menu window's page that lists the prints of the menu
// shown; the window's "&Vista Previa" and "&Imprimir" print the one chosen
// here. Nothing on it changes the menu. Its help topic (the property
// "helpTopic") is "Recordatorio".
class MENUREPS : public QWidget {
    Q_OBJECT
  public:
    // owner: the menu window; reports: its AREPORTES, the list's rows in
    // order, the first one current. REQUIRES: reports is not empty.
    MENUREPS(QWidget* owner, std::vector<MenuReportChoice> reports);

    BBROWSERPME* DBREPORTES() const { return grid_; }
    // The list: fields "Numero", "Nombre" and "Reporte", the grid showing the
    // first two.
    BARRAYSERVER* OBREPORTES() const { return list_; }

    // The print of the list's current row (the first when none is current).
    const MenuReportChoice& chosenReport() const;

  protected:
    // The list takes the focus, so the arrows choose a print at once.
    void showEvent(QShowEvent* event) override;

  private:
    std::vector<MenuReportChoice> reports_;
    BARRAYSERVER* list_ = nullptr;
    BBROWSERPME* grid_ = nullptr;
};

}  // namespace vitaplena
