#include <gtest/gtest.h>

#include <QDate>
#include <QWidget>

#include "controls/datesle.h"
#include "controls/fieldformats.h"
#include "controls/rightsle.h"
#include "platform/ui/binder.h"
#include "platform/ui/layout_builder.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/table.h"

// The formatted edits of the pages under the window binder: numbers through
// their field format, dates as dates, a blank date as the empty date.
namespace vitaplena {
namespace {

using xbase::testing::TempDir;

NumberSettings& settings() {
    static NumberSettings shared;
    return shared;
}

ui::ControlSpec formattedEdit(int id, const char* name, const char* field, const char* format) {
    ui::ControlSpec spec{id,
                         QString::fromLatin1(name),
                         ui::ControlKind::Custom,
                         {},
                         QRect(4, 4 + 14 * (id - 100), 60, 12)};
    spec.field = QString::fromLatin1(field);
    spec.format = QString::fromLatin1(format);
    const QString formatName = spec.format;
    spec.make = [formatName](QWidget* parent) -> QWidget* {
        if (formatName == u"DATEFS") return new DATESLE1(settings(), parent);
        auto* edit = new RIGHTSLE(settings(), parent);
        edit->setFieldSpec(makeFieldSpec(formatName));
        return edit;
    };
    return spec;
}

ui::WindowLayout measuresLayout() {
    return {QStringLiteral("Medidas"),
            QStringLiteral("Medidas"),
            QSize(120, 60),
            {},
            {},
            {formattedEdit(100, "nPeso", "PESO", "DOSDECIM"),
             formattedEdit(101, "nEdad", "EDAD", "ENTERO"),
             formattedEdit(102, "dFecha", "FECHA", "DATEFS")},
            QStringLiteral("Medidas.DBF")};
}

struct BoundEdits : ::testing::Test {
    TempDir dir;
    std::unique_ptr<xbase::Table> table;
    QWidget page;

    void SetUp() override {
        const std::string path = dir.file("Medidas.DBF");
        xbase::Table::create(path,
                             {{"PESO", 'N', 7, 2}, {"EDAD", 'N', 3, 0}, {"FECHA", 'D', 8, 0}});
        table = xbase::Table::open(path, xbase::OpenOptions::exclusiveUse());
        table->append();
        ui::buildLayout(&page, measuresLayout());
    }
    template <typename T>
    T* control(const char* name) {
        return ui::require<T>(&page, QString::fromLatin1(name));
    }
    // The field's bytes in the record (offsets count the deletion flag), as other programs read
    // them.
    std::string stored(const char* name) const {
        const xbase::FieldDescriptor& field = table->field(*table->fieldIndex(name));
        const auto& record = table->currentRecord();
        return std::string(record.begin() + field.offset,
                           record.begin() + field.offset + field.length);
    }
};

TEST_F(BoundEdits, NumbersAndDatesMakeTheRoundTrip) {
    table->putNumber("PESO", 72.35);
    table->putNumber("EDAD", 41);
    table->putDate("FECHA", *xbase::Date::fromYmd(2024, 2, 29));
    const ui::Binder binder(&page, measuresLayout());
    binder.load(*table);
    EXPECT_DOUBLE_EQ(control<RIGHTSLE>("nPeso")->number(), 72.35);
    EXPECT_DOUBLE_EQ(control<RIGHTSLE>("nEdad")->number(), 41);
    EXPECT_EQ(control<DATESLE1>("dFecha")->toQDate(), QDate(2024, 2, 29));

    control<RIGHTSLE>("nPeso")->setNumber(68.4);
    control<DATESLE1>("dFecha")->setQDate(QDate(2025, 1, 31));
    binder.save(*table);
    table->commit();
    EXPECT_DOUBLE_EQ(table->getNumber("PESO"), 68.4);
    EXPECT_EQ(table->getDate("FECHA"), *xbase::Date::fromYmd(2025, 1, 31));
}

TEST_F(BoundEdits, ABlankDateIsStoredAsTheEmptyDate) {
    table->putDate("FECHA", *xbase::Date::fromYmd(2020, 5, 1));
    const ui::Binder binder(&page, measuresLayout());
    binder.setValue(QStringLiteral("FECHA"), QDate());
    EXPECT_TRUE(control<DATESLE1>("dFecha")->date().empty());
    binder.save(*table);
    EXPECT_TRUE(table->getDate("FECHA").empty());
}

TEST_F(BoundEdits, ANumberIsStoredWithTheFieldsDecimals) {
    const ui::Binder binder(&page, measuresLayout());
    binder.setValue(QStringLiteral("PESO"), 12.5);
    binder.setValue(QStringLiteral("EDAD"), 7);
    binder.save(*table);
    table->commit();
    EXPECT_EQ(stored("PESO"), "  12.50");
    EXPECT_EQ(stored("EDAD"), "  7");
}

}  // namespace
}  // namespace vitaplena
