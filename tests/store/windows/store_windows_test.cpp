#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "store/windows/mensaje.h"
#include "store/windows/prestaura.h"
#include "tests/support/dates.h"

namespace vitaplena {
namespace {

using testing::ymd;

TEST(Mensaje, ContinuarRunsTheBackupOnceAndClosesTheDialog) {
    int backups = 0;
    MENSAJE dialog(nullptr, [&] { ++backups; });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Respaldo de la Información"));
    EXPECT_EQ(dialog.mensaje()->text(),
              QStringLiteral("Espere un momento mientras se realiza el respaldo"));
    dialog.show();
    dialog.continuar()->click();
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Mensaje, ClosingItAnyOtherWayMakesNoBackup) {
    int backups = 0;
    MENSAJE dialog(nullptr, [&] { ++backups; });
    dialog.show();
    dialog.reject();
    EXPECT_EQ(backups, 0);
}

TEST(Prestaura, ListsTheArchiveDatesAndHandsTheChosenArchiveToTheRestore) {
    std::vector<std::string> restored;
    PRESTAURA dialog(
        nullptr,
        {{ymd(2012, 3, 5), "Vp120305.zip"}, {{}, "copia.zip"}, {ymd(2011, 1, 1), "Vp110101.zip"}},
        [&](const std::string& archivo) { restored.push_back(archivo); });
    QTableWidget* grid = dialog.brFechas();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("05/03/2012"));
    EXPECT_TRUE(grid->item(1, 0)->text().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Restaura la información"));

    grid->setCurrentCell(2, 0);
    dialog.seleccionar()->click();

    EXPECT_EQ(restored, std::vector<std::string>{"Vp110101.zip"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(Prestaura, WithNoArchiveSeleccionarIsGreyed) {
    bool restored = false;
    PRESTAURA dialog(nullptr, {}, [&](const std::string&) { restored = true; });
    EXPECT_FALSE(dialog.seleccionar()->isEnabled());
    dialog.SELECCIONAR();
    EXPECT_FALSE(restored);
}

TEST(Prestaura, CancelarRestoresNothing) {
    bool restored = false;
    PRESTAURA dialog(nullptr, {{ymd(2012, 3, 5), "Vp120305.zip"}},
                     [&](const std::string&) { restored = true; });
    dialog.show();
    dialog.CANCELAR();
    EXPECT_FALSE(restored);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace vitaplena
