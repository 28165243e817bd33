#pragma once
#include "engine3d/eul3.h"
#include "fight/field/bulletdata3.h"
#include "fight/field/sceneobj3.h"

// A scene object flying in a straight line on the ground (the energy ball, a
// car): optionally arcs in z, spins, leaves explosion puffs, and carries a
// blow that does the hitting. Its body has no fixture of its own (the blow's
// sensor is the only one), so it never pushes anything. It ends by lifetime
// (`hp` counts the ticks left), by landing, or when its blow removes it; the
// wall line does not retire it.
class cBullet3 : public cSceneObj3 {
public:
    float offset[3] = {0, 0, 0};   // copied from the definition
    eul3 spinangles;               // accumulated spin
    cBulletData3* data = nullptr;  // borrowed

    cBullet3() = default;

    // An explosion puff where it lands; the bullet is finished.
    virtual void state_landed();

    // Creates the body in the fight's world (dynamic, fixed rotation,
    // continuous collision) without a fixture; nothing without a fight.
    void load(cLoader&) override;
    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;

protected:
    ~cBullet3() override = default;
};
