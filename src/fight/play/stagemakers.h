#pragma once

class cStage3;
class cStage3Wave;
class sFightDef;

// The fight state names no concrete stage or wave generator: they live in
// stages/, above the fight. The game installs one set (game/wiring.cpp)
// before any fight starts. Each operation hands over a new object with one
// reference (the caller's), or null.
class iStageMakers {
public:
    virtual ~iStageMakers() = default;
    // The street for a street fight, else the dojo.
    virtual cStage3* makestage(const sFightDef& def) = 0;
    // The generator of the fight, which keeps its definition (its list and
    // its early-spawn count follow the level).
    virtual cStage3Wave* makewave(const sFightDef& def) = 0;
};

// The installed set, or null (then a fight has no stage and no waves).
extern iStageMakers* stagemakers;
