#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "shell/report_header_variables.h"
#include "store/app_context.h"

namespace vitaplena::testing {

// The practice the food prints are made for.
inline SettingsGlobals practice() {
    SettingsGlobals settings;
    settings.CNOMUSUARIO = QStringLiteral("Consultorio Vida Plena");
    settings.CDIRREPORTE1 = QStringLiteral("Av. Juárez 120, Centro");
    settings.CDIRREPORTE2 = QStringLiteral("55 1234 5678");
    settings.CDIRREPORTE3 = QStringLiteral("consulta@vidaplena.mx");
    return settings;
}

// The variables of a print made for practice(): its name and three address
// lines, then the number of what is printed under numberName.
inline void expectPracticeThenNumber(const ReportVariables& variables, const QString& numberName,
                                     double number) {
    QStringList names;
    for (const auto& variable : variables)
        names << variable.first;
    ASSERT_EQ(names, (QStringList{"Usuario", "Direccion", "Telefonos", "Email", numberName}));
    EXPECT_EQ(variables[0].second.toString(), QStringLiteral("Consultorio Vida Plena"));
    EXPECT_EQ(variables[1].second.toString(), QStringLiteral("Av. Juárez 120, Centro"));
    EXPECT_EQ(variables[2].second.toString(), QStringLiteral("55 1234 5678"));
    EXPECT_EQ(variables[3].second.toString(), QStringLiteral("consulta@vidaplena.mx"));
    EXPECT_EQ(variables[4].second.toDouble(), number);
}

// Each text appears in text, in this order.
inline void expectInOrder(const QString& text, const QStringList& shown) {
    SCOPED_TRACE(text.toStdString());
    qsizetype from = 0;
    for (const QString& part : shown) {
        const qsizetype at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << part.toStdString();
        if (at >= 0) from = at + part.size();
    }
}

}  // namespace vitaplena::testing
