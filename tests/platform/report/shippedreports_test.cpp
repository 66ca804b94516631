#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include "platform/report/definition_error.h"
#include "platform/report/definition_parser.h"

namespace vitaplena::report {
namespace {

// A definition that does not parse would only be found when a dietitian prints.
TEST(ShippedReports, AreInTheResourcesAndEveryOneParses) {
    int count = 0;
    for (QDirIterator it(QStringLiteral(":/shipped")); it.hasNext();) {
        QFile file(it.next());
        if (!file.fileName().endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive)) continue;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++count;
        try {
            parseDefinition(QString::fromUtf8(file.readAll()));
        } catch (const DefinitionError& e) {
            ADD_FAILURE() << file.fileName().toStdString() << " line " << e.line() << ": "
                          << e.what();
        }
    }
    EXPECT_GE(count, 1);
}

}  // namespace
}  // namespace vitaplena::report
