#pragma once
#include <cstdint>
#include "progress/levelnumbers.h"

// What one fight is: made once, where the fight starts (cGameGL3D::startfight),
// and handed down whole, the way a definition is handed to what is made from
// it: to the fight state, which hands it to the makers of its stage and its
// wave generator, and from the fight to its result. Every holder keeps its
// own copy; none reads the fight's level or mode back from the container.
//
// A definition is made from a level alone, and the street follows the level
// by the level rule (progress/levelnumbers.h), so the two cannot disagree.
class sFightDef {
public:
    constexpr explicit sFightDef(int32_t level = 0) : level_(level) {}

    // The level number: 0 .. kDojoLevels - 1 a numbered dojo level, and the
    // slot of the fight's record and leaderboard; kStreetLevel the street.
    constexpr int32_t level() const { return level_; }
    // The endless street (its stage, its random waves, its records), not a
    // numbered level.
    constexpr bool street() const { return isstreetlevel(level_); }

    constexpr bool operator==(const sFightDef& o) const { return level_ == o.level_; }
    constexpr bool operator!=(const sFightDef& o) const { return !(*this == o); }

private:
    int32_t level_;
};
