#include "store/creators.h"

#include <utility>
#include <vector>

#include "store/table_creation.h"
#include "store/table_layouts.h"
#include "xbase/file_resolver.h"

namespace vitaplena {

void CREATE_CONSULTA1(const std::string& dir) {
    createTable(dir, layouts::consulta1());
}
void CREATE_CONSULTA2(const std::string& dir) {
    createTable(dir, layouts::consulta2());
}
void CREATE_CONSULTA3(const std::string& dir) {
    createTable(dir, layouts::consulta3());
}
void CREATE_CONSULTA4(const std::string& dir) {
    createTable(dir, layouts::consulta4());
}
void CREATE_CONSULTA5(const std::string& dir) {
    createTable(dir, layouts::consulta5());
}
void CREATE_CONSULTA6(const std::string& dir) {
    createTable(dir, layouts::consulta6());
}
void CREATE_CONSULTA7(const std::string& dir) {
    createTable(dir, layouts::consulta7());
}
void CREATE_CONSULTA8(const std::string& dir) {
    createTable(dir, layouts::consulta8());
}
void CREATE_CONSULTA9(const std::string& dir) {
    createTable(dir, layouts::consulta9());
}
void CREATE_CONSULTA10(const std::string& dir) {
    createTable(dir, layouts::consulta10());
}
void CREATE_CONSULTA11(const std::string& dir) {
    createTable(dir, layouts::consulta11());
}
void CREATE_CONSULTAR1(const std::string& dir) {
    createTable(dir, layouts::consultaR1());
}
void CREATE_CONSULTAR2(const std::string& dir) {
    createTable(dir, layouts::consultaR2());
}
void CREATE_CONSULTAR3(const std::string& dir) {
    createTable(dir, layouts::consultaR3());
}
void CREATE_PACIENTES(const std::string& dir) {
    createTable(dir, layouts::pacientes());
}
void CREATE_RECORDATORIO(const std::string& dir) {
    createTable(dir, layouts::recordatorio());
}
void CREATE_RECORDATDET(const std::string& dir) {
    createTable(dir, layouts::recordatDet());
}
void CREATE_PERSONAL(const std::string& dir) {
    createTable(dir, layouts::personal());
}
void CREATE_PERSONAL1(const std::string& dir) {
    createTable(dir, layouts::personalNamed());
}
void CREATE_VPRECETASMAST(const std::string& dir) {
    createTable(dir, layouts::vpRecetasMast());
}
void CREATE_VPRECETASMAST1(const std::string& dir) {
    createTable(dir, layouts::vpRecetasMastNamed());
}
void CREATE_VPRECETASING(const std::string& dir) {
    createTable(dir, layouts::vpRecetasIng());
}

void CREATE_VITAPLENA(const std::string& dir) {
    std::unique_ptr<xbase::Table> table = buildTable(dir, layouts::vitaplena());
    table->append();
    table->putNumber("NUMINGRED", 20000);
    table->putNumber("NUMRECO", 100);
    table->commit();
    table->close();
}

void CREATE_MENUMASTER(const std::string& dir) {
    createTable(dir, layouts::menuMaster());
}

namespace {

// layout under another base name, which also serves as its alias.
TableLayout renamed(TableLayout layout, const std::string& baseName) {
    layout.baseName = baseName;
    layout.alias = baseName;
    return layout;
}

}  // namespace

void CREATE_MENUINGS(const std::string& dir, const std::string& baseName) {
    createTable(dir, renamed(layouts::menuIngs(), baseName));
}
void CREATE_MENUINGCTL(const std::string& dir, const std::string& baseName) {
    createTable(dir, renamed(layouts::menuIngCtl(), baseName));
}

void CREATE_MENUDETAIL(const std::string& dir) {
    createTable(dir, layouts::menuDetail());
}

void CREATE_COMIDAS(const std::string& dir) {
    std::unique_ptr<xbase::Table> table = buildTable(dir, layouts::vpComidas());
    table->append();
    table->put(0, xbase::Value::character("Comida"));
    table->put(1, xbase::Value::numeric(20));
    table->put(2, xbase::Value::numeric(1));
    table->commit();
    table->close();
}

void CREATE_VPSAPSEMANA(const std::string& dir) {
    createTable(dir, layouts::vpSapSemana());
}
void CREATE_VPSAMSEMANA(const std::string& dir) {
    createTable(dir, layouts::vpSamSemana());
}
void CREATE_VPSEMANA(const std::string& dir) {
    createTable(dir, layouts::vpSemana());
}
void CREATE_VPINGREDS(const std::string& dir) {
    createTable(dir, layouts::vpIngreds());
}
void CREATE_RECOMIENDA(const std::string& dir) {
    createTable(dir, layouts::recomienda());
}
void CREATE_EQUIVALENTES(const std::string& dir) {
    createTable(dir, layouts::equivalentes());
}

void CREABASES(const std::string& dir) {
    using Creator = void (*)(const std::string&);
    static const std::vector<std::pair<const TableLayout*, Creator>> bases = {
        {&layouts::consulta1(), CREATE_CONSULTA1},
        {&layouts::consulta2(), CREATE_CONSULTA2},
        {&layouts::consulta3(), CREATE_CONSULTA3},
        {&layouts::consulta4(), CREATE_CONSULTA4},
        {&layouts::consulta5(), CREATE_CONSULTA5},
        {&layouts::consulta6(), CREATE_CONSULTA6},
        {&layouts::consulta7(), CREATE_CONSULTA7},
        {&layouts::consulta8(), CREATE_CONSULTA8},
        {&layouts::consulta9(), CREATE_CONSULTA9},
        {&layouts::consulta10(), CREATE_CONSULTA10},
        {&layouts::consulta11(), CREATE_CONSULTA11},
        {&layouts::consultaR1(), CREATE_CONSULTAR1},
        {&layouts::consultaR2(), CREATE_CONSULTAR2},
        {&layouts::consultaR3(), CREATE_CONSULTAR3},
        {&layouts::pacientes(), CREATE_PACIENTES},
        {&layouts::recordatorio(), CREATE_RECORDATORIO},
        {&layouts::recordatDet(), CREATE_RECORDATDET},
        {&layouts::personal(), CREATE_PERSONAL},
        {&layouts::vpRecetasMast(), CREATE_VPRECETASMAST},
        {&layouts::vpRecetasIng(), CREATE_VPRECETASING},
        {&layouts::vitaplena(), CREATE_VITAPLENA},
    };
    // Start-up comes here when the patient file is missing; a lost or renamed
    // patient file must not take the consultations and counters with it.
    for (const auto& [layout, create] : bases)
        if (!xbase::pathExists(dir, layout->fileName())) create(dir);
}

}  // namespace vitaplena
