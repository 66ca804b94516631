#include "record/habits_texts.h"

#include <cstdint>
#include <utility>

#include "controls/valor.h"

namespace vitaplena {
namespace {

// The text of a code from 1 up; any other code gives an empty text.
template <size_t N>
QString textOf(const QVariant& value, const char* const (&texts)[N]) {
    const uint32_t code = VALOR(value);
    if (code < 1 || code > N) return {};
    return QString::fromUtf8(texts[code - 1]);
}

// Each feeling's box and the text it adds, every text but the first with a
// leading blank and each with its comma.
const std::pair<const char*, const char*> kFeelings[] = {
    {"LHAMBRE", "Hambre,"}, {"LANTOJO", " Antojo,"},   {"LANSIEDAD", " Ansiedad,"},
    {"LMIEDO", " Miedo,"},  {"LALEGRIA", " Alegría,"}, {"LDISCIPLINA", " 'Que es Hora',"},
};

}  // namespace

QString DISFRUTA(const DatedPageValues& habits) {
    static const char* const kTexts[] = {"Siempre", "Casi Siempre", "En Ocasiones", "Nunca"};
    return textOf(habits.value(QStringLiteral("RGBDISFRUTA")), kTexts);
}

QString APETITO(const DatedPageValues& habits) {
    static const char* const kTexts[] = {"Bueno", "Moderado", "Pobre"};
    return textOf(habits.value(QStringLiteral("RGBAPETACT")), kTexts);
}

QString CUANDO(const DatedPageValues& habits) {
    QString feelings;
    for (const auto& [box, text] : kFeelings) {
        if (habits.value(QString::fromLatin1(box)).toBool()) feelings += QString::fromUtf8(text);
    }
    // The last comma goes; a text of two characters or fewer is kept whole.
    if (feelings.size() > 2) feelings.chop(1);
    return feelings;
}

}  // namespace vitaplena
