#pragma once

class cStage3;
class cStage3Wave;

// The fight state names no concrete stage or wave generator: they live in
// stages/, above the fight. The game installs one set (game/wiring.cpp)
// before any fight starts. Each operation hands over a new object with one
// reference (the caller's), or null.
class iStageMakers {
public:
    virtual ~iStageMakers() = default;
    // The street when street is set, else the dojo.
    virtual cStage3* makestage(bool street) = 0;
    // The generator for the given mode and the fight's level, which the
    // generator keeps (its list and its early-spawn count follow it).
    virtual cStage3Wave* makewave(bool street, int level) = 0;
};

// The installed set, or null (then a fight has no stage and no waves).
extern iStageMakers* stagemakers;
