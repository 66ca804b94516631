#include "store/analyser_models.h"

#include "store/settings_choices.h"
#include "store/settings_record.h"
#include "xbase/file_resolver.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

const char* const kAnalyserTable = "VpTanita.dbf";

AnalyserModel readModel(const xbase::Table& table) {
    AnalyserModel model;
    model.name = table.getText("MODELO");
    model.bauds = static_cast<int>(table.getNumber("BAUDS"));
    model.byteSize = static_cast<int>(table.getNumber("BYTESIZE"));
    model.stopBits = static_cast<int>(table.getNumber("STOPBITS"));
    const std::string parity = table.getText("PARITY");
    model.parity = parity.empty() ? ' ' : parity.front();
    return model;
}

}  // namespace

std::vector<AnalyserModel> readAnalyserModels(const std::string& dir) {
    xbase::OpenOptions options;
    options.readOnly = true;
    auto table = xbase::Table::open(xbase::resolvePath(dir, kAnalyserTable), options);
    std::vector<AnalyserModel> models;
    for (table->goTop(); !table->eof(); table->skip())
        models.push_back(readModel(*table));
    return models;
}

const AnalyserModel* findAnalyserModel(const std::vector<AnalyserModel>& models,
                                       const std::string& name) {
    for (const AnalyserModel& model : models) {
        if (model.name == name) return &model;
    }
    return nullptr;
}

void applyAnalyserModel(const AnalyserModel& model, SettingsRecord& settings) {
    settings.velocidad = model.bauds;
    settings.bitsDatos = model.byteSize;
    settings.stopBits = model.stopBits;
    for (const CodedChoice& parity : APARIDADES()) {
        if (parity.caption.front() == model.parity) {
            settings.paridad = parity.code;
            return;
        }
    }
}

}  // namespace vitaplena
