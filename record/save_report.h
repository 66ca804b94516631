#pragma once

#include <QString>
#include <QStringList>

namespace vitaplena {

// What PBGUARDAR did.
enum class SaveOutcome {
    NothingToSave,  // no page was modified: nothing written, nothing to tell
    Saved,          // every page to be saved is written; message names those passed over
    Refused,        // see SaveResult::message; the pages not written stay modified
    // The one-page save only: the question before a new consultation was
    // answered No; nothing written, the page stays modified.
    Declined,
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    QString message;  // what to tell the user; empty when nothing
};

// What a save did with each modified dated page, gathered as it goes, and
// the one message that tells the user.
struct SaveReport {
    QStringList stored;      // the pages' captions
    QStringList unstored;    // the page that failed and those left after it
    QStringList passedOver;  // "caption: why", pages not to be saved as they stand
    QString failure;         // what stopped the save; empty when nothing did

    // Refused with the failure, what was stored and what was not, when the
    // save stopped; else Saved, naming the pages passed over when any was.
    SaveResult result() const;
};

// text followed by the list of the pages passed over ("caption: why"), as a
// saved or refused save names them; text alone when there is none.
QString withPagesPassedOver(const QString& text, const QStringList& passedOver);

}  // namespace vitaplena
