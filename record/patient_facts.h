#pragma once

#include <array>
#include <cstdint>

namespace vitaplena {

// What the pages read about the patient shown besides the pages' own
// values; the birth date and habitual weight live in PatientRecord.
struct PatientFacts {
    uint32_t NEDAD = 0;
    bool LESMUJER = false;
    bool LEMBARAZO = false;
    bool LLACTANCIA = false;
    bool LMENOR = false;
    double NPESO = 0;
    double NIMC = 0;
    double NGEB = 0;
    double NGET = 0;
    double NPCTPROT = 15;
    double NPCTLIPIDOS = 25;
    double NPCTHDEC = 60;
    double NEAZUCAR = 0;
    double NECARNE = 0;
    double NECEREAL = 0;
    double NEFRUTAS = 0;
    double NEGRASAS = 0;
    double NELECHE = 0;
    double NELEGUMINOSAS = 0;
    double NEVERDURAS = 0;
    double NEETANOL = 0;
    std::array<double, 3> AENERGIARECORD{0, 0, 0};
};

}  // namespace vitaplena
