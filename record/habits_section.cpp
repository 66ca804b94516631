/*
 * Builds the eating-habits section over "Consulta2.DBF". Its history row turns stored codes into
 * words: the appetite code into one of three words and three meal-place codes into captions from
 * ALUGARES. The page rows bind the radio groups, meal boxes, meal places, two texts and six
 * feeling boxes; only the feeling rows carry freshAfterClear.
 */
#include "record/consultation_sections.h"
#include "record/field_positions.h"
#include "record/history_fields.h"
#include "record/record_choices.h"
#include "record/section_rows.h"

namespace vitaplena {
namespace {

// APETITOACT 1 to 3; any other code shows nothing.
QString appetiteText(double code) {
    // Exact comparison with whole numbers: a stored 1.5 matches none and shows an empty text.
    if (code == 1) return QStringLiteral("Bueno");
    if (code == 2) return QStringLiteral("Moderado");
    if (code == 3) return QStringLiteral("Pobre");
    return {};
}

// A meal place's name; a code outside 1 to 5 shows "N/A", the list's last.
QString placeText(double code) {
    const std::vector<CodedChoice>& places = ALUGARES();
    // Codes 1 to 5 map to indexes 0 to 4, so 3 gives places[2], and a fraction in range is
    // truncated (2.5 gives places[1]); 0 or 6 gives the list's last entry.
    const size_t index = code >= 1 && code <= 5 ? static_cast<size_t>(code) - 1 : places.size() - 1;
    return QString::fromStdString(places[index].caption);
}

BARRAYSERVER::Row historyRow(const xbase::Table& table) {
    // Field 3 is the appetite code; the three place columns read fields 10, 12 and 14, under the
    // history's Desayuno, Comida and Cena columns.
    return {dateAt(table, 2), appetiteText(numberAt(table, 3)), placeText(numberAt(table, 10)),
            placeText(numberAt(table, 12)), placeText(numberAt(table, 14))};
}

// The feeling boxes are emptied after the modified flag is cleared.
SectionRow feeling(std::string field, const char* property) {
    SectionRow row = logicalRow(std::move(field), property);
    row.freshAfterClear = true;
    return row;
}

}  // namespace

std::unique_ptr<ConsultationSection> makeHABITOS() {
    // The five radio groups share this conversion; the five meal-place rows take numberRow's
    // default.
    const Conversion radio = Conversion::WholeBothWays;
    // Second when a patient is opened, started or saved; first when pages go back to their history
    // view.
    SectionDescription description{"HABITOS",
                                   "Consulta2.DBF",
                                   QStringLiteral("Habitos Alimentarios"),
                                   {.open = 2, .start = 2, .reset = 1, .save = 2},
                                   historyFields("HABITOS"),
                                   historyRow,
                                   {numberRow("APETITOACT", "RGBAPETACT", radio),
                                    numberRow("DISFRCOMER", "RGBDISFRUTA", radio),
                                    logicalRow("DESAYUNO", "CBDESAYUNO"),
                                    logicalRow("LUNCH", "CBCMATUTINA"),
                                    logicalRow("COMIDA", "CBCOMIDA"),
                                    logicalRow("COLACIONV", "CBCVESPERTINA"),
                                    logicalRow("CENA", "CBCENA"),
                                    numberRow("DESAYUNOL", "LUGARDES"),
                                    numberRow("LUNCHL", "LUGARCM"),
                                    numberRow("COMIDAL", "LUGARCOM"),
                                    numberRow("COLACIONVL", "LUGARCV"),
                                    numberRow("CENAL", "LUGARCENA"),
                                    numberRow("MISMAHORA", "RGBMISMAHORA", radio),
                                    numberRow("SALTARSE", "RGBSALTARSE", radio),
                                    numberRow("ENTRECOM", "RGBENTRECOM", radio),
                                    textRow("QUEHORA", "CQHORAS"),
                                    textRow("TIPOALIM", "CTIPOALIMENTOS"),
                                    feeling("Hambre", "LHAMBRE"),
                                    feeling("Antojo", "LANTOJO"),
                                    feeling("Ansiedad", "LANSIEDAD"),
                                    feeling("Miedo", "LMIEDO"),
                                    feeling("Alegria", "LALEGRIA"),
                                    feeling("Disciplina", "LDISCIPLINA")},
                                   {}};
    return std::make_unique<ConsultationSection>(std::move(description));
}

}  // namespace vitaplena
