#include "diet/cut_saves.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diet/recall_redo.h"
#include "diet/recall_rows.h"
#include "foods/meal_times.h"
#include "foods/menu_redo.h"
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

ItemWords wordsFor(const SaveSubject& subject, FolderTables& tables) {
    const QString named =
        QStringLiteral("«%1» (número %2)").arg(subject.name.trimmed()).arg(subject.number);
    switch (subject.kind) {
        case SaveKind::Menu:
            return {QStringLiteral("El menú ") + named, QStringLiteral("sus totales"),
                    QStringLiteral("los platillos guardados"),
                    QStringLiteral("Revise sus platillos."),
                    QStringLiteral("Ábralo en Menús, corrija sus platillos y guárdelo.")};
        case SaveKind::Recipe:
            return {QStringLiteral("La receta ") + named,
                    QStringLiteral("sus valores por porción y su copia en el Catálogo Personal "
                                   "de Ingredientes"),
                    QStringLiteral("los ingredientes guardados"),
                    QStringLiteral("Revise sus ingredientes."),
                    QStringLiteral("Ábrala en Recetas, corrija sus ingredientes y guárdela.")};
        case SaveKind::Week:
            return {QStringLiteral("El programa semanal ") + named,
                    {},
                    {},
                    QStringLiteral("Revise los menús de sus días."),
                    {}};
        case SaveKind::Recall:
            break;
    }
    return {QStringLiteral("El recordatorio «%1» del %2 %3")
                .arg(recallDayCaption(subject.day), ui::dateText(subject.date),
                     patientWords(tables, subject.patient)),
            QStringLiteral("sus totales"), QStringLiteral("los alimentos guardados"),
            QStringLiteral("Revise sus alimentos."),
            QStringLiteral("Ábralo en el expediente, corrija sus alimentos y guárdelo.")};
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

QString waitingText(const ItemWords& words) {
    return QStringLiteral(
               "%1 no terminó de guardarse; %2 se rehacen al iniciar el programa cuando se "
               "puedan leer sus tablas.")
        .arg(words.item, words.figures.isEmpty() ? QStringLiteral("sus datos") : words.figures);
}

QString failedText(const ItemWords& words, const QString& why) {
    return QStringLiteral(
               "%1 no terminó de guardarse, y %2 no se pudieron rehacer ahora (%3); se intentará "
               "de nuevo al iniciar el programa.")
        .arg(words.item, words.figures.isEmpty() ? QStringLiteral("sus datos") : words.figures,
             why);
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

// Redoes the item of note and drops the note unless it is to wait for a
// later start; returns what the user is to be told, empty for nothing.
QString finish(PendingNote& note, FolderTables& tables) {
    const SaveSubject& subject = note.subject();
    try {
        switch (redoItem(subject, tables)) {
            case RedoOutcome::Done: {
                const QString told = doneText(wordsFor(subject, tables));
                note.drop();
                return told;
            }
            case RedoOutcome::Gone:
                note.drop();
                return {};
            case RedoOutcome::Busy:
                return {};
        }
    } catch (const MenuSaveError& error) {
        note.drop();
        return refusedText(wordsFor(subject, tables), error.message());
    } catch (const RecipeSaveError& error) {
        note.drop();
        return refusedText(wordsFor(subject, tables), error.message());
    } catch (const RecordError& error) {
        note.drop();
        return refusedText(wordsFor(subject, tables), error.message());
    } catch (const MealTimesInUse&) {
        return {};
    } catch (const UnreadableTable&) {
        return waitingText(wordsFor(subject, tables));
    } catch (const xbase::Error& error) {
        if (error.code() == xbase::ErrorCode::InUse) return {};
        return failedText(wordsFor(subject, tables), ui::failureText(error));
    }
    return {};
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
    std::vector<PendingNote> notes = takePendingNotes(QString::fromStdString(context.dataFolder));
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
