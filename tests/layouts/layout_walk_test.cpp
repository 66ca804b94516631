#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "assessment/activity_section.h"
#include "assessment/anthropometry_section.h"
#include "assessment/windows/actfisica.h"
#include "assessment/windows/assessment_page_makers.h"
#include "assessment/windows/evantropometrica.h"
#include "assessment/windows/recibedatos.h"
#include "assessment/windows/segmentado.h"
#include "controls/fieldformats.h"
#include "controls/numbersettings.h"
#include "diet/guide_section.h"
#include "diet/recall_section.h"
#include "diet/recommendation_catalogue.h"
#include "diet/recommendation_section.h"
#include "diet/reports_section.h"
#include "diet/windows/diet_page_makers.h"
#include "diet/windows/guiaalimentaria.h"
#include "diet/windows/recomendacion.h"
#include "diet/windows/recomendaciones.h"
#include "diet/windows/recordatorio1.h"
#include "diet/windows/reportes.h"
#include "dormant/antecedentes1.h"
#include "dormant/evantropometrica1.h"
#include "dormant/genergetico1.h"
#include "dormant/personales1.h"
#include "foods/meal_times.h"
#include "foods/windows/ingredientes.h"
#include "foods/windows/menureps.h"
#include "foods/windows/pantmenu.h"
#include "foods/windows/pantrecetas.h"
#include "foods/windows/pcomidas.h"
#include "foods/windows/recetasbrowser.h"
#include "foods/windows/reportesm.h"
#include "foods/windows/semanal.h"
#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "platform/ui/layout_builder.h"
#include "record/consultation_sections.h"
#include "record/record_model.h"
#include "record/windows/antropometrica.h"
#include "record/windows/bioquimica.h"
#include "record/windows/diagnostico.h"
#include "record/windows/expediente.h"
#include "record/windows/familiares.h"
#include "record/windows/ginecologicos.h"
#include "record/windows/habitos.h"
#include "record/windows/habitos2.h"
#include "record/windows/personales.h"
#include "shell/helpabout.h"
#include "shell/splashscreen.h"
#include "shell/standardshellwindow.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/shared_lists.h"
#include "store/shared_servers.h"
#include "store/windows/datosgrales.h"
#include "store/windows/mensaje.h"
#include "store/windows/prestaura.h"
#include "tests/record/record_test_folder.h"
#include "tests/store/analyser_table.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/support/workspace_reach.h"
#include "tests/xbase/support/temp_dir.h"

// Every window of the program built from its layout over a fresh data folder:
// no name or id twice, every button answered, every bound field present in the
// table the store creates and every field format known. A window added to the
// program joins this table.
namespace vitaplena {
namespace {

using testing::inReach;

using xbase::testing::TempDir;

struct ProgramWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>(AppContext&)> make;
};

void PrintTo(const ProgramWindow& window, std::ostream* out) {
    *out << window.name;
}

// The record window opens its 28 tables: the shipped ones join the fresh folder.
void shipRecordTables(const std::string& dir) {
    CREATE_VPINGREDS(dir);
    testing::shipRecommendations(dir, 3);
    testing::shipIntakeTable(dir);
    for (const std::string& file : testing::shippedStandIns())
        testing::writeStandIn(dir, file);
}

std::unique_ptr<QWidget> makeRecordWindow(AppContext& context) {
    shipRecordTables(context.dataFolder);
    return std::make_unique<EXPEDIENTE>(
        nullptr, context.dataFolder, context.CBDINGREDS, context.numbers,
        [] { return testing::ymd(2024, 3, 1); },
        placedPages(programPageMakers(), dietPageMakers(context)));
}

// A dated page over a record model of its own, which the holder keeps as long
// as the page and lets go only after it.
class DatedPageHolder : public QWidget {
  public:
    explicit DatedPageHolder(std::unique_ptr<RecordModel> model) : model_(std::move(model)) {}
    ~DatedPageHolder() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
    RecordModel& model() { return *model_; }

  private:
    std::unique_ptr<RecordModel> model_;
};

template <typename MakePage>
std::unique_ptr<QWidget> makeDatedPage(AppContext& context, std::unique_ptr<DatedSection> section,
                                       MakePage makePage) {
    shipRecordTables(context.dataFolder);
    auto model = std::make_unique<RecordModel>(context.dataFolder, context.CBDINGREDS,
                                               [] { return testing::ymd(2024, 3, 1); });
    model->addSection(std::move(section));
    auto holder = std::make_unique<DatedPageHolder>(std::move(model));
    makePage(holder.get(), holder->model());
    return holder;
}

// The main window of windows that open others: it shows what it is given
// and owns the window made over it.
class HostWindow : public QWidget, public ui::CommandHost {
  public:
    QWidget* hostWindow() override { return this; }
    ui::ChildWindowList& childWindows() override { return children_; }
    void showChildWindow(QWidget* window) override { window->show(); }
    bool CLOSEALLCHILDREN() override { return children_.CLOSEALLCHILDREN(); }

