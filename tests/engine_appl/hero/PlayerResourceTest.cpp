/*
 * Pins down the arithmetic of PlayerResource, a gauge with a quantity, a maximum and a
 * regeneration rate. Tables of small lambdas each apply one call to a fresh gauge and compare what
 * is left. The quantity is held between 0 and the maximum whenever it is changed, while a new
 * maximum does not touch it until then. Extreme ints, infinity and NaN are included because plain
 * int arithmetic or a plain cast would overflow or be undefined on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine_appl/hero/PlayerResource.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// NaN is neither less nor greater than anything, so a mere check for "below zero" would let it
// through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// One change to a gauge and the value it should leave.
struct Change {
    const char* name;
    std::function<void(PlayerResource&)> change;
    // Each test decides which value this is: the quantity in one table, the maximum in another.
    int expected;
};

/// A gauge of the default maximum 100 holding `quantity`.
PlayerResource gaugeHolding(int quantity) {
    // The setter caps at 100, so a start value outside 0 to 100 would not be held as given.
    PlayerResource gauge;
    gauge.setResourceQuantity(quantity);
    return gauge;
}

// Negative arguments and a NaN rate become 0, and a maximum of 0 is allowed. The default gauge at
// the end fixes the 100 and 2.0 that the other tests build on.
TEST(PlayerResource, StartsEmptyWithTheGivenMaximumAndRateNeverNegative) {
    struct Case {
        int max;
        double rate;
        int expectedMax;
        double expectedRate;
    };
    constexpr Case kCases[] = {
        {50, 1.5, 50, 1.5},
        {0, 0.0, 0, 0.0},
        {-5, -1.0, 0, 0.0},
        {kIntMax, kNaN, kIntMax, 0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << ", rate " << c.rate);
        const PlayerResource gauge(c.max, c.rate);
        EXPECT_EQ(gauge.getResourceQuantity(), 0);
        EXPECT_EQ(gauge.getResourceMaxQuantity(), c.expectedMax);
        EXPECT_EQ(gauge.getResourceRegenerateRate(), c.expectedRate);
    }

    const PlayerResource hero;
    EXPECT_EQ(hero.getResourceQuantity(), 0);
    EXPECT_EQ(hero.getResourceMaxQuantity(), 100);
    EXPECT_EQ(hero.getResourceRegenerateRate(), 2.0);
}

// Results are clamped, not refused: a cost of 30 from 20 leaves 0. The largest gain on 50 would
// overflow an int if simply added, and kIntMin cannot be negated, so both ends are tried.
TEST(PlayerResource, QuantityStaysBetweenZeroAndTheMaximum) {
    struct Case {
        const char* name;
        int start;
        std::function<void(PlayerResource&)> change;
        int expected;
    };
    const Case cases[] = {
        {"gain", 20, [](PlayerResource& g) { g.addResourceQuantity(15); }, 35},
        {"gain to the top", 20, [](PlayerResource& g) { g.addResourceQuantity(80); }, 100},
        {"gain past the top", 20, [](PlayerResource& g) { g.addResourceQuantity(500); }, 100},
        {"gain at the top", 100, [](PlayerResource& g) { g.addResourceQuantity(2); }, 100},
        {"largest gain", 50, [](PlayerResource& g) { g.addResourceQuantity(kIntMax); }, 100},
        {"cost", 100, [](PlayerResource& g) { g.addResourceQuantity(-30); }, 70},
        {"cost of all", 20, [](PlayerResource& g) { g.addResourceQuantity(-20); }, 0},
        {"cost past empty", 20, [](PlayerResource& g) { g.addResourceQuantity(-30); }, 0},
        {"largest cost", 50, [](PlayerResource& g) { g.addResourceQuantity(kIntMin); }, 0},
        {"set within", 20, [](PlayerResource& g) { g.setResourceQuantity(99); }, 99},
        {"set to full", 0, [](PlayerResource& g) { g.setResourceQuantity(100); }, 100},
        {"set above", 20, [](PlayerResource& g) { g.setResourceQuantity(150); }, 100},
        {"set below", 20, [](PlayerResource& g) { g.setResourceQuantity(-1); }, 0},
        {"set lowest", 20, [](PlayerResource& g) { g.setResourceQuantity(kIntMin); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerResource gauge = gaugeHolding(c.start);
        c.change(gauge);
        EXPECT_EQ(gauge.getResourceQuantity(), c.expected);
        // Changing the quantity must leave the maximum alone, even when the change was cut short
        // by it.
        EXPECT_EQ(gauge.getResourceMaxQuantity(), 100);
    }
}

// With a maximum of 0 both bounds meet, so adding and setting alike leave 0.
TEST(PlayerResource, AnEmptyGaugeHoldsNothing) {
    PlayerResource gauge(0, 2.0);
    gauge.addResourceQuantity(5);
    EXPECT_EQ(gauge.getResourceQuantity(), 0);
    gauge.setResourceQuantity(5);
    EXPECT_EQ(gauge.getResourceQuantity(), 0);
}

// The gauge holds 80 when its maximum falls to 50, and still reads 80 until the next change, even
// one of 0. A cost is taken from the 80 before the cap applies: 80 - 10 = 70 becomes 50, and 80 -
// 40 leaves 40 rather than 10.
TEST(PlayerResource, LoweredMaximumTakesHoldWhenTheQuantityNextChanges) {
    const Change cases[] = {
        {"no change", [](PlayerResource&) {}, 80},
        {"gain of nothing", [](PlayerResource& g) { g.addResourceQuantity(0); }, 50},
        {"gain", [](PlayerResource& g) { g.addResourceQuantity(10); }, 50},
        {"small cost", [](PlayerResource& g) { g.addResourceQuantity(-10); }, 50},
        {"cost into range", [](PlayerResource& g) { g.addResourceQuantity(-40); }, 40},
        {"set", [](PlayerResource& g) { g.setResourceQuantity(80); }, 50},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerResource gauge = gaugeHolding(80);
        // Lowered after the quantity is in place; the other way round, 80 would have been cut to
        // 50 at once.
        gauge.setResourceMaxQuantity(50);
        c.change(gauge);
        EXPECT_EQ(gauge.getResourceQuantity(), c.expected);
    }
}

// Multiples are cut toward zero: 100 times 0.555 is 55.5 and gives 55, and 100 times 0.009 gives
// 0. A product beyond int must be limited while still a double, since casting it would be
// undefined. NaN ends at 0 and infinity at kIntMax.
TEST(PlayerResource, MaximumIsNeverNegativeAndStopsAtTheTopOfInt) {
    const Change cases[] = {
        {"set", [](PlayerResource& g) { g.setResourceMaxQuantity(250); }, 250},
        {"set zero", [](PlayerResource& g) { g.setResourceMaxQuantity(0); }, 0},
        {"set negative", [](PlayerResource& g) { g.setResourceMaxQuantity(-5); }, 0},
        {"add", [](PlayerResource& g) { g.addResourceMaxQuantity(20); }, 120},
        {"add down to zero", [](PlayerResource& g) { g.addResourceMaxQuantity(-100); }, 0},
        {"add below zero", [](PlayerResource& g) { g.addResourceMaxQuantity(-150); }, 0},
        {"add lowest", [](PlayerResource& g) { g.addResourceMaxQuantity(kIntMin); }, 0},
        {"add largest", [](PlayerResource& g) { g.addResourceMaxQuantity(kIntMax); }, kIntMax},
        {"multiply", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(1.5); }, 150},
        {"multiply cuts toward zero", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(0.555); },
         55},
        {"multiply below one unit", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(0.009); },
         0},
        {"multiply by zero", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(0.0); }, 0},
        {"multiply negative", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(-1.0); }, 0},
        {"multiply past int", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(1e12); }, kIntMax},
        {"multiply infinite", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(INFINITY); },
         kIntMax},
        {"multiply NaN", [](PlayerResource& g) { g.setResourceMaxQuantityWithMultiple(kNaN); }, 0},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerResource gauge = gaugeHolding(70);
        c.change(gauge);
        EXPECT_EQ(gauge.getResourceMaxQuantity(), c.expected);
        // Holds even where the new maximum is 0, so the quantity can for a time exceed it.
        EXPECT_EQ(gauge.getResourceQuantity(), 70)
            << "a new maximum leaves the quantity until it next changes";
    }
}

// The answer tells whether the resulting rate is above 0, not whether the call changed it. From
// the default 2.0, adding 0.5 gives 2.5 and true, while adding -3.0 is held at 0 and gives false.
TEST(PlayerResource, RateIsNeverNegativeAndSettersAnswerWhetherItRegenerates) {
    struct Case {
        const char* name;
        std::function<bool(PlayerResource&)> change;
        double expectedRate;
        bool expectedAnswer;
    };
    const Case cases[] = {
        {"set", [](PlayerResource& g) { return g.setResourceRegenerateRate(2.5); }, 2.5, true},
        {"set zero", [](PlayerResource& g) { return g.setResourceRegenerateRate(0.0); }, 0.0, false},
        {"set negative", [](PlayerResource& g) { return g.setResourceRegenerateRate(-1.0); }, 0.0, false},
        {"set NaN", [](PlayerResource& g) { return g.setResourceRegenerateRate(kNaN); }, 0.0, false},
        {"add", [](PlayerResource& g) { return g.addResourceRegenerateRate(0.5); }, 2.5, true},
        {"add down to zero", [](PlayerResource& g) { return g.addResourceRegenerateRate(-2.0); }, 0.0, false},
        {"add below zero", [](PlayerResource& g) { return g.addResourceRegenerateRate(-3.0); }, 0.0, false},
        {"multiply", [](PlayerResource& g) { return g.setResourceRegenerateRateWithMultiple(3.0); }, 6.0,
         true},
        {"multiply by zero", [](PlayerResource& g) { return g.setResourceRegenerateRateWithMultiple(0.0); },
         0.0, false},
        {"multiply negative", [](PlayerResource& g) { return g.setResourceRegenerateRateWithMultiple(-1.0); },
         0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerResource gauge = gaugeHolding(40);
        // Has to run before the checks below, as this call makes the change.
        EXPECT_EQ(c.change(gauge), c.expectedAnswer);
        EXPECT_EQ(gauge.getResourceRegenerateRate(), c.expectedRate);
        EXPECT_EQ(gauge.getResourceQuantity(), 40);
        EXPECT_EQ(gauge.getResourceMaxQuantity(), 100);
    }
}

// Multiplying 0 by 5 is still 0, so a stopped gauge can be started again by adding to the rate but
// not by scaling it.
TEST(PlayerResource, ARateOfZeroStaysZeroUnderMultiples) {
    PlayerResource gauge(100, 0.0);
    EXPECT_FALSE(gauge.setResourceRegenerateRateWithMultiple(5.0));
    EXPECT_EQ(gauge.getResourceRegenerateRate(), 0.0);
    EXPECT_TRUE(gauge.addResourceRegenerateRate(1.0));
    EXPECT_EQ(gauge.getResourceRegenerateRate(), 1.0);
}

}  // namespace
