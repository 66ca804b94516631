#include "shell/dropped_table_browser.h"

#include <QDataWidgetMapper>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/dispatch.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_text.h"
#include "platform/ui/message_box.h"
#include "shell/dbf_table_model.h"
#include "shell/standardshellwindow.h"
#include "store/shared_open.h"
#include "xbase/error.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// A table opened to be changed is shared with other workstations like any
// of the program's tables.
std::unique_ptr<xbase::Table> openTable(const QString& fileName, bool readOnly) {
    xbase::OpenOptions options = sharedTableOptions();
    options.readOnly = readOnly;
    return xbase::Table::open(fileName.toStdString(), options);
}

QWidget* fieldEditor(const xbase::FieldDescriptor& field, bool readOnly) {
    if (field.type == 'M') {
        auto* memo = new QPlainTextEdit;
        memo->setReadOnly(readOnly);
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 8);
        return memo;
    }
    auto* edit = new QLineEdit;
    edit->setReadOnly(readOnly || !ui::editableField(field));
    if (field.type == 'C') edit->setMaxLength(field.length);
    return edit;
}

QString reasonOf(const std::exception& error) {
    const auto* engine = dynamic_cast<const xbase::Error*>(&error);
    if (engine == nullptr) return ui::failureText(error);
    switch (engine->code()) {
        case xbase::ErrorCode::Damaged:
            return QStringLiteral("el archivo está dañado");
        case xbase::ErrorCode::InUse:
        case xbase::ErrorCode::LockFailed:
            return QStringLiteral("el archivo está en uso por otro programa");
        case xbase::ErrorCode::Unsupported:
            return QStringLiteral("este tipo de tabla no se admite");
        default:
            return ui::failureText(error);
    }
}

}  // namespace

QString openFailureText(const QString& fileName, const std::exception& error) {
    return QStringLiteral("No se puede abrir %1: %2").arg(fileName, reasonOf(error));
}

STDDATAWINDOW::STDDATAWINDOW(QWidget* owner, const QString& fileName, bool readOnly)
    : QWidget(owner), table_(openTable(fileName, readOnly)) {
    model_ = std::make_unique<DbfTableModel>(*table_);
    setWindowTitle(QStringLiteral("Browse Database: ") + fileName);
    useStandardShellMenu(this);
    connect(model_.get(), &DbfTableModel::writeFailed, this, [this](const QString& message) {
        ui::messageBox(this, QStringLiteral("No se pudo guardar el cambio: ") + message,
                       QStringLiteral("Error al guardar"), QMessageBox::Warning);
    });

    grid_ = new QTableView;
    grid_->setModel(model_.get());
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() != currentRow()) goToRow(current.row());
            });
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    views_ = new QStackedWidget;
    views_->addWidget(buildForm());
    views_->addWidget(grid_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildButtons());
    layout->addWidget(views_);
    resize(640, 420);
    goToRow(0);
    VIEWFORM();
}

STDDATAWINDOW::~STDDATAWINDOW() {
    // The views let go of the model before it and its table go.
    delete mapper_;
    delete views_;
}

QWidget* STDDATAWINDOW::buildForm() {
    form_ = new QWidget;
    auto* fields = new QFormLayout(form_);
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setModel(model_.get());
    mapper_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    for (size_t i = 0; i < table_->fieldCount(); ++i) {
        const xbase::FieldDescriptor& field = table_->field(i);
        QWidget* editor = fieldEditor(field, table_->readOnly());
        editor->setObjectName(QString::fromStdString(field.name));
        fields->addRow(QString::fromStdString(field.name), editor);
        mapper_->addMapping(editor, static_cast<int>(i));
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(form_);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* STDDATAWINDOW::buildButtons() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"ViewForm", "Formulario"},   {"ViewTable", "Tabla"},    {"GoTop", "Primero"},
                   {"SkipPrevious", "Anterior"}, {"SkipNext", "Siguiente"}, {"GoBottom", "Último"}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), bar);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        ui::connectButton(button);
        row->addWidget(button);
    }
    position_ = new QLabel(bar);
    row->addStretch();
    row->addWidget(position_);
    return bar;
}

int STDDATAWINDOW::currentRow() const {
    return mapper_->currentIndex();
}

bool STDDATAWINDOW::formViewShown() const {
    return views_->currentIndex() == 0;
}

void STDDATAWINDOW::goToRow(int row) {
    const int rows = model_->rowCount();
    form_->setEnabled(rows > 0);
    if (rows > 0) {
        row = std::clamp(row, 0, rows - 1);
        mapper_->setCurrentIndex(row);
        const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
        grid_->setCurrentIndex(model_->index(row, column));
    }
    showPosition();
}

void STDDATAWINDOW::showPosition() {
    const int rows = model_->rowCount();
    position_->setText(rows == 0 ? QStringLiteral("Sin registros")
                                 : QStringLiteral("Registro %1 de %2")
                                       .arg(model_->recnoAt(currentRow()))
                                       .arg(table_->recCount()));
}

void STDDATAWINDOW::VIEWFORM() {
    if (grid_->currentIndex().isValid()) goToRow(grid_->currentIndex().row());
    views_->setCurrentIndex(0);
}

void STDDATAWINDOW::VIEWTABLE() {
    mapper_->submit();
    views_->setCurrentIndex(1);
}

void STDDATAWINDOW::GOTOP() {
    goToRow(0);
}

void STDDATAWINDOW::SKIPPREVIOUS() {
    goToRow(currentRow() - 1);
}

void STDDATAWINDOW::SKIPNEXT() {
    goToRow(currentRow() + 1);
}

void STDDATAWINDOW::GOBOTTOM() {
    goToRow(model_->rowCount() - 1);
}

}  // namespace vitaplena
