// The browser build's rand() against the desktop's: the host C library is
// GNU libc, so its own rand() is the reference sequence.
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include "platform/base/libc_rand.h"

namespace {

TEST(LibcRand, DrawsTheSequenceOfGnuLibcForEverySeed) {
    ASSERT_EQ(RAND_MAX, engine::LibcRand::kMax);
    // 0 is taken as 1; seeds above INT_MAX go through the seeding's
    // negative branch; the game seeds with small numbers and the time.
    const unsigned seeds[] = {0u, 1u, 2u, 3u, 42u, 127773u, 2147483647u, 2147483648u, 3000000000u, UINT_MAX};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        engine::LibcRand ours(seed);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(ours.next(), std::rand()) << "draw " << i;
    }
}

TEST(LibcRand, UnseededAndReseededAsTheLibrary) {
    engine::LibcRand fresh, reseeded(7);
    reseeded.reseed(1);
    std::srand(1);  // rand() before any srand() is srand(1)'s sequence
    for (int i = 0; i < 100; ++i) {
        const int want = std::rand();
        EXPECT_EQ(fresh.next(), want);
        EXPECT_EQ(reseeded.next(), want);
    }
}

}  // namespace
