#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <functional>

#include "shell/menu_tables.h"
#include "shell/shell_menu.h"
#include "shell/standardshellwindow.h"

namespace vitaplena {
namespace {

// One row per entry of a pop-up, in order: an item, or a separator (id 0).
struct ExpectedItem {
    int id;
    const char* caption;
    const char* command;
    const char* key;
    const char* status;
};

constexpr ExpectedItem kSep{0, "", "", "", ""};

struct ExpectedPopup {
    int id;
    const char* caption;
    std::vector<ExpectedItem> items;
};

const std::vector<ExpectedPopup> kEmptyShellMenu = {
    {22589,
     "&Archivo",
     {{22590, "&Expedientes\tCTRL+E", "EXPEDIENTE", "Ctrl+E", ""},
      {22591, "R&ecetas\tCTRL+R", "FILEOPEN", "Ctrl+R",
       "Abre el archivo de recetas para su revisión"},
      {22592, "Consulta &Ingredientes\tCTRL+I", "INGREDIENTES", "Ctrl+I", ""},
      {22593, "Ingredientes &Personales\tCTRL+P", "MODIFICAINGRED", "Ctrl+P", ""},
      {22594, "&Menús\tCTRL+M", "PANTMENU", "Ctrl+M", ""},
      {22595, "Programación &Semanal", "SEMANAL", "", ""},
      {22596, "Catálo&go de Recomendaciones\tCTRL+G", "CATRECOMIENDA", "Ctrl+G", ""},
      {22597, "Definición de Comidas", "PCOMIDAS", "", ""},
      {22598, "E&xporta", "EXPORTA", "", ""},
      kSep,
      {22600, "&Datos Generales\tCTRL+D", "DATOSGRALES", "Ctrl+D", ""},
      kSep,
      {22603, "&Configurar Impresora", "FILEPRINTERSETUP", "",
       "Seleccionar las opciones de impresión"},
      {22604, "Regenera &Indices", "REGENERAINDICES", "", ""},
      {22605, "&Respaldo de Información", "RESPALDO", "", ""},
      {22606, "Res&tauración de la Información", "RESTAURACION", "", ""},
      {22607, "C&ompactar", "COMPACTAR", "", ""},
      kSep,
      {22609, "Sa&lida\tALT+F4", "FILEEXIT", "Alt+F4", "Salir"}}},
    {22610,
     "Ay&uda",
     {{22611, "Ay&uda\tF1", "AYUDA", "F1", ""},
      {22612, "&Acerca de...", "HELPABOUT", "", "Acerca de la Aplicación"}}},
};

const std::vector<ExpectedPopup> kStandardShellMenu = {
    {22564,
     "&Archivo",
     {{22565, "&Expedientes", "EXPEDIENTE", "", ""},
      {22566, "R&ecetas", "FILEOPEN", "", "Abre el archivo de recetas para su revisión"},
      {22567, "Consulta &Ingredientes", "INGREDIENTES", "", ""},
      {22568, "Ingredientes &Personales", "MODIFICAINGRED", "", ""},
      {22569, "&Menús", "PANTMENU", "", ""},
      {22570, "Programación &Semanal", "SEMANAL", "", ""},
      {22571, "Catálogo de Recomendaciones", "CATRECOMIENDA", "", ""},
      kSep,
      {22573, "&Datos Generales", "DATOSGRALES", "", ""},
      kSep,
      {22576, "&Configurar Impresora", "FILEPRINTERSETUP", "",
       "Seleccionar las opciones de impresión"},
      kSep,
      {22578, "Sa&lida\tALT+F4", "FILEEXIT", "Alt+F4", "Salir"}}},
    {22579,
     "&Ventana",
     {{22580, "&Cascada", "WINDOWCASCADE", "", ""},
      {22581, "&Mosaico", "WINDOWTILE", "", ""},
      {22582, "Cerrar &Todas", "CLOSEALLCHILDREN", "", ""}}},
    {22583,
     "Ay&uda",
     {{22584, "Ay&uda", "AYUDA", "", ""},
      {32031, "&Acerca de", "HELPABOUT", "", "Acerca de la aplicación"}}},
};

const std::vector<ExpectedPopup> kAlternativeMenu = {
    {15719,
     "&Archivo",
     {{15720, "&Expedientes\tCTRL+E", "EXPEDIENTE", "Ctrl+E", ""},
      {32001, "R&ecetas\tCTRL+R", "FILEOPEN", "Ctrl+R",
       "Abre el archivo de recetas para su revisión"},
      {15722, "Consulta &Ingredientes\tCTRL+I", "INGREDIENTES", "Ctrl+I", ""},
      {15723, "Ingredientes &Personales\tCTRL+P", "MODIFICAINGRED", "Ctrl+P", ""},
      {15724, "&Menús\tCTRL+M", "PANTMENU", "Ctrl+M", ""},
      {15725, "Programación &Semanal", "SEMANAL", "", ""},
      {15726, "Catálo&go de Recomendaciones\tCTRL+G", "CATRECOMIENDA", "Ctrl+G", ""},
      {15727, "Definición de Comidas", "PCOMIDAS", "", ""},
      kSep,
      {15729, "&Datos Generales\tCTRL+D", "DATOSGRALES", "Ctrl+D", ""},
      kSep,
      {15732, "&Configurar Impresora", "FILEPRINTERSETUP", "",
       "Seleccionar las opciones de impresión"},
      {15733, "Regenera &Indices", "REGENERAINDICES", "", ""},
      {15734, "&Respaldo de Información", "RESPALDO", "", ""},
      {15735, "Res&tauración de la Información", "RESTAURACION", "", ""},
      {15736, "C&ompactar", "COMPACTAR", "", ""},
      kSep,
      {15738, "Sa&lida\tALT+F4", "FILEEXIT", "Alt+F4", "Salir"}}},
    {15739,
     "Ay&uda",
     {{15740, "Ay&uda\tF1", "AYUDA", "F1", ""},
      {32031, "&Acerca de...", "HELPABOUT", "", "Acerca de la Aplicación"}}},
};

void expectTable(const MenuSpec& spec, const std::vector<ExpectedPopup>& expected) {
    ASSERT_EQ(spec.popups.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        const PopupSpec& popup = spec.popups[p];
        EXPECT_EQ(popup.id, expected[p].id);
        EXPECT_EQ(popup.caption, QString::fromUtf8(expected[p].caption));
        ASSERT_EQ(popup.items.size(), expected[p].items.size()) << expected[p].caption;
        for (std::size_t i = 0; i < popup.items.size(); ++i) {
            const ExpectedItem& want = expected[p].items[i];
            EXPECT_EQ(popup.items[i].id, want.id) << want.caption;
            EXPECT_EQ(popup.items[i].caption, QString::fromUtf8(want.caption));
            EXPECT_EQ(popup.items[i].command, QString::fromUtf8(want.command));
            EXPECT_EQ(popup.items[i].statusText, QString::fromUtf8(want.status));
        }
    }
}

// Every entry of the built menus, in order, against the expected rows.
void expectBuilt(const std::function<QAction*(int)>& actionOf, const std::vector<QMenu*>& menus,
                 const std::vector<ExpectedPopup>& expected) {
    ASSERT_EQ(menus.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
        EXPECT_EQ(menus[p]->title(), QString::fromUtf8(expected[p].caption));
        const QList<QAction*> actions = menus[p]->actions();
        ASSERT_EQ(std::size_t(actions.size()), expected[p].items.size()) << expected[p].caption;
        for (std::size_t i = 0; i < expected[p].items.size(); ++i) {
            const ExpectedItem& want = expected[p].items[i];
            if (want.id == 0) {
                EXPECT_TRUE(actions[i]->isSeparator()) << expected[p].caption << " entry " << i;
                continue;
            }
            QAction* action = actionOf(want.id);
            ASSERT_EQ(actions[i], action) << want.caption;
            EXPECT_EQ(action->text(), QString::fromUtf8(want.caption));
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromUtf8(want.key)))
                << want.caption;
            EXPECT_EQ(action->statusTip(), QString::fromUtf8(want.status));
        }
    }
}

