#include "foods/windows/store_order_print.h"

namespace vitaplena {

void printStoreOrder(QWidget&, AppContext&, long, const QString&, const std::vector<MenuMeal>&,
                     bool) {}

}  // namespace vitaplena
