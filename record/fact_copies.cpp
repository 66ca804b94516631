/*
 * Copies values from the record window's pages into the shared PatientFacts or the patient record.
 * Each copy looks its page up by class name through the model and is skipped when that page is
 * absent. Numeric copies go through VALORF. The guide's twelve copies sit in copyGuide so the
 * guide's own steps can reach them without the model. MRECORDAT only hands back one of the model's
 * open tables by file name.
 */
#include "record/fact_copies.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "controls/valor.h"
#include "record/record_model.h"

namespace vitaplena {
namespace {

// Copies the named values of a page into facts, while the page is there.
void copyValues(const RecordModel& model, std::string_view pageName,
                std::initializer_list<std::pair<const char*, double PatientFacts::*>> copies,
                PatientFacts& facts) {
    // A null section means the page is not part of the record; the facts then keep the values they
    // already had.
    const DatedSection* section = model.section(pageName);
    if (section == nullptr) return;
    // Each pair names a page property and the PatientFacts member it fills, through a pointer to
    // member.
    for (const auto& [property, fact] : copies)
        facts.*fact = VALORF(section->page().value(QString::fromLatin1(property)));
}

}  // namespace

void SETGINECO(RecordModel& model) {
    const DatedSection* section = model.section("GINECOLOGICOS");
    if (section == nullptr) return;
    model.facts().LEMBARAZO = section->page().value(QStringLiteral("LEMBARAZO")).toBool();
    model.facts().LLACTANCIA = section->page().value(QStringLiteral("LLACTANCIA")).toBool();
}

void SETANTRO(RecordModel& model) {
    // Unlike the other copies, this one reads the record's own pages member, not a DatedSection,
    // so no page lookup can fail here.
    model.record().NPESOHABITUAL = model.record().pages.NPESOHAB;
}

void SETEVANTRO(RecordModel& model) {
    copyValues(model, "EVANTROPOMETRICA",
               {{"NGEB", &PatientFacts::NGEB},
                {"NIMC", &PatientFacts::NIMC},
                {"NPESO", &PatientFacts::NPESO}},
               model.facts());
}

void SETACTFISICA(RecordModel& model) {
    copyValues(model, "ACTFISICA", {{"NGET", &PatientFacts::NGET}}, model.facts());
}

void SETGUIA(RecordModel& model) {
    const DatedSection* section = model.section("GUIAALIMENTARIA");
    if (section == nullptr) return;
    copyGuide(section->page(), model.facts());
}

void copyGuide(const DatedPageValues& guide, PatientFacts& facts) {
    // The same property-to-member pairs copyValues takes, but read from the guide page passed in,
    // so no RecordModel is needed.
    const std::pair<const char*, double PatientFacts::*> copies[] = {
        {"NPCTPROT", &PatientFacts::NPCTPROT},     {"NPCTLIPIDOS", &PatientFacts::NPCTLIPIDOS},
        {"NPCTHDEC", &PatientFacts::NPCTHDEC},     {"NEAZUCAR", &PatientFacts::NEAZUCAR},
        {"NECARNE", &PatientFacts::NECARNE},       {"NECEREAL", &PatientFacts::NECEREAL},
        {"NEFRUTAS", &PatientFacts::NEFRUTAS},     {"NEGRASAS", &PatientFacts::NEGRASAS},
        {"NELECHE", &PatientFacts::NELECHE},       {"NELEGUMINOSAS", &PatientFacts::NELEGUMINOSAS},
        {"NEVERDURAS", &PatientFacts::NEVERDURAS}, {"NEETANOL", &PatientFacts::NEETANOL}};
    for (const auto& [property, fact] : copies)
        facts.*fact = VALORF(guide.value(QString::fromLatin1(property)));
}

xbase::Table& MRECORDAT(RecordModel& model) {
    return model.tables().table("Recordatorio.DBF");
}

}  // namespace vitaplena
