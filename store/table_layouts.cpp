#include "store/table_layouts.h"

#include <strings.h>

namespace vitaplena::layouts {

const std::vector<const TableLayout*>& all() {
    static const std::vector<const TableLayout*> list = {
        &consulta1(),    &consulta2(),    &consulta3(),   &consulta4(),     &consulta5(),
        &consulta6(),    &consulta7(),    &consulta8(),   &consulta9(),     &consulta10(),
        &consulta11(),   &consultaR1(),   &consultaR2(),  &consultaR3(),    &pacientes(),
        &recordatorio(), &recordatDet(),  &personal(),    &vpRecetasMast(), &vpRecetasIng(),
        &vitaplena(),    &menuMaster(),   &menuIngs(),    &menuIngCtl(),    &menuDetail(),
        &vpComidas(),    &vpSapSemana(),  &vpSamSemana(), &vpSemana(),      &vpIngreds(),
        &recomienda(),   &equivalentes(),
    };
    return list;
}

namespace {

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const TableLayout* find(std::string_view name) {
    if (name.size() > 4 && sameText(name.substr(name.size() - 4), ".DBF")) name.remove_suffix(4);
    for (const TableLayout* layout : all())
        if (sameText(layout->baseName, name)) return layout;
    return nullptr;
}

}  // namespace vitaplena::layouts
