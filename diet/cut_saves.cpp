#include "diet/cut_saves.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diet/recall_redo.h"
#include "diet/recall_rows.h"
#include "foods/meal_times.h"
#include "foods/menu_redo.h"
#include "foods/menu_tables.h"
#include "foods/order_kept.h"
#include "foods/recipe_redo.h"
#include "foods/week_redo.h"
#include "foods/weekly_programme.h"
#include "platform/ui/date_text.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/error_report.h"
#include "record/record_error.h"
#include "store/save_note.h"
#include "store/shared_open.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Deleted rows hidden for the step, as the running program hides them.
class DeletedRowsHidden {
  public:
    DeletedRowsHidden() : before_(xbase::Table::hideDeleted()) {
        xbase::Table::setHideDeleted(true);
    }
    ~DeletedRowsHidden() { xbase::Table::setHideDeleted(before_); }
    DeletedRowsHidden(const DeletedRowsHidden&) = delete;
    DeletedRowsHidden& operator=(const DeletedRowsHidden&) = delete;

  private:
    bool before_;
};

// A table the start's check could not read: the start told it already, and
// an item that needs it waits until it is restored.
struct UnreadableTable {};

// The tables of the data folder the redos need, each opened once when first
// needed, shared and writable as the saves' callers open them.
class FolderTables {
  public:
    explicit FolderTables(const AppContext& context) : context_(context) {}

    const std::string& dir() const { return context_.dataFolder; }
    // Throws UnreadableTable for a table the start's check could not read.
    xbase::Table& operator[](const std::string& file) {
        if (xbase::namesTable(context_.failedTables, file)) throw UnreadableTable{};
        std::unique_ptr<xbase::Table>& table = open_[file];
        if (!table) table = openSharedTable(dir(), file);
        return *table;
    }
    xbase::Table& foods() { return (*this)[context_.CBDINGREDS]; }

  private:
    const AppContext& context_;
    std::map<std::string, std::unique_ptr<xbase::Table>> open_;
};

// The item a note names, as the user knows it, with the words that tell
// what its redo remade and what to check.
struct ItemWords {
    QString item;     // "El menú «Menu base uno» (número 1)"
    QString figures;  // "sus totales"
    QString redone;   // what the figures were remade from
    QString check;    // what to check after a redo
    QString correct;  // what to do when the redo could not be made
    QString lost;     // a new item cut before it was listed
};

QString patientName(FolderTables& tables, const QString& patient) {
    xbase::Table& pacientes = tables["Pacientes.DBF"];
    pacientes.setOrder("EXPEDIENTE");
    if (!pacientes.seek(xbase::Value::numeric(patient.toDouble()))) return {};
    return (QString::fromStdString(pacientes.getText("NOMBRES")) + u' ' +
            QString::fromStdString(pacientes.getText("APELLIDOS")))
        .simplified();
}

// The patient by name and record number; by number alone when the name
// cannot be read.
QString patientWords(FolderTables& tables, const QString& patient) {
    QString name;
    try {
        name = patientName(tables, patient);
    } catch (const xbase::Error&) {
        // The number alone still names the record.
    } catch (const UnreadableTable&) {
        // Likewise.
    }
    const QString number = QStringLiteral("expediente %1").arg(patient.trimmed());
    return name.isEmpty() ? QStringLiteral("del ") + number
                          : QStringLiteral("de %1 (%2)").arg(name, number);
}

// The name in field of the row key finds in table on tag; empty when no
// row holds key.
QString nameAt(xbase::Table& table, const char* tag, const xbase::Value& key, const char* field) {
    const OrderKept order(table);
    table.setOrder(tag);
    if (!table.seek(key)) return {};
    return QString::fromStdString(table.getText(field)).trimmed();
}

// The name the lists show of the menu, recipe or programme subject names;
// empty when it is not stored or cannot be read.
QString storedName(const SaveSubject& subject, FolderTables& tables) {
    const xbase::Value number = xbase::Value::numeric(subject.number);
    try {
        switch (subject.kind) {
            case SaveKind::Menu:
                return nameAt(tables[kMenuMasterFile], "Principal",
                              xbase::Value::character(menuKey(subject.number, 0)), "Campo02");
            case SaveKind::Recipe:
                return nameAt(tables["VpRecetasMast.Dbf"], "NUMERO", number, "Campo03");
            case SaveKind::Week:
                return nameAt(tables[kWeeksFile], "NUMERO", number, "NOMBRE");
            case SaveKind::Recall:
                break;
        }
    } catch (const xbase::Error&) {
        // The note's name stands in.
    } catch (const UnreadableTable&) {
        // Likewise.
    }
    return {};
}

// "El menú «Menu martes» no llegó a guardarse; vuelva a capturarlo."
QString lostText(const QString& item, const char* it) {
    return QStringLiteral("%1 no llegó a guardarse; vuelva a capturar%2.")
        .arg(item, QLatin1String(it));
}

