#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>

#include "platform/ui/layout_builder.h"
#include "record/patient_row.h"

// What the tests of the record's pages over the patient's own row share:
// the page and its controls against the layout, and a row through the page
// and back.
namespace vitaplena::testing {

// page is the layout's page of title and name over the patients' table.
inline void expectPatientRowPage(const QWidget& page, const char* title, const char* name) {
    EXPECT_EQ(page.windowTitle(), QString::fromUtf8(title));
    EXPECT_EQ(page.objectName(), QString::fromLatin1(name));
    EXPECT_EQ(page.property(ui::kTableProperty).toString(), QStringLiteral("Pacientes.DBF"));
}

// The control of id on page, checked for its name (UTF-8) and the field of
// the row it shows ("" for none); nullptr, failing the test, when the page
// has no control of id.
inline const QWidget* expectRowControl(const QWidget& page, int id, const char* name,
                                       const char* field) {
    const QWidget* widget = ui::controlById(&page, id);
    EXPECT_NE(widget, nullptr) << id;
    if (widget == nullptr) return nullptr;
    EXPECT_EQ(widget->objectName(), QString::fromUtf8(name)) << id;
    EXPECT_EQ(widget->property(ui::kFieldProperty).toString(), QString::fromLatin1(field)) << name;
    return widget;
}

// Members of the row a page shows, set to values of their own.
struct RowMembers {
    const char* name;
    std::function<void(PatientRow&)> set;
};

inline void PrintTo(const RowMembers& members, std::ostream* out) {
    *out << members.name;
}

inline std::string rowMembersName(const ::testing::TestParamInfo<RowMembers>& info) {
    return info.param.name;
}

// A row with members set (and, by outside, some the page does not show)
// comes back from page as it was; given another row, the page sets only the
// members it shows and keeps that row's others; none of it marks the page
// modified.
template <typename Page>
void expectRowRoundTrip(Page& page, const RowMembers& members,
                        const std::function<void(PatientRow&)>& outside) {
    PatientRow row;
    row.NUMERO = 12;
    row.CNOMBRES = QStringLiteral("Ana");
    outside(row);
    members.set(row);
    page.showRow(row);
    EXPECT_EQ(page.values(row), row);
    PatientRow other;
    other.NUMERO = 7;
    PatientRow expected = other;
    members.set(expected);
    EXPECT_EQ(page.values(other), expected);
    EXPECT_FALSE(page.LMODIFICADO());
}

}  // namespace vitaplena::testing
