#include "assessment/analyser_import.h"

#include <QVariant>

#include "controls/valor.h"
#include "record/dated_page.h"
#include "record/record_model.h"

namespace vitaplena {
namespace {

void takeSegments(const AnalyserReading& reading, SegmentValues& segments) {
    segments.impedances = reading.limbImpedances;
    for (size_t i = 0; i < reading.segments.size(); ++i) {
        const AnalyserSegment& segment = reading.segments[i];
        segments.fatPercent[i] = segment.fatPercent;
        segments.fatMass[i] = segment.fatMass;
        segments.leanMass[i] = segment.leanMass;
        const bool lastValue = i == kTrunk;
        if (!lastValue || reading.trunkMuscleMassTaken) segments.muscleMass[i] = segment.muscleMass;
    }
}

// The indicators the measures already on the page give beside the reading,
// so that none is saved as 0 or as an earlier figure. Body frame, fat mass
// and lean mass are the analyser's or the user's and stay.
void worksOutTheIndicators(const AnalyserReading& reading, AnthropometryIndicators& indicators,
                           AnthropometryFields& page) {
    indicators.CALCICC(page);
    indicators.CALCAMB(page);
    indicators.CALCPLIEGUES(page);
    if (reading.fatPercent == 0) indicators.takeSkinfoldTableFat(page);
    indicators.GETIDEAL(page);
    if (page.NPCTGRASACORP > 0)
        indicators.CALCEXCESO(page);
    else
        page.NEXCESOGRASA = 0;
}

}  // namespace

bool importAnalyserReading(const AnalyserReading& reading, AnalyserLayout layout,
                           AnthropometryIndicators& indicators, RecordModel& model,
                           AnthropometryFields& page, SegmentValues& segments) {
    if (page.NALTURA == 0) page.NALTURA = reading.height;
    page.NPESO = reading.weight;
    page.NPCTGRASACORP = reading.fatPercent;
    page.tableFat = 0;
    page.NMGRASA = reading.fatMass;
    page.NMMAGRA = reading.leanMass;
    page.NAGUA = reading.water;
    page.NIMPEDANCIA = reading.impedance;
    if (reading.bodyMassIndex) page.NIMC = *reading.bodyMassIndex;
    if (layout == AnalyserLayout::Bc418) takeSegments(reading, segments);
    model.facts().NPESO = page.NPESO;
    model.facts().NIMC = page.NIMC;

    const bool birthDateMissing = indicators.CALCIMCYGEB(page);
    // The analyser's own index stands over the one worked out from weight and height.
    if (reading.bodyMassIndex) {
        page.NIMC = *reading.bodyMassIndex;
        model.facts().NIMC = page.NIMC;
    }
    indicators.CALCPCTPESOHAB(page);
    worksOutTheIndicators(reading, indicators, page);
    return birthDateMissing;
}

SegmentValues segmentsOf(const DatedPageValues& page) {
    SegmentValues segments;
    for (const char* name : segmentValueNames()) {
        const QString property = QString::fromLatin1(name);
        setSegmentValue(segments, property, VALORF(page.value(property)));
    }
    return segments;
}

void putSegments(DatedPageValues& page, const SegmentValues& segments) {
    for (const char* name : segmentValueNames()) {
        const QString property = QString::fromLatin1(name);
        const double value = segmentValue(segments, property);
        // The section keeps impedances as whole numbers, as it loads them.
        page.set(property, isSegmentImpedance(property) ? QVariant(static_cast<int>(value))
                                                        : QVariant(value));
    }
}

}  // namespace vitaplena
