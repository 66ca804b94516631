#pragma once

#include <string>
#include <vector>

// The fixed choices of the general-data window: the serial settings of the
// analyser link and the recall weighting of the diet analysis.
namespace vitaplena {

// A choice shown by its caption and stored as its code.
struct CodedChoice {
    std::string caption;  // UTF-8
    int code = 0;
};

// The serial ports offered for the analyser, "Com1" to "Com9".
const std::vector<std::string>& APUERTOS();

// The baud rates offered, lowest first.
const std::vector<int>& AVELOCIDADES();

// The parities by name in alphabetical order, each with the code the serial
// device takes (0 none, 1 odd, 2 even, 3 mark, 4 space).
const std::vector<CodedChoice>& APARIDADES();

// The data bits and stop bits offered.
const std::vector<int>& dataBitsChoices();
const std::vector<int>& stopBitsChoices();

// How the diet analysis weighs the recalls, codes 1 to 5.
const std::vector<CodedChoice>& APONDERACION();

}  // namespace vitaplena
