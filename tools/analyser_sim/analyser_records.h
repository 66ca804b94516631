#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

namespace vitaplena::analyser_sim {

// The two analysers the program reads.
enum class Model { Bc418, Tbf300 };

// The composition of one body segment.
struct Segment {
    double fatPercent = 0;
    double fatMass = 0;
    double leanMass = 0;
    double muscleMass = 0;
};

// What a unit measured. The BC-418 alone sends the limb impedances and segments (right leg,
// left leg, right arm, left arm; trunk last among the segments).
struct Measurement {
    double height = 170;
    double weight = 70.4;
    double fatPercent = 21.3;
    double fatMass = 15;
    double leanMass = 55.4;
    double water = 40.6;
    double impedance = 512;
    double bodyMassIndex = 24.4;
    double energy = 7050;  // kJ
    // The value the program never reads: the BC-418's seventh, the TBF-300's eighth.
    double unread = 57.7;
    std::array<double, 4> limbImpedances{245, 251, 290, 296};
    std::array<Segment, 5> segments{Segment{20.1, 2.5, 9.9, 9.4}, Segment{20.4, 2.6, 10.1, 9.6},
                                    Segment{18.2, 0.7, 3.1, 2.9}, Segment{18.6, 0.7, 3.2, 3.0},
                                    Segment{22.5, 8.5, 29.1, 27.8}};
};

// The record's values as text, in the order the unit sends them: 34 for a BC-418; 10 for a
// TBF-300, of which a unit that does not give the body-mass index sends only the first 7.
std::vector<std::string> recordFields(Model model, const Measurement& measurement);

// The first 7 values of a TBF-300 record: what a unit that gives no body-mass index sends.
std::vector<std::string> shortTbf300(std::vector<std::string> fields);

// A value as a unit writes it: the shortest decimal that reads back as n.
std::string valueText(double n);

// The bytes of a record: STX and the header that fills the place before the first value
// (the first value is the 24th character the terminal shows for a BC-418, the 5th for a
// TBF-300), the values separated by commas, then CR LF.
std::string recordBytes(Model model, const std::vector<std::string>& fields);

// The record with every comma from the one after value `field` (from 1) on turned into ';',
// as line noise might leave it.
std::string garbled(const std::string& record, Model model, int field);

// How the receive dialog shows bytes: a byte below 32 as "[", its code in two places (a blank
// before one digit) and "]"; any other byte as its Windows-1252 character.
QString terminalText(const std::string& bytes);

}  // namespace vitaplena::analyser_sim
