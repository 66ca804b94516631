#include "shell/menu_tables.h"

namespace vitaplena {
namespace {

const MenuItemSpec kSeparator{};
const QString kRecipesStatus = QStringLiteral("Abre el archivo de recetas para su revisión");
const QString kPrinterStatus = QStringLiteral("Seleccionar las opciones de impresión");

MenuSpec makeEmptyShellMenu() {
    PopupSpec file{
        22589,
        QStringLiteral("&Archivo"),
        QStringLiteral("FILE"),
        {},
        {
            {22590, QStringLiteral("&Expedientes\tCTRL+E"), QStringLiteral("EXPEDIENTE")},
            {22591, QStringLiteral("R&ecetas\tCTRL+R"), QStringLiteral("FILEOPEN"), kRecipesStatus},
            {22592, QStringLiteral("Consulta &Ingredientes\tCTRL+I"),
             QStringLiteral("INGREDIENTES")},
            {22593, QStringLiteral("Ingredientes &Personales\tCTRL+P"),
             QStringLiteral("MODIFICAINGRED")},
            {22594, QStringLiteral("&Menús\tCTRL+M"), QStringLiteral("PANTMENU")},
            {22595, QStringLiteral("Programación &Semanal"), QStringLiteral("SEMANAL")},
            {22596, QStringLiteral("Catálo&go de Recomendaciones\tCTRL+G"),
             QStringLiteral("CATRECOMIENDA")},
            {22597, QStringLiteral("Definición de Comidas"), QStringLiteral("PCOMIDAS")},
            {22598, QStringLiteral("E&xporta"), QStringLiteral("EXPORTA")},
            kSeparator,
            {22600, QStringLiteral("&Datos Generales\tCTRL+D"), QStringLiteral("DATOSGRALES")},
            kSeparator,
            {22603, QStringLiteral("&Configurar Impresora"), QStringLiteral("FILEPRINTERSETUP"),
             kPrinterStatus},
            {22604, QStringLiteral("Regenera &Indices"), QStringLiteral("REGENERAINDICES")},
            {22605, QStringLiteral("&Respaldo de Información"), QStringLiteral("RESPALDO")},
            {22606, QStringLiteral("Res&tauración de la Información"),
             QStringLiteral("RESTAURACION")},
            {22607, QStringLiteral("C&ompactar"), QStringLiteral("COMPACTAR")},
            kSeparator,
            {22609, QStringLiteral("Sa&lida\tALT+F4"), QStringLiteral("FILEEXIT"),
             QStringLiteral("Salir")},
        }};
    PopupSpec help{22610,
                   QStringLiteral("Ay&uda"),
                   QStringLiteral("HELP"),
                   {},
                   {
                       {22611, QStringLiteral("Ay&uda\tF1"), QStringLiteral("AYUDA")},
                       {22612, QStringLiteral("&Acerca de..."), QStringLiteral("HELPABOUT"),
                        QStringLiteral("Acerca de la Aplicación")},
                   }};
    std::vector<AcceleratorSpec> keys{
        {QKeySequence(Qt::CTRL | Qt::Key_E), 22590}, {QKeySequence(Qt::CTRL | Qt::Key_R), 22591},
        {QKeySequence(Qt::CTRL | Qt::Key_I), 22592}, {QKeySequence(Qt::CTRL | Qt::Key_P), 22593},
        {QKeySequence(Qt::CTRL | Qt::Key_M), 22594}, {QKeySequence(Qt::CTRL | Qt::Key_G), 22596},
        {QKeySequence(Qt::CTRL | Qt::Key_D), 22600}, {QKeySequence(Qt::ALT | Qt::Key_F4), 22609},
        {QKeySequence(Qt::Key_F1), 22611},
    };
    return {QStringLiteral("EmptyShellMenu"), {file, help}, keys};
}

MenuSpec makeStandardShellMenu() {
    PopupSpec file{
        22564,
        QStringLiteral("&Archivo"),
        QStringLiteral("FILE"),
        {},
        {
            {22565, QStringLiteral("&Expedientes"), QStringLiteral("EXPEDIENTE")},
            {22566, QStringLiteral("R&ecetas"), QStringLiteral("FILEOPEN"), kRecipesStatus},
            {22567, QStringLiteral("Consulta &Ingredientes"), QStringLiteral("INGREDIENTES")},
            {22568, QStringLiteral("Ingredientes &Personales"), QStringLiteral("MODIFICAINGRED")},
            {22569, QStringLiteral("&Menús"), QStringLiteral("PANTMENU")},
            {22570, QStringLiteral("Programación &Semanal"), QStringLiteral("SEMANAL")},
            {22571, QStringLiteral("Catálogo de Recomendaciones"), QStringLiteral("CATRECOMIENDA")},
            kSeparator,
            {22573, QStringLiteral("&Datos Generales"), QStringLiteral("DATOSGRALES")},
            kSeparator,
            {22576, QStringLiteral("&Configurar Impresora"), QStringLiteral("FILEPRINTERSETUP"),
             kPrinterStatus},
            kSeparator,
            {22578, QStringLiteral("Sa&lida\tALT+F4"), QStringLiteral("FILEEXIT"),
             QStringLiteral("Salir")},
        }};
    PopupSpec window{
        22579,
        QStringLiteral("&Ventana"),
        QStringLiteral("WINDOW"),
        QStringLiteral("Organiza las ventanas"),
        {
            {22580, QStringLiteral("&Cascada"), QStringLiteral("WINDOWCASCADE")},
            {22581, QStringLiteral("&Mosaico"), QStringLiteral("WINDOWTILE")},
            {22582, QStringLiteral("Cerrar &Todas"), QStringLiteral("CLOSEALLCHILDREN")},
        }};
    PopupSpec help{22583,
                   QStringLiteral("Ay&uda"),
                   QStringLiteral("HELP"),
                   {},
                   {
                       {22584, QStringLiteral("Ay&uda"), QStringLiteral("AYUDA")},
                       {32031, QStringLiteral("&Acerca de"), QStringLiteral("HELPABOUT"),
                        QStringLiteral("Acerca de la aplicación")},
                   }};
    std::vector<AcceleratorSpec> keys{{QKeySequence(Qt::ALT | Qt::Key_F4), 22578}};
    return {QStringLiteral("StandardShellMenu"), {file, window, help}, keys, 1};
}

std::vector<AcceleratorSpec> makeAlternativeKeys() {
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_E), 15720}, {QKeySequence(Qt::CTRL | Qt::Key_R), 32001},
        {QKeySequence(Qt::CTRL | Qt::Key_I), 15722}, {QKeySequence(Qt::CTRL | Qt::Key_P), 15723},
        {QKeySequence(Qt::CTRL | Qt::Key_M), 15724}, {QKeySequence(Qt::CTRL | Qt::Key_G), 15726},
        {QKeySequence(Qt::CTRL | Qt::Key_D), 15729}, {QKeySequence(Qt::ALT | Qt::Key_F4), 15738},
        {QKeySequence(Qt::Key_F1), 15740},
    };
}