  private:
    ui::ChildWindowList children_;
};

std::unique_ptr<QWidget> makeRecipeList(AppContext& context) {
    context.servers.OBDRECETASMAST = testing::openTable(context.dataFolder, "VpRecetasMast.Dbf");
    auto host = std::make_unique<HostWindow>();
    new RECETASBROWSER(*host, context);
    return host;
}

NumberSettings& pageSettings() {
    static NumberSettings settings;
    return settings;
}

// The table of the nearest window or page holding control: a page inside a
// window binds its controls to a table of its own.
QString tableOf(const QWidget* control) {
    for (const QWidget* holder = control; holder != nullptr; holder = holder->parentWidget()) {
        const QString table = holder->property(ui::kTableProperty).toString();
        if (!table.isEmpty()) return table;
    }
    return {};
}

const ProgramWindow kWindows[] = {
    {"SPLASHSCREEN", [](AppContext&) { return std::make_unique<SPLASHSCREEN>(); }},
    {"HELPABOUT", [](AppContext&) { return std::make_unique<HELPABOUT>(nullptr); }},
    {"DATOSGRALES",
     [](AppContext& context) { return std::make_unique<DATOSGRALES>(nullptr, context); }},
    {"MENSAJE", [](AppContext&) { return std::make_unique<MENSAJE>(nullptr, [] {}); }},
    {"PRESTAURA",
     [](AppContext&) {
         return std::make_unique<PRESTAURA>(nullptr, std::vector<RestoreEntry>{},
                                            [](const std::string&) {});
     }},
    {"PERSONALES",
     [](AppContext&) {
         static NumberSettings settings;
         return std::make_unique<PERSONALES>(nullptr, settings,
                                             [] { return testing::ymd(2024, 3, 1); });
     }},
    {"FAMILIARES",
     [](AppContext&) { return std::make_unique<FAMILIARES>(nullptr, [] { return 30u; }); }},
    {"ANTROPOMETRICA",
     [](AppContext&) {
         static NumberSettings settings;
         return std::make_unique<ANTROPOMETRICA>(nullptr, settings);
     }},
    {"HABITOS",
     [](AppContext& context) {
         return makeDatedPage(context, makeHABITOS(), [](QWidget* parent, RecordModel& model) {
             new HABITOS(parent, model, pageSettings());
         });
     }},
    {"BIOQUIMICA",
     [](AppContext& context) {
         return makeDatedPage(context, makeBIOQUIMICA(), [](QWidget* parent, RecordModel& model) {
             new BIOQUIMICA(parent, model, pageSettings());
         });
     }},
    {"DIAGNOSTICO",
     [](AppContext& context) {
         return makeDatedPage(context, makeDIAGNOSTICO(), [](QWidget* parent, RecordModel& model) {
             new DIAGNOSTICO(parent, model, pageSettings());
         });
     }},
    {"HABITOS2",
     [](AppContext& context) {
         return makeDatedPage(context, makeHABITOS2(), [](QWidget* parent, RecordModel& model) {
             new HABITOS2(parent, model, pageSettings());
         });
     }},
    {"GINECOLOGICOS",
     [](AppContext& context) {
         return makeDatedPage(context, makeGINECOLOGICOS(),
                              [](QWidget* parent, RecordModel& model) {
                                  new GINECOLOGICOS(parent, model, pageSettings(),
                                                    [] { return testing::ymd(2024, 3, 1); });
                              });
     }},
    {"EVANTROPOMETRICA",
     [](AppContext& context) {
         return makeDatedPage(context, makeEVANTROPOMETRICA(),
                              [](QWidget* parent, RecordModel& model) {
                                  new EVANTROPOMETRICA(parent, model, pageSettings());
                              });
     }},
    {"ACTFISICA",
     [](AppContext& context) {
         return makeDatedPage(context, makeACTFISICA(), [](QWidget* parent, RecordModel& model) {
             new ACTFISICA(parent, model, pageSettings());
         });
     }},
    {"RECORDATORIO1",
     [](AppContext& context) {
         return makeDatedPage(context, recallSectionMakers(context).front().section(),
                              [&context](QWidget* parent, RecordModel& model) {
                                  new RECORDATORIO1(parent, model, pageSettings(), context, 1);
                              });
     }},
    {"GUIAALIMENTARIA",
     [](AppContext& context) {
         return makeDatedPage(context,
                              std::make_unique<GuideSection>(
                                  std::make_shared<EquivalentsSource>(context.dataFolder)),
                              [&context](QWidget* parent, RecordModel& model) {
                                  new GUIAALIMENTARIA(parent, model, pageSettings(), context);
                              });
     }},
    {"RECOMENDACION",
     [](AppContext& context) {
         return makeDatedPage(context, recommendationSectionMaker().section(),
                              [&context](QWidget* parent, RecordModel& model) {
                                  new RECOMENDACION(parent, model, pageSettings(), context);
                              });
     }},
    {"REPORTES",
     [](AppContext& context) {
         return makeDatedPage(context,
                              std::make_unique<ReportsSection>(
                                  std::make_shared<EquivalentsSource>(context.dataFolder)),
                              [&context](QWidget* parent, RecordModel& model) {
                                  new REPORTES(parent, model, pageSettings(), context);
                              });
     }},
    {"EXPEDIENTE", makeRecordWindow},
    {"RECOMENDACIONES",
     [](AppContext& context) -> std::unique_ptr<QWidget> {
         testing::shipRecommendations(context.dataFolder, 3);
         return std::make_unique<RECOMENDACIONES>(nullptr, context,
                                                  openRecommendationCatalogue(context.dataFolder));
     }},
    {"PCOMIDAS",
     [](AppContext& context) {
         CREATE_COMIDAS(context.dataFolder);
         return std::make_unique<PCOMIDAS>(nullptr, openMealTimes(context.dataFolder));
     }},
    {"RECIBEDATOS",
     [](AppContext& context) {
         return std::make_unique<RECIBEDATOS>(nullptr, context.settings, SERIAL::PortResolver{});
     }},
    {"PANTRECETAS",
     [](AppContext& context) -> std::unique_ptr<QWidget> {
         auto host = std::make_unique<HostWindow>();
         new PANTRECETAS(*host, context);
         return host;
     }},
    {"INGREDIENTES",
     [](AppContext& context) -> std::unique_ptr<QWidget> {
         CREATE_VPINGREDS(context.dataFolder);
         ABREBD(context);
         DEFENCABEZADOS(context.lists);
         return std::make_unique<INGREDIENTES>(nullptr, context, true);
     }},
    {"RECETASBROWSER", makeRecipeList},
    {"MENUREPS",
     [](AppContext&) { return std::make_unique<MENUREPS>(nullptr, menuReportChoices()); }},
    {"PANTMENU",
     [](AppContext& context) -> std::unique_ptr<QWidget> {
         // The menu tables come with a later start-up step than the bases.
         CREATE_VPINGREDS(context.dataFolder);
         CREATE_MENUMASTER(context.dataFolder);
         CREATE_MENUDETAIL(context.dataFolder);
         CREATE_COMIDAS(context.dataFolder);
         DEFENCABEZADOS(context.lists);
         return std::make_unique<PANTMENU>(nullptr, context, openMenuWindowTables(context),
                                           readMenuMeals(context.dataFolder));
     }},
    {"SEMANAL",
     [](AppContext& context) -> std::unique_ptr<QWidget> {
         for (auto create : {CREATE_VPSEMANA, CREATE_VPSAMSEMANA, CREATE_VPSAPSEMANA,
                             CREATE_MENUMASTER, CREATE_MENUDETAIL, CREATE_COMIDAS})
             create(context.dataFolder);
         return std::make_unique<SEMANAL>(nullptr, context, openWeekWindowTables(context),
                                          readMenuMeals(context.dataFolder));
     }},
    {"REPORTESM",
     [](AppContext& context) -> std::unique_ptr<QWidget> {
         // The dialog edits its owner's meal list and table: a host keeps both.
         struct Host : QWidget {
             std::vector<MenuMeal> meals;
             std::unique_ptr<xbase::Table> table;
         };
         CREATE_COMIDAS(context.dataFolder);
         auto host = std::make_unique<Host>();
         host->meals = readMenuMeals(context.dataFolder);
         host->table = testing::openTable(context.dataFolder, "VpComidas.DBF");
         new REPORTESM(host.get(), host->meals, *host->table, [] {});
         return host;
     }},
    {"SEGMENTADO",
     [](AppContext&) {
         return std::make_unique<SEGMENTADO>(nullptr, pageSettings(), SegmentValues{});
     }},
    {"ANTECEDENTES1", [](AppContext&) { return std::make_unique<ANTECEDENTES1>(); }},
    {"EVANTROPOMETRICA1",
     [](AppContext& context) { return std::make_unique<EVANTROPOMETRICA1>(context.numbers); }},
    {"GENERGETICO1",
     [](AppContext& context) { return std::make_unique<GENERGETICO1>(context.numbers); }},
    {"PERSONALES1",
     [](AppContext& context) { return std::make_unique<PERSONALES1>(context.numbers); }},
};

class LayoutWalk : public ::testing::TestWithParam<ProgramWindow> {
  protected:
    void SetUp() override {
        context.dataFolder = dir.path();
        CREABASES(dir.path());
        testing::writeAnalyserTable(dir.path(), testing::shippedAnalysers());
    }
    TempDir dir;
    AppContext context;
};

TEST_P(LayoutWalk, BuildsWithItsBoundFieldsInItsTable) {
    std::unique_ptr<QWidget> window;
    try {
        window = GetParam().make(context);
    } catch (const ui::LayoutError& error) {
        FAIL() << error.what();
    }
    std::map<QString, std::unique_ptr<xbase::Table>> opened;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        const QString field = control->property(ui::kFieldProperty).toString();
        const QString format = control->property(ui::kFormatProperty).toString();
        const std::string where =
            GetParam().name + std::string(", ") + control->objectName().toStdString();
        if (!format.isEmpty()) {
            EXPECT_NE(makeFieldSpec(format), nullptr)
                << where << ": format " << format.toStdString();
        }
        if (field.isEmpty()) continue;
        const QString table = tableOf(control);
        ASSERT_FALSE(table.isEmpty()) << where << ": a bound control in a window with no table";
        std::unique_ptr<xbase::Table>& open = opened[table];
        if (open == nullptr) open = testing::openTable(dir.path(), table.toStdString());
        EXPECT_TRUE(open->fieldIndex(field.toStdString()).has_value())
            << where << ": field " << field.toStdString() << " is not in " << table.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, LayoutWalk, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<ProgramWindow>& window) {
                             return std::string(window.param.name);
                         });

