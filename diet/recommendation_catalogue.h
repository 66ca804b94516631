#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "store/shared_open.h"

namespace vitaplena {

// The catalogue of recommendations the patient record offers for choosing:
// a short title and a rich text per entry, keyed by CLAVE.
inline constexpr const char* kRecommendationsFile = "Recomienda.DBF";
// CLAVE holds four digits, so the key counter stops there.
inline constexpr uint32_t kLastRecommendationKey = 9999;

// A catalogue change refused with nothing written, and the Spanish message
// that tells the user why, to show as it stands.
class CatalogueError : public std::runtime_error {
  public:
    explicit CatalogueError(QString message);

    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The catalogue of the data folder dir opened with options (as the program
// shares its tables, unless told), in title order (tag CORTO), letting a move
// land only on entries keyed above 0, standing on the first of them. Throws
// xbase::Error as xbase::Table::open does.
std::unique_ptr<xbase::Table> openRecommendationCatalogue(
    const std::string& dir, const xbase::OpenOptions& options = sharedTableOptions());

// Draws the next key from the counter NUMRECO of settings and appends an
// entry holding only that key, written and unlocked. Returns its record
// number. Throws CatalogueError when the counter is kept by another station
// or already stands at kLastRecommendationKey (the counter unchanged, nothing
// appended) or when the catalogue takes no new row (the key drawn stays
// unused); xbase::Error when a file cannot be written.
uint32_t appendRecommendation(xbase::Table& catalogue, xbase::Table& settings);

// An entry as the table holds it: the title without its trailing blanks and
// the memo as stored (RTF or plain text).
struct RecommendationEntry {
    QString title;
    QString memo;
};

// The entry at record recno. Throws xbase::Error when it cannot be read.
RecommendationEntry readRecommendation(xbase::Table& catalogue, uint32_t recno);

// What a form changed of an entry: the parts set are written, the others stay
// as stored, so an untouched text keeps its stored RTF byte for byte.
struct RecommendationEdit {
    std::optional<QString> title;
    std::optional<QString> memo;

    bool empty() const { return !title && !memo; }
};

// What the user reads when another station keeps the entry being written.
QString recommendationInUseMessage();

// Writes edit into the entry at record recno under the entry's lock and
// commits before the lock goes; an empty edit locks and writes nothing.
// Throws CatalogueError with nothing written while another holder keeps the
// entry past the table's lock wait; xbase::Error when a file cannot be written.
void writeRecommendation(xbase::Table& catalogue, uint32_t recno, const RecommendationEdit& edit);

}  // namespace vitaplena
