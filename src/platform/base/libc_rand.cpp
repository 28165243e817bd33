#include "platform/base/libc_rand.h"

namespace engine {

namespace {
// Park-Miller "minimal standard" steps fill the first state, computed
// without overflow by Schrage's method.
constexpr int32_t kModulus = 2147483647, kMultiplier = 16807, kQuotient = 127773, kRemainder = 2836;
// Outputs drawn and dropped after seeding, so the early ones do not
// follow the seed linearly.
constexpr int kWarmUp = 310;
}  // namespace

void LibcRand::reseed(unsigned seed) {
    int32_t word = seed == 0 ? 1 : int32_t(seed);
    state_[0] = uint32_t(word);
    for (int i = 1; i < kDegree; ++i) {
        const int32_t hi = word / kQuotient, lo = word % kQuotient;
        word = kMultiplier * lo - kRemainder * hi;
        if (word < 0) word += kModulus;
        state_[i] = uint32_t(word);
    }
    front_ = kSeparation;
    for (int i = 0; i < kWarmUp; ++i) next();
}

int LibcRand::next() {
    // The entry at front_ becomes the new output: it adds the entry
    // kSeparation before it.
    const int recent = (front_ + kDegree - kSeparation) % kDegree;
    state_[front_] += state_[recent];
    const int out = int(state_[front_] >> 1);
    front_ = (front_ + 1) % kDegree;
    return out;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The program's rand() and srand(), taking the place of the C library's.
namespace {
engine::LibcRand& generator() {
    static engine::LibcRand g;
    return g;
}
}  // namespace
extern "C" int rand(void) { return generator().next(); }
extern "C" void srand(unsigned seed) { generator().reseed(seed); }
#endif