// The record window and the recipe list, which close only through their own
// buttons, in the program's workspace: "&Cascada" and "&Mosaico" leave each
// window no smaller than its layout and every button of both in reach.
TEST_F(LayoutWalk, CascadeAndTileKeepTheRecordsAndTheRecipeListsButtonsInReach) {
    STANDARDSHELLWINDOW shell(context);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    const std::unique_ptr<QWidget> record = makeRecordWindow(context);
    context.servers.OBDRECETASMAST = testing::openTable(context.dataFolder, "VpRecetasMast.Dbf");
    auto* recipes = new RECETASBROWSER(shell, context);
    std::map<QWidget*, QSize> layouts;
    for (QWidget* window : {record.get(), static_cast<QWidget*>(recipes)}) {
        layouts[window] = window->size();
        shell.showChildWindow(window);
    }
    // By name: "&Buscar", "N&uevo", "Eli&minar", "&Terminar" of the record;
    // "&Editar", "&Nuevo", "&Terminar" of the list.
    const std::map<QWidget*, QStringList> named = {
        {record.get(), {"BUSCAR", "NUEVO", "ELIMINAR", "PBCANCELAR"}},
        {recipes, {"VIEWFORM", "NUEVO", "TERMINAR"}}};
    for (const char* arrangement : {"WINDOWCASCADE", "WINDOWTILE"}) {
        SCOPED_TRACE(arrangement);
        shell.runCommand(QString::fromLatin1(arrangement));
        QCoreApplication::processEvents();
        for (const auto& [window, names] : named) {
            const QSize layout = layouts.at(window);
            EXPECT_TRUE(window->width() >= layout.width() && window->height() >= layout.height())
                << window->objectName().toStdString() << " " << window->width() << "x"
                << window->height();
            QStringList seen;
            for (const QWidget* control : window->findChildren<QWidget*>()) {
                if (control->objectName().isEmpty() || !control->isVisibleTo(window)) continue;
                seen.append(control->objectName());
                EXPECT_TRUE(inReach(*shell.mdiArea(), *control))
                    << window->objectName().toStdString() << " "
                    << control->objectName().toStdString();
            }
            for (const QString& name : names)
                EXPECT_TRUE(seen.contains(name)) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace vitaplena
