#pragma once

#include <QString>

class QWidget;

namespace vitaplena {

struct AppContext;

void printRecipe(QWidget& owner, const AppContext& context, long number, bool preview,
                 const QString& reportName);

}  // namespace vitaplena
