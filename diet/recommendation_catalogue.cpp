/*
 * Adds, reads and edits rows of the recommendations catalogue. appendRecommendation first draws a
 * key from the settings' NUMRECO counter, then appends a row holding it and returns that row's
 * number. readRecommendation and writeRecommendation move the catalogue to a given record number.
 * A lock refused by another station becomes a CatalogueError carrying a Spanish message for the
 * user; any other xbase error passes through unchanged.
 */
#include "diet/recommendation_catalogue.h"

#include <utility>

#include "store/settings_counter.h"
#include "xbase/error.h"
#include "xbase/file_resolver.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// Only this code is turned into an "in use" message; other codes are rethrown as they are.
bool lockFailed(const xbase::Error& error) {
    return error.code() == xbase::ErrorCode::LockFailed;
}

uint32_t drawRecommendationKey(xbase::Table& settings) {
    try {
        return drawSettingsCounter(settings, "NUMRECO", kLastRecommendationKey);
    } catch (const SettingsCounterError& error) {
        // Exhaustion has its own message; every other counter failure is reported as the settings
        // being in use.
        if (error.reason() == SettingsCounterError::Reason::Exhausted)
            throw CatalogueError(
                QStringLiteral("Ya no hay claves de recomendación disponibles: la última "
                               "asignada es la %1. No se agregó la recomendación.")
                    .arg(kLastRecommendationKey));
        throw CatalogueError(
            QStringLiteral("Los datos generales están en uso en otra estación; no se pudo "
                           "asignar una clave a la recomendación. Intente de nuevo en un "
                           "momento."));
    }
}

// The new row is left locked and current by the append.
void appendKeyedRow(xbase::Table& catalogue, uint32_t key) {
    try {
        catalogue.append();
    } catch (const xbase::Error& error) {
        if (!lockFailed(error)) throw;
        throw CatalogueError(
            QStringLiteral("El catálogo de recomendaciones está en uso en otra estación; no se "
                           "agregó la recomendación. Intente de nuevo en un momento."));
    }
    // Kept so that unlocking names the appended row whatever the puts do.
    const uint32_t recno = catalogue.recno();
    try {
        catalogue.putNumber("CLAVE", key);
        catalogue.commit();
    } catch (...) {
        catalogue.unlockRecord(recno);
        throw;
    }
    catalogue.unlockRecord(recno);
}

}  // namespace

CatalogueError::CatalogueError(QString message)
    : std::runtime_error(message.toStdString()), message_(std::move(message)) {}

std::unique_ptr<xbase::Table> openRecommendationCatalogue(const std::string& dir,
                                                          const xbase::OpenOptions& options) {
    std::unique_ptr<xbase::Table> catalogue =
        xbase::Table::open(xbase::resolvePath(dir, kRecommendationsFile), options);
    catalogue->setOrder("CORTO");
    // Only rows with a positive key show, in CORTO order.
    catalogue->setFilter("CLAVE > 0");
    catalogue->goTop();
    return catalogue;
}

uint32_t appendRecommendation(xbase::Table& catalogue, xbase::Table& settings) {
    const uint32_t key = drawRecommendationKey(settings);
    appendKeyedRow(catalogue, key);
    // appendKeyedRow leaves the new row current, so this is its number.
    return catalogue.recno();
}

RecommendationEntry readRecommendation(xbase::Table& catalogue, uint32_t recno) {
    catalogue.goTo(recno);
    return {QString::fromStdString(catalogue.getText("CORTO")),
            QString::fromStdString(catalogue.getString("COMPLETO"))};
}

QString recommendationInUseMessage() {
    return QStringLiteral(
        "La recomendación está en uso en otra estación; sus cambios no se guardaron. Intente "
        "de nuevo en un momento.");
}

void writeRecommendation(xbase::Table& catalogue, uint32_t recno, const RecommendationEdit& edit) {
    // An edit with nothing to change neither moves nor locks the table.
    if (edit.empty()) return;
    catalogue.goTo(recno);
    // Held in an optional so that a failure to lock can be caught and mapped; once taken it stays
    // through the puts and the commit.
    std::optional<xbase::RecordLock> lock;
    try {
        lock.emplace(catalogue);
    } catch (const xbase::Error& error) {
        if (!lockFailed(error)) throw;
        throw CatalogueError(recommendationInUseMessage());
    }
    // Only the fields the edit holds are overwritten.
    if (edit.title) catalogue.putString("CORTO", edit.title->toStdString());
    if (edit.memo) catalogue.putString("COMPLETO", edit.memo->toStdString());
    catalogue.commit();
}

}  // namespace vitaplena
