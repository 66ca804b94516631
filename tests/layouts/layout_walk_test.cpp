#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>

#include "controls/fieldformats.h"
#include "controls/numbersettings.h"
#include "platform/ui/layout_builder.h"
#include "record/windows/personales.h"
#include "shell/helpabout.h"
#include "shell/splashscreen.h"
#include "store/app_context.h"
#include "store/creators.h"
#include "store/windows/datosgrales.h"
#include "store/windows/mensaje.h"
#include "store/windows/prestaura.h"
#include "tests/store/analyser_table.h"
#include "tests/support/datafolder.h"
#include "tests/support/dates.h"
#include "tests/xbase/support/temp_dir.h"

// Every window of the program built from its layout over a fresh data folder:
// no name or id twice, every button answered, every bound field present in the
// table the store creates and every field format known. A window added to the
// program joins this table.
namespace vitaplena {
namespace {

using xbase::testing::TempDir;

struct ProgramWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>(AppContext&)> make;
};

void PrintTo(const ProgramWindow& window, std::ostream* out) {
    *out << window.name;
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
    const QString table = window->property(ui::kTableProperty).toString();
    std::unique_ptr<xbase::Table> opened;
    if (!table.isEmpty()) opened = testing::openTable(dir.path(), table.toStdString());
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
        ASSERT_NE(opened, nullptr) << where << ": a bound control in a window with no table";
        EXPECT_TRUE(opened->fieldIndex(field.toStdString()).has_value())
            << where << ": field " << field.toStdString() << " is not in " << table.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramWindows, LayoutWalk, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<ProgramWindow>& window) {
                             return std::string(window.param.name);
                         });

}  // namespace
}  // namespace vitaplena
