#include "record/symptoms_text.h"

namespace vitaplena {

const std::array<SymptomBox, 22>& symptomBoxes() {
    static const std::array<SymptomBox, 22> boxes = {{
        {"CMASTICACION", "Masticación"},
        {"CSALIVACION", "Salivación"},
        {"CDEGLUCION", "Deglución"},
        {"CSABOR", "Percepción del Sabor"},
        {"CNAUSEA", "Náusea"},
        {"CASCO", "Asco"},
        {"CVOMITO", "Vómito"},
        {"CMAREOS", "Mareos"},
        {"CREFLUJO", "Reflujo"},
        {"CGASTRITIS", "Gastritis"},
        {"CCOLITIS", "Colitis"},
        {"CESTRENIMIENTO", "Estreñimiento"},
        {"CDIARREA", "Diarrea"},
        {"CFLATULENCIA", "Flatulencia"},
        {"CALERGIAS", "Alergias alimentarias"},
        {"CGLUCOSA", "Intolerancia a la Lactosa"},
        {"CGLUTEN", "Intolerancia al Gluten"},
        {"COINTOLERANCIAS", "Otras Intolerancias"},
        {"CPOLIFAGIA", "Polifagia"},
        {"CPOLIDIPSIA", "Polidipsia"},
        {"CPOLIURIA", "Poliuria"},
        {"CNINGUNA", "Ninguna"},
    }};
    return boxes;
}

QString SINTOMAS(const DatedPageValues& page) {
    QString text;
    for (const SymptomBox& box : symptomBoxes()) {
        if (page.value(QString::fromLatin1(box.property)).toBool())
            text += QString::fromUtf8(box.reportWord) + u' ';
    }
    // Every word is longer than one letter, so a text of a word or more
    // always ends in the blank dropped here.
    if (text.size() > 2) text.chop(1);
    return text;
}

}  // namespace vitaplena
