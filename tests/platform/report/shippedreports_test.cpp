#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <utility>
#include <vector>

#include "platform/report/definition_error.h"
#include "platform/report/definition_parser.h"

namespace vitaplena::report {
namespace {

// Each shipped definition's file name and text.
std::vector<std::pair<QString, QString>> shippedDefinitions() {
    std::vector<std::pair<QString, QString>> definitions;
    for (QDirIterator it(QStringLiteral(":/shipped")); it.hasNext();) {
        QFile file(it.next());
        if (!file.fileName().endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive)) continue;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        definitions.emplace_back(file.fileName(), QString::fromUtf8(file.readAll()));
    }
    return definitions;
}

// A definition that does not parse would only be found when a dietitian prints.
TEST(ShippedReports, AreInTheResourcesAndEveryOneParses) {
    const auto definitions = shippedDefinitions();
    for (const auto& [name, text] : definitions) {
        try {
            parseDefinition(text);
        } catch (const DefinitionError& e) {
            ADD_FAILURE() << name.toStdString() << " line " << e.line() << ": " << e.what();
        }
    }
    EXPECT_GE(definitions.size(), 1u);
}

// The settings take a practice's name longer than a heading's line holds at
// its own size: every print draws it smaller rather than cut.
TEST(ShippedReports, EveryPracticeNameShrinksToFitItsLine) {
    int names = 0;
    for (const auto& [file, text] : shippedDefinitions()) {
        for (const Band& band : parseDefinition(text).bands) {
            for (const Element& e : band.elements) {
                if (e.kind != ElementKind::Field || e.value.text != "Usuario") continue;
                ++names;
                EXPECT_TRUE(e.fit) << file.toStdString() << " line " << e.line;
            }
        }
    }
    EXPECT_GE(names, 10);
}

// A food's name in a column is as long as 70 characters: every print that
// shows one wraps it onto further lines of its column rather than cut it.
TEST(ShippedReports, EveryFoodNameGrowsRatherThanBeCut) {
    static const QRegularExpression foodName(
        QStringLiteral("\\bALIMENTO\\b|\\bPersonal\\.Campo03\\b|\\bDescrip\\b"),
        QRegularExpression::CaseInsensitiveOption);
    int names = 0;
    for (const auto& [file, text] : shippedDefinitions()) {
        for (const Band& band : parseDefinition(text).bands) {
            for (const Element& e : band.elements) {
                if (e.kind != ElementKind::Field) continue;
                if (!QString::fromStdString(e.value.text).contains(foodName)) continue;
                ++names;
                EXPECT_TRUE(e.grow) << file.toStdString() << " line " << e.line;
            }
        }
    }
    EXPECT_EQ(names, 4);
}

}  // namespace
}  // namespace vitaplena::report