// The pop-ups' ids are the free ones just before their first items.
MenuSpec makeAlternativeMenu() {
    PopupSpec file{
        15719,
        QStringLiteral("&Archivo"),
        QStringLiteral("FILE"),
        {},
        {
            {15720, QStringLiteral("&Expedientes\tCTRL+E"), QStringLiteral("EXPEDIENTE")},
            {32001, QStringLiteral("R&ecetas\tCTRL+R"), QStringLiteral("FILEOPEN"), kRecipesStatus},
            {15722, QStringLiteral("Consulta &Ingredientes\tCTRL+I"),
             QStringLiteral("INGREDIENTES")},
            {15723, QStringLiteral("Ingredientes &Personales\tCTRL+P"),
             QStringLiteral("MODIFICAINGRED")},
            {15724, QStringLiteral("&Menús\tCTRL+M"), QStringLiteral("PANTMENU")},
            {15725, QStringLiteral("Programación &Semanal"), QStringLiteral("SEMANAL")},
            {15726, QStringLiteral("Catálo&go de Recomendaciones\tCTRL+G"),
             QStringLiteral("CATRECOMIENDA")},
            {15727, QStringLiteral("Definición de Comidas"), QStringLiteral("PCOMIDAS")},
            kSeparator,
            {15729, QStringLiteral("&Datos Generales\tCTRL+D"), QStringLiteral("DATOSGRALES")},
            kSeparator,
            {15732, QStringLiteral("&Configurar Impresora"), QStringLiteral("FILEPRINTERSETUP"),
             kPrinterStatus},
            {15733, QStringLiteral("Regenera &Indices"), QStringLiteral("REGENERAINDICES")},
            {15734, QStringLiteral("&Respaldo de Información"), QStringLiteral("RESPALDO")},
            {15735, QStringLiteral("Res&tauración de la Información"),
             QStringLiteral("RESTAURACION")},
            {15736, QStringLiteral("C&ompactar"), QStringLiteral("COMPACTAR")},
            kSeparator,
            {15738, QStringLiteral("Sa&lida\tALT+F4"), QStringLiteral("FILEEXIT"),
             QStringLiteral("Salir")},
        }};
    PopupSpec help{15739,
                   QStringLiteral("Ay&uda"),
                   QStringLiteral("HELP"),
                   {},
                   {
                       {15740, QStringLiteral("Ay&uda\tF1"), QStringLiteral("AYUDA")},
                       {32031, QStringLiteral("&Acerca de..."), QStringLiteral("HELPABOUT"),
                        QStringLiteral("Acerca de la Aplicación")},
                   }};
    return {QStringLiteral("MenuAlterno"), {file, help}, MENUALTERNO_ACCELERATOR()};
}

