#include "platform/ui/qt_translations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

namespace vitaplena::ui {
namespace {

// Installed once for the whole run, as the program does at start.
class SpanishQt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { missing_ = installSpanishQtCatalogues(); }
    void SetUp() override {
        ASSERT_TRUE(missing_.isEmpty())
            << "Qt's Spanish catalogues " << missing_.join(QStringLiteral(", ")).toStdString()
            << " are missing: install the Debian package " << kQtTranslationsPackage.toStdString()
            << " (scripts/setup installs it)";
    }
    static inline QStringList missing_;
};

QString plain(QString text) {
    return text.remove(u'&');
}

TEST_F(SpanishQt, AMessageBoxStandardOkButtonReadsAceptar) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Vitaplena XR"),
                    QStringLiteral("Listo"), QMessageBox::Ok);
    EXPECT_EQ(plain(box.button(QMessageBox::Ok)->text()), QStringLiteral("Aceptar"));
}

TEST_F(SpanishQt, StandardButtonsOfAQuestionSpeakSpanish) {
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No |
                             QDialogButtonBox::Cancel);
    EXPECT_EQ(plain(buttons.button(QDialogButtonBox::Yes)->text()), QStringLiteral("Sí"));
    EXPECT_EQ(plain(buttons.button(QDialogButtonBox::No)->text()), QStringLiteral("No"));
    EXPECT_EQ(plain(buttons.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
}

}  // namespace
}  // namespace vitaplena::ui
