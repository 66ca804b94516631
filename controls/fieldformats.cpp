#include "controls/fieldformats.h"

namespace vitaplena {

namespace {

template <typename Format>
std::unique_ptr<FIELDSPEC> make() {
    return std::make_unique<Format>();
}

}  // namespace

std::unique_ptr<FIELDSPEC> makeFieldSpec(QStringView name) {
    using Maker = std::unique_ptr<FIELDSPEC> (*)();
    static const struct {
        QStringView name;
        Maker maker;
    } kFormats[] = {
        {u"CHAR40", make<CHAR40>},         {u"CHAR70", make<CHAR70>},
        {u"DOSDECIM", make<DOSDECIM>},     {u"ENTERO", make<ENTERO>},
        {u"ENTEROKCAL", make<ENTEROKCAL>}, {u"NUMERO", make<NUMERO>},
        {u"UNDECIMAL", make<UNDECIMAL>},   {u"DATEFS", make<DATEFS>},
    };
    for (const auto& f : kFormats)
        if (name.compare(f.name, Qt::CaseInsensitive) == 0) return f.maker();
    return nullptr;
}

}  // namespace vitaplena