std::vector<ToolButtonSpec> makeToolbar() {
    const ToolButtonSpec gap{};
    return {
        gap,
        {2, 22590, QStringLiteral("Expedientes"), QStringLiteral("Abre los Expedientes")},
        gap,
        {4, 22591, QStringLiteral("Recetas"), QStringLiteral("Recetas")},
        gap,
        {1, 22592, QStringLiteral("Ingredientes"), QStringLiteral("Consulta Ingredientes")},
        gap,
        {3, 22593, QStringLiteral("Ing. Personales"), QStringLiteral("Ingredientes Personales")},
        gap,
        {7, 22594, QStringLiteral("Menús"), QStringLiteral("Menús")},
        gap,
        {6, 22595, QStringLiteral("P. Semanal"), QStringLiteral("Programación Semanal")},
        gap,
        gap,
        {5, 22611, QStringLiteral("Ayuda"), QStringLiteral("Ayuda de Vitaplena XR")},
    };
}

}  // namespace

const MenuSpec& EMPTYSHELLMENU() {
    static const MenuSpec menu = makeEmptyShellMenu();
    return menu;
}

const MenuSpec& STANDARDSHELLMENU() {
    static const MenuSpec menu = makeStandardShellMenu();
    return menu;
}

const MenuSpec& MENUALTERNO() {
    static const MenuSpec menu = makeAlternativeMenu();
    return menu;
}

const std::vector<AcceleratorSpec>& MENUALTERNO_ACCELERATOR() {
    static const std::vector<AcceleratorSpec> keys = makeAlternativeKeys();
    return keys;
}

const std::vector<ToolButtonSpec>& emptyShellToolbar() {
    static const std::vector<ToolButtonSpec> toolbar = makeToolbar();
    return toolbar;
}

const MenuItemSpec* findItem(const MenuSpec& menu, int id) {
    for (const PopupSpec& popup : menu.popups) {
        for (const MenuItemSpec& item : popup.items) {
            if (item.id == id) return &item;
        }
    }
    return nullptr;
}

}  // namespace vitaplena
