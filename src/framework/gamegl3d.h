#pragma once
#include <cstdint>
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
    bool streetmode = false;
    cAnimation* smallfont = nullptr;
    cAnimation* bigfont = nullptr;
    cAnimationCss* sticksheet = nullptr;
    cAnimationCss* buttonsheet = nullptr;
    cSoundEffect* clicksound = nullptr;
    cActorData3* herodata = nullptr;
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
    void golevel(int n);
    // The one way a fight starts, whoever asks for it: `level` becomes the
    // picked level, `streetmode` follows it by the level rule
    // (progress/levelnumbers.h), then golevel(level).
    void startfight(int level);

    void JoyUIload(cLoader& l);
    void JoyUIunload();
    // scale: the controls' size over the layout's (1 draws them as laid out).
    void JoyUIdraw(cGraph& g, cJoyStick& stick, cJoyButtonRect* buttons, int count, float scale = 1);

protected:
    ~cGameGL3D() override = default;
};
