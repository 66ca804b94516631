#include "store/windows/datosgrales.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "controls/fieldformats.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/window_helpers.h"
#include "store/app_context.h"
#include "store/settings_choices.h"
#include "store/windows/datosgrales_layout.h"
#include "store/windows/saved_settings.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using Entry = std::pair<QString, QVariant>;

const char* const kTextEdits[] = {"cUsuario", "cDir1", "cDir2", "cDir3"};

// Fills a list the way a sorted drop-down list shows it: ordered by its text,
// letter case ignored.
void fillSorted(QComboBox* box, std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    box->clear();
    for (const Entry& entry : entries)
        box->addItem(entry.first, entry.second);
}

std::vector<Entry> numberEntries(const std::vector<int>& numbers) {
    std::vector<Entry> entries;
    for (int n : numbers)
        entries.emplace_back(QString::number(n), n);
    return entries;
}

std::vector<Entry> codedEntries(const std::vector<CodedChoice>& choices) {
    std::vector<Entry> entries;
    for (const CodedChoice& c : choices)
        entries.emplace_back(QString::fromStdString(c.caption), c.code);
    return entries;
}

std::vector<Entry> textEntries(const std::vector<std::string>& texts) {
    std::vector<Entry> entries;
    for (const std::string& t : texts) {
        const QString text = QString::fromStdString(t);
        entries.emplace_back(text, text);
    }
    return entries;
}

void select(QComboBox* box, const QVariant& value) {
    box->setCurrentIndex(box->findData(value));
}

int selectedNumber(const QComboBox* box, int otherwise) {
    return box->currentIndex() < 0 ? otherwise : box->currentData().toInt();
}

std::string selectedText(const QComboBox* box, const std::string& otherwise) {
    return box->currentIndex() < 0 ? otherwise : box->currentData().toString().toStdString();
}

}  // namespace

DATOSGRALES::DATOSGRALES(QWidget* parent, AppContext& context)
    : QWidget(parent), context_(context) {
    ui::buildLayout(this, datosGralesLayout());
    setObjectName(QStringLiteral("DatosGrales"));
    for (const char* name : kTextEdits)
        textEdit(name)->setMaxLength(CHAR70().length());
    textEdit("cDir1")->setAccessibleName(QStringLiteral("Dirección"));
    ui::control<QLabel>(this, QStringLiteral("FixedText1"))
        ->setBuddy(ui::control(this, QStringLiteral("cUsuario")));
    ui::control<QLabel>(this, QStringLiteral("FixedText3"))
        ->setBuddy(ui::control(this, QStringLiteral("cDir1")));
    connect(list("cTanita"), &QComboBox::activated, this, &DATOSGRALES::LISTBOXSELECT);
    POSTINIT();
}

DATOSGRALES::~DATOSGRALES() = default;

QLineEdit* DATOSGRALES::textEdit(const char* name) const {
    return ui::control<QLineEdit>(this, QString::fromLatin1(name));
}

QComboBox* DATOSGRALES::list(const char* name) const {
    return ui::control<QComboBox>(this, QString::fromLatin1(name));
}

void DATOSGRALES::POSTINIT() {
    aTanita_ = readAnalyserModels(context_.dataFolder);
    fillLists();
    server_ = openSettingsTable(context_.dataFolder);
    loaded_ = readSettingsRecord(*server_);
    // A first run offers the usual analyser until the settings have been saved
    // once; after that even a first run shows what was saved.
    const bool freshInstall = context_.LPRIMERAVEZ && neverSaved(loaded_);
    setValues(freshInstall ? firstRunSettings() : loaded_);
}

void DATOSGRALES::fillLists() {
    std::vector<std::string> models;
    for (const AnalyserModel& model : aTanita_)
        models.push_back(model.name);
    fillSorted(list("cPuerto"), textEntries(APUERTOS()));
    fillSorted(list("cTanita"), textEntries(models));
    fillSorted(list("nBauds"), numberEntries(AVELOCIDADES()));
    fillSorted(list("nByteSize"), numberEntries(dataBitsChoices()));
    fillSorted(list("nStopBits"), numberEntries(stopBitsChoices()));
    fillSorted(list("cParity"), codedEntries(APARIDADES()));
    fillSorted(list("Ponderacion"), codedEntries(APONDERACION()));
}

SettingsRecord DATOSGRALES::values() const {
    SettingsRecord v;
    v.usuario = textEdit("cUsuario")->text().toStdString();
    v.dir1 = textEdit("cDir1")->text().toStdString();
    v.dir2 = textEdit("cDir2")->text().toStdString();
    v.dir3 = textEdit("cDir3")->text().toStdString();
    v.tanita = selectedText(list("cTanita"), loaded_.tanita);
    v.puerto = selectedText(list("cPuerto"), loaded_.puerto);
    v.velocidad = selectedNumber(list("nBauds"), loaded_.velocidad);
    v.paridad = selectedNumber(list("cParity"), loaded_.paridad);
    v.bitsDatos = selectedNumber(list("nByteSize"), loaded_.bitsDatos);
    v.stopBits = selectedNumber(list("nStopBits"), loaded_.stopBits);
    v.ponderacion = selectedNumber(list("Ponderacion"), loaded_.ponderacion);
    return v;
}

void DATOSGRALES::setValues(const SettingsRecord& v) {
    select(list("cTanita"), QString::fromStdString(v.tanita));
    select(list("cPuerto"), QString::fromStdString(v.puerto));
    select(list("nBauds"), v.velocidad);
    select(list("nByteSize"), v.bitsDatos);
    select(list("nStopBits"), v.stopBits);
    select(list("cParity"), v.paridad);
    select(list("Ponderacion"), v.ponderacion);
    textEdit("cUsuario")->setText(QString::fromStdString(v.usuario));
    textEdit("cDir1")->setText(QString::fromStdString(v.dir1));
    textEdit("cDir2")->setText(QString::fromStdString(v.dir2));
    textEdit("cDir3")->setText(QString::fromStdString(v.dir3));
}

void DATOSGRALES::LISTBOXSELECT(int index) {
    const std::string name = list("cTanita")->itemData(index).toString().toStdString();
    const AnalyserModel* model = findAnalyserModel(aTanita_, name);
    if (model == nullptr) return;
    SettingsRecord v = values();
    applyAnalyserModel(*model, v);
    setValues(v);
}

void DATOSGRALES::GUARDAR() {
    const SettingsRecord saved = values();
    writeSettingsRecord(*server_, saved);
    server_->close();
    server_.reset();
    copySavedSettings(saved, context_.settings);
    ui::closeChildWindow(this);
}

void DATOSGRALES::PBCANCELAR() {
    ui::closeChildWindow(this);
}

void registerSettingsWindow(ui::CommandRegistry& commands, AppContext& context) {
    commands.registerWindow(
        QStringLiteral("DATOSGRALES"),
        [&context](QWidget& owner) { return new DATOSGRALES(&owner, context); },
        ui::Instances::NewEachTime);
}

void showFirstRunSettings(QWidget* mainWindow, AppContext& context) {
    auto* window = new DATOSGRALES(mainWindow, context);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    ui::WINCENTRE2(window);
    window->show();
}

}  // namespace vitaplena
