#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// Positions reach the controls from fingers, device keys, the built-in
// players and replayed logs, so nothing bounds them on the way in. The
// controls snap them to whole interface units through here: a position
// past any screen is pinned at kMaxUnits (so it still lies outside every
// control and still pulls the stick all the way), and one that is not a
// number counts as far away, so the float-to-int conversion always fits.
constexpr float kMaxUnits = 65536.0f;

inline int32_t tounits(float v) {
    if (std::isnan(v)) return int32_t(kMaxUnits);
    return int32_t(std::clamp(v, -kMaxUnits, kMaxUnits));
}
