#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <vector>

#include "record/consultation_section.h"
#include "tests/record/section_test_folder.h"

// A consultation through every section built: a patient with an earlier
// consultation in each, opened, changed on every page, saved under a new
// date, and opened again from a fresh model as another station would.
namespace vitaplena {
namespace {

using testing::kSectionsToday;
using testing::PatientFolderTest;
using testing::SectionFolderTest;
using testing::ymd;

const xbase::Date kEarlier = ymd(2011, 1, 20);

struct PageValue {
    const char* page;
    const char* file;
    const char* property;
    QVariant typed;
};

const std::vector<PageValue> kTyped = {
    {"HABITOS", "Consulta2.DBF", "CQHORAS", QStringLiteral("8 y 14")},
    {"HABITOS2", "Consulta3.DBF", "CDIARREA", true},
    {"BIOQUIMICA", "Consulta4.DBF", "NGLUCOSA", 104.0},
    {"GINECOLOGICOS", "Consulta5.DBF", "NCICLO", 28.0},
    {"DIAGNOSTICO", "Consulta7.DBF", "CDIAGNOSTICO", QStringLiteral("Dieta\r\nhiposódica")},
};

class ConsultationEndToEndTest : public SectionFolderTest {};

TEST_F(ConsultationEndToEndTest, EveryPageIsStoredUnderTheNewDateAndOpensAgain) {
    model_->NUEVO();
    model_->record().pages.CAPELLIDOS = QStringLiteral("Ríos");
    model_->record().pages.CSEXO = QStringLiteral("M");
    model_->record().personalesModificado = true;
    ASSERT_EQ(model_->PBGUARDAR(PatientFolderTest::neverAsked()).outcome, SaveOutcome::Saved);
    const auto patient = static_cast<int>(model_->record().NNUMPAC);
    for (const PageValue& value : kTyped)
        storeRecord(value.file, patient, kEarlier);

    ASSERT_TRUE(model_->selectPatient(static_cast<uint32_t>(patient)));
    for (const PageValue& value : kTyped) {
        DatedPageValues& page = section(value.page).page();
        ASSERT_EQ(page.DFECHAF, kEarlier) << value.page;
        page.DFECHA = kSectionsToday;
        page.set(QString::fromLatin1(value.property), value.typed);
        page.LMODIFICADO = true;
    }
    const SaveResult saved = model_->PBGUARDAR(PatientFolderTest::neverAsked());
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.isEmpty());

    openModel();
    ASSERT_TRUE(model_->selectPatient(static_cast<uint32_t>(patient)));
    for (const PageValue& value : kTyped) {
        const ConsultationSection& shown = section(value.page);
        EXPECT_EQ(shown.page().DFECHAF, kSectionsToday) << value.page;
        EXPECT_EQ(shown.page().value(QString::fromLatin1(value.property)), value.typed)
            << value.page;
        EXPECT_EQ(shown.history().rowCount(), 2) << value.page;
        EXPECT_EQ(datesOf(value.file, patient),
                  (std::vector<xbase::Date>{kSectionsToday, kEarlier}))
            << value.page;
    }
}

}  // namespace
}  // namespace vitaplena
