#include "store/windows/prestaura.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "controls/whole_row_picker.h"
#include "platform/ui/date_text.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena {
namespace {

QWidget* makeDateGrid(QWidget* parent) {
    auto* grid = new QTableWidget(0, 1, parent);
    grid->setHorizontalHeaderLabels({QStringLiteral("Fecha")});
    grid->horizontalHeader()->setStretchLastSection(true);
    pickWholeRows(*grid);
    return grid;
}

ui::WindowLayout prestauraLayout() {
    const ui::FontSpec sans10bold{QStringLiteral("Microsoft Sans Serif"), 10, true};
    return {QStringLiteral("PRestaura"),
            QStringLiteral("Restaura la información"),
            QSize(195, 166),
            {},
            {},
            {{100,
              QStringLiteral("brFechas"),
              ui::ControlKind::Custom,
              {},
              QRect(40, 28, 115, 108),
              {},
              {},
              {},
              {},
              {},
              makeDateGrid},
             {101,
              QStringLiteral("FixedText1"),
              ui::ControlKind::FixedText,
              QStringLiteral("Seleccione la fecha que desea restaurar"),
              QRect(8, 6, 179, 18),
              sans10bold,
              {},
              {},
              Qt::AlignCenter},
             {102, QStringLiteral("Seleccionar"), ui::ControlKind::DefaultButton,
              QStringLiteral("Seleccionar"), QRect(40, 143, 54, 15)},
             {103, QStringLiteral("Cancelar"), ui::ControlKind::PushButton,
              QStringLiteral("&Cancelar"), QRect(101, 143, 54, 15)}}};
}

}  // namespace

PRESTAURA::PRESTAURA(QWidget* owner, std::vector<RestoreEntry> archives, Restore restore)
    : QDialog(owner), archives_(std::move(archives)), restore_(std::move(restore)) {
    ui::buildLayout(this, prestauraLayout());
    POSTINIT();
}

QTableWidget* PRESTAURA::brFechas() const {
    return ui::require<QTableWidget>(this, QStringLiteral("brFechas"));
}

QPushButton* PRESTAURA::seleccionar() const {
    return ui::require<QPushButton>(this, QStringLiteral("Seleccionar"));
}

void PRESTAURA::POSTINIT() {
    QTableWidget* grid = brFechas();
    grid->setRowCount(static_cast<int>(archives_.size()));
    for (size_t row = 0; row < archives_.size(); ++row)
        grid->setItem(static_cast<int>(row), 0,
                      new QTableWidgetItem(ui::shownDateText(archives_[row].Fecha)));
    if (!archives_.empty()) grid->selectRow(0);
    seleccionar()->setEnabled(!archives_.empty());
}

void PRESTAURA::SELECCIONAR() {
    const int row = brFechas()->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= archives_.size()) return;
    restore_(archives_[static_cast<size_t>(row)].Archivo);
    accept();
}

void PRESTAURA::CANCELAR() {
    reject();
}

}  // namespace vitaplena