ItemWords wordsFor(const SaveSubject& subject, FolderTables& tables) {
    const QString stored = storedName(subject, tables);
    const QString name = stored.isEmpty() ? subject.name.trimmed() : stored;
    const QString named = QStringLiteral("«%1» (número %2)").arg(name).arg(subject.number);
    switch (subject.kind) {
        case SaveKind::Menu:
            return {QStringLiteral("El menú ") + named,
                    QStringLiteral("sus totales"),
                    QStringLiteral("los platillos guardados"),
                    QStringLiteral("Revise sus platillos."),
                    QStringLiteral("Ábralo en Menús, corrija sus platillos y guárdelo."),
                    lostText(QStringLiteral("El menú «%1»").arg(name), "lo")};
        case SaveKind::Recipe:
            return {QStringLiteral("La receta ") + named,
                    QStringLiteral("sus valores por porción y su copia en el Catálogo Personal "
                                   "de Ingredientes"),
                    QStringLiteral("los ingredientes guardados"),
                    QStringLiteral("Revise sus ingredientes."),
                    QStringLiteral("Ábrala en Recetas, corrija sus ingredientes y guárdela."),
                    lostText(QStringLiteral("La receta «%1»").arg(name), "la")};
        case SaveKind::Week:
            return {QStringLiteral("El programa semanal ") + named,
                    {},
                    {},
                    QStringLiteral("Revise los menús de sus días."),
                    {},
                    lostText(QStringLiteral("El programa semanal «%1»").arg(name), "lo")};
        case SaveKind::Recall:
            break;
    }
    const QString recall = QStringLiteral("El recordatorio «%1» del %2 %3")
                               .arg(recallDayCaption(subject.day), ui::dateText(subject.date),
                                    patientWords(tables, subject.patient));
    return {recall,
            QStringLiteral("sus totales"),
            QStringLiteral("los alimentos guardados"),
            QStringLiteral("Revise sus alimentos."),
            QStringLiteral("Ábralo en el expediente, corrija sus alimentos y guárdelo."),
            lostText(recall, "lo")};
}

QString doneText(const ItemWords& words) {
    if (words.figures.isEmpty())
        return words.item + QStringLiteral(" no terminó de guardarse. ") + words.check;
    return QStringLiteral("%1 no terminó de guardarse: %2 se rehicieron con %3. %4")
        .arg(words.item, words.figures, words.redone, words.check);
}

QString refusedText(const ItemWords& words, const QString& why) {
    return QStringLiteral(
               "%1 no terminó de guardarse, y %2 no se pudieron rehacer con %3, así que quedaron "
               "como estaban. %4\n%5")
        .arg(words.item, words.figures, words.redone, words.correct, why);
}

QString figuresOf(const ItemWords& words) {
    return words.figures.isEmpty() ? QStringLiteral("sus datos") : words.figures;
}

QString waitingText(const ItemWords& words) {
    return QStringLiteral(
               "%1 no terminó de guardarse; %2 se rehacen al iniciar el programa cuando se "
               "puedan leer sus tablas.")
        .arg(words.item, figuresOf(words));
}

QString failedText(const ItemWords& words, const QString& why) {
    return QStringLiteral(
               "%1 no terminó de guardarse, y %2 no se pudieron rehacer ahora (%3); se intentará "
               "de nuevo al iniciar el programa.")
        .arg(words.item, figuresOf(words), why);
}

// A redo that would fail the same way at every start.
QString brokenText(const ItemWords& words, const QString& why) {
    return QStringLiteral("%1 no terminó de guardarse, y %2 no se pudieron rehacer (%3). %4")
        .arg(words.item, figuresOf(words), why,
             words.correct.isEmpty() ? words.check : words.correct);
}

// Whether an engine error would stop the item's redo at every start: the
// item's own data, or a table the start's check passed, is at fault. A
// lock or table held elsewhere, a failing disk or a full one may be gone by
// a later start.
bool failsForGood(xbase::ErrorCode code) {
    switch (code) {
        case xbase::ErrorCode::Damaged:
        case xbase::ErrorCode::Overflow:
        case xbase::ErrorCode::Type:
        case xbase::ErrorCode::Unsupported:
        case xbase::ErrorCode::Syntax:
        case xbase::ErrorCode::NotPositioned:
            return true;
        default:
            return false;
    }
}

RedoOutcome redoMenuOf(const SaveSubject& subject, FolderTables& tables) {
    QStringList titles;
    for (const MenuMeal& meal : readMenuMeals(tables.dir()))
        titles << meal.name;
    return redoMenu({tables[kMenuMasterFile], tables[kMenuDetailFile], tables.foods(),
                     tables["Personal.DBF"], tables["Vitaplena.DBF"]},
                    subject.number, titles, saveStampNow());
}

RecipeTables recipeTables(FolderTables& tables) {
    return {tables["VpRecetasMast.Dbf"], tables["VpRecetasIng.Dbf"], tables["Personal.DBF"],
            tables.foods(), tables["Vitaplena.DBF"]};
}

