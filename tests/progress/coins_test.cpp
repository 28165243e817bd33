#include <gtest/gtest.h>
#include <climits>
#include <cstdint>
#include "progress/userplay3.h"

namespace {

// Coins saturate at the 32-bit limits: a win never wraps a rich player to a
// debt, and spending (a negative price pays) works as before in between.
TEST(Coins, AddingSaturatesInsteadOfWrapping) {
    const struct {
        int have;
        int64_t add;
        int want;
    } cases[] = {
        {INT_MAX - 5, 100, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT64_MAX, INT_MAX},
        {100, -300, -200},
        {-200, 50, -150},
        {INT_MIN + 5, -100, INT_MIN},
        {0, -int64_t(INT_MIN), INT_MAX},
        {100, -int64_t(-40), 140},  // a price of -40 pays 40
    };
    for (const auto& c : cases) {
        auto* u = new cUserPlay3(1);
        u->money.Value(c.have);
        u->addcoins(c.add);
        EXPECT_EQ(u->money.Value(), c.want) << c.have << " + " << c.add;
        releaseref(u);
    }
}

}  // namespace
