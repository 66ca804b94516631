/*
 * Checks the engine's two tags against a plain model under random changes. Each step appends a
 * record, rewrites the number and name of one, toggles the deletion mark of one, or packs. It
 * makes the same change to the vector of Row, commits, and walks both tags forward and backward;
 * each walk must equal the model sorted by that tag's key. Record numbers are vector positions
 * plus one, so the model must drop deleted rows exactly when pack does. Once closed, the files
 * must pass verifyTable with no findings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/xbase/support/temp_dir.h"
#include "tools/dbfutil/verify.h"
#include "xbase/table.h"

namespace xbase {
namespace {

using testing::TempDir;

// The plain model: every record's fields as the test last wrote them.
struct Row {
    int numero;
    int day;  // 0: empty date
    std::string nombre;
    bool deleted = false;
};

std::string dateKey(int day) {
    // Day 0 gives eight blanks, as DToS gives for an empty date; any other day counts from
    // 2020-01-01, so day 3 gives "20200104".
    return day == 0 ? std::string(8, ' ') : Date::fromYmd(2020, 1, 1)->addDays(day).dtos();
}

std::string principalKey(const Row& r) {
    char number[8];
    // Right-justified in six columns like Str(NUMERO, 6, 0): -5 gives "    -5"; numbers here run
    // from -5 to 34, so six columns and the terminator fit in eight bytes.
    std::snprintf(number, sizeof number, "%6d", r.numero);
    return number + dateKey(r.day);
}

// Record numbers in key order, ties by record number; reversed for a
// descending tag, as the engine walks it.
std::vector<uint32_t> expectedOrder(const std::vector<Row>& rows, bool byName, bool descending) {
    std::vector<std::pair<std::string, uint32_t>> keys;
    for (uint32_t i = 0; i < rows.size(); ++i) {
        std::string key = byName ? rows[i].nombre : principalKey(rows[i]);
        // NOMBRE is a 12-wide character field, so the stored key is the name padded with blanks to
        // 12.
        if (byName) key.resize(12, ' ');
        keys.emplace_back(key, i + 1);
    }
    std::sort(keys.begin(), keys.end());
    if (descending) std::reverse(keys.begin(), keys.end());
    std::vector<uint32_t> order;
    for (const auto& k : keys)
        order.push_back(k.second);
    return order;
}

std::vector<uint32_t> walk(Table& t, bool backwards) {
    std::vector<uint32_t> order;
    if (backwards) {
        for (t.goBottom(); !t.bof(); t.skip(-1))
            order.push_back(t.recno());
        // Reversed so that a backward walk compares equal to the forward order when the tag is
        // sound.
        std::reverse(order.begin(), order.end());
    } else {
        for (t.goTop(); !t.eof(); t.skip())
            order.push_back(t.recno());
    }
    return order;
}

void write(Table& t, const Row& r) {
    t.putNumber("NUMERO", r.numero);
    t.putDate("FECHA", *Date::fromDtos(dateKey(r.day)));
    t.putString("NOMBRE", r.nombre);
}

TEST(TableModel, RandomChangesKeepEveryTagEqualToTheSortedModel) {
    TempDir dir;
    const std::string path = dir.file("Modelo.DBF");
    Table::create(path, {{"NUMERO", 'N', 6, 0}, {"FECHA", 'D', 8, 0}, {"NOMBRE", 'C', 12, 0}});
    auto t = Table::open(path, OpenOptions::exclusiveUse());
    // The third argument makes PRINCIPAL descending, which is why tag 1 is checked with descending
    // true below.
    t->createTag("PRINCIPAL", "Str( NUMERO, 6,0)+DToS( FECHA )", true);
    t->createTag("NOMBRE", "NOMBRE");
    // A fixed seed, so a failing step reproduces.
    std::mt19937 random(20240305);
    std::vector<Row> rows;
    const char* names[] = {"ana", "Ñuño", "zoe", "Íñigo", "luis", "ana", "BEA"};
    auto randomRow = [&] {
        // Numbers from -5 to 34, days 0 to 29, and names from seven stems with a suffix below 50,
        // so equal keys are frequent and ties by record number get tested.
        return Row{static_cast<int>(random() % 40) - 5, static_cast<int>(random() % 30),
                   std::string(names[random() % 7]) + std::to_string(random() % 50)};
    };
    for (int step = 0; step < 700; ++step) {
        const unsigned op = random() % 100;
        // An empty model forces an append, because the other operations pick an existing row.
        if (op < 45 || rows.empty()) {
            rows.push_back(randomRow());
            t->append();
            write(*t, rows.back());
        } else if (op < 80) {
            const uint32_t r = random() % rows.size();
            // Only the number and name change; the date and the deletion mark carry over from the
            // old row.
            rows[r] = Row{randomRow().numero, rows[r].day, randomRow().nombre, rows[r].deleted};
            t->goTo(r + 1);
            write(*t, rows[r]);
        } else if (op < 95) {
            const uint32_t r = random() % rows.size();
            rows[r].deleted = !rows[r].deleted;
            t->goTo(r + 1);
            rows[r].deleted ? t->deleteRecord() : t->recall();
        } else {
            t->pack();
            // Pack renumbers the survivors in their old order, as erase_if keeps the model's
            // order.
            std::erase_if(rows, [](const Row& row) { return row.deleted; });
        }
        t->commit();
        for (int tag = 1; tag <= 2; ++tag) {
            // Orders count from 1 in creation order: 1 is PRINCIPAL and 2 is NOMBRE; 0 at the end
            // of the step is natural order.
            t->setOrder(static_cast<size_t>(tag));
            const auto expected = expectedOrder(rows, tag == 2, tag == 1);
            ASSERT_EQ(walk(*t, false), expected) << "step " << step << " tag " << tag;
            ASSERT_EQ(walk(*t, true), expected) << "step " << step << " tag " << tag;
        }
        t->setOrder(size_t{0});
    }
    t->close();
    EXPECT_EQ(dbfutil::verifyTable(path), std::vector<std::string>{});
}

}  // namespace
}  // namespace xbase