RedoOutcome redoItem(const SaveSubject& subject, FolderTables& tables) {
    switch (subject.kind) {
        case SaveKind::Menu:
            return redoMenuOf(subject, tables);
        case SaveKind::Recipe:
            return redoRecipe(recipeTables(tables), subject.number);
        case SaveKind::Week:
            return redoWeek(tables[kWeeksFile], subject.number);
        case SaveKind::Recall:
            break;
    }
    return redoRecall({tables["Recordatorio.DBF"], tables["RecordatDet.DBF"], tables.foods(),
                       tables["Personal.DBF"]},
                      subject.patient.trimmed().toInt(), subject.date, subject.day);
}

// Drops note and returns told.
QString dropped(PendingNote& note, const QString& told) {
    note.drop();
    return told;
}

QString afterRedo(RedoOutcome outcome, PendingNote& note, FolderTables& tables) {
    const SaveSubject& subject = note.subject();
    switch (outcome) {
        case RedoOutcome::Done:
            return dropped(note, doneText(wordsFor(subject, tables)));
        case RedoOutcome::Gone:
            // A save again of an item deleted since has nothing to tell.
            return dropped(note, subject.newItem ? wordsFor(subject, tables).lost : QString());
        case RedoOutcome::Busy:
            break;
    }
    return {};
}

QString afterEngineError(const xbase::Error& error, PendingNote& note, FolderTables& tables) {
    const xbase::ErrorCode code = error.code();
    if (code == xbase::ErrorCode::InUse || code == xbase::ErrorCode::LockFailed) return {};
    const ItemWords words = wordsFor(note.subject(), tables);
    if (failsForGood(code)) return dropped(note, brokenText(words, ui::failureText(error)));
    return failedText(words, ui::failureText(error));
}

// Redoes the item of note and drops the note unless it is to wait for a
// later start; returns what the user is to be told, empty for nothing.
// Whatever the redo meets stays within its note.
QString finish(PendingNote& note, FolderTables& tables) {
    const SaveSubject& subject = note.subject();
    try {
        return afterRedo(redoItem(subject, tables), note, tables);
    } catch (const MenuSaveError& error) {
        return dropped(note, refusedText(wordsFor(subject, tables), error.message()));
    } catch (const RecipeSaveError& error) {
        return dropped(note, refusedText(wordsFor(subject, tables), error.message()));
    } catch (const RecordError& error) {
        return dropped(note, refusedText(wordsFor(subject, tables), error.message()));
    } catch (const MealTimesInUse&) {
        return {};
    } catch (const UnreadableTable&) {
        return waitingText(wordsFor(subject, tables));
    } catch (const xbase::Error& error) {
        return afterEngineError(error, note, tables);
    } catch (const std::exception& error) {
        // A fault no later start would escape.
        return dropped(note, brokenText(wordsFor(subject, tables), ui::failureText(error)));
    }
}

// The notes in the order to redo them: recipes first, a recipe after those
// whose copies its lines count, then the others oldest first.
std::vector<PendingNote> inRedoOrder(std::vector<PendingNote> notes, FolderTables& tables) {
    std::vector<uint32_t> recipes;
    for (const PendingNote& note : notes)
        if (note.subject().kind == SaveKind::Recipe) recipes.push_back(note.subject().number);
    try {
        if (recipes.size() > 1) recipes = recipesInRedoOrder(tables["VpRecetasIng.Dbf"], recipes);
    } catch (const xbase::Error&) {
        // The recipes' own redos meet the same table and say what stops them.
    } catch (const UnreadableTable&) {
        // Likewise.
    }
    // A recipe's place among the recipes; every other note after them all.
    const auto rank = [&recipes](const PendingNote& note) {
        const SaveSubject& subject = note.subject();
        if (subject.kind != SaveKind::Recipe) return recipes.size();
        return size_t(std::find(recipes.begin(), recipes.end(), subject.number) - recipes.begin());
    };
    std::stable_sort(
        notes.begin(), notes.end(),
        [&rank](const PendingNote& a, const PendingNote& b) { return rank(a) < rank(b); });
    return notes;
}

void logText(const std::string& dir, const QString& text) {
    ui::logErrorReport(QString::fromStdString(dir),
                       {.code = QStringLiteral("GUARDADO"),
                        .subsystem = QStringLiteral("VITAPLENA"),
                        .operation = QStringLiteral("Guardados interrumpidos, al iniciar"),
                        .description = text});
}

}  // namespace

QString finishCutSaves(AppContext& context) {
    const DeletedRowsHidden hidden;
    std::vector<PendingNote> notes = takePendingNotes(
        QString::fromStdString(context.dataFolder),
        [&context](const QString& removed) { logText(context.dataFolder, removed); });
    if (notes.empty()) return {};
    FolderTables tables(context);
    QStringList told;
    for (PendingNote& note : inRedoOrder(std::move(notes), tables)) {
        const QString text = finish(note, tables);
        if (!text.isEmpty()) told << text;
    }
    const QString text = told.join(QStringLiteral("\n\n"));
    if (!text.isEmpty()) logText(context.dataFolder, text);
    return text;
}

}  // namespace vitaplena
