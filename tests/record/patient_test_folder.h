#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

#include "record/patient_record.h"
#include "record/patient_row.h"
#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {

// The row field by field, so a failed comparison shows what differs.
inline void PrintTo(const PatientRow& row, std::ostream* out) {
    for (const PatientField& field : patientFields()) {
        *out << "\n  " << field.name << "=";
        std::visit(
            [&](auto member) {
                const auto& value = row.*member;
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, QString>)
                    *out << '"' << value.toStdString() << '"';
                else if constexpr (std::is_same_v<V, xbase::Date>)
                    *out << value.dtos();
                else
                    *out << value;
            },
            field.member);
    }
}

}  // namespace vitaplena

namespace vitaplena::testing {

// One station's handles on a data folder: the patient and settings tables,
// opened shared with locks tried once, so a lock another station holds is
// refused at once.
struct Station {
    std::unique_ptr<xbase::Table> pacientes;
    std::unique_ptr<xbase::Table> settings;

    explicit Station(const std::string& dir)
        : pacientes(open(dir, "Pacientes.DBF")), settings(open(dir, "Vitaplena.DBF")) {}

    static std::unique_ptr<xbase::Table> open(const std::string& dir, const std::string& file) {
        xbase::OpenOptions options;
        options.mode = xbase::OpenMode::Shared;
        return xbase::Table::open(xbase::resolvePath(dir, file), options);
    }
};

// A data folder of a first run, as CREABASES leaves it.
struct PatientFolderTest : ::testing::Test {
    xbase::testing::TempDir dir;
    void SetUp() override { CREABASES(dir.path()); }

    // An answer to the name question that fails the test when asked.
    static AskYesNo neverAsked() {
        return [](const QString& question, const QString&) {
            ADD_FAILURE() << "unexpected question: " << question.toStdString();
            return false;
        };
    }

    // The row of patient, read by a station of its own; EOF when there is none.
    std::unique_ptr<xbase::Table> rowOf(uint32_t patient) const {
        auto table = Station::open(dir.path(), "Pacientes.DBF");
        table->setOrder("EXPEDIENTE");
        table->seek(xbase::Value::numeric(patient));
        return table;
    }

    double counter() const {
        auto settings = Station::open(dir.path(), "Vitaplena.DBF");
        settings->goTo(1);
        return settings->getNumber("NUMPAC");
    }
};

}  // namespace vitaplena::testing
