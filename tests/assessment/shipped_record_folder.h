#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <memory>
#include <string>

#include "record/record_model.h"
#include "resources/shipped_data.h"
#include "tests/record/record_test_folder.h"
#include "tests/support/dates.h"
#include "xbase/file_resolver.h"

namespace vitaplena::testing {

// The day the record model of these tests takes for today.
inline const xbase::Date kAssessmentToday = ymd(2012, 6, 15);

// Replaces the stand-in of a shipped table in dir (its DBF and index) with
// the table the program ships, copied out of the program's resources.
inline void shipReferenceTable(const std::string& dir, const std::string& file) {
    const QString base = QFileInfo(QString::fromStdString(file)).completeBaseName();
    for (const QString& name : shippedTableFiles()) {
        if (QFileInfo(name).completeBaseName().compare(base, Qt::CaseInsensitive) != 0) continue;
        QFile::remove(QString::fromStdString(xbase::resolvePath(dir, name.toStdString())));
        const QString target = QDir(QString::fromStdString(dir)).filePath(name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/shipped/") + name, target)) << name.toStdString();
        // Copies out of the resources come read-only; the record opens its tables for writing.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A data folder with the record window's tables, the six shipped reference
// tables among them as the program ships them, and a record model over it.
class ShippedRecordFolderTest : public RecordFolderTest {
  protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        for (const std::string& file : shippedStandIns())
            shipReferenceTable(dir.path(), file);
        model_ = std::make_unique<RecordModel>(
            dir.path(), kFoods, [] { return kAssessmentToday; }, impatientOptions());
    }
    void TearDown() override { model_.reset(); }

    std::unique_ptr<RecordModel> model_;
};

}  // namespace vitaplena::testing
