#include "foods/new_personal_food.h"

#include "foods/ingredient_number.h"
#include "foods/personal_food.h"
#include "store/shared_servers.h"
#include "xbase/table.h"

namespace vitaplena {
namespace {

// The append's own lock, given back on every way out; the row's first write
// is the commit's, whose failure the caller hears.
struct AppendedRow {
    xbase::Table& table;
    uint32_t recno;

    ~AppendedRow() {
        try {
            table.unlockRecord(recno);
        } catch (...) {
            // The lock goes even when the write of an uncommitted change
            // fails; the commit already reported that failure.
        }
    }
};

}  // namespace

uint32_t appendPersonalFood(AppContext& context) {
    const uint32_t key = GETNUMINGRED(context);
    xbase::Table& personal = serverTable(context.servers.OBDPERSONAL, "Personal.DBF");
    personal.append();
    const AppendedRow row{personal, personal.recno()};
    personal.put(personalfood::kClave - 1, xbase::Value::numeric(key));
    personal.commit();
    return row.recno;
}

}  // namespace vitaplena
