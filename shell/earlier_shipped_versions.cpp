#include "shell/earlier_shipped_versions.h"

namespace vitaplena {
namespace {

// Made by scripts/earlier_report_versions from the history of
// resources/reports: run it again whenever a definition changes, so that the
// version it replaces is known as shipped.
constexpr ShippedVersion kEarlier[] = {
    {"AnalisisDieta.RPT", "c56441c3fb3eb20556b16e61233aee9325e665c87eb3d5729854a30d141c9bc5"},
    {"AnalisisDieta.RPT", "d05efe16a0d5597e1ed76e32acc20cc2d31c92f7d1e272897959195fe6c4ca82"},
    {"CompRecetas.RPT", "268b2b67268632a732ef6106c1423193e8b4fe5c22dca2398c4df06e07da72f1"},
    {"CompRecetas.RPT", "c43ed7553c635bc41327a0ef762c33432defbebb5c6af30e9f715dbf562968f3"},
    {"Diagnostico.RPT", "6b4c4f5a44c601481f1a4c719b58421c7097477f7654778371c78ac2ed79f3a5"},
    {"Diagnostico.RPT", "a54f43affb8b7b566346dd9af9d51dc6442a0a43704479c149d6410aa3ad8224"},
    {"Ejemplo.rpt", "df0cc1cd011751a9a3a51ef2e5f1e2011371ab35d01da6d670cb27e93f5ff3b1"},
    {"GuiaAlim.RPT", "4caae8f8712605c54dcde56932e9f5dbf1b51650de7b404762665e51c17be65a"},
    {"GuiaAlim.RPT", "77ab7e126e2598fc2b4a94246377ec9edcfc587536f62976fa6518074e7ed1d1"},
    {"GuiaAlim.RPT", "9a6cb171828567f4e50c42a5f87e2640ac71fbeb031de62bab5f79c0179e29d4"},
    {"GuiaAlim.RPT", "f14e8d9bd61862d6627f6785def5a0000872a5153c98bd4b073fcac2088890f2"},
    {"MenuAporNutrim.rpt", "61204f2bc6016ea127ddb24070da5b9aa9ae15f4cd10be4dba07e7ec607668e0"},
    {"MenuPlatillos.rpt", "8ea42539f2201546ea721ec291ba742db361e8fa4e0ee7eaaa2c42c465e2656b"},
    {"MenuPlatillos.rpt", "ee2329391d7133cbaeb20810fc00e9eb7eb9388ad08127724487474e6928ffa1"},
    {"Ninos.RPT", "00c19d750be92d6cc98d0ed4d5640599ff9517922f75e421023dc6474178f49b"},
    {"Ninos.RPT", "310f4ff52737fb980500cdae2caa11ef234a577d0e430f5f5af48017e5a5bb2b"},
    {"Recomendaciones.RPT", "15420a4bb500cc2ddbc477747b2d23a200d0ae6091569c12cfc30d9a54f30fca"},
    {"Recomendaciones.RPT", "2851bc4da0474effa04afa97d1396a315c90d9541f2f96500671ea689b39af18"},
    {"Recomendaciones.RPT", "546cec6cdaf5f39416825559ea48c67ec5d7dd7d1c4af58123dde97d9420fb3d"},
    {"Recordatorios.RPT", "0ce89cff3b14d7aacae69b889351171e6532b2f50d67ecf5c0d16e2d3f60063c"},
    {"Recordatorios.RPT", "7b024c20b44c4b355dbe00d7f1c498db767ae0859f9b9e1d9d5a7d445b4aae50"},
    {"Recordatorios.RPT", "b10dd57eb326b333087f0d93b0c6ac69c40fd0e4af54305a3f6895aa033e6863"},
    {"SemanaCompras.rpt", "1247fc3b7974907531e0f3e200eb62ecc1b4db3788653f269887631775332881"},
    {"SemanaCompras.rpt", "cdeb6281166a2de89b164e4f0cea36220b6efdfc924539afacd38fec19898db4"},
};

}  // namespace

std::span<const ShippedVersion> earlierShippedVersions() {
    return kEarlier;
}

}  // namespace vitaplena
