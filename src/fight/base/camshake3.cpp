#include "fight/base/camshake3.h"

namespace {
// Directions of the offset, one per tick left (last entry first): side to
// side and up and down, alternating so the view settles where it began.
constexpr float kPattern[sCamShake3::kTicks][3] = {
    {0.4f, 0, -0.3f}, {-0.6f, 0, 0.4f}, {0.7f, 0, 0.6f}, {-0.8f, 0, -0.5f}, {0.9f, 0, 0.7f}, {-1, 0, -0.8f},
};
}  // namespace

void sCamShake3::start(float amp) {
    amplitude = active() && amplitude > amp ? amplitude : amp;
    left = kTicks;
}

void sCamShake3::tick() {
    if (left > 0) --left;
    if (left == 0) amplitude = 0;
}

void sCamShake3::offset(float (&o)[3]) const {
    o[0] = o[1] = o[2] = 0;
    if (!active()) return;
    const float fade = float(left) / float(kTicks);
    for (int i = 0; i < 3; ++i) o[i] = kPattern[left - 1][i] * amplitude * fade;
}

void sCamShake3::apply(float (&view)[16]) const {
    if (!active()) return;
    float o[3];
    offset(o);
    for (int r = 0; r < 3; ++r) view[12 + r] -= view[r] * o[0] + view[4 + r] * o[1] + view[8 + r] * o[2];
}
