#pragma once
#include <memory>
#include "gl_fixture.h"
#include "progress/levelnumbers.h"
#include "resources/loader.h"

class cActor3;
class cActorData3;
class cAttack3;
class cSceneObj3;
class cStatePlay3;
struct sActorType3;

// A real fight on a headless GL context: the build's resource archive, silent
// audio, one loader, a bare game container holding a loaded hero definition
// and fresh player progress. No stage makers are installed, so the field is
// empty except for the hero and what a test places.
class FightTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates, loads and resets the fight of `level` (it publishes itself as
    // gameplay3), with the game's picked level set as a fight start sets it;
    // the fight is built here, without the container's switch, so that its
    // first tick is the test's.
    void startfight(int level = 0);
    // Releases the fight (its unload runs; gameplay3 goes with it).
    void endfight();
    // n ticks of the fight state.
    void run(int n = 1);
    // Ticks until the hero has landed from his drop-in and stands idle.
    void settlehero();
    // Where the tests of blows, projectiles, items and effects start: the
    // dojo fight of level 0 with the hero (`hero`) landed, standing at the
    // origin facing -y, one tick later, and no effect left on the field.
    void heroatcentre();
    // A blow of the hero definition's attack `def` with `power`, carried and
    // owned by `who`, as a fighter starts it when an attack state ends: added
    // to the fight's blows, or, without `add`, the caller's to hand to
    // state_hitted and release.
    cAttack3* blow(cActor3* who, int def, int power, bool add = true);
    // True while the fight's scene-object list holds o.
    bool onfield(const cSceneObj3* o) const;
    // An enemy of `type` standing on the ground at (x, y) without AI steps,
    // so it stays there facing the hero; added to the fighters.
    cActor3* addenemy(float x, float y, int type = 1);
    // The player's coins (the one place that reads the progress holder).
    static int coins();
    // Moves a fighter (body and position), stops it and wakes its body.
    static void place(cActor3* a, float x, float y);

    std::unique_ptr<cLoader> loader;
    cActorData3* herodata = nullptr;
    cStatePlay3* fight = nullptr;
    cActor3* hero = nullptr;  // set by heroatcentre (held by the fight)
};
