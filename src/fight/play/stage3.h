#pragma once
#include "core/gamestate.h"

class b2Body;
class cActor3;

// The arena of one fight: static geometry, the Box2D boundaries of the ground
// plane, props, camera limits, the fighter limit and the stage's own rules
// for knock-outs and time. The fight state owns exactly one, created through
// the installed stage makers (fight/play/stagemakers.h), and drives it: load after
// the world and lists exist, reset after the wave generator's reset, process
// after the object lists and before the waves, draw after props and fighters.
//
// Contract: the stage reaches the fight through gameplay3, which is valid for
// its whole life (the fight state releases the stage before it goes).
// Boundary fixtures carry no user data.
class cStage3 : public cGameState {
public:
    b2Body* groundbody = nullptr;  // owned by the world; the world outlives the stage
    b2Body* wallbody = nullptr;    // the street's moving left wall, null on the dojo
    float walloffset = 0;          // wall position relative to the hero's furthest x

    // The stage's 2D overlay, drawn by the fight HUD.
    virtual void drawGUI(cGraph&) {}
    // Called once for every enemy knocked out.
    virtual void adddead(cActor3*) {}
    // Kept for the object model; nothing calls it.
    virtual void onContinue() {}

protected:
    ~cStage3() override = default;
};
