#include "platform/report/band_growth.h"

#include <gtest/gtest.h>

namespace vitaplena::report {
namespace {

struct Placed {
    QRectF rect;
    double growth = 0;
    bool stretches = false;
};

struct Expected {
    double top;
    double bottom;
};

struct Case {
    const char* name;
    std::vector<Placed> elements;
    double bandHeight;
    std::vector<Expected> expected;  // where each element's box ends up
    double height;
};

// Each element is drawn as a box over its placed rectangle, so that where the
// box ends up shows how the element moved or stretched.
Fragment arrange(const Case& c) {
    std::vector<BuiltElement> built;
    for (const Placed& p : c.elements) {
        BuiltElement e;
        e.placed = p.rect;
        e.growth = p.growth;
        e.stretches = p.stretches;
        e.items.boxes.push_back(BoxItem{p.rect, 0.25, Qt::black, {}});
        built.push_back(e);
    }
    return arrangeGrown(built, c.bandHeight);
}

TEST(BandGrowth, GrownElementsPushDownWhatLiesBelowThem) {
    const Case cases[] = {
        {"an element below moves by the growth",
         {{{0, 0, 10, 5}, 7}, {{0, 5, 10, 5}}},
         10,
         {{0, 5}, {12, 17}},
         17},
        {"an element beside stays",
         {{{0, 0, 10, 5}, 7}, {{20, 2, 10, 5}}},
         10,
         {{0, 5}, {2, 7}},
         17},
        {"growths one below the other add up",
         {{{0, 0, 10, 5}, 4}, {{0, 6, 10, 5}, 3}, {{0, 12, 10, 3}}},
         15,
         {{0, 5}, {10, 15}, {19, 22}},
         22},
        {"of two grown side by side the larger pushes",
         {{{0, 0, 10, 5}, 2}, {{20, 0, 10, 5}, 6}, {{0, 8, 10, 2}}},
         10,
         {{0, 5}, {0, 5}, {14, 16}},
         16},
        {"a frame around a grown memo stretches and what follows moves",
         {{{0, 0, 30, 10}, 0, true}, {{2, 2, 20, 5}, 8}, {{0, 12, 10, 5}}},
         18,
         {{0, 18}, {2, 7}, {20, 25}},
         26},
        {"the band reaches the bottom of what grew past it",
         {{{0, 0, 10, 5}, 20}},
         3,
         {{0, 5}},
         25},
        {"nothing grows: nothing moves",
         {{{0, 0, 10, 5}}, {{0, 5, 10, 5}, 0, true}},
         12,
         {{0, 5}, {5, 10}},
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fragment f = arrange(c);
        ASSERT_EQ(f.items.boxes.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_DOUBLE_EQ(f.items.boxes[i].rect.top(), c.expected[i].top) << "element " << i;
            EXPECT_DOUBLE_EQ(f.items.boxes[i].rect.bottom(), c.expected[i].bottom)
                << "element " << i;
        }
        EXPECT_DOUBLE_EQ(f.height, c.height);
    }
}

TEST(BandGrowth, AnUprightLineSpanningAGrownElementStretchesAtItsLowerEnd) {
    BuiltElement memo;
    memo.placed = QRectF(2, 2, 20, 5);
    memo.growth = 10;
    BuiltElement rule;
    rule.placed = QRectF(0, 0, 0, 9);
    rule.stretches = true;
    rule.items.lines.push_back(LineItem{QPointF(0, 9), QPointF(0, 0), 0.25, Qt::black});
    const Fragment f = arrangeGrown({memo, rule}, 10);
    ASSERT_EQ(f.items.lines.size(), 1u);
    EXPECT_EQ(f.items.lines[0].from, QPointF(0, 19));
    EXPECT_EQ(f.items.lines[0].to, QPointF(0, 0));
}

}  // namespace
}  // namespace vitaplena::report
