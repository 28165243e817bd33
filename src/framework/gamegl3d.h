#pragma once
#include <cstdint>
#include "framework/fightdef.h"
#include "framework/game.h"

class cAnimation;
class cAnimationCss;
class cSoundEffect;
class cActorData3;
class cJoyStick;
class cJoyButtonRect;

// The game: one current state, the screen switches, and the resources
// every state shares.
class cGameGL3D : public cGame {
public:
    cLoader* loader = nullptr;
    cGameState* state = nullptr;
    bool paused = false;
    bool stepone = false;
    cAnimation* smallfont = nullptr;
    cAnimation* bigfont = nullptr;
    cAnimationCss* sticksheet = nullptr;
    cAnimationCss* buttonsheet = nullptr;
    cSoundEffect* clicksound = nullptr;
    cActorData3* herodata = nullptr;
    // The level picked on the level menu: what the costume menu shows and
    // starts, what the next level follows. A fight keeps its own (sFightDef).
    int32_t level = 0;

    bool OnKeyEvent(const SEvent& ev) override;
    bool OnTouchEvent(const SEvent& ev) override;
    void load(cLoader& l) override;
    void unload() override;
    void reset() override;
    void draw(cGraph& g) override;
    int update(int ticks) override;

    void pushstate(cGameState* s);
    void loadpushrelease(cGameState* s);
    void goTitle();
    void goPickLevel();
    void goPickCos();
    // Makes the fight of `def` (through the installed makers) and makes it
    // current; the fight publishes itself as gameplay3.
    void golevel(const sFightDef& def);
    // The one way a fight starts, whoever asks for it: `level` becomes the
    // picked level, the fight's definition is made from it, and golevel
    // makes the fight. Returns that definition, for what the caller sets up
    // around the fight.
    sFightDef startfight(int level);

    void JoyUIload(cLoader& l);
    void JoyUIunload();
    // scale: the controls' size over the layout's (1 draws them as laid out).
    void JoyUIdraw(cGraph& g, cJoyStick& stick, cJoyButtonRect* buttons, int count, float scale = 1);

protected:
    ~cGameGL3D() override = default;
};