void expectBuilt(const STANDARDSHELLWINDOW& shell, const std::vector<QMenu*>& menus,
                 const std::vector<ExpectedPopup>& expected) {
    expectBuilt([&shell](int id) { return shell.menuAction(id); }, menus, expected);
}

std::vector<QMenu*> barMenus(STANDARDSHELLWINDOW& shell) {
    std::vector<QMenu*> menus;
    for (QAction* action : shell.menuBar()->actions())
        menus.push_back(action->menu());
    return menus;
}

TEST(MenuTables, EmptyShellMenuHasEveryItemIdCommandAndStatusText) {
    expectTable(EMPTYSHELLMENU(), kEmptyShellMenu);
}

TEST(MenuTables, StandardShellMenuHasEveryItemIdCommandAndStatusText) {
    expectTable(STANDARDSHELLMENU(), kStandardShellMenu);
    EXPECT_EQ(STANDARDSHELLMENU().popups[1].statusText, QStringLiteral("Organiza las ventanas"));
    EXPECT_EQ(STANDARDSHELLMENU().windowListPopup, 1);
}

TEST(MenuTables, ShellShowsTheEmptyShellMenuWithItsTextsAndAccelerators) {
    STANDARDSHELLWINDOW shell;
    expectBuilt(shell, barMenus(shell), kEmptyShellMenu);
}

