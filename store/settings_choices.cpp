#include "store/settings_choices.h"

namespace vitaplena {

const std::vector<std::string>& APUERTOS() {
    static const std::vector<std::string> ports{"Com1", "Com2", "Com3", "Com4", "Com5",
                                                "Com6", "Com7", "Com8", "Com9"};
    return ports;
}

const std::vector<int>& AVELOCIDADES() {
    static const std::vector<int> speeds{300, 1200, 2400, 4800, 9600, 14400, 19200};
    return speeds;
}

const std::vector<CodedChoice>& APARIDADES() {
    static const std::vector<CodedChoice> parities{
        {"Even", 2}, {"Mark", 3}, {"None", 0}, {"Odd", 1}, {"Space", 4}};
    return parities;
}

const std::vector<int>& dataBitsChoices() {
    static const std::vector<int> bits{7, 8};
    return bits;
}

const std::vector<int>& stopBitsChoices() {
    static const std::vector<int> bits{1, 2};
    return bits;
}

const std::vector<CodedChoice>& APONDERACION() {
    static const std::vector<CodedChoice> weightings{{"1er.Recordatorio 100%", 1},
                                                     {"1er.Rec.= 50%, 2o.Rec.= 50%", 2},
                                                     {"1o.= 1/3, 2o.= 1/3, F.S.=1/3", 3},
                                                     {"1o.= (2.5/7), 2o.= (2.5/7), F.S.= (2/7)", 4},
                                                     {"1o.= (5/7), F.S.= (2/7)", 5}};
    return weightings;
}

}  // namespace vitaplena
