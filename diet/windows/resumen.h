#pragma once

#include <QWidget>
#include <vector>

#include "controls/barrayserver.h"

namespace vitaplena {

class BBROWSER;
struct SharedLists;

// The "Resumen" tab of a recall page: the seven summary rows, read-only, in a
// grid whose first two columns stay in view. The page computes the rows and
// hands them here; painting never computes.
class RESUMEN : public QWidget {
    Q_OBJECT
  public:
    RESUMEN(QWidget* parent, const SharedLists& lists);

    void showRows(std::vector<BARRAYSERVER::Row> rows);
    BARRAYSERVER& SERVIDORRESUMEN() const { return *table_; }
    BBROWSER* grid() const { return grid_; }

  private:
    BARRAYSERVER* table_;
    BBROWSER* grid_;
};

}  // namespace vitaplena
