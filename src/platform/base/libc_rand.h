#pragma once
#include <cstdint>

namespace engine {

// The sequence of GNU libc's rand() and srand() (its additive feedback
// generator, x[i] = x[i-3] + x[i-31], seeded by the Park-Miller generator),
// so that a seed gives the same game wherever the C library's rand() is
// another (the browser build's libc draws a different sequence, and its
// fights would part from the desktop's at the first random choice). The
// browser build's rand() and srand() are this generator.
class LibcRand {
public:
    static constexpr int kMax = 0x7fffffff;  // RAND_MAX of both libraries

    explicit LibcRand(unsigned seed = 1) { reseed(seed); }
    void reseed(unsigned seed);
    int next();  // 0 to kMax

private:
    static constexpr int kDegree = 31, kSeparation = 3;
    uint32_t state_[kDegree] = {};
    int front_ = kSeparation;  // the entry the next output replaces
};

}  // namespace engine
