#pragma once

#include <string>
#include <vector>

namespace vitaplena {

struct SettingsRecord;

// One body-composition analyser the program can read, with the serial
// settings its port needs.
struct AnalyserModel {
    std::string name;  // UTF-8, trailing blanks removed
    int bauds = 0;
    int byteSize = 0;
    int stopBits = 0;
    char parity = ' ';  // first letter of a parity name: E, M, N, O or S
};

// The analysers of "VpTanita.dbf" in the data folder dir, in table order.
// Throws xbase::Error when the table cannot be read.
std::vector<AnalyserModel> readAnalyserModels(const std::string& dir);

// The first model of that name, or nullptr.
const AnalyserModel* findAnalyserModel(const std::vector<AnalyserModel>& models,
                                       const std::string& name);

// Gives settings the speed, data bits and stop bits of model, and the parity
// whose name starts with the model's parity letter; an unknown letter leaves
// the parity as it was. The port is never changed.
void applyAnalyserModel(const AnalyserModel& model, SettingsRecord& settings);

}  // namespace vitaplena
