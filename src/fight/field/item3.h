#pragma once
#include "fight/field/sceneobj3.h"

class cActor3;

// A pick-up dropped by a knock-out or a broken prop. It pops up, bounces,
// comes to rest (only then its filter admits the hero), spins, blinks for its
// last 90 ticks and disappears 450 ticks after reset. `hp` counts the ticks
// left; the finished flag doubles as the collected mark. The base class is
// the health drink.
class cItem3 : public cSceneObj3 {
public:
    static constexpr int kLifetime = 450;
    static constexpr int kBlinkTicks = 90;

    float spin = 0;  // radians added to the yaw every tick

    cItem3() = default;

    // The item's effect on the hero, once; sets the collected mark.
    virtual void onpick(cActor3* a);
    // Still in the air (not yet at rest).
    bool falling() const { return gravity != 0; }

    int shapetype() override { return 3; }
    void reset() override;
    int process(int tick) override;
    void draw(cGraph& g) override;

protected:
    ~cItem3() override = default;
    // Sets the collected mark; false when it was already set.
    bool takeonce();
    void bounce();
};

// Coins added to the player's progress.
class cItem3money : public cItem3 {
public:
    int amount = 0;

    void onpick(cActor3* a) override;
    explicit cItem3money(int amount_ = 0) : amount(amount_) {}

protected:
    ~cItem3money() override = default;
};

// The hero grows for 200 ticks.
class cItem3mushred : public cItem3 {
public:
    void onpick(cActor3* a) override;

protected:
    ~cItem3mushred() override = default;
};

// The hero is armoured for 400 ticks.
class cItem3mushgreen : public cItem3 {
public:
    void onpick(cActor3* a) override;

protected:
    ~cItem3mushgreen() override = default;
};
