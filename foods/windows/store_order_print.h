#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "foods/meal_times.h"

namespace vitaplena {

struct AppContext;

void printStoreOrder(QWidget& owner, AppContext& context, long number, const QString& name,
                     const std::vector<MenuMeal>& diners, bool preview);

}  // namespace vitaplena
