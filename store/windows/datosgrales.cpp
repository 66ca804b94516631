#include "store/windows/datosgrales.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/layout_builder.h"
#include "platform/ui/message_box.h"
#include "platform/ui/unsaved_question.h"
#include "platform/ui/window_fitting.h"
#include "platform/ui/window_helpers.h"
#include "store/app_context.h"
#include "store/respaldo.h"
#include "store/settings_choices.h"
#include "store/settings_globals.h"
#include "store/windows/datosgrales_layout.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

using Entry = std::pair<QString, QVariant>;

const char* const kSettingsFile = "Vitaplena.DBF";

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

QVariant fieldValue(const SettingsRecord& record, const SettingsField& field) {
    if (field.text != nullptr) return QString::fromStdString(record.*field.text);
    return record.*field.number;
}

}  // namespace

namespace {

// The layout built on the window before the binder looks for its controls.
const ui::WindowLayout& builtOn(QWidget* window) {
    static const ui::WindowLayout layout = datosGralesLayout();
    window->setObjectName(layout.name);
    ui::buildLayout(window, layout);
    return layout;
}

}  // namespace

DATOSGRALES::DATOSGRALES(QWidget* parent, AppContext& context)
    : QWidget(parent), context_(context), binder_(this, builtOn(this)) {
    ui::require(this, QStringLiteral("cDir1"))->setAccessibleName(QStringLiteral("Dirección"));
    ui::require<QLabel>(this, QStringLiteral("FixedText1"))
        ->setBuddy(ui::require(this, QStringLiteral("cUsuario")));
    ui::require<QLabel>(this, QStringLiteral("FixedText3"))
        ->setBuddy(ui::require(this, QStringLiteral("cDir1")));
    connect(list("cTanita"), &QComboBox::activated, this, &DATOSGRALES::LISTBOXSELECT);
    // Shrunk to a small screen, the window keeps every control in it: the
    // practice's name, its address lines and the rule under them give up the
    // width, the buttons keep to the right edge.
    const auto named = [this](const char* name) {
        return ui::require(this, QString::fromLatin1(name));
    };
    ui::giveUpWidthWhenNarrower(
        this,
        {named("cUsuario"), named("cDir1"), named("cDir2"), named("cDir3"), named("GroupBox1")},
        {named("Guardar"), named("PBCancelar")});
    // Opened over the record or any other window, it shows whole in the
    // middle of the area rather than where the area finds room.
    ui::centreWhenShown(this);
    POSTINIT();
}

DATOSGRALES::~DATOSGRALES() = default;

QComboBox* DATOSGRALES::list(const char* name) const {
    return ui::require<QComboBox>(this, QString::fromLatin1(name));
}

void DATOSGRALES::POSTINIT() {
    aTanita_ = readAnalyserModels(context_.dataFolder);
    fillLists();
    server_ = openSettingsTable(context_.dataFolder);
    loaded_ = readSettingsRecord(*server_);
    binder_.limitTexts(*server_);
    // A first run offers the usual analyser until the settings have been saved
    // once; after that even a first run shows what was saved.
    const bool freshInstall = context_.LPRIMERAVEZ && neverSaved(loaded_);
    showValues(freshInstall ? firstRunSettings() : loaded_);
    shown_ = values();
}

void DATOSGRALES::showValues(const SettingsRecord& values) {
    for (const SettingsField& field : settingsFields())
        binder_.setValue(QString::fromLatin1(field.name), fieldValue(values, field));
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
    SettingsRecord v = loaded_;
    for (const SettingsField& field : settingsFields()) {
        const QVariant held = binder_.value(QString::fromLatin1(field.name));
        if (!held.isValid()) continue;
        if (field.text != nullptr)
            v.*field.text = held.toString().toStdString();
        else
            v.*field.number = held.toInt();
    }
    return v;
}

void DATOSGRALES::LISTBOXSELECT(int index) {
    const std::string name = list("cTanita")->itemData(index).toString().toStdString();
    const AnalyserModel* model = findAnalyserModel(aTanita_, name);
    if (model == nullptr) return;
    SettingsRecord v = values();
    applyAnalyserModel(*model, v);
    showValues(v);
}

void DATOSGRALES::GUARDAR() {
    updateSettingsRecord(*server_, [this](xbase::Table& table) { binder_.save(table); });
    context_.settings = settingsGlobals(readSettingsRecord(*server_));
    server_->close();
    server_.reset();
    ui::closeChildWindow(this);
}

void DATOSGRALES::PBCANCELAR() {
    ui::closeChildWindow(this);
}

// Once the shell has placed and activated the window's frame, which its own
// showing comes before: the keys typed next go to the practice's name, not
// to the window it was opened over.
void DATOSGRALES::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (std::exchange(shownOnce_, true)) return;
    QTimer::singleShot(0, this, [this] { ui::focusFirstField(this); });
}

// A key no field took: Escape leaves as "&Cancelar" does, once the user
// agrees to lose what was changed.
void DATOSGRALES::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (values() != shown_ && !ui::leaveWithoutSaving(this, QStringLiteral("los datos generales")))
        return;
    PBCANCELAR();
}

void registerSettingsWindow(ui::CommandRegistry& commands, AppContext& context) {
    commands.registerWindow(
        QStringLiteral("DATOSGRALES"),
        [&context](QWidget& owner) -> QWidget* {
            try {
                return new DATOSGRALES(&owner, context);
            } catch (const xbase::Error& error) {
                // The settings table the start could not read, say: the
                // window is refused in words, and the program goes on.
                const QString told =
                    QStringLiteral("No se pudieron abrir los datos generales: %1")
                        .arg(ui::errorSentence(error, kSettingsFile)) +
                    ui::restoreAdviceAfter(error,
                                           xbase::resolvePath(context.dataFolder, kSettingsFile),
                                           lastBackup(context.dataFolder));
                ui::messageBox(&owner, told, ui::kProgramCaption, QMessageBox::Warning);
                return nullptr;
            }
        },
        ui::Instances::NewEachTime);
}

void showFirstRunSettings(QWidget* mainWindow, AppContext& context) {
    auto* window = new DATOSGRALES(mainWindow, context);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Wider than a small screen: there it shrinks to the room it has.
    ui::fitOnScreen(window, window->size());
    window->show();
}

}  // namespace vitaplena
