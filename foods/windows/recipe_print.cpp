#include "foods/windows/recipe_print.h"

namespace vitaplena {

void printRecipe(QWidget&, const AppContext&, long, bool, const QString&) {}

}  // namespace vitaplena
