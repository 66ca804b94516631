#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diet/recommendation_catalogue.h"
#include "store/creators.h"
#include "tests/xbase/support/temp_dir.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena::testing {

// An entry of the recommendation catalogue: its key and its title.
struct CatalogueEntry {
    int key;
    std::string title;
};

// A data folder with the settings record and the recommendation catalogue,
// each handle on it a station's of its own, opened shared.
class RecommendationCatalogueFolder {
  public:
    RecommendationCatalogueFolder() {
        CREATE_VITAPLENA(dir.path());
        CREATE_RECOMIENDA(dir.path());
    }

    static xbase::OpenOptions station() {
        xbase::OpenOptions options;
        options.mode = xbase::OpenMode::Shared;
        return options;
    }

    std::unique_ptr<xbase::Table> open(const char* file) const {
        return xbase::Table::open(xbase::resolvePath(dir.path(), file), station());
    }

    // Stores entries in their order; with a full text of their own, the
    // title as rich text, when withText.
    void addEntries(const std::vector<CatalogueEntry>& entries, bool withText = false) const {
        auto table = open(kRecommendationsFile);
        for (const CatalogueEntry& entry : entries) {
            table->append();
            table->putNumber("CLAVE", entry.key);
            table->putString("CORTO", entry.title);
            if (withText) table->putString("COMPLETO", "{\\rtf1 " + entry.title + "}");
            table->commit();
            table->unlockAll();
        }
    }

    // The settings record's counter of the catalogue's keys.
    double counter() const {
        auto settings = open("Vitaplena.DBF");
        settings->goTo(1);
        return settings->getNumber("NUMRECO");
    }

    void setCounter(double value) const {
        auto settings = open("Vitaplena.DBF");
        settings->goTo(1);
        ASSERT_TRUE(settings->lockRecord(1));
        settings->putNumber("NUMRECO", value);
        settings->commit();
        settings->unlockAll();
    }

    // Every key of the catalogue, in record order, whatever its value.
    std::vector<int> storedKeys() const {
        auto table = open(kRecommendationsFile);
        std::vector<int> keys;
        for (uint32_t recno = 1; recno <= table->recCount(); ++recno) {
            table->goTo(recno);
            keys.push_back(static_cast<int>(table->getNumber("CLAVE")));
        }
        return keys;
    }

    xbase::testing::TempDir dir;
};

}  // namespace vitaplena::testing
