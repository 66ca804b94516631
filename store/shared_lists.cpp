#include "store/shared_lists.h"

#include "store/settings_choices.h"
#include "xbase/file_resolver.h"

namespace vitaplena {
namespace {

// 0-based positions in both foods layouts of what a pick-list row holds.
constexpr size_t kKeyField = 1;
constexpr size_t kNameField = 2;
constexpr size_t kUnitField = 5;
constexpr size_t kUnitWeightField = 6;
constexpr size_t kEdibleFractionField = 7;

// The pick list only reads the foods, so a table kept read-only serves too.
void appendFoods(const std::string& dir, const std::string& file, const char* order,
                 SharedLists& lists) {
    xbase::OpenOptions reading;
    reading.readOnly = true;
    const auto table = xbase::Table::open(xbase::resolvePath(dir, file), reading);
    table->setOrder(order);
    for (table->goTop(); !table->eof(); table->skip()) {
        lists.AINGREDS.push_back(pickFoodAt(*table));
        lists.ANOMBRESINGREDS.append(lists.AINGREDS.back().name);
    }
    table->close();
}

QStringList nutrientCaptions() {
    return {
        QStringLiteral("Energía\r\nKcal"),
        QStringLiteral("% Proteína"),
        QStringLiteral("% Lípidos\r\nTotales"),
        QStringLiteral("% A.Grasos\r\nSaturados"),
        QStringLiteral("% A.Grasos\r\nMonoinsat"),
        QStringLiteral("% A.Grasos\r\nPolinsat"),
        QStringLiteral("% Hidratos\r\nCarbono"),
        QStringLiteral("Equivalentes\r\nAzúcar"),
        QStringLiteral("Equivalentes\r\nCarne"),
        QStringLiteral("Equivalentes\r\nCereal"),
        QStringLiteral("Equivalentes\r\nEtanol"),
        QStringLiteral("Equivalentes\r\nFrutas"),
        QStringLiteral("Equivalentes\r\nGrasas"),
        QStringLiteral("Equivalentes\r\nLeche"),
        QStringLiteral("Equivalentes\r\nLeguminosas"),
        QStringLiteral("Equivalentes\r\nVerduras"),
        QStringLiteral("Proteínas\r\n(g)"),
        QStringLiteral("Lípidos\r\nTotales\r\n(g)"),
        QStringLiteral("A.Grasos\r\nSaturados\r\n(g)"),
        QStringLiteral("A.Grasos\r\nMonoinsa-\r\nturados (g)"),
        QStringLiteral("A.Grasos\r\nPolinsa-\r\nturados (g)"),
        QStringLiteral("Colesterol\r\n(mg)"),
        QStringLiteral("Hidratos\r\nde Carbono\r\n(g)"),
        QStringLiteral("Azúcar\r\n(g)"),
        QStringLiteral("Fibra\r\n(g)"),
        QStringLiteral("Líquidos\r\n(ml)"),
        QStringLiteral("Vitamina A\r\nRetinol-mcg"),
        QStringLiteral("Vitamina B1\r\nTiamina (mg)"),
        QStringLiteral("Vitamina B2\r\nRiboflavina\r\n(mg)"),
        QStringLiteral("Vitamina B6\r\nPiridoxina\r\n(mg)"),
        QStringLiteral("Vitamina B12\r\nCobalamina\r\n(mcg)"),
        QStringLiteral("Vitamina C\r\nA.Ascórbico\r\n(mg)"),
        QStringLiteral("Acido\r\nFólico\r\n(mcg)"),
        QStringLiteral("Acido\r\nPantoténico\r\n(mg)"),
        QStringLiteral("Niacina\r\n(mg)"),
        QStringLiteral("Vitamina E\r\n(mg)"),
        QStringLiteral("Calcio\r\n(mg)"),
        QStringLiteral("Hierro\r\n(mg)"),
        QStringLiteral("Potasio\r\n(mg)"),
        QStringLiteral("Magnesio\r\n(mg)"),
        QStringLiteral("Sodio\r\n(mg)"),
        QStringLiteral("Fósforo\r\n(mg)"),
        QStringLiteral("Selenio\r\n(mcg)"),
        QStringLiteral("Zinc\r\n(mg)"),
        QStringLiteral("Etanol\r\n(g)"),
    };
}

}  // namespace

PickFood pickFoodAt(const xbase::Table& table) {
    const auto text = [&](size_t index) {
        return QString::fromStdString(table.getString(table.field(index).name));
    };
    const auto number = [&](size_t index) { return table.getNumber(table.field(index).name); };
    return {text(kNameField), number(kKeyField), text(kUnitField), number(kUnitWeightField),
            number(kEdibleFractionField)};
}

void FILLINGREDS(AppContext& context, const std::vector<std::string>& leftOut) {
    SharedLists& lists = context.lists;
    lists.AINGREDS.clear();
    lists.ANOMBRESINGREDS.clear();
    if (!xbase::namesTable(leftOut, context.CBDINGREDS))
        appendFoods(context.dataFolder, context.CBDINGREDS, "Nombre", lists);
    if (!xbase::namesTable(leftOut, "Personal.DBF"))
        appendFoods(context.dataFolder, "Personal.DBF", "", lists);

    lists.AUNIDADES = {
        QStringLiteral("copa"),     QStringLiteral("cucharada"), QStringLiteral("cucharadita"),
        QStringLiteral("diente"),   QStringLiteral("g"),         QStringLiteral("Kg"),
        QStringLiteral("litro"),    QStringLiteral("ml"),        QStringLiteral("lata"),
        QStringLiteral("pieza"),    QStringLiteral("paquete"),   QStringLiteral("porción"),
        QStringLiteral("rebanada"), QStringLiteral("taza"),      QStringLiteral("onza"),
        QStringLiteral("pizca"),    QStringLiteral("manojo"),    QStringLiteral("ración"),
        QStringLiteral("rama"),     QStringLiteral("sobre"),     QStringLiteral("vaso")};
    lists.AGRUPOSEQUIV = {
        {QStringLiteral("Azúcares"), 10, 19, 50}, {QStringLiteral("Carne"), 7, 13, 52},
        {QStringLiteral("Cereal"), 15, 19, 53},   {QStringLiteral("Etanol"), 20, 44, 54},
        {QStringLiteral("Frutas"), 15, 19, 55},   {QStringLiteral("Grasas"), 5, 14, 56},
        {QStringLiteral("Leche"), 9, 13, 58},     {QStringLiteral("Leguminosas"), 8, 13, 60},
        {QStringLiteral("Libre"), 0, 0, 0},       {QStringLiteral("Verduras"), 4, 19, 61},
    };
    lists.AGRUPOS.clear();
    for (const GroupEquivalent& group : lists.AGRUPOSEQUIV)
        lists.AGRUPOS.append(group.group);
}

void DEFENCABEZADOS(SharedLists& lists) {
    const QStringList captions = nutrientCaptions();
    lists.AENCABEZADOSFECHA = QStringList{QStringLiteral("Fecha")} + captions;
    lists.AANCHOSFECHA.assign(static_cast<size_t>(lists.AENCABEZADOSFECHA.size()), 85);
    lists.AENCABEZADOSNOMBRE =
        QStringList{QStringLiteral("Número"), QStringLiteral("Nombre")} + captions;
    lists.AANCHOSNOMBRE.assign(static_cast<size_t>(lists.AENCABEZADOSNOMBRE.size()), 85);
    lists.AANCHOSNOMBRE[0] = SharedLists::kCaptionWidth;
    lists.AANCHOSNOMBRE[1] = 170;
}

void INICIACOMM(SharedLists& lists) {
    lists.APUERTOS.clear();
    for (const std::string& port : APUERTOS())
        lists.APUERTOS.append(QString::fromStdString(port));
    lists.AVELOCIDADES.assign(AVELOCIDADES().begin(), AVELOCIDADES().end());
    lists.APARIDADES.clear();
    for (const CodedChoice& parity : APARIDADES())
        lists.APARIDADES.push_back(
            {QString::fromStdString(parity.caption), static_cast<uint8_t>(parity.code)});
}

}  // namespace vitaplena
