#include "platform/ui/list_controls.h"

#include <gtest/gtest.h>

namespace vitaplena::ui {
namespace {

TEST(ListControls, ANameBelongsToTheListWhenItIsAnyPartOfTheListNames) {
    const struct {
        const char* name;
        bool list;
    } cases[] = {
        {"NUEVO", true},    {"SELECCIONA", true},  {"BRTABLA", true},  {"brtabla", true},
        {"Nuevo", true},    {"CC", true},          {"TABLA", true},    {"O/O", true},
        {"OCCNUEVO", true}, {"", false},  // Qt's unnamed controls
        {"NUEVOS", false},  {"PBNUEVO", false},    {"GLUCOSA", false}, {"FTFECHA", false},
        {"CMENU", false},   {"TCOMIDADET", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isListControl(QString::fromLatin1(c.name)), c.list);
    }
}

}  // namespace
}  // namespace vitaplena::ui
