/*
 * Exercises an integer that is held in memory as a random mask and a masked word. Value(x) stores
 * under a newly drawn mask, Value() recovers the number, and += and -= store their result the same
 * way. The tests seed rand() so that runs repeat, and look at both stored words directly.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <set>
#include "progress/maskint.h"

namespace {

TEST(MaskInt, EveryAssignmentDrawsAFreshMaskAndReadingChangesNothing) {
    std::srand(7);
    xnMaskInt m;
    std::set<uint32_t> words;
    for (int i = 0; i < 16; ++i) {
        m.Value(100);
        EXPECT_EQ(m.Value(), 100);
        EXPECT_NE(m.masked, 100u);  // the plain value is not what is stored
        words.insert(m.masked);
        const uint32_t mask = m.mask, masked = m.masked;
        EXPECT_EQ(m.Value(), 100);
        EXPECT_EQ(m.mask, mask);
        EXPECT_EQ(m.masked, masked);
    }
    EXPECT_GT(words.size(), 12u);
}

TEST(MaskInt, MasksUseTheTopBitAndOneDrawOfRandPerAssignment) {
    std::srand(11);
    xnMaskInt m;
    bool top = false;
    for (int i = 0; i < 64; ++i) {
        m.Value(-1);
        top = top || (m.mask & 0x80000000u);
    }
    EXPECT_TRUE(top);
    // The game's other rand() users see exactly one draw per assignment.
    std::srand(5);
    // Value(), += and -= draw once each, so after reseeding and discarding three draws the fourth
    // must equal next.
    m.Value(3);
    m += 4;
    m -= 2;
    int next = std::rand();
    std::srand(5);
    for (int i = 0; i < 3; ++i) std::rand();
    EXPECT_EQ(next, std::rand());
    EXPECT_EQ(m.Value(), 5);
}

TEST(MaskInt, ArithmeticWrapsInTwosComplement) {
    struct Case {
        int start, add, sub, want;
    } cases[] = {
        {INT_MAX, 1, 0, INT_MIN}, {INT_MIN, 0, 1, INT_MAX}, {INT_MIN, -1, 0, INT_MAX},
        {100, -250, 0, -150},     {-5, 0, -10, 5},          {0, INT_MIN, INT_MIN, 0},
    };
    // INT_MAX + 1 has to come back as INT_MIN, where plain signed addition would be undefined.
    for (const Case& c : cases) {
        xnMaskInt m;
        m.Value(c.start);
        m += c.add;
        m -= c.sub;
        EXPECT_EQ(m.Value(), c.want) << c.start << " + " << c.add << " - " << c.sub;
    }
    xnMaskInt chain;
    chain.Value(1);
    (chain += 2) -= 10;
    EXPECT_EQ(chain.Value(), -7);
}

}  // namespace