TEST(MenuTables, ChildWindowMenuHasItsTextsAndOnlyAltF4) {
    STANDARDSHELLWINDOW shell;
    shell.commands().registerWindow(
        QStringLiteral("SEMANAL"),
        [](QWidget&) {
            auto* window = new QWidget;
            useStandardShellMenu(window);
            return window;
        },
        ui::Instances::One);
    shell.show();
    shell.runCommand(QStringLiteral("SEMANAL"));
    ASSERT_EQ(shell.currentMenu().name, QStringLiteral("StandardShellMenu"));
    expectBuilt(shell, barMenus(shell), kStandardShellMenu);
}

TEST(MenuTables, AlternativeMenuHasEveryItemIdCommandAndStatusText) {
    expectTable(MENUALTERNO(), kAlternativeMenu);
    EXPECT_EQ(MENUALTERNO().name, QStringLiteral("MenuAlterno"));
    EXPECT_EQ(MENUALTERNO().windowListPopup, -1);
}

TEST(MenuTables, AlternativeMenuBuildsWithItsTextsSeparatorsAndKeys) {
    QWidget owner;
    const ShellMenu menu(MENUALTERNO(), &owner, [](const QString&) {});
    expectBuilt([&menu](int id) { return menu.action(id); },
                {menu.popups().begin(), menu.popups().end()}, kAlternativeMenu);
    ASSERT_EQ(MENUALTERNO().accelerators.size(), MENUALTERNO_ACCELERATOR().size());
    for (std::size_t i = 0; i < MENUALTERNO_ACCELERATOR().size(); ++i) {
        EXPECT_EQ(MENUALTERNO().accelerators[i].key, MENUALTERNO_ACCELERATOR()[i].key);
        EXPECT_EQ(MENUALTERNO().accelerators[i].itemId, MENUALTERNO_ACCELERATOR()[i].itemId);
    }
}

TEST(MenuTables, AlternativeMenuItemsHandTheirCommandsToTheRunner) {
    QWidget owner;
    QStringList ran;
    const ShellMenu menu(MENUALTERNO(), &owner,
                         [&ran](const QString& command) { ran.append(command); });
    QStringList expected;
    for (const ExpectedPopup& popup : kAlternativeMenu) {
        for (const ExpectedItem& item : popup.items) {
            if (item.id == 0) continue;
            menu.action(item.id)->trigger();
            expected.append(QString::fromUtf8(item.command));
        }
    }
    EXPECT_EQ(ran, expected);
}

TEST(MenuTables, AlternativeMenuItemOpensTheShellsWindowAndNoWindowShowsTheMenu) {
    STANDARDSHELLWINDOW shell;
    int created = 0;
    shell.commands().registerWindow(
        QStringLiteral("EXPEDIENTE"),
        [&created](QWidget&) {
            ++created;
            return new QWidget;
        },
        ui::Instances::One);
    shell.show();
    const ShellMenu menu(MENUALTERNO(), &shell,
                         [&shell](const QString& command) { shell.runCommand(command); });
    menu.action(15720)->trigger();
    EXPECT_EQ(created, 1);
    EXPECT_NE(shell.instance(QStringLiteral("EXPEDIENTE")), nullptr);
    EXPECT_EQ(shell.currentMenu().name, QStringLiteral("EmptyShellMenu"));
    for (int id : {15720, 15738, 15740})
        EXPECT_EQ(shell.menuAction(id), nullptr) << id;
}

TEST(MenuTables, ToolbarButtonsSendTheirItemsCommandsWithTitlesAndTips) {
    const struct {
        int itemId;
        const char* title;
        const char* tip;
    } expected[] = {{22590, "Expedientes", "Abre los Expedientes"},
                    {22591, "Recetas", "Recetas"},
                    {22592, "Ingredientes", "Consulta Ingredientes"},
                    {22593, "Ing. Personales", "Ingredientes Personales"},
                    {22594, "Menús", "Menús"},
                    {22595, "P. Semanal", "Programación Semanal"},
                    {22611, "Ayuda", "Ayuda de Vitaplena XR"}};
    STANDARDSHELLWINDOW shell;
    QList<QAction*> buttons;
    for (QAction* action : shell.toolBar()->actions()) {
        if (!action->isSeparator()) buttons.append(action);
    }
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_EQ(shell.toolBar()->actions().size(), 15);  // eight gaps
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(buttons[i]->toolTip(), QString::fromUtf8(expected[i].tip));
        EXPECT_EQ(buttons[i]->property("command"),
                  shell.menuAction(expected[i].itemId)->property("command"));
        EXPECT_EQ(buttons[i]->statusTip(), shell.menuAction(expected[i].itemId)->statusTip());
    }
}

}  // namespace
}  // namespace vitaplena
