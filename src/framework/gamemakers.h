#pragma once

class cActorData3;
class cGameState;
class sFightDef;
class cLoader;
namespace engine {
class Layer;
}

// What the container and the game layer create but do not name: the screens,
// the hero's fighter definition and the menu layer all live in layers above
// the framework. The game's top layer installs one implementation before
// start-up (game/wiring.h); framework code only calls through it, so no
// include and no call runs upwards.
//
// Every operation hands over a new object with one reference (the caller's),
// or null. Without an installed set the container creates nothing.
class iGameMakers {
public:
    virtual ~iGameMakers() = default;
    virtual cGameState* maketitle() = 0;
    virtual cGameState* makepicklevel() = 0;
    virtual cGameState* makepickcos() = 0;
    // The fight of `def` (it publishes itself as gameplay3).
    virtual cGameState* makefight(const sFightDef& def) = 0;
    // Creates and loads the hero's definition, shared by every fight.
    virtual cActorData3* loadherodata(cLoader& l) = 0;
    // Gives back the reference loadherodata handed over and clears *p.
    virtual void releaseherodata(cActorData3*& p) = 0;
    // The menu layer drawn over the game (autoreleased, like every engine node).
    virtual engine::Layer* makemenulayer() = 0;
};

// The installed set, or null. It outlives every game that uses it.
extern iGameMakers* gamemakers;
