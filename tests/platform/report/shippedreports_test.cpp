#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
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

}  // namespace
}  // namespace vitaplena::report
